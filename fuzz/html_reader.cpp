// The early rich-label builder reads announcements and other server texts: any text must
// read into tag and content nodes (tag names and attribute keys lower-case, as the
// builder looks them up) and build a rich label, without a crash.
//   byte 0: the form (raw text, or tokens of the tag vocabulary) and the text size
//   rest:   the text, or token indices
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_env.h"
#include "src/app/util_richtext.h"

namespace {

const char* const kTokens[] = {
    "<", ">", "/", " ", "=", "\"", "'", "<!--", "-->", "font", "FONT", "a", "br", "p", "html", "item", "f", "pic",
    "taskpic", "tasknpc", "tasktarget", "line", "color=", "size=", "href=", "src=", "id=", "num=", "outline=",
    "underline=", "COLOR=", "#ff0000", "0x00ff00", "ffffff", "24", "0", "-3", "1e300", "2147483648", "event:",
    "local_itemid_2001", "中", "&lt;", "&amp;", "\t", "\n", "x", "<br/>", "</font>", "<font color=#00ff00>", "</a>",
    "<a href='event:panel_menu_bag'>", "<pic src=\"ui/a.png\"/>", "<item id=2001 num=3/>"};

std::string asTokens(const uint8_t* data, size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i) text += kTokens[data[i] % (sizeof kTokens / sizeof kTokens[0])];
    return text;
}

bool lowerCase(const std::string& s) {
    for (unsigned char c : s)
        if (std::isupper(c)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::quietEnv();
    if (size == 0) return 0;
    const std::string text = data[0] & 1 ? asTokens(data + 1, size - 1)
                                         : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const auto& node : app::utilapp::parseHtml(text)) {
        if (!lowerCase(node.name)) std::abort();
        for (const auto& [key, value] : node.attrs)
            if (!lowerCase(key)) std::abort();
    }
    if (text.size() < 4096) {
        static auto label = app::utilapp::newRichLabel(plat::Size(400, 120), 2);
        const float sizes[] = {20, 0, -4, 1e9f, 12.5f};
        app::utilapp::setRichLabel(label, text, "label", sizes[(data[0] >> 1) % 5], plat::Value(double(data[0])));
    }
    return 0;
}
