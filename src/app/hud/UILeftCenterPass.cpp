/*
 * Fills and closes three tracker layers from pushed values: a timed pass with a bar and stars, an
 * activity layer with several pages, and a ranking list. A push handler finds its layer under the
 * shared root, returns if it is absent, and either closes it or hides the task area and writes the
 * fields the push carries. Countdowns run as actions on a node of the layer, so stopping that
 * node's actions ends them. A layer that a player has slid aside is told apart by its arrow's
 * rotation. Limits and star times live as properties on the pass widget, where the countdown step
 * reads them back.
 */
#include "src/app/hud/UILeftCenterPass.h"

#include <vector>

#include "platform/core/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_text.h"

namespace app::UILeftCenterPass {

namespace {

// Path for both exit actions of the pass: the layer's button sends exitMap, while the callbacks of
// the two questions send exitMapSure.
constexpr char kBreakUpPath[] = "gui.PanelBreakUp.onPanelData";
constexpr char kExitQuestion[] = "退出副本后，将失去即将获得的奖励，是否继续？";
constexpr char kTimeLabel[] = "lbllefttimelabel";
// In seconds: an activity with 300 left is still green, and 299 is the first value drawn in red.
constexpr int kActivityRedBelow = 300;
// A push with fewer star times than this is ignored, because the step and the placement index the
// stored list up to this count.
constexpr size_t kStars = 3;

plat::NodePtr rootNode() { return UILeftCenter::root(); }
plat::WidgetPtr layer(const char* name) { return tracker::find(rootNode(), name); }

// Without a bus the event is dropped silently, so callers need no check of their own.
void raise(const std::string& name, plat::ValueMap fields) {
    if (AppBus) AppBus->dispatchEvent(name, std::move(fields));
}

// Wraps the send in a callback value so that it can travel as a field of a tips event. Path and
// action id are captured by value because the press comes after the push handler has returned.
plat::Value sendOnPress(const std::string& path, const std::string& actionid) {
    return plat::Value(plat::Callback([path, actionid](const plat::ValueList&) {
        tracker::sendAction(path, actionid);
        return plat::Value();
    }));
}

// Green from redBelow upwards and red beneath it. The caption keeps its own yellow in either case.
std::string timeMarkup(int left, int redBelow) {
    const char* colour = left >= redBelow ? "#30ff00" : "#ff3e3e";
    return std::string("<font color=#fff843>剩余时间:</font><font color=") + colour + ">" + tracker::minSec(left) + "</font>";
}

// Creates the label once per parent and finds it again by name on later pushes. The offset counts
// from the parent's centre and applies only at creation; an existing label keeps its place.
std::shared_ptr<UIRichLabel> timeLabelOn(const plat::NodePtr& parent, plat::Vec2 offset) {
    if (!parent) return nullptr;
    if (auto existing = std::dynamic_pointer_cast<UIRichLabel>(parent->getChildByName(kTimeLabel))) return existing;
    UIRichLabelParams p;
    p.ignoreSize = true;
    p.anchor = {0.5f, 0.5f};
    p.name = kTimeLabel;
    auto label = UIRichLabel::create(p);
    label->setName(kTimeLabel);
    label->setPosition(parent->getContentSize().width / 2 + offset.x, parent->getContentSize().height / 2 + offset.y);
    parent->addChild(label, 1);
    return label;
}

// Whether the layer stands in view and is not moving: then a push puts it home.
bool restsInView(const plat::WidgetPtr& l, const char* arrowName) {
    // The arrow's rotation serves as the state here: bindArrows sets 0 while the layer is in view
    // and 180 once it is out. A layer without an arrow counts as not resting, so it is left where
    // it is.
    auto arrow = tracker::find<plat::Node>(l, arrowName);
    return !UILeftCenter::isSliding(l) && arrow && arrow->getRotation() == 0;
}

// The arrow and the strip share one callback, so either can move the layer and both end up in the
// same state: the strip shows exactly while the layer is out of view. The layer is held weakly,
// since the callback is attached to its own children and may outlive it.
void bindArrows(const plat::WidgetPtr& l, const char* strip) {
    plat::NodeRef ref = l;
    std::string stripName = strip;
    auto callback = [ref, stripName](bool inView) {
        auto layer = ref.lock();
        if (auto arrow = tracker::find<plat::Node>(layer, "btnArrow")) arrow->setRotation(inView ? 0 : 180);
        tracker::show(layer, stripName, !inView);
    };
    UILeftCenter::addArrowCallback(l, tracker::find(l, "btnArrow"), callback);
    UILeftCenter::addArrowCallback(l, tracker::find(l, strip), callback);
}

// Puts the layer back to its home state, so that the next push finds it at rest. Actions stop
// before the position is reset, because a slide still running would move the layer away again. The
// strip may be null for a caller that hides it itself.
void closeLayer(const plat::WidgetPtr& l, const char* strip) {
    l->setVisible(false);
    l->stopAllActions();
    l->setPosition(0, 0);
    if (strip) tracker::show(l, strip, false);
    if (auto arrow = tracker::find<plat::Node>(l, "btnArrow")) arrow->setRotation(0);
    if (auto t = tracker::find<plat::Node>(l, "lbllefttime")) t->stopAllActions();
    UILeftCenter::showTaskArea(true);
}

// Counterpart of closeLayer and hideCustomPass, which bring the task area back. A path that opens
// a layer has to be matched by one of those.
void enterLayer() {
    UILeftCenter::showTaskArea(false);
    UILeftCenter::hideGroupMenus();
}

// An id that is absent or not a number leaves the cell as it was, neither shown nor hidden. A
// missing count is drawn as 1.
void showItem(const plat::NodePtr& parent, const char* name, const plat::Value& id, const plat::Value& count) {
    auto cell = tracker::find(parent, name);
    auto type = id.toNumber();
    if (!cell || !type) return;
    cell->setVisible(true);
    UIItem::getItemOfType(cell, plat::Value(*type).asInt(), count.isNil() ? plat::Value(1) : count);
}

// Rows of a table view of the layer from its template.
void fillRows(const plat::WidgetPtr& l, const char* listName, const char* model, size_t n, UITableView::FillFunc fill) {
    auto list = tracker::find<UITableView>(l, listName);
    if (!list) return;
    // The template is looked up only while the list has no model, so later pushes reuse the one
    // already set.
    if (!list->getModel())
        if (auto m = tracker::find(l, model)) list->setModel(m);
    list->reloadData(static_cast<int>(n), [fill](plat::Widget& copy) {
        copy.setVisible(true);
        fill(copy);
    });
}

// The path comes from the push, so the button is bound again whenever btnAction is present. A push
// without it keeps the earlier binding.
void bindExit(const plat::WidgetPtr& l, const plat::Value& d) {
    if (auto action = tracker::text(d, "btnAction"))
        tracker::onClick(tracker::find(l, "btn_operate"), [path = *action](plat::Widget*) { tracker::sendAction(path, "exitMap"); });
}

// The countdown runs on the holder and the rich label is its child, so stopping the holder's
// actions, as closeLayer does, ends it. A push without a time leaves a running countdown alone.
void activityCountdown(const plat::WidgetPtr& l, const plat::Value& d) {
    auto left = tracker::integer(d, "second");
    auto holder = tracker::find<plat::Node>(l, "lbllefttime");
    if (!left || !holder) return;
    auto label = timeLabelOn(holder, {0, 10});
    plat::NodeRef ref = label;
    tracker::countDown(holder, *left, [ref](int t) {
        if (auto rich = std::dynamic_pointer_cast<UIRichLabel>(ref.lock())) rich->setRichLabel(timeMarkup(t, kActivityRedBelow), "label", 14);
    });
}

// A push without a title clears both texts instead of keeping the old ones.
void titleAndName(const plat::WidgetPtr& l, const plat::Value& d) {
    auto title = tracker::text(d, "title").value_or("");
    tracker::setTitle(l, "btnTitle", title);
    tracker::setText(l, "activityname", title);
}

// One tick of the pass: time text, bar, stars, then the stop at zero. Everything but the total is
// read afresh from the widget, so a limit or star list stored by a later push takes effect at the
// next tick.
void passStep(const plat::NodeRef& passRef, int second, int t) {
    auto pass = passRef.lock();
    if (!pass) return;
    auto bar = tracker::find<plat::Node>(pass, "bar");
    // Stays nil until a push brings countDown; until then no time text is written.
    const auto& th = pass->getProp("_redBelow");
    if (!th.isNil()) {
        if (auto rich = bar ? std::dynamic_pointer_cast<UIRichLabel>(bar->getChildByName(kTimeLabel)) : nullptr)
            rich->setRichLabel(timeMarkup(t, th.asInt()), "label", 14);
    }
    tracker::setBar(bar, t, second);
    const auto& stars = pass->getProp("_stars");
    if (stars.isList() && stars.size() >= kStars) {
        // The first star time, in minutes, is taken as the whole allowance. With times 10, 6 and 3
        // and 300 seconds left, 600 - 300 = 300 are used: stars one and two are lit (300 < 600,
        // 300 < 360) and star three is out (300 is not below 180).
        const double used = stars[size_t{0}].asNumber() * 60 - t;
        using BS = plat::Widget::BrightStyle;
        for (size_t k = 0; k < kStars; ++k)
            if (auto star = tracker::find(pass, "star" + std::to_string(k + 1)))
                star->setBrightStyle(used < stars[k].asNumber() * 60 ? BS::HIGHLIGHT : BS::NORMAL);
    }
    if (t <= 0 && bar) bar->stopAllActions();
}

// Puts each star on the bar where its time runs out. For 600 seconds and times 10, 6 and 3 the
// fractions are 0, 0.4 and 0.7 of the width. Star two thus sits at 0.4, which the bar reaches with
// 240 seconds left, when 360 have been used.
void placeStars(const plat::WidgetPtr& pass, int second) {
    const auto& stars = pass->getProp("_stars");
    auto bg = tracker::find<plat::Node>(pass, "barBg");
    // A total of zero or less must not get past here, since the positions divide by it.
    if (!stars.isList() || !bg || second <= 0) return;
    const float width = bg->getContentSize().width;
    // Left edge of the background, worked out through its anchor so that the result holds for
    // whatever anchor the layout uses.
    const float left = bg->getPositionX() - width * bg->getAnchorPoint().x;
    for (size_t k = 0; k < kStars && k < stars.size(); ++k)
        if (auto star = tracker::find(pass, "star" + std::to_string(k + 1))) {
            star->setTouchEnabled(false);
            star->setPositionX(left + width * static_cast<float>(1 - stars[k].asNumber() * 60 / second));
        }
}

// Stores the limit and the star times before starting the countdown, because passStep reads them
// from the widget. Each is replaced only when the push carries it, so a push with just a new time
// goes on with the earlier ones.
void passCountdown(const plat::WidgetPtr& pass, const plat::Value& d) {
    const int second = tracker::integer(d, "second").value_or(0);
    if (auto limit = tracker::integer(d, "countDown")) {
        pass->setProp("_redBelow", *limit);
        raise(EVENT_FRESH_FUBEN, {{"imgindex", tracker::integer(d, "imgindex").value_or(1)}, {"visible", true}});
    }
    const auto& stars = tracker::list(d, "stars");
    if (stars.isList() && stars.size() >= kStars) {
        plat::Value kept = plat::Value::list();
        // An entry that is not a number becomes 0, so the later arithmetic always meets numbers;
        // such a star is never lit while time remains within the first star's allowance.
        for (size_t k = 0; k < kStars; ++k) kept.push(plat::Value(stars[k].toNumber().value_or(0)));
        pass->setProp("_stars", kept);
    }
    auto bar = tracker::find<plat::Node>(pass, "bar");
    if (second <= 0) return;  // the bar and the stars divide by it
    tracker::countDown(bar, second, [ref = plat::NodeRef(pass), second](int t) { passStep(ref, second, t); });
    placeStars(pass, second);
}

// Draws the score ranking and the damage ranking from the same row template. The rows capture the
// chart by value, so they do not depend on the push staying alive.
void rankRows(const plat::WidgetPtr& l, const plat::Value& chart, bool damage) {
    const size_t n = std::min(chart.size(), kMaxListRows);
    static const plat::Color4B colours[] = {{0xff, 0x30, 0x00, 255}, {0x00, 0xff, 0xff, 255}, {0x30, 0xff, 0x00, 255}};
    fillRows(l, "chartList", "rank_item_model", n, [chart, damage](plat::Widget& copy) {
        // Row indices count from 1 and the chart from 0, hence the i - 1 below. Ranks 1 to 3 take
        // the three colours and the rest are white.
        const int i = UITableView::itemIndexOf(copy);
        const plat::Value& entry = chart[static_cast<size_t>(i - 1)];
        const auto score = entry["score"];
        const std::string scoreText = damage ? util::SkadaFormatNumber(score).value_or(score.toString()) : score.toString();
        const plat::Color4B colour = i >= 1 && i <= 3 ? colours[i - 1] : plat::Color4B(0xff, 0xff, 0xff, 255);
        plat::NodePtr self = copy.self();
        for (auto [name, value] : {std::pair{"playername", tracker::text(entry, "name").value_or("")},
                                   {"playerscore", scoreText}, {"playerchart", std::to_string(i)}}) {
            if (auto t = tracker::find<plat::Text>(self, name)) t->setString(value), t->setTextColor(colour);
        }
        // Damage rows take no touches; score rows open the friend menu for their entry.
        if (damage) {
            copy.setTouchEnabled(false);
            return;
        }
        tracker::onClick(std::dynamic_pointer_cast<plat::Widget>(self), [entry](plat::Widget*) {
            raise(EVENT_SHOW_TIPS, {{"str", "friendOperate"}, {"data", entry}});
        });
    });
}

// Common body of the two rankings, which share one layer. The flag selects the number format, the
// home height (0 for damage, -50 for score) and whether rows can be tapped.
void rankingLayer(const plat::Value& d, bool damage) {
    auto l = layer("yxbiqiLayer");
    if (!l) return;
    if (d["close"].truthy()) {
        closeLayer(l, "yxbiqititle");
        return;
    }
    enterLayer();
    // Only a layer resting in view is put home. One that the player has slid out, or that is still
    // sliding, keeps its position when scores are refreshed.
    if (restsInView(l, "btnArrow")) {
        l->setVisible(true);
        l->setPosition(0, damage ? 0 : -50);
        tracker::show(l, "yxbiqititle", false);
    }
    l->setVisible(true);
    if (auto score = tracker::text(d, "score"))
        tracker::setText(l, "lblmyscore", damage ? util::SkadaFormatNumber(d["score"]).value_or(*score) : *score);
    if (auto chart = tracker::text(d, "chart")) tracker::setText(l, "lblmychart", *chart);
    // The label is both the node that carries the countdown and the text it writes; at zero the
    // text goes blank instead of showing 0.
    if (auto second = tracker::integer(d, "second"))
        tracker::countDown(tracker::find<plat::Node>(l, "lbllefttime"), *second, [ref = plat::NodeRef(l)](int t) {
            tracker::setText(ref.lock(), "lbllefttime", t > 0 ? tracker::minSec(t) : "");
        });
    bindExit(l, d);
    bindArrows(l, "yxbiqititle");
    tracker::show(l, "yxbiqititle", false);
    const auto& chart = tracker::list(d, "scoreChart");
    if (chart.isList()) rankRows(l, chart, damage);
}

}  // namespace

// The cases are tested in order, so hide wins over the questions, and a question returns without
// touching the layer's contents.
void handleCustomPass(const plat::Value& d) {
    if (d["hide"].truthy()) return hideCustomPass();
    if (d["showExitTips"].truthy()) {
        raise(EVENT_SHOW_TIPS, {{"str", "confirm"}, {"lblConfirm", kExitQuestion}, {"btnConfirm", "确定"},
                                {"btnCancel", "取消"}, {"confirmCallBack", sendOnPress(kBreakUpPath, "exitMapSure")}});
        return;
    }
    // The roles of the buttons are swapped against the exit question: here cancelling means
    // leaving the items, so the send hangs on cancelCallBack and confirming sends nothing.
    if (d["showPickUpTips"].truthy()) {
        raise(EVENT_SHOW_TIPS, {{"str", "confirm"}, {"lblConfirm", "副本里尚有未捡的物品，确定不捡了？"}, {"btnConfirm", "我要捡"},
                                {"btnCancel", "不捡了"}, {"cancelCallBack", sendOnPress(kBreakUpPath, "exitMapSure")}});
        return;
    }
    updateCustomPass(d);
}

// Stopping the bar's actions ends the countdown; stopping the layer's own ends a slide, which must
// happen before the position is reset. The banner is taken down through the event, as it is not
// part of this layer.
void hideCustomPass() {
    auto pass = layer("customPass");
    if (!pass) return;
    pass->setVisible(false);
    if (auto bar = tracker::find<plat::Node>(pass, "bar")) bar->stopAllActions();
    UILeftCenter::showTaskArea(true);
    raise(EVENT_FRESH_FUBEN, {{"visible", false}});
    pass->stopAllActions();
    pass->setPosition(0, 0);
    tracker::show(pass, "img_fuben_pass", false);
    if (auto arrow = tracker::find<plat::Node>(pass, "btnArrow")) arrow->setRotation(0);
    tracker::show(pass, "bossnamebg", false);
}

// Applies a partial update: most fields are written only if the push has them, so a push with just
// new kill counts leaves time and stars running.
void updateCustomPass(const plat::Value& d) {
    auto pass = layer("customPass");
    if (!pass) return;
    enterLayer();
    pass->setVisible(true);
    tracker::show(pass, "img_fuben_pass", false);
    bindArrows(pass, "bossnamebg");
    if (restsInView(pass, "btnArrow")) {
        pass->setPosition(0, 0);
        tracker::show(pass, "bossnamebg", false);
    }
    auto bar = tracker::find<plat::Node>(pass, "bar");
    // The bar's built-in label is hidden because the time is written to a rich label beneath it,
    // which can mix colours.
    if (auto label = tracker::barLabel(bar)) label->setVisible(false), label->setFontSize(14);
    // The offset starts at the bar's centre, so subtracting half the height puts the label's
    // centre 24 below the lower edge, whatever the bar's height.
    if (bar) timeLabelOn(bar, {0, -24 - bar->getContentSize().height / 2});
    if (tracker::num(d, "second")) passCountdown(pass, d);
    // Only a real boolean switches the layout; an absent field keeps the present one. With a boss
    // the monster line moves up by 14, from 213 to 227, and the boss line shows.
    if (d["isBoss"].isBool()) {
        const bool boss = d["isBoss"].asBool();
        for (const char* name : {"killMonster", "lblkillmonster"})
            if (auto w = tracker::find<plat::Node>(pass, name)) w->setPositionY(boss ? 227 : 213);
        tracker::show(pass, "lblkillboss", boss);
        tracker::show(pass, "killBoss", boss);
    }
    if (auto mon = tracker::text(d, "mon")) tracker::setText(pass, "killMonster", *mon);
    if (auto boss = tracker::text(d, "boss")) tracker::setText(pass, "killBoss", *boss);
    const std::string bossName = tracker::text(d, "bossName").value_or("");
    if (!bossName.empty()) tracker::setText(pass, "lblbossname", bossName);
    tracker::setTitle(pass, "btnCustomPass", bossName);
    showItem(pass, "icon1", d["icon1"], d["num1"]);
    showItem(pass, "icon2", d["icon2"], d["num2"]);
    std::string title = "退出";
    // A monTotal of 0 or less means the pass is done; an absent one does not count as 0. This has
    // to follow passCountdown, because a push carrying both a time and a zero total starts the bar
    // there and stops it here.
    if (auto left = tracker::integer(d, "monTotal"); left && *left <= 0) {
        title = "领取退出";
        if (bar) bar->stopAllActions();
        tracker::show(pass, "img_fuben_pass", true);
        raise(EVENT_FRESH_FUBEN, {{"second", 30}, {"visible", true}});
    }
    tracker::setTitle(pass, "btn_operate", title);
    auto& v = UILeftCenter::view();
    // The button's path is fixed, so one binding per view record is enough, unlike bindExit, whose
    // path changes with the push.
    if (!v.passOperateBound) {
        v.passOperateBound = true;
        tracker::onClick(tracker::find(pass, "btn_operate"), [](plat::Widget*) { tracker::sendAction(kBreakUpPath, "exitMap"); });
    }
}

// Fills the activity layer with either the award page or, when the push has chartTable, the
// ranking page. The layer is shared with updateTJCFLayer, so the pages not in use are hidden
// first.
void updateJYGLayer(const plat::Value& d) {
    auto l = layer("activityLayer");
    if (!l) return;
    tracker::show(l, "jygLayer", true);
    for (const char* page : {"verticalBar", "expLayer", "jyg9Layer"}) tracker::show(l, page, false);
    if (d["close"].truthy()) {
        closeLayer(l, nullptr);
        return;
    }
    if (restsInView(l, "btnArrow")) {
        l->setVisible(true);
        l->setPosition(0, 0);
        tracker::show(l, "verticalBar", false);
    }
    l->setVisible(true);
    enterLayer();
    activityCountdown(l, d);
    auto page = tracker::find(l, "jygLayer");
    const auto& awards = tracker::list(d, "awards");
    if (awards.isList()) {
        showItem(page, "icon1", awards[size_t{0}]["id"], plat::Value(1));
        showItem(page, "icon2", awards[size_t{1}]["id"], plat::Value(1));
    } else {
        // Without awards the icons are hidden explicitly, since showItem never hides a cell and
        // those of an earlier push would stay.
        for (const char* name : {"icon1", "icon2", "lblactivity"}) tracker::show(page, name, false);
    }
    titleAndName(l, d);
    bindArrows(l, "verticalBar");
    bindExit(l, d);
    if (auto info = tracker::text(d, "lblinfo")) tracker::setText(page, "lbljyginfo", *info);
    const auto& names = tracker::list(d, "chartTable");
    // No name list means the award page stays up; otherwise the ranking page replaces it below.
    if (!names.isList()) return;
    tracker::show(l, "jygLayer", false);
    tracker::show(l, "jyg9Layer", true);
    auto chartPage = tracker::find(l, "jyg9Layer");
    tracker::setText(chartPage, "mychart", tracker::text(d, "chart").value_or(""));
    fillRows(chartPage, "chartList", "chart_item_model", std::min(names.size(), kMaxListRows), [names](plat::Widget& copy) {
        const int i = UITableView::itemIndexOf(copy);
        tracker::setText(copy.self(), "playerchart", std::to_string(i));
        tracker::setText(copy.self(), "playername", names[static_cast<size_t>(i - 1)].toString());
    });
}

// Experience page of the activity layer. It goes to its home position on every push, without the
// resting test the other layers make.
void updateTJCFLayer(const plat::Value& d) {
    auto l = layer("activityLayer");
    if (!l) return;
    l->setVisible(true);
    l->setPosition(0, 0);
    tracker::show(l, "expLayer", true);
    tracker::show(l, "awardList", true);
    for (const char* page : {"verticalBar", "jygLayer", "jyg9Layer"}) tracker::show(l, page, false);
    if (d["close"].truthy()) {
        l->setVisible(false);
        if (auto t = tracker::find<plat::Node>(l, "lbllefttime")) t->stopAllActions();
        UILeftCenter::showTaskArea(true);
        return;
    }
    enterLayer();
    activityCountdown(l, d);
    const auto& table = tracker::list(d, "awardTable");
    auto& v = UILeftCenter::view();
    // Compares with the table last drawn, so repeated pushes that only refresh the time do not
    // rebuild the rows. The whole table is remembered for this, while at most kMaxListRows entries
    // are drawn.
    if (table.isList() && !(table == v.shownAwardTable)) {
        plat::Value kept = plat::Value::list();
        for (size_t i = 0; i < table.size() && i < kMaxListRows; ++i) kept.push(table[i]);
        v.shownAwardTable = table;
        fillRows(l, "awardList", "award_item_model", kept.size(), [kept](plat::Widget& copy) {
            tracker::setText(copy.self(), "lblexp", kept[static_cast<size_t>(UITableView::itemIndexOf(copy) - 1)].toString());
        });
    }
    titleAndName(l, d);
    bindArrows(l, "verticalBar");
    bindExit(l, d);
}

void updateYXLayer(const plat::Value& d) { rankingLayer(d, false); }

// Borrows the ranking layer and writes the damage captions before the shared body runs, which does
// not touch these labels.
void updateShanghaiLayer(const plat::Value& d) {
    auto l = layer("yxbiqiLayer");
    if (!l) return;
    tracker::setText(l, "lblbiqi", "伤害排行");
    tracker::setText(l, "pscore", "伤害");
    tracker::setText(l, "lblmychart1", "我的伤害：");
    tracker::setTitle(l, "btnTitle", "伤害排名");
    rankingLayer(d, true);
}

}  // namespace app::UILeftCenterPass
