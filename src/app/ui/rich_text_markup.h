// The rich-text markup of labels and server texts: splitting a text into runs and tags
// (`parserHtml`) and turning the nodes into the element list a rich label shows.
// Both are pure data, so markup can be checked without widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/app/util_richtext.h"

namespace app {

struct MarkupNode {
    enum class Kind { Content, Start, End };
    Kind kind = Kind::Content;
    std::string text;  // the run's text, or the lower-case tag name
    std::map<std::string, std::string> attrs;  // start tags only; keys lower-case

    const std::string* attr(const std::string& key) const {
        auto it = attrs.find(key);
        return it == attrs.end() ? nullptr : &it->second;
    }
};

std::vector<MarkupNode> parserHtml(std::string_view text);

// Six hexadecimal digits, with or without "#" (and "0x" when `allowHexPrefix`).
std::optional<uint32_t> readMarkupColor(std::string_view text, bool allowHexPrefix = false);

// What the label needs to know of an item named by a `p` or `item` tag.
struct MarkupItem {
    std::string name;
    int quality = 0;  // the definition's equip level, which picks the name colour
};
// Looks an item up by id (`byId` true, key holds the number as written) or by name.
// Answering nullopt means "not known yet"; the resolver may ask the server meanwhile.
using MarkupItemResolver = std::function<std::optional<MarkupItem>(const std::string& key, bool byId)>;

// Colour of an item's name by quality; an unknown quality reads as quality 0.
uint32_t itemQualityColor(int quality);

struct RichElement {
    enum class Kind { Text, Link, Picture, Break };
    Kind kind = Kind::Text;
    std::string text;  // text runs and link labels
    uint32_t color = 0xffffff;
    float size = 20;
    // Links and clickable pictures: the action text handed to the link handler.
    bool clickable = false;
    std::string userData;
    std::optional<uint32_t> underline;  // one-pixel line along the bottom, in this colour
    bool hidden = false;                // the task-button markers stay hidden and untouchable
    // Pictures: a sprite frame, or an image file when `fromFile`.
    std::string src;
    bool fromFile = false;
    float rotation = 0;
    // Breaks: height of the empty line element (0 ends the line, 10 adds a gap line).
    float breakHeight = 0;
    // Made from an untrusted piece of the text: its link may only show something.
    bool untrusted = false;
};

struct RichMarkupResult {
    std::vector<RichElement> elements;
    // Set when an `a` around "ui_accept_task" or "ui_done_task" was met: the marker text
    // and the index of its hidden element.
    std::optional<std::string> marker;
    size_t markerIndex = 0;
};

RichMarkupResult buildRichElements(std::string_view markup, float defaultSize, uint32_t defaultColor,
                                   const MarkupItemResolver& items = {});
// The pieces in order, each parsed on its own, styles carried from one to the next.
RichMarkupResult buildRichElements(const std::vector<utilapp::TextSpan>& spans, float defaultSize,
                                   uint32_t defaultColor, const MarkupItemResolver& items = {});

}  // namespace app
