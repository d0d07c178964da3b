/*
 * Manages a panel's background sprite, which is created on first use and reused for later images.
 * The nine-slice flag and insets live in the panel, so they can be set before an image exists and
 * survive its removal. Changes of image, flag or panel size all end in onSizeChanged, which
 * centres and sizes the sprite.
 */
#include "platform/ui/layout.h"

namespace plat {

namespace {
// Keeps the background behind children of higher order.
constexpr int kBackgroundZ = -100;
}

Layout::Layout() { mAnchor = Vec2(0, 0); }

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    // An empty name means no background.
    if (name.empty()) {
        removeBackGroundImage();
        return;
    }
    if (!mBgImage) {
        mBgImage = makeNode<Scale9Sprite>();
        Node::addChild(mBgImage, kBackgroundZ);
    }
    mBgName = name;
    mBgType = type;
    mBgImage->setImage(name, type);
    mBgImage->setScale9Enabled(mBgScale9);
    mBgImage->setCapInsets(mBgInsets);
    onSizeChanged();
}

void Layout::removeBackGroundImage() {
    if (mBgImage) Node::removeChild(mBgImage);
    mBgImage.reset();
    mBgName.clear();
}

void Layout::setBackGroundImageScale9Enabled(bool on) {
    mBgScale9 = on;
    if (mBgImage) mBgImage->setScale9Enabled(on);
    // The flag picks the sizing rule, so the sprite is sized again at once.
    onSizeChanged();
}

void Layout::setBackGroundImageCapInsets(Rect insets) {
    mBgInsets = insets;
    if (mBgImage) mBgImage->setCapInsets(insets);
}

Size Layout::getBackGroundImageTextureSize() const { return mBgImage ? mBgImage->getImage().size() : Size(); }

void Layout::onSizeChanged() {
    if (!mBgImage) return;
    Size s = getContentSize();
    mBgImage->setPosition(s.width / 2, s.height / 2);
    // A plain background keeps its own size; a nine-slice one fills the panel.
    if (mBgScale9) mBgImage->setPreferredSize(s);
    else mBgImage->setContentSize(mBgImage->getImage().size());
}

void Layout::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const Layout&>(model);
    mClipping = m.mClipping;
    mClippingType = m.mClippingType;
    mBgScale9 = m.mBgScale9;
    mBgInsets = m.mBgInsets;
    // Runs after the flag and insets are copied, since it applies both to the sprite. The image is
    // loaded by name, giving each copy a sprite of its own.
    if (!m.mBgName.empty()) setBackGroundImage(m.mBgName, m.mBgType);
    mColorType = m.mColorType;
    mBgColor = m.mBgColor;
    mBgOpacity = m.mBgOpacity;
}

}  // namespace plat
