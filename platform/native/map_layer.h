// The game scene's map layer "map_dest": the current map in map pixels (origin at the
// lower-left corner, as the tile pixels of the map are), moved by the camera. It draws
// the ground (the map's picture; without it, at debug level above 0, the tiles by
// flag) and holds the living layer above the ground.
#pragma once

#include <string>

#include "platform/core/node.h"

namespace plat {

class MapLayer : public Node {
public:
    MapLayer();
    static std::shared_ptr<MapLayer> create() { return std::make_shared<MapLayer>(); }
    const char* kindName() const override { return "MapLayer"; }

    // The map layer's origin in the scene so that `focus` (map pixels) is as near the
    // middle of a view of `view` as the map's edges allow; a map smaller than the view
    // is centred instead. Answers the visible area in map pixels.
    static Rect cameraView(Vec2 focus, Size view, Size map);

    // Follows the own avatar within the current map's bounds, sets the content size to
    // the map's and tells the ghost manager the visible area. The view is the scene's
    // visible area (origin and size in scene space).
    void updateCamera(Vec2 viewOrigin, Size viewSize);
    // The visible area in map pixels after the last camera update.
    Rect viewRect() const { return mView; }

private:
    void showPicture(const std::string& picture);
    Rect mView;
    std::string mPicture;
};

}  // namespace plat
