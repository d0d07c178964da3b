// Equipment scoring: the job-weighted fight point, the comparison of a candidate with
// the piece worn in one slot, and the slot or slots a candidate would go to.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/net/item_hooks.h"

namespace app {

// The fight point of a definition at an upgrade level (its enhancement row added), or
// of an attribute record (a Value map; only the fields it has count). A job outside
// 100 to 102 scores 0.
double getFightPoint(const ItemDef& def, int job, std::optional<int> mUpdLevel = std::nullopt);
double getFightPoint(const plat::Value& record, int job, std::optional<int> mUpdLevel = std::nullopt);

// The candidate (a position or a record; itemDef when the position is empty) against
// the piece at posAvatar: a result code, with posAvatar when better.
BetterInAvatar CompareItem(const ItemCandidate& posBag, int posAvatar, const ItemDef* itemDef = nullptr);
// The result code and up to two worn positions when better.
BetterInAvatar isBetterInAvatar(const ItemCandidate& pos);

// The gem view no message fills: its entries newest-first, counts by type id as text,
// and a copy sorted by ascending type id.
std::vector<NetItem> getTypeGems(const plat::Value& index = {});
std::map<std::string, int> getGemNums();
std::vector<NetItem> sortGemAscend(std::vector<NetItem> list);
int getEquipFight(int typeId);

}  // namespace app
