// An image widget: a sprite frame or a file, nine-slice with cap insets, flips.
// Takes the image's size unless nine-slice or a fixed size is asked for.
#pragma once

#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace plat {

class ImageView : public Widget {
public:
    ImageView();
    static std::shared_ptr<ImageView> create(const std::string& name = "",
                                             TextureResType type = TextureResType::LOCAL);
    const char* kindName() const override { return "ImageView"; }

    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const ImageRef& getImage() const { return mRenderer->getImage(); }
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return mRenderer->isScale9Enabled(); }
    void setCapInsets(Rect insets) { mRenderer->setCapInsets(insets); }
    Rect getCapInsets() const { return mRenderer->getCapInsets(); }
    void setFlippedX(bool on) { mRenderer->setFlippedX(on); }
    void setFlippedY(bool on) { mRenderer->setFlippedY(on); }
    bool isFlippedX() const { return mRenderer->isFlippedX(); }
    bool isFlippedY() const { return mRenderer->isFlippedY(); }
    Scale9SpritePtr getRenderer() const { return mRenderer; }
    // A missing image keeps the size the widget was given, so it stays tappable.
    Size getVirtualRendererSize() const override {
        return mRenderer->getImage().frame ? mRenderer->getImage().size() : mCustomSize;
    }

protected:
    WidgetPtr createCloneInstance() const override { return makeNode<ImageView>(); }
    void copyKindProperties(const Widget& model) override;
    void onSizeChanged() override;

    Scale9SpritePtr mRenderer;
};
using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace plat
