#include "src/app/ui/rich_text_markup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/file_utils.h"
#include "src/app/number_text.h"
#include "src/app/util_text.h"
#include "src/app/utilapp.h"

namespace app {

namespace {

constexpr double kMaxFontSize = 200;
// Links and pictures are widgets with listeners and sprites: a label of thousands (a
// server text of 64 KB of tags) would stall the frame that builds it. Past this many a
// link shows as its text and a picture is left out.
constexpr size_t kMaxNodes = 200;

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string withoutAngles(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '<' || c == '>'; }), s.end());
    return s;
}

// A plain "<font>", "<a>" or "<pic>" is no tag: it goes with its closing tag, keeping the
// text between them. Each open takes the first close after it that an earlier open has
// not taken; an open with no close left ends the pairing. One pass, so a text of many
// pairs costs its length, not its length times the pairs.
void removeBarePairs(std::string& s, const std::string& name) {
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    std::vector<size_t> opens, closes;  // the marks that pair, in text order
    size_t waiting = 0;                 // opens not yet paired
    for (size_t at = s.find('<'); at != std::string::npos; at = s.find('<', at + 1)) {
        if (s.compare(at, open.size(), open) == 0) {
            opens.push_back(at);
            ++waiting;
        } else if (waiting > 0 && s.compare(at, close.size(), close) == 0) {
            closes.push_back(at);
            --waiting;
        }
    }
    opens.resize(closes.size());  // the opens left over are the last ones: they stay
    if (closes.empty()) return;
    std::string out;
    out.reserve(s.size());
    size_t last = 0, o = 0, c = 0;
    while (o < opens.size() || c < closes.size()) {
        const bool takeOpen = c == closes.size() || (o < opens.size() && opens[o] < closes[c]);
        const size_t at = takeOpen ? opens[o++] : closes[c++];
        out.append(s, last, at - last);
        last = at + (takeOpen ? open.size() : close.size());
    }
    out.append(s, last, std::string::npos);
    s = std::move(out);
}

bool isTagName(const std::string& n) {
    return n == "font" || n == "a" || n == "pic" || n == "p" || n == "item" || n == "br";
}

// The tag name of `s` lower-cased, or "" when it is longer than any tag name: a text's
// '<' may run to a '>' 64 KB on, which need not be copied to be refused.
std::string tagName(std::string_view s) { return s.size() <= 4 ? lower(s) : std::string(); }

// Attributes are "key=value" pairs after single blanks; the key runs from the previous
// separator to "=", so stray blanks end up inside the key and make it unreadable.
std::map<std::string, std::string> readAttributes(std::string_view rest) {
    std::map<std::string, std::string> attrs;
    size_t p = 0;
    while (p < rest.size()) {
        size_t eq = rest.find('=', p);
        if (eq == std::string_view::npos) break;
        std::string key = lower(rest.substr(p, eq - p));
        size_t end = rest.find(' ', eq + 1);
        std::string value(rest.substr(eq + 1, end == std::string_view::npos ? std::string_view::npos : end - eq - 1));
        value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '"' || c == '\''; }),
                    value.end());
        if (!value.empty() && value.back() == '/') value.pop_back();
        if (!key.empty()) attrs[key] = value;
        if (end == std::string_view::npos) break;
        p = end + 1;
    }
    return attrs;
}

std::optional<MarkupNode> tagNode(std::string_view tag) {
    MarkupNode node;
    if (!tag.empty() && tag[0] == '/') {
        std::string name = tagName(tag.substr(1));
        if (!isTagName(name)) return std::nullopt;
        node.kind = MarkupNode::Kind::End;
        node.text = name;
        return node;
    }
    size_t blank = tag.find(' ');
    node.kind = MarkupNode::Kind::Start;
    if (blank != std::string_view::npos) {
        std::string name = tagName(tag.substr(0, blank));
        if (!isTagName(name)) return std::nullopt;
        node.text = name;
        if (name != "br") node.attrs = readAttributes(tag.substr(blank + 1));
        return node;
    }
    std::string name = tagName(tag);
    if (name != "p" && name != "br") return std::nullopt;
    node.text = name;
    return node;
}

std::optional<double> readNumber(const std::string& s) { return numtext::readNumber(s); }

std::vector<std::string> split(const std::string& s, char sep) {
    return *utilapp::split(std::string(s), std::string(1, sep));
}

class Builder {
public:
    Builder(float size, uint32_t color, const MarkupItemResolver& items)
        : mDefSize(size), mDefColor(color), mItems(items) {}

    void feed(const std::vector<MarkupNode>& nodes, bool untrusted) {
        mConsumed = false;
        const size_t first = mOut.elements.size();
        mFirst = first;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const MarkupNode* next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
            const MarkupNode& n = nodes[i];
            switch (n.kind) {
            case MarkupNode::Kind::Content: text(n); break;
            case MarkupNode::Kind::Start: start(n, next); break;
            case MarkupNode::Kind::End: end(n); break;
            }
        }
        for (size_t i = first; i < mOut.elements.size(); ++i) mOut.elements[i].untrusted = untrusted;
    }
    RichMarkupResult finish() { return std::move(mOut); }

private:
    uint32_t color() const { return mColors.empty() ? mDefColor : mColors.back(); }
    float size() const { return mSizes.empty() ? mDefSize : mSizes.back(); }
    uint32_t colorOf(const MarkupNode& n) const {
        const std::string* c = n.attr("color");
        if (!c) return mDefColor;
        return readMarkupColor(*c).value_or(mDefColor);
    }

    void text(const MarkupNode& n) {
        if (mConsumed) {
            mConsumed = false;
            return;
        }
        // A shown line of text ends a run of breaks, so only breaks in a row add gap lines.
        mBreaks = 0;
        RichElement e;
        e.kind = RichElement::Kind::Text;
        e.text = withoutAngles(n.text);
        e.color = color();
        e.size = size();
        mOut.elements.push_back(std::move(e));
    }

    void start(const MarkupNode& n, const MarkupNode* next) {
        if (n.text != "br") mBreaks = 0;
        bool nextIsRun = next && next->kind == MarkupNode::Kind::Content;
        if (n.text == "font") {
            mColors.push_back(colorOf(n));
            const std::string* s = n.attr("size");
            auto v = s ? readNumber(*s) : std::nullopt;
            // Server markup must not ask the font renderer for absurd sizes.
            bool usable = v && *v >= 1 && *v <= kMaxFontSize;
            mSizes.push_back(usable ? static_cast<float>(*v) : mDefSize);
        } else if (n.text == "a") {
            mColors.push_back(colorOf(n));
            if (nextIsRun) link(n, *next);
        } else if (n.text == "p") {
            ++mBreaks;
            if (nextIsRun) paragraphItem(*next);
        } else if (n.text == "item") {
            item(n);
        } else if (n.text == "pic") {
            picture(n);
        } else if (n.text == "br") {
            ++mBreaks;
            RichElement e;
            e.kind = RichElement::Kind::Break;
            e.breakHeight = mBreaks >= 2 ? 10.0f : 0.0f;
            mOut.elements.push_back(std::move(e));
        }
    }

    void end(const MarkupNode& n) {
        if (n.text == "font") {
            if (!mColors.empty()) mColors.pop_back();
            if (!mSizes.empty()) mSizes.pop_back();
        } else if (n.text == "a") {
            if (!mColors.empty()) mColors.pop_back();
        }
    }

    void link(const MarkupNode& n, const MarkupNode& run) {
        mConsumed = true;
        RichElement e;
        e.kind = RichElement::Kind::Link;
        e.text = withoutAngles(run.text);
        e.size = size();
        e.color = color();
        e.clickable = true;
        const std::string* href = n.attr("href");
        e.userData = href ? *href : "";
        if (const std::string* u = n.attr("underline")) e.underline = readMarkupColor(*u, true);
        if (e.text == "ui_accept_task" || e.text == "ui_done_task") {
            e.hidden = true;
            e.clickable = false;
            mOut.marker = e.text;
            mOut.markerIndex = mOut.elements.size();
            mOut.elements.push_back(std::move(e));
            return;
        }
        pushNode(std::move(e));
    }

    void pushNode(RichElement e) {
        if (mNodes < kMaxNodes) {
            ++mNodes;
            mOut.elements.push_back(std::move(e));
            return;
        }
        if (e.kind == RichElement::Kind::Picture) return;
        // As text it joins the text before it when that looks the same, so thousands of
        // links past the cap lay out as lines, not as thousands of labels.
        RichElement* before = mOut.elements.size() > mFirst ? &mOut.elements.back() : nullptr;
        if (before && before->kind == RichElement::Kind::Text && before->color == e.color && before->size == e.size) {
            before->text += e.text;
            return;
        }
        e.kind = RichElement::Kind::Text;
        e.clickable = false;
        e.userData.clear();
        e.underline.reset();
        mOut.elements.push_back(std::move(e));
    }

    std::optional<MarkupItem> lookUp(const std::string& key, bool byId) const {
        return mItems ? mItems(key, byId) : std::nullopt;
    }

    void paragraphItem(const MarkupNode& run) {
        mConsumed = true;
        std::string x = run.text;
        util::replaceAll(x, "##", "");
        bool byId = readNumber(x).has_value();
        RichElement e;
        e.kind = RichElement::Kind::Link;
        e.size = size();
        e.clickable = true;
        if (auto def = lookUp(x, byId)) {
            e.text = withoutAngles(def->name);
            e.color = itemQualityColor(def->quality);
        } else {
            e.text = withoutAngles(x);
            e.color = 0xffffff;
        }
        e.userData = (byId ? "event:local_itemid_" : "event:local_itemname_") + x;
        pushNode(std::move(e));
    }

    void item(const MarkupNode& n) {
        const std::string* src = n.attr("src");
        if (!src) return;
        auto parts = split(*src, ',');
        // Without a level and zlevel that read as numbers the name is plain text: the
        // markup may come from another player's line, and a link must name what it opens.
        if (parts.size() < 3 || !readNumber(parts[1]) || !readNumber(parts[2])) {
            if (parts.empty() || parts[0].empty()) return;
            RichElement e;
            e.kind = RichElement::Kind::Text;
            e.text = withoutAngles(parts[0]);
            e.color = color();
            e.size = size();
            mOut.elements.push_back(std::move(e));
            return;
        }
        bool byId = readNumber(parts[0]).has_value();
        auto def = lookUp(parts[0], byId);
        RichElement e;
        e.kind = RichElement::Kind::Link;
        e.text = withoutAngles(parts[0]);
        e.size = size();
        e.clickable = true;
        e.color = def ? itemQualityColor(def->quality) : 0x00ff00;
        if (def) e.underline = e.color;
        e.userData = "event:local_itemname_" + parts[0] + "_" + parts[1] + "_" + parts[2];
        pushNode(std::move(e));
    }

    void picture(const MarkupNode& n) {
        const std::string* src = n.attr("src");
        // Any text may carry markup, another player's chat line too: a picture is drawn
        // only from a plain name under the game's data.
        if (!src || !plat::acceptOutsideFileName(*src, "rich text picture")) return;
        RichElement e;
        e.kind = RichElement::Kind::Picture;
        e.src = *src;
        if (const std::string* r = n.attr("rotation")) e.rotation = static_cast<float>(readNumber(*r).value_or(0));
        const std::string* href = n.attr("href");
        if (href && !href->empty()) {
            e.clickable = true;
            e.userData = *href;
            e.fromFile = src->find('.') != std::string::npos;
        }
        pushNode(std::move(e));
    }

    float mDefSize;
    uint32_t mDefColor;
    const MarkupItemResolver& mItems;
    std::vector<uint32_t> mColors;
    std::vector<float> mSizes;
    int mBreaks = 0;
    size_t mNodes = 0;  // links and pictures made
    size_t mFirst = 0;  // the first element of the span being read
    bool mConsumed = false;
    RichMarkupResult mOut;
};

}  // namespace

std::optional<uint32_t> readMarkupColor(std::string_view text, bool allowHexPrefix) {
    if (!text.empty() && text[0] == '#') {
        text.remove_prefix(1);
    } else if (allowHexPrefix && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    if (text.size() != 6) return std::nullopt;
    uint32_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}

uint32_t itemQualityColor(int quality) {
    static const uint32_t kColors[] = {0xfff7ec, 0x36de00, 0x1eb8ff, 0xff1fec, 0xff0a00, 0xfff843};
    if (quality < 0 || quality > 5) quality = 0;
    return kColors[quality];
}

std::vector<MarkupNode> parserHtml(std::string_view input) {
    std::string s(input);
    std::replace(s.begin(), s.end(), '\t', ' ');
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    removeBarePairs(s, "font");
    removeBarePairs(s, "a");
    removeBarePairs(s, "pic");

    std::vector<MarkupNode> nodes;
    auto addRun = [&](size_t from, size_t to) {
        if (to <= from) return;
        MarkupNode run;
        run.text = s.substr(from, to - from);
        nodes.push_back(std::move(run));
    };
    size_t runStart = 0;
    size_t searchFrom = 0;
    while (true) {
        size_t lt = s.find('<', searchFrom);
        if (lt == std::string::npos) break;
        size_t gt = s.find('>', lt + 1);
        if (gt == std::string::npos) break;
        addRun(runStart, lt);
        if (auto node = tagNode(std::string_view(s).substr(lt + 1, gt - lt - 1))) nodes.push_back(std::move(*node));
        runStart = gt + 1;
        searchFrom = gt + 1;
    }
    addRun(runStart, s.size());
    return nodes;
}

RichMarkupResult buildRichElements(std::string_view markup, float defaultSize, uint32_t defaultColor,
                                   const MarkupItemResolver& items) {
    Builder b(defaultSize, defaultColor, items);
    b.feed(parserHtml(markup), false);
    return b.finish();
}

RichMarkupResult buildRichElements(const std::vector<utilapp::TextSpan>& spans, float defaultSize,
                                   uint32_t defaultColor, const MarkupItemResolver& items) {
    Builder b(defaultSize, defaultColor, items);
    for (const auto& span : spans) b.feed(parserHtml(span.text), span.untrusted);
    return b.finish();
}

}  // namespace app
