/*
 * Runs the chat screen from layout to sending. initView builds the widgets and hooks up events,
 * onPanelOpen marks the chat open and selects a tab, and pushTabsButton empties the list and
 * refills it from the client's history. New lines come in through handleNewChatMsg, while a
 * scheduled poll drives the list. mChaIndex ties these together: it filters the history, picks the
 * channel for the composer's text, and is empty after closing, which stops new lines and sending.
 */
#include "src/app/panels/social/chat/PanelChat.h"

#include <algorithm>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_ghost.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/chat/chat_line.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/user_config.h"

namespace app {

namespace {

constexpr char kNoSpeakNote[] = "注：此频道不能发言，请切换到其他频道发言";
constexpr float kListTopRoom = 290;  // the list area is the screen's height less this
constexpr float kTabsFromTop = 200;
constexpr float kTopRoom = 130;     // above the background

plat::Scheduler& scheduler() { return plat::Director::instance().getScheduler(); }

// No avatar reads as title 0, which sendOnChannel refuses.
int ownGuildTitle(plat::PixesGhost* own) { return own ? own->NetAttr(Const::net_guild_title).asInt() : 0; }

// A missing avatar or a value that is not a string gives an empty name, which sendOnChannel treats
// as having no guild.
std::string ownGuildName(plat::PixesGhost* own) {
    if (!own) return "";
    const plat::Value v = own->NetAttr(Const::net_guild_name);
    return v.isString() ? v.asString() : "";
}

// An absent, non-numeric or out-of-range tab gives nothing, so callers keep the tab they already
// have.
std::optional<int> requestedTab(const plat::Value& extend) {
    const plat::Value& tab = extend["tab"];
    if (!tab.isNumber()) return std::nullopt;
    const int t = tab.asInt();
    if (t < chat::ALL || t > chat::GUILD) return std::nullopt;
    return t;
}

plat::ValueMap playerRecord(const NetChat& line) {
    // An empty optional becomes a default Value under its key; the name falls back to an empty
    // string instead.
    auto opt = [](const auto& o) { return o ? plat::Value(*o) : plat::Value(); };
    return plat::ValueMap{{"name", line.m_strName.value_or("")},
                          {"job", opt(line.m_job)},
                          {"gender", opt(line.m_gender)},
                          {"level", opt(line.m_lv)},
                          {"vip", opt(line.m_vip)},
                          {"guild", opt(line.m_guild)}};
}

}  // namespace

const std::vector<const char*>& PanelChat::widgets() {
    static const std::vector<const char*> w = {
        "chat_bg", "tabList", "box_world", "lblnoinfo", "panel_close", "chatModel", "btn_channel", "lbl_name",
        "btn_model_voice", "img_voice_chat", "chatTime", "inputlayer", "img_input_bg", "btn_send", "btn_face",
        "Container", "btn_position", "btn_face_t", "btn_equip_bag", "emoj_bg", "equipList"};
    return w;
}

PanelChat::PanelChat() : mList([this](const NetChat& line) { return makeLine(line); }) {}

// The scheduled callback captures this, so it has to be taken off the scheduler before the panel
// is gone.
PanelChat::~PanelChat() { stopPoll(); }

plat::WidgetPtr PanelChat::find(const std::string& name) const {
    auto r = mRoot.lock();
    return r ? std::dynamic_pointer_cast<plat::Widget>(r->findByName(name)) : nullptr;
}

plat::NodePtr PanelChat::initView(const plat::Value& extend) {
    // A rebuild drops what the last one left. The poll stops before mList is replaced, and the new
    // list has no lines or view from the old root.
    stopPoll();
    mChaIndex.reset();
    mDefaultTab = 1;
    mList = chat::ChatList([this](const NetChat& line) { return makeLine(line); });
    auto root = UILuaLoader::load("uilayout/PanelChat.uif");
    if (!root || !bindScreen(root, "panel_chat")) return nullptr;
    mRoot = root;
    const float screenH = Const::VISIBLE_HEIGHT;
    root->setContentSize({kRootWidth, screenH});
    // The layout is drawn for a screen 1200 high: the parts along the top and the
    // background follow the real height (the background is nine-sliced for it).
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(find("chat_bg"))) {
        bg->loadTexture("needload/img_chat_bg.png", plat::TextureResType::LOCAL);
        bg->setScale9Enabled(true);
        // A screen 1200 high gives 1070; below 718 the floor of 588 takes over.
        bg->setContentSize({388, std::max(588.0f, screenH - kTopRoom)});
        bg->setProp(plat::kStandInBody, plat::Value(true));
    }
    // The strip keeps the layout's name; its host record holds the place.
    if (auto tabs = find("tabList"); tabs && tabs->getParent()) tabs->getParent()->setPositionY(screenH - kTabsFromTop);
    if (auto close = find("panel_close")) close->setPositionY(screenH / 2);
    if (auto arrow = find("img_close_arrow")) arrow->setPositionY(screenH / 2);
    if (auto tab = requestedTab(extend)) mDefaultTab = *tab;
    mChaIndex = mDefaultTab;
    if (auto model = find("chatModel")) {
        // The model stays hidden in the tree as a pattern for voice lines; makeLine passes it on
        // for each line.
        model->setVisible(false);
        mVoiceTemplate = model;
    }
    // At height 1200 the box becomes 910 high, and initChatView later derives the list's size from
    // it.
    if (auto box = find("box_world")) box->setContentSize({box->getContentSize().width, screenH - kListTopRoom});
    if (auto tabs = std::dynamic_pointer_cast<UITab>(find("tabList"))) {
        tabs->setTabRes("btn_group", "btn_group2");
        tabs->setItemMargin(20);
        tabs->setScaleEnabled(false);
        tabs->addTabEventListener([this](plat::Button* b) {
            // The button's tag serves as the tab number, which pushTabsButton checks against the
            // known range.
            if (b) pushTabsButton(b->getTag());
        });
    }
    if (AppBus) {
        EventProxy(AppBus, root)
            .addEventListener(EVENT_CHAT_MSG, [this](const plat::Value& e) { handleNewChatMsg(e); })
            .addEventListener(EVENT_TALK_PANEL, [this](const plat::Value& e) { ShowHandle(e); });
    }
    mComposer.bind(root, [this](const std::string& raw, const std::string& converted) {
        return sendOnChannel(raw, converted);
    });
    return root;
}

bool PanelChat::onPanelOpen(const plat::Value& extend) {
    // A tab given here overrides the one chosen in initView; without one, the earlier choice
    // stands.
    if (auto tab = requestedTab(extend)) mDefaultTab = *tab;
    mChaIndex = mDefaultTab;
    // handleNewChatMsg drops lines until this is set and mChaIndex holds a tab.
    game.isChatOpen = true;
    startPoll();
    if (auto tabs = std::dynamic_pointer_cast<UITab>(find("tabList"))) tabs->setSelectedTab(mDefaultTab);
    return true;
}

bool PanelChat::onPanelClose() {
    // Clearing the tab makes late chat events and sends do nothing, and the default returns to 1
    // for an opening that names no tab.
    mChaIndex.reset();
    mDefaultTab = 1;
    mComposer.forgetPosition();
    stopPoll();
    game.isChatOpen = false;
    mList.clear();
    if (UserConfig) UserConfig->save();
    return true;
}

void PanelChat::pushTabsButton(int tab) {
    if (tab < chat::ALL || tab > chat::GUILD) return;
    mChaIndex = tab;
    // Comes before the fill because it creates the view on first use and clears the previous tab's
    // lines.
    initChatView();
    updateChatView();
    if (auto& follow = gameHooks().changeChatChannel) follow(tab);
    // The tab for all channels is read-only: it shows the note and hides the input row, and the
    // other two do the reverse.
    const bool speaks = tab != chat::ALL;
    if (auto note = std::dynamic_pointer_cast<plat::Text>(find("lblnoinfo"))) {
        note->setString(kNoSpeakNote);
        note->setVisible(!speaks);
    }
    mComposer.setInputVisible(speaks);
    if (auto v = mList.view()) v->setVisible(true);
}

// Filters the whole history again on each call and returns copies, so the result stays valid when
// the history changes. No client or no selected tab gives an empty list.
std::vector<NetChat> PanelChat::updateChannelHistory() const {
    std::vector<NetChat> out;
    if (!NetClient || !mChaIndex) return out;
    const auto& history = NetClient->mChatHistroy;
    for (size_t i = 0; i < history.size(); ++i)
        if (chat::isMsgShow(history[i], *mChaIndex)) out.push_back(history[i]);
    return out;
}

// Builds the full filtered copy just to count it, so the cost grows with the history. The number
// is of matching history lines, not of widgets in the list.
int PanelChat::getListLen() const { return static_cast<int>(updateChannelHistory().size()); }

void PanelChat::initChatView() {
    auto box = find("box_world");
    if (!box) return;
    const plat::Size boxSize = box->getContentSize();
    // A box 910 high gives a view about 503 high; the width leaves out 16.
    const plat::Size viewSize{boxSize.width - 16, boxSize.height / 3 + 200};
    if (!mList.view()) {
        auto v = mList.makeView(viewSize);
        v->setPosition(0, 0);
        box->addChild(v);
        // The call in onPanelOpen does nothing while the list has no view, so polling is started
        // here once the view exists.
        startPoll();
    }
    mList.clear();
    if (auto v = mList.view()) {
        v->setContentSize(viewSize);
        v->setInnerContainerSize(viewSize);
    }
}

void PanelChat::updateChatView() { mList.fill(updateChannelHistory()); }

plat::WidgetPtr PanelChat::makeLine(const NetChat& line) {
    auto v = mList.view();
    const float width = v ? v->getContentSize().width : 0;
    // The tap handler runs long after this call, when the reference may no longer be valid, so it
    // keeps its own copy. Taps on the player's own name or on a nameless line do nothing.
    NetChat copy = line;
    return chat::newModelBox(line, game.chrName, width, mVoiceTemplate.lock(), [this, copy] {
        if (copy.m_strName && *copy.m_strName != game.chrName) showPlayer(copy);
    });
}

void PanelChat::handleNewChatMsg(const plat::Value& event) {
    if (!game.isChatOpen || !mChaIndex || !event["msg"].isMap()) return;
    NetChat line = NetChat::fromValue(event["msg"]);
    // A line for another tab is not queued; choosing that tab reads the history again.
    if (!chat::isMsgShow(line, *mChaIndex)) return;
    mList.add(std::move(line));
}

// Opens the player card for a tapped name link. The result must have exactly three parts, the
// third being the name in linkName form, so history names are converted the same way before
// comparing. The first usable match from the front of the history wins, and the player's own name
// is ignored.
void PanelChat::ShowHandle(const plat::Value& event) {
    const plat::Value& parts = event["result"];
    if (!parts.isList() || parts.asList().size() != 3 || !NetClient) return;
    const std::string name = parts.asList()[2].toString();
    if (name.empty() || name == chat::linkName(game.chrName)) return;
    const auto& history = NetClient->mChatHistroy;
    for (size_t i = 0; i < history.size(); ++i) {
        const NetChat& line = history[i];
        if (!line.m_strName || chat::linkName(*line.m_strName) != name) continue;
        // A matching line without a job or a positive source id is passed over, and the search
        // goes on to later lines.
        if (!line.m_job || line.m_uSrcId.value_or(0) <= 0) continue;
        showPlayer(line);
        return;
    }
}

void PanelChat::showPlayer(const NetChat& line) const {
    if (!NetClient) return;
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "friendOperate"}, {"data", plat::Value(playerRecord(line))}});
}

// The result tells the composer what to do with its pending position: true drops it, false keeps
// it. True therefore does not prove that anything was sent; it is also returned without a client
// or on the tab for all channels.
bool PanelChat::sendOnChannel(const std::string& raw, const std::string& converted) {
    if (!NetClient || !mChaIndex) return true;
    if (*mChaIndex == chat::WORLD) {
        // Text starting with '@' goes out as typed, without item or position links.
        NetClient->WorldChat(!raw.empty() && raw[0] == '@' ? raw : converted);
        return true;
    }
    if (*mChaIndex == chat::GUILD) {
        auto* own = plat::CCGhostManager::instance().getMainAvatar();
        // Both tests must pass: a title of 101 or less is refused even when a guild name is
        // present.
        if (ownGuildTitle(own) > 101 && !ownGuildName(own).empty()) {
            NetClient->GuildChat(converted);
            return true;
        }
        NetClient->alertLocalMsg("你还没有帮会！", "alert");
        return false;
    }
    return true;
}

bool PanelChat::polling() const { return freshHandle != 0 && scheduler().isScheduled(freshHandle); }

void PanelChat::startPoll() {
    // Keeps a second poll from being scheduled beside a running one, and waits for a view to
    // exist.
    if (polling() || !mList.view()) return;
    std::weak_ptr<plat::Widget> guard = mRoot;
    freshHandle = scheduler().scheduleScriptFunc(
        [this, guard](float) {
            // The guard watches the root widget, so a tick after the screen is gone leaves the
            // list alone.
            if (!guard.expired()) mList.poll();
        },
        kPollSeconds);
}

void PanelChat::stopPoll() {
    if (freshHandle) scheduler().unscheduleScriptEntry(freshHandle);
    // Zero stands for no poll, which lets stopPoll be called repeatedly.
    freshHandle = 0;
}

}  // namespace app
