#include "platform/ui/rich_text.h"

#include <algorithm>

#include "platform/ui/text_metrics.h"

namespace plat {

RichElement RichElement::makeText(int tag, Color3B color, uint8_t opacity, const std::string& text,
                                  const std::string& font, float fontSize, int outlineSize, Color4B outlineColor) {
    RichElement e;
    e.type = Type::TEXT;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.text = text;
    e.font = font;
    e.fontSize = fontSize > 0 ? fontSize : 1;
    e.outlineSize = outlineSize;
    e.outlineColor = outlineColor;
    return e;
}

RichElement RichElement::makeImage(int tag, Color3B color, uint8_t opacity, const std::string& image,
                                   TextureResType type, Size size) {
    RichElement e;
    e.type = Type::IMAGE;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.image = image;
    e.imageType = type;
    e.imageSize = size;
    return e;
}

RichElement RichElement::makeCustom(int tag, Color3B color, uint8_t opacity, NodePtr node) {
    RichElement e;
    e.type = Type::CUSTOM;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.node = std::move(node);
    return e;
}

RichElement RichElement::makeNewLine(int tag) {
    RichElement e;
    e.type = Type::NEWLINE;
    e.tag = tag;
    return e;
}

RichText::RichText() { mIgnoreSize = true; }

void RichText::pushBackElement(RichElement e) { insertElement(std::move(e), mElements.size()); }

void RichText::insertElement(RichElement e, size_t index) {
    mElements.insert(mElements.begin() + long(std::min(index, mElements.size())), std::move(e));
    mDirty = true;
}

void RichText::removeElement(size_t index) {
    if (index >= mElements.size()) return;
    mElements.erase(mElements.begin() + long(index));
    mDirty = true;
}

void RichText::removeAllElements() {
    mElements.clear();
    mDirty = true;
}

void RichText::setWrapWidth(float w) {
    mWrapWidth = w;
    mIgnoreSize = w <= 0;
    mDirty = true;
}

void RichText::setVerticalSpace(float gap) {
    mGap = gap;
    mDirty = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    mIgnoreSize = ignore;
    if (!ignore && mWrapWidth <= 0) mWrapWidth = mCustomSize.width;
    mDirty = true;
}

Size RichText::getContentSize() const {
    const_cast<RichText*>(this)->formatText();
    return mContentSize;
}

const std::vector<RichPlacement>& RichText::getPlacements() {
    formatText();
    return mPlaced;
}

size_t RichText::getLineCount() {
    formatText();
    return mLines;
}

void RichText::formatText() {
    if (!mDirty) return;
    mDirty = false;
    for (auto& n : mPlacedNodes) Node::removeChild(n);
    mPlacedNodes.clear();
    mPlaced.clear();

    const TextMetrics& m = textMetrics();
    float wrap = mIgnoreSize ? 0 : mWrapWidth;
    struct Line {
        float width = 0, height = 0;
        std::vector<size_t> placements;
    };
    std::vector<Line> lines(1);
    auto place = [&](RichPlacement p, float w, float h) {
        Line& l = lines.back();
        p.line = lines.size() - 1;
        p.rect = Rect(l.width, 0, w, h);
        l.width += w;
        l.height = std::max(l.height, h);
        l.placements.push_back(mPlaced.size());
        mPlaced.push_back(std::move(p));
    };
    auto newLine = [&] { lines.emplace_back(); };

    for (size_t i = 0; i < mElements.size(); ++i) {
        const RichElement& e = mElements[i];
        if (e.type == RichElement::Type::NEWLINE) {
            // An empty line still has the height of the text before it.
            if (lines.back().height == 0 && !mElements.empty()) lines.back().height = m.lineHeight("", 20);
            newLine();
            continue;
        }
        if (e.type == RichElement::Type::TEXT) {
            float lh = m.lineHeight(e.font, e.fontSize);
            std::string run;
            float runW = 0;
            auto flushRun = [&] {
                if (run.empty()) return;
                RichPlacement p;
                p.element = i;
                p.text = run;
                place(std::move(p), runW, lh);
                run.clear();
                runW = 0;
            };
            for (char32_t cp : decodeUtf8(e.text)) {
                if (cp == '\n') {
                    flushRun();
                    if (lines.back().height == 0) lines.back().height = lh;
                    newLine();
                    continue;
                }
                float cw = m.charWidth(cp, e.font, e.fontSize);
                if (wrap > 0 && lines.back().width + runW + cw > wrap + 0.01f &&
                    (lines.back().width + runW) > 0) {
                    flushRun();
                    newLine();
                }
                run += encodeUtf8(cp);
                runW += cw;
            }
            flushRun();
            continue;
        }
        Size s;
        RichPlacement p;
        p.element = i;
        if (e.type == RichElement::Type::IMAGE) {
            auto sprite = makeNode<Sprite>();
            if (e.imageType == TextureResType::PLIST) sprite->setSpriteFrame(e.image);
            else sprite->setTexture(e.image);
            s = e.imageSize.width > 0 && e.imageSize.height > 0 ? e.imageSize : sprite->getContentSize();
            if (e.imageSize.width > 0 && sprite->getContentSize().width > 0) {
                sprite->setScaleX(s.width / sprite->getContentSize().width);
                sprite->setScaleY(s.height / sprite->getContentSize().height);
            }
            p.node = sprite;
        } else if (e.node) {
            s = e.node->getContentSize();
            s = Size(s.width * e.node->getScaleX(), s.height * e.node->getScaleY());
            p.node = e.node;
        } else {
            continue;
        }
        if (wrap > 0 && lines.back().width > 0 && lines.back().width + s.width > wrap + 0.01f) newLine();
        place(std::move(p), s.width, s.height);
    }
    if (lines.size() > 1 && lines.back().placements.empty() && lines.back().height == 0) lines.pop_back();

    // Lines stack from the top; every placement sits on its line's bottom.
    float total = 0, widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        total += lines[i].height + (i ? mGap : 0);
        widest = std::max(widest, lines[i].width);
    }
    float top = total;
    for (size_t i = 0; i < lines.size(); ++i) {
        float bottom = top - lines[i].height;
        for (size_t pi : lines[i].placements) mPlaced[pi].rect.origin.y = bottom;
        top = bottom - mGap;
    }
    mLines = lines.size();
    if (mElements.empty()) {
        mLines = 0;
        total = 0;
    }
    mLaidOut = Size(widest, total);
    mContentSize = Size(wrap > 0 ? wrap : widest, total);

    for (auto& p : mPlaced) {
        const RichElement& e = mElements[p.element];
        if (e.type == RichElement::Type::TEXT) {
            auto l = Label::create(p.text, e.font, e.fontSize);
            l->setTextColor(Color4B(e.color.r, e.color.g, e.color.b, e.opacity));
            if (e.outlineSize >= 0) l->enableOutline(e.outlineColor, e.outlineSize);
            p.node = l;
        }
        p.node->setAnchorPoint(Vec2(0, 0));
        if (e.type == RichElement::Type::IMAGE) p.node->setAnchorPoint(Vec2(0, 0));
        p.node->setPosition(p.rect.origin);
        if (e.type != RichElement::Type::CUSTOM) {
            p.node->setColor(e.color);
            p.node->setOpacity(e.opacity);
        }
        if (p.node->getParent()) p.node->removeFromParent(false);
        Node::addChild(p.node);
        mPlacedNodes.push_back(p.node);
    }
}

void RichText::copyKindProperties(const Widget& model) {
    auto& m = static_cast<const RichText&>(model);
    mElements = m.mElements;
    // Custom nodes cannot be shared between two parents; the clone leaves them out.
    std::erase_if(mElements, [](const RichElement& e) { return e.type == RichElement::Type::CUSTOM; });
    mWrapWidth = m.mWrapWidth;
    mGap = m.mGap;
    mDirty = true;
}

}  // namespace plat
