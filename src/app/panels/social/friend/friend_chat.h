// The friends screen's private conversation: speech bubbles built from the network
// client's chat history for one contact, new private lines of that contact appended,
// and the composer that writes to the selected contact. It keeps no lines of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/list_view.h"
#include "platform/ui/widget.h"
#include "src/app/net/social_records.h"
#include "src/app/panels/social/chat/chat_composer.h"

namespace app::friend_chat {

inline constexpr int kMaxRows = 49;
inline constexpr float kMinWidth = 10, kMaxWidth = 380;
inline constexpr float kFontSize = 20;
inline constexpr float kRowGap = 5;
inline constexpr char kNoTarget[] = "你还没有聊天对象！";

// The worn positions the composer's bag page offers first, in order.
const std::vector<int>& wornPositions();
// The width of a text bubble for the line's words.
float bubbleWidth(const std::string& text);
// Every "@name:" run taken out of a text; a run ends at the first colon after its "@"
// and holds no ">".
std::string stripAddress(const std::string& text);
// The voice time shown: whole seconds rounded up and two apostrophes.
std::string voiceTime(double durationMs);

class Conversation {
public:
    // Who the send button writes to (the screen's selected contact; "" for none).
    using Target = std::function<std::string()>;

    // Binds the list, the two templates and the composer below `root`; false when a
    // widget is missing.
    bool bind(const plat::WidgetPtr& root, Target target);

    void clear();
    // refreshChat: the conversation with `name`, from the history.
    void refresh(const std::string& name);
    // inputNewMsg: one line at the bottom; at most 49 rows stay.
    void append(const NetChat& line);
    // handleNewChatMsg: a private line of the contact `shown` (the one whose conversation
    // is in view) is appended; every other line is left to the history.
    void onChatMsg(const plat::Value& event, const std::string& shown);
    // The composer's send (its converted text).
    bool send(const std::string& converted);

    plat::ListViewPtr view() const { return mList.lock(); }
    chat::ChatComposer& composer() { return mComposer; }

private:
    plat::WidgetPtr makeRow(const NetChat& line);

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::ListView> mList;
    std::weak_ptr<plat::Widget> mSelf, mOther;
    chat::ChatComposer mComposer;
    Target mTarget;
};

}  // namespace app::friend_chat
