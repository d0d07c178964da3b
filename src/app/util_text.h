// Small pure helpers of `util`: JSON entry points, Base64, colour-JSON texts, text
// width and the forbidden-character check, Chinese numerals and number abbreviations.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/value.h"

namespace app::util {

// JSON text of a value; decode gives nothing for text that is not valid JSON.
std::string encode(const plat::Value& v);
std::optional<plat::Value> decode(std::string_view text);

// Six upper-case hex digits of a 0xRRGGBB colour; one hex digit of 0..15.
std::string getColorHex(long long color);
std::string decimal2Hex(int v);

// (wide characters, one-byte characters) by the width-unit rule.
std::pair<int, int> getStrLen(std::string_view text);
// Display width of a colour-JSON text: wide + narrow / 2 per segment, markup stripped.
double getColorJsonLength(const std::string& text);
std::string clearJsonColor(const std::string& text);
std::string analyseColorJson(const std::string& text);

// True when the text holds a forbidden character. Names are checked without symbols.
bool checkInvalidChar(std::string_view text, bool allowSymbols = false);

std::string ToBase64(std::string_view bytes);
// Nothing for a character outside the alphabet or a length not a multiple of four.
std::optional<std::string> FromBase64(std::string_view text);

std::string StrToByte(std::string_view text);
std::string ByteToStr(std::string_view text);
// key=value entries joined by ","; skipped keys are left out.
std::string stringifyData(const plat::Value& table, const std::vector<std::string>& skip = {});
plat::Value parseData(const std::string& text);

std::string autoNewlineString(std::string_view text, double width, double fontSize);
std::string numberToChinese(const plat::Value& number);
std::optional<std::string> SkadaFormatNumber(const plat::Value& number);
std::optional<std::string> getJobName(const plat::Value& job);

double bound(double low, double value, double high);
int getDigitCapacity(double number);
// Entries first..last (1-based, clamped); a non-list comes back unchanged.
plat::Value slice(const plat::Value& list, int first, std::optional<int> last = std::nullopt);
// Same type, and for tables every key of a equal in b (keys only in b are not looked at).
bool isSame(const plat::Value& a, const plat::Value& b);
plat::Value half(const plat::Value& v);
int checkMailPriority(const plat::Value& mail);

// Type tests by the script type names "string", "number", "table", "function",
// "userdata" (native objects) and "boolean"; nil is no type.
bool isType(const plat::Value& v, std::string_view typeName);
inline bool isString(const plat::Value& v) { return isType(v, "string"); }
inline bool isNumber(const plat::Value& v) { return isType(v, "number"); }
inline bool isTable(const plat::Value& v) { return isType(v, "table"); }
inline bool isFunction(const plat::Value& v) { return isType(v, "function"); }
inline bool isBool(const plat::Value& v) { return isType(v, "boolean"); }

}  // namespace app::util

namespace app::util {

// Emoticon pictures one chat line shows at most: a line of thousands of codes (a server
// relays 64 KB) would be thousands of sprites. The codes past them stay text.
inline constexpr int kMaxEmoticonPictures = 50;

// Every `from` in `text` (the first `most` of them) replaced by `to`, left to right,
// never inside what was put in; answers how many. One pass over the text.
int replaceAll(std::string& text, std::string_view from, std::string_view to, int most = INT_MAX);

// Another player's name or words made safe to place into notice or history markup:
// '<' and '>' become their full-width forms, so the text cannot open or close a tag.
std::string escapeMarkup(std::string_view text);

}  // namespace app::util
