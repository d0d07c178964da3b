/*
 * Shows one contact's private conversation as rows cloned from two hidden templates, one for the
 * player's own lines and one for the contact's. Conversation::bind must succeed first, because it
 * stores the weak pointers that the row code locks, and without them clear and append do nothing.
 * Stored history enters through refresh and live lines through onChatMsg; both go to append, which
 * has makeRow fill and measure a row and then trims the list. Outgoing text runs from the composer
 * through send to the network client, and send adds no row itself.
 */
#include "src/app/panels/social/friend/friend_chat.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/system_util.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_ghost.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/chat/chat_line.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/world/game_looks.h"

namespace app::friend_chat {

namespace {

constexpr float kVoiceW = 120, kVoiceH = 26;
// The bubble adds 27 by 30 around its content, half on each side. The row is the content height
// plus 72, so it stands 42 higher than its bubble.
constexpr float kBubbleW = 27, kBubbleH = 30, kRowRoom = 72;
constexpr float kHeadScale = 0.8f;
// Distances down from the row's top edge. Positions count upward from the bottom, so makeRow
// subtracts these from the row height.
constexpr float kNameFromTop = 12, kHeadFromTop = 36, kBubbleFromTop = 28;
constexpr char kOpen[] = "<font outline='0,0,0,0,1' color=#ffffff>";

// The cast makes a widget of the right name but another type count as missing, so callers need
// only one null test. A null root also gives null.
template <class T = plat::Widget>
std::shared_ptr<T> child(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

// Packs the job in x and the gender in y. The player's own come from the main avatar, the
// contact's from the client's player info; zeros mean that the look is unknown.
plat::Vec2 headLook(const NetChat& line, bool own) {
    if (own) {
        auto* avatar = plat::CCGhostManager::instance().getMainAvatar();
        if (!avatar) return {};
        return {float(avatar->NetAttr(Const::net_job).asInt()), float(avatar->NetAttr(Const::net_gender).asInt())};
    }
    FriendPtr info = NetClient && line.m_strName ? NetClient->getPlayerInfo(*line.m_strName) : nullptr;
    return info ? plat::Vec2(float(info->job), float(info->gender)) : plat::Vec2();
}

void setHead(const plat::WidgetPtr& row, const NetChat& line, bool own) {
    const plat::Vec2 look = headLook(line, own);
    // With job or gender unknown, the cloned row keeps the head picture and scale of its template.
    if (look.x == 0 || look.y == 0) return;
    const std::string frame = game_looks::getHeadRes(plat::Value(look.x), plat::Value(look.y));
    auto frameBg = child(row, "headbg");
    auto head = child<plat::ImageView>(row, "head");
    if (frame.empty() || !head) return;
    head->loadTexture(frame, plat::TextureResType::PLIST);
    head->setScale(kHeadScale);
    if (frameBg) frameBg->setScale(kHeadScale);
}

// The text label inside the bubble: the template's, else a new one of the bubble width.
std::shared_ptr<UIRichLabel> textLabel(const plat::WidgetPtr& bubble, float width) {
    // The width counts only for a newly made label; one cloned with the template keeps its own
    // size.
    if (auto label = child<UIRichLabel>(bubble, "richtext")) return label;
    UIRichLabelParams p;
    p.size = {width, 0};
    p.name = "richtext";
    auto label = UIRichLabel::create(p);
    label->setAnchorPoint({0, 0});
    bubble->addChild(label);
    return label;
}

// Fills the label and returns its laid-out size, from which makeRow derives the bubble and the
// row.
plat::Size textContent(const plat::WidgetPtr& bubble, const NetChat& line, bool own) {
    std::string words = line.m_strMsg;
    chat::emoticonPictures(words);
    // The width is taken from the message as received, since bubbleWidth replaces and counts the
    // emoticons itself.
    auto label = textLabel(bubble, bubbleWidth(line.m_strMsg));
    // Another player's words may show an item or go to a place, nothing more.
    return label->setRichLabel({{kOpen, false}, {std::move(words), !own}, {"</font>", false}},
                               plat::Value(chat::kLinkContext), kFontSize);
}

plat::WidgetPtr voiceMark(const plat::WidgetPtr& bubble) {
    if (auto mark = child(bubble, "img_voice_chat")) return mark;
    auto mark = plat::ImageView::create("img_chat_voice3", plat::TextureResType::PLIST);
    mark->setName("img_voice_chat");
    bubble->addChild(mark);
    return mark;
}

// Prepares a voice bubble: centres the time, turns the mark to the speaker's side and makes the
// bubble touchable. The content size is fixed, so the centre of the 147 by 56 bubble is (73.5,
// 28).
void voiceContent(const plat::WidgetPtr& bubble, const NetChat& line, bool own) {
    if (auto time = child<plat::Text>(bubble, "chatTime")) {
        time->setString(voiceTime(line.duration));
        time->setVisible(true);
        time->setPosition((kVoiceW + kBubbleW) / 2, (kVoiceH + kBubbleH) / 2);
    }
    auto mark = voiceMark(bubble);
    mark->setVisible(true);
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setRotation(own ? 0 : 180);
    mark->setPosition(own ? kVoiceW : kBubbleW, (kVoiceH + kBubbleH) / 2);
    // The playVoice hook receives nothing but the widget, so all it may need about the recording
    // is stored on the bubble as properties.
    bubble->setProp("filepath", line.localPath ? plat::Value(*line.localPath) : plat::Value());
    bubble->setProp("url", line.httpPath ? plat::Value(*line.httpPath) : plat::Value());
    bubble->setProp("duration", line.duration);
    bubble->setProp("flag", line.flag);
    bubble->setProp("selfvoice", own);
    bubble->setTouchEnabled(true);
    bubble->setSwallowTouches(false);
    // The handler captures nothing, so it does not keep the bubble alive, and the hook is looked
    // up at each touch instead of when the row is built.
    UIRedPoint::addUIPoint(bubble, [](plat::Widget* w, UIRedPoint::TouchType) {
        if (!w) return;
        if (auto& play = gameHooks().playVoice) play(w->shared_from_this());
    });
}

// A clone carries whatever voice widgets its template has, so a text row must hide them.
void hideVoice(const plat::WidgetPtr& bubble) {
    if (auto t = child(bubble, "chatTime")) t->setVisible(false);
    if (auto m = child(bubble, "img_voice_chat")) m->setVisible(false);
}

}  // namespace

const std::vector<int>& wornPositions() {
    // The chat screen's list without the medal and the shield.
    static const std::vector<int> p = [] {
        std::vector<int> out;
        for (int pos : chat::wornPositions())
            if (pos != Const::ITEM_ACHIEVE_MEDAL_POSITION && pos != Const::ITEM_DUNPAI_POSITION) out.push_back(pos);
        return out;
    }();
    return p;
}

// Estimates the width from bytes plus characters, 6 units each: an ASCII letter counts 1 + 1 and
// gives 12, a three-byte Chinese character 3 + 1 and gives 24. So "你好ab" is (8 + 4) * 6 = 72. Each
// emoticon then takes off 5 and each byte of an item name adds 8. The clamp turns an empty text
// into 10 and stops long ones at 380.
float bubbleWidth(const std::string& text) {
    const std::string plain = Game::clearHtmlText(text).first;
    double w = double(plain.size() + plat::SystemUtil::getUtf8StrLen(plain)) * 6;
    // emoticonPictures rewrites its argument; only the count is wanted here, so it works on a
    // copy.
    std::string faces = text;
    w -= 5.0 * chat::emoticonPictures(faces);
    w += 8 * chat::itemNameBytes(text);
    return float(std::clamp(w, double(kMinWidth), double(kMaxWidth)));
}

// Copies the text in pieces and leaves out the runs. "hi @Bob: hello" has its sign at 3 and its
// colon at 7, so "hi " and " hello" are kept, both spaces included. In "<a@b>c" the '>' comes
// first and the text stays whole.
std::string stripAddress(const std::string& text) {
    std::string out;
    size_t at = 0;
    // The ':' or '>' after one '@' is the one after every later '@' before it: a run of
    // '@' costs one scan, not one each.
    size_t end = 0;
    while (at < text.size()) {
        const size_t sign = text.find('@', at);
        if (sign == std::string::npos) break;
        // Once the search has found no end, none can exist after a later '@' either, so npos is
        // kept and not searched again.
        if (end != std::string::npos && end <= sign) end = text.find_first_of(":>", sign + 1);
        // No run starts here: the '@' is kept and the scan moves just past it, so the next '@' is
        // judged by itself.
        if (end == std::string::npos || text[end] == '>') {
            out += text.substr(at, sign + 1 - at);
            at = sign + 1;
            continue;
        }
        out += text.substr(at, sign - at);
        at = end + 1;
    }
    if (at < text.size()) out += text.substr(at);
    return out;
}

std::string voiceTime(double durationMs) { return std::to_string(chat::voiceSeconds(durationMs)) + "''"; }

// Hides the templates, stores the widgets and starts the composer. If a widget is missing it
// returns before any of the three pointers is assigned.
bool Conversation::bind(const plat::WidgetPtr& root, Target target) {
    mRoot = root;
    mTarget = std::move(target);
    auto list = child<plat::ListView>(root, "listChat");
    auto self = child(root, "chatself"), other = child(root, "chatother");
    if (!list || !self || !other) {
        plat::log::info("friends: the conversation's list or templates are missing");
        return false;
    }
    list->setItemsMargin(kRowGap);
    self->setVisible(false);
    other->setVisible(false);
    mList = list;
    mSelf = self;
    mOther = other;
    // Half the height the screen has beyond the panel, which is the strip below a vertically
    // centred panel. The drawer already covers that strip, so the panel moves up only by the rest,
    // and never by less than 0.
    const float gap = std::max(0.0f, (Const::VISIBLE_HEIGHT - root->getContentSize().height) / 2);
    chat::ChatComposer::Options options;
    options.editName = "chatinput";
    options.trimOnReturn = false;
    options.worn = wornPositions();
    options.drawerMove = [gap] { return std::max(0.0f, chat::kDrawerHeight - gap); };
    // The callback holds `this`, so a bound Conversation must stay at its address. Of the
    // composer's two texts, only the converted one is sent.
    return mComposer.bind(root, [this](const std::string&, const std::string& converted) { return send(converted); },
                          std::move(options));
}

void Conversation::clear() {
    if (auto list = mList.lock()) list->removeAllItems();
}

void Conversation::refresh(const std::string& name) {
    // Cleared before the checks, so an empty or unknown name leaves an empty view and not the
    // previous contact's rows.
    clear();
    if (name.empty() || !NetClient || !NetClient->getPlayerInfo(name)) return;
    const auto& history = NetClient->mChatHistroy;
    std::vector<size_t> lines;
    // m_strName is the contact in both directions, so this one test picks up the player's own
    // lines as well.
    for (size_t i = 0; i < history.size(); ++i)
        if (history[i].m_strType == Const::str_chat_private && history[i].m_strName == name) lines.push_back(i);
    // Only the last rows stay after the appends, so the earlier ones are not built at all.
    const size_t from = lines.size() > size_t(kMaxRows) ? lines.size() - size_t(kMaxRows) : 0;
    for (size_t k = from; k < lines.size(); ++k) append(history[lines[k]]);
}

void Conversation::onChatMsg(const plat::Value& event, const std::string& shown) {
    if (shown.empty() || !event["msg"].isMap()) return;
    NetChat line = NetChat::fromValue(event["msg"]);
    if (line.m_strType == Const::str_chat_private && line.m_strName == shown) append(line);
}

// Returns null when the list or the needed template is gone. The speaker is m_MyName, which
// decides between the templates; a line without it counts as the contact's.
plat::WidgetPtr Conversation::makeRow(const NetChat& line) {
    const bool own = line.m_MyName && *line.m_MyName == game.chrName;
    auto model = own ? mSelf.lock() : mOther.lock();
    auto list = mList.lock();
    if (!model || !list) return nullptr;
    auto row = model->clone();
    // The clone copies the hidden state that bind gave the template.
    row->setVisible(true);
    if (auto name = child<plat::Text>(row, "lbl_name"))
        name->setString(line.m_MyName ? *line.m_MyName : line.m_strName.value_or(""));
    auto bubble = child<plat::ImageView>(row, "contentbg");
    if (!bubble) return row;
    plat::Size content{kVoiceW, kVoiceH};
    if (chat::hasVoice(line)) {
        voiceContent(bubble, line, own);
    } else {
        hideVoice(bubble);
        content = textContent(bubble, line, own);
        if (auto label = child(bubble, "richtext")) label->setPosition(kBubbleW / 2, kBubbleH / 2);
    }
    bubble->setScale9Enabled(true);
    // Only the inner area stretches, so the bubble's edges keep their shape at any size.
    bubble->setCapInsets(plat::Rect(8, 34, 80, 4));
    bubble->setContentSize({content.width + kBubbleW, content.height + kBubbleH});
    // Everything below hangs from the row's top, so it has to wait until the content is measured.
    // A voice row is 26 + 72 = 98 high.
    const float h = content.height + kRowRoom;
    row->setContentSize({list->getContentSize().width, h});
    bubble->setPositionY(h - kBubbleFromTop);
    if (auto n = child(row, "lbl_name")) n->setPositionY(h - kNameFromTop);
    if (auto head = child(row, "headbg")) head->setPositionY(h - kHeadFromTop);
    setHead(row, line, own);
    return row;
}

void Conversation::append(const NetChat& line) {
    auto list = mList.lock();
    auto row = list ? makeRow(line) : nullptr;
    if (!row) return;
    list->pushBackCustomItem(row);
    list->jumpToBottom();
    // One removal is enough, since each call adds a single row: the 50th pushes out the oldest.
    if (list->getItems().size() > size_t(kMaxRows)) list->removeItem(0);
}

bool Conversation::send(const std::string& converted) {
    // The contact is asked for at the moment of sending, so a changed selection takes effect
    // without a new bind.
    const std::string to = mTarget ? mTarget() : "";
    if (to.empty()) {
        // Without a contact the player gets a local alert. The result is true here too, so it does
        // not tell whether a message went out.
        if (NetClient) NetClient->alertLocalMsg(kNoTarget, "alert");
        return true;
    }
    if (NetClient) NetClient->PrivateChat(to, stripAddress(converted));
    return true;
}

}  // namespace app::friend_chat
