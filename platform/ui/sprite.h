// Image nodes: a sprite draws a frame or file at its own size; a scale-9 sprite
// stretches its image to its content size, keeping the cap insets unscaled when on.
#pragma once

#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/ui/sprite_frame_cache.h"

namespace plat {

class Sprite : public Node {
public:
    Sprite() { mAnchor = Vec2(0.5f, 0.5f); }
    static std::shared_ptr<Sprite> create(const std::string& file = "");
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frame);
    static std::shared_ptr<Sprite> createWithSpriteFrame(const SpriteFramePtr& frame);
    const char* kindName() const override { return "Sprite"; }

    // A missing image keeps its name (drawn as a labelled outline) and answers false.
    bool setTexture(const std::string& file);
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(const SpriteFramePtr& frame);
    SpriteFramePtr getSpriteFrame() const { return mImage.frame; }
    const ImageRef& getImage() const { return mImage; }
    bool isFrameDisplayed(const SpriteFramePtr& f) const { return mImage.frame == f; }

    void setFlippedX(bool on) { mFlipX = on; }
    void setFlippedY(bool on) { mFlipY = on; }
    bool isFlippedX() const { return mFlipX; }
    bool isFlippedY() const { return mFlipY; }
    // Additive blending (glows, effects) instead of ordinary alpha blending.
    void setBlendAdditive(bool on) { mAdditive = on; }
    bool isBlendAdditive() const { return mAdditive; }
    // Tint flags: grey draws desaturated; outline draws a coloured rim around the image.
    void setGrey(bool on) { mGrey = on; }
    bool isGrey() const { return mGrey; }
    void setOutlineTint(bool on, Color3B color = Color3B(255, 255, 0)) { mOutline = on; mOutlineColor = color; }
    bool isOutlineTint() const { return mOutline; }
    Color3B getOutlineTintColor() const { return mOutlineColor; }

private:
    void applyImage(ImageRef img);
    ImageRef mImage;
    bool mFlipX = false, mFlipY = false, mAdditive = false, mGrey = false, mOutline = false;
    Color3B mOutlineColor{255, 255, 0};
};
using SpritePtr = std::shared_ptr<Sprite>;

class Scale9Sprite : public Node {
public:
    Scale9Sprite() { mAnchor = Vec2(0.5f, 0.5f); }
    static std::shared_ptr<Scale9Sprite> create(const std::string& name = "",
                                                TextureResType type = TextureResType::LOCAL);
    const char* kindName() const override { return "Scale9Sprite"; }

    // Loads an image; the node takes the image's size unless a preferred size was set.
    bool setImage(const std::string& name, TextureResType type);
    const ImageRef& getImage() const { return mImage; }
    void clearImage() { mImage = ImageRef(); }
    void setScale9Enabled(bool on) { mScale9 = on; }
    bool isScale9Enabled() const { return mScale9; }
    // Insets in image pixels: x, y from the top-left, width and height of the middle part.
    void setCapInsets(Rect r) { mInsets = r; }
    Rect getCapInsets() const { return mInsets; }
    void setPreferredSize(Size s) { setContentSize(s); mSizeSet = true; }
    void setFlippedX(bool on) { mFlipX = on; }
    void setFlippedY(bool on) { mFlipY = on; }
    bool isFlippedX() const { return mFlipX; }
    bool isFlippedY() const { return mFlipY; }
    void setGrey(bool on) { mGrey = on; }
    bool isGrey() const { return mGrey; }

private:
    ImageRef mImage;
    bool mScale9 = false, mSizeSet = false, mFlipX = false, mFlipY = false, mGrey = false;
    Rect mInsets;
};
using Scale9SpritePtr = std::shared_ptr<Scale9Sprite>;

}  // namespace plat
