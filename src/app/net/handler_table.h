// The receive side's dispatch: message id -> handler, built from the rows of the message
// groups. A row is refused when its id is unknown, sent by the client, or already taken,
// so a group cannot shadow another one's handler by accident.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/net/byte_array.h"

namespace app {

class NetClientImpl;

// Reads one message (its id already consumed), updates the client's state and raises
// events. It never switches scenes or shows dialogs: flows and screens listen for that.
using MsgHandler = void (*)(NetClientImpl& client, plat::ByteArray& msg);

struct HandlerRow {
    uint16_t id;
    MsgHandler handler;
};

// One message group: its name (for the log) and its rows.
struct MessageGroup {
    const char* name;
    std::vector<HandlerRow> rows;
};

class HandlerTable {
public:
    // False, with one error line naming the group and the kind, for an unknown id, a
    // client-to-server id, an id already in the table or a null handler.
    // `beforeGame`: the group serves the login road or the enter sequence, so its
    // handlers may send requests before the game is entered on a connection.
    bool add(uint16_t id, MsgHandler handler, std::string_view group = "?", bool beforeGame = false);
    // Adds every row; false when any row was refused (the others are kept).
    bool addGroup(const MessageGroup& group, bool beforeGame = false);
    // Whether the handler of `id` may send before the game is entered; false for any id
    // without a handler.
    bool sendsBeforeGame(uint16_t id) const { return id < mBeforeGame.size() && mBeforeGame[id]; }

    // The handler of `id`, or null; any id may be asked.
    MsgHandler find(uint16_t id) const { return id < mById.size() ? mById[id] : nullptr; }
    bool handles(uint16_t id) const { return find(id) != nullptr; }
    size_t size() const { return mCount; }
    // The handled ids in ascending order.
    std::vector<uint16_t> ids() const;
    void clear();

private:
    std::vector<MsgHandler> mById;
    std::vector<bool> mBeforeGame;
    size_t mCount = 0;
};

// Every message group of the client, in registration order. One list, so a group that
// is not in it is visibly not handled.
const std::vector<const MessageGroup*>& messageGroups();
// The groups of the login road and the enter sequence (a part of messageGroups()): the
// only ones whose handlers send requests before the game is entered on a connection.
bool isBeforeGameGroup(const MessageGroup& group);

}  // namespace app
