// The rich-label builder of `utilapp` (announcements and other early texts): a small
// tag reader for the markup of font, line-break, picture, item and link tags, and the
// builder that turns it into the elements of a rich-text widget. Also the early forms
// of the existence test, the duration text and the name-plate VIP placement.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/widget.h"

namespace app::utilapp {

// --- Markup reading ---

enum HtmlNodeType { NODE_START_TAG = 1, NODE_END_TAG = 2, NODE_CONTENT = 3, NODE_REMARKS = 4, NODE_UNKNOWN = 5 };
enum HtmlTag {
    TAG_NONE = 0,
    TAG_A = 11,
    TAG_BR = 28,
    TAG_FONT = 51,
    TAG_HTML = 66,
    TAG_P = 91,
    TAG_ITEM = 151,
    TAG_F = 152,
    TAG_PIC = 153,
    TAG_TASKPIC = 154,
    TAG_TASKNPC = 155,
    TAG_TASKTARGET = 156,
    TAG_LINE = 157,
};

struct HtmlNode {
    HtmlNodeType type = NODE_CONTENT;
    int tag = TAG_NONE;  // start and end tags
    std::string name;    // lower-case tag name
    std::string text;    // content and remarks
    std::map<std::string, std::string> attrs;  // keys lower-case

    std::string attr(const std::string& key, const std::string& def = "") const;
    int attrInt(const std::string& key, int def) const;
};

// A flat list of nodes in document order; a self-closing tag is a start tag. Text that
// cannot be a tag (a '<' not followed by a name) stays content.
std::vector<HtmlNode> parseHtml(std::string_view text);

// --- Building ---

// Fixed width and height, centred, `space` between lines, touches off.
std::shared_ptr<plat::RichText> newRichLabel(plat::Size size, float space = 0);
// Rebuilds the widget's elements from the markup. `color` is a number or a text such
// as "0x575654" (white when neither); `parent` names the screen for link actions.
// `untrusted` marks every link of a text that holds another player's words.
void setRichLabel(const std::shared_ptr<plat::RichText>& richlabel, const std::string& htmltext,
                  const std::string& parent = "", float tsize = 20, const plat::Value& color = {},
                  bool untrusted = false);
// One piece of a text put together from parts of different origin: the screen's own
// markup beside another player's words. Each piece is read on its own (a tag never runs
// into the next piece) while the styles carry over, and only the links of untrusted
// pieces are marked.
struct TextSpan {
    std::string text;
    bool untrusted = false;
};
void setRichLabel(const std::shared_ptr<plat::RichText>& richlabel, const std::vector<TextSpan>& spans,
                  const std::string& parent = "", float tsize = 20, const plat::Value& color = {});
// The property both rich-label builders set on the links of untrusted text: the link
// action lets such a link only show something.
inline constexpr const char kUntrustedLink[] = "untrustedLink";

// Link action of a tapped link label or picture. Until the link vocabulary is
// installed by its owner this does nothing.
using TouchLink = std::function<void(plat::Widget* element, const std::string& parent, plat::RichText* label)>;
TouchLink& touchlinkHook();

// The item icon inside an item cell. Until the item-cell module installs its icon
// this makes a bare widget "Com_itemById" carrying "typeId", "quality" and "starLv".
using ItemIconMaker = std::function<plat::WidgetPtr(int typeId, std::optional<int> quality, std::optional<int> star)>;
ItemIconMaker& itemIconHook();

// Base style colour of a caller's value: a number, "0x…" hexadecimal or decimal text.
std::optional<long long> readBaseColor(const plat::Value& color);

// --- Early forms of `util` helpers ---

inline bool isObjectExist(const plat::NodeRef& ref) { return !ref.expired(); }
plat::Value setTimeFormat(double ms, std::optional<int> kind = std::nullopt);
void updateNamePos(const plat::NodeRef& nameSprite);

}  // namespace app::utilapp
