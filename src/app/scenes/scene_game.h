// The game scene's own side: the hooks the native game scene calls (enter, frame, exit,
// selection, entity view, automatic walk), the HUD it assembles around the map, and the
// handles other modules read by name. One instance, `UISceneGame`.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/native/pixes_ghost.h"

namespace app {

class LayerPanel;

class UISceneGameImpl {
public:
    // Handles of the built pieces; each is empty until its build step has made it, and
    // stays empty when that step's layout failed.
    plat::NodePtr m_ltPartUI, m_rtPartUI, m_rbPartUI, m_lcPartUI, m_lbPartUI, m_tcPartUI, m_cbPartUI, InfoPart;
    plat::NodePtr m_layerGuide, m_layerRocker, m_layerTips, m_layerTouch, m_layerAlert, m_tipsManager, m_layerVoice;
    std::shared_ptr<LayerPanel> m_LayerPanel;

    // A fresh view state; empties the seven part handles that belong to one scene (the
    // top-centre part and the layers keep theirs until the next build replaces them).
    void initVar();
    // The widget a guide or red-dot locator names, or null. `caller` only names the caller.
    plat::NodePtr getGuideWidget(const std::string& root, const std::string& panel, const std::string& node,
                                 const std::string& caller = "") const;

    // Frame loop and scene-level events.
    void setMainUIVisible(bool visible);
    void handleHPMPChange(const plat::Value& event = {});

    // Touch routing (screen points), called by the joystick layer.
    bool handleGhostsTouched(plat::Vec2 point);
    void handleGridSkillTouched(plat::Vec2 point);
    void findingTouchMove(plat::Vec2 point);
    void findingTouchEnd(plat::Vec2 point);
    std::optional<plat::Vec2> get_mainrole_pixespos() const;
    void startAutoMoveToPos(plat::Vec2 point);
    void showAutoActionAnima(int id);
    void hideAutoActionAnima(int id);
    void showDartHalo(int kind, plat::PixesGhost* avatar);

    // Target head.
    void showUIPlayer(int id);
    void hideUIPlayer();
};

extern UISceneGameImpl UISceneGame;

// Module load: registers the native hooks (enter 12, update 14, exit 13, selection 15,
// map meet 29 and bye 30, after-add 5, auto-move 33) and the by-name hooks
// ("show_dart_halo", "check_touch_pos", "handleTouchPixels"), installs the red-dot
// locator and the settings' low-HP target, and resets the view. Idempotent.
void loadSceneGameModule();

// The native hooks, callable directly (tests, the native side).
void scene_game_enter(const plat::NodePtr& scene);
void game_scene_update(float dt);
void scene_game_exit(const plat::NodePtr& scene);

}  // namespace app
