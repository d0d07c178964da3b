/*
 * Runs the team screen's four tabs on two shared lists: mCards holds the cards of tabs 1 and 2,
 * mRows the rows of tabs 3 and 4. A tab press gathers the entries from team_lists, redraws the
 * matching table and then shows the buttons that fit the tab. Table callbacks fill cells from
 * these lists by 1-based index, and taps go back through the same index to a selection, a popup or
 * a stored group id. mRoot must be set before any drawing, since the widget lookups start from it.
 * Callbacks hold a weak pointer to the root and do nothing once it is gone.
 */
#include "src/app/panels/social/team/PanelGroup.h"

#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_ghost.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITableView.h"
#include "src/app/user_config.h"
#include "src/app/world/game_looks.h"

namespace app {

using guild_view::find;
using guild_view::setText;
using guild_view::setVisible;

namespace {

// Read by tab number minus one, so the order must match the cases in pressTab, and the count must
// match kTabs.
const char* const kTabTitles[] = {"我的队伍", "附近队伍", "附近玩家", "我的好友"};
// Read by mode minus one: mode 1 is btnAuto, 2 is btnHand and 3 is btnRefuse. The same numbers are
// stored as GroupType, so reordering would change the meaning of saved settings.
const char* const kModeBoxes[] = {"btnAuto", "btnHand", "btnRefuse"};
constexpr char kPowerLabel[] = "powerNum";
constexpr char kPowerFont[] = "fonts/fight.png";
constexpr int kGlyphW = 16, kGlyphH = 22;

// Empty when there is no main avatar yet or its name is not a string; callers must not take an
// empty result for a name.
std::string ownName() {
    auto* own = plat::CCGhostManager::instance().getMainAvatar();
    if (!own) return "";
    const plat::Value n = own->NetAttr(Const::net_name);
    return n.isString() ? n.asString() : "";
}

// A null widget or one that is not a button fails the cast and is left alone, so callers can pass
// a lookup result unchecked.
void setBright(const plat::WidgetPtr& w, bool on) {
    if (auto b = std::dynamic_pointer_cast<plat::Button>(w)) b->setHighlighted(on);
}

// The card's fight-power digits: one atlas label, made the first time and reused.
void setPower(const plat::WidgetPtr& card, int power) {
    auto caption = find(card, "img_group_zdl");
    if (!caption) return;
    auto label = find<plat::TextAtlas>(caption, kPowerLabel);
    if (!label) {
        label = plat::TextAtlas::create("0", kPowerFont, kGlyphW, kGlyphH, "0");
        // The name is what the lookup above finds on the next fill. Without it each redraw of a
        // reused card would stack another label on the caption.
        label->setName(kPowerLabel);
        // Anchored at its top middle and centred on the caption's width, so numbers of different
        // length stay centred.
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(caption->getContentSize().width / 2, -4);
        caption->addChild(label);
    }
    label->setString(std::to_string(power));
}

// The popup gets this full record for a team member, while tapRow passes just a name.
plat::Value memberRecord(const GroupMember& m) {
    return plat::Value(plat::ValueMap{{"name", m.name}, {"level", m.level}, {"job", m.job}, {"gender", m.gender},
                                      {"power", m.power}});
}

}  // namespace

const std::vector<const char*>& PanelGroup::widgets() {
    static const std::vector<const char*> w = {
        "panel_cheng", "panel_close", "tabList", "btnAuto", "btnHand", "btnRefuse", "content_mygroup", "listGroup",
        "btnFresh", "btnCreat", "btnReq", "btnJieSan", "btnLeave", "content34", "playerList", "btnFreshPlayer",
        "btnFreshFriend", "Panel_12"};
    return w;
}

// Puts the selections back to none and the tab to 1, then binds the screen and draws. Returns null
// when the layout fails to load or to bind, before any listener is added.
plat::NodePtr PanelGroup::initView(const plat::Value&) {
    mTab = 1;
    mMemberSel = mTeamSel = mCurPlayerIndex = mCurFriendIndex = 0;
    mCurGroupId.reset();
    auto root = UILuaLoader::load("uilayout/PanelGroup.uif");
    if (!root || !bindScreen(root, "main_group")) return nullptr;
    mRoot = root;
    if (AppBus) {
        EventProxy(AppBus, root)
            .addEventListener(EVENT_GROUP_LIST_CHANGED, EventSignal([this] {
                // mCards also serves tab 2, so refreshing it there would replace the nearby teams
                // with the own team. The buttons are updated as well because joining or leaving
                // changes which of them apply.
                if (mTab != 1) return;
                mCards = team_lists::myGroup();
                drawCards();
                tabChangeShow();
            }))
            .addEventListener(EVENT_FRIEND_FRESH, EventSignal([this] {
                // mRows is shared with tab 3 in the same way. A change missed here is picked up
                // later, as pressTab gathers the friends anew.
                if (mTab != 4) return;
                mRows = team_lists::myFriends();
                drawRows();
            }));
    }
    setVisible(root, "Panel_12", false);
    mCards = team_lists::myGroup();
    drawCards();
    fillTabs();
    bindButtons();
    // Called without a mode, so it stores nothing and just lights the box of the saved setting.
    groupPatternChange();
    return root;
}

void PanelGroup::fillTabs() {
    auto tabs = find<UITableView>(root(), "tabList");
    if (!tabs) return;
    std::weak_ptr<plat::Widget> alive = mRoot;
    tabs->reloadData(kTabs, [this, alive](plat::Widget& cell) {
        if (alive.expired()) return;
        const int index = UITableView::itemIndexOf(cell);
        if (index < 1 || index > kTabs) return;
        auto b = find<plat::Button>(cell.shared_from_this(), "btnMode");
        if (!b) return;
        b->setTitleText(kTabTitles[index - 1]);
        b->setTag(index);
        setBright(b, index == mTab);
        // The index can be captured by value because the number of tabs is fixed; the card and row
        // lists read theirs at tap time instead.
        guild_view::onTap(b, [this, alive, index] {
            if (!alive.expired()) pressTab(index);
        });
    }, false);
    // Runs after the cells are filled, and gathers and draws the first tab through the same path
    // as a tap.
    pressTab(1);
}

void PanelGroup::bindButtons() {
    auto root = mRoot.lock();
    std::weak_ptr<plat::Widget> alive = root;
    // Wraps each handler in the same check of the root, as the handlers capture a raw this. The
    // helper's reference captures are used just during this call; the stored handler keeps its own
    // copies.
    auto bind = [&](const char* name, std::function<void()> fn) {
        guild_view::onTap(find(root, name), [alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
    };
    for (int mode = 1; mode <= 3; ++mode) bind(kModeBoxes[mode - 1], [this, mode] { groupPatternChange(mode); });
    bind("btnFresh", [this] {
        mCards = team_lists::nearGroups();
        drawCards();
    });
    bind("btnCreat", [] {
        if (NetClient) NetClient->CreateGroup(0);
    });
    bind("btnReq", [this] { onReq(); });
    // Dissolving goes through the server script, while creating, joining and leaving use direct
    // NetClient calls.
    bind("btnJieSan", [] { pushScript(kScript, {{"actionid", "dissolveGroup"}, {"params", plat::Value::map()}}); });
    bind("btnLeave", [] {
        if (NetClient) NetClient->LeaveGroup();
    });
    bind("btnFreshPlayer", [this] {
        mRows = team_lists::nearPlayers();
        drawRows();
    });
    bind("btnFreshFriend", [this] {
        mRows = team_lists::myFriends();
        drawRows();
    });
}

void PanelGroup::onReq() {
    // Nothing is sent until a tap on a tab 2 card has stored a group id.
    if (mCurGroupId && NetClient) NetClient->JoinGroup(*mCurGroupId);
}

// Also the entry point for callers outside the tab list; numbers outside 1 to kTabs change
// nothing.
void PanelGroup::pressTab(int tab) {
    if (tab < 1 || tab > kTabs) return;
    auto tabs = find<UITableView>(root(), "tabList");
    for (int i = 1; tabs && i <= kTabs; ++i)
        if (auto cell = tabs->getModelByIndex(i)) setBright(find(cell, "btnMode"), i == tab);
    // Must be set before drawing: fillCard and fillRow pick the selection by mTab, and
    // tabChangeShow picks the buttons by it.
    mTab = tab;
    // Card selections are cleared on each press, but the player and friend indexes are kept, so
    // their highlight returns at the same position.
    mMemberSel = mTeamSel = 0;
    switch (tab) {
    case 1: mCards = team_lists::myGroup(); break;
    case 2: mCards = team_lists::nearGroups(); break;
    case 3: mRows = team_lists::nearPlayers(); break;
    default: mRows = team_lists::myFriends(); break;
    }
    if (tab <= 2) drawCards();
    else drawRows();
    tabChangeShow();
}

void PanelGroup::tabChangeShow() {
    auto root = mRoot.lock();
    const bool cards = mTab <= 2;
    setVisible(root, "content_mygroup", cards);
    setVisible(root, "content34", !cards);
    setVisible(root, "Panel_12", !cards);
    if (mTab == 1) {
        // An empty member list counts as being in no team, and so does a missing NetClient. A
        // leader in a team sees btnLeave and btnJieSan but not btnCreat; an ordinary member sees
        // just btnLeave.
        const bool inTeam = NetClient && !NetClient->mGroupMembers.empty();
        setVisible(root, "btnCreat", !inTeam);
        setVisible(root, "btnLeave", inTeam);
        const std::string own = ownName();
        // The check for an empty own name matters: without it, an unknown own name would equal an
        // empty leader name and show the dissolve button.
        setVisible(root, "btnJieSan", NetClient && !own.empty() && NetClient->mGroupLeader == own);
        setVisible(root, "btnFresh", false);
        setVisible(root, "btnReq", false);
    } else if (mTab == 2) {
        for (const char* n : {"btnFresh", "btnCreat", "btnReq"}) setVisible(root, n, true);
        for (const char* n : {"btnJieSan", "btnLeave"}) setVisible(root, n, false);
    } else {
        setVisible(root, "btnFreshPlayer", mTab == 3);
        setVisible(root, "btnFreshFriend", mTab == 4);
    }
}

void PanelGroup::groupPatternChange(std::optional<int> mode) {
    if (mode && UserConfig) UserConfig->setConf("GroupType", *mode);
    // Reads the setting back instead of using the argument, so the boxes show what is really
    // stored. A missing or non-numeric setting counts as 2 and lights btnHand; a number outside 1
    // to 3 lights none.
    const int stored = UserConfig ? UserConfig->getConf("GroupType").toNumber().value_or(2) : 2;
    for (int m = 1; m <= 3; ++m) setBright(find(root(), kModeBoxes[m - 1]), m == stored);
}

void PanelGroup::drawCards() {
    auto list = find<UITableView>(root(), "listGroup");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = mRoot;
    list->reloadData(int(mCards.size()), [this, alive](plat::Widget& cell) {
        if (!alive.expired()) fillCard(cell);
    }, false);
}

void PanelGroup::fillCard(plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    // The index is 1-based and the list 0-based: index 1 reads mCards[0], and with three cards an
    // index of 4 is refused.
    if (index < 1 || index > int(mCards.size())) return;
    const team_lists::Entry& e = mCards[size_t(index - 1)];
    auto card = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    setVisible(card, "imgSelected", index == (mTab == 1 ? mMemberSel : mTeamSel));
    setPower(card, e.power);
    // With gender 0 no portrait is chosen, and the image keeps the frame it had.
    if (auto head = find<plat::ImageView>(card, "imgHead"); head && e.gender != 0) {
        const std::string frame = game_looks::getHeadRes(e.job, e.gender);
        if (!frame.empty()) head->loadTexture(frame, plat::TextureResType::PLIST);
    }
    setText(card, "labName", e.name);
    setText(card, "labJob", team_lists::jobText(e.job));
    // A level of 0 or less shows as an empty label instead of "Lv.0".
    setText(card, "labLevel", e.level > 0 ? "Lv." + std::to_string(e.level) : "");
    std::weak_ptr<plat::Widget> alive = mRoot;
    // The cell is held by raw pointer because a strong one inside its own tap handler would keep
    // it alive. The index is read at tap time, since the cell may show another entry by then.
    plat::Widget* raw = &cell;
    cell.setSwallowTouches(false);
    guild_view::onTap(card, [this, alive, raw] {
        if (!alive.expired()) tapCard(UITableView::itemIndexOf(*raw));
    });
}

void PanelGroup::tapCard(int index) {
    if (index < 1 || index > int(mCards.size()) || mTab > 2) return;
    auto list = find<UITableView>(root(), "listGroup");
    // A reference, so the assignment below updates the field of the current tab. The old card must
    // lose its mark before that, while sel still names it.
    int& sel = mTab == 1 ? mMemberSel : mTeamSel;
    if (list && list->getModelByIndex(sel)) setVisible(list->getModelByIndex(sel), "imgSelected", false);
    sel = index;
    if (list && list->getModelByIndex(index)) setVisible(list->getModelByIndex(index), "imgSelected", true);
    const team_lists::Entry& e = mCards[size_t(index - 1)];
    // On tab 2 the tap just remembers the team for btnReq. On tab 1 it opens the member popup,
    // provided the entry carries a member record.
    if (mTab == 2) mCurGroupId = e.groupId;
    else if (e.member) showPopup(memberRecord(*e.member));
}

void PanelGroup::drawRows() {
    auto list = find<UITableView>(root(), "playerList");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = mRoot;
    list->reloadData(int(mRows.size()), [this, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(cell);
    }, false);
}

void PanelGroup::fillRow(plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    if (index < 1 || index > int(mRows.size())) return;
    const team_lists::Entry& e = mRows[size_t(index - 1)];
    auto row = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    setText(row, "labName", e.name);
    setText(row, "labLevel", std::to_string(e.level));
    setText(row, "labJob", team_lists::jobText(e.job));
    setText(row, "labGuild", e.guild);
    setVisible(row, "imgSelected", index == (mTab == 3 ? mCurPlayerIndex : mCurFriendIndex));
    std::weak_ptr<plat::Widget> alive = mRoot;
    plat::Widget* raw = &cell;
    cell.setSwallowTouches(false);
    guild_view::onTap(row, [this, alive, raw] {
        if (!alive.expired()) tapRow(UITableView::itemIndexOf(*raw));
    });
}

void PanelGroup::tapRow(int index) {
    if (index < 1 || index > int(mRows.size()) || mTab < 3) return;
    auto list = find<UITableView>(root(), "playerList");
    // Tabs 3 and 4 share one table but keep separate selections, chosen here as in fillRow.
    int& sel = mTab == 3 ? mCurPlayerIndex : mCurFriendIndex;
    if (list && list->getModelByIndex(sel)) setVisible(list->getModelByIndex(sel), "imgSelected", false);
    sel = index;
    if (list && list->getModelByIndex(index)) setVisible(list->getModelByIndex(index), "imgSelected", true);
    showPopup(plat::Value(mRows[size_t(index - 1)].name));
}

// The data is either a member record from tapCard or a plain name from tapRow; both open the same
// "friendOperate" tips.
void PanelGroup::showPopup(const plat::Value& data) const {
    if (NetClient) NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "friendOperate"}, {"data", data}});
}

}  // namespace app
