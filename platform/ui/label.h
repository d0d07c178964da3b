// A text node: font, size, colour, outline, shadow, wrapping and alignment, laid out
// through the text metrics service. The laid-out lines are readable by the renderer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/text_metrics.h"

namespace plat {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    Label();
    static std::shared_ptr<Label> create(const std::string& text = "", const std::string& font = "",
                                         float fontSize = 20);
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& font, float fontSize) {
        return create(text, font, fontSize);
    }
    const char* kindName() const override { return "Label"; }

    void setString(std::string_view text);
    const std::string& getString() const { return mText; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return mFont; }
    void setFontSize(float size);
    float getFontSize() const { return mFontSize; }
    void setTextColor(Color4B c) { mTextColor = c; }
    Color4B getTextColor() const { return mTextColor; }
    void enableOutline(Color4B color, int size);
    void disableOutline() { mOutlineSize = -1; }
    bool hasOutline() const { return mOutlineSize >= 0; }
    Color4B getOutlineColor() const { return mOutlineColor; }
    int getOutlineSize() const { return mOutlineSize; }
    void enableShadow(Color4B color = Color4B(0, 0, 0, 128), Vec2 offset = Vec2(2, -2));
    void disableShadow() { mShadow = false; }
    bool hasShadow() const { return mShadow; }
    Color4B getShadowColor() const { return mShadowColor; }
    Vec2 getShadowOffset() const { return mShadowOffset; }
    void setAdditionalKerning(float spacing);
    float getAdditionalKerning() const { return mSpacing; }

    // Wrapping: a width above 0 wraps lines; a fixed area (both above 0) also fixes the size.
    void setMaxLineWidth(float w);
    float getMaxLineWidth() const { return mMaxWidth; }
    void setDimensions(float w, float h);
    Size getDimensions() const { return mDimensions; }
    void setHorizontalAlignment(TextHAlignment a) { mHAlign = a; }
    void setVerticalAlignment(TextVAlignment a) { mVAlign = a; }
    TextHAlignment getHorizontalAlignment() const { return mHAlign; }
    TextVAlignment getVerticalAlignment() const { return mVAlign; }

    // The text is laid out when one of these first asks after a change, not per setter:
    // builders set font, size, text and area one after another.
    const std::vector<std::string>& getLines() const;
    float getLineHeight() const;
    // Size of the text itself, whatever the fixed area.
    Size getTextSize() const;
    Size getContentSize() const override;
    void setContentSize(Size s) override;

private:
    void invalidateLayout() { mLayoutDirty = true; }
    void layoutIfNeeded() const;
    void relayout();
    float wrapWidth() const { return mDimensions.width > 0 ? mDimensions.width : mMaxWidth; }
    bool mLayoutDirty = false;
    mutable bool mLinesStale = false;
    std::string mText, mFont;
    // Beside the texts: a dying label reads these three and none of the settings
    // below, so in a large tree it touches a line fewer. The lines are made by the
    // first draw: a pointer keeps the many labels never drawn a granule smaller.
    mutable std::unique_ptr<std::vector<std::string>> mLines;
    float mFontSize = 20;
    Color4B mTextColor;
    Color4B mOutlineColor{0, 0, 0, 255};
    int mOutlineSize = -1;
    bool mShadow = false;
    Color4B mShadowColor{0, 0, 0, 128};
    Vec2 mShadowOffset{2, -2};
    float mSpacing = 0;
    float mMaxWidth = 0;
    Size mDimensions;
    TextHAlignment mHAlign = TextHAlignment::LEFT;
    TextVAlignment mVAlign = TextVAlignment::TOP;
    Size mTextSize;
};
using LabelPtr = std::shared_ptr<Label>;

}  // namespace plat
