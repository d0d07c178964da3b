// Drives a plain loading bar by value and maximum: one percentage point per 1/60 s step
// when animated (wrapping through a full bar when the maximum grows or the value drops),
// and hides the bar while its fill would be too thin to show.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/text.h"

namespace app {

class UIProgressBar {
public:
    UIProgressBar(std::shared_ptr<plat::LoadingBar> loadingbar, std::optional<std::string> lab_wdg_name = {});
    ~UIProgressBar();
    UIProgressBar(const UIProgressBar&) = delete;
    UIProgressBar& operator=(const UIProgressBar&) = delete;

    void setPercentByMaxValue(const plat::Value& factor, const plat::Value& maxValue);
    void setPercentWithAnimation(const plat::Value& factor, const plat::Value& maxValue,
                                 std::function<void()> animationCB = {});

    double value() const { return mValue; }
    double maxValue() const { return mMax; }
    double percent() const { return mPercent; }
    bool isAnimating() const { return mTick != 0; }

private:
    void stop();
    void show(double percent);

    std::weak_ptr<plat::LoadingBar> mBar;
    void setLabel(const std::string& text);

    // Any text kind a layout may use for the value (plain, bitmap-font or atlas digits).
    std::weak_ptr<plat::Node> mLabel;
    double mValue = 0, mMax = 0, mPercent = 0;
    plat::ScheduleId mTick = 0;
};

}  // namespace app
