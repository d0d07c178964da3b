/*
 * Keeps an entry's text as UTF-8, edits it by whole characters and mirrors it into a label over a
 * nine-slice background. One focus slot is shared by all boxes, and typing, deleting and
 * submitting do nothing on a box that does not hold it. A touch released inside opens the
 * keyboard; submitting, leaving the scene or another box opening closes it.
 */
#include "platform/ui/edit_box.h"

#include "platform/ui/text_metrics.h"

namespace plat {

namespace {
std::weak_ptr<EditBox>& focus() {
    // Weak, so focus never keeps a box alive; once the box is destroyed, locking this gives null.
    static std::weak_ptr<EditBox> f;
    return f;
}
}  // namespace

EditBox::EditBox() : mBackground(makeNode<Scale9Sprite>()), mLabel(Label::create("", "", 20)) {
    mTouchEnabled = true;
    mAnchor = Vec2(0.5f, 0.5f);
    // Negative orders put the background behind the label, and both behind children added at 0 or
    // above.
    Node::addChild(mBackground, -100);
    Node::addChild(mLabel, -50);
    mLabel->setAnchorPoint(Vec2(0, 0.5f));
    mBackground->setScale9Enabled(true);
}

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& background, TextureResType type) {
    auto e = std::make_shared<EditBox>();
    if (!background.empty()) e->mBackground->setImage(background, type);
    e->setContentSize(size);
    return e;
}

void EditBox::setText(const std::string& text) {
    auto cps = decodeUtf8(text);
    // The limit counts characters, not bytes: with a limit of 3, "héllo" becomes "hél". No CHANGED
    // event is fired from here.
    if (mMaxLength > 0 && cps.size() > size_t(mMaxLength)) cps.resize(size_t(mMaxLength));
    mText.clear();
    for (char32_t c : cps) mText += encodeUtf8(c);
    refresh();
}

std::string EditBox::getDisplayedText() const {
    // Tested before the password flag, so an empty password box still shows its placeholder in
    // clear.
    if (mText.empty()) return mPlaceholder;
    if (mPassword) return std::string(utf8Length(mText), '*');
    return mText;
}

void EditBox::refresh() { mLabel->setString(getDisplayedText()); }

void EditBox::onSizeChanged() {
    Size s = getContentSize();
    mBackground->setPosition(s.width / 2, s.height / 2);
    mBackground->setPreferredSize(s);
    mLabel->setPosition(4, s.height / 2);
}

void EditBox::fire(EventType t) {
    if (!mHandler) return;
    // The handler may drop the last outside reference to this box or install another handler, so
    // the box is held and a copy of the handler is called.
    NodePtr keep = self();
    auto h = mHandler;
    h(t, this);
}

std::shared_ptr<EditBox> EditBox::focused() { return focus().lock(); }

bool EditBox::isEditing() const { return focused().get() == this; }

void EditBox::openKeyboard() {
    if (isEditing()) return;
    // The other box reports ENDED before this one takes focus and reports BEGAN.
    if (auto other = focused()) other->closeKeyboard();
    focus() = std::static_pointer_cast<EditBox>(self());
    fire(EventType::BEGAN);
}

void EditBox::closeKeyboard() {
    if (!isEditing()) return;
    // Cleared before the event, so a handler that calls closeKeyboard again returns at once
    // instead of recursing.
    focus().reset();
    fire(EventType::ENDED);
}

bool EditBox::accepts(char32_t cp) const {
    switch (mMode) {
        case InputMode::NUMERIC:
        case InputMode::PHONE_NUMBER:
            return cp >= '0' && cp <= '9';
        case InputMode::DECIMAL:
            return (cp >= '0' && cp <= '9') || cp == '.';
        default:
            return cp != '\n' && cp != '\r';
    }
}

void EditBox::insertText(const std::string& utf8) {
    if (!isEditing()) return;
    std::string before = mText;
    size_t len = utf8Length(mText);
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n' || cp == '\r') {
            submit();
            return;
        }
        // Refused characters are skipped, not fatal to the rest: "1a2" in NUMERIC mode adds "12".
        if (!accepts(cp) || (mMaxLength > 0 && len >= size_t(mMaxLength))) continue;
        mText += encodeUtf8(cp);
        ++len;
    }
    if (mText == before) return;
    refresh();
    fire(EventType::CHANGED);
}

void EditBox::deleteBackward() {
    if (!isEditing() || mText.empty()) return;
    auto cps = decodeUtf8(mText);
    // Drops a whole code point, so a character of several bytes is never cut in half.
    cps.pop_back();
    mText.clear();
    for (char32_t c : cps) mText += encodeUtf8(c);
    refresh();
    fire(EventType::CHANGED);
}

void EditBox::submit() {
    if (!isEditing()) return;
    // An ENDED handler may release the box, and RETURN still has to be fired on it afterwards.
    NodePtr keep = self();
    closeKeyboard();
    fire(EventType::RETURN);
}

void EditBox::onTouchEnded(Touch& touch) {
    // Decided before the base class handles the touch, so nothing that runs there can alter the
    // answer.
    bool inside = !mPressCancelled && hitTest(touch.location) && mEnabled;
    NodePtr keep = self();
    Widget::onTouchEnded(touch);
    if (inside) openKeyboard();
}

void EditBox::onExit() {
    closeKeyboard();
    Widget::onExit();
}

void EditBox::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const EditBox&>(model);
    auto& bg = m.mBackground->getImage();
    if (!bg.empty()) mBackground->setImage(bg.name, bg.type);
    mPlaceholder = m.mPlaceholder;
    mPlaceholderColor = m.mPlaceholderColor;
    mMaxLength = m.mMaxLength;
    mMode = m.mMode;
    mPassword = m.mPassword;
    mLabel->setFontName(m.mLabel->getFontName());
    mLabel->setFontSize(m.mLabel->getFontSize());
    mLabel->setTextColor(m.mLabel->getTextColor());
    // Comes last because it trims to the copied length limit and redraws with the copied
    // placeholder and password flag.
    setText(m.mText);
}

}  // namespace plat
