// Text widgets: Text (a font label with outline, a fixed wrapping area or its own size,
// alignment), TextAtlas (digits from a character-map image), TextBMFont (bitmap font).
#pragma once

#include "platform/ui/bitmap_font.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace plat {

class Text : public Widget {
public:
    Text();
    static std::shared_ptr<Text> create(const std::string& text = "", const std::string& font = "",
                                        float fontSize = 20);
    const char* kindName() const override { return "Text"; }

    // Sets the text as given; no markup or escapes are interpreted.
    void setString(std::string_view text);
    const std::string& getString() const { return mLabel->getString(); }
    size_t getStringLength() const { return utf8Length(getString()); }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return mLabel->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return mLabel->getFontSize(); }
    void setTextColor(Color4B c) { mLabel->setTextColor(c); }
    Color4B getTextColor() const { return mLabel->getTextColor(); }
    void enableOutline(Color4B color, int size = 1) { mLabel->enableOutline(color, size); }
    void disableOutline() { mLabel->disableOutline(); }
    void enableShadow(Color4B color = Color4B(0, 0, 0, 128), Vec2 offset = Vec2(2, -2)) {
        mLabel->enableShadow(color, offset);
    }
    void setTextAreaSize(Size s);
    Size getTextAreaSize() const { return mArea; }
    void setTextHorizontalAlignment(TextHAlignment a) { mLabel->setHorizontalAlignment(a); }
    void setTextVerticalAlignment(TextVAlignment a) { mLabel->setVerticalAlignment(a); }
    TextHAlignment getTextHorizontalAlignment() const { return mLabel->getHorizontalAlignment(); }
    TextVAlignment getTextVerticalAlignment() const { return mLabel->getVerticalAlignment(); }
    // Size the text takes (its lines), whatever the area.
    Size getAutoRenderSize() const { return mLabel->getTextSize(); }
    LabelPtr getVirtualRenderer() const { return mLabel; }
    Size getVirtualRendererSize() const override { return mLabel->getContentSize(); }
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    WidgetPtr createCloneInstance() const override { return makeNode<Text>(); }
    void copyKindProperties(const Widget& model) override;
    void onSizeChanged() override;
    void refit();

    LabelPtr mLabel;
    Size mArea;
};
using TextPtr = std::shared_ptr<Text>;

// Digits drawn from a character map: glyphs of a fixed width and height in one image,
// laid out from `startChar` on.
class TextAtlas : public Widget {
public:
    TextAtlas();
    static std::shared_ptr<TextAtlas> create(const std::string& text, const std::string& charMap, int itemWidth,
                                             int itemHeight, const std::string& startChar);
    const char* kindName() const override { return "TextAtlas"; }
    void setProperty(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    const std::string& getCharMapFile() const { return mCharMap; }
    int getItemWidth() const { return mItemWidth; }
    int getItemHeight() const { return mItemHeight; }
    char getStartChar() const { return mStartChar; }
    // Glyph index of each character of the text in the map (negative: not in the map).
    std::vector<int> glyphIndexes() const;
    Size getVirtualRendererSize() const override;

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<TextAtlas>(); }
    void copyKindProperties(const Widget& model) override;

    std::string mText, mCharMap;
    int mItemWidth = 0, mItemHeight = 0;
    char mStartChar = '0';
};

// Text in a bitmap font file, measured with the font's advances, kerning and line
// height. Without a usable font it falls back to the default font at size 20.
class TextBMFont : public Widget {
public:
    TextBMFont();
    static std::shared_ptr<TextBMFont> create(const std::string& text = "", const std::string& fontFile = "");
    const char* kindName() const override { return "TextBMFont"; }
    void setFntFile(const std::string& file);
    const std::string& getFntFile() const { return mFile; }
    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    // Null while the file is missing or not a font.
    const BitmapFontPtr& getBitmapFont() const { return mFont; }
    Size getVirtualRendererSize() const override;

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<TextBMFont>(); }
    void copyKindProperties(const Widget& model) override;

    std::string mText, mFile;
    BitmapFontPtr mFont;
};

}  // namespace plat
