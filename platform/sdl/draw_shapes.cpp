// The drawers of the plain drawing nodes: colour layers, vector primitives, mask
// clipping and progress timers.
#include <algorithm>
#include <cmath>

#include "platform/sdl/draw_images.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/progress_timer.h"

namespace plat::sdl {

namespace {
constexpr float kPi = 3.14159265f;

// The +127 before the division rounds to nearest, and 255 leaves the other factor unchanged: 255
// and 200 give (51000 + 127) / 255 = 200, while 128 and 128 give 64.
uint8_t mul8(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); }

// Scales a primitive's own colour by the node's state; the alpha is scaled by the opacity alone.
Color4B tinted(Color4B c, const DrawState& st) {
    return {mul8(c.r, st.color.r), mul8(c.g, st.color.g), mul8(c.b, st.color.b), mul8(c.a, st.opacity)};
}

void drawLayerColor(Renderer& r, Node& n, const DrawState& st) {
    Size s = n.getContentSize();
    fillRect(r, st, Rect(0, 0, s.width, s.height), st.tint());
}

std::vector<Vec2> toWorld(const DrawState& st, const std::vector<Vec2>& pts) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(st.world.apply(p));
    return out;
}

// The corners go round the edge in order, so that a closed polyline or polygon made from them does
// not cross itself.
std::vector<Vec2> rectCorners(Vec2 a, Vec2 b) { return {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}; }

void drawPrimitives(Renderer& r, Node& n, const DrawState& st) {
    auto& canvas = r.canvas();
    for (const auto& p : static_cast<DrawNode&>(n).getPrimitives()) {
        switch (p.kind) {
        case DrawNode::Kind::SEGMENT:
            // A segment with fewer than two points is skipped, since both ends are read by index.
            // Its width is doubled here, while a polygon's border passes its width as it is.
            if (p.points.size() >= 2)
                canvas.drawLine(st.world.apply(p.points[0]), st.world.apply(p.points[1]), p.width * 2,
                                tinted(p.border, st));
            break;
        case DrawNode::Kind::RECT:
            if (p.points.size() >= 2)
                canvas.drawPolyline(toWorld(st, rectCorners(p.points[0], p.points[1])), true, 1, tinted(p.border, st));
            break;
        case DrawNode::Kind::SOLID_RECT:
            if (p.points.size() >= 2) canvas.fillPolygon(toWorld(st, rectCorners(p.points[0], p.points[1])), tinted(p.fill, st));
            break;
        case DrawNode::Kind::POLYGON:
            canvas.fillPolygon(toWorld(st, p.points), tinted(p.fill, st));
            // The border comes after the fill so that it lies over it. Only the points go through
            // the node's transform; the width is passed unscaled.
            if (p.width > 0) canvas.drawPolyline(toWorld(st, p.points), true, p.width, tinted(p.border, st));
            break;
        case DrawNode::Kind::DOT: {
            if (p.points.empty()) break;
            std::vector<Vec2> circle;
            // Twenty-four points, 15 degrees apart. The radius is added before the transform, so a
            // node scaled unevenly shows an ellipse.
            for (int i = 0; i < 24; ++i) {
                float a = 2 * kPi * i / 24;
                circle.push_back(st.world.apply(p.points[0] + Vec2(std::cos(a), std::sin(a)) * p.width));
            }
            // A fill with zero alpha counts as unset, and the border colour is used.
            canvas.fillPolygon(circle, tinted(p.fill.a ? p.fill : p.border, st));
            break;
        }
        }
    }
}

// Children (and the node itself) are drawn to a layer, the stencil to another; the
// first is kept where the second covers it. Rectangle regions use the plain clip.
void clipByStencil(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    auto& clip = static_cast<ClippingNode&>(n);
    // A region wins over a stencil: when one is set, the stencil is not even looked at.
    if (clip.hasClippingRegion()) {
        r.canvas().pushClip(st.world.applyRect(clip.getClippingRegion()));
        inner();
        r.canvas().popClip();
        return;
    }
    NodePtr stencil = clip.getStencil();
    if (!stencil) {
        // Nothing covers: all shows inverted, nothing otherwise.
        if (clip.isInverted()) inner();
        return;
    }
    auto& canvas = r.canvas();
    // When no layer can be had, the children are drawn unclipped.
    if (!canvas.beginLayer()) {
        inner();
        return;
    }
    inner();
    SDL_Texture* content = canvas.endLayer();
    if (!canvas.beginLayer()) {
        // The texture from endLayer belongs to this function, so this early way out must destroy
        // it as well.
        SDL_DestroyTexture(content);
        return;
    }
    // The stencil is drawn with the clipping node's own state, which places it in the same space
    // as the children.
    r.visit(*stencil, st);
    SDL_Texture* mask = canvas.endLayer();
    // A threshold of 1 (the default) counts every drawn pixel.
    float threshold = clip.getAlphaThreshold() >= 1 ? 0 : clip.getAlphaThreshold();
    canvas.compositeMasked(content, mask, threshold, clip.isInverted());
    SDL_DestroyTexture(content);
    SDL_DestroyTexture(mask);
}

// Where a ray from `c` at `angle` (clockwise from up) leaves the box of `s`.
Vec2 rayToBox(Vec2 c, float angle, Size s) {
    float dx = std::sin(angle), dy = std::cos(angle);
    // Keeps the nearest of the sides the ray heads for; the 1e-6 limits skip sides it runs
    // parallel to, which would divide by zero. From (50, 50) in a 100 by 100 box, a quarter turn
    // gives t = 50 and the point (100, 50). The start must lie within the box.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (s.width - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (s.height - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}

void drawProgress(Renderer& r, Node& n, const DrawState& st) {
    auto& p = static_cast<ProgressTimer&>(n);
    SpritePtr sprite = p.getSprite();
    if (!sprite || p.getPercentage() <= 0) return;
    const ImageRef& img = sprite->getImage();
    Size size = p.getContentSize();
    if (!img.frame) {
        r.drawMissing(st, Rect(0, 0, size.width, size.height), img.name);
        return;
    }
    Color3B sc = sprite->getColor();
    Color4B tint{mul8(sc.r, st.color.r), mul8(sc.g, st.color.g), mul8(sc.b, st.color.b),
                 mul8(sprite->getOpacity(), st.opacity)};
    Size shown = shownSize(*img.frame);
    // The frame's own pixels map onto the timer's box.
    DrawState s = st;
    // A 50 by 20 frame on a 100 by 40 timer is scaled by 2 both ways.
    if (size.width > 0 && size.height > 0)
        s.world = st.world * Affine{size.width / shown.width, 0, 0, size.height / shown.height, 0, 0};
    if (p.getType() == ProgressTimer::Type::BAR) {
        Rect b = p.getBarRect();
        float kx = shown.width / std::max(size.width, 1.0f), ky = shown.height / std::max(size.height, 1.0f);
        Rect d(b.minX() * kx, b.minY() * ky, b.size.width * kx, b.size.height * ky);
        // The source rectangle counts y from the top and the destination from the bottom, hence
        // the flip: in a frame 20 high, a strip from 0 to 5 is read from y = 15.
        r.drawFrame(*img.frame, Rect(d.minX(), shown.height - d.maxY(), d.size.width, d.size.height), s, d, tint);
        return;
    }
    // Radial: a fan from the midpoint, clockwise from twelve o'clock (reversed: anticlockwise).
    Vec2 mid = p.getMidpoint();
    Vec2 c(mid.x * shown.width, mid.y * shown.height);
    float sweep = 2 * kPi * p.getPercentage() / 100;
    float dir = p.isReverseDirection() ? -1 : 1;
    // At most 5 degrees a slice: 25 percent sweeps 90 degrees in 18 steps.
    int steps = std::max(2, int(std::ceil(p.getPercentage() / 100 * 72)));
    std::vector<Vec2> tris;
    Vec2 prev = rayToBox(c, 0, shown);
    for (int i = 1; i <= steps; ++i) {
        Vec2 next = rayToBox(c, dir * sweep * i / steps, shown);
        // Each slice is a whole triangle, and starting at the last one's end leaves no gap between
        // them.
        tris.insert(tris.end(), {c, prev, next});
        prev = next;
    }
    r.drawFrameTriangles(*img.frame, tris, s, tint);
}

}  // namespace

void registerShapeDrawers(Renderer& r) {
    r.registerDrawer("LayerColor", drawLayerColor);
    r.registerDrawer("DrawNode", drawPrimitives);
    // Clipping is a wrapper because it must decide when, and whether, the children are drawn.
    r.registerWrapper("ClippingNode", clipByStencil);
    r.registerDrawer("ProgressTimer", drawProgress);
}

}  // namespace plat::sdl
