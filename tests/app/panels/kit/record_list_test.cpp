// The record list: the cap over single lines and batches, the delayed scroll against the
// jump, the untrusted option on links, server list fields read to their last entries,
// over-long lines, and a list view that is gone.
#include "src/app/panels/kit/record_list.h"

#include <gtest/gtest.h>

#include "platform/core/value.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/support/platform/headless_app.h"

namespace {

using app::RecordList;
using app::RecordListStyle;
using plat::Value;

// Every list in these tests writes into one view of 300 by 100, low enough that twenty lines
// overflow it and scrolling can be measured.
class RecordLists : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        view = plat::ListView::create();
        view->setContentSize({300, 100});
        scene()->addChild(view);
    }
    // Each call makes a new list over the same view, so a test that makes several calls clear() on
    // the new one before it counts lines or looks up items by index.
    RecordList make(size_t cap, bool untrusted = false) {
        RecordListStyle style;
        style.cap = cap;
        style.untrusted = untrusted;
        return RecordList(view, style);
    }
    // Both ends are included, and from > to gives no lines: numbered(1, 0) is how a case without
    // single lines is built.
    static std::vector<std::string> numbered(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back("line " + std::to_string(i));
        return out;
    }
    // How far the content is from its bottom position (0 at the bottom).
    float offBottom() {
        // Positions are only worth reading after a layout that includes the lines just added. The
        // result is negative while content is left below the view and rises to 0 at the bottom.
        view->doLayout();
        return view->getInnerContainerPosition().y;
    }
    plat::ListViewPtr view;
};

TEST_F(RecordLists, TheOldestLinesGoAboveTheCap) {
    struct Case {
        size_t cap;
        int singles;        // lines appended one by one first
        int batch;          // then one batch of this many
        const char* first;  // oldest line left
        const char* last;
        size_t size;
    } cases[] = {
        {20, 31, 0, "line 12", "line 31", 20},  // the 31st single line
        {10, 0, 15, "line 6", "line 15", 10},   // a batch of 15 shows its last 10
        {10, 10, 1, "line 2", "line 11", 10},   // a later line pushes out the oldest
        {30, 5, 0, "line 1", "line 5", 5},
        {0, 3, 3, "", "", 0},
    };
    for (const auto& c : cases) {
        auto records = make(c.cap);
        records.clear();
        for (const auto& line : numbered(1, c.singles)) records.append(line);
        // The batch goes on counting where the singles stopped. When it is 0 the range is empty,
        // and appending an empty batch must leave the lines as they are.
        records.appendAll(numbered(c.singles + 1, c.singles + c.batch), RecordList::Settle::None);
        auto lines = records.lines();
        ASSERT_EQ(lines.size(), c.size) << c.cap;
        EXPECT_EQ(records.size(), c.size);
        if (c.size) {
            EXPECT_EQ(lines.front(), c.first) << c.cap;
            EXPECT_EQ(lines.back(), c.last) << c.cap;
        }
    }
}

TEST_F(RecordLists, ReplaceEmptiesFirstAndLinesAreTwoApart) {
    auto records = make(20);
    records.appendAll(numbered(1, 10), RecordList::Settle::None);
    records.replace(numbered(11, 20), RecordList::Settle::None);
    EXPECT_EQ(records.lines(), numbered(11, 20));
    view->doLayout();
    auto items = view->getItems();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_FLOAT_EQ(view->getItemsMargin(), 2);
    EXPECT_TRUE(view->isClippingEnabled());
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_FLOAT_EQ(items[0]->getContentSize().width, 300);
    EXPECT_GE(items[0]->getContentSize().height, 20);
    // The first item is the higher one, so the distance between the two positions is the height of
    // the second item plus the margin of 2.
    EXPECT_FLOAT_EQ(items[0]->getPositionY() - items[1]->getPositionY(), items[1]->getContentSize().height + 2);
}

TEST_F(RecordLists, ABatchScrollsToTheBottomAfterATenthOfASecondOrJumps) {
    auto records = make(20);
    records.appendAll(numbered(1, 20), RecordList::Settle::Scroll);
    const float start = offBottom();
    ASSERT_LT(start, -100) << "twenty lines overflow the view";
    // The checks fall at 0.08 s, before the delay of 0.1 s ends, at 0.58 s, in the middle of the
    // scroll, and at 1.28 s, after its end at 1.1 s.
    advance(0.08);
    EXPECT_FLOAT_EQ(offBottom(), start) << "nothing moves before 0.1 s";
    advance(0.5);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_LT(offBottom(), 0);
    EXPECT_GT(offBottom(), start);
    advance(0.7);
    EXPECT_NEAR(offBottom(), 0, 0.5) << "at the bottom after 1.1 s";

    // The scroll has left the view at the bottom, so it is moved away first; otherwise the check
    // after the jump would pass without any movement.
    view->jumpToTop();
    records.appendAll(numbered(21, 22), RecordList::Settle::Jump);
    EXPECT_NEAR(offBottom(), 0, 0.5) << "a plain batch is at the bottom at once";
}

TEST_F(RecordLists, UntrustedLinesMarkTheirLinksAndSpansMarkOnlyTheirOwnPieces) {
    const std::string link = "<a href='event:open_panel_bag'>go</a>";
    // Gives one flag for each element that has a node, in order. An element counts as marked when
    // the property is present, whatever its value; an item that is no rich label gives an empty
    // list.
    auto linksMarked = [](const plat::WidgetPtr& item) {
        std::vector<bool> out;
        auto label = std::dynamic_pointer_cast<app::UIRichLabel>(item);
        if (!label) return out;
        for (const auto& e : label->richlabel->getElements())
            if (e.node) out.push_back(!e.node->getProp(app::utilapp::kUntrustedLink).isNil());
        return out;
    };
    auto trusted = make(5);
    trusted.append(link);
    EXPECT_EQ(linksMarked(view->getItem(0)), std::vector<bool>{false});

    trusted.clear();
    // The flag of a span covers its own text only, so the same link twice in one line ends up once
    // unmarked and once marked. The stored line is the two texts joined.
    trusted.append(std::vector<app::utilapp::TextSpan>{{link, false}, {link, true}});
    EXPECT_EQ(linksMarked(view->getItem(0)), (std::vector<bool>{false, true}));
    EXPECT_EQ(trusted.lines(), std::vector<std::string>{link + link});

    auto untrusted = make(5, true);
    untrusted.clear();
    untrusted.append(link);
    // The option of the list wins over the span: the link is marked although its span says false.
    untrusted.append(std::vector<app::utilapp::TextSpan>{{link, false}});
    EXPECT_EQ(linksMarked(view->getItem(0)), std::vector<bool>{true});
    EXPECT_EQ(linksMarked(view->getItem(1)), std::vector<bool>{true});
}

TEST_F(RecordLists, ServerFieldsAndLongLinesAreRead) {
    auto list = Value::fromJson(R"(["a", 3, "b", {"x":1}, "c", "d"])").value();
    // Entries that are no text are dropped before the last three are counted. Taking the last
    // three entries first would leave only "c" and "d", because the object is one of them.
    EXPECT_EQ(RecordList::textsOf(list, 3), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(RecordList::textsOf(list, 10), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(RecordList::textsOf(Value("a line"), 10).empty());
    EXPECT_TRUE(RecordList::textsOf(list, 0).empty());

    // A line of three-byte characters past the limit is cut before a character.
    std::string wide;
    while (wide.size() <= RecordList::kMaxLineBytes) wide += "中";
    const std::string cut = RecordList::capped(wide);
    EXPECT_LE(cut.size(), RecordList::kMaxLineBytes);
    // Each character here is three bytes long, so a length that divides by 3 shows that no
    // character was split.
    EXPECT_EQ(cut.size() % 3, 0u);
    auto records = make(2);
    records.append(wide);
    EXPECT_EQ(records.lines().at(0), cut);
}

// The view goes away while the delayed scroll of the first batch is still waiting. Later writes
// must be ignored, and advancing 1.5 s takes the clock past the moment when that scroll was due.
TEST_F(RecordLists, AListViewThatIsGoneTakesNothing) {
    auto records = make(5);
    records.appendAll(numbered(1, 3), RecordList::Settle::Scroll);
    view->removeFromParent();
    view.reset();
    records.append("late");
    records.replace(numbered(1, 3), RecordList::Settle::Jump);
    advance(1.5);
    EXPECT_EQ(records.size(), 0u);
    EXPECT_TRUE(records.lines().empty());
}

}  // namespace
