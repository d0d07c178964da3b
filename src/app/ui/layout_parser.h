// The scanner of layout texts behind parseLayoutText and readLayoutFile: it reads the
// text in place, so it takes the buffer the records will own.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "src/app/ui/layout_records.h"

namespace app {

// Zero bytes the scanner needs after the text: it reads a key's first eight bytes at
// once, and a zero ends every token, so its loops need no bounds test of their own.
constexpr size_t kLayoutTextPadding = 8;

// Parses the first `size` bytes of the text `records` holds (see LayoutRecords::textRoom),
// refilling its records; false (no records, `error` filled) when it is not of the layout form.
bool parseLayoutInPlace(LayoutRecords& records, size_t size, LayoutParseError* error);

}  // namespace app
