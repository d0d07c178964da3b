// The role page of the character screen: worn cells in five switchable boxes, the
// paper doll, the bars, the fight point and the attribute list. Its functions are
// members of PanelAvatar; this header holds what its tests and the extra page read.
#pragma once

#include <string>
#include <vector>

namespace app::avatar {

struct AttributeRow {
    const char* label;
    std::string (*value)(bool scaledRows);
};
// The 14 rows of the role page (scaled) or the 13 of the extra page's second form.
const std::vector<AttributeRow>& roleAttributeRows();

// The four box switches: button, title while the flag is true / false, box while true / false.
struct BoxSwitch {
    const char* button;
    const char* titleTrue;
    const char* titleFalse;
    const char* boxTrue;
    const char* boxFalse;
    bool gated;  // rebirth level 5 or more to show `boxTrue`
};
const std::vector<BoxSwitch>& roleBoxSwitches();
const std::vector<std::string>& roleBoxes();

inline constexpr int kRoleGlowBase = 65073;
inline constexpr int kExtraGlowBase = 65078;

}  // namespace app::avatar
