/*
 * Fills the dispatch vectors, which are indexed by message id. addGroup passes each row to add,
 * which makes its checks before it stores anything, so a refused row leaves the table unchanged.
 * mById and mBeforeGame grow together, and mCount follows the filled slots.
 */
#include "src/app/net/handler_table.h"

#include <string>

#include "platform/core/log.h"
#include "protocol/message_table.h"

namespace app {

namespace {
bool refuse(std::string_view group, uint16_t id, const char* why) {
    plat::log::error("net: handler of " + std::string(plat::messageName(id)) + " (" + std::to_string(id) +
                     ") in group " + std::string(group) + " refused: " + why);
    return false;
}
}  // namespace

bool HandlerTable::add(uint16_t id, MsgHandler handler, std::string_view group, bool beforeGame) {
    const plat::MsgKind* kind = plat::findMessage(id);
    if (!kind) return refuse(group, id, "not in the message table");
    if (kind->dir != plat::MsgDir::ToClient) return refuse(group, id, "the client sends it");
    if (!handler) return refuse(group, id, "no handler");
    if (handles(id)) return refuse(group, id, "another handler has it");
    // Id 300 on an empty table grows both vectors to 301 slots, with null and false in the gaps.
    if (id >= mById.size()) {
        mById.resize(static_cast<size_t>(id) + 1, nullptr);
        mBeforeGame.resize(mById.size(), false);
    }
    mById[id] = handler;
    mBeforeGame[id] = beforeGame;
    ++mCount;
    return true;
}

bool HandlerTable::addGroup(const MessageGroup& group, bool beforeGame) {
    bool all = true;
    // add stands left of &&, so one refused row does not keep the later rows out.
    for (const HandlerRow& row : group.rows) all = add(row.id, row.handler, group.name, beforeGame) && all;
    return all;
}

std::vector<uint16_t> HandlerTable::ids() const {
    std::vector<uint16_t> out;
    out.reserve(mCount);
    for (size_t id = 0; id < mById.size(); ++id)
        if (mById[id]) out.push_back(static_cast<uint16_t>(id));
    return out;
}

void HandlerTable::clear() {
    mById.clear();
    mBeforeGame.clear();
    mCount = 0;
}

}  // namespace app
