/*
 * Runs a tabbed panel whose layout, requests and tab rules come from a HallConfig. initView binds
 * the frame and registers the reply handlers; a tab list reply then fills the table row by row,
 * and each named row records its button and makes it choose a page. Pages are built on their first
 * choice and afterwards only hidden and shown. Buttons and pages are held weakly, so a lookup
 * answers null once the widget is gone. The hall functions at the end run countdown labels and
 * fill award cells for the pages.
 */
#include "src/app/panels/activities/ActivityHall.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_time.h"
#include "src/app/util_widget.h"

namespace app {

using plat::Value;

namespace {

// The property that carries a tab's key on its button. chooseTab and chosenKey read the key from
// it, and tabButtonOf recognises a renamed tab button by its presence.
constexpr const char kKeyProp[] = "hallKey";

template <class T>
std::shared_ptr<T> below(const plat::Node& parent, const std::string& name) {
    // Null both when no widget has the name and when it is of another type, so callers need one
    // test only.
    return std::dynamic_pointer_cast<T>(parent.findByName(name));
}

// A caption or key from the server: a text, or a number in its shortest form.
std::optional<std::string> textOf(const Value& v) {
    if (v.isString()) return v.asString();
    // Infinity and NaN give no text, so fillTab treats a row with such a name as unnamed.
    if (v.isNumber() && std::isfinite(v.asNumber())) return rewards::numberText(v.asNumber());
    return std::nullopt;
}

}  // namespace

ActivityHall::ActivityHall(HallConfig config) : mConfig(std::move(config)) {}

std::vector<WidgetNeed> ActivityHall::frameWidgets() {
    return {{"tabList", "UITableView"}, {"tabBox", ""}};
}

// Lists each page layout once, in order of first use: pages on layouts A, B, A give A, B. Pages
// without a layout are skipped.
std::vector<std::string> ActivityHall::pageLayouts(const HallConfig& config) {
    std::vector<std::string> out;
    for (const auto& p : config.pages)
        if (!p.layout.empty() && std::find(out.begin(), out.end(), p.layout) == out.end()) out.push_back(p.layout);
    return out;
}

// The number 1 gives "#1" and the text "1" gives "$1". Any other type gives an empty key, which
// fillTab never records, so looking it up finds no button.
std::string ActivityHall::recordKey(const Value& v) {
    // An `index` of any type is a key of its own: 1 and "1" are two slots.
    if (v.isNumber()) return "#" + rewards::numberText(v.asNumber());
    if (v.isString()) return "$" + v.asString();
    return "";
}

plat::NodePtr ActivityHall::initView(const Value&) {
    auto root = UILuaLoader::load("uilayout/" + mConfig.layout + ".uif");
    auto w = root ? bindScreen(root, mConfig.open) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    mTabList = rewards::bound<UITableView>(*w, "tabList");
    mTabBox = rewards::bound<plat::Widget>(*w, "tabBox");
    // The hall object can be built again, so whatever belonged to the previous widgets is dropped
    // before resetHall and before any reply can arrive for the new ones.
    mShown.reset();
    mChosen.reset();
    mHasChosen = false;
    mTabs.clear();
    mRecord.clear();
    mPages.clear();
    resetHall();
    ReplyRouter router(root, mConfig.replyTypes);
    router.on(mConfig.tabListCmd, [this](const Reply& r) { onTabList(r.data); });
    if (mConfig.redDots == HallConfig::RedDots::ByIndexIsShow)
        router.on("updateTabRedShow", [this](const Reply& r) { onRedDot(r.data); });
    else if (mConfig.redDots == HallConfig::RedDots::ByKeyShow)
        router.on("updateTabRed", [this](const Reply& r) { onRedDot(r.data); });
    routePages(router);
    // Asked last, when the widgets are bound and the handler for the answer is registered.
    if (mConfig.askTabList == HallConfig::Ask::AtBuild) request("reqTabList");
    return root;
}

bool ActivityHall::onPanelOpen(const Value& extend) {
    openHall(extend);
    if (mConfig.askTabList == HallConfig::Ask::AtEveryOpening) request("reqTabList");
    // Goes back to the default tab on a further opening. Before the first tab list has been drawn
    // there is no recorded button, and nothing is chosen.
    if (mConfig.reshow == HallConfig::Reshow::ChooseDefaultKey)
        if (auto b = tabButton(Value(mConfig.defaultKey))) chooseTab(b);
    return true;
}

void ActivityHall::request(const std::string& actionid, plat::ValueMap params) const {
    request(mConfig.script, actionid, std::move(params));
}

// Every request has the same shape: the action's name under "actionid" and its arguments under
// "params".
void ActivityHall::request(const std::string& script, const std::string& actionid, plat::ValueMap params) const {
    pushScript(script, {{"actionid", actionid}, {"params", Value(std::move(params))}});
}

// Takes a new tab list and redraws the table. The rows, the record and the default flag must be
// renewed before reloadData, because fillTab reads and writes all three. A reply without a proper
// list leaves the present tabs as they are.
void ActivityHall::onTabList(const Value& data) {
    auto list = mTabList.lock();
    if (!list) return;
    auto rows = rewards::rows(data["tabTable"], "activity hall tabs");
    if (!rows) {
        plat::log::debug(mConfig.open + ": a tab list without a list of tabs, dropped");
        return;
    }
    if (rows->size() > kMaxTabs) {
        plat::log::info(mConfig.open + ": " + std::to_string(rows->size()) + " tabs, the first " +
                        std::to_string(kMaxTabs) + " drawn");
        rows->resize(kMaxTabs);
    }
    mTabs = std::move(*rows);
    // Without this, buttons recorded for the former list stay findable until their slot is
    // overwritten or the button is destroyed.
    if (mConfig.clearRecordOnReload) mRecord.clear();
    mDefaultDone = false;
    list->setSliderVisible(false);
    list->setTouchEnabled(true);
    list->reloadData(Value(double(mTabs.size())), [this](plat::Widget& cell) { fillTab(cell); });
    // Red dots are asked for after the reload, since onRedDot can only reach buttons that fillTab
    // has recorded.
    request(mConfig.redPointScript.empty() ? mConfig.script : mConfig.redPointScript, "updateRedpoint", {});
    tabListDrawn(data);
}

// Sets up the button of one table row; it runs again whenever a cell is filled for another row.
// Row numbers start at 1, so row 1 reads mTabs[0], and a number outside the list leaves the cell
// untouched.
void ActivityHall::fillTab(plat::Widget& cell) {
    const int i = UITableView::itemIndexOf(cell);
    if (i < 1 || size_t(i) > mTabs.size()) return;
    const Value& entry = mTabs[size_t(i - 1)];
    auto button = tabButtonOf(cell);
    if (!button) return;
    const std::string key = textOf(entry["nameStr"]).value_or("");
    // The slot must be formed just as tabButton forms it. An index of 3 gives "#3"; by key, a
    // nameStr of "shop" gives "$shop".
    const std::string slot = mConfig.record == HallConfig::Record::ByIndex ? recordKey(entry["index"])
                                                                          : (key.empty() ? "" : "$" + key);
    const auto name = textOf(entry["name"]);
    if (!name) {
        // Recorded even without a caption when the config asks for it, so tabButton and the
        // red-dot replies can still find the button.
        if (mConfig.recordUnnamed && !slot.empty()) mRecord[slot] = button;
        return;  // no working button
    }
    button->setTitleText(*name);
    if (mConfig.fillColor) button->setTitleColor(*mConfig.fillColor);
    if (!mConfig.outline.empty()) UILuaLoader::attachEffect(button, mConfig.outline);
    button->setProp(kKeyProp, key);
    // After this the layout name "btnMode" no longer finds the button; tabButtonOf then relies on
    // the key property set just above.
    if (mConfig.nameButtonsByKey && !key.empty()) button->setName(key);
    button->setTouchEnabled(true);
    if (mConfig.buttonsPassTouches) {
        button->setSwallowTouches(false);
        button->setPropagateTouchEvents(true);
    }
    if (mConfig.hideDotOnFill)
        if (auto dot = below<plat::Widget>(*button, "imgRed")) dot->setVisible(false);
    if (!slot.empty()) mRecord[slot] = button;
    // The callback holds the button weakly, so it does not keep alive the widget it is attached
    // to.
    std::weak_ptr<plat::Button> weak = button;
    UIRedPoint::addUIPoint(button, [this, weak](plat::Widget*, UIRedPoint::TouchType) {
        if (auto b = weak.lock()) chooseTab(b);
    });
    if (mConfig.defaultTab == HallConfig::DefaultTab::FirstRowWhileNone) {
        // mHasChosen outlives a reload, so a new tab list does not move an existing choice back to
        // the first row.
        if (!mHasChosen && i == 1) chooseTab(button);
    } else if (!mDefaultDone && !key.empty() && key == mConfig.defaultKey) {
        // Once per tab list. Filling the default row again, as scrolling can do, must not pull the
        // choice back to it.
        mDefaultDone = true;
        chooseTab(button);
    }
}

plat::ButtonPtr ActivityHall::tabButtonOf(plat::Widget& cell) const {
    if (auto b = below<plat::Button>(cell, "btnMode")) return b;
    if (!mConfig.nameButtonsByKey) return nullptr;
    // A button named by its tab key: a recycled cell is filled again under another key.
    for (const auto& child : cell.getChildren())
        if (auto b = std::dynamic_pointer_cast<plat::Button>(child); b && !b->getProp(kKeyProp).isNil()) return b;
    return nullptr;
}

// Shows or hides the dot of one tab. The config decides whether the reply names the tab by index
// or by key; a reply for a tab without a recorded button is dropped.
void ActivityHall::onRedDot(const Value& data) {
    plat::ButtonPtr button;
    bool show = false;
    if (mConfig.redDots == HallConfig::RedDots::ByIndexIsShow) {
        button = tabButton(data["index"]);
        show = data["isshow"].truthy();  // any number, 0 included, shows it
    } else {
        if (!data["name"].isString()) return;
        button = tabButton(data["name"]);
        // Stricter than the index form: only a boolean true shows the dot, and a missing or
        // non-boolean value hides it.
        show = data["show"].isBool() && data["show"].asBool();
    }
    if (!button) return;
    if (auto dot = below<plat::Widget>(*button, "imgRed")) dot->setVisible(show);
}

// Finds a button by the same slot rule as fillTab. In the by-key form a key that is no text gives
// an empty slot, which is never recorded there.
plat::ButtonPtr ActivityHall::tabButton(const Value& key) const {
    const std::string k = mConfig.record == HallConfig::Record::ByIndex ? recordKey(key)
                                                                         : (key.isString() ? "$" + key.asString() : "");
    auto it = mRecord.find(k);
    return it == mRecord.end() ? nullptr : it->second.lock();
}

std::string ActivityHall::chosenKey() const {
    auto b = mChosen.lock();
    return b ? b->getProp(kKeyProp).toString() : "";
}

// The first row with the key wins. The pointer leads into mConfig.pages and holds only while that
// list is unchanged.
const HallPage* ActivityHall::pageOf(const std::string& key) const {
    for (const auto& p : mConfig.pages)
        if (p.key == key) return &p;
    return nullptr;
}

// Accepts a tab key or a slot. If tabs "a" and "b" share slot "s", all three names answer the same
// widget, so the page built for the first of them serves both. Null until buildPage has made it.
plat::WidgetPtr ActivityHall::page(const std::string& slotOrKey) const {
    const HallPage* pageRow = pageOf(slotOrKey);
    const std::string slot = pageRow && !pageRow->slot.empty() ? pageRow->slot : slotOrKey;
    auto it = mPages.find(slot);
    return it == mPages.end() ? nullptr : it->second.lock();
}

plat::WidgetPtr ActivityHall::buildPage(const HallPage& pageRow) {
    auto box = mTabBox.lock();
    auto page = box ? UILuaLoader::load("uilayout/" + pageRow.layout + ".uif") : nullptr;
    if (!page || !bindScreen(page, pageRow.layout)) return nullptr;
    const plat::Size size = page->getContentSize();
    const plat::Vec2 anchor = page->getAnchorPoint();
    // With an anchor of 0.5, 0.5 and a size of 800 by 600 the position becomes 400, 300.
    page->setPosition({anchor.x * size.width, anchor.y * size.height});  // left-bottom on the holder's origin
    box->addChild(page);
    // Recorded before onBuild runs, so that callback can already reach its page through page().
    mPages[pageRow.slot.empty() ? pageRow.key : pageRow.slot] = page;
    page->setVisible(true);
    if (!pageRow.background.empty()) util::asyncload(page, pageRow.backgroundWidget, pageRow.background);
    if (pageRow.onBuild) pageRow.onBuild(page);
    return page;
}

// Moves the highlight and the visible page to the given tab. The old tab is reset before the new
// one is set, so choosing the same tab again ends highlighted and shown. A tab whose page is not
// configured or fails to build still becomes the chosen one, with no page visible.
void ActivityHall::chooseTab(const plat::ButtonPtr& button) {
    if (!button) return;
    if (auto prev = mChosen.lock()) {
        prev->setBrightStyle(plat::Widget::BrightStyle::NORMAL);
        if (mConfig.captionColors) prev->setTitleColor(mConfig.captionColors->first);
    }
    if (auto shown = mShown.lock()) shown->setVisible(false);
    mShown.reset();
    const std::string key = button->getProp(kKeyProp).toString();
    if (const HallPage* pageRow = pageOf(key)) {
        auto p = page(key);
        if (!p) p = buildPage(*pageRow);
        if (p) {
            p->setVisible(true);
            mShown = p;
            // Runs at every choice, unlike onBuild. mChosen is set further down, so chosenKey()
            // still answers the previous tab during this call.
            if (pageRow->onChoice) pageRow->onChoice(p);
        }
    }
    button->setBrightStyle(plat::Widget::BrightStyle::HIGHLIGHT);
    if (mConfig.captionColors) button->setTitleColor(mConfig.captionColors->second);
    mChosen = button;
    // Kept apart from mChosen, which reads as empty once its button is destroyed; this flag still
    // tells that a choice was made.
    mHasChosen = true;
}

namespace hall {

namespace {

long long wholeSeconds(const Value& v) {
    const double s = v.asNumber();
    if (std::isnan(s)) return 0;
    // Clamping first keeps the conversion in range, even for infinity. 59.9 gives 59 and -0.5
    // gives -1, which runCount treats as ended.
    return static_cast<long long>(std::floor(std::clamp(s, -1.0, double(ActivityHall::kMaxSeconds))));
}

std::string countText(long long seconds, const CountStyle& style) {
    // The formatter is given milliseconds, so 90 seconds go in as 90000.
    return style.prefix + util::setTimeFormat(double(seconds) * 1000, style.form).toString();
}

}  // namespace

// Starts or restarts a countdown on a text label; any other widget is ignored. The start value is
// shown at once, then an action repeated every second lowers it until the ended text replaces it.
void runCount(const plat::WidgetPtr& widget, const Value& seconds, const CountStyle& style) {
    auto label = std::dynamic_pointer_cast<plat::Text>(widget);
    if (!label) return;
    if (style.outline) label->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    // A count still running from an earlier call would otherwise go on writing to the same label.
    label->stopAllActionsByTag(kCountTag);
    if (style.notStarted) label->setString(*style.notStarted);
    // Without a number the not-started text stays. If the style has no such text, the missing
    // number counts as 0 and the ended text appears.
    if (!seconds.isNumber() && style.notStarted) return;
    const long long start = seconds.isNumber() ? wholeSeconds(seconds) : 0;
    if (start <= 0) {
        label->setString(style.ended);
        return;
    }
    label->setString(countText(start, style));
    // The tick is called repeatedly and changes the count, so the number lives outside the
    // callback's own captures.
    auto left = std::make_shared<long long>(start);
    // The label owns the action and the action owns the tick; a strong pointer here would close
    // that circle and keep the label alive.
    std::weak_ptr<plat::Text> weak = label;
    auto tick = plat::CallFunc::create([weak, left, style] {
        auto l = weak.lock();
        if (!l) return;
        // From a start of 3 the label shows 3, then 2, then 1, and the ended text after the third
        // second.
        if (--*left > 0) {
            l->setString(countText(*left, style));
            return;
        }
        l->stopAllActionsByTag(kCountTag);
        l->setString(style.ended);
    });
    auto action = plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(1), tick));
    action->setTag(kCountTag);
    label->runAction(action);
}

// A page without a "labCount" widget is left alone, as runCount ignores a null label.
void updateCount(const plat::WidgetPtr& page, const Value& seconds, const CountStyle& style) {
    if (!page) return;
    runCount(below<plat::Widget>(*page, "labCount"), seconds, style);
}

void updateCount(const plat::WidgetPtr& page, double seconds, const CountStyle& style) {
    updateCount(page, Value(seconds), style);
}

void awardCell(const plat::WidgetPtr& cell, int typeId, double num, int effectId) {
    if (!cell) return;
    UIItem::ItemCellParam p;
    p.parent = cell;
    // For an id of 0 or less the parameter keeps its default type.
    if (typeId > 0) p.typeId = typeId;
    p.num = Value(num);
    UIItem::getItem(p);
    // Filling the same cell again would otherwise stack a second effect sprite on the first.
    if (auto old = cell->getChildByName(kEffectSprite)) cell->removeChild(old);
    auto sprite = plat::Sprite::create();
    sprite->setName(kEffectSprite);
    sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setPosition({32, -318});
    sprite->setScale(1.12f);
    sprite->setBlendAdditive(true);
    cell->addChild(sprite, 10);
    if (effectId > 0) plat::AnimManager::instance().getPlistAnimateAsync(sprite, 4, effectId, 4, 0, {5});
}

// An effectRes that reads as 0 adds the sprite but loads no animation into it.
void awardCell(const plat::WidgetPtr& cell, const Value& award) {
    awardCell(cell, rewards::intOf(award["id"]), double(rewards::intOf(award["num"])), rewards::intOf(award["effectRes"]));
}

}  // namespace hall

}  // namespace app
