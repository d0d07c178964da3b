// The better-item prompt over the HUD: a box naming an item worth using at once (better
// equipment, or an item the server marks), with its icon, its main attributes or its
// description, and one use button. A prompt waits 7 s from its arrival; equipment still
// waiting then is used by itself. Display-only prompts go first and are only dismissed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "src/app/net/item_records.h"

namespace app::UIUsageTip {

inline constexpr int kZOrder = 305;
inline constexpr int autoUseTime = 7;
inline constexpr int kCheckerTag = 100;
// Prompts kept per list; the oldest goes beyond this (each would expire within 7 s anyway).
inline constexpr size_t kMaxPrompts = 32;

struct Prompt {
    std::optional<int> itemPos;  // none: display only
    int mTypeID = 0;
    int64_t startTime = 0;
};

void init(const plat::NodePtr& scene);
// EVENT_BETTER_ITEM {itemPos, mTypeID} or {mTypeID}.
void handleBetterItem(const plat::Value& event);
void showBoxBetterItem(int tag = 0);
void checkAutoCleanItem();
void pushUseItemButton();
// EVENT_ITEM_CHANGE: drops the prompts whose bag place no longer holds a better item.
void handleItemChange();
// The attribute lines (name, value) of equipment for a job.
std::vector<std::pair<std::string, std::string>> buildEquipAttr(const ItemDef& def, int job);

const std::vector<Prompt>& betterItems();
const std::vector<Prompt>& fakeShowItems();
bool checkerRunning();

}  // namespace app::UIUsageTip
