// Plain drawing nodes: a coloured rectangle layer, vector primitives, and clipping
// (by a stencil node's shape or by a rectangle).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/node.h"

namespace plat {

class LayerColor : public Node {
public:
    LayerColor();
    // A size of 0 fills the visible area.
    static std::shared_ptr<LayerColor> create(Color4B color = Color4B(0, 0, 0, 0), float w = 0, float h = 0);
    const char* kindName() const override { return "LayerColor"; }
    Color4B getFillColor() const { return Color4B(mColor.r, mColor.g, mColor.b, mOpacity); }
};

class DrawNode : public Node {
public:
    enum class Kind { SEGMENT, RECT, SOLID_RECT, POLYGON, DOT };
    struct Primitive {
        Kind kind;
        std::vector<Vec2> points;  // segment: 2; rects: origin and opposite corner; polygon: all
        float width = 1;           // line width, border width or dot radius
        Color4B fill, border;
    };
    static std::shared_ptr<DrawNode> create() { return std::make_shared<DrawNode>(); }
    const char* kindName() const override { return "DrawNode"; }
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color);
    void drawLine(Vec2 from, Vec2 to, Color4B color) { drawSegment(from, to, 0.5f, color); }
    void drawRect(Vec2 origin, Vec2 dest, Color4B color);
    void drawSolidRect(Vec2 origin, Vec2 dest, Color4B color);
    void drawPolygon(std::vector<Vec2> points, Color4B fill, float borderWidth, Color4B border);
    void drawDot(Vec2 at, float radius, Color4B color);
    void clear() { mPrims.clear(); }
    const std::vector<Primitive>& getPrimitives() const { return mPrims; }

private:
    std::vector<Primitive> mPrims;
};

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(NodePtr stencil = nullptr);
    const char* kindName() const override { return "ClippingNode"; }
    // Children draw only where the stencil draws (or only where it does not, inverted);
    // stencil pixels at or below the alpha threshold do not count.
    void setStencil(NodePtr stencil) { mStencil = std::move(stencil); }
    NodePtr getStencil() const { return mStencil; }
    void setInverted(bool on) { mInverted = on; }
    bool isInverted() const { return mInverted; }
    void setAlphaThreshold(float t) { mAlpha = t; }
    float getAlphaThreshold() const { return mAlpha; }
    // Rectangle clipping in this node's coordinates, used instead of a stencil when set.
    void setClippingRegion(Rect r) { mRegion = r; mHasRegion = true; }
    void clearClippingRegion() { mHasRegion = false; }
    bool hasClippingRegion() const { return mHasRegion; }
    Rect getClippingRegion() const { return mRegion; }

private:
    NodePtr mStencil;
    bool mInverted = false;
    float mAlpha = 1;
    Rect mRegion;
    bool mHasRegion = false;
};

}  // namespace plat
