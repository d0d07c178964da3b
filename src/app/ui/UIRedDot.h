// Red dots, halos and glows that tell the player where something waits. A numbered id
// marks one or more widgets wherever they are: a HUD part, a screen of the panel
// manager, or a HUD sub-menu. A mark whose widget is not on screen yet is remembered
// and drawn when its screen or sub-menu opens.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::UIRedDot {

enum GUIDE_TYPE { DOT = 1, HALO = 2, BUTTON = 3 };

struct RedDotTarget {
    std::string root;   // "LayerPanel", "mSubMenu", or a HUD part handle such as "m_rtPartUI"
    std::string panel;  // root "LayerPanel": the screen's open name
    std::string menu;   // root "mSubMenu": the sub-menu's name
    std::vector<std::string> node;
    std::optional<int> guideType;
    std::string blnRes;  // a glow of this frame when not empty
};

// Id -> its targets in order (a target's index is its position, from 1).
const std::map<int, std::vector<RedDotTarget>>& redTable();

// Finds a widget of a target: (root, panel or menu, widget name). The game scene
// installs its locator; the panel host of the tests fills it with the panel manager's.
using WidgetLocator = std::function<plat::NodePtr(const std::string& root, const std::string& holder,
                                                  const std::string& name)>;
WidgetLocator& widgetLocator();

// Resets the state and subscribes through a proxy owned by `scene`.
void init(const plat::NodePtr& scene);
// Clears the state (module reload).
void reset();
void addRedPointToTarget(const plat::NodePtr& widget);

void showRedPoint(int id);
void removeRedPoint(int id);
void handlePanelDict(const plat::Value& event);
void handleMenuDict(const plat::Value& event);

// The ids on, and the pairs waiting for a screen or a sub-menu (tests).
bool isOn(int id);
std::vector<std::pair<int, int>> recordedFor(const std::string& screenOrMenu);

// The 18 main function buttons; their dots sit a little further left and lower.
bool isMainButton(const std::string& name);

}  // namespace app::UIRedDot
