/*
 * Sizes and copies three text widgets. Text hands the string and its style to a child label, and
 * changes to string, font, font size or size mode run through refit, which fits the widget to the
 * label or the label to the widget. TextAtlas and TextBMFont own no label: they store the string
 * and recompute their size from cell dimensions or font layout whenever an input changes. On
 * cloning, copyKindProperties carries the model's state over and measures last.
 */
#include "platform/ui/text.h"

#include "platform/core/log.h"

namespace plat {

Text::Text() : mLabel(makeNode<Label>()) {  // no text, no font, size 20, as a new label is
    mIgnoreSize = true;
    mChildren.reserve(1);  // its label alone, as an image's list holds its image alone
    Node::addChild(mLabel, -50);
    refit();
}

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float fontSize) {
    auto t = makeNode<Text>();
    // Set on the label directly, so the size is fitted just once, by setString below.
    t->mLabel->setFontName(font);
    t->mLabel->setFontSize(fontSize);
    t->setString(text);
    return t;
}

void Text::setString(std::string_view text) {
    mLabel->setString(text);
    refit();
}

void Text::setFontName(const std::string& font) {
    mLabel->setFontName(font);
    refit();
}

void Text::setFontSize(float size) {
    mLabel->setFontSize(size);
    refit();
}

void Text::setTextAreaSize(Size s) {
    // Stored before the resize, since onSizeChanged reads it to decide whether the label keeps its
    // own dimensions.
    mArea = s;
    mLabel->setDimensions(s.width, s.height);
    mIgnoreSize = false;
    Widget::setContentSize(s);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    if (ignore) {
        // Without this the label would keep wrapping at the old area, and the widget would take
        // that size instead of the text's.
        mArea = Size();
        mLabel->setDimensions(0, 0);
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    refit();
}

// While mIgnoreSize is set the widget takes the label's size; otherwise its size stands and only
// the label adapts.
void Text::refit() {
    if (mIgnoreSize) Node::setContentSize(mLabel->getContentSize());
    onSizeChanged();
}

// Centres the label: a 200 by 50 widget puts it at (100, 25).
void Text::onSizeChanged() {
    Size s = getContentSize();
    // A fixed size without an explicit area still wraps at its width.
    if (!mIgnoreSize && mArea.width <= 0) mLabel->setDimensions(s.width, s.height);
    mLabel->setPosition(s.width / 2, s.height / 2);
}

void Text::copyKindProperties(const Widget& model) {
    // The cast is unchecked, so the model must be a Text.
    auto& m = static_cast<const Text&>(model);
    auto& l = *m.mLabel;
    mLabel->setFontName(l.getFontName());
    mLabel->setFontSize(l.getFontSize());
    mLabel->setTextColor(l.getTextColor());
    if (l.hasOutline()) mLabel->enableOutline(l.getOutlineColor(), l.getOutlineSize());
    if (l.hasShadow()) mLabel->enableShadow(l.getShadowColor(), l.getShadowOffset());
    mLabel->setHorizontalAlignment(l.getHorizontalAlignment());
    mLabel->setVerticalAlignment(l.getVerticalAlignment());
    mLabel->setAdditionalKerning(l.getAdditionalKerning());
    mArea = m.mArea;
    mLabel->setDimensions(l.getDimensions().width, l.getDimensions().height);
    mLabel->setString(l.getString());
    // Comes last because it measures the label with everything copied above.
    refit();
}

TextAtlas::TextAtlas() = default;

std::shared_ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMap, int itemWidth,
                                             int itemHeight, const std::string& startChar) {
    auto t = std::make_shared<TextAtlas>();
    t->setProperty(text, charMap, itemWidth, itemHeight, startChar);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                            const std::string& startChar) {
    mCharMap = charMap;
    // A negative width would wrap to a huge value when multiplied by the unsigned text length.
    mItemWidth = itemWidth > 0 ? itemWidth : 0;
    mItemHeight = itemHeight > 0 ? itemHeight : 0;
    mStartChar = startChar.empty() ? '0' : startChar[0];
    // Must follow the cell sizes, which it uses to compute the content size.
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    mText = text;
    Node::setContentSize(getVirtualRendererSize());
}

std::vector<int> TextAtlas::glyphIndexes() const {
    std::vector<int> out;
    // With start '0', "7" gives 7 and "." gives -2. The unsigned casts keep bytes from 0x80 up
    // positive.
    for (char c : mText) out.push_back(int(static_cast<unsigned char>(c)) - int(static_cast<unsigned char>(mStartChar)));
    return out;
}

// Counts bytes, one cell each: "123" with 10 by 16 cells is 30 by 16.
Size TextAtlas::getVirtualRendererSize() const { return Size(float(mItemWidth * mText.size()), float(mItemHeight)); }

void TextAtlas::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const TextAtlas&>(model);
    mCharMap = m.mCharMap;
    mItemWidth = m.mItemWidth;
    mItemHeight = m.mItemHeight;
    mStartChar = m.mStartChar;
    setString(m.mText);
}

TextBMFont::TextBMFont() = default;

std::shared_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile) {
    auto t = std::make_shared<TextBMFont>();
    t->setFntFile(fontFile);
    t->setString(text);
    return t;
}

void TextBMFont::setFntFile(const std::string& file) {
    mFile = file;
    mFont = BitmapFontCache::instance().get(file);
    if (!mFont && !file.empty()) log::debug("TextBMFont " + file + ": drawn with the default font", 1);
    Node::setContentSize(getVirtualRendererSize());
}

void TextBMFont::setString(const std::string& text) {
    mText = text;
    Node::setContentSize(getVirtualRendererSize());
}

Size TextBMFont::getVirtualRendererSize() const {
    if (mFont) return layoutBitmapText(*mFont, mText).size;
    // Width 0 means lines break only at '\n'.
    return layoutText(mText, "", 20, 0).size;
}

void TextBMFont::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const TextBMFont&>(model);
    mFile = m.mFile;
    // Takes the model's font as already looked up, so a missing file is not logged again.
    mFont = m.mFont;
    setString(m.mText);
}

}  // namespace plat
