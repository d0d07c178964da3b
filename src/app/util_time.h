// Time helpers of `util`: durations as text, countdowns on widgets, interval and
// delayed calls, and local-date conversions. Countdowns are actions of their widget and
// end with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/scheduler.h"
#include "platform/core/value.h"

namespace plat { class Button; class Widget; }

namespace app::util {

// Text of the duration (kind 5 gives the list {day, hour, minute, second, millisecond}).
plat::Value setTimeFormat(double ms, std::optional<int> kind = std::nullopt);
std::string timeText(double ms, std::optional<int> kind = std::nullopt);
// Form 2 with every whole hour counted, not only those of the day: 26 hours read
// "26:00:00". A duration below zero, or no finite number, reads "00:00:00".
plat::Value setTimeFormatWholeHours(double ms);

// The button counts steps down in its title, untouchable and grey, then comes back
// and calls back with itself.
void setCountDown(const std::shared_ptr<plat::Button>& button, int steps, float interval,
                  std::function<void(plat::Button*)> callback);
// Calls back once a second with the remaining seconds, count down to 0.
void runCountDown(const std::shared_ptr<plat::Node>& widget, const plat::Value& count,
                  std::function<void(plat::Node*, int remaining)> callback);
// Seconds left of a countdown of `count` seconds started now (by the wall clock).
std::function<int()> remedyCount(const plat::Value& count);
// Ticks every interval; the end callback runs at tick `total` and the entry ends. With an
// owner the entry also ends when the owner is gone (no callback after that).
plat::ScheduleId performWithInterval(std::function<void(int)> tick, std::function<void()> end, int total,
                                     float interval = 1, const std::shared_ptr<plat::Node>& owner = nullptr);
void runDelayCallfunc(const std::shared_ptr<plat::Node>& node, float delay, std::function<void()> callback);
// The same after the usual 0.2 s.
void runDelayCallfunc(const std::shared_ptr<plat::Node>& node, std::function<void()> callback);

// Epoch seconds of a local date; fields the table lacks come from now.
int64_t convertToTime(const plat::Value& table = {});
// "2024年3月5日".
std::string formatDate(int64_t epochSeconds);

}  // namespace app::util
