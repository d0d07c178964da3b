/*
 * Formats durations and dates, and runs countdowns and delayed calls. Two mechanisms drive the
 * timed work: setCountDown, runCountDown and runDelayCallfunc attach actions to a node, while
 * performWithInterval registers with the director's scheduler and has to check its owner itself.
 * The countdown closures hold their node weakly, so they do not keep it alive. Current time comes
 * from the director's clock.
 */
#include "src/app/util_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/button.h"

namespace app::util {

namespace {
// A count from data as a whole number of repetitions: rounded, never negative, capped.
long long wholeCount(const plat::Value& v) {
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return 0;
    // The cap keeps count + 1 within the unsigned repeat number that runCountDown passes on.
    return std::llround(std::clamp(v.asNumber(), 0.0, 1e9));
}

// Floor division and a modulo that is never negative.
long long floorDiv(long long a, long long b) { return (a >= 0 ? a : a - b + 1) / b; }
// Expects b above zero. For -1 and 1000, floorDiv gives -1 and mod gives 999, so together they
// still make up a.
long long mod(long long a, long long b) { return ((a % b) + b) % b; }

std::string fmt(const char* f, long long a, long long b = 0, long long c = 0, long long d = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}
}  // namespace

plat::Value setTimeFormat(double msIn, std::optional<int> kind) {
    // A duration that is no finite number reads as zero rather than overflowing.
    if (!std::isfinite(msIn) || std::fabs(msIn) > 9.0e15) msIn = 0;
    long long ms = static_cast<long long>(std::floor(msIn));
    const long long dayMs = 3600000LL * 24;
    // Each smaller part is what the next larger unit leaves over: 90061001 ms splits into 1 day, 1
    // hour, 1 minute, 1 second and 1 ms. Forms that leave out the day thus show 26 hours as 02.
    long long day = floorDiv(ms, dayMs);
    long long hour = mod(ms, dayMs) / 3600000;
    long long minute = mod(ms, 3600000) / 60000;
    long long second = mod(ms, 60000) / 1000;
    long long milli = mod(ms, 1000);
    // Parts that are zero are left out, so a duration under one second gives an empty text.
    if (!kind) {
        std::string out;
        if (day > 0) out += std::to_string(day) + "天";
        if (hour > 0) out += std::to_string(hour) + "时";
        if (minute > 0) out += std::to_string(minute) + "分";
        if (second > 0) out += std::to_string(second) + "秒";
        return out;
    }
    switch (*kind) {
    case 1: return fmt("%lld分%lld秒", minute, second);
    case 2: return fmt("%02lld:%02lld:%02lld", hour, minute, second);
    case 3: return fmt("%02lld:%02lld", minute, second);
    case 4: return fmt("%02lld时%02lld分%02lld秒", hour, minute, second);
    case 5: return plat::Value(plat::ValueList{day, hour, minute, second, milli});
    case 6: return fmt("%02lld天%02lld时%02lld分", day, hour, minute);
    case 7: return fmt("%02lld时%02lld分", hour, minute);
    case 8: {
        std::string out = day > 0 ? std::to_string(day) + "天" : "";
        return out + fmt("%02lld小时%02lld分%02lld秒", hour, minute, second);
    }
    default: return "";
    }
}

plat::Value setTimeFormatWholeHours(double msIn) {
    // A countdown that has run past its end shows zero, not a wrapped day.
    if (!std::isfinite(msIn) || msIn < 0 || msIn > 9.0e15) msIn = 0;
    const long long seconds = static_cast<long long>(std::floor(msIn)) / 1000;
    return fmt("%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string timeText(double ms, std::optional<int> kind) {
    auto v = setTimeFormat(ms, kind);
    return v.isString() ? v.asString() : "";
}

void setCountDown(const std::shared_ptr<plat::Button>& button, int steps, float interval,
                  std::function<void(plat::Button*)> callback) {
    if (!button) return;
    steps = std::max(steps, 0);
    plat::NodeRef ref = button->ref();
    auto step = plat::CallFunc::create([ref, steps, callback] {
        auto node = ref.lock();
        auto* b = dynamic_cast<plat::Button*>(node.get());
        if (!b) return;
        // The number of steps done lives on the button, where the next run of the action finds it.
        // With 3 steps the title shows 3, 2, 1, and the fourth run restores the button.
        const auto& stored = b->getProp("countTimes");
        int n = stored.isNumber() ? stored.asInt() : 0;
        if (n >= steps) {
            b->setTouchEnabled(true);
            b->setBright(true);
            // Cleared before the callback, so that a countdown started from there begins at 0
            // again.
            b->setProp("countTimes", plat::Value());
            if (callback) callback(b);
        } else {
            b->setTouchEnabled(false);
            b->setBright(false);
            b->setTitleText(std::to_string(steps - n));
            b->setProp("countTimes", n + 1);
        }
    });
    auto one = plat::Sequence::create(step, plat::DelayTime::create(interval));
    button->runAction(plat::Repeat::create(one, static_cast<unsigned>(steps + 1)));
}

std::function<int()> remedyCount(const plat::Value& count) {
    long long c = count.isNumber() && std::isfinite(count.asNumber())
                      ? std::llround(std::clamp(count.asNumber(), -1e9, 1e9))
                      : 0;
    int64_t start = plat::Director::instance().getClock().wallSeconds();
    // Each call measures against the start time, so late ticks do not stretch the countdown: 10
    // started at second 1000 gives 6 at second 1004. The result goes below zero once the time has
    // passed.
    return [c, start] {
        return static_cast<int>(c + start - plat::Director::instance().getClock().wallSeconds());
    };
}

void runCountDown(const std::shared_ptr<plat::Node>& widget, const plat::Value& count,
                  std::function<void(plat::Node*, int)> callback) {
    if (!widget || !plat::isObjectExist(widget->ref())) return;
    auto remaining = remedyCount(count);
    // Ends an earlier countdown on this widget, and any other action running on it as well.
    widget->stopAllActions();
    long long c = wholeCount(count);
    plat::NodeRef ref = widget->ref();
    auto tick = plat::CallFunc::create([ref, remaining, callback] {
        auto node = ref.lock();
        if (node && callback) callback(node.get(), remaining());
    });
    auto one = plat::Sequence::create(tick, plat::DelayTime::create(1));
    // A count of 3 makes four ticks, the first ahead of any delay; a negative count still makes
    // one.
    widget->runAction(plat::Repeat::create(one, static_cast<unsigned>(c + 1)));
}

plat::ScheduleId performWithInterval(std::function<void(int)> tick, std::function<void()> end, int total,
                                     float interval, const std::shared_ptr<plat::Node>& owner) {
    auto& scheduler = plat::Director::instance().getScheduler();
    auto count = std::make_shared<int>(0);
    // The closure is built before schedule returns the id, so it shares a slot that is filled
    // afterwards; a plain copy would keep 0.
    auto id = std::make_shared<plat::ScheduleId>(0);
    // Tells a call made without an owner from one whose owner is gone.
    bool guarded = owner != nullptr;
    plat::NodeRef ref = owner ? owner->ref() : plat::NodeRef();
    *id = scheduler.schedule(
        [=](float) {
            auto& s = plat::Director::instance().getScheduler();
            // A countdown started for a widget must not call back into a widget that is gone.
            if (guarded && ref.expired()) {
                s.unschedule(*id);
                return;
            }
            ++*count;
            // With a total of 3, tick gets 1 and 2, and the third firing unschedules and then
            // calls end. A total of 1 or less goes to end at the first firing.
            if (*count < total) {
                if (tick) tick(*count);
                return;
            }
            s.unschedule(*id);
            if (end) end();
        },
        interval);
    return *id;
}

void runDelayCallfunc(const std::shared_ptr<plat::Node>& node, std::function<void()> callback) {
    runDelayCallfunc(node, 0.2f, std::move(callback));
}

void runDelayCallfunc(const std::shared_ptr<plat::Node>& node, float delay, std::function<void()> callback) {
    if (!node) return;
    node->runAction(plat::Sequence::create(plat::DelayTime::create(delay), plat::CallFunc::create(std::move(callback))));
}

int64_t convertToTime(const plat::Value& table) {
    auto& clock = plat::Director::instance().getClock();
    int64_t now = clock.wallSeconds();
    std::tm t = clock.localDate(now);
    auto field = [&](const char* key, int& slot) {
        // Just numeric fields replace the current ones, so a table with hour, min and sec at 0
        // gives today's local midnight.
        if (table.isMap() && table.get(key).isNumber()) slot = table.get(key).asInt();
    };
    int year = t.tm_year + 1900, month = t.tm_mon + 1;
    field("year", year);
    field("month", month);
    field("day", t.tm_mday);
    field("hour", t.tm_hour);
    field("min", t.tm_min);
    field("sec", t.tm_sec);
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    // Local time in the clock's zone: take the date as UTC, then remove the offset.
    int64_t utc = static_cast<int64_t>(timegm(&t));
    // With an offset of 28800 seconds, local 08:00 becomes 00:00 UTC. timegm has already
    // normalised fields out of range, so day 0 means the last day of the month before.
    return utc - clock.utcOffsetSeconds();
}

std::string formatDate(int64_t epochSeconds) {
    std::tm t = plat::Director::instance().getClock().localDate(epochSeconds);
    return std::to_string(t.tm_year + 1900) + "年" + std::to_string(t.tm_mon + 1) + "月" + std::to_string(t.tm_mday) + "日";
}

}  // namespace app::util
