#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/sdl/stand_ins.h"
#include "platform/sdl/text_outline.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/texture_cache.h"

namespace plat::sdl {

namespace {
// Text textures not drawn for this many frames are freed; labels that change every
// frame (counters) would otherwise pile up.
constexpr unsigned long long kTextKeepFrames = 120;
constexpr size_t kTextSoftLimit = 2000;
constexpr unsigned long long kTextSweepFrames = 30;
// What a record says for "no clip": larger than any canvas.
const Rect kNoClip(-1e6f, -1e6f, 2e6f, 2e6f);

// Multiplies two channels where 255 stands for 1, rounding to nearest: 255 leaves the other value
// unchanged, and 128 by 128 gives 16511 / 255 = 64.
uint8_t mul8(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); }

// The step from one corner towards the next, `by` long but at most half the edge, so the two ends
// of a short edge meet in its middle instead of crossing. Coincident points give no step, which
// avoids dividing by zero.
Vec2 toward(Vec2 from, Vec2 to, float by) {
    Vec2 d = to - from;
    float len = d.length();
    return len > 0 ? d * (std::min(by, len / 2) / len) : Vec2(0, 0);
}

// A box's corners moved in by `half` along both of its sides. A rim drawn on the box's
// edge lies half outside it, where a clip at the box (grid cells touch their list's sides)
// takes the left and top rims whole.
std::vector<Vec2> rimInside(const std::vector<Vec2>& corners, float half) {
    std::vector<Vec2> out(corners.size());
    for (size_t i = 0, n = corners.size(); i < n; ++i) {
        Vec2 p = corners[i];
        // Neighbours in the list must be neighbours on the box. With half 0.5, corner (0, 0) of a
        // 10 by 10 box moves to (0.5, 0.5). Adding n before subtracting 1 keeps the unsigned index
        // from wrapping at corner 0.
        out[i] = p + toward(p, corners[(i + 1) % n], half) + toward(p, corners[(i + n - 1) % n], half);
    }
    return out;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : mCanvas(renderer), mTextures(renderer) {}

// The SDL renderer must still be alive here: SDL frees a renderer's textures along with it, and
// these would then be destroyed twice.
Renderer::~Renderer() {
    for (auto& [k, e] : mText)
        if (e.tex) SDL_DestroyTexture(e.tex);
}

DrawState Renderer::childState(Node& node, const DrawState& parent) {
    DrawState s;
    s.world = parent.world * node.nodeToParentTransform();
    Node* p = node.getParent();
    // Cascading is the parent's setting, not the node's. Without a parent the node still takes the
    // opacity passed in but keeps its own colour; with cascading off, its own value stands alone.
    bool cascadeOpacity = !p || p->isCascadeOpacityEnabled();
    bool cascadeColor = p && p->isCascadeColorEnabled();
    s.opacity = cascadeOpacity ? mul8(node.getOpacity(), parent.opacity) : node.getOpacity();
    Color3B c = node.getColor();
    if (cascadeColor) c = {mul8(c.r, parent.color.r), mul8(c.g, parent.color.g), mul8(c.b, parent.color.b)};
    s.color = c;
    return s;
}

void Renderer::renderFrame(Node* root, Color4B clear) {
    // Advanced before drawing, so that text used in this frame carries the current number when
    // evictText compares ages.
    ++mFrame;
    mDrawn = 0;
    mCanvas.beginFrame();
    mCanvas.clear(clear);
    if (root) {
        DrawState top;
        top.world = root->nodeToParentTransform();
        top.opacity = root->getOpacity();
        top.color = root->getColor();
        visitWithState(*root, top);
    }
    mCanvas.endFrame();
    evictText();
}

void Renderer::visit(Node& node, const DrawState& parent) {
    if (!node.isVisible()) return;
    visitWithState(node, childState(node, parent));
}

std::string Renderer::drawKind(const Node& node) const {
    std::string kind = node.kindName();
    // A registered drawer or wrapper of the node's own kind wins; the fallback is asked only when
    // it has neither. The draw record still names the node's own kind.
    if (!mKindFallback || mDrawers.count(kind) || mWrappers.count(kind)) return kind;
    std::string base = mKindFallback(node);
    return base.empty() ? kind : base;
}

void Renderer::visitWithState(Node& node, const DrawState& st) {
    // Tested here as well as in visit, because renderFrame enters with the root directly.
    if (!node.isVisible()) return;
    ++mDrawn;
    const std::string kind = drawKind(node);
    auto record = [&] {
        if (!mRecord) return;
        Size s = node.getContentSize();
        mRecord->push_back({&node, node.kindName(), st.world.applyRect(Rect(0, 0, s.width, s.height)),
                            mCanvas.clipInDesign(kNoClip), {}, {}, {}, {}});
    };
    auto inner = [&] {
        // A copy: drawing must survive a child list that is re-sorted meanwhile.
        std::vector<NodePtr> kids(node.getChildren().begin(), node.getChildren().end());
        // The index is shared by both loops: the first stops at the first child with z 0 or
        // higher, so the list must already be in z order. A negative child behind that point would
        // be drawn in front of the node.
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(*kids[i], st);
        auto d = mDrawers.find(kind);
        if (d != mDrawers.end()) {
            // Appended after the children behind the node and right before its drawer, so the last
            // record belongs to this node while the drawer marks text and covers.
            record();
            d->second(*this, node, st);
        }
        for (; i < kids.size(); ++i) visit(*kids[i], st);
    };
    auto w = mWrappers.find(kind);
    if (w != mWrappers.end()) {
        // A wrapper draws the node's stand-in before its children.
        if (!mDrawers.count(kind)) record();
        w->second(*this, node, st, inner);
    }
    else inner();
}

// Grows the last record's cover to the bounding box of all surfaces marked for it. A wrapper that
// paints a surface has to mark it before calling `inner`, since the children append records of
// their own.
void Renderer::markCover(Rect design, bool solid) {
    if (!mRecord || mRecord->empty()) return;
    auto add = [&](Rect& into) { into = into.size.width > 0 ? into.unite(design) : design; };
    add(mRecord->back().cover);
    if (solid) add(mRecord->back().solid);
}

void Renderer::recordText(Rect design) {
    if (!mRecord || mRecord->empty()) return;
    DrawRecord& r = mRecord->back();
    Rect shown = design.intersection(mCanvas.clipInDesign(kNoClip));
    auto add = [](Rect& into, Rect what) {
        if (what.size.width <= 0 || what.size.height <= 0) return;
        into = into.size.width > 0 ? into.unite(what) : what;
    };
    add(r.text, shown);
    if (!mInStandIn) add(r.textFull, design);
}

SDL_Texture* Renderer::textureOf(const Texture* tex, TextureVariant variant) {
    if (!tex) return nullptr;
    // The name serves as the lookup key for a texture record without a path.
    return mTextures.get(tex->path.empty() ? tex->name : tex->path, variant);
}

bool Renderer::drawFrame(const SpriteFrame& frame, Rect src, const DrawState& st, Rect dest, Color4B tint,
                         Blend blend, TextureVariant variant) {
    SDL_Texture* tex = textureOf(frame.texture.get(), variant);
    if (!tex) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Nothing can be drawn, but the texture exists, so the answer is true: false is kept for a
    // missing one.
    if (tw <= 0 || th <= 0 || src.size.width <= 0 || src.size.height <= 0) return true;
    const Rect& r = frame.rect;
    // A rotated frame is stored turned a quarter clockwise in its sheet.
    auto uv = [&](float x, float y) {
        // The rectangle of a rotated frame has the stored size, so its width is the shown height.
        // A frame shown 30 wide and 20 high is stored 20 by 30: shown top-left (0, 0) reads from
        // sheet offset (20, 0), and shown bottom-left (0, 20) from (0, 0).
        float sx = frame.rotated ? r.size.width - y : x;
        float sy = frame.rotated ? x : y;
        return Vec2{(r.origin.x + sx) / tw, (r.origin.y + sy) / th};
    };
    Vec2 uvTL = uv(src.minX(), src.minY()), uvTR = uv(src.maxX(), src.minY());
    Vec2 uvBL = uv(src.minX(), src.maxY()), uvBR = uv(src.maxX(), src.maxY());
    // Local space has y up while `src` has y down, so the top of `src` goes with the maxY side of
    // `dest`. Each corner is transformed by itself, which keeps rotation and skew.
    Vec2 tl = st.world.apply({dest.minX(), dest.maxY()}), tr = st.world.apply({dest.maxX(), dest.maxY()});
    Vec2 bl = st.world.apply({dest.minX(), dest.minY()}), br = st.world.apply({dest.maxX(), dest.minY()});
    std::vector<Vertex> v = {{tl, uvTL, tint}, {tr, uvTR, tint}, {br, uvBR, tint},
                             {tl, uvTL, tint}, {br, uvBR, tint}, {bl, uvBL, tint}};
    mCanvas.drawTriangles(tex, v, blend);
    return true;
}

bool Renderer::drawFrameTriangles(const SpriteFrame& frame, const std::vector<Vec2>& pts, const DrawState& st,
                                  Color4B tint) {
    SDL_Texture* tex = textureOf(frame.texture.get());
    if (!tex) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return true;
    const Rect& r = frame.rect;
    // The height of the frame as shown, needed to turn the y-up points into pixels counted down
    // from the top.
    float shownH = frame.rotated ? r.size.width : r.size.height;
    std::vector<Vertex> v;
    v.reserve(pts.size());
    for (Vec2 p : pts) {
        float x = p.x, y = shownH - p.y;  // shown pixels, y down
        float sx = frame.rotated ? r.size.width - y : x;
        float sy = frame.rotated ? x : y;
        v.push_back({st.world.apply(p), {(r.origin.x + sx) / tw, (r.origin.y + sy) / th}, tint});
    }
    mCanvas.drawTriangles(tex, v);
    return true;
}

namespace {
// Colours and shadow are left out because drawText applies them when it blits, so differently
// coloured labels share a texture. The wrap width is cut to an int just as for rendering. The
// separators keep neighbouring numbers apart, and the text comes last.
std::string textKey(const std::string& text, const TextStyle& style, int outline) {
    return style.font + '\x1f' + std::to_string(style.size) + '\x1f' + std::to_string(outline) + '\x1f' +
           std::to_string(int(style.wrapWidth)) + '\x1f' + std::to_string(style.align) + '\x1f' + text;
}
}  // namespace

Renderer::TextEntry Renderer::textEntryOf(SDL_Surface* s) {
    TextEntry e;
    // A null surface still yields an entry, so text that cannot be rendered is remembered and not
    // tried again on every draw.
    if (s) {
        e.tex = SDL_CreateTextureFromSurface(mCanvas.renderer(), s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
    }
    e.lastFrame = mFrame;
    return e;
}

Renderer::TextEntry* Renderer::textTexture(const std::string& text, const TextStyle& style, int outline) {
    std::string key = textKey(text, style, outline);
    auto it = mText.find(key);
    if (it == mText.end()) {
        SDL_Surface* s = mFonts->render(style.font, style.size, text, outline, int(style.wrapWidth), style.align);
        // The fill of an outlined text: its outline grows from this surface, not from the
        // text rendered a second time.
        if (s && outline == 0 && style.outline > 0) {
            std::string outlineKey = textKey(text, style, style.outline);
            // Must come before the fill's entry is made below, because textEntryOf frees the
            // surface that the outline grows from.
            if (!mText.count(outlineKey)) mText.emplace(std::move(outlineKey), textEntryOf(grownOutline(s, style.outline)));
        }
        it = mText.emplace(std::move(key), textEntryOf(s)).first;
    }
    // Renewed on every request, measuring included, so text that is only measured also stays. The
    // returned pointer survives later insertions, as unordered_map does not move its elements, but
    // not an eviction.
    it->second.lastFrame = mFrame;
    return it->second.tex ? &it->second : nullptr;
}

void Renderer::evictText() {
    // A sweep walks every kept text: one every few frames bounds them as well, unless
    // they already pass the limit.
    if (mText.size() < kTextSoftLimit / 4) return;
    // Below 500 texts nothing is freed. From 500 to 2000 a sweep runs every 30th frame and drops
    // those unused for more than 120 frames; above 2000 it runs at once and drops entries of any
    // age until 2000 remain. Some may have been drawn in this very frame, so it has to follow
    // endFrame.
    if (mText.size() <= kTextSoftLimit && mFrame % kTextSweepFrames != 0) return;
    for (auto it = mText.begin(); it != mText.end();) {
        if (mFrame - it->second.lastFrame > kTextKeepFrames || mText.size() > kTextSoftLimit) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = mText.erase(it);
        } else {
            ++it;
        }
    }
}

Size Renderer::measureText(const std::string& text, const TextStyle& style) {
    // Wrapped text takes its size from the rendered texture, which stays for the draw; a single
    // line is measured without making one.
    if (style.wrapWidth > 0) {
        if (TextEntry* e = textTexture(text, style, 0)) return {float(e->w), float(e->h)};
        return {};
    }
    return mFonts->measure(style.font, style.size, text);
}

Size Renderer::drawnSize(const std::string& text, const TextStyle& style) {
    TextEntry* e = textTexture(text, style, 0);
    return e ? Size(float(e->w), float(e->h)) : Size();
}

Size Renderer::drawText(const std::string& text, const TextStyle& style, const DrawState& st, Vec2 origin) {
    // The fill is requested first because making it also makes the matching outline. Shadow,
    // outline and fill are then painted in that order, each over the one before.
    TextEntry* fill = textTexture(text, style, 0);
    if (!fill) return {};
    float w = float(fill->w), h = float(fill->h);
    auto blit = [&](TextEntry* e, Vec2 at, Color4B c, float grow) {
        SDL_Rect src{0, 0, e->w, e->h};
        mCanvas.drawImage(e->tex, src, st.world, Rect(at.x - grow, at.y - grow, float(e->w), float(e->h)), c);
    };
    if (style.shadow) {
        Color4B c = style.shadowColor;
        c.a = mul8(c.a, st.opacity);
        blit(fill, origin + style.shadowOffset, c, 0);
    }
    if (style.outline > 0) {
        if (TextEntry* o = textTexture(text, style, style.outline)) {
            Color4B c = style.outlineColor;
            c.a = mul8(c.a, st.opacity);
            // A fill 100 wide with an outline 106 wide gives a growth of 3, so the outline starts
            // 3 units left of and below the fill and surrounds it evenly.
            blit(o, origin, c, float(o->w - fill->w) / 2);  // as wide as was drawn (it has a cap)
        }
    }
    // The node's tint reaches only the fill; shadow and outline keep their own colours and take
    // just the opacity.
    Color4B c{mul8(style.color.r, st.color.r), mul8(style.color.g, st.color.g), mul8(style.color.b, st.color.b),
              st.opacity};
    blit(fill, origin, c, 0);
    if (mRecord && st.opacity > 0) recordText(st.world.applyRect(Rect(origin.x, origin.y, w, h)));
    return {w, h};
}

void Renderer::drawMissing(const DrawState& st, Rect local, const std::string& name, const Node* node) {
    if (!standInsShown()) return;
    // A missing image often leaves its node without a size, so an empty box becomes 40 by 40 to
    // stay visible.
    if (local.size.width <= 0 || local.size.height <= 0) local.size = {40, 40};
    if (mOutlineNames) return drawStandIn(st, local, name.empty() ? std::string("?") : name);
    StandInLook look = node ? standInLook(*node, st, local) : StandInLook::Plain;
    drawQuietStandIn(st, local, look, node ? standInLabel(*node, name) : standInName(name));
}

void Renderer::drawQuietStandIn(const DrawState& st, Rect local, StandInLook look, const std::string& label) {
    if (local.size.width <= 0 || local.size.height <= 0) return;
    struct Colours {
        Color4B fill, rim;
    };
    // Indexed by the enum's value, so the rows must keep the order of StandInLook.
    static const Colours kLooks[] = {
        {{58, 62, 78, 210}, {100, 106, 126, 255}},   // Plain
        {{28, 32, 44, 255}, {118, 124, 146, 255}},   // Backdrop
        {{0, 0, 0, 140}, {0, 0, 0, 0}},              // Dim
        {{78, 88, 116, 255}, {150, 160, 188, 255}},  // Face
        {{226, 218, 200, 255}, {160, 150, 130, 255}},  // Paper
        {{0, 0, 0, 0}, {170, 150, 90, 200}},         // Effect
        {{214, 40, 40, 255}, {255, 190, 190, 255}},  // Dot
    };
    const Colours& c = kLooks[int(look)];
    std::vector<Vec2> pts = {st.world.apply({local.minX(), local.minY()}), st.world.apply({local.maxX(), local.minY()}),
                             st.world.apply({local.maxX(), local.maxY()}), st.world.apply({local.minX(), local.maxY()})};
    mCanvas.fillPolygon(pts, {c.fill.r, c.fill.g, c.fill.b, mul8(c.fill.a, st.opacity)});
    // Plain (210) counts as a cover but not as solid, while Dim (140) and Effect (0) hide nothing.
    // An opaque look on a node at opacity 220 is also a cover without being solid.
    if (c.fill.a >= 200 && st.opacity >= 200)
        markCover(st.world.applyRect(local), c.fill.a == 255 && st.opacity == 255);
    if (c.rim.a > 0) drawRim(pts, {c.rim.r, c.rim.g, c.rim.b, mul8(c.rim.a, st.opacity)});
    if (label.empty()) return;
    TextStyle ts;
    // A button names itself small; what a cell holds reads larger.
    ts.size = look == StandInLook::Face ? 12 : int(std::clamp(local.size.height * 0.3f, 11.0f, 16.0f));
    ts.color = look == StandInLook::Paper ? Color3B{90, 84, 72} : Color3B{225, 228, 238};
    Size size = measureText(label, ts);
    // An item's name wider than its cell takes a smaller size rather than lose its end to
    // the cell's side; a file's stand-in name (ASCII) keeps its size.
    bool named = std::any_of(label.begin(), label.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
    // The 4 units are the 2 unit margins on both sides. The size stops at 11, and whatever is
    // still too wide is cut by the clip.
    while (named && look != StandInLook::Face && ts.size > 11 && size.width > local.size.width - 4) {
        --ts.size;
        size = measureText(label, ts);
    }
    // Centred: an item cell keeps its top corner for the level ("+N") and its bottom one
    // for the count that the screen writes there.
    float y = local.minY() + (local.size.height - size.height) / 2;
    // A label wider than the box starts 2 units in and loses only its right end: 60 wide in a box
    // of 40 would otherwise start at -10.
    float x = local.minX() + std::max(2.0f, (local.size.width - size.width) / 2);
    DrawState plain = st;
    plain.color = {255, 255, 255};
    mCanvas.pushClip(st.world.applyRect(local));
    mInStandIn = true;
    drawText(label, ts, plain, {x, y});
    mInStandIn = false;
    mCanvas.popClip();
}

void Renderer::drawRim(const std::vector<Vec2>& corners, Color4B colour) {
    // The canvas draws a line at least one pixel wide.
    float width = std::max(1.0f, 1.0f / std::max(mCanvas.scaleX(), 0.01f));
    // The width is in design units: scale 0.5 gives 2, scale 2 gives 1. The floor of 0.01 keeps a
    // zero scale from dividing. Moving in by half the width puts the line's outer side on the
    // box's edge.
    mCanvas.drawPolyline(rimInside(corners, width / 2), true, width, colour);
}

void Renderer::drawStandIn(const DrawState& st, Rect local, const std::string& label, Color4B line, Color4B fill) {
    if (local.size.width <= 0 || local.size.height <= 0) return;
    std::vector<Vec2> pts = {st.world.apply({local.minX(), local.minY()}), st.world.apply({local.maxX(), local.minY()}),
                             st.world.apply({local.maxX(), local.maxY()}), st.world.apply({local.minX(), local.maxY()})};
    // This outline marks no cover, so text beneath it is not recorded as hidden by it.
    if (fill.a > 0) mCanvas.fillPolygon(pts, {fill.r, fill.g, fill.b, mul8(fill.a, st.opacity)});
    drawRim(pts, {line.r, line.g, line.b, mul8(line.a, st.opacity)});
    if (label.empty()) return;
    TextStyle ts;
    ts.size = 12;
    ts.color = {line.r, line.g, line.b};
    // The label keeps its own colour whatever tint the node has.
    DrawState plain = st;
    plain.color = {255, 255, 255};
    // No clip is set here, so a long name may run past the box, and it is recorded in full like
    // ordinary text.
    drawText(label, ts, plain, {local.minX() + 2, local.minY() + 2});
}

}  // namespace plat::sdl
