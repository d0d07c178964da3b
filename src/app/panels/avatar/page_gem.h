// The gem page: its functions are members of PanelAvatar; this header holds its tables.
#pragma once

#include <cstddef>
#include <vector>

namespace app::avatar {

inline constexpr const char kGemShopPath[] = "gui.PanelGem.onPanelData";
inline constexpr const char kGemStatePath[] = "gui.PanelGem.handlePanelData";
inline constexpr int kGemSlots = 10;
inline constexpr size_t kMaxGemShopRows = 100;

struct Groove {
    int offset;
    std::vector<int> kinds;
};
// Grooves 1 to 6 in order.
const std::vector<Groove>& gemConf();
// A gem type id in the top grade shows no grade marker.
bool topGradeGem(int typeId);
bool isGemType(int typeId);

}  // namespace app::avatar
