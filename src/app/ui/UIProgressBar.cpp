#include "src/app/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/director.h"

namespace app {

namespace {

// Numbers round down, numeric texts to the nearest whole number, anything else is 0.
double readValue(const plat::Value& v) {
    if (v.isNumber()) return std::floor(v.asNumber());
    if (auto n = v.toNumber(); n && v.isString()) return std::floor(*n + 0.5);
    return 0;
}

std::string fmt(double v) { return plat::formatNumber(std::floor(v)); }

}  // namespace

UIProgressBar::UIProgressBar(std::shared_ptr<plat::LoadingBar> loadingbar, std::optional<std::string> lab_wdg_name)
    : mBar(loadingbar) {
    if (loadingbar && lab_wdg_name) mLabel = plat::widgetCast<plat::Text>(loadingbar->getChildByName(*lab_wdg_name));
}

UIProgressBar::~UIProgressBar() { stop(); }

void UIProgressBar::stop() {
    if (mTick) plat::Director::instance().getScheduler().unschedule(mTick);
    mTick = 0;
}

// A fill narrower than 10 pixels is not shown at all.
void UIProgressBar::show(double percent) {
    auto bar = mBar.lock();
    if (!bar) return;
    bar->setPercent(static_cast<float>(percent));
    float width = bar->getContentSize().width;
    bar->setVisible(width > 0 && percent > 1000.0 / width);
}

void UIProgressBar::setPercentByMaxValue(const plat::Value& factor, const plat::Value& maxValue) {
    double value = readValue(factor);
    double max = maxValue.isNumber() && maxValue.asNumber() > 0 ? maxValue.asNumber() : 100;
    if (auto label = mLabel.lock()) label->setString(fmt(value) + "/" + fmt(max));
    mValue = value;
    mMax = max;
    mPercent = value * 100 / max;
    show(mPercent);
}

void UIProgressBar::setPercentWithAnimation(const plat::Value& factor, const plat::Value& maxValue,
                                            std::function<void()> animationCB) {
    stop();
    auto bar = mBar.lock();
    if (!bar) return;
    const double value = readValue(factor);
    const double max = maxValue.isNumber() && maxValue.asNumber() > 0 ? maxValue.asNumber() : 100;
    if (mMax == 0) {
        setPercentByMaxValue(value, max);
        return;
    }
    if (value == mValue && max == mMax) return;
    const bool wrap = max > mMax || value < mValue;
    int steps;
    double perStep;
    if (wrap) {
        steps = static_cast<int>(std::floor(100 - 100 * mValue / mMax + 100 * value / max));
        steps = std::max(1, steps);
        perStep = (mMax - mValue + value) / steps;
    } else {
        steps = std::max(1, static_cast<int>(std::floor(100 * (value - mValue) / max)));
        perStep = (value - mValue) / steps;
    }
    struct Run {
        int done = 0;
        double running = 0, shown = 0, pending = 0, storedMax = 0;
        bool wrapped = false;
    };
    auto run = std::make_shared<Run>();
    run->running = mValue;
    run->shown = mPercent;
    run->storedMax = mMax;
    mTick = plat::Director::instance().getScheduler().schedule(
        [this, run, steps, perStep, wrap, value, max, animationCB](float dt) {
            run->pending += dt * 60.0;
            while (run->pending >= 1.0 - 1e-6 && run->done < steps) {
                run->pending -= 1.0;
                ++run->done;
                if (run->done == steps) {
                    if (auto label = mLabel.lock()) label->setString(fmt(value) + "/" + fmt(max));
                    mValue = value;
                    mMax = max;
                    mPercent = value * 100 / max;
                    show(mPercent);
                    break;
                }
                if (wrap && !run->wrapped && run->running > run->storedMax) {
                    run->wrapped = true;
                    run->running = 0;
                    run->shown = 0;
                    run->storedMax = max;
                }
                run->running += perStep;
                if (auto label = mLabel.lock()) label->setString(fmt(run->running) + "/" + fmt(run->storedMax));
                run->shown += 1;
                show(run->shown);
            }
            if (run->done >= steps) {
                stop();
                if (animationCB) animationCB();
            }
        },
        0, 0, 0, bar.get());
}

}  // namespace app
