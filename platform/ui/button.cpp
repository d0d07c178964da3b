#include "platform/ui/button.h"

namespace plat {

Button::Button()
    : mNormal(std::make_shared<Scale9Sprite>()),
      mPressed(std::make_shared<Scale9Sprite>()),
      mDisabled(std::make_shared<Scale9Sprite>()),
      mTitle(Label::create("", "", 14)) {
    mTouchEnabled = true;
    mIgnoreSize = true;
    Node::addChild(mNormal, -100);
    Node::addChild(mPressed, -100);
    Node::addChild(mDisabled, -100);
    Node::addChild(mTitle, -50);
    onPressStateChanged();
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

void Button::loadInto(const Scale9SpritePtr& r, const std::string& name, TextureResType type) {
    if (name.empty()) r->clearImage();
    else r->setImage(name, type);
    r->setScale9Enabled(mScale9);
    r->setCapInsets(mInsets);
    if (mIgnoreSize) Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
    onPressStateChanged();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) { loadInto(mNormal, name, type); }
void Button::loadTexturePressed(const std::string& name, TextureResType type) { loadInto(mPressed, name, type); }
void Button::loadTextureDisabled(const std::string& name, TextureResType type) { loadInto(mDisabled, name, type); }

Scale9SpritePtr Button::getCurrentRenderer() const {
    if ((!mBright || !mEnabled) && !mDisabled->getImage().empty()) return mDisabled;
    if (mHighlighted && !mPressed->getImage().empty()) return mPressed;
    return mNormal;
}

void Button::onPressStateChanged() {
    auto current = getCurrentRenderer();
    for (auto& r : {mNormal, mPressed, mDisabled}) r->setVisible(r == current);
}

void Button::setEnabled(bool on) {
    Widget::setEnabled(on);
    onPressStateChanged();
}

void Button::setScale9Enabled(bool on) {
    mScale9 = on;
    for (auto& r : {mNormal, mPressed, mDisabled}) r->setScale9Enabled(on);
    if (on) ignoreContentAdaptWithSize(false);
    onSizeChanged();
}

void Button::setCapInsets(Rect insets) {
    mInsets = insets;
    for (auto& r : {mNormal, mPressed, mDisabled}) r->setCapInsets(insets);
}

void Button::setTitleText(const std::string& text) {
    mTitle->setString(text);
    refitToTitle();
}

void Button::setTitleFontName(const std::string& font) {
    mTitle->setFontName(font);
    refitToTitle();
}

void Button::setTitleFontSize(float size) {
    mTitle->setFontSize(size);
    refitToTitle();
}

// A button with neither image nor given size is as large as its title, so it can be tapped.
void Button::refitToTitle() {
    if (!mIgnoreSize || mNormal->getImage().frame || mCustomSize.width > 0 || mCustomSize.height > 0) return;
    Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

Color3B Button::getTitleColor() const {
    auto c = mTitle->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

Size Button::getVirtualRendererSize() const {
    if (mNormal->getImage().frame) return mNormal->getImage().size();
    // Without its image the button keeps the size it was given, so it stays tappable;
    // only a button never given a size fits its title.
    if (mCustomSize.width > 0 || mCustomSize.height > 0) return mCustomSize;
    return mTitle->getContentSize();
}

void Button::onSizeChanged() {
    Size s = getContentSize();
    for (auto& r : {mNormal, mPressed, mDisabled}) {
        r->setPosition(s.width / 2, s.height / 2);
        r->setContentSize(s);
    }
    mTitle->setPosition(s.width / 2, s.height / 2);
}

void Button::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const Button&>(model);
    mScale9 = m.mScale9;
    mInsets = m.mInsets;
    auto copyImage = [&](const Scale9SpritePtr& from, const Scale9SpritePtr& to) {
        const auto& img = from->getImage();
        if (img.empty()) to->clearImage();
        else to->setImage(img.name, img.type);
        to->setScale9Enabled(mScale9);
        to->setCapInsets(mInsets);
    };
    copyImage(m.mNormal, mNormal);
    copyImage(m.mPressed, mPressed);
    copyImage(m.mDisabled, mDisabled);
    auto& t = *m.mTitle;
    mTitle->setFontName(t.getFontName());
    mTitle->setFontSize(t.getFontSize());
    mTitle->setTextColor(t.getTextColor());
    if (t.hasOutline()) mTitle->enableOutline(t.getOutlineColor(), t.getOutlineSize());
    mTitle->setAdditionalKerning(t.getAdditionalKerning());
    mTitle->setString(t.getString());
    onSizeChanged();
    onPressStateChanged();
}

}  // namespace plat
