// A check box: background and tick images, a selected state, and an event on change.
#pragma once

#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace plat {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using CheckCallback = std::function<void(Widget* sender, EventType type)>;

    CheckBox();
    static std::shared_ptr<CheckBox> create(const std::string& background = "", const std::string& tick = "",
                                            TextureResType type = TextureResType::LOCAL);
    const char* kindName() const override { return "CheckBox"; }
    void loadTextures(const std::string& background, const std::string& tick,
                      TextureResType type = TextureResType::LOCAL);
    void setSelected(bool on);
    bool isSelected() const { return mSelected; }
    void addEventListener(CheckCallback cb) { mCheckCallback = std::move(cb); }
    Scale9SpritePtr getBackgroundRenderer() const { return mBackground; }
    Scale9SpritePtr getTickRenderer() const { return mTick; }
    // A check box without a background image keeps the size it was given, so it stays tappable.
    Size getVirtualRendererSize() const override {
        return mBackground->getImage().frame ? mBackground->getImage().size() : mCustomSize;
    }
    void onTouchEnded(Touch& touch) override;

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<CheckBox>(); }
    void copyKindProperties(const Widget& model) override;
    void onSizeChanged() override;

    Scale9SpritePtr mBackground, mTick;
    bool mSelected = false;
    CheckCallback mCheckCallback;
};

}  // namespace plat
