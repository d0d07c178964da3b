// Rich-text markup comes from the server: any text must split and build its elements,
// and lay out in a label, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "src/app/ui/rich_text_markup.h"
#include "src/app/ui/UIRichLabel.h"

namespace {

std::string asMarkup(const uint8_t* data, size_t size) {
    static const char* kTokens[] = {
        "<", ">", "/", " ", "=", "\"", "'", "#", "font", "a", "pic", "p", "item", "br", "color=",
        "size=", "href=", "src=", "rotation=", "underline=", "ff0000", "0x00ff00", "24", "-3", "##",
        ",", "x", "中", "\t", "\r", "\n", "ui_done_task", "<br>", "</font>", "<font>", "</a>", "<a>",
        // Numbers past every int and float: exponent forms and huge values.
        "1e300", "-1e308", "1E19", "2147483648", "4e9", "1e-320", "e+",
    };
    const size_t count = sizeof kTokens / sizeof kTokens[0];
    std::string text;
    for (size_t i = 0; i < size; ++i) text += kTokens[data[i] % count];
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text = data[0] & 1 ? asMarkup(data + 1, size - 1)
                                   : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    app::buildRichElements(text, 20, 0xffffff, [](const std::string& key, bool) -> std::optional<app::MarkupItem> {
        if (key.size() % 2) return app::MarkupItem{key, static_cast<int>(key.size()) - 3};
        return std::nullopt;
    });
    if (size < 512) {
        static auto label = [] {
            app::UIRichLabelParams p;
            p.size = {240, 0};
            p.space = 3;
            return app::UIRichLabel::create(p);
        }();
        label->setRichLabel(text);
    }
    return 0;
}
