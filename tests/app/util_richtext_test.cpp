/*
 * Reads HTML-like markup into a flat list of nodes, then builds rich labels from such markup and
 * inspects the elements produced. `parseHtml` is tested alone; the other tests go through `build`,
 * which fills one shared label and returns its elements. Text becomes TEXT elements, while line
 * breaks, links, pictures and item cells carry a node of their own. Malformed or oversized input
 * is expected to fall back to base values, turn into text or vanish.
 */
#include "src/app/util_richtext.h"

#include <gtest/gtest.h>

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app::utilapp {
namespace {

using plat::Color3B;
using Type = plat::RichElement::Type;

TEST(HtmlReader, NodesInOrder) {
    // The eight nodes are "a", the opening font tag, "b", its end tag, the break, the comment, the
    // unknown tag x, and "1 < 2". The last shows that a "<" followed by a space opens no tag.
    auto nodes = parseHtml("a<font color=#ff0000 size='18'>b</font><br/><!-- c --><x>1 < 2");
    ASSERT_EQ(nodes.size(), 8u);
    EXPECT_EQ(nodes[0].type, NODE_CONTENT);
    EXPECT_EQ(nodes[1].tag, TAG_FONT);
    EXPECT_EQ(nodes[1].attr("color"), "#ff0000");
    EXPECT_EQ(nodes[1].attrInt("size", 0), 18);
    EXPECT_EQ(nodes[3].type, NODE_END_TAG);
    EXPECT_EQ(nodes[3].name, "font");
    EXPECT_EQ(nodes[4].tag, TAG_BR);
    EXPECT_EQ(nodes[5].type, NODE_REMARKS);
    EXPECT_EQ(nodes[6].tag, TAG_NONE);  // unknown tag names still parse as tags
    EXPECT_EQ(nodes[7].text, "1 < 2");
    EXPECT_EQ(parseHtml("<a href=\"x y\" underline=1>").at(0).attr("href"), "x y");
    // The second argument of `attrInt` is the fallback, returned here because "big" is no number.
    EXPECT_EQ(parseHtml("<font size=big>").at(0).attrInt("size", 20), 20);
    // A tag that is never closed is kept whole as text instead of being lost.
    EXPECT_EQ(parseHtml("<font").at(0).text, "<font");
    // A '>' inside a quoted value does not end the tag; an apostrophe in text opens no quote.
    auto quoted = parseHtml("<a href=\"event:x>y\">t</a>");
    ASSERT_EQ(quoted.size(), 3u);
    EXPECT_EQ(quoted[0].attr("href"), "event:x>y");
    EXPECT_EQ(quoted[1].text, "t");
    auto apostrophe = parseHtml("<b it's>x</b>");
    ASSERT_EQ(apostrophe.size(), 3u);
    EXPECT_EQ(apostrophe[1].text, "x");
}

class RichLabelBuild : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        plat::testing::resetUiServices();
        HeadlessApp::SetUp();
        label = newRichLabel(plat::Size(350, 100), 5);
        scene()->addChild(label);
    }
    // The link hook outlives a test, and a test may install one that captures its own locals. It
    // is replaced with an empty function here, so that no later tap can call into a finished test.
    void TearDown() override {
        touchlinkHook() = [](plat::Widget*, const std::string&, plat::RichText*) {};
        HeadlessApp::TearDown();
        plat::testing::resetUiServices();
    }
    // Each call rebuilds the same label with parent name "panel_x" and base size 20. `color` is
    // the base colour; left empty, the text comes out white.
    std::vector<plat::RichElement> build(const std::string& markup, const plat::Value& color = {}) {
        setRichLabel(label, markup, "panel_x", 20, color);
        return label->getElements();
    }
    std::shared_ptr<plat::RichText> label;
};

TEST_F(RichLabelBuild, FontColoursAndSizes) {
    struct Case { std::string markup; plat::Value base; Color3B color; float size; };
    // The base colour may be a "0x" string or a number. In the case without "#", "ff0000" loses
    // its first digit and "f0000" reads as 0x0f0000, so red is 15. Surplus closing tags are
    // ignored and leave the base style in force.
    const Case cases[] = {
        {"<font>x</font>", {}, {255, 255, 255}, 20},
        {"<font color=#ff0000>x</font>", {}, {255, 0, 0}, 20},
        {"<font color=ff0000>x</font>", {}, {15, 0, 0}, 20},  // the first digit is taken for the "#"
        {"<font color=#zz>x</font>", {}, {255, 255, 255}, 20},
        {"<font size=30><font>x</font></font>", {}, {255, 255, 255}, 20},  // base size, not the enclosing
        {"<font color=#ff0000 size=30>a</font>x", "0x575654", {0x57, 0x56, 0x54}, 20},
        {"</font></font>x", 0x102030, {0x10, 0x20, 0x30}, 20},
        {"<font color=#0x00ff00>x</font>", {}, {255, 255, 255}, 20},  // only hexadecimal digits after "#"
        {"<font size=100000>x</font>", {}, {255, 255, 255}, 20},       // sizes nothing can draw keep the base
        {"<font size=0>x</font>", {}, {255, 255, 255}, 20},
    };
    for (const auto& c : cases) {
        auto els = build(c.markup, c.base);
        ASSERT_FALSE(els.empty()) << c.markup;
        // Only the last element is compared, so in the case "a</font>x" it is the "x" after the
        // closing tag that must be back to the base colour and size.
        const auto& last = els.back();
        EXPECT_EQ(last.type, Type::TEXT) << c.markup;
        EXPECT_EQ(last.color, c.color) << c.markup;
        EXPECT_EQ(last.fontSize, c.size) << c.markup;
    }
}

TEST_F(RichLabelBuild, OutlineAndTabs) {
    auto els = build("<font outline_color=#102030 outline_size=2>a\tb\r</font>");
    ASSERT_EQ(els.size(), 1u);
    // A tab turns into one space and a carriage return is dropped, so the text stays a single
    // element.
    EXPECT_EQ(els[0].text, "a b");
    EXPECT_EQ(els[0].outlineSize, 2);
    // The markup gives only red, green and blue; the outline's alpha comes out as 150.
    EXPECT_EQ(els[0].outlineColor, plat::Color4B(0x10, 0x20, 0x30, 150));
    // A size of -1 stands for no outline, while an oversized request is cut down to 8, as the next
    // check shows.
    EXPECT_EQ(build("a")[0].outlineSize, -1);
    EXPECT_EQ(build("<font outline_size=99999>a</font>")[0].outlineSize, 8);
}

TEST_F(RichLabelBuild, LineBreakHeights) {
    // Keeps only the CUSTOM elements, which in this markup are the line breaks, and reads the
    // height of each one's node.
    auto heights = [&](const std::string& markup) {
        std::vector<float> out;
        for (const auto& e : build(markup))
            if (e.type == Type::CUSTOM) out.push_back(e.node->getContentSize().height);
        return out;
    };
    // The first break has height 0 and the ones after it 10. Plain text between two breaks does
    // not start this over, but a font tag does: "a<br><font>b</font><br>" gives 0 and 0.
    EXPECT_EQ(heights("a<br><br><br>"), (std::vector<float>{0, 10, 10}));
    EXPECT_EQ(heights("a<br>b<br>"), (std::vector<float>{0, 10}));
    EXPECT_EQ(heights("a<br><font>b</font><br>"), (std::vector<float>{0, 0}));
    // A break is as wide as the label, 350 from `SetUp`, which leaves no room beside it on its
    // line.
    EXPECT_EQ(build("<br>")[0].node->getContentSize().width, 350);
}

TEST_F(RichLabelBuild, LinksCarryTheirActionAndEmptyLinkHidesNextText) {
    std::vector<std::string> tapped;
    // The hook receives the tapped widget, the parent name given to `setRichLabel` and the label;
    // the action itself travels in the widget's user data.
    touchlinkHook() = [&](plat::Widget* w, const std::string& parent, plat::RichText* l) {
        EXPECT_EQ(l, label.get());
        tapped.push_back(parent + ":" + w->getUserData().asString());
    };
    auto els = build("go <a href=event:talk_1 underline=1>there</a> now");
    ASSERT_EQ(els.size(), 3u);
    auto link = std::dynamic_pointer_cast<plat::Text>(els[1].node);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->getString(), "there");
    EXPECT_EQ(link->getTextColor(), plat::Color4B(255, 0, 0, 255));
    EXPECT_EQ(link->getChildrenCount(), 2u);  // its text and the underline
    EXPECT_TRUE(label->isTouchEnabled());
    // The label has to be laid out first, because the tap is aimed at the link's actual position.
    label->formatText();
    plat::testing::tapAt(plat::testing::centreOf(*link));
    EXPECT_EQ(tapped, std::vector<std::string>{"panel_x:event:talk_1"});

    // A link without text makes no element and also swallows the plain text right after it,
    // "next". The following font tag ends that effect, so only "shown" remains.
    auto hidden = build("<a href=x></a>next<font>shown</font>");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].text, "shown");
}

TEST_F(RichLabelBuild, TaskMarkersStayHidden) {
    // The marker text does not show, but its node is still made and is recorded with the text in
    // the label's "param" property, at positions 1 and 2.
    auto els = build("<a href=x>ui_accept_task</a>");
    ASSERT_EQ(els.size(), 1u);
    EXPECT_FALSE(els[0].node->isVisible());
    const auto& param = label->getProp("param");
    ASSERT_EQ(param.size(), 2u);
    EXPECT_EQ(param.at1(1).asString(), "ui_accept_task");
    EXPECT_EQ(param.at1(2).asNode(), els[0].node);
}

TEST_F(RichLabelBuild, ItemCellsNeedANumericType) {
    std::string fields;
    // Builds 28 comma-separated fields, with no comma after the last. Four are read back below:
    // field 1 is "jishou", field 3 the type id 1001, field 24 the quality 4 and field 28 the star
    // level 2; the rest are filler.
    for (int i = 1; i <= 28; ++i) fields += (i == 1 ? "jishou" : i == 3 ? "1001" : i == 24 ? "4" : i == 28 ? "2" : "f") + std::string(i < 28 ? "," : "");
    auto els = build("<p>##" + fields + "##5");
    ASSERT_EQ(els.size(), 1u);
    EXPECT_EQ(els[0].color, Color3B(255, 255, 0));
    auto cell = els[0].node;
    EXPECT_EQ(cell->getLocalZOrder(), 20);
    EXPECT_EQ(cell->getProp("attrTab").size(), 28u);
    auto icon = cell->getChildByName("Com_itemById");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getProp("typeId"), plat::Value(1001));
    EXPECT_EQ(icon->getProp("quality"), plat::Value(4));
    EXPECT_EQ(icon->getProp("starLv"), plat::Value(2));
    EXPECT_FLOAT_EQ(icon->getScale(), 0.6f);

    // Each of these yields no element at all: no "##" around the fields, a third field that is no
    // number, nothing after the closing "##", and a type of 1e12, which is numeric but far beyond
    // a 32-bit integer.
    for (const char* bad : {"<p>a,b,c", "<p>##a,b,notanumber##1", "<p>##a,b##", "<p>##a,b,1e12##1"}) EXPECT_TRUE(build(bad).empty()) << bad;
}

TEST_F(RichLabelBuild, Pictures) {
    // The picture with an empty src is skipped, which leaves two. The first is scaled to 0.7 and
    // the other keeps scale 1; only the one with an href takes touches.
    auto els = build("<pic src=em_01.png href=event:x><pic src=''><pic src=big.png>");
    ASSERT_EQ(els.size(), 2u);
    EXPECT_FLOAT_EQ(els[0].node->getScale(), 0.7f);
    auto pic = std::dynamic_pointer_cast<plat::Widget>(els[0].node);
    EXPECT_TRUE(pic->isTouchEnabled());
    EXPECT_EQ(pic->getUserData().asString(), "event:x");
    EXPECT_FLOAT_EQ(els[1].node->getScale(), 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<plat::Widget>(els[1].node)->isTouchEnabled());
}

// A label of thousands of links or pictures would be thousands of widgets: past 200 a
// link reads as its text and a picture is left out; a task marker is always made.
TEST_F(RichLabelBuild, LinksAndPicturesPastTheCapAreText) {
    std::string links, pictures;
    for (int i = 0; i < 200; ++i) links += "<a href=x>k</a>", pictures += "<pic src=em_01.png>";
    // The 201st link still produces an element, so the count is 201, but it is plain text rather
    // than a widget.
    auto els = build(links + "<a href=x>past</a>");
    ASSERT_EQ(els.size(), 201u);
    EXPECT_EQ(els.back().type, plat::RichElement::Type::TEXT);
    EXPECT_EQ(els.back().text, "past");
    // A picture has no text to fall back on, so the 201st adds nothing and the count stays at 200.
    EXPECT_EQ(build(pictures + "<pic src=em_02.png>").size(), 200u);
    // The marker comes after 200 links and still gets its hidden node, since the cap does not
    // apply to it.
    els = build(links + "<a href=x>ui_done_task</a>");
    ASSERT_EQ(els.size(), 201u);
    EXPECT_FALSE(els.back().node->isVisible());
}

TEST_F(RichLabelBuild, RebuildReplacesEverything) {
    // The first build leaves three elements behind: text, a break and text. The second must clear
    // them rather than append to them.
    build("a<br>b");
    auto els = build("c");
    ASSERT_EQ(els.size(), 1u);
    EXPECT_EQ(els[0].text, "c");
    EXPECT_EQ(label->getPosition(), plat::Vec2(0, 0));
}

}  // namespace
}  // namespace app::utilapp
