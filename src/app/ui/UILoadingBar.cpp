#include "src/app/ui/UILoadingBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/director.h"
#include "src/app/ui/safe_format.h"
#include "src/app/ui/widget_clone.h"

namespace app {

std::shared_ptr<UILoadingBar> UILoadingBar::create(const plat::WidgetPtr& image) {
    auto bar = std::make_shared<UILoadingBar>(image);
    bar->build();
    return bar;
}

UILoadingBar::UILoadingBar(const plat::WidgetPtr& image) : mImage(image) {}

plat::WidgetPtr UILoadingBar::createCloneInstance() const { return std::make_shared<UILoadingBar>(nullptr); }

void UILoadingBar::copyKindProperties(const plat::Widget& model) {
    const auto& bar = static_cast<const UILoadingBar&>(model);
    mImageSize = bar.mImageSize;
    mValue = bar.mValue;
    mMax = bar.mMax;
    mFormat = bar.mFormat;
    mFormat2 = bar.mFormat2;
    mTime = bar.mTime;
}

void UILoadingBar::copyClonedWidgetChildren(const plat::Widget& model) {
    plat::Widget::copyClonedWidgetChildren(model);
    const auto& bar = static_cast<const UILoadingBar&>(model);
    mClip = clonedPartAs(model, *this, bar.mClip);
    mLabel = clonedPartAs(model, *this, bar.mLabel);
    mImage = clonedPartAs(model, *this, bar.mImage);
}

void UILoadingBar::build() {
    if (!mImage) return;
    setName(mImage->getName());
    setAnchorPoint(mImage->getAnchorPoint());
    setPosition(mImage->getPosition());
    mImage->setName("imageui");
    mImageSize = mImage->getContentSize();

    mLabel = plat::Text::create("", "DFYuan.ttf", 24);
    mLabel->setTextColor(plat::Color4B(255, 255, 255, 255));
    // The bar reports the image's size, so its children are placed from its lower-left
    // corner: the bar's own position point lies at the anchor's share of that size.
    const plat::Vec2 origin(getAnchorPoint().x * mImageSize.width, getAnchorPoint().y * mImageSize.height);
    mLabel->setAnchorPoint({0.5f, 0.5f});
    mLabel->setPosition(origin.x, origin.y);

    mClip = plat::Layout::create();
    mClip->setClippingEnabled(true);
    mClip->setContentSize(mImageSize);
    mClip->setName("layout");
    mClip->setAnchorPoint({0, 0.5f});
    mClip->setPosition(origin.x - mImageSize.width / 2, origin.y);

    plat::NodePtr keep = mImage;
    if (plat::Node* parent = mImage->getParent()) {
        plat::NodePtr parentPtr = parent->self();
        int z = mImage->getLocalZOrder();
        mImage->removeFromParent(false);
        mClip->addChild(mImage);
        parentPtr->addChild(self(), z);
    } else {
        mClip->addChild(mImage);
    }
    mImage->setAnchorPoint({0, 0});
    mImage->setPosition(0, 0);
    addChild(mClip);
    addChild(mLabel, 5);
    setPercent(0);
}

UILoadingBar& UILoadingBar::setPercent(double factor, double maxValue) {
    mValue = std::floor(factor + 0.5);
    mMax = (!std::isfinite(maxValue) || maxValue == 0) ? 100 : maxValue;
    if (mClip) {
        // Server values may be anything: a NaN ratio (inf/inf) draws an empty bar.
        const double ratio = mValue / mMax;
        double part = std::isnan(ratio) ? 0.0 : std::clamp(ratio, 0.0, 1.0);
        mClip->setContentSize({static_cast<float>(mImageSize.width * part), mImageSize.height});
    }
    redrawLabel();
    return *this;
}

void UILoadingBar::redrawLabel() {
    if (!mLabel) return;
    std::string text = safeFormat(mFormat, {mValue, mMax});
    if (!mFormat2.empty()) text += safeFormat(mFormat2, {100.0 * mValue / mMax});
    mLabel->setString(text);
}

UILoadingBar& UILoadingBar::setFormatString(const std::string& format) {
    mFormat = format;
    redrawLabel();
    return *this;
}

UILoadingBar& UILoadingBar::setFormat2String(const std::string& format) {
    mFormat2 = format;
    redrawLabel();
    return *this;
}

UILoadingBar& UILoadingBar::setLabelVisible(bool visible) {
    if (mLabel) mLabel->setVisible(visible);
    return *this;
}

UILoadingBar& UILoadingBar::setFontSize(float size) {
    if (mLabel) mLabel->setFontSize(size);
    return *this;
}

UILoadingBar& UILoadingBar::setTextColor(plat::Color3B c) {
    if (mLabel) mLabel->setTextColor(plat::Color4B(c.r, c.g, c.b, 255));
    return *this;
}

UILoadingBar& UILoadingBar::enableOutline(plat::Color4B color, int size) {
    if (mLabel) mLabel->enableOutline(color, size);
    return *this;
}

UILoadingBar& UILoadingBar::setPerUnitCallBack(UnitCallback callBack) {
    mUnitCallback = std::move(callBack);
    return *this;
}

void UILoadingBar::setProgressTime(double time) {
    if (std::isfinite(time) && time > 0) mTime = time;
}

void UILoadingBar::stopAnimation() {
    if (mTick) plat::Director::instance().getScheduler().unschedule(mTick);
    mTick = 0;
}

void UILoadingBar::setPercentWithAnimation(double factor, double maxValue, DoneCallback animationCB,
                                           StepCallback updateFunc) {
    // A maximum of 0 is stored as 100 already; comparing it raw would run every such
    // animation through a full bar as if the maximum had changed.
    if (!std::isfinite(maxValue) || maxValue == 0) maxValue = 100;
    if (maxValue != mMax && mMax > 0) {
        std::weak_ptr<plat::Node> guard = weak_from_this();
        auto thenNewMax = [this, guard, factor, maxValue, animationCB, updateFunc]() {
            if (guard.expired()) return;
            setPercent(0, maxValue);
            animate(factor, maxValue, animationCB, updateFunc);
        };
        animate(mMax, mMax, thenNewMax, updateFunc);
        return;
    }
    animate(factor, maxValue, std::move(animationCB), std::move(updateFunc));
}

// Steps follow frame time: every frame runs as many 1/60 s steps as have come due, so
// an animation lasts its time whatever the frame rate.
void UILoadingBar::animate(double target, double maxValue, DoneCallback done, StepCallback step) {
    stopAnimation();
    if (!std::isfinite(maxValue)) maxValue = 100;
    if (target == mValue) {
        setPercent(target, maxValue);
        if (done) done();
        return;
    }
    // The small allowance keeps times such as 1.15 s from losing a step to rounding.
    const int steps = std::max(1, plat::Value(std::floor(mTime * 60 + 1e-9)).asInt());
    const double perStep = (target - mValue) / steps;
    struct Run {
        int done = 0;
        double value = 0;
        double pending = 0;
        plat::ScheduleId id = 0;
    };
    auto run = std::make_shared<Run>();
    run->value = mValue;
    mTick = plat::Director::instance().getScheduler().schedule(
        [this, run, steps, perStep, target, maxValue, done, step](float dt) {
            // A callback may start another animation or stop this one; this run then
            // must not touch the bar again.
            auto superseded = [&] { return mTick != run->id; };
            run->pending += dt * 60.0;
            while (run->pending >= 1.0 - 1e-6 && run->done < steps) {
                run->pending -= 1.0;
                ++run->done;
                double fraction;
                // The stored maximum, since a maximum of 0 is stored as 100.
                if (run->done == steps) {
                    setPercent(target, maxValue);
                    fraction = target / mMax;
                } else {
                    run->value += perStep;
                    setPercent(run->value, maxValue);
                    fraction = run->value / mMax;
                }
                if (step) step(fraction);
                if (superseded()) return;
                if (mUnitCallback) mUnitCallback(*this);
                if (superseded()) return;
            }
            if (run->done >= steps) {
                stopAnimation();
                if (done) done();
            }
        },
        0, 0, 0, this);
    run->id = mTick;
}

}  // namespace app
