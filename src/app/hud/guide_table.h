// The tutorial levels: each level is a fixed list of taps, each step naming the widget to
// tap and how the guide points at it. The table is constant.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app::guide {

enum class GUIDE_TYPE { COMP = 1, WEAK = 2 };

// Where the arrow stands relative to its target; it points the other way.
enum class ARROW_TYPE { TOP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

// The sprite frame of an arrow; RIGHT draws the LEFT picture mirrored.
const char* arrowImage(ARROW_TYPE arrow);
bool arrowMirrored(ARROW_TYPE arrow);

struct guideStep {
    GUIDE_TYPE gType = GUIDE_TYPE::WEAK;
    std::string root;   // "LayerPanel" or a game-scene HUD handle
    std::string panel;  // open name when root is "LayerPanel"
    std::string node;
    ARROW_TYPE arrow = ARROW_TYPE::TOP;
    float offX = 0, offY = 0;
    std::optional<int> times;  // taps still to make, shown in the label
    std::string bubble;        // empty: no bubble
};

using GuideLevel = std::vector<guideStep>;

const std::map<int, GuideLevel>& guideTable();
// The steps of a level, or null for a level not in the table.
const GuideLevel* level(int lv);

}  // namespace app::guide
