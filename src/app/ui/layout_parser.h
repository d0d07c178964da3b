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

// Parses the `size` bytes of `text`, which kLayoutTextPadding zero bytes follow; the
// records keep the buffer. Nullopt (and `error` filled) when it is not of the layout form.
std::optional<LayoutRecords> parseLayoutBuffer(std::unique_ptr<char[]> text, size_t size, LayoutParseError* error);

}  // namespace app
