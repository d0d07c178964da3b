/*
 * Gives sprites their image, from a file, a named sprite frame or a frame object, and sizes them
 * to the frame's original size. The plain sprite's setters meet in applyImage; the scale-9 one
 * keeps a size that was set.
 */
#include "platform/ui/sprite.h"

namespace plat {

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = makeNode<Sprite>();
    if (!file.empty()) s->setTexture(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frame) {
    auto s = makeNode<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFramePtr& frame) {
    auto s = makeNode<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

void Sprite::applyImage(ImageRef img) {
    mImage = std::move(img);
    // Without a frame the old image is still replaced, but the size stays as it was.
    if (mImage.frame) setContentSize(mImage.frame->originalSize);
}

bool Sprite::setTexture(const std::string& file) {
    applyImage(loadImageRef(file, TextureResType::LOCAL));
    return mImage.frame != nullptr;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    applyImage(loadImageRef(frameName, TextureResType::PLIST));
    return mImage.frame != nullptr;
}

// A null frame clears the image.
void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    ImageRef r;
    r.type = TextureResType::PLIST;
    r.frame = frame;
    if (frame) r.name = frame->name;
    applyImage(std::move(r));
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& name, TextureResType type) {
    auto s = makeNode<Scale9Sprite>();
    if (!name.empty()) s->setImage(name, type);
    return s;
}

bool Scale9Sprite::setImage(const std::string& name, TextureResType type) {
    mImage = loadImageRef(name, type);
    // With mSizeSet, a new image is drawn at the existing size.
    if (mImage.frame && !mSizeSet) setContentSize(mImage.frame->originalSize);
    return mImage.frame != nullptr;
}

}  // namespace plat
