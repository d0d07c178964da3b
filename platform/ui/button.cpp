#include "platform/ui/button.h"

namespace plat {

Button::Button()
    : mNormal(makeNode<Scale9Sprite>()),
      mPressed(makeNode<Scale9Sprite>()),
      mDisabled(makeNode<Scale9Sprite>()),
      mTitle(Label::create("", "", 14)) {
    mTouchEnabled = true;
    mIgnoreSize = true;
    mChildren.reserve(4);
    Node::addChild(mNormal, -100);
    Node::addChild(mPressed, -100);
    Node::addChild(mDisabled, -100);
    Node::addChild(mTitle, -50);
    onPressStateChanged();
}

// Each image and the title are let go twice (here and from the child list), each time
// with a locked count update that waits for its miss: asking for all four first lets
// those misses overlap.
Button::~Button() {
    for (const Node* n : {static_cast<const Node*>(mNormal.get()), static_cast<const Node*>(mPressed.get()),
                          static_cast<const Node*>(mDisabled.get()), static_cast<const Node*>(mTitle.get())})
        nodemem::prefetchNode(n);
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto b = makeNode<Button>();
    // A new button already shows no image: loading three empty names would change nothing.
    if (!normal.empty() || !pressed.empty() || !disabled.empty()) b->loadTextures(normal, pressed, disabled, type);
    return b;
}

void Button::setImageOf(Scale9Sprite& r, const std::string& name, TextureResType type) {
    if (name.empty()) r.clearImage();
    else r.setImage(name, type);
    r.setScale9Enabled(mScale9);
    r.setCapInsets(mInsets);
}

void Button::imagesChanged() {
    if (mIgnoreSize) Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
    onPressStateChanged();
}

// The three images first, then one refit: sizes and the shown image depend only on
// the final state.
void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    setImageOf(*mNormal, normal, type);
    setImageOf(*mPressed, pressed, type);
    setImageOf(*mDisabled, disabled, type);
    imagesChanged();
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    setImageOf(*mNormal, name, type);
    imagesChanged();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    setImageOf(*mPressed, name, type);
    imagesChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    setImageOf(*mDisabled, name, type);
    imagesChanged();
}

const Scale9SpritePtr& Button::currentImage() const {
    if ((!mBright || !mEnabled) && !mDisabled->getImage().empty()) return mDisabled;
    if (mHighlighted && !mPressed->getImage().empty()) return mPressed;
    return mNormal;
}

Scale9SpritePtr Button::getCurrentRenderer() const { return currentImage(); }

void Button::onPressStateChanged() {
    Scale9Sprite* current = currentImage().get();
    for (Scale9Sprite* r : renderers()) r->setVisible(r == current);
}

void Button::setEnabled(bool on) {
    Widget::setEnabled(on);
    onPressStateChanged();
}

void Button::setScale9Enabled(bool on) {
    mScale9 = on;
    for (Scale9Sprite* r : renderers()) r->setScale9Enabled(on);
    if (on) ignoreContentAdaptWithSize(false);
    onSizeChanged();
}

void Button::setCapInsets(Rect insets) {
    mInsets = insets;
    for (Scale9Sprite* r : renderers()) r->setCapInsets(insets);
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
    for (Scale9Sprite* r : renderers()) {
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
