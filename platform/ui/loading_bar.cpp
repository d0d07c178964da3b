#include "platform/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

namespace plat {

LoadingBar::LoadingBar() : mBar(makeNode<Scale9Sprite>()) {
    mIgnoreSize = true;
    Node::addChild(mBar, -100);
}

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& name, float percent, TextureResType type) {
    auto b = std::make_shared<LoadingBar>();
    if (!name.empty()) b->loadTexture(name, type);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    mBar->setImage(name, type);
    if (mIgnoreSize) Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

void LoadingBar::setPercent(float percent) {
    mPercent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setScale9Enabled(bool on) {
    mBar->setScale9Enabled(on);
    if (on) ignoreContentAdaptWithSize(false);
    onSizeChanged();
}

Rect LoadingBar::getVisibleRect() const {
    Size s = getContentSize();
    float w = s.width * mPercent / 100;
    return mDirection == Direction::LEFT ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

void LoadingBar::onSizeChanged() {
    Size s = getContentSize();
    mBar->setPosition(s.width / 2, s.height / 2);
    mBar->setContentSize(s);
}

void LoadingBar::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const LoadingBar&>(model);
    mBar->setScale9Enabled(m.isScale9Enabled());
    mBar->setCapInsets(m.getCapInsets());
    if (!m.getImage().empty()) mBar->setImage(m.getImage().name, m.getImage().type);
    mPercent = m.mPercent;
    mDirection = m.mDirection;
    onSizeChanged();
}

Slider::Slider()
    : mBar(makeNode<Scale9Sprite>()), mProgress(makeNode<Scale9Sprite>()), mBall(Sprite::create()) {
    mTouchEnabled = true;
    mIgnoreSize = true;
    Node::addChild(mBar, -100);
    Node::addChild(mProgress, -99);
    Node::addChild(mBall, -98);
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    mBar->setImage(name, type);
    if (mIgnoreSize) Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    mProgress->setImage(name, type);
    onSizeChanged();
}

void Slider::loadSlidBallTextures(const std::string& normal, TextureResType type) {
    if (type == TextureResType::PLIST) mBall->setSpriteFrame(normal);
    else mBall->setTexture(normal);
    onSizeChanged();
}

void Slider::setPercent(int percent) {
    mPercent = std::clamp(percent, 0, 100);
    onSizeChanged();
}

void Slider::onSizeChanged() {
    Size s = getContentSize();
    mBar->setPosition(s.width / 2, s.height / 2);
    mBar->setContentSize(s);
    float w = s.width * float(mPercent) / 100;
    mProgress->setAnchorPoint(Vec2(0, 0.5f));
    mProgress->setPosition(0, s.height / 2);
    mProgress->setContentSize(Size(w, s.height));
    mBall->setPosition(w, s.height / 2);
}

void Slider::percentFromTouch(Vec2 world) {
    Size s = getContentSize();
    if (s.width <= 0) return;
    Vec2 p = convertToNodeSpace(world);
    int percent = int(std::lround(std::clamp(p.x / s.width, 0.0f, 1.0f) * 100));
    if (percent == mPercent) return;
    setPercent(percent);
    if (mSliderCallback) mSliderCallback(this, EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch& touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    percentFromTouch(touch.location);
    return true;
}

void Slider::onTouchMoved(Touch& touch) {
    Widget::onTouchMoved(touch);
    percentFromTouch(touch.location);
}

void Slider::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const Slider&>(model);
    if (!m.mBar->getImage().empty()) mBar->setImage(m.mBar->getImage().name, m.mBar->getImage().type);
    if (!m.mProgress->getImage().empty())
        mProgress->setImage(m.mProgress->getImage().name, m.mProgress->getImage().type);
    if (m.mBall->getSpriteFrame()) mBall->setSpriteFrame(m.mBall->getSpriteFrame());
    mPercent = m.mPercent;
    onSizeChanged();
}

}  // namespace plat
