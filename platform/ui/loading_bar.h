// Progress widgets: LoadingBar (a bar image shown up to a percent, from the left or
// the right, nine-slice when asked) and Slider (a bar, its filled part and a thumb).
#pragma once

#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace plat {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };
    LoadingBar();
    static std::shared_ptr<LoadingBar> create(const std::string& name = "", float percent = 0,
                                              TextureResType type = TextureResType::LOCAL);
    const char* kindName() const override { return "LoadingBar"; }
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const ImageRef& getImage() const { return mBar->getImage(); }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return mPercent; }
    void setDirection(Direction d) { mDirection = d; }
    Direction getDirection() const { return mDirection; }
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return mBar->isScale9Enabled(); }
    void setCapInsets(Rect r) { mBar->setCapInsets(r); }
    Rect getCapInsets() const { return mBar->getCapInsets(); }
    Scale9SpritePtr getRenderer() const { return mBar; }
    // The part of the widget's rectangle that shows, in its own coordinates.
    Rect getVisibleRect() const;
    // A missing image keeps the size the widget was given.
    Size getVirtualRendererSize() const override {
        return mBar->getImage().frame ? mBar->getImage().size() : mCustomSize;
    }

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<LoadingBar>(); }
    void copyKindProperties(const Widget& model) override;
    void onSizeChanged() override;

    Scale9SpritePtr mBar;
    float mPercent = 100;
    Direction mDirection = Direction::LEFT;
};
using LoadingBarPtr = std::shared_ptr<LoadingBar>;

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED };
    using SliderCallback = std::function<void(Widget* sender, EventType type)>;
    Slider();
    static std::shared_ptr<Slider> create() { return std::make_shared<Slider>(); }
    const char* kindName() const override { return "Slider"; }
    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, TextureResType type = TextureResType::LOCAL);
    void setPercent(int percent);
    int getPercent() const { return mPercent; }
    void addEventListener(SliderCallback cb) { mSliderCallback = std::move(cb); }
    Scale9SpritePtr getBarRenderer() const { return mBar; }
    Scale9SpritePtr getProgressRenderer() const { return mProgress; }
    SpritePtr getBallRenderer() const { return mBall; }
    Size getVirtualRendererSize() const override { return mBar->getImage().size(); }
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<Slider>(); }
    void copyKindProperties(const Widget& model) override;
    void onSizeChanged() override;
    void percentFromTouch(Vec2 world);

    Scale9SpritePtr mBar, mProgress;
    SpritePtr mBall;
    int mPercent = 0;
    SliderCallback mSliderCallback;
};

}  // namespace plat
