#include "src/app/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/director.h"
#include "platform/ui/label.h"

namespace app {

namespace {

// Numbers round down, numeric texts to the nearest whole number, anything else
// (also a value that is not finite) is 0.
double readValue(const plat::Value& v) {
    double n = 0;
    if (v.isNumber()) n = std::floor(v.asNumber());
    else if (auto t = v.toNumber(); t && v.isString()) n = std::floor(*t + 0.5);
    return std::isfinite(n) ? n : 0;
}

double readMax(const plat::Value& v) {
    return v.isNumber() && std::isfinite(v.asNumber()) && v.asNumber() > 0 ? v.asNumber() : 100;
}

// The value shown is whole; the maximum is shown as it is.
std::string labelText(double value, double max) {
    return plat::formatNumber(std::floor(value)) + "/" + plat::formatNumber(max);
}

}  // namespace

UIProgressBar::UIProgressBar(std::shared_ptr<plat::LoadingBar> loadingbar, std::optional<std::string> lab_wdg_name)
    : mBar(loadingbar) {
    if (loadingbar && lab_wdg_name) mLabel = loadingbar->getChildByName(*lab_wdg_name);
}

void UIProgressBar::setLabel(const std::string& text) {
    auto node = mLabel.lock();
    if (auto t = plat::widgetCast<plat::Text>(node)) t->setString(text);
    else if (auto b = plat::widgetCast<plat::TextBMFont>(node)) b->setString(text);
    else if (auto a = plat::widgetCast<plat::TextAtlas>(node)) a->setString(text);
    else if (auto l = std::dynamic_pointer_cast<plat::Label>(node)) l->setString(text);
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
    double max = readMax(maxValue);
    setLabel(labelText(value, max));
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
    const double max = readMax(maxValue);
    if (mMax == 0) {
        setPercentByMaxValue(value, max);
        return;
    }
    if (value == mValue && max == mMax) return;
    const bool wrap = max > mMax || value < mValue;
    // One step per percentage point; a value far past its maximum would otherwise take
    // hours (and overflow the count), so a run never takes more than two full bars.
    auto stepCount = [](double points) { return static_cast<int>(std::clamp(std::floor(points), 1.0, 200.0)); };
    int steps;
    double perStep;
    if (wrap) {
        steps = stepCount(100 - 100 * mValue / mMax + 100 * value / max);
        perStep = (mMax - mValue + value) / steps;
    } else {
        steps = stepCount(100 * (value - mValue) / max);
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
                    setLabel(labelText(value, max));
                    mValue = value;
                    mMax = max;
                    mPercent = value * 100 / max;
                    show(mPercent);
                    break;
                }
                // The wrap starts once the bar has shown full, so the label never reads
                // more than its maximum.
                if (wrap && !run->wrapped && run->running >= run->storedMax - 1e-9) {
                    run->wrapped = true;
                    run->running = 0;
                    run->shown = 0;
                    run->storedMax = max;
                }
                run->running += perStep;
                run->shown += 1;
                double shownValue = run->running, shownPercent = run->shown;
                if (wrap && !run->wrapped) {
                    shownValue = std::min(shownValue, run->storedMax);
                    shownPercent = std::min(shownPercent, 100.0);
                }
                setLabel(labelText(shownValue, run->storedMax));
                // What is shown is what an interrupting animation starts from.
                mValue = std::floor(shownValue);
                mMax = run->storedMax;
                mPercent = shownPercent;
                show(shownPercent);
            }
            if (run->done >= steps) {
                stop();
                if (animationCB) animationCB();
            }
        },
        0, 0, 0, bar.get());
}

}  // namespace app
