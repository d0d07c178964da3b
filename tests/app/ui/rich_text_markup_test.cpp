/*
 * Checks how markup becomes a flat list of drawable elements. build() runs buildRichElements with
 * a fixed default style and passes each element through describe(), so a table row can compare a
 * whole result as short strings. knownItems() supplies item data from a fixed answer instead of a
 * real cache. Tests that need the task marker or the split nodes call buildRichElements or
 * parserHtml directly.
 */
#include "src/app/ui/rich_text_markup.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace app {
namespace {

// One line per element: kind, text, colour, size, and for clickable ones the action text.
std::string describe(const RichElement& e) {
    // The buffer is shared by the cases below. Text and Link copy the colour and size into their
    // string first, because a later snprintf overwrites them; Picture and Break overwrite them at
    // once.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06x/%g", e.color, e.size);
    switch (e.kind) {
    case RichElement::Kind::Text: return "T " + e.text + " " + buf;
    case RichElement::Kind::Link: {
        std::string s = "L " + e.text + " " + buf + " @" + e.userData;
        // The underline colour is optional, so a link without one prints no suffix and the
        // expected strings tell the two apart.
        if (e.underline) {
            std::snprintf(buf, sizeof buf, " _%06x", *e.underline);
            s += buf;
        }
        if (e.hidden) s += " hidden";
        return s;
    }
    case RichElement::Kind::Picture: {
        std::snprintf(buf, sizeof buf, " r%g", e.rotation);
        return std::string("P ") + e.src + buf + (e.fromFile ? " file" : "") + (e.clickable ? " @" + e.userData : "");
    }
    case RichElement::Kind::Break: {
        std::snprintf(buf, sizeof buf, "B %g", e.breakHeight);
        return buf;
    }
    }
    // Each case above returns, so only a value outside the four kinds gets here.
    return "?";
}

// The defaults are size 20 and white, so "ffffff/20" in an expected string means the markup
// changed neither.
std::vector<std::string> build(const std::string& markup, const MarkupItemResolver& items = {}) {
    std::vector<std::string> out;
    for (const auto& e : buildRichElements(markup, 20, 0xffffff, items).elements) out.push_back(describe(e));
    return out;
}

// Item 1001 is known (quality 2); everything else is not cached yet.
MarkupItemResolver knownItems(std::vector<std::string>* asked = nullptr) {
    // The pointer is captured by value, so the caller's vector must outlive the resolver. Each
    // request is recorded before it is answered, misses included.
    return [asked](const std::string& key, bool byId) -> std::optional<MarkupItem> {
        if (asked) asked->push_back((byId ? "id:" : "name:") + key);
        if ((byId && key == "1001") || (!byId && key == "屠龙")) return MarkupItem{"屠龙", 2};
        return std::nullopt;
    };
}

using V = std::vector<std::string>;

// Breaks depend on what precedes them: in "x<br><br>y" the first only ends the line (B 0) and the
// second adds a gap (B 10). An item needs a name and two numbers to become a link: "屠龙,3,1" gives
// the action local_itemname_屠龙_3_1 in the quality colour 1eb8ff, while "屠龙,3" and "屠龙,x,1" stay
// plain text. An item that is not cached still links, under its written name.
TEST(RichTextMarkup, TextsBuildTheirElements) {
    struct Case {
        const char* markup;
        V elements;
    } cases[] = {
        {"plain", {"T plain ffffff/20"}},
        {"<font color=#ff0000 size=24>x</font>y", {"T x ff0000/24", "T y ffffff/20"}},
        // a font without size gives the default size; without colour the default colour
        {"<font color=#ff0000>a<font size=30>b</font>c</font>",
         {"T a ff0000/20", "T b ffffff/30", "T c ff0000/20"}},
        {"<FONT COLOR=00FF00>up</FONT>", {"T up 00ff00/20"}},
        {"<font color=red>x</font>", {"T x ffffff/20"}},
        {"<font  color=#ff0000>x</font>", {"T x ffffff/20"}},
        {"<font color = #ff0000>x</font>", {"T x ffffff/20"}},
        {"<font size=big>x</font>", {"T x ffffff/20"}},
        {"<font size=100000>x</font><font size=0>y</font>", {"T x ffffff/20", "T y ffffff/20"}},
        {"<font color='#00ff00' size=\"22\">q</font>", {"T q 00ff00/22"}},
        {"x<br>y", {"T x ffffff/20", "B 0", "T y ffffff/20"}},
        {"x<br><br>y", {"T x ffffff/20", "B 0", "B 10", "T y ffffff/20"}},
        {"x<br/>y", {"T x ffffff/20", "T y ffffff/20"}},
        {"x<br />y", {"T x ffffff/20", "B 0", "T y ffffff/20"}},
        // breaks separated by text do not pile up into gap lines
        {"a<br>b<br>c", {"T a ffffff/20", "B 0", "T b ffffff/20", "B 0", "T c ffffff/20"}},
        {"<font>a</font>", {"T a ffffff/20"}},
        {"a < b", {"T a  b ffffff/20"}},
        {"<unknown x=1>a</unknown>", {"T a ffffff/20"}},
        {"a</font x>b", {"T a ffffff/20", "T b ffffff/20"}},
        {"</font></font>z", {"T z ffffff/20"}},
        {"\tx\r\n", {"T  x\n ffffff/20"}},
        {"<a href=event:open_bag color=#00ff00>背包</a>", {"L 背包 00ff00/20 @event:open_bag"}},
        {"<a href=event:x=1 underline=#ff0000>u</a>", {"L u ffffff/20 @event:x=1 _ff0000"}},
        {"<a href=event:x underline=0x0000ff>u</a>", {"L u ffffff/20 @event:x _0000ff"}},
        {"<a href=event:x></a>after", {"T after ffffff/20"}},
        {"<a color=#00ff00>plain link</a>", {"L plain link 00ff00/20 @"}},
        {"<a href=x>ui_done_task</a>", {"L ui_done_task ffffff/20 @x hidden"}},
        {"<p>##1001##</p>", {"L 屠龙 1eb8ff/20 @event:local_itemid_1001"}},
        {"<p>##2002##</p>", {"L 2002 ffffff/20 @event:local_itemid_2002"}},
        {"<p>屠龙</p>", {"L 屠龙 1eb8ff/20 @event:local_itemname_屠龙"}},
        {"<p>##1001##</p><br>x", {"L 屠龙 1eb8ff/20 @event:local_itemid_1001", "B 10", "T x ffffff/20"}},
        {"<item src=屠龙,3,1/>", {"L 屠龙 1eb8ff/20 @event:local_itemname_屠龙_3_1 _1eb8ff"}},
        {"<item src=无名,3,1,9/>", {"L 无名 00ff00/20 @event:local_itemname_无名_3_1"}},
        {"<item src=屠龙,3/>", {"T 屠龙 ffffff/20"}},
        {"<item src=屠龙,x,1/>", {"T 屠龙 ffffff/20"}},
        {"<item src=,3/>", {}},
        {"<pic src=face_01/>hi", {"P face_01 r0", "T hi ffffff/20"}},
        {"<pic src=voice rotation=180/>", {"P voice r180"}},
        {"<pic src=voice rotation=half/>", {"P voice r0"}},
        {"<pic src=img/a.png href=event:play/>", {"P img/a.png r0 file @event:play"}},
        {"<pic src=btn href=event:go/>", {"P btn r0 @event:go"}},
        {"<pic src=/>", {}},
        {"<pic>inside</pic>", {"T inside ffffff/20"}},
    };
    for (const auto& c : cases) EXPECT_EQ(build(c.markup, knownItems()), c.elements) << c.markup;
}

// Digits decide the lookup, not the tag or the ## signs: 77 and 88 are asked by id, 木剑 by name.
// Each item is asked for once, in markup order.
TEST(RichTextMarkup, UnknownItemsAreLookedUpByTheirKind) {
    std::vector<std::string> asked;
    build("<p>##77##</p><p>##木剑##</p><item src=88,1,2/>", knownItems(&asked));
    EXPECT_EQ(asked, (V{"id:77", "name:木剑", "id:88"}));
}

TEST(RichTextMarkup, TaskMarkerIsReported) {
    auto r = buildRichElements("go <a href=x>ui_accept_task</a>", 20, 0xffffff);
    // A fatal check, since the next line dereferences the optional.
    ASSERT_TRUE(r.marker);
    EXPECT_EQ(*r.marker, "ui_accept_task");
    // The text "go " is element 0, so the marker link is element 1.
    EXPECT_EQ(r.markerIndex, 1u);
    EXPECT_FALSE(buildRichElements("no marker", 20, 0xffffff).marker);
}

// A label of thousands of links or pictures would be thousands of widgets: past 200 a
// link reads as its text and a picture is left out; the task marker is always kept.
TEST(RichTextMarkup, LinksAndPicturesPastTheCapAreText) {
    // Exactly 200 of each are built, so the next link or picture is the first one past the cap.
    std::string links, pictures;
    for (int i = 0; i < 200; ++i) links += "<a href=x>k</a>", pictures += "<pic src=em_01/>";
    EXPECT_EQ(build(links + "<a href=x>past</a>").back(), "T past ffffff/20");
    // Neighbouring links past the cap that share a style merge into a single text element.
    EXPECT_EQ(build(links + "<a href=x>one</a><a href=y>two</a>").back(), "T onetwo ffffff/20");  // one label
    EXPECT_EQ(build(pictures + "<pic src=em_02/>").size(), 200u);
    // Pictures and links draw on the same count: 200 pictures leave no room for an item link,
    // which becomes text but keeps its own colour.
    EXPECT_EQ(build(pictures + "<item src=88,1,2/>").back(), "T 88 00ff00/20");
    // This marker is the 201st link, yet it stays a hidden link and its index still points at it.
    auto marked = buildRichElements(links + "<a href=x>ui_done_task</a>", 20, 0xffffff);
    ASSERT_TRUE(marked.marker);
    EXPECT_TRUE(marked.elements[marked.markerIndex].hidden);
}

// Tag and attribute names are lowered so lookups can use one spelling, while values keep their
// case because actions and texts depend on it. Quotes around a value are dropped.
TEST(RichTextMarkup, SplitterKeepsAttributeValuesAsWritten) {
    auto nodes = parserHtml("<A HREF=Event:Open_X Color=\"#AbCdEf\"/>t");
    // The self-closing tag gives one node and the trailing "t" the other.
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].text, "a");
    EXPECT_EQ(nodes[0].attrs.at("href"), "Event:Open_X");
    EXPECT_EQ(nodes[0].attrs.at("color"), "#AbCdEf");
    EXPECT_EQ(parserHtml("no tags at all").size(), 1u);
    EXPECT_TRUE(parserHtml("").empty());
}

}  // namespace
}  // namespace app
