// Rich text: runs of styled text, images, custom nodes and line breaks, laid out in
// lines through the text metrics, wrapped at a width unless sizing to content. The
// laid-out placements become child nodes (labels, sprites, the custom nodes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace plat {

struct RichElement {
    enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };
    Type type = Type::TEXT;
    int tag = 0;
    Color3B color;
    uint8_t opacity = 255;
    std::string text, font;
    float fontSize = 20;
    Color4B outlineColor{0, 0, 0, 255};
    int outlineSize = -1;  // below 0: no outline
    std::string image;
    TextureResType imageType = TextureResType::LOCAL;
    Size imageSize;  // 0: the image's own size
    NodePtr node;

    static RichElement makeText(int tag, Color3B color, uint8_t opacity, const std::string& text,
                                const std::string& font, float fontSize, int outlineSize = -1,
                                Color4B outlineColor = Color4B(0, 0, 0, 255));
    static RichElement makeImage(int tag, Color3B color, uint8_t opacity, const std::string& image,
                                 TextureResType type = TextureResType::PLIST, Size size = Size());
    static RichElement makeCustom(int tag, Color3B color, uint8_t opacity, NodePtr node);
    static RichElement makeNewLine(int tag);
};

// One placed placement: a text run on one line, an image or a custom node.
struct RichPlacement {
    size_t element = 0;
    size_t line = 0;
    std::string text;  // for text runs
    Rect rect;         // in the widget's coordinates (y up)
    NodePtr node;      // the child that draws it
};

class RichText : public Widget {
public:
    RichText();
    static std::shared_ptr<RichText> create() { return std::make_shared<RichText>(); }
    const char* kindName() const override { return "RichText"; }

    void pushBackElement(RichElement e);
    void insertElement(RichElement e, size_t index);
    void removeElement(size_t index);
    void removeAllElements();
    const std::vector<RichElement>& getElements() const { return mElements; }

    // A width above 0 wraps lines there and fixes the widget's width.
    void setWrapWidth(float w);
    float getWrapWidth() const { return mWrapWidth; }
    void setVerticalSpace(float gap);
    float getVerticalSpace() const { return mGap; }
    // Sizing to content: no wrapping, the widget takes the size of its lines.
    void ignoreContentAdaptWithSize(bool ignore) override;

    // Lays out now (every change marks it; drawing and reads of the size lay out).
    void formatText();
    const std::vector<RichPlacement>& getPlacements();
    size_t getLineCount();
    Size getContentSize() const override;
    float getRealHeight() { formatText(); return mLaidOut.height; }

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<RichText>(); }
    void copyKindProperties(const Widget& model) override;

    std::vector<RichElement> mElements;
    std::vector<RichPlacement> mPlaced;
    std::vector<NodePtr> mPlacedNodes;
    float mWrapWidth = 0, mGap = 0;
    size_t mLines = 0;
    bool mDirty = true;
    Size mLaidOut;
};
using RichTextPtr = std::shared_ptr<RichText>;

}  // namespace plat
