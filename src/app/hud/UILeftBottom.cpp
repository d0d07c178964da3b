/*
 * Runs the bottom strip of the HUD: chat lines, voice buttons, shortcut buttons, the experience
 * bar and the centre gain notices. init_ui stores a weak root, builds the missing nodes and
 * subscribes to the bus; from then on events drive the updates, and each handler looks its nodes
 * up again and does nothing when they are gone. An incoming chat record becomes a NetChat, then
 * markup, then a list item, unless the strip is locked to another channel. Recordings also pass
 * through a small voice queue. The experience and gain handlers read their values from the network
 * client, not from the event.
 */
#include "src/app/hud/UILeftBottom.h"

#include <deque>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/native/sprite_manager.h"
#include "platform/native/world_constants.h"
#include "platform/ui/layout.h"
#include "platform/ui/list_view.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/hud/UIAlertAttrPlus.h"
#include "src/app/hud/UICenterBottom.h"
#include "src/app/hud/UIInfoPart.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"
#include "src/app/ui/safe_format.h"
#include "src/app/user_config.h"
#include "src/app/util_touch.h"
#include "src/config.h"
#include "src/app/world/util_links.h"

namespace app::UILeftBottom {

namespace {

constexpr char kNameColour[] = "00cae2";
// The inner width of the experience bar: it sizes the clip and scales the glow's position.
constexpr float kExpWidth = 840;
// Game ticks after an arrow click during which the voice buttons ignore touches.
constexpr int kArrowGuardTicks = 10;
// How many earlier lines are put back, at most, when the strip is locked to a channel.
constexpr size_t kLockedLines = 4;
constexpr size_t kEmoticons = 20;

// The label is both the key compared with a message's type and the text shown before it.
struct Label {
    const char* label;
    const char* labelColour;
    const char* textColour;
};

// A message type missing from this table produces no chat line at all.
const std::vector<Label>& colourTable() {
    static const std::vector<Label> rows = {
        {Const::str_chat_all, "8DEEEE", "8DEEEE"},     {Const::str_chat_system, "ff3e3f", "1E90FF"},
        {Const::str_chat_world, "3ff200", "3ff200"},   {Const::str_chat_private, "FF11CF", "FF11CF"},
        {Const::str_chat_guild, "f2e900", "f2e900"},   {Const::str_chat_group, "009af2", "009af2"},
        {Const::str_chat_shout, "e60ed4", "ffffff"},   {Const::str_chat_horn, "ff1fec", "ffffff"},
        {Const::str_chat_common, "ff9743", "ffffff"},  {Const::str_chat_near, "f2ab00", "fde5b2"},
    };
    return rows;
}

// Ties a channel's lock number to its message type, its button and its voice key. The voice key
// serves both as the user setting that allows queueing and as the channel named in voice events.
struct Channel {
    int number;
    const char* label;
    const char* button;
    const char* voiceKey;
};
// Button suffixes do not follow the numbers: guild is channel 3 but btn_voice4, near is 5 but
// btn_voice2. Look a channel up here and do not compute it from a button's name.
const std::vector<Channel>& lockChannels() {
    static const std::vector<Channel> rows = {
        {2, Const::str_chat_world, "btn_voice1", "VoiceChannelWorld"},
        {3, Const::str_chat_guild, "btn_voice4", "VoiceChannelGuild"},
        {4, Const::str_chat_group, "btn_voice3", "VoiceChannelGroup"},
        {5, Const::str_chat_near, "btn_voice2", "VoiceChannelNear"},
    };
    return rows;
}
const Channel* channelOf(int number) {
    for (const auto& c : lockChannels())
        if (c.number == number) return &c;
    // Null means no lock: the starting value 0 ends here, so onChatMsg then lets all types
    // through.
    return nullptr;
}
const Channel* channelByButton(const std::string& button) {
    for (const auto& c : lockChannels())
        if (button == c.button) return &c;
    return nullptr;
}
const Channel* channelByLabel(const std::string& label) {
    for (const auto& c : lockChannels())
        if (label == c.label) return &c;
    return nullptr;
}

struct View {
    plat::NodeRef root;
    // The number of the locked channel, not a time; 0 until a channel is chosen.
    int chanelClock = 0;
    // The game tick of the last arrow click; 0 means none yet.
    long long clickClock = 0;
    std::deque<plat::Value> voiceQueue;
    // The "VoiceInTime" setting as read by init_ui; a later change counts from the next init_ui
    // on.
    bool voiceInTime = false;
};
View& view() {
    static View v;
    return v;
}

plat::NodePtr rootNode() { return view().root.lock(); }
plat::NodePtr chatBg() { return tracker::find<plat::Node>(rootNode(), "chat_bg"); }
std::shared_ptr<plat::ListView> chatList() { return tracker::find<plat::ListView>(rootNode(), "list_chat"); }

// The text goes in as it is, so that the voice picture tag set before a body stays markup. A name
// has to be escaped by the caller.
std::string font(const std::string& colour, const std::string& text) { return "<font color=#" + colour + ">" + text + "</font>"; }

bool hasRecording(const NetChat& c) { return c.localPath || c.httpPath; }

std::string withEmoticons(std::string text) {
    // One budget for the whole line: after three pictures for the first code, the remaining codes
    // may use three fewer than the limit.
    int pictures = 0;
    for (size_t i = 0; i < Const::expressions_item.size() && i < kEmoticons; ++i) {
        const auto& [code, picture] = Const::expressions_item[i];
        // An empty code gives replaceAll nothing to look for.
        if (code.empty()) continue;
        pictures += util::replaceAll(text, code, "<pic src=img_" + picture + "></pic>",
                                     util::kMaxEmoticonPictures - pictures);
    }
    return text;
}

// The optional fields are set only from strings, because later steps read meaning from their
// presence: m_MyName marks a line the player sent, and a path marks a recording. A duration that
// is not a number becomes 0.
NetChat chatOf(const plat::Value& v) {
    NetChat c;
    if (v["m_strName"].isString()) c.m_strName = v["m_strName"].asString();
    if (v["m_MyName"].isString()) c.m_MyName = v["m_MyName"].asString();
    if (v["localPath"].isString()) c.localPath = v["localPath"].asString();
    if (v["httpPath"].isString()) c.httpPath = v["httpPath"].asString();
    c.m_strMsg = v["m_strMsg"].toString();
    c.m_strType = v["m_strType"].toString();
    c.duration = v["duration"].toNumber().value_or(0);
    c.flag = v["flag"];
    return c;
}

// The strip keeps the lines that fit plus one: the oldest goes once they overflow.
void trimOverflow(plat::ListView& list) {
    if (list.getItems().empty()) return;
    if (list.getContentSize().height < list.getInnerContainerSize().height) list.removeItem(0);
}

void append(plat::ListView& list, const NetChat& chat) {
    auto line = newChatMsg(chat);
    // Null for a type outside the colour table; the list then stays as it is.
    if (!line) return;
    list.pushBackCustomItem(line);
    // Lays the list out now, so that the next trimOverflow measures a height that includes this
    // line.
    list.refreshView();
}

void scrollToBottom(plat::ListView& list) { list.scrollToBottom(0.1f, true); }

// Drops the played entries and advances the queue; no playback runs on this client.
void advanceVoiceQueue(const plat::Value& flag) {
    auto& q = view().voiceQueue;
    // Entries with the finished flag go first. queueVoice passes -1, which finishes nothing unless
    // an entry carries that flag.
    std::erase_if(q, [&](const plat::Value& e) { return e["flag"] == flag; });
    if (q.size() > kMaxVoiceQueue) q.pop_front();
    game.isPlayVoice = false;
    // With the setting off, the front entry is dropped as well: a recording queued into an empty
    // queue leaves it empty again. With the setting on, entries wait here up to the cap.
    if (!view().voiceInTime && !q.empty()) q.pop_front();
}

void queueVoice(const NetChat& chat) {
    const Channel* c = channelByLabel(chat.m_strType);
    // Only the lockable channels have a voice key, so recordings of other types are not queued,
    // nor are those whose setting is off.
    if (!c || !UserConfig || !UserConfig->getConf(c->voiceKey).truthy()) return;
    view().voiceQueue.push_back(chat.toValue());
    while (view().voiceQueue.size() > kMaxVoiceQueue + 1) view().voiceQueue.pop_front();
    if (!game.isPlayVoice) advanceVoiceQueue(plat::Value(-1));
}

void openChat() {
    if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", "panel_chat"}});
    // The panel has been requested by now; only the message to the server needs the network
    // client.
    if (!NetClient) return;
    plat::Value body = plat::Value::map();
    body.set("cmd", "点击聊天");
    NetClient->PushLuaTable("count.onClientData", body.toJson());
}

void voiceTouch(plat::Widget* sender, UIRedPoint::TouchType type) {
    // After an arrow click at tick 500, touches up to tick 510 are ignored and 511 is accepted.
    // The zero test keeps the guard off before the first click.
    if (game.ClockTick - view().clickClock <= kArrowGuardTicks && view().clickClock != 0) return;
    const std::string name = sender->getName();
    // The group and guild buttons need a membership first; the player gets a notice and no voice
    // event is sent.
    if (name == "btn_voice3" && NetClient && NetClient->mGroupMembers.empty()) {
        NetClient->alertLocalMsg("请先加入队伍！", "alert");
        return;
    }
    if (name == "btn_voice4" && NetClient && tracker::ownAttr(plat::world::net_guild_name).toString().empty()) {
        NetClient->alertLocalMsg("请先加入帮会！", "alert");
        return;
    }
    const Channel* c = channelByButton(name);
    if (!AppBus || !c) return;
    using T = UIRedPoint::TouchType;
    // A press starts the recording view for the channel. A release ends it and asks for sending
    // only if the finger is still on the button. A move reports through charVis whether the finger
    // has left it.
    if (type == T::BEGAN) AppBus->dispatchEvent(EVENT_VOICE_HANDLE, {{"vis", true}, {"channel", c->voiceKey}});
    else if (type == T::ENDED || type == T::CANCELED)
        AppBus->dispatchEvent(EVENT_VOICE_HANDLE, {{"vis", false}, {"send", sender->hitTest(sender->getTouchEndPosition())}});
    else AppBus->dispatchEvent(EVENT_VOICE_HANDLE, {{"charVis", !sender->hitTest(sender->getTouchMovePosition())}});
}

void handModel(const plat::Value& event) {
    auto r = rootNode();
    const auto& hand = event["hand"];
    if (!r || !hand.isString()) return;
    // Any other text leaves the strip where it is.
    if (hand.asString() == "normal") r->setPosition(Const::leftBottom());
    else if (hand.asString() == "reverse") r->setPosition(Const::rightBottom());
}

void buildExpBar(const plat::NodePtr& r) {
    auto bg = tracker::find<plat::Node>(r, "exp_bg");
    // The clip's name marks a bar already built, so a second call adds nothing.
    if (!bg || bg->getChildByName("expClip")) return;
    auto clip = plat::Layout::create();
    clip->setName("expClip");
    // Cuts the glow off at the ends of the bar, where it would otherwise stick out.
    clip->setClippingEnabled(true);
    clip->setContentSize({kExpWidth, 14});
    clip->setAnchorPoint({0.5f, 0.5f});
    clip->setPosition(445, 14);
    bg->addChild(clip, 2);
    auto glow = plat::Sprite::create("img_exp_effect");
    glow->setName("img_exp_effect");
    // Anchored at its right edge, so its x is the end of the fill. At the starting x of 0 it lies
    // wholly left of the clip and stays unseen until updateExp moves it.
    glow->setAnchorPoint({1, 0.5f});
    glow->setPosition(0, 7);
    clip->addChild(glow);
}

void bindStrip(const plat::NodePtr& r) {
    auto bg = tracker::find(r, "chat_bg");
    if (!bg) return;
    const auto visible = plat::Director::instance().getVisibleSize();
    // On a visible width of 1136 the strip sits at x 520, a little left of the centre.
    bg->setPosition(visible.width / 2 - 48, 78);
    bg->setContentSize({300, 57});
    bg->setTouchEnabled(true);
    util::addMutilClickListener(bg, {}, [](plat::Widget*) { openChat(); });
}

void bindShortcuts(const plat::NodePtr& r) {
    static const std::pair<const char*, const char*> shortcuts[] = {
        {"btn_short_mail", "main_mail"}, {"btn_short_activity", "extend_world"}, {"btn_short_rank", "btn_main_rank"},
        {"btn_short_shehui", "main_friend"}, {"btn_short_zhanchong", "menu_baihu"}};
    // The handler keeps its own string copy; the init-capture also gets round the C++17 rule
    // against capturing a structured binding directly.
    for (auto [button, open] : shortcuts)
        tracker::onClick(tracker::find(r, button), [open = std::string(open)](plat::Widget*) {
            if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", open}});
        });
}

void layoutForBuild(const plat::NodePtr& r) {
    auto list = chatList();
    // This build gets neither the voice nor the arrow handlers, only a list of another size.
    if (config::PLATFORM_BANSHU) {
        for (const char* name : {"box_switch_chat", "btn_voice1", "btn_voice2", "btn_voice3", "btn_voice4", "btn_chatarrow"})
            tracker::show(r, name, false);
        if (list) list->setPosition(0, 0), list->setContentSize({330, 106});
        return;
    }
    if (list) list->setPosition(10, -10), list->setContentSize({388, 80});
    tracker::onClick(tracker::find(r, "btn_chatarrow"), [](plat::Widget*) { clickArrow(); });
    for (const char* name : {"btn_voice1", "btn_voice2", "btn_voice3", "btn_voice4"})
        if (auto b = tracker::find(r, name)) {
            b->setTouchEnabled(true);
            UIRedPoint::addUIPoint(b, voiceTouch, true);
        }
}

// The root is given to the proxy along with the bus, as in the other HUD parts. Without a bus the
// strip still shows, but nothing updates it.
void subscribe(const plat::NodePtr& r) {
    if (!AppBus) return;
    EventProxy(AppBus, r)
        .addTypedListener<AddAlertRecord>([](const AddAlertRecord& e) { handleMsg(e); })
        .addEventListener(EVENT_CHAT_MSG, [](const plat::Value& e) { onChatMsg(e); })
        .addEventListener(EVENT_EXP_CHANGE, [] { updateExp(); })
        .addEventListener(EVENT_CHAT_VISIBLE, [](const plat::Value& e) {
            // A missing or non-boolean field hides the strip.
            if (auto bg = chatBg()) bg->setVisible(e["visible"].isBool() && e["visible"].asBool());
        })
        .addEventListener(EVENT_HAND_MODEL, handModel)
        .addEventListener(EVENT_VOICE_PLAY_FINISH, [](const plat::Value& e) { advanceVoiceQueue(e["flag"]); });
}

}  // namespace

void init_ui(const plat::WidgetPtr& r) {
    view() = View{};
    if (!r) return;
    // Stored before anything else, since chatList and the other lookups start from it.
    view().root = r;
    view().voiceInTime = UserConfig && UserConfig->getConf("VoiceInTime").truthy();
    if (auto list = chatList()) {
        // The list lets touches pass, so a tap on the chat lines can still reach the strip's own
        // click listener.
        list->setPropagateTouchEvents(true);
        list->setSwallowTouches(false);
        list->setGravity(plat::ListView::Gravity::BOTTOM);
    }
    tracker::onClick(tracker::find(r, "zuoxiajiao"), [](plat::Widget*) { tracker::sendAction("gui.PanelLhc.handlePanelData", "huicheng"); });
    bindStrip(r);
    tracker::show(r, "box_switch_chat", false);
    // Built before the first updateExp, which moves the glow made here.
    buildExpBar(r);
    updateExp();
    // Sets the starting corner by the same path as a later hand-mode event.
    handModel(plat::Value(plat::ValueMap{{"hand", "normal"}}));
    subscribe(r);
    plat::SpriteManager::instance().asyncLoadFrames("uipic/Emoj", ".png");
    layoutForBuild(r);
    bindShortcuts(r);
    tracker::onClick(tracker::find(r, "btn_show"), [](plat::Widget*) { btn_show(); });
    // The chat screen sits below the HUD: it follows the strip's channel through this hook.
    gameHooks().changeChatChannel = [](int channel) {
        // The hook can outlive the scene; without a root the call is dropped and no channel gets
        // locked.
        if (rootNode()) changeChatChannel(channel);
    };
}

// Returns the line's markup and whether a named sender spoke it, or nothing for an unknown type. A
// line is the coloured type label, then the speaker if there is one, then the body in the type's
// text colour.
std::optional<std::pair<std::string, bool>> chatMarkup(const NetChat& chat) {
    const Label* row = nullptr;
    for (const auto& l : colourTable())
        if (chat.m_strType == l.label) row = &l;
    if (!row) return std::nullopt;
    std::string body = chat.m_strMsg;
    if (hasRecording(chat) && chat.duration > 1) body = "<pic src=img_chat_voice rotation=180></pic>" + body;
    // Escaped here because the name goes straight into the markup, where its characters could be
    // read as tags.
    const std::string speaker = util::escapeMarkup(chat.m_strName.value_or(""));
    std::string text = font(row->labelColour, chat.m_strType);
    if (chat.m_strType == Const::str_chat_private) {
        // With m_MyName set, the player wrote to the named person; without it, that person wrote
        // to the player.
        const std::string who = chat.m_MyName ? "我对" + speaker + "说" : speaker + "对我说";
        text += font(kNameColour, who) + font(row->textColour, ":" + body);
    } else if (!speaker.empty()) {
        text += font(kNameColour, speaker) + font(row->textColour, ":" + body);
    } else {
        text += font(row->textColour, body);
    }
    // Emoticon codes are replaced last, in the finished line. The second value is false for an
    // absent or empty name, such as on a system line.
    return std::pair{withEmoticons(text), chat.m_strName.has_value() && !chat.m_strName->empty()};
}

plat::WidgetPtr newChatMsg(const NetChat& chat) {
    auto markup = chatMarkup(chat);
    auto list = chatList();
    if (!markup) return nullptr;
    UIRichLabelParams p;
    // The label is 14 narrower than the list: 374 for one 388 wide, the width also assumed when
    // there is no list.
    p.size = {(list ? list->getContentSize().width : 388) - 14, 30};
    p.space = 3;
    p.name = "bottomsMsg";
    if (chat.m_strType != Const::str_chat_private) p.outline = {0, 0, 0, 0, 1};
    auto label = UIRichLabel::create(p);
    label->setName("bottomsMsg");
    // Player words may carry links: they may only show, never act for the player.
    label->setRichLabel(markup->first, plat::Value("panel_chat"), 14, {}, markup->second);
    return label;
}

void onChatMsg(const plat::Value& event) {
    auto list = chatList();
    if (!list || !event["msg"].isMap()) return;
    const NetChat chat = chatOf(event["msg"]);
    trimOverflow(*list);
    // A locked strip skips the other types here, before the voice queue too, so their recordings
    // are not queued.
    if (const Channel* lock = channelOf(view().chanelClock); lock && chat.m_strType != lock->label) return;
    append(*list, chat);
    scrollToBottom(*list);
    // A recording without a positive duration is shown but not queued.
    if (hasRecording(chat) && chat.duration > 0) queueVoice(chat);
}

void changeChatChannel(int index) {
    // Stored before the lookup, so a number outside the table removes the lock while the lines and
    // buttons stay as they are.
    view().chanelClock = index;
    const Channel* c = channelOf(index);
    auto list = chatList();
    if (!c || !list) return;
    auto r = rootNode();
    // Leaves only the chosen channel's voice button visible; the next line moves it to the shared
    // spot.
    for (const auto& other : lockChannels()) tracker::show(r, other.button, other.number == index);
    if (auto b = tracker::find<plat::Node>(r, c->button)) b->setPosition(30, 38);
    list->removeAllItems();
    if (!NetClient) return;
    // Pointers into the client's history, good only because nothing in this method changes that
    // history.
    std::vector<const NetChat*> found;
    const auto& history = NetClient->mChatHistroy;
    // Only the newest kHistoryLines records are searched; the comparison keeps the unsigned
    // subtraction from wrapping on a short history.
    const size_t first = history.size() > kHistoryLines ? history.size() - kHistoryLines : 0;
    for (size_t i = first; i < history.size(); ++i)
        if (history[i].m_strType == c->label) found.push_back(&history[i]);
    // With seven matches this is 3, so the last four are shown, oldest first.
    const size_t from = found.size() > kLockedLines ? found.size() - kLockedLines : 0;
    for (size_t i = from; i < found.size(); ++i) {
        trimOverflow(*list);
        append(*list, *found[i]);
    }
    if (!found.empty()) scrollToBottom(*list);
}

void clickArrow() {
    // Stamped before the chat opens, so a voice button touched by the same gesture is ignored.
    view().clickClock = game.ClockTick;
    openChat();
}

void updateExp() {
    auto r = rootNode();
    auto bar = tracker::find<plat::Node>(r, "exp_bar");
    if (!bar || !NetClient) return;
    const double cur = NetClient->mCharacter.mCurExperience;
    const double max = NetClient->mCharacter.mCurrentLevelMaxExp;
    // The label reads the numbers as sent; the fill and its glow stop at the bar's end.
    const double share = max > 0 ? std::clamp(cur / max, 0.0, 1.0) : 0;
    tracker::setBar(bar, cur, max, 16);
    if (auto label = tracker::barLabel(bar))
        label->setString(plat::formatNumber(cur) + "/" + plat::formatNumber(max) +
                         safeFormat("(%.2f%%)", {max > 0 ? cur * 100 / max : 0.0}));
    // With 250 of 1000 the glow's right edge is at 215 and the label says 25.00%. With 1200 of
    // 1000 the label says 120.00%, but the glow stops at 845.
    if (auto bg = tracker::find<plat::Node>(r, "exp_bg"))
        if (auto glow = tracker::find<plat::Node>(bg, "img_exp_effect")) glow->setPositionX(static_cast<float>(kExpWidth * share + 5));
}

// Shows the centre gains for experience, money and inner power. Other types match nothing here;
// UIInfoPart listens to the same record and handles its own.
void handleMsg(const AddAlertRecord& event) {
    static const std::pair<const char*, plat::Value ScriptState::*> gains[] = {
        {"centerEXP", &ScriptState::m_alertListCenterEXP},
        {"centerMoney", &ScriptState::m_alertListCenterMoney},
        {"centerInnerPower", &ScriptState::m_alertListCenterInnerPower},
    };
    auto root = rootNode();
    if (!root || !NetClient) return;
    for (const auto& [type, list] : gains) {
        if (event.type != type) continue;
        // The anchor's name comes from the type: "centerEXP" looks for "post_centerEXP_bg". The
        // layout must keep to this pattern.
        auto anchor = root->findByName(std::string("post_") + type + "_bg");
        if (!anchor) return;
        anchor->setAnchorPoint({0, 0});
        anchor->setProp("msgMidMax", 1);
        anchor->setProp("msgMargin", 22);
        anchor->setProp("disapperIntarval", 0.3);
        anchor->setProp("anchor", plat::Value(plat::ValueList{0, 0}));
        anchor->setProp("type", type);
        // A reference, so that the trim below shortens the client's own list and not a copy.
        plat::Value& texts = (*NetClient).*list;
        UIAlertAttrPlus::handleAttrPlus(*anchor, plat::Value(plat::ValueMap{{"msgTable", texts}, {"fontSize", 24}, {"richlabel", true}}));
        // Nothing reads the older gains.
        UIInfoPart::trimList(texts);
        return;
    }
}

bool hitTestCall(plat::Vec2 screenPoint) {
    auto bg = chatBg();
    // A hidden strip counts as not hit, so the point is left to whatever else asks for it.
    if (!bg || !bg->isVisible()) return false;
    return util::hitTest(bg, screenPoint).value_or(false);
}

// Slides the strip by 200 relative to where it is, so calls have to alternate: from y 78, hiding
// leads to -122 and showing back to 78, while showing twice would end at 278.
void set_chat_visible(bool visible) {
    auto r = rootNode();
    auto bg = chatBg();
    if (!bg) return;
    // Hidden during the slide in both directions; it comes back at the end only if the strip went
    // away.
    tracker::show(r, "btn_show", false);
    const float dy = visible ? 200 : -200;
    // The callback holds the root weakly, so a waiting slide does not keep the HUD part alive.
    auto done = plat::CallFunc::create([ref = plat::NodeRef(r), visible] { tracker::show(ref.lock(), "btn_show", !visible); });
    bg->runAction(plat::Sequence::create(plat::MoveBy::create(0.2f, {0, dy}), done));
}

// Goes through the shared layout switch, not set_chat_visible, so that the other HUD parts change
// along with the strip. A tap during a running switch is refused there.
void btn_show() { UICenterBottom::handleSetPKNoraml(); }

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(view().root.lock()); }

}  // namespace app::UILeftBottom
