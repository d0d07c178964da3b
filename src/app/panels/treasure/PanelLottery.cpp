/*
 * Runs a prize draw screen with a hunt page and a depot page. Button presses push script requests,
 * and the replies come back through one router to the methods that draw prizes, records and boxes.
 * The depot page is built at its first visit and afterwards only shown or hidden; its cells read
 * the network client's lottery depot positions. Own record lines are also kept on the device under
 * the role's name, so that name is read again at each use.
 */
#include "src/app/panels/treasure/PanelLottery.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/money_kind.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/role_log.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"

namespace app {

using plat::Value;

namespace {

constexpr int kVcoinKind = 102;
constexpr int kDepotSortFlag = 3;
constexpr int kHuntTab = 1, kDepotTab = 2;
constexpr int kFrameZ = 12, kTitleZ = 13, kCloseZ = 14, kDepotZ = 10;
constexpr float kHaloWidth = 75, kHaloHeight = 70;
const char kHalo[] = "btn_normal_light10";

// Gives null for a null root, a missing name and a widget of another type alike, so callers need a
// single test.
template <class T = plat::Node>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text) {
    if (auto label = find<plat::Text>(root, name)) label->setString(text);
}

// A name that is not in the tree is passed over. bindButtons relies on this, as the depot's
// buttons do not exist until that page is built.
void bindClick(const plat::NodePtr& root, const char* name, std::function<void()> action) {
    auto widget = find<plat::Widget>(root, name);
    if (!widget) return;
    UIRedPoint::addUIPoint(widget, [action = std::move(action)](plat::Widget*, UIRedPoint::TouchType) { action(); });
}

RecordListStyle lineStyle(bool untrusted) {
    return {.width = 300, .height = 20, .fontSize = 18, .cap = PanelLottery::kShownLines, .untrusted = untrusted,
            .owner = PanelLottery::kOpen};
}

// A whole number that fits an int, else nothing (prize ids, box counts from the server).
std::optional<int> wholeInt(const Value& v) {
    // The range is tested before the cast, since converting an out-of-range double is undefined.
    // 12.0 gives 12, while 12.5 and 3000000000 give nothing; NaN fails the comparison with its own
    // floor.
    const auto n = rewards::number(v);
    if (!n || *n != std::floor(*n) || *n < -2147483648.0 || *n > 2147483647.0) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

std::vector<WidgetNeed> PanelLottery::widgets() {
    std::vector<WidgetNeed> w = {
        {"lotteryBglayer", ""},      {"box_tab", "UITab"},       {"btnLottery1", "Button"},
        {"btnLottery5", "Button"},   {"btnLottery10", "Button"}, {"labNeed1", "Text"},
        {"labNeed5", "Text"},        {"labNeed10", "Text"},      {"labJiFen", "Text"},
        {"labVcion", "Text"},        {"bar", "UILoadingBar"},    {"myList", "ListView"},
        {"worldList", "ListView"},   {"btnDuiHuan", "Button"},   {"btnChongZhi", "Button"},
        {"panelBg", "ImageView"},    {"lotteryBg", "ImageView"}, {"imgTitle", "ImageView"},
        {"panel_close", "Button"},
    };
    // The numbered names start at 1, as do the loops that later look these widgets up, so entry 1
    // of a reply list belongs to icon1 or btnBox1.
    for (int i = 1; i <= kPrizeCells; ++i) w.push_back({"icon" + std::to_string(i), ""});
    for (int i = 1; i <= kBoxes; ++i) {
        w.push_back({"btnBox" + std::to_string(i), "Button"});
        w.push_back({"imgLing" + std::to_string(i), "ImageView"});
    }
    return w;
}

std::vector<WidgetNeed> PanelLottery::depotWidgets() {
    return {{"listBag", "UITableView"}, {"bagBg", "ImageView"}, {"btnGetAll", "Button"},
            {"btnTidy", "Button"},      {"btnHuiShou", "Button"},
            // The cell template is the list's model, outside the tree the binding walks.
            {"render", "", true},       {"img_cell", "", true}};
}

// Each label has its own threshold. With 7 keys the first two show their cost, and the third still
// shows its hint because it needs 10.
std::array<std::string, 3> PanelLottery::costTexts(double keyNum) {
    return {keyNum >= 1 ? "抽奖卷*1" : "1个抽奖卷1次", keyNum >= 5 ? "宝藏钥匙*5" : "匙才可寻宝，钥",
            keyNum >= 10 ? "宝藏钥匙*10" : "匙BOSS有掉落。"};
}

// A background of 3 gives the base effect and 5 gives the base plus 2. A missing background, 0 or
// a negative one falls back to the base.
int PanelLottery::glowEffect(std::optional<int> itemBg) {
    return itemBg && *itemBg > 0 ? kGlowBase + *itemBg - 3 : kGlowBase;
}

// Builds the hunt page and connects replies, tabs and buttons; the requests for its content wait
// for onPanelOpen. Null is returned when the layout does not load or bind, before any member is
// changed.
plat::NodePtr PanelLottery::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    // The depot page belonged to the previous tree. Forgetting it makes selectTab build a new one
    // under this root.
    mDepot.reset();
    // A hold left over from an earlier tree would let a late reply open a box tip.
    mBoxHeld = false;
    mRole = ownRoleName().value_or("");
    mMine = RecordList(rewards::bound<plat::ListView>(*w, "myList"), lineStyle(false));
    // Server-wide lines carry other players' names.
    mWorld = RecordList(rewards::bound<plat::ListView>(*w, "worldList"), lineStyle(true));

    // The router is set up before onPanelOpen sends its request, so the reply finds its handlers.
    // Each handler takes only the fields it needs from the reply's data.
    ReplyRouter(root, {kReplyType})
        .on("updateShowItems", [this](const Reply& r) { showPrizes(r.data); })
        .on("updateLotteryRecord", [this](const Reply& r) { showRecord(r.data); })
        .on("updateBoxsState", [this](const Reply& r) { showBoxes(r.data); })
        .on("showBoxTips", [this](const Reply& r) { showBoxTips(r.data); })
        .on("startSort", [](const Reply&) {
            if (NetClient) NetClient->SortItem(kDepotSortFlag);
        });
    EventProxy(NetClient, root).addEventListener(EVENT_GAME_MONEY_CHANGE, [this](const Value&) { showDiamonds(); });

    if (auto bar = rewards::bound<UILoadingBar>(*w, "bar")) bar->setLabelVisible(false);
    util::asyncload(root, "panelBg", "needload/panel_lottery_bg.png");
    util::asyncload(root, "lotteryBg", "needload/panel_lottery_bg2.png");
    // The frame, title and close button cover the depot page.
    for (const auto& [name, z] : {std::pair{"panelBg", kFrameZ}, {"imgTitle", kTitleZ}, {"panel_close", kCloseZ}})
        if (auto n = find(root, name)) n->setLocalZOrder(z);
    showDiamonds();
    if (auto tabs = rewards::bound<UITab>(*w, "box_tab")) {
        tabs->addTabEventListener([this](plat::Button* b) {
            // The button's tag is the tab number, 1 for the hunt and 2 for the depot; selectTab
            // ignores other values.
            if (b) selectTab(b->getTag());
        });
        tabs->setSelectedTab(kHuntTab);
    }
    bindButtons();
    bindBoxes();
    return root;
}

bool PanelLottery::onPanelOpen(const Value&) {
    // The role's own record at every opening: the one screen may have shown another role's.
    const std::string role = roleName();
    auto lines = role.empty() ? std::nullopt : lotteryLog().read(role);
    // Without a role name or a stored record the list is replaced by an empty one, which removes
    // the lines of whoever was shown before.
    mMine.replace(lines.value_or(std::vector<std::string>{}), RecordList::Settle::Jump);
    pushScript(kScript, {{"actionid", "reqShowItems"}, {"params", Value::map()}});
    return true;
}

// Gives the key for the stored record, or "" when there is none to use; the callers then neither
// read nor write the store. If the current name cannot be read, the last known one stays in use.
std::string PanelLottery::roleName() {
    // Built before the avatar existed: its name is read once it does, and again at each use,
    // as the one screen serves whichever role is in the game.
    if (auto own = ownRoleName()) mRole = *own;
    // The name keys a store on the device: an over-long one is not used as a key.
    if (mRole.size() > kMaxRoleNameBytes) {
        // The log gets the length only, not the over-long name itself.
        plat::log::debug("PanelLottery: a role name of " + std::to_string(mRole.size()) + " bytes keeps no record");
        return "";
    }
    return mRole;
}

// Runs for the hunt page and again once the depot page is in the tree, searching from the root
// both times.
void PanelLottery::bindButtons() {
    auto root = mRoot.lock();
    if (!root) return;
    for (int times : {1, 5, 10})
        bindClick(root, ("btnLottery" + std::to_string(times)).c_str(), [times] {
            // The count is captured by value, so each of the three buttons sends its own 1, 5 or
            // 10.
            pushScript(kScript, {{"actionid", "startLottery"}, {"params", plat::ValueMap{{"times", times}}}});
        });
    bindClick(root, "btnDuiHuan", [] { rewards::openPanel("main_convert"); });
    bindClick(root, "btnChongZhi", [] { rewards::openPanel("panel_charge"); });
    bindClick(root, "btnGetAll", [this] { takeAll(); });
    bindClick(root, "btnTidy", [] {
        if (NetClient) NetClient->SortItem(kDepotSortFlag);
    });
    bindClick(root, "btnHuiShou", [] {
        // `param`, not `params`: an empty list leaves the choice to the server.
        pushScript(kRecycleScript, {{"actionid", "lotteryhuishou"}, {"param", Value::list()}});
    });
}

// Connects press and release of the boxes. The press asks the server for the contents, and the
// reply reaches showBoxTips, which checks mBoxHeld to see whether the finger is still down.
void PanelLottery::bindBoxes() {
    auto root = mRoot.lock();
    for (int i = 1; i <= kBoxes; ++i) {
        auto box = find<plat::Widget>(root, "btnBox" + std::to_string(i));
        if (!box) continue;
        box->setTouchEnabled(true);
        // A raw handler: no click sound, and the contents show only while the box is held.
        box->addTouchEventListener([this, i](plat::Widget*, plat::Widget::TouchEventType t) {
            using T = plat::Widget::TouchEventType;
            if (t == T::BEGAN) {
                mBoxHeld = true;
                pushScript(kScript, {{"actionid", "reqBoxAward"}, {"params", plat::ValueMap{{"index", i}}}});
            } else if (t == T::ENDED || t == T::CANCELED) {
                // The flag is cleared as well as the alert closed, because the reply may still be
                // on its way and would otherwise open a tip after the release. CANCELED counts as
                // a release too, for a finger that slides off the box.
                mBoxHeld = false;
                LayerAlert::handleAlertClose();
            }
        });
    }
}

// Switches pages by visibility, so the depot keeps its widgets while the hunt page shows.
void PanelLottery::selectTab(int tab) {
    auto root = mRoot.lock();
    if (!root || (tab != kHuntTab && tab != kDepotTab)) return;
    if (auto hunt = find(root, "lotteryBglayer")) hunt->setVisible(tab == kHuntTab);
    if (tab == kHuntTab) {
        if (auto depot = mDepot.lock()) depot->setVisible(false);
        return;
    }
    if (auto depot = mDepot.lock()) depot->setVisible(true);
    else buildDepot();
    // The grid is filled again at each visit, since the depot may have changed while hidden. It
    // shows the present order first; the sort is requested after that.
    reloadDepot();
    if (NetClient) NetClient->SortItem(kDepotSortFlag);
}

// If the layout fails, mDepot stays empty and the next visit to the tab tries again.
void PanelLottery::buildDepot() {
    auto root = mRoot.lock();
    auto depot = UILuaLoader::load(std::string("uilayout/") + kDepotLayout + ".uif");
    if (!root || !depot || !bindScreen(depot, kDepotLayout)) return;
    root->addChild(depot, kDepotZ);
    mDepot = depot;
    util::asyncload(depot, "bagBg", "needload/panel_lottery_bag.jpg");
    // Has to follow addChild: the search starts at the root and would not find the depot's buttons
    // before they hang under it.
    bindButtons();
    if (auto recycle = find<plat::Button>(depot, "btnHuiShou")) recycle->setTitleText("回收黄金以下");
}

// Does nothing while the depot page is not built. Cell 1 stands for the first lottery depot
// position, cell 2 for the next, and so on.
void PanelLottery::reloadDepot() {
    auto list = find<UITableView>(mDepot.lock(), "listBag");
    if (!list) return;
    list->reloadData(double(kDepotCells), [](plat::Widget& copy) {
        const int k = UITableView::itemIndexOf(copy);
        // Visibility is set both ways because a copy hidden for one index may be used again for a
        // valid one.
        copy.setVisible(k >= 1 && k <= kDepotCells);
        if (k < 1 || k > kDepotCells) return;
        const int pos = Const::ITEM_LOTTERYDEPOT_BEGIN + k - 1;
        UIItem::ItemCellParam p;
        p.parent = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
        p.pos = pos;
        p.tipsType = Const::TIPS_TYPE::UPGRADE;
        p.enmuPos = 6;  // custom: the card's action button takes the item
        p.compare = true;
        // The card's action and the cell's double tap both take this position.
        p.customCallFunc = [pos] {
            if (NetClient) NetClient->takeItemFromLottory(pos);
        };
        UIItem::getItem(p);
    });
}

// Requests the items one by one, up to the number of bag places free at the start. With 3 free
// places it stops after the third request and reports 3 taken. An empty depot and a completed run
// get their own notices.
void PanelLottery::takeAll() {
    if (!NetClient) return;
    const int free = NetClient->getLeftBagNum();
    if (free <= 0) {
        rewards::notice("背包已满无法提取！");
        return;
    }
    int taken = 0;
    // The whole depot, not only the cells the grid shows: prizes beyond them are taken too.
    const int first = Const::ITEM_LOTTERYDEPOT_BEGIN, last = first + Const::ITEM_LOTTERYSIZE - 1;
    for (int pos = first; pos <= last; ++pos) {
        if (NetClient->getNetItem(pos)) {
            // The places are counted down by `taken` and not by asking the client again, so the
            // limit does not depend on when the bag is updated.
            NetClient->UndressItem(pos);
            ++taken;
        }
        if (taken >= free) {
            rewards::notice("已成功提取" + std::to_string(taken) + "个，背包已满无法继续提取！");
            return;
        }
    }
    rewards::notice(taken == 0 ? "仓库内没有物品可以提取！" : "已成功提取仓库内所有物品！");
}

void PanelLottery::showDiamonds() { setText(mRoot.lock(), "labVcion", rewards::numberText(moneyBalance(kVcoinKind))); }

// Fills as many cells as both the list and the screen have. A short list leaves the later cells as
// they were, and an entry without a whole-number id skips its own cell only.
void PanelLottery::showPrizes(const Value& data) {
    auto root = mRoot.lock();
    const Value& list = data["dataTable"];
    if (!root || !list.isList()) return;
    const size_t n = std::min(list.size(), size_t(kPrizeCells));
    for (size_t i = 1; i <= n; ++i) {
        const auto id = wholeInt(list.at1(i));
        auto cell = find<plat::Widget>(root, "icon" + std::to_string(i));
        if (!id || !cell) continue;
        UIItem::ItemCellParam p;
        p.parent = cell;
        p.typeId = *id;
        UIItem::getItem(p);
        std::optional<int> itemBg;
        if (NetClient)
            if (auto it = NetClient->mItemDesp.find(*id); it != NetClient->mItemDesp.end()) itemBg = it->second.mItemBg;
        // A cell that glows keeps its glow (addEffect adds none over an existing one).
        util::addEffect(cell, "spriteEffect", 4, glowEffect(itemBg), util::EffectPos{33, 32});
    }
}

// The fields are independent: a reply may carry only some of them, and a label or list without its
// field keeps what it shows. The own record comes as one new line to append, the server-wide one
// as a list that replaces the old lines.
void PanelLottery::showRecord(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    if (auto points = rewards::number(data["curJiFen"])) setText(root, "labJiFen", rewards::numberText(*points));
    if (data["curRecord"].isString()) addPersonalLine(data["curRecord"].asString());
    if (data["curWorldRecord"].isList())
        mWorld.replace(RecordList::textsOf(data["curWorldRecord"], kShownLines), RecordList::Settle::Scroll);
    if (auto keys = rewards::number(data["keyNum"])) {
        const auto texts = costTexts(*keys);
        setText(root, "labNeed1", texts[0]);
        setText(root, "labNeed5", texts[1]);
        setText(root, "labNeed10", texts[2]);
    }
}

// The line is cut before it is used, so the stored text and the shown text are the same after the
// next opening. Without a usable role name it still appears on the screen but is not stored.
void PanelLottery::addPersonalLine(const std::string& line) {
    const std::string shown = RecordList::capped(line);
    const std::string role = roleName();
    if (!role.empty()) lotteryLog().append(role, shown);
    else plat::log::debug("PanelLottery: no role name yet, the record line is not stored");
    mMine.append(shown);
    mMine.endBatch(RecordList::Settle::Scroll);
}

// Draws the progress bar and the state of the boxes reached so far. With 30 draws, a box that
// needs 20 is marked as claimed or given a halo, while one that needs 50 is left untouched. A
// reply without a draw count or with an empty list changes nothing.
void PanelLottery::showBoxes(const Value& data) {
    auto root = mRoot.lock();
    const auto drawn = rewards::number(data["lotteryNum"]);
    const Value& boxes = data["dataTable"];
    if (!root || !drawn || !boxes.isList() || boxes.size() == 0) return;
    // The clamp keeps the bar between empty and full when the count goes beyond the scale.
    if (auto bar = find<UILoadingBar>(root, "bar")) bar->setPercent(std::clamp(*drawn, 0.0, kBoxScale), kBoxScale);
    const size_t n = std::min(boxes.size(), size_t(kBoxes));
    for (size_t i = 1; i <= n; ++i) {
        const Value& box = boxes.at1(i);
        const auto need = rewards::number(box["needNum"]);
        if (!need || *drawn < *need) continue;
        auto button = find<plat::Widget>(root, "btnBox" + std::to_string(i));
        auto mark = find(root, "imgLing" + std::to_string(i));
        // A missing mark compares unequal to 1, so the box counts as not yet claimed.
        const bool claimed = rewards::number(box["ling"]) == 1.0;
        if (mark) mark->setVisible(claimed);
        if (!button) continue;
        // The halo goes as soon as the box is reported claimed, so it stays only on boxes reached
        // and still open.
        if (claimed) util::removeHaloFromButton(button);
        else util::addHaloToButton(button, kHalo, std::nullopt, kHaloWidth, kHaloHeight);
    }
}

// A reply that arrives after the release is dropped, since the release that would close the tip
// has already happened.
void PanelLottery::showBoxTips(const Value& data) {
    if (!mBoxHeld || !AppBus) return;
    const Value& desp = data["desp"];
    Value lines;
    // A single text stays a text and a list stays a list, both cut to length; data of any other
    // kind opens no tip.
    if (desp.isString()) lines = Value(RecordList::capped(desp.asString()));
    else if (desp.isList()) {
        lines = Value::list();
        for (const auto& line : RecordList::textsOf(desp, kBoxTipLines)) lines.push(RecordList::capped(line));
    } else {
        return;
    }
    AppBus->dispatchEvent(EVENT_PANEL_ON_ALERT, {{"panel", "tips"}, {"visible", true}, {"infoTable", lines}});
}

}  // namespace app
