#include "platform/sdl/draw_images.h"

#include <algorithm>

namespace plat::sdl {

namespace {
// The outline tint: the image's shape in one colour, drawn around it.
void drawOutlineRim(Renderer& r, const SpriteFrame& f, Rect src, const DrawState& st, Rect dest, Color3B c) {
    Color4B tint{c.r, c.g, c.b, st.opacity};
    const float d = 2;
    // Eight copies shifted by 2 local units, straight and diagonal, make the rim; it scales with
    // the node.
    const Vec2 offsets[] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, d}, {-d, d}, {d, -d}};
    for (Vec2 o : offsets) {
        Rect moved(dest.minX() + o.x, dest.minY() + o.y, dest.size.width, dest.size.height);
        r.drawFrame(f, src, st, moved, tint, Blend::Normal, TextureVariant::Silhouette);
    }
}

bool drawPart(Renderer& r, const SpriteFrame& f, Rect src, const DrawState& st, Rect dest, const ImageLook& look) {
    if (dest.size.width <= 0 || dest.size.height <= 0) return true;
    // The rim goes first, so the image itself covers its middle.
    if (look.outline) drawOutlineRim(r, f, src, st, dest, look.outlineColor);
    return r.drawFrame(f, src, st, dest, st.tint(), look.additive ? Blend::Additive : Blend::Normal,
                       look.grey ? TextureVariant::Grey : TextureVariant::Normal);
}
}  // namespace

// Gives the size as seen on screen: a rotated frame stored as 30x50 is shown as 50x30.
Size shownSize(const SpriteFrame& f) {
    return f.rotated ? Size(f.rect.size.height, f.rect.size.width) : f.rect.size;
}

// Mirrors within the box and not about its origin: with a width of 100, x = 30 goes to -30 + 100 =
// 70.
Affine flipTransform(Size size, bool flipX, bool flipY) {
    Affine m;
    if (flipX) {
        m.a = -1;
        m.tx = size.width;
    }
    if (flipY) {
        m.d = -1;
        m.ty = size.height;
    }
    return m;
}

// Each corner is transformed by itself, so a rotated or skewed node fills the right shape. The
// colour's alpha is used as given, without the state's opacity.
void fillRect(Renderer& r, const DrawState& st, Rect l, Color4B c) {
    if (c.a == 0 || l.size.width <= 0 || l.size.height <= 0) return;
    auto& w = st.world;
    r.canvas().fillPolygon({w.apply({l.minX(), l.minY()}), w.apply({l.maxX(), l.minY()}),
                            w.apply({l.maxX(), l.maxY()}), w.apply({l.minX(), l.maxY()})},
                           c);
}

void drawImage(Renderer& r, const ImageRef& img, const DrawState& st, Size box, const ImageLook& look) {
    if (img.empty()) return;
    if (!img.frame) {
        if (look.standIn) r.drawMissing(st, Rect(0, 0, box.width, box.height), img.name, look.node);
        return;
    }
    const SpriteFrame& f = *img.frame;
    Size shown = shownSize(f);
    Size orig = f.originalSize.width > 0 ? f.originalSize : shown;
    // The trimmed rectangle sits at its offset from the centre of the untrimmed box.
    float x = (orig.width - shown.width) / 2 + f.offset.x;
    // For an original of 100x60 trimmed to 80x40 with offset (5, -3), x is 10 + 5 = 15 and y is 10
    // - 3 = 7.
    float y = (orig.height - shown.height) / 2 + f.offset.y;
    DrawState s = st;
    s.world = st.world * flipTransform(orig, look.flipX, look.flipY);
    if (!drawPart(r, f, Rect(0, 0, shown.width, shown.height), s, Rect(x, y, shown.width, shown.height), look) &&
        look.standIn)
        r.drawMissing(st, Rect(0, 0, box.width, box.height), img.name, look.node);
}

void drawStretched(Renderer& r, const ImageRef& img, const DrawState& st, Rect box, const ImageLook& look,
                   const Rect* insets) {
    if (img.empty()) return;
    if (!img.frame) {
        // Even without a size: a missing image must not vanish without a trace.
        if (look.standIn) r.drawMissing(st, box, img.name, look.node);
        return;
    }
    if (box.size.width <= 0 || box.size.height <= 0) return;
    const SpriteFrame& f = *img.frame;
    Size shown = shownSize(f);
    DrawState s = st;
    // Read from the right: flip inside the box, move to the box's corner, then apply the node's
    // transform.
    s.world = st.world * Affine{1, 0, 0, 1, box.minX(), box.minY()} * flipTransform(box.size, look.flipX, look.flipY);
    if (!insets) {
        if (!drawPart(r, f, Rect(0, 0, shown.width, shown.height), s, Rect(0, 0, box.size.width, box.size.height), look) &&
            look.standIn)
            r.drawMissing(st, box, img.name, look.node);
        return;
    }
    // The rectangle is the stretching middle part, in source units counted from the top left.
    Rect in = *insets;
    // No middle given: the middle third in each direction stretches.
    if (in.size.width <= 0 && in.size.height <= 0) in = Rect(shown.width / 3, shown.height / 3, shown.width / 3, shown.height / 3);
    // The far side is limited to what the near side leaves, so the two borders never overlap in
    // the source.
    float l = std::clamp(in.minX(), 0.0f, shown.width), rgt = std::clamp(shown.width - in.maxX(), 0.0f, shown.width - l);
    float t = std::clamp(in.minY(), 0.0f, shown.height), btm = std::clamp(shown.height - in.maxY(), 0.0f, shown.height - t);
    float W = box.size.width, H = box.size.height;
    // Corners shrink together when the box is smaller than they are.
    float kx = l + rgt > W ? W / (l + rgt) : 1, ky = t + btm > H ? H / (t + btm) : 1;
    float srcX[4] = {0, l, shown.width - rgt, shown.width};
    float srcY[4] = {0, t, shown.height - btm, shown.height};  // top-down
    // With borders of 20 and 20 in a box 30 wide, kx is 0.75 and the edges are 0, 15, 15, 30: the
    // middle column is empty and drawPart passes over it.
    float dstX[4] = {0, l * kx, W - rgt * kx, W};
    float dstY[4] = {H, H - t * ky, btm * ky, 0};  // y-up, matching srcY rows
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect src(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            // Since dstY falls as the row grows, row + 1 is the lower edge.
            Rect dst(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
            if (src.size.width <= 0 || src.size.height <= 0) continue;
            if (!drawPart(r, f, src, s, dst, look)) {
                if (look.standIn) r.drawMissing(st, box, img.name, look.node);
                return;
            }
        }
}

}  // namespace plat::sdl
