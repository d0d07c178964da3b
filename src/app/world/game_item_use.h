// Gem kinds and the item-use rules the bag and the tip card apply beyond the plain use
// request: items that open a screen, batch use and sale, shortcut items.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace app {

// ---- Gems (each test answers no for a missing id) ----
bool IsGem(std::optional<int> typeId);
bool IsSpecialGem(std::optional<int> typeId);
bool IsHolyGem(std::optional<int> typeId);
bool IsCriProbGem(std::optional<int> typeId);
bool IsCriGem(std::optional<int> typeId);
bool IsAttackGem(std::optional<int> typeId);
bool IsACkGem(std::optional<int> typeId);
bool IsMACkGem(std::optional<int> typeId);
bool IsHpGem(std::optional<int> typeId);
bool IsMpGem(std::optional<int> typeId);
// The kind (1 to 8, also its sort priority) whose range holds the id.
std::optional<int> getGemType(int typeId);
std::optional<int> getGemPriority(int typeId);
// Bag positions holding gems, the kinds' priority first and the higher grade first
// within a kind. No filter: every kind; else the kinds listed.
std::vector<int> getGemsAndSort(const std::optional<std::vector<int>>& kinds = std::nullopt);

// ---- Items ----
bool checkShortCutItem(int typeId);
bool isBloodStone(int typeId);
bool isUsageTipProp(int typeId);
bool canBatchUse(int typeId);
// For an item that opens a screen when used: raises EVENT_OPEN_PANEL {str, id} and
// answers true.
bool useItemOpen(int typeId);
// The use mark and the bag's red dot for usable items are switched off.
bool checkItemShowUse(int typeId);
bool checkBatchSell(int typeId);

// The link actions' own screen-opening items, consulted after useItemOpen; installed
// by the link-action module.
std::function<bool(int typeId)>& linkUseItemOpenEntry();
// The strengthen-transfer prompt before wearing (true: the prompt took the use over);
// installed by the crafting screens.
std::function<bool(int pos)>& useCheckJiChengEntry();

}  // namespace app
