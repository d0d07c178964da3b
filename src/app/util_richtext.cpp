/*
 * Turns a small HTML-like markup into the elements of a rich-text widget. The text is first read
 * into a flat list of nodes, with no tree; a builder then walks the list once, keeping font styles
 * on stacks and looking one node ahead where a link or item tag takes its content from the text
 * after it. Such a tag sets a flag that makes the following text run drop out, so the content is
 * not shown twice. Taps on links go through a replaceable hook, and item icons come from another,
 * so other modules can supply both.
 */
#include "src/app/util_richtext.h"

#include "platform/core/file_utils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/game.h"
#include "src/app/number_text.h"
#include "src/app/bus/events.h"
#include "src/app/bus/event_bus.h"
#include "src/app/util_time.h"
#include "src/app/util_widget.h"
#include "src/app/utilapp.h"
#include "src/config.h"

namespace app::utilapp {

// --- Markup reading ---
// Its own reader: unlike the rich label's markup, bare <font>, comments and quoted values with blanks are kept.

std::string HtmlNode::attr(const std::string& key, const std::string& def) const {
    auto it = attrs.find(key);
    return it == attrs.end() ? def : it->second;
}

// A missing or unreadable value gives the default. Others are clamped to a million either way, so
// the cast to int cannot overflow.
int HtmlNode::attrInt(const std::string& key, int def) const {
    auto it = attrs.find(key);
    if (it == attrs.end()) return def;
    auto v = numtext::readLeadingInteger(it->second);
    if (!v) return def;
    return static_cast<int>(std::clamp(*v, -1000000LL, 1000000LL));
}

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is required: tolower is undefined for the negative values a plain
    // char can hold for non-ASCII bytes.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int tagCode(const std::string& name) {
    static const std::map<std::string, int> codes = {
        {"a", TAG_A},         {"br", TAG_BR},           {"font", TAG_FONT},       {"html", TAG_HTML},
        {"p", TAG_P},         {"item", TAG_ITEM},       {"f", TAG_F},             {"pic", TAG_PIC},
        {"taskpic", TAG_TASKPIC}, {"tasknpc", TAG_TASKNPC}, {"tasktarget", TAG_TASKTARGET}, {"line", TAG_LINE},
    };
    // An unknown tag still becomes a node with its name, but the builder does nothing for its
    // code.
    auto it = codes.find(name);
    return it == codes.end() ? TAG_NONE : it->second;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// Attributes of a tag body after its name: key=value, key="value" or key='value'.
std::map<std::string, std::string> readAttrs(std::string_view s) {
    std::map<std::string, std::string> attrs;
    size_t i = 0;
    auto blank = [&](size_t k) { return k < s.size() && std::isspace(static_cast<unsigned char>(s[k])); };
    while (i < s.size()) {
        while (blank(i) || (i < s.size() && s[i] == '/')) ++i;
        size_t k = i;
        while (k < s.size() && isNameChar(s[k])) ++k;
        // No name starts here, for example at a stray quote or "=". Stepping over one character
        // keeps the loop moving.
        if (k == i) {
            ++i;
            continue;
        }
        std::string key = lower(s.substr(i, k - i));
        while (blank(k)) ++k;
        std::string value;
        if (k < s.size() && s[k] == '=') {
            ++k;
            while (blank(k)) ++k;
            if (k < s.size() && (s[k] == '"' || s[k] == '\'')) {
                char q = s[k++];
                size_t e = s.find(q, k);
                // An unterminated quote takes the rest of the tag body as its value.
                if (e == std::string_view::npos) e = s.size();
                value = std::string(s.substr(k, e - k));
                k = e < s.size() ? e + 1 : e;
            } else {
                size_t e = k;
                while (e < s.size() && !std::isspace(static_cast<unsigned char>(s[e]))) ++e;
                value = std::string(s.substr(k, e - k));
                // In "size=20/" the slash belongs to the self-closing tag, so the value is "20". A
                // slash inside the value, or one followed by a blank, stays.
                if (!value.empty() && value.back() == '/' && e == s.size()) value.pop_back();
                k = e;
            }
        }
        // emplace keeps the first value when a key is repeated. A key without "=" is stored with
        // an empty value, so it still counts as present.
        attrs.emplace(std::move(key), std::move(value));
        i = k;
    }
    return attrs;
}

// The '>' that ends a tag, skipping any inside a quoted value ("a>b" in an href). An
// unterminated quote falls back to the first '>' so the rest still reads.
// Only a quote right after "=" opens a value, so an apostrophe in plain text does not.
size_t tagEnd(std::string_view s, size_t from) {
    // The last non-blank character is remembered, so a quote opens a value in both href="x" and
    // href= "x".
    char quote = 0, last = 0;
    for (size_t k = from; k < s.size(); ++k) {
        char c = s[k];
        if (quote) {
            if (c == quote) quote = 0;
        } else if ((c == '"' || c == '\'') && last == '=') {
            quote = c;
        } else if (c == '>') {
            return k;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) last = c;
    }
    return s.find('>', from);
}

}  // namespace

// Collects plain characters in content and flushes them as one node before each tag or remark.
// "a<br/>b" gives content "a", a start tag "br" and content "b".
std::vector<HtmlNode> parseHtml(std::string_view text) {
    std::vector<HtmlNode> nodes;
    std::string content;
    auto flush = [&] {
        if (content.empty()) return;
        HtmlNode n;
        n.type = NODE_CONTENT;
        n.text = std::move(content);
        nodes.push_back(std::move(n));
        // A moved-from string has an unspecified value, so it is cleared before it collects again.
        content.clear();
    };
    // No '>' after the last one: a '<' past it opens no tag, and is known so without a
    // scan to the end for each one (a text of many '<' would cost its length squared).
    const size_t lastClose = text.rfind('>');
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            content += text[i++];
            continue;
        }
        if (text.substr(i, 4) == "<!--") {
            flush();
            size_t e = text.find("-->", i + 4);
            HtmlNode n;
            n.type = NODE_REMARKS;
            // The length leaves out both markers: in "<!-- x -->" the end marker is at 7, so 7 - 0
            // - 4 = 3 characters, " x ". Without an end marker the remark takes the rest of the
            // text.
            n.text = std::string(text.substr(i + 4, e == std::string_view::npos ? std::string_view::npos : e - i - 4));
            nodes.push_back(std::move(n));
            i = e == std::string_view::npos ? text.size() : e + 3;
            continue;
        }
        bool closing = i + 1 < text.size() && text[i + 1] == '/';
        size_t nameStart = i + (closing ? 2 : 1);
        // A '<' with no letter after it, as in "1 < 2", is plain text. Only that one character is
        // consumed, and reading goes on right behind it. The test against lastClose also
        // guarantees that tagEnd below finds a '>'.
        if (nameStart >= text.size() || !std::isalpha(static_cast<unsigned char>(text[nameStart])) ||
            lastClose == std::string_view::npos || nameStart > lastClose) {
            content += text[i++];
            continue;
        }
        // A '>' lies ahead, so this is a tag and its scan is consumed with it.
        size_t close = tagEnd(text, nameStart);
        flush();
        size_t nameEnd = nameStart;
        while (nameEnd < close && isNameChar(text[nameEnd])) ++nameEnd;
        HtmlNode n;
        n.type = closing ? NODE_END_TAG : NODE_START_TAG;
        n.name = lower(text.substr(nameStart, nameEnd - nameStart));
        n.tag = tagCode(n.name);
        // Attributes on an end tag are dropped.
        if (!closing) n.attrs = readAttrs(text.substr(nameEnd, close - nameEnd));
        nodes.push_back(std::move(n));
        i = close + 1;
    }
    flush();
    return nodes;
}

// --- Building ---

TouchLink& touchlinkHook() {
    static TouchLink hook = [](plat::Widget*, const std::string&, plat::RichText*) {};
    return hook;
}

// Quality and star are set on the stand-alone widget only when given, so a reader can tell an
// absent value from zero.
ItemIconMaker& itemIconHook() {
    static ItemIconMaker hook = [](int typeId, std::optional<int> quality, std::optional<int> star) {
        auto icon = plat::Widget::create();
        icon->setName("Com_itemById");
        icon->setProp("typeId", typeId);
        if (quality) icon->setProp("quality", *quality);
        if (star) icon->setProp("starLv", *star);
        return icon;
    };
    return hook;
}

std::optional<long long> readBaseColor(const plat::Value& color) {
    // NaN fails both comparisons and so counts as out of range, which keeps it away from the
    // integer conversion below.
    auto inRange = [](double n) { return n >= 0 && n <= 0xFFFFFFFF; };
    if (color.isNumber()) return inRange(color.asNumber()) ? std::optional<long long>(color.asInt64()) : std::nullopt;
    if (!color.isString()) return std::nullopt;
    const std::string& s = color.asString();
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return numtext::readInteger(s);
    // Decimal text is cut to a whole number: "255" gives 255 and "12.7" gives 12.
    if (auto n = numtext::readNumber(s); n && inRange(*n)) return static_cast<long long>(*n);
    return std::nullopt;
}

std::shared_ptr<plat::RichText> newRichLabel(plat::Size size, float space) {
    auto label = plat::RichText::create();
    label->setWrapWidth(size.width);
    label->setContentSize(size);
    label->setAnchorPoint(plat::Vec2(0.5f, 0.5f));
    label->setVerticalSpace(space);
    label->setTouchEnabled(false);
    return label;
}

namespace {

constexpr long long kWhite = 0xFFFFFF;
constexpr long long kBlack = 0x000000;
constexpr int kMaxFontSize = 200;
constexpr int kMaxOutlineSize = 8;
// Links, pictures and item cells are widgets with listeners: a label of thousands (a
// server text of 64 KB of tags) would stall the frame that builds it. Past this many a
// link shows as its text and pictures and cells are left out.
constexpr int kMaxNodes = 200;

// A tag colour: the first character (the "#") dropped, the rest hexadecimal.
std::optional<long long> readTagColor(const std::string& attr) {
    // One dropped character plus one to eight digits: "#ff0000" reads as 0xFF0000, while "#" alone
    // gives no colour.
    if (attr.size() < 2 || attr.size() > 9) return std::nullopt;
    auto v = numtext::readHexDigits(std::string_view(attr).substr(1));
    if (!v) return std::nullopt;
    return static_cast<long long>(*v);
}

// A style stack whose base entry no end tag removes.
template <class T>
struct Stack {
    std::vector<T> entries;
    // The braces make a list of one entry. With parentheses an int base would be taken as a count,
    // and a base of 0 would leave the stack empty.
    explicit Stack(T base) : entries{std::move(base)} {}
    void push(T v) { entries.push_back(std::move(v)); }
    void pop() {
        // Surplus end tags change nothing, and top() has an entry to return at any time.
        if (entries.size() > 1) entries.pop_back();
    }
    const T& top() const { return entries.back(); }
};

struct Builder {
    // A reference to the caller's pointer, so a builder must not outlive the call that made it.
    const std::shared_ptr<plat::RichText>& label;
    std::string parent;
    float baseSize;
    Stack<std::optional<long long>> color;
    Stack<float> size;
    Stack<std::optional<long long>> outlineColor{kBlack};
    Stack<int> outlineSize{0};
    // Breaks since the last start tag other than a line break; text in between does not reset it.
    int breaks = 0;
    // Set by an item or link tag; the next text run is dropped and clears it.
    bool skip = false;
    int element = 0;
    int nodes = 0;  // links, pictures and cells made
    bool untrusted = false;

    Builder(const std::shared_ptr<plat::RichText>& l, std::string p, float tsize, std::optional<long long> base)
        : label(l), parent(std::move(p)), baseSize(tsize), color(base.value_or(kWhite)), size(tsize) {}

    // Counts as well as tests, so call it only when the widget is about to be made.
    bool roomForNode() {
        if (nodes >= kMaxNodes) return false;
        ++nodes;
        return true;
    }

    void addCustom(plat::NodePtr node, plat::Color3B c, uint8_t opacity) {
        label->pushBackElement(plat::RichElement::makeCustom(element++, c, opacity, std::move(node)));
    }

    void wireLink(const plat::WidgetPtr& w) {
        // Weak: a caller may keep a link label (the task markers) past its rich label.
        plat::NodeRef owner = label;
        // A local copy, because naming the member in the lambda would capture this builder, which
        // is gone by the time of a tap.
        std::string p = parent;
        w->setTouchEnabled(true);
        if (untrusted) w->setProp(kUntrustedLink, true);
        w->addClickEventListener([owner, p](plat::Widget* sender) {
            auto rich = std::static_pointer_cast<plat::RichText>(owner.lock());
            if (!rich) return;
            // The hook is read at the tap and not at building, so links made before the action was
            // installed use it too. An empty function is tolerated.
            if (auto& hook = touchlinkHook()) hook(sender, p, rich.get());
        });
    }

    void lineBreak() {
        ++breaks;
        auto gap = plat::Widget::create();
        // The first break has no height of its own and each further one in a row adds 10, so two
        // breaks together leave a gap of 10.
        gap->setContentSize(plat::Size(label->getWrapWidth(), breaks == 1 ? 0 : 10));
        addCustom(gap, plat::Color3B(255, 255, 255), 255);
    }

    // Pushes one entry on all four stacks, even for missing attributes, so that endFont can pop
    // all four. Missing attributes do not inherit from an enclosing font tag: colour falls back to
    // white and size to the caller's size.
    void font(const HtmlNode& n) {
        color.push(n.attrs.count("color") ? readTagColor(n.attr("color")) : std::optional<long long>(kWhite));
        // Server text decides these; a size the renderer cannot draw (none, or a glyph
        // cache the size of a wall) keeps the caller's size, and outlines stay thin.
        int sz = n.attrInt("size", int(baseSize));
        size.push(sz >= 1 && sz <= kMaxFontSize ? float(sz) : baseSize);
        outlineColor.push(n.attrs.count("outline_color") ? readTagColor(n.attr("outline_color"))
                                                         : std::optional<long long>(kWhite));
        outlineSize.push(std::clamp(n.attrInt("outline_size", 0), 0, kMaxOutlineSize));
    }

    void endFont() {
        color.pop();
        size.pop();
        outlineColor.pop();
        outlineSize.pop();
    }

    void picture(const HtmlNode& n) {
        std::string src = n.attr("src");
        // The name is tested first, so a refused picture takes nothing from the node count.
        if (!plat::acceptOutsideFileName(src, "html picture") || !roomForNode()) return;
        auto pic = plat::ImageView::create(src, plat::TextureResType::PLIST);
        if (src.rfind("em_", 0) == 0) pic->setScale(0.7f);
        if (n.attrs.count("href")) {
            pic->setUserData(n.attr("href"));
            wireLink(pic);
        }
        addCustom(pic, plat::Color3B(255, 255, 255), 0);
        label->setTouchEnabled(true);
    }

    // Reads the item record from the text after the tag: the part behind "##", split at commas.
    // "x##jishou,5,1001" has three fields and type id 1001.
    void item(const HtmlNode* next) {
        // The cell counts as a break, so a line break tag coming straight after its text is
        // already 10 high.
        ++breaks;
        // Set before the checks, so a record that cannot be used is not shown as raw text either.
        skip = true;
        if (!next || next->type != NODE_CONTENT || next->text.find("##") == std::string::npos) return;
        auto pieces = split(next->text, "##");
        if (!pieces || pieces->size() < 2) return;
        auto fields = split((*pieces)[1], ",");
        // Positions count from 1. A record too short for a position gives no value, so the fields
        // at 24 and 28 are optional.
        auto field = [&](size_t i) -> std::optional<int> {
            if (!fields || fields->size() < i) return std::nullopt;
            auto v = plat::Value((*fields)[i - 1]).toNumber();
            // Out of range is no id at all (and no undefined conversion).
            if (!v || !(*v >= INT_MIN && *v <= INT_MAX)) return std::nullopt;
            return static_cast<int>(*v);
        };
        auto typeId = field(3);
        if (!typeId || !roomForNode()) return;
        auto cell = plat::ImageView::create("img_inputbg.png", plat::TextureResType::PLIST);
        cell->setLocalZOrder(20);
        plat::Value record = plat::Value::list();
        for (const auto& f : *fields) record.push(f);
        cell->setProp("attrTab", record);
        auto icon = itemIconHook()(*typeId, field(24), field(28));
        // An installed icon maker may return null; the empty cell is still added.
        if (icon) {
            plat::Size s = cell->getContentSize();
            icon->setAnchorPoint(plat::Vec2(0.5f, 0.5f));
            icon->setPosition(s.width / 2, s.height / 2);
            icon->setScale(0.6f);
            // Field 1 exists here, since a type id was read from field 3.
            if ((*fields)[0] == "jishou") {
                icon->setTouchEnabled(true);
                icon->addClickEventListener([](plat::Widget*) {
                    // Tested at the tap, because the bus may be gone by then.
                    if (!AppBus) return;
                    AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", "panel_market"}});
                    AppBus->dispatchEvent(EVENT_CLOSE_PANEL, {{"str", "panel_chat"}});
                });
            }
            cell->addChild(icon);
        }
        addCustom(cell, plat::Color3B(255, 255, 0), 255);
        label->setTouchEnabled(true);
    }

    void link(const HtmlNode& n, const HtmlNode* next) {
        std::string href = n.attr("href");
        int underline = n.attrInt("underline", 0);
        if (!next || next->type != NODE_CONTENT) {
            skip = true;
            return;
        }
        util::LabelParams lp;
        lp.text = Game::clearHtmlText(next->text).first;
        // A task marker is looked up by the caller: it is made whatever the count.
        const bool marker = lp.text == "ui_accept_task" || lp.text == "ui_done_task";
        // Must come before skip is set, or the text of a link over the limit would vanish. The
        // marker test goes first so that markers take nothing from the count.
        if (!marker && !roomForNode()) return;  // its text follows as a plain run
        skip = true;
        // The link takes the size of the enclosing font tag but not its colour, which is always
        // red.
        lp.fontSize = size.top();
        lp.color = plat::Color3B(255, 0, 0);
        auto text = util::newUILabel(lp);
        if (underline == 1) util::addUnderLine(text, plat::Color4B(255, 0, 0, 255), 1);
        text->setUserData(href);
        wireLink(text);
        if (marker) {
            text->setVisible(false);
            // Has to follow wireLink, which turns touches on.
            text->setTouchEnabled(false);
            plat::Value param = plat::Value::list();
            param.push(lp.text);
            param.push(plat::Value(plat::NodePtr(text)));
            // Hands the caller the marker's text and its hidden widget as a two-entry list.
            label->setProp("param", param);
        }
        addCustom(text, plat::Color3B(255, 255, 0), 255);
        label->setTouchEnabled(true);
    }

    void run(const std::string& text) {
        if (skip) {
            skip = false;
            return;
        }
        // A tag colour that could not be read was pushed as empty; it shows as white here, and an
        // unreadable outline colour as black.
        long long c = color.top().value_or(kWhite);
        long long oc = outlineColor.top().value_or(kBlack);
        plat::Color4B outline = Game::c3b_to_c4b(Game::getColor(oc), 150);
        int os = outlineSize.top();
        label->pushBackElement(plat::RichElement::makeText(element++, Game::getColor(c), 255,
                                                           Game::clearHtmlText(text).first, config::FONT_NAME,
                                                           size.top(), os > 0 ? os : -1, outline));
    }
};

}  // namespace

void setRichLabel(const std::shared_ptr<plat::RichText>& richlabel, const std::string& htmltext,
                  const std::string& parent, float tsize, const plat::Value& color, bool untrusted) {
    setRichLabel(richlabel, std::vector<TextSpan>{{htmltext, untrusted}}, parent, tsize, color);
}

void setRichLabel(const std::shared_ptr<plat::RichText>& richlabel, const std::vector<TextSpan>& spans,
                  const std::string& parent, float tsize, const plat::Value& color) {
    if (!richlabel) return;
    richlabel->removeAllElements();
    // One builder serves all spans, so open font tags, the break count, element numbers and the
    // limit on widgets carry over from piece to piece.
    Builder b(richlabel, parent, tsize, readBaseColor(color));
    for (const TextSpan& span : spans) {
        std::string text;
        text.reserve(span.text.size());
        for (char c : span.text) {
            // Carriage returns go and tabs become blanks before parsing, so this applies inside
            // tags and attribute values too.
            if (c == '\r') continue;
            text += c == '\t' ? ' ' : c;
        }
        auto nodes = parseHtml(text);
        b.untrusted = span.untrusted;
        // A link or item tag at the end of one piece must not swallow the first text of the next.
        b.skip = false;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const HtmlNode& n = nodes[i];
            // Points into the node list, which stays unchanged during the loop. It is null for the
            // last node of a span, so a tag never takes its content from the next piece.
            const HtmlNode* next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
            if (n.type == NODE_START_TAG) {
                // For "<br><br><pic><br>" the heights are 0, 10 and, after the reset by the
                // picture, 0 again.
                if (n.tag != TAG_BR) b.breaks = 0;
                switch (n.tag) {
                    case TAG_FONT: b.font(n); break;
                    case TAG_BR: b.lineBreak(); break;
                    case TAG_PIC: b.picture(n); break;
                    case TAG_P: b.item(next); break;
                    case TAG_A: b.link(n, next); break;
                    default: break;
                }
            } else if (n.type == NODE_END_TAG) {
                // The only end tag with an effect; a link or item ends with the text node it has
                // taken.
                if (n.name == "font") b.endFont();
            } else if (n.type == NODE_CONTENT) {
                b.run(n.text);
            }
        }
    }
    // Laid out once, after the elements of all spans are in.
    richlabel->formatText();
    richlabel->setPosition(0, 0);
}

plat::Value setTimeFormat(double ms, std::optional<int> kind) { return util::setTimeFormat(ms, kind); }

void updateNamePos(const plat::NodeRef& nameSprite) { util::updateNamePos(nameSprite); }

}  // namespace app::utilapp
