// The world map screen "panel_minimap": the current map's minimap with its NPCs and
// exits as tappable dots, the player's marker and the trail of the running auto-walk,
// which shrinks as the player walks. A short tap on the map or a dot walks there.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class ScreenRegistry;

namespace minimap {

inline constexpr float kViewHeight = 350;      // the scroll view's height: dots scale by image / view
inline constexpr double kTickSeconds = 0.05;
inline constexpr double kTapMs = 125;
inline constexpr float kTapDistSq = 9;
inline constexpr float kTrimDist = 10;          // a dot this near the marker (x + y distance) is passed
inline constexpr size_t kTrimWindow = 4;        // only the first four dots are trimmed
inline constexpr int kTeleportStone = 32010001;
// A route longer than this is cut: the path finder never plans one, and a hostile step
// list must not cost a frame.
inline constexpr size_t kMaxRouteSteps = 4096;

// Image space of a map of w × h tiles on an image of imgW × imgH pixels.
struct Space {
    int w = 0, h = 0;
    float imgW = 0, imgH = 0;
};
plat::Vec2 mapPosToMini(const Space& s, float x, float y);
// With fractions; (0, 0) without a map or an image.
plat::Vec2 miniPosToMap(const Space& s, plat::Vec2 p);

// One dot of a route: its tile, the step's direction and whether it is the destination.
struct RouteDot {
    int x = 0, y = 0, dir = 0;
    bool destination = false;
};
// The dots of a walk from (x, y) along `steps` (last entry first), arrows at every step
// on stretched maps, else at steps 1, 4, 7, ...; the last k steps are destinations.
// Direction codes outside 0 to 7 are dropped.
std::vector<RouteDot> routeDots(int x, int y, const std::vector<int>& steps, bool stretch);

// The index of the dot the marker has passed (dots before it go too), or nothing: the
// first dot within kTrimDist of p whose tag t holds t <= counter <= 2t, among the first four.
std::optional<size_t> passedDot(const std::vector<plat::Vec2>& dots, plat::Vec2 p, int counter);

// The map names of NPCs left off the map.
bool isIgnoredNpc(const std::string& mapId, const std::string& name);
// Arrow turn for a direction, clockwise degrees (the arrow images point right).
inline float arrowTurn(int dir) { return 45.0f * dir - 90.0f; }

}  // namespace minimap

class PanelMiniMap : public PanelModule {
public:
    PanelMiniMap();
    ~PanelMiniMap() override;
    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void handleMapEnter();
    // The walk order of every tap; the screen stays open.
    void startAutoMoveToPos(int tx, int ty, std::optional<int> flag = std::nullopt);
    // One tick of the marker and the trail (public for the benchmark).
    void runSelfMark();

    // Read by tests.
    struct View;
    const View& view() const { return *mView; }

    static void registerScreens(ScreenRegistry& screens);

private:
    void initPanel();
    void loadImage();
    void drawMiniNpc();
    void drawMapConn();
    void drawRoute();
    void moveMarker(plat::Vec2 p);
    void onImageTouch(int type);
    void tapDot(plat::Vec2 imagePoint, int tx, int ty);

    std::unique_ptr<View> mView;
};

// The view state, reset by initView.
struct PanelMiniMap::View {
    plat::NodeRef xmlPanel, mapScroll, imgMap, npcMarks, mapConMarks, roadMarks, selfImg, pos_current, map_name;
    float origWidth = 0, origHeight = 0;
    double touchBeganTime = 0;
    plat::Vec2 touchBeganPos;
    std::optional<plat::Vec2> touchEndPos;
    std::optional<plat::Vec2> mapPos;
    bool changeRoad = false;
    bool mStretch = false;
    int stepCounter = 0;
};

}  // namespace app
