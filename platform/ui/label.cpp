#include "platform/ui/label.h"

namespace plat {

Label::Label() {
    mAnchor = Vec2(0.5f, 0.5f);
    relayout();
}

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& font, float fontSize) {
    auto l = std::make_shared<Label>();
    l->mFont = font;
    l->mFontSize = fontSize;
    l->setString(text);
    return l;
}

// Setters that change nothing skip the layout: builders set every property of a new
// label, most of them to what it already holds.
void Label::setString(const std::string& text) {
    if (text == mText) return;
    mText = text;
    relayout();
}

void Label::setFontName(const std::string& font) {
    if (font == mFont) return;
    mFont = font;
    relayout();
}

void Label::setFontSize(float size) {
    float next = size > 0 ? size : 1;
    if (next == mFontSize) return;
    mFontSize = next;
    relayout();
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
    relayout();
}

void Label::setMaxLineWidth(float w) {
    if (w == mMaxWidth) return;
    mMaxWidth = w;
    relayout();
}

void Label::setDimensions(float w, float h) {
    if (w == mDimensions.width && h == mDimensions.height) return;
    mDimensions = Size(w, h);
    relayout();
}

float Label::getLineHeight() const { return textMetrics().lineHeight(mFont, mFontSize); }

void Label::relayout() {
    if (mText.empty()) {
        // What the layout gives for no text (one empty line), without measuring anything.
        mLines.assign(1, std::string());
        mTextSize = Size(0, 0);
    } else {
        float wrap = mDimensions.width > 0 ? mDimensions.width : mMaxWidth;
        TextLayout t = layoutText(mText, mFont, mFontSize, wrap, mSpacing);
        mLines = std::move(t.lines);
        mTextSize = t.size;
    }
    Size s = mTextSize;
    if (mDimensions.width > 0) s.width = mDimensions.width;
    if (mDimensions.height > 0) s.height = mDimensions.height;
    mContentSize = s;
}

}  // namespace plat
