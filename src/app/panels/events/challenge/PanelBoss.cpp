/*
 * Shows the bosses of one of three tabs and the details of the chosen one. selectTab clears the
 * choice and requests a list; the reply reaches buildList, whose table has fillRow fill its cells;
 * a press, by the player or by fillRow itself, goes to pressRow, which requests the details.
 * mPageIndex is the tab on show and mRowsTab the tab the rows came from; they can differ until the
 * new list arrives. Row positions count from 1, while the index of a row is the key that requests
 * send back.
 */
#include "src/app/panels/events/challenge/PanelBoss.h"

#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
using events::find;

// The tab arrays are read with tab - 1: tab 3 is the button btn_personal_boss and requests its
// list with btnGeRen. The order must match kKillableTab, kFieldTab and kPersonalTab.
constexpr const char* kTabs[] = {"tab_1", "tab_2", "btn_personal_boss"};
constexpr const char* kListActions[] = {"btnKill", "btnYeWai", "btnGeRen"};
// These three arrays run in parallel over k from 0 to 2, so an entry added to one needs its
// partners. btnYeWai is a widget name here but an action name in kListActions.
constexpr const char* kMapButtons[] = {"btnYeWai", "btnZhiJia", "btnMaYa"};
constexpr const char* kMapActions[] = {"enterYeWai", "enterZhiJia", "enterMaYa"};
constexpr const char* kMapFields[] = {"map1", "map2", "map3"};
constexpr int kKillableTab = 1, kFieldTab = 2, kPersonalTab = 3;
const plat::Vec2 kFireworksAt{612.5f, 280};
const plat::Vec2 kGlowAt{33, 32};

void setStyle(const std::shared_ptr<plat::Button>& b, bool bright) {
    if (b) b->setBrightStyle(bright ? plat::Widget::BrightStyle::HIGHLIGHT : plat::Widget::BrightStyle::NORMAL);
}

// A tab number from the open request: only a whole number 1..3.
std::optional<int> tabOf(const Value& v) {
    auto n = events::wholeInt(v);
    return n && *n >= 1 && *n <= 3 ? n : std::nullopt;
}

// Takes a number or a text of digits. The digit test keeps stod from throwing, as it would on
// "abc", and the limit of ten characters bounds the value; "11115" gives 11115, while "-5" and ""
// give nothing.
std::optional<int> itemTypeOf(const Value& v) {
    if (v.isNumber()) return events::wholeInt(v);
    if (!v.isString() || v.asString().empty() || v.asString().size() > 10) return std::nullopt;
    for (char c : v.asString())
        if (c < '0' || c > '9') return std::nullopt;
    return events::wholeInt(Value(std::stod(v.asString())));
}

}  // namespace

std::vector<WidgetNeed> PanelBoss::widgets() {
    return {{"tab_1", "Button"},      {"tab_2", "Button"},       {"btn_personal_boss", "Button"},
            {"Text_3", ""},           {"Text_5", ""},            {"listBoss", "UITableView"},
            {"labBossName", "Text"},  {"labBossLevel", "Text"},  {"labTime", "Text"},
            {"icon1", ""},            {"icon2", ""},             {"icon3", ""},
            {"icon4", ""},            {"icon5", ""},             {"icon6", ""},
            {"btnlayer", ""},         {"btnYeWai", "Button"},    {"btnZhiJia", "Button"},
            {"btnMaYa", "Button"},    {"btnFuBen", "Button"},
            // The row template is the list's model, outside the tree the binding walks.
            {"render", "", true},     {"btnBoss", "", true}};
}

plat::NodePtr PanelBoss::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    mList = find<UITableView>(root, "listBoss");
    for (const char* caption : {"Text_3", "Text_5"})
        if (auto t = find(root, caption)) t->setRotation(90);
    for (int tab = 1; tab <= 3; ++tab)
        UIRedPoint::addUIPoint(find<plat::Widget>(root, kTabs[tab - 1]),
                               [this, tab](plat::Widget*, UIRedPoint::TouchType) { selectTab(tab); });
    for (size_t k = 0; k < 3; ++k)
        UIRedPoint::addUIPoint(find<plat::Widget>(root, kMapButtons[k]),
                               [this, k](plat::Widget*, UIRedPoint::TouchType) { enterMap(k); });
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnFuBen"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { enterDungeon(); });
    // The name of a list reply fixes its tab here, which lets buildList tell a late list from the
    // one the shown tab is waiting for.
    ReplyRouter(root, {"PanelBoss"})
        .on("updateKeKill", [this](const Reply& r) { buildList(r.data["monTable"], kKillableTab); })
        .on("updateWorldBoss", [this](const Reply& r) { buildList(r.data["monTable"], kFieldTab); })
        .on("updatePersonalBossName", [this](const Reply& r) { buildList(r.data["monTable"], kPersonalTab); })
        .on("senderWorldBossDesp",
            [this](const Reply& r) {
                showDetail(r.data["monTable"]);
                setMapButtons(r.data["monTable"]);
            })
        .on("senderPersonalBossDesp", [this](const Reply& r) {
            showDetail(r.data["monTable"]);
            showNeeds(r.data["needDesp"]);
        });
    return root;
}

// The tab comes from `mParam`; a link that gives it only in the request's own `tab` (the
// links to the field and personal lists) still opens on it.
bool PanelBoss::onPanelOpen(const Value& extend) {
    const Value& param = extend["mParam"];
    if (auto tab = tabOf(param["tab"])) mSelectTab = *tab;
    else if (auto own = tabOf(extend["tab"]); own && param["tab"].isNil()) mSelectTab = *own;
    // The rows are not there yet, so the wanted row waits in mNeedIndex until buildList takes it
    // up. selectTab clears the choice but leaves this member alone.
    if (auto need = events::wholeInt(param["needIndex"])) mNeedIndex = need;
    selectTab(mSelectTab);
    return true;
}

// Goes back to tab 1 through selectTab, which also clears the choice and the need texts and sends
// the list request of that tab. The next opening without a tab then starts from tab 1.
bool PanelBoss::onPanelClose() {
    mSelectTab = 1;
    selectTab(1);
    return true;
}

void PanelBoss::selectTab(int tab) {
    auto root = mRoot.lock();
    if (!root || tab < 1 || tab > 3) return;
    // A position or key from the former tab would mean another boss in the new list, so the choice
    // goes before the request is sent.
    mChosenPos.reset();
    mChosenKey.reset();
    mPressPending = false;
    mPageIndex = tab;
    const bool personal = tab == kPersonalTab;
    events::show(root, "labTime", !personal);
    for (int t = 1; t <= 3; ++t) setStyle(find<plat::Button>(root, kTabs[t - 1]), t == tab);
    if (!personal) clearNeeds();
    events::show(root, "btnlayer", !personal);
    events::show(root, "btnFuBen", personal);
    // A list request carries the list {1} as its params, unlike the maps with an index that go out
    // for a row, a map or the dungeon.
    pushScript(kScript, {{"actionid", kListActions[tab - 1]}, {"params", plat::ValueList{Value(1)}}});
}

void PanelBoss::buildList(const Value& list, int tab) {
    // A list asked for by a tab left since (or by the copy under the other open name) is
    // not the shown tab's: drawn, its rows would send their keys as the shown tab's.
    if (tab != mPageIndex) {
        plat::log::debug("PanelBoss: the list of tab " + std::to_string(tab) + " is not drawn on tab " +
                         std::to_string(mPageIndex));
        return;
    }
    const bool personal = tab == kPersonalTab;
    // From here on mRowsTab equals mPageIndex again, without which pressRow ignores presses. It
    // has to be set before reloadData, because fillRow may press a row itself.
    mRowsTab = tab;
    mRows.clear();
    if (list.isList()) {
        for (const Value& e : list.asList()) {
            if (mRows.size() == kMaxRows) {
                plat::log::info("PanelBoss: " + std::to_string(list.size()) + " bosses, the first " +
                                std::to_string(kMaxRows) + " listed");
                break;
            }
            mRows.push_back({events::shown(e["monName"]), events::wholeInt(e["index"]), events::number(e["useTimes"]),
                             events::number(e["allTimes"])});
        }
    }
    // Worked out before mNeedIndex is emptied below. The table moves to a row that was asked for
    // or chosen earlier, but not to a mere default row.
    const bool scroll = mNeedIndex.has_value() || mChosenPos.has_value();
    // needIndex is taken as a row position: 4 marks the fourth row, and mPressPending has fillRow
    // press it. The key is emptied because it is known only once pressRow has read the row.
    if (mNeedIndex) {
        mChosenPos = mNeedIndex;
        mChosenKey.reset();
        mPressPending = true;
        mNeedIndex.reset();
    }
    mDefaultPos = 1;
    if (personal) {
        // On the personal tab the default is the first boss with tries left: used and allowed
        // tries of 2/2, 1/2 and 0/3 give position 2. Rows without both numbers are passed over,
        // and position 1 stays when no row qualifies.
        for (size_t i = 0; i < mRows.size(); ++i)
            if (mRows[i].useTimes && mRows[i].allTimes && *mRows[i].useTimes < *mRows[i].allTimes) {
                mDefaultPos = static_cast<int>(i) + 1;
                break;
            }
    }
    // Forgotten before the reload, so that pressRow does not change the style of a button from the
    // former filling.
    mPreButton.reset();
    auto table = mList.lock();
    if (!table) return;
    table->reloadData(static_cast<int>(mRows.size()), [this](plat::Widget& cell) { fillRow(cell); });
    if (scroll && mChosenPos) table->autoMoveToIndex(*mChosenPos);
}

void PanelBoss::fillRow(plat::Widget& cell) {
    const int pos = UITableView::itemIndexOf(cell);
    // A cell whose position has no row in mRows is left untouched, which also protects the index
    // below.
    if (pos < 1 || static_cast<size_t>(pos) > mRows.size()) return;
    cell.setName("item_boss" + std::to_string(pos));
    auto button = find<plat::Button>(cell.self(), "btnBoss");
    if (!button) return;
    button->setTitleText(mRows[static_cast<size_t>(pos - 1)].name);
    UILuaLoader::attachEffect(button, "outline(0e0600,1)");
    // Touches also go on to the table, so a drag that begins on a row's button can still scroll
    // the list.
    button->setSwallowTouches(false);
    // The handler is stored for this same button; a shared pointer in it could make the button
    // keep itself alive.
    std::weak_ptr<plat::Button> weak = button;
    UIRedPoint::addUIPoint(button, [this, weak, pos](plat::Widget*, UIRedPoint::TouchType) { pressRow(weak.lock(), pos); });
    // Only a screen on show presses a row by itself: the copy of the other open name, or
    // this one kept hidden, would ask for details that the shown copy then draws too.
    const bool shown = events::onShow(mRoot.lock());
    // The chosen row is marked whenever its cell is filled, but pressed only while mPressPending
    // is set. pressRow clears that flag, so filling the cell again does not repeat the request.
    if (mChosenPos == pos) {
        setStyle(button, true);
        mPreButton = button;
        if (mPressPending && shown) pressRow(button, pos);
        return;
    }
    setStyle(button, false);
    // The default row is pressed only while nothing is chosen. pressRow sets mChosenPos, so later
    // fills of this row take the branch above and send nothing.
    if (!mChosenPos && pos == mDefaultPos && shown) pressRow(button, pos);
}

void PanelBoss::pressRow(const std::shared_ptr<plat::Button>& button, int position) {
    if (position < 1 || static_cast<size_t>(position) > mRows.size()) return;
    // Rows of the tab left stay on show until the new tab's list comes; they choose nothing.
    if (mRowsTab != mPageIndex) return;
    // The position marks the row on this screen, while the key names the boss to the server. A row
    // without a usable key sends a nil index.
    const std::optional<int> key = mRows[static_cast<size_t>(position - 1)].index;
    const char* action = mPageIndex == kPersonalTab ? "reqGeRenBossOne" : "reqYeWaiBossOne";
    pushScript(kScript, {{"actionid", action}, {"params", plat::ValueMap{{"index", key ? Value(*key) : Value()}}}});
    mChosenPos = position;
    mChosenKey = key;
    mPressPending = false;
    // The former button may be gone or may be this same one; only a different living button loses
    // its mark.
    if (auto before = mPreButton.lock(); before && before != button) setStyle(before, false);
    setStyle(button, true);
    mPreButton = button;
}

// Name and level keep their last text when their field is nil, whereas the revival line is hidden
// without a number in freshTime.
void PanelBoss::showDetail(const Value& detail) {
    auto root = mRoot.lock();
    if (!root || !detail.isMap()) return;
    if (!detail["monName"].isNil()) events::setText(root, "labBossName", "BOSS名称：" + events::shown(detail["monName"]));
    if (!detail["monLev"].isNil())
        events::setText(root, "labBossLevel", "BOSS等级：" + events::shown(detail["monLev"]) + "级");
    if (auto fresh = events::number(detail["freshTime"])) {
        // Converts to minutes with two added: a freshTime of 180000 gives (180000 + 120000) /
        // 60000 = 5.
        events::setText(root, "labTime", "复活时间：" + events::shown(Value((*fresh + 120000) / 60000)) + "分钟");
        events::show(root, "labTime", true);
    } else {
        events::show(root, "labTime", false);
    }
    showDrops(detail["drop"]);
    playBoss(detail["monImg"]);
}

void PanelBoss::showDrops(const Value& drop) {
    auto root = mRoot.lock();
    if (!drop.isList()) return;
    // drop is read from 0 while the cells count from 1, so drop[0] goes to icon1. Entries beyond
    // kDrops have no cell and are passed over.
    for (size_t i = 0; i < static_cast<size_t>(kDrops) && i < drop.size(); ++i) {
        const auto type = itemTypeOf(drop[i]);
        auto cell = find<plat::Widget>(root, "icon" + std::to_string(i + 1));
        if (!type || !cell) continue;
        UIItem::ItemCellParam param;
        param.parent = cell;
        param.typeId = *type;
        param.num = Value(1);
        UIItem::getItem(param);
        // The old glow goes before the tests that can skip the rest; otherwise an item without a
        // glow would keep the one of the item shown before it.
        cell->removeChildByName("spriteEffect");
        if (!NetClient) continue;
        auto def = NetClient->mItemDesp.find(*type);
        // Without a definition at hand, or with mItemBg below 3, there is no glow. The effects
        // follow on from kGlowBase: 3 takes kGlowBase itself and 5 takes kGlowBase + 2.
        if (def == NetClient->mItemDesp.end() || def->second.mItemBg < 3) continue;
        util::addEffect(cell, "spriteEffect", 4, kGlowBase + def->second.mItemBg - 3, util::EffectPos{kGlowAt.x, kGlowAt.y});
    }
}

void PanelBoss::playBoss(const Value& monImg) {
    auto id = events::wholeInt(monImg);
    if (!id) return;
    events::playBossLook(mRoot.lock(), mFireworks, kFireworksAt, *id);
}

// Reads one list per map button, counted from 1: the first item decides whether the button is
// shown at all, the second can hide it on the killable tab, and the third gives the first button
// its title.
void PanelBoss::setMapButtons(const Value& detail) {
    auto root = mRoot.lock();
    if (!root || !detail.isMap()) return;
    for (size_t k = 0; k < 3; ++k) {
        auto button = find<plat::Button>(root, kMapButtons[k]);
        if (!button) continue;
        const Value& entry = detail[kMapFields[k]];
        if (!entry.isList() || !entry.at1(1).truthy()) {
            button->setVisible(false);
            continue;
        }
        // Each map button has its own copy of the boss's index, taken from the last detail with a
        // usable entry for that map. enterMap sends this copy and not mChosenKey.
        mMapKeys[k] = events::wholeInt(detail["index"]);
        const auto second = events::number(entry.at1(2));
        // The entry {true, 0} hides the button on tab 1 but shows it on tab 2. An entry without a
        // number in second place shows it on both.
        button->setVisible(!(mPageIndex == kKillableTab && second && *second == 0));
        if (k == 0 && !entry.at1(3).isNil()) button->setTitleText(events::shown(entry.at1(3)) + "3");
    }
}

// Two or more needs put the first at y 53 above the second at 30; a single need sits between these
// at 39 and the second label is emptied. With none, or with a value that is not a list, both are
// emptied.
void PanelBoss::showNeeds(const Value& needDesp) {
    auto root = mRoot.lock();
    if (!root) return;
    // Labels are made on first use and owned by the root. The slot is only weak, so labels that
    // went away with an earlier tree are made anew.
    auto make = [&root](std::weak_ptr<UIRichLabel>& slot, float y) {
        if (auto label = slot.lock()) return label;
        UIRichLabelParams p;
        p.size = {300, 25};
        p.space = 2;
        auto label = UIRichLabel::create(p);
        label->setPosition({353, y});
        root->addChild(label);
        slot = label;
        return label;
    };
    auto lev = make(mTxtLev, 58), mate = make(mTxtMate, 30);
    const size_t n = needDesp.isList() ? needDesp.size() : 0;
    auto text = [&needDesp](size_t i) { return events::shown(needDesp[i]); };
    if (n >= 2) {
        lev->setPositionY(53);
        lev->setRichLabel(text(0), Value("label"), 19);
        mate->setRichLabel(text(1), Value("label"), 19);
    } else if (n == 1) {
        lev->setPositionY(39);
        lev->setRichLabel(text(0), Value("label"), 19);
        mate->setRichLabel("", Value("label"), 19);
    } else {
        clearNeeds();
    }
}

void PanelBoss::clearNeeds() {
    // Labels not made yet are skipped, so selectTab can call this before any need has been shown.
    for (auto* slot : {&mTxtLev, &mTxtMate})
        if (auto label = slot->lock()) label->setRichLabel("", Value("label"), 19);
}

// which must be 0 to 2, as it indexes the arrays directly. The index goes out as nil while no key
// is stored for that map.
void PanelBoss::enterMap(size_t which) {
    pushScript(kScript, {{"actionid", kMapActions[which]},
                         {"params", plat::ValueMap{{"index", mMapKeys[which] ? Value(*mMapKeys[which]) : Value()}}}});
}

// Only the personal tab may send this, whatever the button's state. The key is that of the last
// pressed row, and nil while no row has been chosen since the tab was selected.
void PanelBoss::enterDungeon() {
    if (mPageIndex != kPersonalTab) return;
    pushScript(kScript, {{"actionid", "reqEnterBossFuBen"},
                         {"params", plat::ValueMap{{"index", mChosenKey ? Value(*mChosenKey) : Value()}}}});
}

}  // namespace app
