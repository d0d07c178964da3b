/*
 * Scrolls a clipped map picture under the HUD box so that the player's point sits in the middle,
 * and marks nearby ghosts on it. init finds the nodes and calls handleMapEnter, which builds the
 * clip on first need and loads the picture; update then moves the picture and places the dots. The
 * static view holds weak node references, so the functions lock them and skip the work when a node
 * is gone. The dots are children of the picture and scroll with it.
 */
#include "src/app/hud/UIMiniMap.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_constants.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"

namespace app::UIMiniMap {

namespace {

namespace w = plat::world;

enum class DotKind { None, Player, Monster, Npc };

const char* dotFrame(DotKind kind) {
    switch (kind) {
    case DotKind::Player: return "img_expbar_green";
    case DotKind::Monster: return "img_expbar_red";
    case DotKind::Npc: return "img_expbar_yellow";
    case DotKind::None: break;
    }
    return "";
}

struct View {
    plat::NodeRef boxMiniMap, lblMapName, lblMapPos, clip, mapImg;
    bool addGhostPoint = false;
    std::array<plat::NodeRef, kDotCount> dots;
    std::array<DotKind, kDotCount> dotKinds{};
};
View& view() {
    static View v;
    return v;
}

// Keeps a window of length span inside a picture of length whole. With span 150 and whole 600, v =
// 20 becomes 75 and v = 580 becomes 525, so no gap shows at the edges. A window larger than the
// picture gets the picture's middle.
float clampCentre(float v, float span, float whole) {
    const float lo = span / 2, hi = whole - span / 2;
    return hi < lo ? whole / 2 : std::min(std::max(v, lo), hi);
}

// Points in image space: y grows upwards.
plat::Vec2 imagePoint(int x, int y) {
    // mapPosToMini's y runs down and node y runs up: a minimap y of 100 becomes 350 - 100 = 250.
    const plat::Vec2 p = mapPosToMini(x, y);
    return {p.x, kMiniHeight - p.y};
}

void createDots(const plat::NodePtr& image) {
    for (int i = 0; i < kDotCount; ++i) {
        auto dot = plat::ImageView::create(dotFrame(DotKind::Player), plat::TextureResType::PLIST);
        dot->setScale(kDotScale);
        dot->setTag(i + 1);
        dot->setVisible(false);
        image->addChild(dot);
        view().dots[size_t(i)] = dot;
        view().dotKinds[size_t(i)] = DotKind::Player;
    }
    view().addGhostPoint = true;
}

void placeDot(size_t i, DotKind kind, plat::Vec2 at) {
    auto dot = std::static_pointer_cast<plat::ImageView>(view().dots[i].lock());
    if (!dot) return;
    // The frame is loaded only when the slot changes kind; a slot may stand for a different ghost
    // on the next update.
    if (view().dotKinds[i] != kind) {
        dot->loadTexture(dotFrame(kind), plat::TextureResType::PLIST);
        view().dotKinds[i] = kind;
    }
    dot->setPosition(at);
    dot->setVisible(true);
}

void hideDot(size_t i) {
    if (auto dot = view().dots[i].lock()) dot->setVisible(false);
}

void updateGhost(int px, int py) {
    auto image = view().mapImg.lock();
    if (!image) return;
    if (!view().addGhostPoint) createDots(image);
    placeDot(0, DotKind::Player, imagePoint(px, py));
    auto& net = plat::NetCC::instance();
    const std::vector<int> near = net.getNearGhost(0);
    for (size_t i = 1; i < size_t(kDotCount); ++i) {
        // Slot 0 is the player, so slot i shows near[i - 1] and ghosts beyond the first 19 get no
        // dot. Hiding first clears slots whose ghost is gone or of another kind.
        hideDot(i);
        if (i - 1 >= near.size()) continue;
        plat::NetGhost* ghost = net.getGhostByID(near[i - 1]);
        if (!ghost) continue;
        const int kind = ghost->kind();
        if (kind == w::GHOST_MONSTER) placeDot(i, DotKind::Monster, imagePoint(ghost->x(), ghost->y()));
        else if (kind == w::GHOST_NPC) placeDot(i, DotKind::Npc, imagePoint(ghost->x(), ghost->y()));
    }
}

void buildClip(const plat::NodePtr& box) {
    auto stencil = plat::Sprite::createWithSpriteFrameName("img_miniMap_bg");
    stencil->setScale(1);
    auto clip = plat::ClippingNode::create(stencil);
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    const plat::Size s = box->getContentSize();
    clip->setPosition(s.width / 2, s.height / 2);
    box->addChild(clip, 1);
    auto image = plat::ImageView::create();
    // Anchored at its top-left corner inside a clip whose origin is the box's centre; the signs in
    // update depend on this.
    image->setAnchorPoint({0, 1});
    clip->addChild(image);
    view().clip = clip;
    view().mapImg = image;
}

void onTap() {
    auto box = view().boxMiniMap.lock();
    if (!box) return;
    const plat::Vec2 at = box->convertToWorldSpace({0, 0});
    NetClient->dispatchEvent(
        EVENT_OPEN_PANEL,
        {{"str", plat::Value("panel_minimap")},
         {"startPos", plat::Value(plat::ValueMap{{"x", plat::Value(at.x)}, {"y", plat::Value(at.y)}})},
         {"noBg", plat::Value(false)}});
}

}  // namespace

plat::Vec2 mapPosToMini(int x, int y) {
    const plat::NetCCMap* map = plat::NetCC::instance().getMap();
    // A missing map or a size of zero falls back to 1, which avoids a division by zero. On a map
    // 300 tiles wide, x = 150 gives 150 * 600 / 300 = 300.
    const float width = map && map->LogicWidth() > 0 ? float(map->LogicWidth()) : 1;
    const float height = map && map->LogicHeight() > 0 ? float(map->LogicHeight()) : 1;
    return {float(x) * kMiniWidth / width, float(y) * kMiniHeight / height};
}

void init(const plat::NodePtr& boxMiniMap) {
    view() = View{};
    if (!boxMiniMap) return;
    view().boxMiniMap = boxMiniMap;
    if (auto name = boxMiniMap->getChildByName("lbl_map_name2")) {
        // Above the clip, which buildClip adds at order 1.
        name->setLocalZOrder(2);
        view().lblMapName = name;
    }
    if (auto pos = boxMiniMap->getChildByName("lbl_map_pos2")) {
        pos->setLocalZOrder(2);
        view().lblMapPos = pos;
    }
    if (auto widget = std::dynamic_pointer_cast<plat::Widget>(boxMiniMap)) {
        widget->setTouchEnabled(true);
        UIRedPoint::addUIPoint(widget, [](plat::Widget*, UIRedPoint::TouchType) { onTap(); });
    }
    handleMapEnter();
    EventProxy(NetClient, boxMiniMap).addEventListener(EVENT_MAP_ENTER, [](const plat::Value&) { handleMapEnter(); });
}

void handleMapEnter() {
    auto box = view().boxMiniMap.lock();
    const NetMap& map = NetClient->mNetMap;
    // A map without a minimap id keeps the earlier name and picture.
    if (!box || map.mMiniMapID <= 0) return;
    // Cuts the name at the first '[': "Cave[2]" shows as "Cave". Without a bracket find gives npos
    // and the whole name stays.
    if (auto label = std::dynamic_pointer_cast<plat::Text>(view().lblMapName.lock()))
        label->setString(map.mName.substr(0, map.mName.find('[')));
    if (!view().mapImg.lock()) buildClip(box);
    char file[32];
    std::snprintf(file, sizeof file, "minimap/%05d.jpg", map.mMiniMapID);
    if (auto image = std::dynamic_pointer_cast<plat::ImageView>(view().mapImg.lock())) {
        image->loadTexture(file);
        // mapPosToMini scales to this size, so the picture is set to it whatever its own
        // dimensions.
        image->setContentSize({kMiniWidth, kMiniHeight});
    }
}

void update() {
    auto box = view().boxMiniMap.lock();
    auto* avatar = plat::CCGhostManager::instance().getMainAvatar();
    if (!box || !avatar) return;
    const int x = avatar->NetAttr(w::net_x).asInt(), y = avatar->NetAttr(w::net_y).asInt();
    if (auto label = std::dynamic_pointer_cast<plat::Text>(view().lblMapPos.lock())) {
        char text[40];
        std::snprintf(text, sizeof text, "X:%d Y:%d", x, y);
        label->setString(text);
    }
    if (auto image = view().mapImg.lock()) {
        const plat::Size s = box->getContentSize();
        const plat::Vec2 p = mapPosToMini(x, y);
        // Moves the picture so that the player's point lands on the clip's origin: x = 300 in a
        // 150 wide box puts it at -300. Near an edge the clamp holds the picture and the player's
        // dot leaves the centre instead.
        image->setPosition(-clampCentre(p.x, s.width, kMiniWidth), clampCentre(p.y, s.height, kMiniHeight));
    }
    updateGhost(x, y);
}

plat::NodePtr mapImage() { return view().mapImg.lock(); }

}  // namespace app::UIMiniMap
