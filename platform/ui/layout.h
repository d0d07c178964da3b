// A panel: optional clipping of its children, a background colour and a background
// image (nine-slice when asked). Anchored at its lower-left corner.
#pragma once

#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace plat {

// The background colour settings and the clipping type are only stored here for others to read;
// the background image is a real child node, created and removed as needed.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };
    enum class ClippingType { STENCIL, SCISSOR };

    Layout();
    static std::shared_ptr<Layout> create() { return makeNode<Layout>(); }
    const char* kindName() const override { return "Layout"; }

    void setClippingEnabled(bool on) { mClipping = on; }
    bool isClippingEnabled() const { return mClipping; }
    void setClippingType(ClippingType t) { mClippingType = t; }
    // Answers from the on/off flag alone; the clipping type plays no part.
    bool clipsChildren() const override { return mClipping; }

    // Replaces any current image; an empty name removes it.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool on);
    bool isBackGroundImageScale9Enabled() const { return mBgScale9; }
    void setBackGroundImageCapInsets(Rect insets);
    // The node that draws the background image; null without one.
    Scale9SpritePtr getBackGroundImageRenderer() const { return mBgImage; }
    // The picture's own size, whatever the panel's size; a default Size without an image.
    Size getBackGroundImageTextureSize() const;

    void setBackGroundColorType(BackGroundColorType t) { mColorType = t; }
    BackGroundColorType getBackGroundColorType() const { return mColorType; }
    // Leaves the colour type alone, so a colour set while the type is NONE is kept for later.
    void setBackGroundColor(Color3B c) { mBgColor = c; }
    Color3B getBackGroundColor() const { return mBgColor; }
    void setBackGroundColorOpacity(uint8_t o) { mBgOpacity = o; }
    uint8_t getBackGroundColorOpacity() const { return mBgOpacity; }

protected:
    WidgetPtr createCloneInstance() const override { return makeNode<Layout>(); }
    void copyKindProperties(const Widget& model) override;
    void onSizeChanged() override;

    bool mClipping = false;
    ClippingType mClippingType = ClippingType::SCISSOR;
    // Set exactly when mBgName is not empty; the two are set and cleared together.
    Scale9SpritePtr mBgImage;
    // Kept with the type so that a clone can load the same image for itself.
    std::string mBgName;
    TextureResType mBgType = TextureResType::LOCAL;
    // Off, the image keeps its own size at the panel's centre; on, it is stretched to the panel.
    // In a 200 by 100 panel, a 50 by 50 image stays 50 by 50 or becomes 200 by 100.
    bool mBgScale9 = false;
    Rect mBgInsets;
    BackGroundColorType mColorType = BackGroundColorType::NONE;
    Color3B mBgColor{255, 255, 255};
    uint8_t mBgOpacity = 255;
};
using LayoutPtr = std::shared_ptr<Layout>;

}  // namespace plat
