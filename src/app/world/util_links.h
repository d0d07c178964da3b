// What a tapped rich-text link and a tapped quest line do: the link grammar
// ("event:" + "_"-separated fields), its action table with the default ending, the
// shortcut keys of links, the items whose use opens a screen, and the function-open gate.
// A link built from another player's words is marked untrusted by the rich-label
// builders; such a link may only show something (an item tip, a purchase dialog the
// player confirms), never act for the player.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"

namespace plat { class Widget; }

namespace app::util {

// The main role's walking orders the links give.
struct LinkWalks {
    std::function<bool(int x, int y, int mode)> startAutoMoveToPos;
    std::function<void(const std::string& mapId, int x, int y, int mode)> startAutoMoveToMap;
    std::function<void(const std::string& name)> setTargetNPCName;
    std::function<void()> startAutoFight;
};
LinkWalks& linkWalks();
void resetLinkWalks();

struct PanelShow {
    const char* str;
    std::optional<int> tab;
    const char* page = nullptr;
};
std::optional<PanelShow> panelShow(const std::string& key);

struct ItemOpen {
    const char* name;
    const char* str;
    int value;
};
std::optional<ItemOpen> itemsOpen(int typeId);
// Opens the item's screen and answers true for an item of `itemsOpen`; false otherwise.
bool useItemOpen(int typeId);

// The fields of a link or task-link text split at every "_".
std::vector<std::string> splitFields(const std::string& text);

void touchlink(plat::Widget* sender, const std::string& parentName);
bool litenerTaskLink(const std::string& text);

// (information, open) of an open name and its request; see the open-gate rows.
std::pair<plat::Value, bool> handleOpenPanelState(const std::string& name, const plat::Value& request = {});

}  // namespace app::util
