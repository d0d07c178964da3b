#include "platform/ui/label.h"

namespace plat {

Label::Label() { mAnchor = Vec2(0.5f, 0.5f); }

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& font, float fontSize) {
    auto l = makeNode<Label>();
    l->mFont = font;
    l->mFontSize = fontSize;
    l->setString(text);
    return l;
}

// Setters that change nothing keep the layout: builders set every property of a new
// label, most of them to what it already holds.
void Label::setString(std::string_view text) {
    if (text == mText) return;
    mText.assign(text);
    invalidateLayout();
}

void Label::setFontName(const std::string& font) {
    if (font == mFont) return;
    mFont = font;
    invalidateLayout();
}

void Label::setFontSize(float size) {
    float next = size > 0 ? size : 1;
    if (next == mFontSize) return;
    mFontSize = next;
    invalidateLayout();
}

void Label::enableOutline(Color4B color, int size) {
    mOutlineColor = color;
    mOutlineSize = size < 0 ? 0 : size;
}

void Label::enableShadow(Color4B color, Vec2 offset) {
    mShadow = true;
    mShadowColor = color;
    mShadowOffset = offset;
}

void Label::setAdditionalKerning(float spacing) {
    if (spacing == mSpacing) return;
    mSpacing = spacing;
    invalidateLayout();
}

void Label::setMaxLineWidth(float w) {
    if (w == mMaxWidth) return;
    mMaxWidth = w;
    invalidateLayout();
}

void Label::setDimensions(float w, float h) {
    if (w == mDimensions.width && h == mDimensions.height) return;
    mDimensions = Size(w, h);
    invalidateLayout();
}

float Label::getLineHeight() const { return textMetrics().lineHeight(mFont, mFontSize); }

const std::vector<std::string>& Label::getLines() const {
    layoutIfNeeded();
    // No text lays out as one empty line; shared, so an empty label holds no list.
    static const std::vector<std::string>& oneEmptyLine = *new std::vector<std::string>(1);
    if (mText.empty()) return oneEmptyLine;
    // Only drawing reads the lines; sizes come from the measure alone.
    if (mLinesStale || !mLines) {
        if (!mLines) mLines = std::make_unique<std::vector<std::string>>();
        *mLines = layoutText(mText, mFont, mFontSize, wrapWidth(), mSpacing).lines;
        mLinesStale = false;
    }
    return *mLines;
}

Size Label::getTextSize() const {
    layoutIfNeeded();
    return mTextSize;
}

Size Label::getContentSize() const {
    layoutIfNeeded();
    return mContentSize;
}

// A size set by hand holds until the next change of the text's settings, as before.
void Label::setContentSize(Size s) {
    layoutIfNeeded();
    Node::setContentSize(s);
}

// The cached layout is a pure function of the settings, so filling it from a const
// getter changes nothing a caller can see (every label is made non-const by create).
void Label::layoutIfNeeded() const {
    if (mLayoutDirty) const_cast<Label*>(this)->relayout();
}

void Label::relayout() {
    mLayoutDirty = false;
    if (mText.empty()) {
        // What the layout gives for no text (one empty line), without measuring anything.
        if (mLines) mLines->clear();
        mTextSize = Size(0, 0);
    } else {
        mTextSize = measureText(mText, mFont, mFontSize, wrapWidth(), mSpacing);
        mLinesStale = true;
    }
    Size s = mTextSize;
    if (mDimensions.width > 0) s.width = mDimensions.width;
    if (mDimensions.height > 0) s.height = mDimensions.height;
    mContentSize = s;
}

}  // namespace plat
