#include <gtest/gtest.h>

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
        float maxWidth;
        std::vector<std::string> lines;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = layoutText(c.text, "", 20, c.maxWidth);
        EXPECT_EQ(t.lines, c.lines);
        EXPECT_FLOAT_EQ(t.size.width, c.width);
        EXPECT_FLOAT_EQ(t.size.height, 24.0f * float(c.lines.size()));
    }
}

TEST(TextMetricsTest, BadUtf8NeverFails) {
    EXPECT_EQ(decodeUtf8("a\xff\xe4\xbd").size(), 4u);
    EXPECT_EQ(utf8Length("中文"), 2u);
}

TEST(TextWidgetTest, AutoSizeAndFixedArea) {
    auto t = Text::create("你好", "", 20);
    EXPECT_EQ(t->getContentSize(), Size(40, 24));
    t->setTextAreaSize(Size(30, 100));
    EXPECT_EQ(t->getContentSize(), Size(30, 100));
    EXPECT_EQ(t->getVirtualRenderer()->getLines().size(), 2u);
    t->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(t->getContentSize(), Size(40, 24));
    // The raw setter keeps escapes as text.
    t->setString("a\\nb");
    EXPECT_EQ(t->getString(), "a\\nb");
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

    const auto& placements = r->getPlacements();
    // "获得" 40 + "金币x1" 50 = 90; "00" 20 and the custom node 30 on line 2; "end" on line 3.
    ASSERT_EQ(placements.size(), 5u);
    EXPECT_EQ(placements[1].text, "金币x1");
    EXPECT_EQ(placements[2].text, "00");
    EXPECT_EQ(placements[2].line, 1u);
    EXPECT_FLOAT_EQ(placements[3].rect.origin.x, 20);
    EXPECT_EQ(placements[4].line, 2u);
    EXPECT_EQ(r->getLineCount(), 3u);
    // Lines of 24, 30 and 12 with two gaps of 8.
    EXPECT_EQ(r->getContentSize(), Size(100, 82));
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
    EXPECT_EQ(events, "bcc" "er");

    box->setInputMode(EditBox::InputMode::NUMERIC);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("");
    box->openKeyboard();
    box->insertText("1a2");
    EXPECT_EQ(box->getText(), "12");
    EXPECT_EQ(box->getDisplayedText(), "**");
    box->removeFromParent();  // leaving the scene ends editing
    EXPECT_EQ(EditBox::focused(), nullptr);
}

}  // namespace
}  // namespace plat
