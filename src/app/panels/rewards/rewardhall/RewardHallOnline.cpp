/*
 * Draws the online-time page from a server reply and keeps it moving between replies. A tab choice
 * sends the request; onReply() stores the online seconds and the rows, then refills the list, the
 * week totals, the clock and the week button. The current online time is mOnline + mTicks, where
 * the running clock adds one to mTicks each second. Rows take their state from that sum through
 * boxState(), and a row still waiting runs a countdown of its own. Presses only send requests; no
 * claim changes the page until a reply arrives.
 */
#include "src/app/panels/rewards/rewardhall/RewardHallOnline.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_time.h"
#include "src/app/util_widget.h"

namespace app::rewardhall {

using plat::Value;

namespace {

constexpr const char* kShut = "img_zaixianjiangli_bukelingqu";
constexpr const char* kOpen = "btn_online_2";
// Seconds held within a day's worth of years, so sums of server times cannot overflow.
constexpr long long kMaxSeconds = 1LL << 40;

// A missing or non-numeric field reads as 0 through intOf, which also drops fractions.
long long seconds(const Value& v) {
    return std::clamp<long long>(rewards::intOf(v), -kMaxSeconds, kMaxSeconds);
}

// Negative times show as zero; the seconds are multiplied by 1000 before they go to timeText.
std::string clockText(long long s) { return util::timeText(double(std::max(0LL, s)) * 1000, 2); }

void setPictures(plat::Button& b, const char* frame) { b.loadTextures(frame, frame, "", plat::TextureResType::PLIST); }

// Hides the sprite as well as stopping it, so no frozen frame stays over a box that has changed
// state.
void stopEffect(const plat::NodePtr& effect) {
    if (!effect) return;
    effect->stopAllActions();
    effect->setVisible(false);
}

// Runs `tick` once a second on `node` until the node goes or the action is stopped.
void everySecond(const plat::NodePtr& node, std::function<void()> tick) {
    // Without this a second start on the same node would leave two timers running, and the clock
    // would gain two seconds per second.
    node->stopAllActions();
    // The delay comes first in the sequence, so the first tick falls one second after the start;
    // callers write the starting text themselves.
    node->runAction(plat::RepeatForever::create(
        plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create(std::move(tick)))));
}

}  // namespace

std::vector<WidgetNeed> RewardHallOnline::widgets() {
    return {{"onlineBg", "ImageView"}, {"labDesp", "Text"},    {"labOnlineTime", "Text"}, {"onlineList", "UITableView"},
            {"labOldWeek", "Text"},    {"labWeek", "Text"},    {"btnAwardWeek", "Button"}, {"lbl_desps", "Text"},
            // The row template lives inside the list.
            {"render", "", true},      {"btnLing", "", true}, {"labTime", "", true},      {"img_online_box", "", true},
            {"img_ylq", "", true}};
}

Value RewardHallOnline::explanation() {
    return Value(plat::ValueList{
        "<font color=#E7BA52 size=18>在线奖励说明：</font>",
        "<font color=#f1e8d0>1、开服第一周:每周1个小时在线可累计增加30元宝</font>",
        "<font color=#f1e8d0>2、开服第二周:每周1个小时在线可累计增加40元宝</font>",
        "<font color=#f1e8d0>3、开服第三周以后:每周1个小时在线可累计增加50元宝</font>",
        "<font color=#f1e8d0>3、每周最大累计70小时在线时间</font>",
    });
}

// The claimed mark wins over any time. The threshold itself counts as reached: with needTime 1800,
// 1799 seconds gives NotReached and 1800 gives Claimable. A row without needTime has threshold 0
// and is claimable at once.
RewardHallOnline::BoxState RewardHallOnline::boxState(const Value& row, long long onlineSeconds) {
    if (rewards::intOf(row["ling"]) == 1) return BoxState::Claimed;
    return onlineSeconds >= seconds(row["needTime"]) ? BoxState::Claimable : BoxState::NotReached;
}

plat::WidgetPtr RewardHallOnline::build(const plat::WidgetPtr& box) {
    // The object outlives one build of the hall, so rows and times of the previous build are
    // dropped before loading.
    mRows.clear();
    mOnline = mTicks = 0;
    auto page = load(box, kLayout);
    if (!page) return nullptr;
    page->setVisible(true);
    util::asyncload(page, "onlineBg", "needload/PanelRewardHall/img_online_bg.jpg");
    auto help = below<plat::Widget>(*page, "lbl_desps");
    help->setTouchEnabled(true);
    bindHeldHelp(help, explanation(), HelpClose::AlertLayer);
    UIRedPoint::addUIPoint(
        below<plat::Widget>(*page, "btnAwardWeek"),
        [](plat::Widget*, UIRedPoint::TouchType type) {
            if (type == UIRedPoint::TouchType::BEGAN)
                pushScript(kScript, {{"actionid", "reqOldWeekAward"}, {"params", plat::ValueMap{}}});
        },
        true);
    return page;
}

void RewardHallOnline::chosen() {
    pushScript(kScript, {{"actionid", "reqOnlineData"}, {"params", plat::ValueMap{}}});
}

void RewardHallOnline::onReply(const Value& data) {
    auto page = root();
    if (!page) return;  // the page was never built
    // Times and rows must be stored before reloadData below, because fillRow reads mOnline, mTicks
    // and mRows.
    mOnline = std::max(0LL, seconds(data["onlineTime"]));
    mTicks = 0;
    if (auto rows = rewards::rows(data["dataTable"], "reward hall online boxes")) mRows = std::move(*rows);
    else mRows.clear();
    if (auto list = below<UITableView>(*page, "onlineList")) {
        list->setSliderVisible(false);
        // Boxes beyond the list's width must still be reachable: the list scrolls then.
        const float rowWidth = list->getModel() ? list->getModel()->getContentSize().width : 0;
        // Six rows 100 wide need 600, so a view 500 wide scrolls and one 600 wide does not.
        // Without a row model the width is 0 and scrolling is off.
        list->setTouchEnabled(float(mRows.size()) * rowWidth > list->getViewSize().width);
        list->reloadData(double(mRows.size()), [this](plat::Widget& cell) { fillRow(cell); });
    }
    // A total that is missing or not a finite number is written as 0.
    const std::pair<const char*, const char*> weeks[] = {{"labOldWeek", "oldWeekAward"}, {"labWeek", "newWeekAward"}};
    for (const auto& [label, field] : weeks)
        if (auto t = below<plat::Text>(*page, label)) t->setString(rewards::numberText(rewards::number(data[field]).value_or(0)));
    startClock(mOnline);
    updateWeekButton(data);
}

// Shows `start` at once, then counts from mOnline, so both must be the same value and mTicks must
// be 0 when this is called.
void RewardHallOnline::startClock(long long start) {
    auto clock = below<plat::Text>(*root(), "labOnlineTime");
    if (!clock) return;
    clock->setString(clockText(start));
    std::weak_ptr<plat::Text> ref = clock;
    // Each text is computed from the sum, not from the previous text. The label is held weakly,
    // because its own action owns this callback and a strong reference would form a cycle.
    everySecond(clock, [this, ref] {
        auto label = ref.lock();
        if (!label) return;
        ++mTicks;
        label->setString(clockText(mOnline + mTicks));
    });
}

// Three outcomes: claimed shows "已领取" and is disabled; unclaimed with a positive old-week total is
// enabled with a halo; unclaimed with 0 keeps the title "领取" but is disabled.
void RewardHallOnline::updateWeekButton(const Value& data) {
    auto button = below<plat::Button>(*root(), "btnAwardWeek");
    if (!button) return;
    const bool claimed = rewards::intOf(data["weekLing"]) == 1;
    const bool claimable = !claimed && rewards::number(data["oldWeekAward"]).value_or(0) > 0;
    button->setTitleText(claimed ? "已领取" : "领取");
    button->setEnabled(claimable);
    button->setBright(claimable);
    if (claimable) util::addHaloToButton(button, kHalo);
    else util::removeHaloFromButton(button);
}

// Fills one list cell and must set every visible part for every state, since the cell may still
// carry the look of an earlier fill.
void RewardHallOnline::fillRow(plat::Widget& cell) {
    const int i = UITableView::itemIndexOf(cell);
    // Item indexes start at 1; testing i < 1 first keeps a negative value out of the size_t cast.
    if (i < 1 || size_t(i) > mRows.size()) return;
    const Value& row = mRows[size_t(i - 1)];
    auto button = below<plat::Button>(cell, "btnLing");
    auto time = below<plat::Text>(cell, "labTime");
    auto openBox = below<plat::ImageView>(cell, "img_online_box");
    auto claimedMark = below<plat::ImageView>(cell, "img_ylq");
    if (!button || !time || !openBox || !claimedMark) return;
    button->setTouchEnabled(true);
    button->setPropagateTouchEvents(true);  // a drag over a box scrolls the list
    UIRedPoint::addUIPoint(
        button,
        [i](plat::Widget*, UIRedPoint::TouchType type) {
            if (type == UIRedPoint::TouchType::BEGAN)
                pushScript(kScript, {{"actionid", "reqOnlineAward"}, {"params", plat::ValueMap{{"index", i}}}});
        },
        true);
    // Looked up by name so that a refill reuses the sprite. It may also be absent again, as its
    // action ends with RemoveSelf.
    auto effect = openBox->getChildByName(kBoxEffectName);
    if (!effect) {
        effect = std::make_shared<plat::Sprite>();
        effect->setName(kBoxEffectName);
        const plat::Size size = openBox->getContentSize();
        effect->setPosition(size.width / 2, size.height / 2);
        openBox->addChild(effect);
    }
    // Includes the ticks since the reply: a row filled 12 seconds after a reply of 600 is judged
    // at 612.
    const long long now = mOnline + mTicks;
    const BoxState state = boxState(row, now);
    // Ends the countdown of an earlier fill, which would otherwise go on changing the pictures of
    // this cell for the wrong row.
    time->stopAllActions();
    time->setVisible(state == BoxState::NotReached);
    setPictures(*button, state == BoxState::Claimable ? kOpen : kShut);
    openBox->setVisible(state == BoxState::Claimable);
    claimedMark->setVisible(state == BoxState::Claimed);
    if (state == BoxState::Claimed) {
        // Only a claimed box loses its touch; the setTouchEnabled(true) above restores it when the
        // cell is filled again for another state.
        button->setTouchEnabled(false);
        claimedMark->loadTexture("img_online_ylq", plat::TextureResType::PLIST);
    }
    stopEffect(effect);
    if (state == BoxState::Claimable) {
        // When there is no animation the sprite simply stays hidden; the box is still claimable.
        if (auto anim = plat::AnimManager::instance().getPlistAnimate(4, kBoxEffect, 4, 3)) {
            effect->setVisible(true);
            effect->runAction(plat::Sequence::create(plat::Repeat::create(anim, kBoxEffectRuns), plat::RemoveSelf::create()));
        }
        return;
    }
    if (state != BoxState::NotReached) return;
    // Above zero here, because NotReached means now is below needTime. The shared pointer keeps
    // one count even if the callback is copied.
    auto left = std::make_shared<long long>(seconds(row["needTime"]) - now);
    time->setString(clockText(*left));
    std::weak_ptr<plat::Button> buttonRef = button;
    std::weak_ptr<plat::Text> timeRef = time;
    std::weak_ptr<plat::ImageView> boxRef = openBox;
    // With needTime 600 and now 597 the label starts at 3, shows 2 and 1, and the third tick opens
    // the box. No new reply is needed: mTicks has advanced too, so a later fill finds the row
    // Claimable as well.
    everySecond(time, [left, buttonRef, timeRef, boxRef] {
        auto label = timeRef.lock();
        if (!label) return;
        if (--*left > 0) {
            label->setString(clockText(*left));
            return;
        }
        label->stopAllActions();
        label->setVisible(false);
        if (auto b = buttonRef.lock()) setPictures(*b, kOpen);
        if (auto box = boxRef.lock()) box->setVisible(true);
    });
}

}  // namespace app::rewardhall
