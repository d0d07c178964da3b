/*
 * Shows the current map's picture with tappable dots and keeps the player's marker and the walk's
 * trail in step with the avatar. initView builds the nodes and must run first; onPanelOpen then
 * loads and measures the picture, fills the dot layers and starts a repeating tick. A tap stores
 * its image point in the View and raises changeRoad; the tick sees both, draws the trail once the
 * avatar has a path, moves the marker and removes passed dots. The View's node references are
 * weak, so they are locked before use and a vanished node ends the work early.
 */
#include "src/app/panels/menus/PanelMiniMap.h"

#include <cmath>
#include <cstdio>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/pixes_main_avatar.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/image_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_cache.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"
#include "src/app/world/main_role.h"

namespace app {

namespace minimap {

namespace {

// Indexed by direction code, clockwise from 0 = up: 2 is (1, 0), one tile right, and 4 is (0, 1),
// one tile down. Both tables must keep the order arrowTurn assumes, or the arrows would point away
// from the walk.
constexpr int kStepDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

}  // namespace

// Tile rows count down from the top while image y grows upwards, so y is flipped. On a map of 100
// x 100 tiles with a 200 x 300 image, tile (25, 40) lands at x = 25 * 200 / 100 = 50 and y = 300 -
// 40 * 300 / 100 = 180.
plat::Vec2 mapPosToMini(const Space& s, float x, float y) {
    if (s.w <= 0 || s.h <= 0) return {0, 0};
    return {x * s.imgW / s.w, s.imgH - y * s.imgH / s.h};
}

// The inverse of mapPosToMini: with the same sizes (50, 180) gives back (25, 40). The image sizes
// are divisors here, so they are tested as well as the map's.
plat::Vec2 miniPosToMap(const Space& s, plat::Vec2 p) {
    if (s.w <= 0 || s.h <= 0 || s.imgW <= 0 || s.imgH <= 0) return {0, 0};
    return {p.x * s.w / s.imgW, s.h - p.y * s.h / s.imgH};
}

std::vector<RouteDot> routeDots(int x, int y, const std::vector<int>& steps, bool stretch) {
    std::vector<int> valid;
    valid.reserve(std::min(steps.size(), kMaxRouteSteps));
    // The list is read from its back, where the first step of the walk sits. The cap counts
    // accepted codes, so dropped ones do not use it up.
    for (auto it = steps.rbegin(); it != steps.rend() && valid.size() < kMaxRouteSteps; ++it)
        if (*it >= 0 && *it <= 7) valid.push_back(*it);
    // k is the spacing between dots. As dots are k steps apart, exactly one of them falls within
    // the last k steps and becomes the destination.
    const size_t n = valid.size(), k = stretch ? 1 : 3;
    std::vector<RouteDot> dots;
    for (size_t i = 1; i <= n; ++i) {
        const int d = valid[i - 1];
        x += kStepDx[d];
        y += kStepDy[d];
        // The position has already advanced, so skipped steps still move the later dots. With 5
        // steps, dots stand at steps 1 and 4; 4 + 3 > 5 marks the second as destination, one step
        // short of the real end. With 7 steps they stand at 1, 4 and 7, and 7 is the destination.
        if (!stretch && i % 3 != 1) continue;
        dots.push_back({x, y, d, i + k > n});
    }
    return dots;
}

std::optional<size_t> passedDot(const std::vector<plat::Vec2>& dots, plat::Vec2 p, int counter) {
    for (size_t i = 0; i < dots.size(); ++i) {
        const float d = std::fabs(dots[i].x - p.x) + std::fabs(dots[i].y - p.y);
        const int t = static_cast<int>(i);
        // The counter window ties a dot to the progress made, so a trail that loops back near the
        // marker does not lose its far dots. With counter 2, indexes 1 and 2 qualify, while index
        // 0 fails 2 <= 0 and index 3 fails 3 <= 2. A first match beyond the window gives nothing.
        if (d < kTrimDist && t <= counter && counter <= 2 * t) return i < kTrimWindow ? std::optional(i) : std::nullopt;
    }
    return std::nullopt;
}

// Names must match exactly, and the list applies to map v002 alone; on other maps nothing is
// ignored.
bool isIgnoredNpc(const std::string& mapId, const std::string& name) {
    static const std::vector<std::string> v002 = {"传送员",     "每日泡点",   "暗殿使者",   "玛雅神殿",
                                                  "BOSS之家",   "转生神殿",   "第一人战士", "第一妖战士",
                                                  "第一人战神", "第一妖战神", "第一人道士", "第一妖道士"};
    if (mapId != "v002") return false;
    return std::find(v002.begin(), v002.end(), name) != v002.end();
}

}  // namespace minimap

namespace {

// The same name serves binding, registration and the close event, so the three cannot drift apart.
const char kOpenName[] = "panel_minimap";
// The marker's z is above that of the dot layers, so it stays visible when it stands on a dot. The
// tag lets initPanel find the tick of an earlier opening.
constexpr int kMarksZ = 10, kMarkerZ = 20, kTickTag = 0x6d6d;
constexpr const char* kBackground = "needload/minimap_bg.png";

// A missing frame yields an empty sprite instead of null, so callers can place, scale and turn the
// result without a test.
plat::NodePtr sheetSprite(const std::string& frame) {
    auto s = plat::Sprite::createWithSpriteFrameName(frame);
    return s ? plat::NodePtr(s) : plat::NodePtr(plat::Sprite::create());
}

plat::PixesMainAvatar* mainAvatar() { return plat::CCGhostManager::instance().getMainAvatar(); }

// Without a map all sizes are zero: the conversions then answer (0, 0), and the range tests in the
// draw methods reject every tile.
minimap::Space spaceOf(const PanelMiniMap::View& v) {
    const auto* map = plat::NetCC::instance().getMap();
    if (!map) return {};
    return {map->LogicWidth(), map->LogicHeight(), v.origWidth, v.origHeight};
}

// Dots are children of the image and sized against its height: a picture 700 high gives 700 / 350
// = 2.
float dotScale(const PanelMiniMap::View& v) { return v.origHeight / minimap::kViewHeight; }

std::string currentMapId() { return NetClient ? NetClient->mNetMap.mMapID.asString() : ""; }

// Closing goes through the event bus under the panel's name; nothing is torn down here.
void closeSelf() {
    if (NetClient) NetClient->dispatchEvent(EVENT_CLOSE_PANEL, {{"str", plat::Value(kOpenName)}});
}

// Sends the action id as a small JSON object and then closes the screen. Without a client neither
// happens.
void flyAction(const char* actionid) {
    if (!NetClient) return;
    NetClient->PushLuaTable("gui.PanelBag.handlePanelData", plat::Value(plat::ValueMap{{"actionid", plat::Value(actionid)}}).toJson());
    closeSelf();
}

}  // namespace

PanelMiniMap::PanelMiniMap() : mView(std::make_unique<View>()) {}
// Defined where View is a complete type, which unique_ptr needs to delete it.
PanelMiniMap::~PanelMiniMap() = default;

// Starts from a fresh View, so no tap, trail or size survives from an earlier build. The View
// keeps weak references, so the returned root is what keeps the tree alive. A layout that fails to
// load or bind gives null.
plat::NodePtr PanelMiniMap::initView(const plat::Value&) {
    *mView = View{};
    auto root = UILuaLoader::load("uilayout/PanelMiniMap.uif");
    if (!root) return nullptr;
    auto widgets = bindScreen(root, kOpenName);
    if (!widgets) return nullptr;
    View& v = *mView;
    auto w = [&](const char* name) { return (*widgets)[name]; };
    v.xmlPanel = root;
    v.pos_current = w("pos_current");
    v.map_name = w("map_name");
    auto scroll = std::dynamic_pointer_cast<plat::Layout>(w("mapScroll"));
    if (scroll) scroll->setClippingEnabled(true);
    v.mapScroll = w("mapScroll");
    // The background is the screen's body: without its picture it stands in as missing
    // art, so the map and its close button do not float over the world.
    if (!util::asyncload(root, "panel_minimap_bg", kBackground, false))
        if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(w("panel_minimap_bg"))) bg->loadTexture(kBackground);

    const plat::Size size = w("mapScroll")->getContentSize();
    // Added before the image, so the black layer lies beneath it and fills whatever the picture
    // leaves uncovered.
    w("mapScroll")->addChild(plat::LayerColor::create(plat::Color4B(0, 0, 0, 255), size.width, size.height));
    auto img = plat::ImageView::create();
    img->setPosition(size.width / 2, size.height / 2);
    img->setTouchEnabled(true);
    w("mapScroll")->addChild(img);
    v.imgMap = img;
    // The layers hang from the image, so dots are placed directly in image points. Keeping the
    // three apart lets the trail be cleared without touching the NPC and exit dots.
    for (auto* layer : {&v.npcMarks, &v.mapConMarks, &v.roadMarks}) {
        auto n = plat::Node::create();
        img->addChild(n, kMarksZ);
        *layer = n;
    }
    auto marker = sheetSprite("img_player_icon");
    img->addChild(marker, kMarkerZ);
    v.selfImg = marker;

    EventProxy(AppBus, root).addEventListener(EVENT_MAP_ENTER, [this](const plat::Value&) { handleMapEnter(); });
    // A name that is not a widget is skipped, so one absent button does not stop the others from
    // being bound.
    auto bind = [&](const char* name, std::function<void()> action) {
        if (auto* b = dynamic_cast<plat::Widget*>(w(name).get())) {
            b->setTouchEnabled(true);
            UIRedPoint::addUIPoint(b, [action](plat::Widget*, UIRedPoint::TouchType) { action(); });
        }
    };
    bind("btnCangKu", [] { flyAction("flyCangKu"); });
    bind("btnHeCheng", [] { flyAction("flyHeCheng"); });
    bind("btnHuiShou", [] { flyAction("flyHuiShou"); });
    // Unlike its neighbours this button tries to use an item from the bag, and shows a local
    // message if that reports failure.
    bind("btnChuanSong", [] {
        if (NetClient && !NetClient->BagUseItemByType(minimap::kTeleportStone))
            NetClient->alertLocalMsg("背包没有传送石头，无法使用该功能！", "alert");
    });
    bind("btnSuiJi", [] { flyAction("useRandomStone"); });
    return root;
}

// The id is padded to five digits: 102 becomes minimap/00102.jpg. A picture that fails to load is
// logged and the method goes on with the size the image node reports.
void PanelMiniMap::loadImage() {
    View& v = *mView;
    auto img = std::dynamic_pointer_cast<plat::ImageView>(v.imgMap.lock());
    if (!img || !NetClient) return;
    char file[40];
    std::snprintf(file, sizeof file, "minimap/%05d.jpg", NetClient->mNetMap.mMiniMapID);
    if (!img->loadTexture(file)) plat::log::info(std::string("world map: no image ") + file);
    v.origWidth = img->getContentSize().width;
}

// The picture comes first, because initPanel reads its height and the conversions need both sizes.
// Without a client or a map id the panel still opens, but no tick is started.
bool PanelMiniMap::onPanelOpen(const plat::Value&) {
    View& v = *mView;
    if (!NetClient || NetClient->mNetMap.mMapID.isNil()) return true;
    // On these two ids routeDots places an arrow at every step instead of every third.
    v.mStretch = NetClient->mNetMap.mMiniMapID == 102 || NetClient->mNetMap.mMiniMapID == 103;
    loadImage();
    initPanel();
    // A target already held by the game is treated like a tap, so the first tick that finds a path
    // draws its trail. The conversion has to follow initPanel, which sets origHeight.
    if (game.aimPos) {
        v.touchEndPos = minimap::mapPosToMini(spaceOf(v), float(game.aimPos->x), float(game.aimPos->y));
        v.changeRoad = true;
    }
    return true;
}

void PanelMiniMap::initPanel() {
    View& v = *mView;
    auto img = std::dynamic_pointer_cast<plat::Widget>(v.imgMap.lock());
    auto root = v.xmlPanel.lock();
    if (!img || !root) return;
    if (auto name = std::dynamic_pointer_cast<plat::Text>(v.map_name.lock())) name->setString(NetClient->mNetMap.mName);
    // spaceOf and dotScale both use this height, so it is set before the marker and dots are
    // placed.
    v.origHeight = img->getContentSize().height;
    if (auto marker = v.selfImg.lock(); marker && mainAvatar()) {
        auto* a = mainAvatar();
        const plat::Vec2 p = minimap::mapPosToMini(spaceOf(v), float(a->tileX()), float(a->tileY()));
        // Rounded down just as in moveMarker, so a first tick with the avatar on the same tile
        // sees no movement and counts no step.
        marker->setPosition(std::floor(p.x), std::floor(p.y));
        marker->setScale(dotScale(v));
        marker->setVisible(true);
        // Adding 90 cancels the offset in arrowTurn, as the player icon points up when unturned:
        // direction 2 gives 0 + 90 = 90 degrees, facing right.
        if (MainRole) marker->setRotation(minimap::arrowTurn(MainRole->mDir) + 90);
    }
    img->addTouchEventListener([this](plat::Widget*, plat::Widget::TouchEventType type) { onImageTouch(int(type)); });
    drawMiniNpc();
    drawMapConn();
    v.stepCounter = 0;
    // Stops the tick of an earlier opening; two running together would do the work twice. The new
    // sequence calls first and waits afterwards, so the marker is updated without an initial
    // delay.
    root->stopActionByTag(kTickTag);
    auto tick = plat::RepeatForever::create(plat::Sequence::create(
        {plat::CallFunc::create([this] { runSelfMark(); }), plat::DelayTime::create(float(minimap::kTickSeconds))}));
    tick->setTag(kTickTag);
    root->runAction(tick);
}

void PanelMiniMap::onImageTouch(int type) {
    View& v = *mView;
    auto img = std::dynamic_pointer_cast<plat::Widget>(v.imgMap.lock());
    if (!img) return;
    using T = plat::Widget::TouchEventType;
    if (type == int(T::BEGAN)) {
        v.touchBeganTime = game.getTime();
        v.touchBeganPos = img->getTouchBeganPosition();
        return;
    }
    if (type != int(T::ENDED)) return;
    const plat::Vec2 end = img->getTouchEndPosition();
    const float dx = end.x - v.touchBeganPos.x, dy = end.y - v.touchBeganPos.y;
    // Both limits are exclusive and the distance is compared squared: a shift of (2, 2) gives 8
    // and passes, (3, 0) gives 9 and does not. Long presses and drags therefore start no walk.
    if (game.getTime() - v.touchBeganTime >= minimap::kTapMs || dx * dx + dy * dy >= minimap::kTapDistSq) return;
    // Kept in image points, the same space tapDot stores, so drawRoute can treat both alike.
    v.touchEndPos = img->convertToNodeSpace(end);
    const plat::Vec2 tile = minimap::miniPosToMap(spaceOf(v), *v.touchEndPos);
    // Fractions are the avatar's to round; it walks whole tiles.
    startAutoMoveToPos(int(std::floor(tile.x)), int(std::floor(tile.y)));
}

// Raising changeRoad asks the next tick for a new trail; the tick also needs touchEndPos, which
// the tap handlers set beforehand. Auto-fight and the pending attack and NPC targets are dropped
// before the walk is ordered. Without a flag the avatar gets 0.
void PanelMiniMap::startAutoMoveToPos(int tx, int ty, std::optional<int> flag) {
    mView->changeRoad = true;
    if (MainRole) {
        MainRole->_moveToNearAttack = false;
        MainRole->stopAutoFight();
        MainRole->_targetNPCName = "";
    }
    if (auto* a = mainAvatar()) a->startAutoMoveToPos(tx, ty, flag.value_or(0));
}

// Stores the dot's own image point as the target, so the trail's end matches the dot and not the
// spot the finger hit.
void PanelMiniMap::tapDot(plat::Vec2 imagePoint, int tx, int ty) {
    mView->touchEndPos = imagePoint;
    if (mainAvatar()) startAutoMoveToPos(tx, ty, 2);
}

namespace {

// A dot button at an image point; its tap walks to the tile.
void addDot(const plat::NodePtr& layer, const std::string& frame, plat::Vec2 at, float scale,
            std::function<void()> onTap) {
    auto b = plat::Button::create(frame, frame, "", plat::TextureResType::PLIST);
    b->setPosition(at);
    b->setScale(scale);
    b->setTouchEnabled(true);
    UIRedPoint::addUIPoint(b.get(), [onTap](plat::Widget*, UIRedPoint::TouchType) { onTap(); });
    layer->addChild(b);
}

}  // namespace

void PanelMiniMap::drawMiniNpc() {
    View& v = *mView;
    auto layer = v.npcMarks.lock();
    if (!layer || !NetClient) return;
    layer->removeAllChildren();
    const std::string mapId = currentMapId();
    const minimap::Space space = spaceOf(v);
    for (const MiniNpc& npc : NetClient->mMiniNpc) {
        if (npc.mMapID != mapId || minimap::isIgnoredNpc(mapId, npc.mNpcName)) continue;
        // Valid tiles run from 0 to w - 1 and h - 1; anything else would land outside the picture.
        if (npc.mX < 0 || npc.mY < 0 || npc.mX >= space.w || npc.mY >= space.h) continue;
        const plat::Vec2 at = minimap::mapPosToMini(space, float(npc.mX), float(npc.mY));
        const bool transfer = npc.mNpcName.find("传送") != std::string::npos;
        addDot(layer, transfer ? "img_npc_transfer" : "img_npc_normal", at, dotScale(v),
               [this, at, x = npc.mX, y = npc.mY] { tapDot(at, x, y); });
    }
}

// Exits take two lookups: the map id gives a list of names, and each name gives the link holding
// the exit's tile. Names without a link are skipped. The layer is emptied first, so a map without
// exits shows none from before.
void PanelMiniMap::drawMapConn() {
    View& v = *mView;
    auto layer = v.mapConMarks.lock();
    if (!layer || !NetClient) return;
    layer->removeAllChildren();
    auto listed = NetClient->mMiniMapConn.find(currentMapId());
    if (listed == NetClient->mMiniMapConn.end()) return;
    const minimap::Space space = spaceOf(v);
    for (const std::string& dest : listed->second) {
        auto link = NetClient->mMapConn.find(dest);
        if (link == NetClient->mMapConn.end()) continue;
        const int x = link->second.mFromX, y = link->second.mFromY;
        if (x < 0 || y < 0 || x >= space.w || y >= space.h) continue;
        const plat::Vec2 at = minimap::mapPosToMini(space, float(x), float(y));
        addDot(layer, "img_boss_icon", at, dotScale(v), [this, at, x, y] { tapDot(at, x, y); });
    }
}

// Called from the tick once touchEndPos is set, which it dereferences. The target tile is kept in
// mapPos, against which runSelfMark tests arrival.
void PanelMiniMap::drawRoute() {
    View& v = *mView;
    auto layer = v.roadMarks.lock();
    auto* a = mainAvatar();
    if (!layer || !a) return;
    layer->removeAllChildren();
    const minimap::Space space = spaceOf(v);
    v.mapPos = minimap::miniPosToMap(space, *v.touchEndPos);
    const std::vector<int>& steps = a->getAstarPath().getStepList();
    // An empty path leaves changeRoad raised, so the next tick tries again until the avatar has
    // steps to show.
    if (!steps.empty()) {
        v.changeRoad = false;
        int tag = 0;
        for (const minimap::RouteDot& d : minimap::routeDots(a->tileX(), a->tileY(), steps, v.mStretch)) {
            auto dot = sheetSprite(d.destination ? "img_destination" : "img_trackPoint");
            if (!d.destination) dot->setRotation(minimap::arrowTurn(d.dir));
            dot->setPosition(minimap::mapPosToMini(space, float(d.x), float(d.y)));
            dot->setScale(dotScale(v));
            layer->addChild(dot, kMarksZ, tag++);
        }
    }
    v.stepCounter = 0;
}

void PanelMiniMap::moveMarker(plat::Vec2 p) {
    View& v = *mView;
    auto marker = v.selfImg.lock();
    auto* a = mainAvatar();
    if (!marker || !a) return;
    const plat::Vec2 rounded{std::floor(p.x), std::floor(p.y)};
    // Ticks on an unchanged point end here, so stepCounter counts marker moves and not ticks, as
    // passedDot expects.
    if (marker->getPosition().x == rounded.x && marker->getPosition().y == rounded.y) return;
    ++v.stepCounter;
    marker->setPosition(rounded);
    if (auto* ghost = plat::NetCC::instance().getMainGhost()) marker->setRotation(minimap::arrowTurn(ghost->dir()) + 90);
    if (auto label = std::dynamic_pointer_cast<plat::Text>(v.pos_current.lock()))
        label->setString("X:" + std::to_string(a->tileX()) + " Y:" + std::to_string(a->tileY()));
    auto layer = v.roadMarks.lock();
    if (!layer) return;
    const auto& kids = layer->getChildren();
    std::vector<plat::Vec2> dots;
    dots.reserve(std::min(kids.size(), minimap::kTrimWindow));
    // Only the first four can be passed; reading further is wasted on a long trail.
    for (size_t i = 0; i < kids.size() && i < minimap::kTrimWindow; ++i) dots.push_back(kids[i]->getPosition());
    // With the counter at 2 and the marker near index 1, 1 <= 2 <= 2 holds and the dots at 0 and 1
    // go.
    if (auto passed = minimap::passedDot(dots, p, v.stepCounter)) {
        // The nodes are copied out first, because removing a child changes the very list that kids
        // refers to.
        std::vector<plat::NodePtr> gone(kids.begin(), kids.begin() + long(*passed) + 1);
        for (auto& n : gone) layer->removeChild(n);
    }
}

// A due trail is drawn before the marker moves, so the counter restarts ahead of the step and
// trimming works on the new dots. Without an avatar the tick does nothing and the next one tries
// again.
void PanelMiniMap::runSelfMark() {
    View& v = *mView;
    if (v.selfImg.expired()) return;
    auto* a = mainAvatar();
    if (!a) return;
    if (v.touchEndPos && v.changeRoad) drawRoute();
    const minimap::Space space = spaceOf(v);
    const plat::Vec2 p = minimap::mapPosToMini(space, float(a->tileX()), float(a->tileY()));
    moveMarker(p);
    auto layer = v.roadMarks.lock();
    if (layer && layer->getChildrenCount() > 0 && v.mapPos) {
        const plat::Vec2 tile = minimap::miniPosToMap(space, p);
        // Within one tile on both axes counts as arrival. The target keeps its fractions: 40.6
        // against an avatar on 40 differs by 0.6 and clears the trail.
        if (std::fabs(tile.x - v.mapPos->x) <= 1 && std::fabs(tile.y - v.mapPos->y) <= 1) layer->removeAllChildren();
    }
}

// The dots belong to the map just left, so they are removed before the new picture loads.
void PanelMiniMap::handleMapEnter() {
    View& v = *mView;
    for (const auto& ref : {v.npcMarks, v.mapConMarks})
        if (auto n = ref.lock()) n->removeAllChildren();
    if (NetClient && !NetClient->mNetMap.mMapID.isNil()) loadImage();
}

// Stopping the root's actions ends the tick, so a closed panel costs no updates. The NPC and exit
// dots stay in place, and the next opening clears them before redrawing.
bool PanelMiniMap::onPanelClose() {
    View& v = *mView;
    v.touchBeganTime = 0;
    if (auto marker = v.selfImg.lock()) marker->setVisible(false);
    if (auto root = v.xmlPanel.lock()) root->stopAllActions();
    if (auto road = v.roadMarks.lock()) road->removeAllChildren();
    return true;
}

void PanelMiniMap::registerScreens(ScreenRegistry& screens) {
    // The names listed here are those initView looks up, so the two must change together.
    completePanelRow(screens, kOpenName, "PanelMiniMap",
                     needs({"panel_close", "mapScroll", "panel_minimap_bg", "map_name", "pos_current", "btnCangKu",
                            "btnHeCheng", "btnHuiShou", "btnChuanSong", "btnSuiJi"}),
                     [] { return std::make_shared<PanelMiniMap>(); });
}

}  // namespace app
