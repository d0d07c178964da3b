#include "src/app/ui/layout_directives.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "src/app/number_text.h"
#include "src/app/utilapp.h"

namespace app {

namespace {

std::vector<std::string> split(std::string_view s, char sep) {
    return *utilapp::split(std::string(s), std::string(1, sep));
}

std::optional<double> number(std::string_view text) { return numtext::readNumber(text); }

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "name(" + at least one character + ")": the arguments between, split on ",".
std::optional<std::vector<std::string>> call(std::string_view part, std::string_view name) {
    std::string open = std::string(name) + "(";
    if (!startsWith(part, open) || part.size() < open.size() + 2 || part.back() != ')') return std::nullopt;
    return split(part.substr(open.size(), part.size() - open.size() - 1), ',');
}

// The number between `open` (found anywhere) and the last ")".
std::optional<double> enclosedNumber(std::string_view s, std::string_view open) {
    size_t at = s.find(open);
    if (at == std::string_view::npos) return std::nullopt;
    size_t from = at + open.size();
    size_t close = s.rfind(')');
    if (close == std::string_view::npos || close < from) return std::nullopt;
    return number(s.substr(from, close - from));
}

}  // namespace

uint32_t readHexColor(std::string_view text) {
    return static_cast<uint32_t>(numtext::readLeadingHex(text).value_or(0) & 0xffffff);
}

std::vector<LayoutDirective> readDirectivePart(std::string_view part) {
    std::vector<LayoutDirective> out;
    using K = LayoutDirective::Kind;
    const std::pair<const char*, K> tabs[] = {{"tabh", K::TabH}, {"tabv", K::TabV}, {"tabc", K::TabC}};
    for (const auto& [name, kind] : tabs) {
        if (auto args = call(part, name)) out.push_back({kind, *args});
    }
    if (part.find("UILoadingBar") != std::string_view::npos) out.push_back({K::LoadingBar, {}});
    if (auto args = call(part, "outline"); args && args->size() >= 2) {
        LayoutDirective d{K::Outline, {}};
        d.color = readHexColor((*args)[0]);
        d.size = static_cast<float>(number((*args)[1]).value_or(1));
        out.push_back(d);
    }
    if (auto z = enclosedNumber(part, "zoomscale(")) {
        LayoutDirective d{K::ZoomScale, {}};
        d.size = static_cast<float>(*z);
        out.push_back(d);
    }
    if (auto args = call(part, "underline"); args && args->size() >= 2) {
        LayoutDirective d{K::Underline, {}};
        d.color = readHexColor((*args)[0]);
        d.size = static_cast<float>(number((*args)[1]).value_or(1));
        out.push_back(d);
    }
    return out;
}

std::vector<LayoutDirective> readDirectives(std::string_view ud) {
    std::vector<LayoutDirective> out;
    for (const auto& part : split(ud, ';')) {
        if (part.empty()) continue;
        for (auto& d : readDirectivePart(part)) out.push_back(std::move(d));
    }
    return out;
}

std::optional<GridForm> readGridForm(std::string_view ud) {
    auto parts = split(ud, '|');
    if (parts.size() != 4) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        auto n = number(parts[i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return GridForm{v[0], v[1], v[2], v[3]};
}

float readVerticalSpace(std::string_view ud) {
    return static_cast<float>(enclosedNumber(ud, "verticalSpace(").value_or(8));
}

}  // namespace app
