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

void Label::setString(const std::string& text) {
    mText = text;
    relayout();
}

void Label::setFontName(const std::string& font) {
    mFont = font;
    relayout();
}

void Label::setFontSize(float size) {
    mFontSize = size > 0 ? size : 1;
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
    mSpacing = spacing;
    relayout();
}

void Label::setMaxLineWidth(float w) {
    mMaxWidth = w;
    relayout();
}

void Label::setDimensions(float w, float h) {
    mDimensions = Size(w, h);
    relayout();
}

float Label::getLineHeight() const { return textMetrics().lineHeight(mFont, mFontSize); }

void Label::relayout() {
    float wrap = mDimensions.width > 0 ? mDimensions.width : mMaxWidth;
    TextLayout t = layoutText(mText, mFont, mFontSize, wrap, mSpacing);
    mLines = std::move(t.lines);
    mTextSize = t.size;
    if (mText.empty()) mTextSize = Size(0, 0);
    Size s = mTextSize;
    if (mDimensions.width > 0) s.width = mDimensions.width;
    if (mDimensions.height > 0) s.height = mDimensions.height;
    mContentSize = s;
}

}  // namespace plat
