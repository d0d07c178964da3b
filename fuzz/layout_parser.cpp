// Layout files come from hot updates: any text must parse or be refused, and any parsed
// record list must build a tree, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "src/app/ui/layout_records.h"
#include "src/app/ui/UILuaLoader.h"

namespace {

// Random bytes rarely get past "LUA_RET={"; half of the inputs are read as the inside of
// records instead, with keys and values drawn from the format's own vocabulary.
std::string asRecords(const uint8_t* data, size_t size) {
    static const char* kTokens[] = {
        "{", "}", ",", "=", "\"", "id=", "parent=", "type=", "n=\"render\"", "ud=\"1|4|0|0\"",
        "ud=\"tabh(a,b)\"", "ud=\"UILoadingBar\"", "ud=\"asyncPageview\"", "ud=\"zoomscale(-0.1)\"",
        "text=\"<font color=#ff0000>x</font>\"", "v=true", "v=false", "w=", "h=", "-", ".", "0", "1",
        "2", "3", "9", "10", "13", "--", "\n", "\\n", "ss=true", "sx=1,sy=1,sw=1,sh=1", "c=true",
        "res=\"a\"", "x=", "d=2",
        // Numbers no layout should hold: exponent forms, huge and tiny, past every int.
        "1e300", "-1e308", "1E19", "9.3e18", "2147483648", "-2147483649", "1e-320", "4e9", "e", "E+",
        "ud=\"100000|100000|0|0\"", "ud=\"1e300|1e300|1e300|1e300\"", "fs=1e39",
    };
    const size_t count = sizeof kTokens / sizeof kTokens[0];
    std::string text = "LUA_RET={";
    for (size_t i = 0; i < size; ++i) text += kTokens[data[i] % count];
    return text + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::log::setSink([](std::string_view) {});
    if (size == 0) return 0;
    std::string text = data[0] & 1 ? asRecords(data + 1, size - 1)
                                   : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    if (auto records = app::parseLayoutText(text)) {
        // Reads by kind and by name go through the per-record index and the field list.
        size_t seen = 0;
        for (const auto& r : *records)
            seen += r.str(app::LayoutKey::n).size() + r.view("ud").size() + r.has("zz") + r.has("selstate");
        (void)seen;
        // The built tree asks for its layout at the next frame; no frame comes here, so
        // the requests run now, on the live tree, rather than pile up from input to input.
        const auto root = app::UILuaLoader::build(*records);
        plat::Director::instance().flushLayouts();
    }
    return 0;
}
