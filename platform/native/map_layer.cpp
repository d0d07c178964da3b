#include "platform/native/map_layer.h"

#include <algorithm>

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture_cache.h"

namespace plat {

namespace {
// Along one axis: where the view starts so that `focus` is centred, held inside [0, map].
float axisStart(float focus, float view, float map) {
    if (map <= view) return (map - view) / 2;
    return std::clamp(focus - view / 2, 0.f, map - view);
}
}  // namespace

MapLayer::MapLayer() { setName("map_dest"); }

Rect MapLayer::cameraView(Vec2 focus, Size view, Size map) {
    return Rect(axisStart(focus.x, view.width, map.width), axisStart(focus.y, view.height, map.height), view.width,
                view.height);
}

void MapLayer::updateCamera(Vec2 viewOrigin, Size viewSize) {
    const NetCCMap* map = NetCC::instance().getMap();
    auto& gm = CCGhostManager::instance();
    if (!map) return;
    const MapGrid& g = map->grid;
    Size mapSize(float(g.width() * g.tileWidth()), float(g.height() * g.tileHeight()));
    setContentSize(mapSize);
    showPicture(g.background());
    // Without an own avatar yet the camera stays where it was.
    if (PixesMainAvatar* main = gm.getMainAvatar()) mView = cameraView(main->getPosition(), viewSize, mapSize);
    else mView.size = viewSize;
    setPosition(viewOrigin - mView.origin);
    gm.setViewRect(mView);
}

}  // namespace plat

namespace plat {

void MapLayer::showPicture(const std::string& picture) {
    if (picture == mPicture) return;
    mPicture = picture;
    removeChildByName("ground");
    // Only a picture that is there: without it the drawer shows the tiles instead.
    if (picture.empty() || !TextureCache::instance().resolve(picture)) return;
    auto ground = Sprite::create(picture);
    ground->setName("ground");
    ground->setAnchorPoint({0, 0});
    addChild(ground, -1);
}

}  // namespace plat
