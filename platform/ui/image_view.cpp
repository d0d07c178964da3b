#include "platform/ui/image_view.h"

namespace plat {

ImageView::ImageView() : mRenderer(makeNode<Scale9Sprite>()) {
    mIgnoreSize = true;
    // Room for its image alone: most images hold nothing else, and the list of four
    // the first child would get is three entries of memory never used.
    mChildren.reserve(1);
    Node::addChild(mRenderer, -100);
}

std::shared_ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    auto v = makeNode<ImageView>();
    if (!name.empty()) v->loadTexture(name, type);
    return v;
}

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    bool ok = mRenderer->setImage(name, type);
    if (mIgnoreSize) Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
    return ok;
}

void ImageView::setScale9Enabled(bool on) {
    mRenderer->setScale9Enabled(on);
    // Nine-slice images are sized by the widget, not by their picture.
    if (on) ignoreContentAdaptWithSize(false);
    onSizeChanged();
}

void ImageView::onSizeChanged() {
    Size s = getContentSize();
    mRenderer->setPosition(s.width / 2, s.height / 2);
    mRenderer->setContentSize(s);
}

void ImageView::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const ImageView&>(model);
    auto& img = m.getImage();
    mRenderer->setScale9Enabled(m.isScale9Enabled());
    mRenderer->setCapInsets(m.getCapInsets());
    mRenderer->setFlippedX(m.isFlippedX());
    mRenderer->setFlippedY(m.isFlippedY());
    if (!img.empty()) mRenderer->setImage(img.name, img.type);
    onSizeChanged();
}

}  // namespace plat
