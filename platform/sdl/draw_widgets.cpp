// The drawers of the widget kinds that need more than their child nodes: bars that
// show a part of their image, text from glyph maps, rich text laid out on demand.
#include <cmath>

#include "platform/sdl/draw_images.h"
#include "platform/sdl/stand_ins.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_cache.h"

namespace plat::sdl {

namespace {

std::string labelOfBar(const Node& n, const std::string& image) {
    return n.getName().empty() ? image : n.getName() + " (" + image + ")";
}

// The bar image fills the widget; only the part up to the percent shows.
void clipLoadingBar(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    auto& bar = static_cast<LoadingBar&>(n);
    if (standInsShown() && imageMissing(bar.getRenderer()->getImage())) {
        // Without its image the bar is its outline, filled up to the percent.
        Rect box = standInBox(n, laidOutSize(bar), {200, 20});
        float w = box.size.width * bar.getPercent() / 100;
        float x = bar.getDirection() == LoadingBar::Direction::LEFT ? box.minX() : box.maxX() - w;
        if (r.outlineNames()) {
            fillRect(r, st, Rect(x, box.minY(), w, box.size.height), {255, 0, 255, 140});
            r.drawStandIn(st, box, labelOfBar(n, bar.getRenderer()->getImage().name));
        } else {
            r.drawQuietStandIn(st, box, StandInLook::Plain, "");
            fillRect(r, st, Rect(x, box.minY(), w, box.size.height), {90, 170, 110, 230});
        }
        inner();
        return;
    }
    Rect visible = bar.getVisibleRect();
    if (visible.size.width <= 0) return;
    r.canvas().pushClip(st.world.applyRect(visible));
    inner();
    r.canvas().popClip();
}

// Glyphs of a character map: fixed-size cells, row by row from the top-left.
void drawTextAtlas(Renderer& r, Node& n, const DrawState& st) {
    auto& t = static_cast<TextAtlas&>(n);
    int iw = t.getItemWidth(), ih = t.getItemHeight();
    if (t.getString().empty() || iw <= 0 || ih <= 0) return;
    Size box(float(iw * t.getString().size()), float(ih));
    auto tex = TextureCache::instance().addImage(t.getCharMapFile());
    if (!tex || tex->width < iw) {
        // Without its glyph map the text still reads: the default font, one cell high.
        if (!standInsShown()) return;
        if (r.outlineNames()) return r.drawMissing(st, Rect(0, 0, box.width, box.height), t.getCharMapFile());
        TextStyle ts;
        ts.size = std::max(10, ih);
        ts.outline = 1;
        r.drawText(t.getString(), ts, st, {0, 0});
        return;
    }
    auto frame = SpriteFrame::fromTexture(tex);
    int columns = tex->width / iw;
    int rows = tex->height / ih;
    const float x0 = 0;  // glyphs start at the left edge of the widget
    auto glyphs = t.glyphIndexes();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        int g = glyphs[i];
        if (g < 0 || g >= columns * rows) continue;  // not in the map: a blank cell
        Rect src(float(g % columns * iw), float(g / columns * ih), float(iw), float(ih));
        if (!r.drawFrame(*frame, src, st, Rect(x0 + float(i * iw), 0, float(iw), float(ih)), st.tint())) {
            r.drawMissing(st, Rect(0, 0, box.width, box.height), t.getCharMapFile());
            return;
        }
    }
}

// Without its font, bitmap-font text is drawn with the default outline font at the
// size it was measured with, so what shows matches its laid-out size.
void drawTextBMFontFallback(Renderer& r, const TextBMFont& t, const DrawState& st) {
    TextStyle ts;
    ts.size = 20;
    r.drawText(t.getString(), ts, st, {0, 0});
}

// Glyphs cut from the font's pages, lines from the top of the widget down.
void drawTextBMFont(Renderer& r, Node& n, const DrawState& st) {
    auto& t = static_cast<TextBMFont&>(n);
    if (t.getString().empty()) return;
    const BitmapFontPtr& font = t.getBitmapFont();
    if (!font) return drawTextBMFontFallback(r, t, st);
    BitmapTextLayout layout = layoutBitmapText(*font, t.getString());
    float top = layout.size.height;
    std::vector<std::shared_ptr<SpriteFrame>> pages(font->pages.size());
    for (const auto& place : layout.glyphs) {
        const BitmapGlyph* g = place.glyph;
        if (!g || g->width <= 0 || g->height <= 0) continue;
        auto& frame = pages[size_t(g->page)];
        if (!frame) {
            auto tex = TextureCache::instance().addImage(font->pages[size_t(g->page)]);
            if (!tex) {
                r.drawMissing(st, Rect(0, 0, layout.size.width, layout.size.height), font->pages[size_t(g->page)]);
                return;
            }
            frame = SpriteFrame::fromTexture(tex);
        }
        // A glyph outside the page image it names is left out rather than smeared.
        if (g->x + g->width > frame->texture->width || g->y + g->height > frame->texture->height) continue;
        float lineTop = top - float(place.line * font->lineHeight);
        Rect src(float(g->x), float(g->y), float(g->width), float(g->height));
        Rect dest(place.x + float(g->xoffset), lineTop - float(g->yoffset + g->height), float(g->width),
                  float(g->height));
        if (!r.drawFrame(*frame, src, st, dest, st.tint())) {
            r.drawMissing(st, Rect(0, 0, layout.size.width, layout.size.height), font->pages[size_t(g->page)]);
            return;
        }
    }
}

// Rich text places its pieces as children when it lays out; lay out before drawing.
void layoutRichText(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    static_cast<RichText&>(n).formatText();
    inner();
}

}  // namespace

void registerWidgetDrawers(Renderer& r) {
    r.registerWrapper("LoadingBar", clipLoadingBar);
    r.registerDrawer("TextAtlas", drawTextAtlas);
    r.registerDrawer("TextBMFont", drawTextBMFont);
    r.registerWrapper("RichText", layoutRichText);
}

}  // namespace plat::sdl
