#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "tests/support/platform/widget_helpers.h"

namespace plat {
namespace {

TEST(TextMetricsTest, HeadlessWidthsAndWrapping) {
    struct Case {
        const char* text;
        // Zero turns wrapping off: a line then ends just at a line break in the text.
        float maxWidth;
        // A space that no longer fits at the wrap point is dropped: "ab cd" already fills 50, so
        // the space before "ef" vanishes. A space that did fit stays: in "ab cdef" it is the next
        // word that overflows, and the line keeps "ab ". Carriage returns vanish, and a trailing
        // line break opens one more, empty line.
        std::vector<std::string> lines;
        // Width of the widest line, not of the last: "abcdef" at 40 splits into 40 and 20 and
        // reports 40.
        float width;
    };
    // Size 20: ASCII 10 wide, CJK 20 wide, lines 24 high.
    const Case cases[] = {
        {"abc", 0, {"abc"}, 30},
        {"你好ab", 0, {"你好ab"}, 60},
        {"abcdef", 40, {"abcd", "ef"}, 40},
        {"ab cd ef", 50, {"ab cd", "ef"}, 50},
        {"ab cdef", 50, {"ab ", "cdef"}, 40},
        {"一二三", 45, {"一二", "三"}, 40},
        {"a\nb", 0, {"a", "b"}, 10},
        {"a\r\nb\n", 0, {"a", "b", ""}, 10},
        {"a\xff" "b", 0, {"a\xef\xbf\xbd" "b"}, 40},  // a bad byte reads as U+FFFD, full width
        {"ab cd\r ef", 50, {"ab cd", "ef"}, 50},
        {"a\xff" "bcd", 40, {"a\xef\xbf\xbd" "b", "cd"}, 40},
        {"\n", 30, {"", ""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = layoutText(c.text, "", 20, c.maxWidth);
        EXPECT_EQ(t.lines, c.lines);
        EXPECT_FLOAT_EQ(t.size.width, c.width);
        // Empty lines count in full, so a lone line break gives two lines and a height of 48 at
        // width 0.
        EXPECT_FLOAT_EQ(t.size.height, 24.0f * float(c.lines.size()));
    }
}

TEST(TextMetricsTest, BadUtf8NeverFails) {
    // Four bytes give four characters: the letter, the stray 0xff, and two for 0xe4 0xbd, a
    // three-byte sequence cut short whose bytes are not merged into one.
    EXPECT_EQ(decodeUtf8("a\xff\xe4\xbd").size(), 4u);
    EXPECT_EQ(utf8Length("中文"), 2u);
}

TEST(TextWidgetTest, AutoSizeAndFixedArea) {
    auto t = Text::create("你好", "", 20);
    EXPECT_EQ(t->getContentSize(), Size(40, 24));
    // An area 30 wide holds one 20 wide character per line, so the two characters wrap, while the
    // widget takes the size of the area and not of the text.
    t->setTextAreaSize(Size(30, 100));
    EXPECT_EQ(t->getContentSize(), Size(30, 100));
    EXPECT_EQ(t->getVirtualRenderer()->getLines().size(), 2u);
    t->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(t->getContentSize(), Size(40, 24));
    // The raw setter keeps escapes as text.
    t->setString("a\\nb");
    EXPECT_EQ(t->getString(), "a\\nb");
}

// A label lays its text out when it is read, once per burst of setters; whatever the
// order of the setters and reads, the result is that of the final settings.
TEST(TextWidgetTest, LabelSetterSequencesGiveTheLayoutOfTheFinalSettings) {
    struct Case {
        const char* name;
        std::function<void(Label&)> steps;
        // Size of the node and size of the laid out text differ when an area is set: "abcdef" in
        // an area of 40 by 100 gives a node of that size around text of 40 by 48.
        Size content;
        // A label with no text measures 0 by 0 although it still reports one empty line.
        Size text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"font size after text", [](Label& l) { l.setString("abc"); l.setFontSize(10); }, {15, 12}, {15, 12}, {"abc"}},
        {"read between setters",
         [](Label& l) {
             // Forces a layout at size 20, which would be 30 by 24. The later font size has to
             // discard that result, since 60 by 48 is the size at 40.
             l.setString("abc");
             (void)l.getContentSize();
             l.setFontSize(40);
         },
         {60, 48}, {60, 48}, {"abc"}},
        {"area after text", [](Label& l) { l.setString("abcdef"); l.setDimensions(40, 100); }, {40, 100}, {40, 48},
         {"abcd", "ef"}},
        {"area set and cleared",
         [](Label& l) {
             l.setDimensions(40, 100);
             l.setString("abcdef");
             l.setDimensions(0, 0);
         },
         {60, 24}, {60, 24}, {"abcdef"}},
        {"kerning", [](Label& l) { l.setString("ab"); l.setAdditionalKerning(2); }, {22, 24}, {22, 24}, {"ab"}},
        {"text cleared", [](Label& l) { l.setString("ab"); l.setString(""); }, {0, 0}, {0, 0}, {""}},
        {"wrap width before text", [](Label& l) { l.setMaxLineWidth(25); l.setString("abcd"); }, {20, 48}, {20, 48},
         {"ab", "cd"}},
        {"size by hand holds until the text changes",
         [](Label& l) {
             l.setString("你好");
             l.setContentSize(Size(5, 5));
         },
         {5, 5}, {40, 24}, {"你好"}},
        {"size by hand replaced by a new text",
         [](Label& l) {
             l.setString("你好");
             // A size set by hand lasts until the next change of text, which brings back the
             // measured size, here 20 by 24 for one character.
             l.setContentSize(Size(5, 5));
             l.setString("你");
         },
         {20, 24}, {20, 24}, {"你"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = Label::create("", "", 20);
        c.steps(*l);
        EXPECT_EQ(l->getContentSize(), c.content);
        EXPECT_EQ(l->getTextSize(), c.text);
        EXPECT_EQ(l->getLines(), c.lines);
    }
}

// The layout loader's order of calls on a text and on a button title.
TEST(TextWidgetTest, BuilderSequencesGiveTheSizesAndPlacesOfTheFinalSettings) {
    // The size of 200 by 28 is set before the font and the text are known. With an area it must
    // survive them; without one the widget must end at the size of its text.
    auto build = [](bool area) {
        auto t = Text::create("", "fonts/main.ttf", 20);
        t->setContentSize(Size(200, 28));
        t->setFontSize(18);
        t->setString("物品名称");
        t->ignoreContentAdaptWithSize(!area);
        if (area) t->setTextAreaSize(Size(200, 28));
        t->setTextHorizontalAlignment(TextHAlignment::CENTER);
        return t;
    };
    auto fixed = build(true);
    EXPECT_EQ(fixed->getContentSize(), Size(200, 28));
    EXPECT_EQ(fixed->getVirtualRenderer()->getContentSize(), Size(200, 28));
    EXPECT_EQ(fixed->getVirtualRenderer()->getPosition(), Vec2(100, 14));
    // The size the text would take by itself: four characters of 18 make 72, and the line height
    // is 1.2 times the font size, also when an area is in force.
    EXPECT_EQ(fixed->getAutoRenderSize(), Size(72, 18 * 1.2f));
    EXPECT_EQ(fixed->getVirtualRenderer()->getLines(), std::vector<std::string>{"物品名称"});
    auto own = build(false);
    EXPECT_EQ(own->getContentSize(), Size(72, 18 * 1.2f));
    EXPECT_EQ(own->getVirtualRenderer()->getPosition(), Vec2(36, 18 * 1.2f / 2));

    auto b = Button::create();
    b->setTitleFontName("fonts/main.ttf");
    b->setTitleFontSize(20);
    b->setTitleText("确定");
    // Kerning goes between characters and not after the last, so two characters grow by 2 in
    // total, from 40 to 42.
    b->getTitleRenderer()->setAdditionalKerning(2);
    // The button fitted its title before the kerning; the title itself is wider now.
    EXPECT_EQ(b->getContentSize(), Size(40, 24));
    EXPECT_EQ(b->getTitleRenderer()->getContentSize(), Size(42, 24));
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), Vec2(20, 12));
}

TEST(RichTextTest, WrapsRunsAcrossLinesWithTheGap) {
    auto r = RichText::create();
    r->setWrapWidth(100);
    r->setVerticalSpace(8);
    r->pushBackElement(RichElement::makeText(1, Color3B(255, 0, 0), 255, "获得", "", 20));
    r->pushBackElement(RichElement::makeText(2, Color3B(0, 255, 0), 255, "金币x100", "", 20));
    auto custom = Node::create();
    custom->setContentSize(Size(30, 30));
    r->pushBackElement(RichElement::makeCustom(3, Color3B(), 255, custom));
    r->pushBackElement(RichElement::makeNewLine(4));
    r->pushBackElement(RichElement::makeText(5, Color3B(), 255, "end", "", 10));

    // Five elements give five placements: the second text is split in two by the wrap, and the
    // forced line break has no placement of its own.
    const auto& placements = r->getPlacements();
    // "获得" 40 + "金币x1" 50 = 90; "00" 20 and the custom node 30 on line 2; "end" on line 3.
    ASSERT_EQ(placements.size(), 5u);
    // At size 20 this part is 60 wide and follows 40, which fills the wrap width of 100 exactly; a
    // line may be used to its last pixel.
    EXPECT_EQ(placements[1].text, "金币x1");
    EXPECT_EQ(placements[2].text, "00");
    EXPECT_EQ(placements[2].line, 1u);
    EXPECT_FLOAT_EQ(placements[3].rect.origin.x, 20);
    EXPECT_EQ(placements[4].line, 2u);
    EXPECT_EQ(r->getLineCount(), 3u);
    // Lines of 24, 30 and 12 with two gaps of 8.
    EXPECT_EQ(r->getContentSize(), Size(100, 82));
    // Positions count upwards from the bottom of the content, so the first line has the largest y,
    // here 58, and the custom node on the second line sits at 20.
    EXPECT_FLOAT_EQ(placements[0].rect.origin.y, 82 - 24);
    EXPECT_FLOAT_EQ(placements[3].rect.origin.y, 82 - 24 - 8 - 30);
    EXPECT_EQ(custom->getParent(), r.get());
}

TEST(RichTextTest, IgnoreSizeKeepsOneLine) {
    auto r = RichText::create();
    r->ignoreContentAdaptWithSize(true);
    r->pushBackElement(RichElement::makeText(1, Color3B(), 255, std::string(30, 'x'), "", 20));
    EXPECT_EQ(r->getLineCount(), 1u);
    EXPECT_EQ(r->getContentSize(), Size(300, 24));
    r->removeAllElements();
    EXPECT_EQ(r->getContentSize(), Size(0, 0));
}

class EditBoxTest : public plat::testing::UiTest {};

TEST_F(EditBoxTest, EventsLimitsAndModes) {
    auto box = EditBox::create(Size(200, 40));
    box->setPosition(300, 300);
    scene->addChild(box);
    // The limit counts characters, not bytes: of "ab好cd" four characters stay, although the third
    // alone takes three bytes.
    box->setMaxLength(4);
    box->setPlaceHolder("输入名字");
    std::string events;
    box->registerScriptEditBoxHandler([&](EditBox::EventType t, EditBox*) {
        events += t == EditBox::EventType::BEGAN     ? "b"
                  : t == EditBox::EventType::CHANGED ? "c"
                  : t == EditBox::EventType::ENDED   ? "e"
                                                     : "r";
    });
    EXPECT_EQ(box->getDisplayedText(), "输入名字");
    box->insertText("ignored");  // not focused
    plat::testing::tapAt({300, 300});
    EXPECT_TRUE(box->isEditing());
    box->insertText("ab好cd");
    EXPECT_EQ(box->getText(), "ab好c");
    box->deleteBackward();
    box->insertText("\n");
    EXPECT_FALSE(box->isEditing());
    // Two changes are reported, one for the shortened insertion and one for the deletion. The text
    // offered before the box had focus reports nothing, and the line break ends the editing before
    // it reports the return.
    EXPECT_EQ(events, "bcc" "er");

    box->setInputMode(EditBox::InputMode::NUMERIC);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("");
    box->openKeyboard();
    box->insertText("1a2");
    // The numeric mode drops the letter and keeps the digits around it; the password flag masks
    // what is displayed and leaves the stored text as typed.
    EXPECT_EQ(box->getText(), "12");
    EXPECT_EQ(box->getDisplayedText(), "**");
    box->removeFromParent();  // leaving the scene ends editing
    EXPECT_EQ(EditBox::focused(), nullptr);
}

}  // namespace
}  // namespace plat
