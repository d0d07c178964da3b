/*
 * Rolls a number from an old total to a new one by moving two sprites in each digit column.
 * AddNewFight splits both totals into digits and starts at the rightmost column;
 * nextColumnWithSteps skips unchanged columns, rollStep animates one digit, and onStepArrived
 * advances and returns to nextColumnWithSteps. The loop is carried by the callback at the end of
 * the front sprite's action, so stopping that action stops the run. initWidget must come first,
 * because the sprites it creates are the ones the single static State refers to.
 */
#include "src/app/hud/UIScrollFight.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "platform/core/actions.h"
#include "platform/ui/layout.h"
#include "platform/ui/sprite.h"

namespace app::UIScrollFight {

namespace {

// The front sprite rests in the visible row with the current digit, and the back one waits a row
// below to bring in the next. Both belong to the clip and are only referenced here.
struct Column {
    std::weak_ptr<plat::Sprite> front, back;
};

struct Run {
    int64_t add = 0, all = 0;
    std::vector<int> oldDigits, newDigits;
    int column = 0;  // 1-based; 0: none
    // 1-based position in the list from currentSteps; it returns to 1 whenever the column changes.
    int step = 1;
    bool running = false;
    float stepTime = kStepSeconds;
};

struct State {
    DoneCallback callback;
    std::array<Column, kColumns> columns;
    Run run;
};

State& state() {
    static State s;
    return s;
}

std::string digitFrame(int digit) { return "img_power_" + std::to_string(digit); }

// `i` is 1-based, so column 1 stands at x 15 and column 10 at x 150.
plat::Vec2 frontHome(int i) { return {kColumnWidth * float(i), 0}; }

// A sum can overflow only when both terms have the same sign, so the sign of `b` tells which limit
// applies: the largest int64_t plus 1 stays the largest.
int64_t saturatedSum(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

void finish() {
    Run& run = state().run;
    // The run is marked idle before the callback, so the callback may start the next run at once
    // without it counting as an interruption.
    run.running = false;
    run.column = 0;
    const int64_t total = saturatedSum(run.all, run.add);
    // The callback is copied first, so it survives even if it calls initWidget, which replaces the
    // state. The total passed on is the full one, not cut to ten digits.
    if (auto cb = state().callback) cb(total);
}

void rollStep();

// The steps of the current column, or none when it has nothing to roll.
std::vector<int> currentSteps() {
    const Run& run = state().run;
    // For column 0 this wraps to a huge index, which the range check below turns into an empty
    // list.
    const size_t i = size_t(run.column - 1);
    if (i >= run.oldDigits.size() || i >= run.newDigits.size()) return {};
    return ScrollAToB(run.oldDigits[i], run.newDigits[i]);
}

// Moves left past columns without steps; ends the run when none is left.
void nextColumnWithSteps() {
    Run& run = state().run;
    while (run.column >= 1 && currentSteps().empty()) {
        --run.column;
        run.step = 1;
    }
    if (run.column < 1) {
        finish();
        return;
    }
    rollStep();
}

void onStepArrived(int digit) {
    Run& run = state().run;
    if (!run.running || run.column < 1) return;
    const Column& col = state().columns[size_t(run.column - 1)];
    auto front = col.front.lock();
    auto back = col.back.lock();
    if (front) {
        // Both sprites have risen one row, so the back one now shows the digit in the visible row.
        // The front one drops back and takes the same digit while the back one returns below,
        // which leaves the picture unchanged and the pair ready for the next step.
        front->setPosition(front->getPosition() - plat::Vec2{0, kRowHeight});
        front->setSpriteFrame(digitFrame(digit));
    }
    if (back) back->setPosition(back->getPosition() - plat::Vec2{0, kRowHeight});
    if (run.step >= int(currentSteps().size())) {
        --run.column;
        run.step = 1;
    } else {
        ++run.step;
    }
    nextColumnWithSteps();
}

// Needs a column of at least 1 with steps left; nextColumnWithSteps makes sure of both before it
// calls, and the indexing below relies on it.
void rollStep() {
    Run& run = state().run;
    const std::vector<int> steps = currentSteps();
    const Column& col = state().columns[size_t(run.column - 1)];
    auto front = col.front.lock();
    auto back = col.back.lock();
    if (!front || !back) {  // the widget has gone: nothing left to show the run on
        run.running = false;
        return;
    }
    const int digit = steps[size_t(run.step - 1)];
    back->setSpriteFrame(digitFrame(digit));
    back->runAction(plat::EaseSineOut::create(plat::MoveBy::create(run.stepTime, {0, kRowHeight})));
    front->runAction(plat::Sequence::create(plat::EaseSineOut::create(plat::MoveBy::create(run.stepTime, {0, kRowHeight})),
                                            plat::CallFunc::create([digit] { onStepArrived(digit); })));
}

}  // namespace

std::vector<int> IntToStringTab(int64_t n) {
    // The magnitude is formed in unsigned arithmetic because the smallest int64_t has no positive
    // counterpart. -120 becomes 120, is collected as 0, 2, 1 and then reversed.
    uint64_t v = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    std::vector<int> out;
    do {
        out.push_back(int(v % 10));
        v /= 10;
    } while (v != 0);
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<int> ScrollAToB(int a, int b) {
    std::vector<int> out;
    // The range check also keeps the loop finite: a target such as 12 would never be met by digits
    // that wrap at 10.
    if (a == b || a < 0 || a > 9 || b < 0 || b > 9) return out;
    // `a` itself is left out and `b` is the last entry: 8 to 1 gives 9, 0, 1.
    for (int d = a; d != b;) {
        d = (d + 1) % 10;
        out.push_back(d);
    }
    return out;
}

plat::WidgetPtr initWidget(DoneCallback callback) {
    State& s = state();
    s = State{};
    s.callback = std::move(callback);
    auto widget = plat::Widget::create();
    auto clip = plat::Layout::create();
    clip->setName("hide_layer");
    clip->setClippingEnabled(true);
    // The clip is 30 high and the rows are 35 apart, so the sprite waiting a row below stays out
    // of sight.
    clip->setContentSize({300, 30});
    clip->setAnchorPoint({0, 1});
    clip->setPosition(0, 0);
    widget->addChild(clip);
    for (int i = 1; i <= kColumns; ++i) {
        auto front = plat::Sprite::createWithSpriteFrameName(digitFrame(0));
        auto back = plat::Sprite::createWithSpriteFrameName(digitFrame(9));
        for (const auto& sprite : {front, back}) sprite->setAnchorPoint({0, 0});
        front->setPosition(frontHome(i));
        back->setPosition(frontHome(i) - plat::Vec2{0, kRowHeight});
        clip->addChild(front);
        clip->addChild(back);
        s.columns[size_t(i - 1)] = {front, back};
    }
    return widget;
}

void clearData() {
    State& s = state();
    for (int i = 1; i <= kColumns; ++i) {
        const Column& col = s.columns[size_t(i - 1)];
        if (auto front = col.front.lock()) {
            // This removes the closing callback along with the move, so an abandoned run never
            // reaches the DoneCallback. The positions are then set outright, since the sprites may
            // have stopped between rows.
            front->stopAllActions();
            front->setPosition(frontHome(i));
        }
        if (auto back = col.back.lock()) {
            back->stopAllActions();
            back->setPosition(frontHome(i) - plat::Vec2{0, kRowHeight});
        }
    }
    s.run = Run{};
}

void AddNewFight(const plat::WidgetPtr& widget, int64_t add, int64_t all) {
    if (!widget) return;
    State& s = state();
    // Must come before the run is filled in, because clearData resets it.
    if (s.run.running) clearData();
    Run& run = s.run;
    run.add = add;
    run.all = all;
    run.oldDigits = IntToStringTab(all);
    run.newDigits = IntToStringTab(saturatedSum(all, add));
    // Totals beyond the columns are outside the counter's range: keep the low digits.
    for (auto* digits : {&run.oldDigits, &run.newDigits})
        if (digits->size() > size_t(kColumns)) digits->erase(digits->begin(), digits->end() - kColumns);
    // Leading zeros line the columns up when the number grows. For 95 + 10 the digits become {0,
    // 9, 5} and {1, 0, 5}: column 3 is skipped, column 2 rolls 9 to 0, then column 1 rolls 0 to 1.
    if (run.newDigits.size() > run.oldDigits.size())
        run.oldDigits.insert(run.oldDigits.begin(), run.newDigits.size() - run.oldDigits.size(), 0);
    for (int i = 1; i <= kColumns; ++i) {
        auto front = s.columns[size_t(i - 1)].front.lock();
        if (!front) continue;
        const bool shown = size_t(i) <= run.oldDigits.size();
        front->setVisible(shown);
        if (shown) front->setSpriteFrame(digitFrame(run.oldDigits[size_t(i - 1)]));
    }
    run.column = int(run.oldDigits.size());
    run.step = 1;
    run.running = true;
    // When no digit differs, as with a gain of 0, this ends the run immediately and the callback
    // fires before AddNewFight returns.
    nextColumnWithSteps();
}

bool isRunning() { return state().run.running; }

}  // namespace app::UIScrollFight
