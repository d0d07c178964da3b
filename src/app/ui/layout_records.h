// Layout files as data: reads the `LUA_RET={ {k=v,...}, ... }` text of a layout file into
// widget records without evaluating any script, so a replaced file can only be wrong, not run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace app {

// One widget record: the keys of the file as written (strings, numbers, booleans).
struct WidgetRecord {
    plat::ValueMap fields;
    int line = 0;  // where the record starts, for log lines

    bool has(const std::string& key) const { return fields.count(key) > 0; }
    const plat::Value& get(const std::string& key) const;
    // Typed reads with the default used when the key is absent or of another kind.
    std::string str(const std::string& key, const std::string& def = "") const;
    double num(const std::string& key, double def = 0) const;
    bool flag(const std::string& key, bool def = false) const;
    bool isNumber(const std::string& key) const { return get(key).isNumber(); }
    bool isString(const std::string& key) const { return get(key).isString(); }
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
