// The gem page's upgrade box: what one groove's gem becomes at the next grade, what it
// costs, and the request that makes it. Its functions are members of PanelAvatar; this
// header holds the rules that read the server's reply.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::avatar {

inline constexpr unsigned kGemEnough = 0x2F9701, kGemShort = 0xEF2F00;
inline constexpr size_t kMaxUpgradeAttrRows = 2;

// "held/needed" and its colour: green when the held count covers the need.
struct GemCount {
    std::string text;
    unsigned colour;
};
GemCount gemCountLine(const plat::Value& cur, const plat::Value& need);

// "消耗钻石：" and the figure while diamonds stand in for missing gems, else 0.
std::string needVcoinText(bool autoVcoin, const plat::Value& replaceVcion);

struct UpgradeAttr {
    std::string attr, from, to;
};
// `upgradeAttr` as rows: one object, or a list of them (capped); other entries are dropped.
std::vector<UpgradeAttr> upgradeAttrRows(const plat::Value& upgradeAttr);
// Attack gems raise a range, so their box shows a second pair of rows.
bool showsSecondAttrPair(const std::vector<UpgradeAttr>& rows);

// The first groove position of the piece worn at `equipPos` holding a gem below the top
// grade, or 0 when there is none: the one the upgrade button opens the box for.
int firstUpgradableGroove(int equipPos);

}  // namespace app::avatar
