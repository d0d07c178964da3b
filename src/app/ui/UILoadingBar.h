// A progress bar made from any image: a clip shows a growing part of the image from
// the left, with a centred value label. Animates at 60 steps a second of frame time and
// runs through a full bar when the maximum changes (how level-ups are shown).
#pragma once

#include <functional>
#include <string>

#include "platform/core/scheduler.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace app {

class UILoadingBar : public plat::Widget {
public:
    using DoneCallback = std::function<void()>;
    using StepCallback = std::function<void(double fraction)>;
    using UnitCallback = std::function<void(UILoadingBar& bar)>;

    // Wraps `image`; when the image has a parent, the bar takes its place there.
    static std::shared_ptr<UILoadingBar> create(const plat::WidgetPtr& image);
    explicit UILoadingBar(const plat::WidgetPtr& image);
    const char* kindName() const override { return "UILoadingBar"; }

    UILoadingBar& setPercent(double factor, double maxValue = 100);
    void setPercentWithAnimation(double factor, double maxValue, DoneCallback animationCB = {},
                                 StepCallback updateFunc = {});
    UILoadingBar& setFormatString(const std::string& format);
    UILoadingBar& setFormat2String(const std::string& format);
    UILoadingBar& setLabelVisible(bool visible);
    UILoadingBar& setFontSize(float size);
    UILoadingBar& setTextColor(plat::Color3B color);
    UILoadingBar& enableOutline(plat::Color4B color, int size);
    UILoadingBar& setPerUnitCallBack(UnitCallback callBack);
    // Seconds per animation; values not above 0 are ignored.
    void setProgressTime(double time);

    double getPercent() const { return 100.0 * mValue / mMax; }
    double getValue() const { return mValue; }
    double getMaxValue() const { return mMax; }
    plat::TextPtr getLabel() const { return mLabel; }
    plat::LayoutPtr getClip() const { return mClip; }
    plat::WidgetPtr getImage() const { return mImage; }
    plat::Size getContentSize() const override { return mImageSize; }
    bool isAnimating() const { return mTick != 0; }

protected:
    // Clones as itself, with its settings; its parts are the clone's own children.
    plat::WidgetPtr createCloneInstance() const override;
    void copyKindProperties(const plat::Widget& model) override;
    void copyClonedWidgetChildren(const plat::Widget& model) override;

private:
    void build();
    void redrawLabel();
    void stopAnimation();
    void animate(double target, double maxValue, DoneCallback done, StepCallback step);

    plat::WidgetPtr mImage;
    plat::LayoutPtr mClip;
    plat::TextPtr mLabel;
    plat::Size mImageSize;
    double mValue = 0;
    double mMax = 100;
    std::string mFormat = "%d/%d";
    std::string mFormat2;
    UnitCallback mUnitCallback;
    double mTime = 1;
    plat::ScheduleId mTick = 0;
};

using UILoadingBarPtr = std::shared_ptr<UILoadingBar>;

}  // namespace app
