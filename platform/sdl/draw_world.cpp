// The drawers of the world: the ground of the map layer, the entities' stand-ins (a
// body coloured by kind, a mark for its facing, its HP bar and its name) and the
// selection ring. Stand-ins show only at debug level above 0, like every missing image.
#include <algorithm>
#include <cmath>

#include "platform/native/map_layer.h"
#include "platform/native/net_cc.h"
#include "platform/native/pixes_ghost.h"
#include "platform/native/world_constants.h"
#include "platform/sdl/draw_images.h"
#include "platform/sdl/stand_ins.h"
#include "platform/ui/sprite.h"

namespace plat::sdl {

namespace {

using namespace world;

constexpr float kPi = 3.14159265f;

Color4B bodyColour(int kind) {
    switch (kind) {
    case GHOST_THIS: return {60, 150, 255, 255};
    case GHOST_PLAYER: return {70, 190, 110, 255};
    case GHOST_MONSTER: return {215, 70, 60, 255};
    case GHOST_NPC: return {235, 195, 60, 255};
    case GHOST_SLAVE: return {170, 110, 215, 255};
    case GHOST_ITEM: return {250, 220, 90, 255};
    default: return {160, 160, 170, 255};
    }
}

Color4B withAlpha(Color4B c, uint8_t a, const DrawState& st) { return {c.r, c.g, c.b, uint8_t(a * st.opacity / 255)}; }

std::vector<Vec2> toWorld(const DrawState& st, std::initializer_list<Vec2> pts) {
    std::vector<Vec2> out;
    for (Vec2 p : pts) out.push_back(st.world.apply(p));
    return out;
}

// True when a layer of the body has a frame to show: the art draws, not the stand-in.
bool hasArt(const PixesGhost& g) {
    NodePtr body = g.part("body");
    if (!body) return false;
    for (const auto& c : body->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getImage().frame) return true;
    return false;
}

int intAttr(const PixesGhost& g, int index) {
    Value v = g.NetAttr(index);
    return v.isNumber() ? v.asInt() : 0;
}

// A triangle from the middle of the body toward the facing (map y grows downward).
void drawFacing(Renderer& r, const DrawState& st, Rect body, int dir) {
    if (dir < 0 || dir >= kDirCount) return;
    Vec2 c(body.minX() + body.size.width / 2, body.minY() + body.size.height / 2);
    Vec2 d(float(kDirDx[dir]), float(-kDirDy[dir]));
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    d = d * (1 / len);
    Vec2 side(-d.y, d.x);
    float reach = std::min(body.size.width, body.size.height) * 0.45f;
    r.canvas().fillPolygon(toWorld(st, {c + d * reach, c + side * 7 + d * (reach - 14), c - side * 7 + d * (reach - 14)}),
                           withAlpha({255, 255, 255, 255}, 230, st));
}

void drawHpBar(Renderer& r, const DrawState& st, Rect body, int hp, int maxHp) {
    if (maxHp <= 0) return;
    float frac = std::clamp(float(hp) / float(maxHp), 0.f, 1.f);
    Rect bar(body.minX(), body.maxY() + 4, body.size.width, 7);
    fillRect(r, st, bar, withAlpha({20, 20, 20, 255}, 200, st));
    Color4B fill = frac > 0.5f ? Color4B{60, 210, 80, 255} : frac > 0.25f ? Color4B{235, 190, 50, 255} : Color4B{230, 50, 40, 255};
    fillRect(r, st, Rect(bar.minX() + 1, bar.minY() + 1, (bar.size.width - 2) * frac, bar.size.height - 2), withAlpha(fill, 255, st));
}

// The entity's name where its plate would be, while no plate hook has filled the plate.
void drawName(Renderer& r, const PixesGhost& g, const DrawState& st, float baseline, Color4B colour) {
    NodePtr plate = g.getNameSprite();
    if (plate && plate->getChildrenCount() > 0) return;
    Value name = g.NetAttr(net_name);
    std::string text = name.isString() ? name.asString() : "";
    if (text.empty()) return;
    TextStyle ts;
    ts.size = 16;
    ts.color = {colour.r, colour.g, colour.b};
    ts.outline = 1;
    Size size = r.measureText(text, ts);
    r.drawText(text, ts, st, {-size.width / 2, baseline});
}

void drawGhost(Renderer& r, Node& n, const DrawState& st) {
    if (!standInsShown()) return;
    auto& g = static_cast<PixesGhost&>(n);
    Rect box = g.touchBox();
    Vec2 p = g.getPosition();
    Rect local(box.minX() - p.x, box.minY() - p.y, box.size.width, box.size.height);
    int kind = g.ghostKind();
    Color4B colour = bodyColour(kind);
    if (kind == GHOST_ITEM) {
        // A drop: a diamond on the ground with its name above.
        Vec2 c(local.minX() + local.size.width / 2, local.minY() + 16);
        r.canvas().fillPolygon(toWorld(st, {c + Vec2(0, 14), c + Vec2(14, 0), c + Vec2(0, -14), c + Vec2(-14, 0)}),
                               withAlpha(colour, 230, st));
        drawName(r, g, st, c.y + 18, colour);
        return;
    }
    if (g.isAvatar() && hasArt(g)) {
        drawHpBar(r, st, local, intAttr(g, net_hp), intAttr(g, net_maxhp));
        drawName(r, g, st, local.maxY() + 14, {255, 255, 255, 255});
        return;
    }
    bool dead = g.state() == STATE_DIE;
    if (dead) colour = {110, 110, 110, 255};
    r.drawStandIn(st, local, "", colour, withAlpha(colour, dead ? 70 : 140, st));
    if (!dead) drawFacing(r, st, local, g.PAttr(avatar_dir).asInt());
    if (g.isAvatar()) drawHpBar(r, st, local, dead ? 0 : intAttr(g, net_hp), intAttr(g, net_maxhp));
    drawName(r, g, st, local.maxY() + 14, kind == GHOST_MONSTER ? Color4B{255, 200, 190, 255} : Color4B{255, 255, 255, 255});
}

void drawRing(Renderer& r, Node& n, const DrawState& st) {
    Size s = n.getContentSize();
    std::vector<Vec2> pts;
    for (int i = 0; i < 32; ++i) {
        float a = 2 * kPi * float(i) / 32;
        pts.push_back(st.world.apply({s.width / 2 + std::cos(a) * s.width / 2, s.height / 2 + std::sin(a) * s.height / 2}));
    }
    r.canvas().drawPolyline(pts, true, 3, withAlpha({255, 230, 60, 255}, 255, st));
}

// Without the map's picture the tiles show by flag: blocked, open, safe, link.
void drawGround(Renderer& r, Node& n, const DrawState& st) {
    if (!standInsShown() || n.getChildByName("ground")) return;
    const NetCCMap* map = NetCC::instance().getMap();
    if (!map) return;
    const MapGrid& g = map->grid;
    Rect view = static_cast<MapLayer&>(n).viewRect();
    int tw = g.tileWidth(), th = g.tileHeight();
    // Tile rows count down from the top of the picture; pixel y grows upward.
    int x0 = std::max(0, int(view.minX()) / tw), x1 = std::min(g.width() - 1, int(view.maxX()) / tw);
    int y0 = std::max(0, g.height() - 1 - int(view.maxY()) / th), y1 = std::min(g.height() - 1, g.height() - 1 - int(view.minY()) / th);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Color4B c = !g.isWalkable(x, y) ? Color4B{45, 45, 52, 255}
                        : g.isSafeZone(x, y) ? Color4B{70, 100, 130, 255}
                        : ((x + y) % 2 ? Color4B{70, 105, 62, 255} : Color4B{76, 112, 66, 255});
            fillRect(r, st, Rect(float(x * tw), float((g.height() - 1 - y) * th), float(tw), float(th)), withAlpha(c, 255, st));
        }
    for (const MapLink& l : map->links)
        r.drawStandIn(st, Rect(float(l.x * tw), float((g.height() - 1 - l.y) * th), float(tw), float(th)), l.destMapId,
                      {255, 0, 255, 255}, {255, 0, 255, 90});
}

}  // namespace

void registerWorldDrawers(Renderer& r) {
    r.registerDrawer("PixesGhost", drawGhost);
    r.registerDrawer("SelectionRing", drawRing);
    r.registerDrawer("MapLayer", drawGround);
}

}  // namespace plat::sdl
