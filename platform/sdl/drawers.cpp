// The drawers of the basic node kinds: images, text and panels.
#include <cmath>

#include "platform/sdl/desktop_host.h"
#include "platform/sdl/draw_images.h"
#include "platform/sdl/stand_ins.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_metrics.h"

namespace plat::sdl {

namespace {
uint8_t mul8(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); }

// An effect played over an item cell (a sibling of the cell) would write its name over
// the item's: there its frame alone shows it is on.
bool overItemCell(const Sprite& s) {
    const Node* p = s.getParent();
    if (!p) return false;
    for (const auto& c : p->getChildren())
        if (std::string_view(c->kindName()) == "ItemCell") return true;
    return false;
}

// An effect played on a button glows round its face: its name would be written over the
// caption, so its rim goes round the face instead.
bool drawRimOfButton(Renderer& r, const Sprite& s, const DrawState& st) {
    auto* b = dynamic_cast<const Button*>(s.getParent());
    if (!b) return false;
    Size face = b->getContentSize();
    Rect local = s.nodeToParentTransform().inverse().applyRect(Rect(0, 0, face.width, face.height));
    r.drawQuietStandIn(st, local, StandInLook::Effect, std::string());
    return true;
}

// An effect whose animation data is missing says its name where it would play, so a
// tester sees it is on.
void drawMissingEffect(Renderer& r, const Sprite& s, const DrawState& st) {
    const Value& sheet = s.getProp("missingEffect");
    if (!sheet.isString() || !standInsShown()) return;
    if (drawRimOfButton(r, s, st)) return;
    std::string label = s.getName().empty() ? sheet.asString() : s.getName();
    TextStyle ts;
    ts.size = 11;
    Size text = r.measureText(label, ts);
    Size box(text.width + 8, 20);
    Size c = s.getContentSize();
    Vec2 a = s.getAnchorPoint();
    r.drawQuietStandIn(st, Rect(a.x * (c.width - box.width), a.y * (c.height - box.height), box.width, box.height),
                       StandInLook::Effect, overItemCell(s) ? std::string() : label);
}

void drawSprite(Renderer& r, Node& n, const DrawState& st) {
    auto& s = static_cast<Sprite&>(n);
    if (s.getImage().empty()) return drawMissingEffect(r, s, st);
    ImageLook look;
    look.flipX = s.isFlippedX();
    look.flipY = s.isFlippedY();
    look.grey = s.isGrey();
    look.additive = s.isBlendAdditive();
    look.outline = s.isOutlineTint();
    look.outlineColor = s.getOutlineTintColor();
    look.standIn = !isWidgetImagePart(n);
    look.node = &n;
    drawImage(r, s.getImage(), st, s.getContentSize(), look);
}

void drawScale9(Renderer& r, Node& n, const DrawState& st) {
    auto& s = static_cast<Scale9Sprite&>(n);
    ImageLook look;
    look.flipX = s.isFlippedX();
    look.flipY = s.isFlippedY();
    look.grey = s.isGrey();
    look.standIn = !isWidgetImagePart(n);
    look.node = &n;
    Size size = s.getContentSize();
    Rect insets = s.getCapInsets();
    drawStretched(r, s.getImage(), st, Rect(0, 0, size.width, size.height), look,
                  s.isScale9Enabled() ? &insets : nullptr);
}

}  // namespace

namespace {
// The font draws runs without letter spacing, so a spaced line goes glyph by glyph,
// each advancing by its own width plus the spacing, as the line was measured.
struct SpacedLine {
    std::vector<std::string> glyphs;
    std::vector<float> x;
    float width = 0;
};

SpacedLine spaceLine(Renderer& r, const std::string& line, const TextStyle& ts, float spacing) {
    SpacedLine out;
    float pen = 0;
    for (char32_t cp : decodeUtf8(line)) {
        if (!out.glyphs.empty()) pen += spacing;
        out.glyphs.push_back(encodeUtf8(cp));
        out.x.push_back(pen);
        pen += r.fonts().advance(ts.font, ts.size, cp);
    }
    out.width = pen;
    return out;
}
}  // namespace

// Lines as the label laid them out, aligned in its box; the glyphs come from the real font.
void drawLabelLines(Renderer& r, const Label& l, const DrawState& st) {
    const auto& lines = l.getLines();
    if (lines.empty()) return;
    TextStyle ts;
    ts.font = l.getFontName();
    ts.size = std::max(1, int(std::lround(l.getFontSize())));
    Color4B tc = l.getTextColor();
    ts.color = {tc.r, tc.g, tc.b};
    if (l.hasOutline() && l.getOutlineSize() > 0) {
        ts.outline = l.getOutlineSize();
        ts.outlineColor = l.getOutlineColor();
    }
    ts.shadow = l.hasShadow();
    ts.shadowColor = l.getShadowColor();
    ts.shadowOffset = l.getShadowOffset();
    DrawState s = st;
    s.opacity = mul8(st.opacity, tc.a);
    Size box = l.getContentSize();
    float lh = l.getLineHeight();
    float textH = lh * lines.size();
    float top = box.height;
    if (l.getVerticalAlignment() == TextVAlignment::CENTER) top = (box.height + textH) / 2;
    else if (l.getVerticalAlignment() == TextVAlignment::BOTTOM) top = textH;
    float spacing = l.getAdditionalKerning();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SpacedLine spaced;
        if (spacing != 0) spaced = spaceLine(r, lines[i], ts, spacing);
        float w = spacing != 0 ? spaced.width : r.drawnSize(lines[i], ts).width;
        float x = 0;
        if (l.getHorizontalAlignment() == TextHAlignment::CENTER) x = (box.width - w) / 2;
        else if (l.getHorizontalAlignment() == TextHAlignment::RIGHT) x = box.width - w;
        float y = top - lh * (i + 1);
        if (spacing == 0) {
            r.drawText(lines[i], ts, s, {x, y});
            continue;
        }
        for (size_t k = 0; k < spaced.glyphs.size(); ++k) r.drawText(spaced.glyphs[k], ts, s, {x + spaced.x[k], y});
    }
}

namespace {
void drawLabel(Renderer& r, Node& n, const DrawState& st) { drawLabelLines(r, static_cast<Label&>(n), st); }
}  // namespace

// Clips a node and its children to its content box (its bounding box in design
// space, which is exact for the unrotated panels and lists this is used for).
void clipToContent(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    Size s = n.getContentSize();
    r.canvas().pushClip(st.world.applyRect(Rect(0, 0, s.width, s.height)));
    inner();
    r.canvas().popClip();
}

void drawLayoutBackground(Renderer& r, Node& n, const DrawState& st) {
    auto& l = static_cast<Layout&>(n);
    if (l.getBackGroundColorType() != Layout::BackGroundColorType::SOLID) return;
    Color3B c = l.getBackGroundColor();
    Size s = l.getContentSize();
    uint8_t alpha = mul8(l.getBackGroundColorOpacity(), st.opacity);
    fillRect(r, st,  Rect(0, 0, s.width, s.height),
             {mul8(c.r, st.color.r), mul8(c.g, st.color.g), mul8(c.b, st.color.b), alpha});
    if (alpha >= 200) r.markCover(st.world.applyRect(Rect(0, 0, s.width, s.height)), alpha == 255);
}

void clipLayout(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    if (static_cast<Layout&>(n).isClippingEnabled()) clipToContent(r, n, st, inner);
    else inner();
}

void registerWidgetDrawers(Renderer& r);
void registerShapeDrawers(Renderer& r);
void registerWorldDrawers(Renderer& r);

void registerAllDrawers(Renderer& r) {
    r.registerDrawer("Sprite", drawSprite);
    r.registerDrawer("Scale9Sprite", drawScale9);
    r.registerDrawer("Label", drawLabel);
    // Every panel kind draws its background and clips alike.
    for (const char* kind : {"Layout", "ScrollView", "ListView", "PageView", "TableView"}) {
        r.registerDrawer(kind, drawLayoutBackground);
        r.registerWrapper(kind, clipLayout);
    }
    // A panel kind of the game's own (a recycling list, a page view loading its pages)
    // draws and clips as the panel it extends.
    r.setKindFallback([](const Node& n) { return dynamic_cast<const Layout*>(&n) ? std::string("Layout") : std::string(); });
    registerWidgetDrawers(r);
    registerShapeDrawers(r);
    registerWorldDrawers(r);
    registerStandIns(r);
}

}  // namespace plat::sdl
