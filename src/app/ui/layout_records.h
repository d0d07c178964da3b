// Layout files as data: reads the `LUA_RET={ {k=v,...}, ... }` text of a layout file into
// widget records without evaluating any script, so a replaced file can only be wrong, not run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/value.h"

namespace app {

// One widget record: the keys of the file as written (strings, numbers, booleans).
// A record holds a dozen or so keys, so a flat list looked up in order beats a tree.
struct WidgetRecord {
    std::vector<std::pair<std::string, plat::Value>> fields;  // file order, keys unique
    int line = 0;  // where the record starts, for log lines

    // Null when the key is absent.
    const plat::Value* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    const plat::Value& get(std::string_view key) const;
    // A repeated key keeps its last value.
    void set(std::string_view key, plat::Value value);
    // Typed reads with the default used when the key is absent or of another kind.
    std::string str(std::string_view key, const std::string& def = "") const;
    double num(std::string_view key, double def = 0) const;
    bool flag(std::string_view key, bool def = false) const;
    bool isNumber(std::string_view key) const { return get(key).isNumber(); }
    bool isString(std::string_view key) const { return get(key).isString(); }
};

struct LayoutParseError {
    int line = 0;
    int column = 0;
    std::string message;
    std::string describe() const;  // "line 3, column 7: expected '='"
};

// Parses the whole text; nullopt (and `error` filled) when it is not of the layout form.
std::optional<std::vector<WidgetRecord>> parseLayoutText(std::string_view text, LayoutParseError* error = nullptr);

// Reads and parses a file; a missing or malformed file logs one line naming it and the fault.
std::optional<std::vector<WidgetRecord>> readLayoutFile(const std::string& path);

}  // namespace app
