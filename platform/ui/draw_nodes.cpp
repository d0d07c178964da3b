/*
 * Builds a colour-filled layer, a list of vector primitives and a clipping node. Drawing calls
 * paint nothing themselves: each appends a record to one list, which keeps call order and grows
 * until it is cleared.
 */
#include "platform/ui/draw_nodes.h"

#include "platform/core/director.h"

namespace plat {

LayerColor::LayerColor() { mAnchor = Vec2(0, 0); }

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float w, float h) {
    auto l = std::make_shared<LayerColor>();
    l->setColor(Color3B(color.r, color.g, color.b));
    l->setOpacity(color.a);
    // Both sides must be above 0 to count: a width of 100 with a height of 0 gives the whole
    // visible size, not a strip 100 wide.
    Size s = w > 0 && h > 0 ? Size(w, h) : Director::instance().getVisibleSize();
    l->setContentSize(s);
    return l;
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4B color) {
    mPrims.push_back({Kind::SEGMENT, {from, to}, radius, color, color});
}

void DrawNode::drawRect(Vec2 origin, Vec2 dest, Color4B color) {
    // The transparent fill leaves just a border of width 1.
    mPrims.push_back({Kind::RECT, {origin, dest}, 1, Color4B(0, 0, 0, 0), color});
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 dest, Color4B color) {
    mPrims.push_back({Kind::SOLID_RECT, {origin, dest}, 0, color, color});
}

void DrawNode::drawPolygon(std::vector<Vec2> points, Color4B fill, float borderWidth, Color4B border) {
    if (points.size() < 3) return;  // not a polygon
    mPrims.push_back({Kind::POLYGON, std::move(points), borderWidth, fill, border});
}

void DrawNode::drawDot(Vec2 at, float radius, Color4B color) {
    mPrims.push_back({Kind::DOT, {at}, radius, color, color});
}

std::shared_ptr<ClippingNode> ClippingNode::create(NodePtr stencil) {
    auto c = std::make_shared<ClippingNode>();
    c->setStencil(std::move(stencil));
    return c;
}

}  // namespace plat
