// The directive strings (`ud`) of layout records and of `attachEffect`: split into parts
// and read into typed directives. Pure data; the loader applies them to widgets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct LayoutDirective {
    enum class Kind { TabH, TabV, TabC, LoadingBar, Outline, ZoomScale, Underline };
    Kind kind;
    std::vector<std::string> titles;  // tab strips
    uint32_t color = 0;               // outline and underline, RRGGBB
    float size = 0;                   // outline size, underline width, zoom scale
};

// Every form one part matches, in the order they are applied. A part that matches no
// form (empty, "tab", a misspelt name) yields nothing.
std::vector<LayoutDirective> readDirectivePart(std::string_view part);
// All parts of a directive string, separated by ";", in order.
std::vector<LayoutDirective> readDirectives(std::string_view ud);

// The grid form of a list view: four numbers joined by "|".
struct GridForm {
    double repeatX = 0, repeatY = 0, spaceX = 0, spaceY = 0;
};
std::optional<GridForm> readGridForm(std::string_view ud);

// Line gap of a rich label record: the number between "verticalSpace(" and the last
// ")" of the string; 8 when absent or unreadable.
float readVerticalSpace(std::string_view ud);

// A hexadecimal RRGGBB colour (no prefix), as directives write them; 0 when unreadable.
uint32_t readHexColor(std::string_view text);

}  // namespace app
