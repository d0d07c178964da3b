/*
 * Turns directive strings into typed values without keeping any state. readDirectives cuts the
 * string at ";" and hands each non-empty part to readDirectivePart, which tries the forms one
 * after another and collects the matches. The helpers work on views into the caller's text, while
 * the returned directives own their strings. readGridForm and readVerticalSpace read a whole
 * string by themselves.
 */
#include "src/app/ui/layout_directives.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "src/app/number_text.h"

namespace app {

namespace {

// Calls `part` with each piece of `s` between separators, empty pieces included, as
// views: most directive strings are read only to find nothing to apply.
template <class F>
void forEachPart(std::string_view s, char sep, F&& part) {
    while (true) {
        size_t at = s.find(sep);
        // With no separator left, substr takes the whole rest, so the last piece is delivered
        // before the return. "a;;b" gives "a", "" and "b", and an empty string gives one empty
        // piece.
        part(s.substr(0, at));
        if (at == std::string_view::npos) return;
        s.remove_prefix(at + 1);
    }
}

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    forEachPart(s, sep, [&out](std::string_view piece) { out.emplace_back(piece); });
    return out;
}

std::optional<double> number(std::string_view text) { return numtext::readNumber(text); }

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "name(" + at least one character + ")": the arguments between, split on ",".
std::optional<std::vector<std::string>> call(std::string_view part, std::string_view name) {
    const size_t open = name.size() + 1;
    // The length test comes first because it keeps the index at name.size() in range. For
    // "tabh(A)" open is 5 and the 7 characters just suffice; "tabh()" is one short.
    if (part.size() < open + 2 || !startsWith(part, name) || part[name.size()] != '(' || part.back() != ')')
        return std::nullopt;
    return split(part.substr(open, part.size() - open - 1), ',');
}

// The number between `open` (found anywhere) and the last ")".
std::optional<double> enclosedNumber(std::string_view s, std::string_view open) {
    size_t at = s.find(open);
    if (at == std::string_view::npos) return std::nullopt;
    size_t from = at + open.size();
    size_t close = s.rfind(')');
    // A last ")" that stands before the opening text would make the unsigned length below wrap
    // around, as in ")zoomscale(2".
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
    // Searched anywhere in the part, unlike the forms read by call, so "tabh(UILoadingBar)" yields
    // both a tab strip and a loading bar.
    if (part.find("UILoadingBar") != std::string_view::npos) out.push_back({K::LoadingBar, {}});
    // Colour and size must both be present: "outline(ff0000)" yields nothing, while an unreadable
    // size falls back to 1. Arguments after the second are ignored.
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
    forEachPart(ud, ';', [&out](std::string_view part) {
        if (part.empty()) return;
        for (auto& d : readDirectivePart(part)) out.push_back(std::move(d));
    });
    return out;
}

std::optional<GridForm> readGridForm(std::string_view ud) {
    double v[4];
    size_t parts = 0;
    bool numbers = true;
    forEachPart(ud, '|', [&](std::string_view piece) {
        auto n = number(piece);
        numbers = numbers && n;
        // The array starts without values, and its entries are read only once exactly four pieces
        // have all proved to be numbers. Counting goes on past four, so a fifth piece rejects the
        // string instead of being dropped.
        if (parts < 4 && n) v[parts] = *n;
        ++parts;
    });
    if (parts != 4 || !numbers) return std::nullopt;
    return GridForm{v[0], v[1], v[2], v[3]};
}

float readVerticalSpace(std::string_view ud) {
    // The search covers the whole string, so "a;verticalSpace(12)" gives 12.
    return static_cast<float>(enclosedNumber(ud, "verticalSpace(").value_or(8));
}

}  // namespace app
