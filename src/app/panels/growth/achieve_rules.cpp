/*
 * Orders achievement rows, merges bonus texts and groups entries, keeping no state between calls.
 * Sorting compares four keys in turn, reading every field through num so that a missing or wrongly
 * typed one counts as 0. Merging uses eachFigure twice, to read values and to find where the sums
 * go, so both passes agree on which run is the k-th.
 */
#include "src/app/panels/growth/achieve_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "src/app/panels/growth/growth_kit.h"

namespace app::achieve {

namespace {

// Beyond 2^53 the sums stop being exact; a figure saturates there.
constexpr double kMaxFigure = 9007199254740991.0;

double num(const plat::Value& v) { return growth::number(v).value_or(0); }

// Progress is not capped: 3 of 4 gives 0.75 and 8 of 4 gives 2, which sorts ahead of a row just
// complete. Infinity over infinity is NaN, which would break the consistent ordering
// std::stable_sort relies on.
double ratio(const plat::Value& row) {
    const double need = num(row["num"]);
    if (!(need > 0)) return 0;
    const double r = num(row["curNum"]) / need;
    return std::isnan(r) ? 0 : r;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Calls `each(begin, end)` for every figure of the text.
template <class F>
void eachFigure(const std::string& text, F each) {
    size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && isDigit(text[j])) ++j;
        // The dot belongs to the figure when a digit follows: "5." yields 5 and leaves the dot as
        // text, while "1.2.3" yields 1.2 and then 3.
        if (j + 1 < text.size() && text[j] == '.' && isDigit(text[j + 1])) {
            ++j;
            while (j < text.size() && isDigit(text[j])) ++j;
        }
        each(i, j);
        i = j;
    }
}

std::string keyOf(const plat::Value& type) {
    if (type.isString()) return "s" + type.asString();
    if (auto n = growth::number(type)) return "n" + growth::numText(*n);
    return "-";
}

}  // namespace

bool rowBefore(const plat::Value& a, const plat::Value& b) {
    const double actA = num(a["activate"]), actB = num(b["activate"]);
    if (actA != actB) return actA < actB;
    const double preA = num(a["preShow"]), preB = num(b["preShow"]);
    if (preA != preB) return preA < preB;
    const double rA = ratio(a), rB = ratio(b);
    if (rA != rB) return rA > rB;
    return num(a["taskId"]) < num(b["taskId"]);
}

void sortRows(plat::ValueList& rows) { std::stable_sort(rows.begin(), rows.end(), rowBefore); }

std::vector<double> figures(const std::string& text) {
    std::vector<double> out;
    eachFigure(text, [&](size_t b, size_t e) {
        const double v = std::strtod(text.substr(b, e - b).c_str(), nullptr);
        out.push_back(std::isfinite(v) ? std::min(v, kMaxFigure) : kMaxFigure);
    });
    return out;
}

std::string summedText(const std::vector<std::string>& texts) {
    if (texts.empty()) return "";
    std::vector<double> sums;
    for (const auto& t : texts) {
        const auto f = figures(t);
        // Growing to the longest list also keeps sums[k++] below in range. Figures past the first
        // text's count are summed but have no place in the result.
        if (f.size() > sums.size()) sums.resize(f.size(), 0);
        for (size_t k = 0; k < f.size(); ++k) sums[k] = std::min(sums[k] + f[k], kMaxFigure);
    }
    const std::string& first = texts.front();
    std::string out;
    size_t at = 0, k = 0;
    // Text between figures is copied unchanged: "HP+10 MP+5" with "HP+2" gives "HP+12 MP+5".
    eachFigure(first, [&](size_t b, size_t e) {
        out += first.substr(at, b - at) + growth::numText(sums[k++]);
        at = e;
    });
    return out + first.substr(at);
}

std::vector<plat::ValueList> groupByType(const plat::ValueList& entries) {
    std::vector<std::string> keys;
    std::vector<plat::ValueList> groups;
    for (const auto& e : entries) {
        const std::string key = keyOf(e["type"]);
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end()) {
            keys.push_back(key);
            groups.emplace_back();
            // push_back may move the keys, so the iterator is set again; its offset is also the
            // index of the group just added.
            it = keys.end() - 1;
        }
        groups[size_t(it - keys.begin())].push_back(e);
    }
    return groups;
}

}  // namespace app::achieve
