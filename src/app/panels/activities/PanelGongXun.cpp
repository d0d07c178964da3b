/*
 * Draws a merit total with its threshold boxes, a count of large boxes, a log of award lines kept
 * per role, and a page with a task list and a shop list. Building the panel adds the reply
 * handlers and asks for the lists; each opening draws the stored log and asks for the merit data.
 * After that the server's replies drive the drawing, and the buttons mostly just send requests.
 * The page and the log take turns: a new record hides the page, and pressGet switches between
 * them.
 */
#include "src/app/panels/activities/PanelGongXun.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/role_log.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/user_config.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
using events::find;

constexpr const char* kBoxHalo = "btn_normal_light10";
constexpr const char* kBigBoxHalo = "img_gongxun_baoxiangguang_da";
const plat::Vec2 kBoxHaloAt{28, 27}, kBigBoxHaloAt{96, 91.5f};
const plat::Vec2 kBoxNumAt{460, 141}, kGxNumAt{156, 359};
const plat::Vec2 kPageAt{755, 283};
const plat::Vec2 kFlyFrom{287, 234}, kFlyTo{660, 0};
constexpr float kFlyDelay = 0.5f, kFlySeconds = 1, kScrollDelay = 0.1f, kScrollSeconds = 1;
constexpr int kHiddenIconType = 23040003;
constexpr int kTopZ = 1000;
constexpr int kScrollTag = 0x6778;  // the log's scroll to its bottom

// This form leaves `params` out of the message altogether, where the one below always includes it.
void send(const char* action) { pushScript(PanelGongXun::kScript, {{"actionid", action}}); }
void send(const char* action, plat::ValueMap params) {
    pushScript(PanelGongXun::kScript, {{"actionid", action}, {"params", std::move(params)}});
}

// The digits a strip can show: whole, not below 0, saturated.
std::string digits(double v) {
    // Not-a-number, infinite and negative values give "0", and 12.9 gives "12". The limit of 1e15
    // is applied before the cast, because converting a double beyond the range of long long is
    // undefined.
    if (!std::isfinite(v) || v < 0) return "0";
    return std::to_string(static_cast<long long>(std::min(std::floor(v), 1e15)));
}

// With the anchor at (0, 0), `at` is the label's left-bottom corner. The name is what setDigits
// later finds it by.
plat::WidgetPtr digitLabel(const plat::NodePtr& root, const std::string& name, const std::string& strip, int w, int h,
                           plat::Vec2 at) {
    auto label = plat::TextAtlas::create("0", strip, w, h, "0");
    label->setName(name);
    label->setAnchorPoint({0, 0});
    label->setPosition(at);
    root->addChild(label);
    return label;
}

void setDigits(const plat::NodePtr& root, const std::string& name, double v) {
    if (auto label = find<plat::TextAtlas>(root, name)) label->setString(digits(v));
}

// The rows of a list field, capped.
std::vector<Value> rowsOf(const Value& list, const char* what) {
    // A row that is no map becomes an empty map instead of being skipped, so the places stay those
    // of the server's list: in {a, 5, b}, b remains row 3. fillShop sends the place back as the
    // purchase index and depends on this. The cap cuts only the tail, which moves no earlier row.
    std::vector<Value> out;
    if (!list.isList()) return out;
    for (const Value& row : list.asList()) {
        if (out.size() == PanelGongXun::kMaxRows) {
            plat::log::debug(std::string("merit: ") + what + " beyond " + std::to_string(PanelGongXun::kMaxRows) +
                             " dropped");
            break;
        }
        out.push_back(row.isMap() ? row : Value::map());
    }
    return out;
}

// A button in a scrolled list acts only when the touch ended inside the list's view.
bool endedInside(const std::weak_ptr<plat::Widget>& list, plat::Widget* sender) {
    // A list that is gone, a missing sender or a hit test without an answer all count as outside,
    // so the button then sends nothing.
    auto l = list.lock();
    return l && sender && util::hitTest(plat::NodeRef(l), *sender).value_or(false);
}

}  // namespace

// The digit labels boxNum and gxNum are not listed because initView creates them only after the
// binding has passed.
std::vector<WidgetNeed> PanelGongXun::widgets() {
    std::vector<WidgetNeed> out = {{"imgBg", "ImageView"},   {"bar", ""},           {"btnBigBox", "Button"},
                                   {"btnGet", "Button"},     {"Text_12", "Text"},   {"awardList", "ListView"},
                                   {"iconFly", "ImageView"}, {"icon3", "ImageView"}, {"icon4", "ImageView"}};
    for (int i = 1; i <= 4; ++i) {
        out.push_back({"btnBox" + std::to_string(i), "Button"});
        out.push_back({"imgLing" + std::to_string(i), "ImageView"});
    }
    return out;
}

std::vector<WidgetNeed> PanelGongXun::pageWidgets() {
    // The rows' widgets are the lists' templates, found in each row as it is filled.
    return {{"listTask", "UITableView"}, {"listBuy", "UITableView"}};
}

Value PanelGongXun::helpLines() {
    return Value(plat::ValueList{
        Value("<font color=#E7BA52 size=18>宝箱说明：</font>"),
        Value("<font color=#f1e8d0>1.完成指定任务即可获得功勋值</font>"),
        Value("<font color=#f1e8d0>2.功勋达到一定数量时可以领取功勋宝箱,还可获得</font><font "
              "color=#ff0000>转生丹</font><font color=#f1e8d0>,提升转生等级</font>"),
        Value("<font color=#f1e8d0>3.使用后随机获得以下物品:副本卷轴、护卫经验丹(小)、100绑元、金砖(小)、玛雅卷轴、"
              "护盾碎片(小)</font>")});
}

plat::NodePtr PanelGongXun::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // The page and lists of an earlier build are dropped, so ensurePage builds a new page under
    // the new root.
    mPage.reset();
    mTasks.clear();
    mShop.clear();
    mBoxCount = 0;
    // Read once per build; every later read, append and clear of the log uses this name. When it
    // is empty the store is left alone.
    mRole = ownRoleName();
    util::asyncload(root, "imgBg", "needload/img_gx_bg.jpg");
    digitLabel(root, "boxNum", "fonts/clip_jlsz.png", 30, 40, kBoxNumAt);
    digitLabel(root, "gxNum", "fonts/clip_gxsz.png", 20, 24, kGxNumAt);
    if (auto bar = find<UILoadingBar>(root, "bar")) bar->setLabelVisible(false);
    // The log starts hidden and appears with the first record or when pressGet closes the page.
    events::show(root, "awardList", false);
    bindHeldHelp(find<plat::Widget>(root, "Text_12"), helpLines(), HelpClose::AlertLayer);

    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnGet"), [this](plat::Widget*, UIRedPoint::TouchType) { pressGet(); });
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnBigBox"),
                           [](plat::Widget*, UIRedPoint::TouchType) { send("repOpenBox"); });
    for (int i = 1; i <= 4; ++i)
        UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnBox" + std::to_string(i)),
                               [i](plat::Widget*, UIRedPoint::TouchType) { send("repLingBox", {{"index", i}}); });

    for (const char* name : {"icon3", "icon4"}) {
        UIItem::ItemCellParam p;
        p.parent = find<plat::Widget>(root, name);
        p.typeId = kHiddenIconType;
        // The filled cell is looked up and scaled only after getItem has run, since that call is
        // what puts it into the parent.
        p.showBg = true;
        UIItem::getItem(p);
        if (auto cell = UIItem::cellOf(p.parent)) cell->setScale(0.5f);
    }

    ReplyRouter(root, {"PanelGongXun"})
        .on("updateGongXun", [this](const Reply& r) { drawMerit(r.data); })
        .on("updateGetRecord", [this](const Reply& r) { addRecord(r.data); })
        .on("updateGongXunFly", [this](const Reply& r) { fly(r.data); })
        .on("senderTaskData", [this](const Reply& r) { takeList(r.data, true); })
        .on("senderGongXunData", [this](const Reply& r) { takeList(r.data, false); });
    // Asked after the handlers are added, so that both list replies have a receiver.
    send("reqListData");
    return root;
}

// The stored lines are drawn at once, without waiting for the server. This fills the log but does
// not make it visible.
bool PanelGongXun::onPanelOpen(const Value&) {
    if (mRole)
        if (auto lines = meritLog().read(*mRole)) drawLog(*lines);
    send("reqGongXunData");
    return true;
}

// Fields that are missing or no number count as 0. The box count is set before the halo of the
// large box is decided, because that test reads mBoxCount.
void PanelGongXun::drawMerit(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    const double merit = events::number(data["curGx"]).value_or(0);
    if (auto bar = find<UILoadingBar>(root, "bar")) bar->setPercent(merit, kMaxMerit);
    setDigits(root, "gxNum", merit);
    setBoxCount(events::number(data["curBoxNum"]).value_or(0));
    const Value& states = data["stateTable"];
    // Boxes count from 1, as the server's table does. Without a table each box gets an empty
    // Value, which drawBox reads as not claimed.
    for (size_t i = 1; i <= kThresholds.size(); ++i) drawBox(i, merit, states.isList() ? states.at1(i) : Value());
    if (auto big = find(root, "btnBigBox")) {
        if (mBoxCount > 0) util::addHaloToButton(big->ref(), kBigBoxHalo, kBigBoxHaloAt);
        else util::removeHaloFromButton(big->ref());
    }
    // The store is written before the server hears the log is gone, so a restart
    // cannot bring the cleared lines back.
    if (events::number(data["needClear"]) == 0.0) {
        // Reached only when `needClear` is present and equals 0: a missing field yields an empty
        // optional, and that never equals 0.0.
        if (mRole) meritLog().clear(*mRole);
        if (UserConfig) UserConfig->flushPending();
        send("clearDataSuccess");
    }
}

// A box has three looks. Below its threshold it is disabled without a halo; at or above it with
// state 0 it is enabled with a halo; with state 1 or more it shows its mark and takes no touch.
// Take a threshold of 50: merit 49 gives the first whatever the state, while merit 50 gives the
// second or third.
void PanelGongXun::drawBox(size_t i, double merit, const Value& state) {
    auto root = mRoot.lock();
    const std::string n = std::to_string(i);
    auto box = find<plat::Widget>(root, "btnBox" + n);
    if (!box) return;
    // An earlier draw may have turned touches off for a claimed box, so they are turned on again
    // before the new state is applied.
    box->setTouchEnabled(true);
    const bool reached = merit >= kThresholds[i - 1];
    const bool claimed = events::number(state).value_or(0) >= 1;
    events::show(root, "imgLing" + n, reached && claimed);
    util::btnSetEnable(box.get(), reached);
    if (reached && !claimed) {
        util::addHaloToButton(box->ref(), kBoxHalo, kBoxHaloAt);
        return;
    }
    // A box out of reach (the daily reset) does not breathe either.
    util::removeHaloFromButton(box->ref());
    // Only a claimed box gets here with `reached` true. btnSetEnable was just called with true for
    // it, so its touches are switched off separately, and after that call.
    if (reached) box->setTouchEnabled(false);
}

// mBoxCount keeps the number as given, and only the drawn text is rounded down and limited by
// digits.
void PanelGongXun::setBoxCount(double count) {
    mBoxCount = count;
    setDigits(mRoot.lock(), "boxNum", count);
}

// The page is hidden first because the log takes its place on screen.
void PanelGongXun::addRecord(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    if (auto page = mPage.lock()) page->setVisible(false);
    std::vector<std::string> lines;
    const Value& record = data["record"];
    if (mRole) {
        // Appended to the list as the store holds it now, so a clear is never undone; a
        // record that is no text adds no line.
        if (record.isString() || events::number(record)) meritLog().append(*mRole, events::shown(record));
        // The lines are read back after the append, so the screen shows what the store really
        // holds. With no role name or nothing stored, an empty log is drawn.
        lines = meritLog().read(*mRole).value_or(std::vector<std::string>{});
    }
    drawLog(lines);
    events::show(root, "btnBigBox", true);
    setBoxCount(events::number(data["boxNum"]).value_or(0));
    events::show(root, "awardList", true);
}

// The list is emptied and rebuilt from all lines at every call, so calling it again never doubles
// a line.
void PanelGongXun::drawLog(const std::vector<std::string>& lines) {
    auto list = find<plat::ListView>(mRoot.lock(), "awardList");
    if (!list) return;
    list->setItemsMargin(kLogMargin);
    list->setClippingEnabled(true);
    list->setScrollBarEnabled(false);
    list->removeAllItems();
    for (const std::string& line : lines) {
        UIRichLabelParams p;
        p.size = {kLogWidth, 0};
        p.space = kLogSpace;
        auto label = UIRichLabel::create(p);
        label->setRichLabel("<font color=#f1e8d0>" + line + "</font>", Value(kOpen), kLogFont);
        list->pushBackCustomItem(label);
    }
    // The list runs the action that holds this callback, so a strong pointer would make the list
    // keep itself alive for as long as the action lasts.
    std::weak_ptr<plat::ListView> weak = list;
    // A scroll still waiting from an earlier draw is cancelled, so two records in quick succession
    // lead to one scroll.
    list->stopAllActionsByTag(kScrollTag);
    auto later = plat::Sequence::create({plat::DelayTime::create(kScrollDelay), plat::CallFunc::create([weak] {
                                             if (auto l = weak.lock()) l->scrollToBottom(kScrollSeconds);
                                         })});
    later->setTag(kScrollTag);
    list->runAction(later);
}

// Replays the flying icon from its start: it waits 0.5 seconds, moves for 1 second and is hidden
// after 1.5 in all. Without a whole-number `typeId` the icon is not touched.
void PanelGongXun::fly(const Value& data) {
    auto icon = find<plat::Widget>(mRoot.lock(), "iconFly");
    const auto typeId = events::wholeInt(data["typeId"]);
    if (!icon || !typeId) return;
    // Ends a flight still under way. Otherwise its last step would hide the icon in the middle of
    // the new flight.
    icon->stopAllActions();
    icon->setPosition(kFlyFrom);
    icon->setLocalZOrder(kTopZ);
    icon->setScale(1);
    icon->setVisible(true);
    UIItem::ItemCellParam p;
    p.parent = icon;
    p.typeId = *typeId;
    p.num = 1;
    UIItem::getItem(p);
    std::weak_ptr<plat::Widget> weak = icon;
    icon->runAction(plat::Sequence::create({plat::DelayTime::create(kFlyDelay), plat::MoveTo::create(kFlySeconds, kFlyTo),
                                            plat::CallFunc::create([weak] {
                                                if (auto i = weak.lock()) i->setVisible(false);
                                            })}));
}

// Builds the list page at most once per live root and returns at once while it exists, without
// changing whether it is shown. A failed load or binding adds nothing to the root, so the next
// list reply tries again.
void PanelGongXun::ensurePage() {
    auto root = mRoot.lock();
    if (!root || mPage.lock()) return;
    auto page = UILuaLoader::load(std::string("uilayout/") + kPageLayout + ".uif");
    if (!page || !bindScreen(page, kPageRow)) return;
    page->setAnchorPoint({0.5f, 0.5f});
    page->setPosition(kPageAt);
    page->setVisible(true);
    root->addChild(page);
    // The root owns the page and mPage only watches it, so the pointer empties by itself when the
    // tree goes.
    mPage = page;
    for (auto* table : {find<UITableView>(page, "listTask").get(), find<UITableView>(page, "listBuy").get()})
        if (table) table->setSliderVisible(false);
}

// The rows are stored before the page is built or the table reloaded, because the fill functions
// read them from the members. They are kept even when no page can be made.
void PanelGongXun::takeList(const Value& data, bool tasks) {
    (tasks ? mTasks : mShop) = rowsOf(data["data"], tasks ? "tasks" : "shop rows");
    ensurePage();
    auto page = mPage.lock();
    if (!page) return;
    auto list = find<UITableView>(page, tasks ? "listTask" : "listBuy");
    if (!list) return;
    const int count = static_cast<int>((tasks ? mTasks : mShop).size());
    if (tasks) list->reloadData(count, [this](plat::Widget& row) { fillTask(row); }, false);
    else list->reloadData(count, [this](plat::Widget& row) { fillShop(row); }, false);
}

// Rows are reused, so every call sets all parts that depend on the task. A place outside mTasks
// leaves the row alone.
void PanelGongXun::fillTask(plat::Widget& row) {
    const int k = UITableView::itemIndexOf(row);
    if (k < 1 || k > static_cast<int>(mTasks.size())) return;
    const Value& task = mTasks[static_cast<size_t>(k - 1)];
    auto self = row.shared_from_this();
    events::setText(self, "labTaskName", events::shown(task["taskName"]));
    if (auto anchor = find<plat::Text>(self, "labTask")) {
        // The rich label is created once per row widget and found by its name at later fills, so
        // reuse does not stack labels.
        auto label = std::dynamic_pointer_cast<UIRichLabel>(row.findByName("taskDesp"));
        if (!label) {
            UIRichLabelParams p;
            p.size = {250, 25};
            p.name = "taskDesp";
            label = UIRichLabel::create(p);
            label->setName("taskDesp");
            label->setAnchorPoint({0, 0.5f});
            // Places the new label at the left edge and mid-height of the plain text it replaces,
            // whatever that text's anchor. With x 100, width 80 and anchor 0.5 the left edge is
            // 100 - 40 = 60; with y 50, height 20 and anchor 0 the middle is 50 + 10 = 60. The
            // size is read before the text is emptied below, since it may change with the text.
            const plat::Size size = anchor->getContentSize();
            const plat::Vec2 a = anchor->getAnchorPoint();
            label->setPosition({anchor->getPositionX() - size.width * a.x,
                                anchor->getPositionY() + size.height * (0.5f - a.y)});
            if (auto parent = anchor->getParent()) parent->addChild(label);
        }
        anchor->setString("");
        label->setRichLabel("<font color=#18D129>" + events::shown(task["taskDesp"]) + "</font>", Value(kOpen), 18);
    }
    events::setText(self, "labAward", events::shown(task["taskAward"]) + "点好运");
    const bool done = events::number(task["isCom"]).value_or(0) > 0;
    // Having either field is enough; its value is not looked at here. A finished task hides the
    // button even so.
    const bool teleports = task.has("panelName") || task.has("npcId");
    events::show(self, "imgFlag", done);
    if (auto go = find<plat::Widget>(self, "btnChuan")) {
        go->setVisible(teleports && !done);
        // Held weakly, so a handler on a row inside the list does not keep that list alive.
        std::weak_ptr<plat::Widget> list = find<plat::Widget>(mPage.lock(), "listTask");
        // The id goes back as the server sent it, when it is a number or a text.
        const Value& raw = task["id"];
        const Value id = events::number(raw) ? raw : raw.isString() ? Value(events::shown(raw)) : Value();
        UIRedPoint::addUIPoint(go, [list, id](plat::Widget* sender, UIRedPoint::TouchType) {
            if (endedInside(list, sender)) send("reqTaskChuan", {{"index", id}});
        });
    }
}

// The place k counts from 1 and goes back to the server as the purchase index, so mShop must keep
// the order and the gaps of the reply.
void PanelGongXun::fillShop(plat::Widget& row) {
    const int k = UITableView::itemIndexOf(row);
    if (k < 1 || k > static_cast<int>(mShop.size())) return;
    const Value& item = mShop[static_cast<size_t>(k - 1)];
    auto self = row.shared_from_this();
    events::setText(self, "labName", events::shown(item["name"]));
    events::setText(self, "labPrice", events::shown(item["vcion"]));
    UIItem::ItemCellParam p;
    p.parent = find<plat::Widget>(self, "icon");
    p.typeId = events::wholeInt(item["id"]);
    UIItem::getItem(p);
    if (auto buy = find<plat::Widget>(self, "btnBuy")) {
        std::weak_ptr<plat::Widget> list = find<plat::Widget>(mPage.lock(), "listBuy");
        // k is captured as a number at the fill, and the touch counts only when it ended inside
        // the list, so a button scrolled out of view buys nothing.
        UIRedPoint::addUIPoint(buy, [list, k](plat::Widget* sender, UIRedPoint::TouchType) {
            if (endedInside(list, sender)) send("buyGongXun", {{"index", k}});
        });
    }
}

// Each press asks for fresh lists, whichever way the page then switches. Without a page it stops
// there, and the reply builds and shows one through takeList. Otherwise a hidden page is shown,
// and a shown one is hidden with the log brought up in its place.
void PanelGongXun::pressGet() {
    send("reqListData");
    auto page = mPage.lock();
    if (!page) return;
    if (!page->isVisible()) {
        page->setVisible(true);
        return;
    }
    page->setVisible(false);
    events::show(mRoot.lock(), "awardList", true);
}

}  // namespace app
