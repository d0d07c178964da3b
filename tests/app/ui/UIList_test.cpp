/*
 * Drives a UIList controller against a real list view in a headless scene. A test builds a list
 * holding one sample cell, fills Params with generated entries and two recording callbacks, then
 * constructs the controller, which fills the list with rows of cells named "item_1", "item_2" and
 * so on. Results are read from both sides: what the callbacks recorded in the fixture, and what
 * the rows in the list show. Rows, slots and data indexes all count from 1, while the list's own
 * getItem counts from 0.
 */
#include "src/app/ui/UIList.h"

#include <gtest/gtest.h>

#include "platform/ui/image_view.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

// The callbacks built here write into the fixture's vectors through `this`. Each controller is a
// local of a test body, so it is gone before the fixture that its callbacks point to.
class UIListTest : public plat::test::HeadlessApp {
protected:
    // The one item pushed here serves as the pattern for the cells and does not stay in the list:
    // with three entries the list ends up holding just the rows 1, 2 and 3. The list is also added
    // to the scene, which keeps it alive and tappable after a controller is destroyed.
    std::shared_ptr<plat::ListView> makeList(bool withSelection = true) {
        auto list = plat::ListView::create();
        list->setContentSize({400, 300});
        auto item = plat::Widget::create();
        item->setContentSize({100, 40});
        if (withSelection) {
            auto sel = plat::ImageView::create();
            sel->setName("img_selected");
            item->addChild(sel);
        }
        list->pushBackCustomItem(item);
        scene()->addChild(list);
        return list;
    }
    UIList::Params params(const std::shared_ptr<plat::ListView>& list, int repeatX, int repeatY, int entries) {
        UIList::Params p;
        p.list = list;
        // One of the trailing ones is the vertical gap: a 40 high cell plus 1 gives the 41 pixel
        // pitch used in the drag test.
        p.layout = {repeatX, repeatY, 1, 1};
        // Recording the cell's "index" property rather than its text shows which data index the
        // controller gave the cell, even where no entry exists.
        p.updateItemfunc = [this](plat::Widget& cell) { drawn.push_back(cell.getProp("index").asInt()); };
        p.selectItemfunc = [this](plat::Widget& cell) { selected.push_back(cell.getProp("index").asInt()); };
        plat::ValueList data;
        for (int i = 1; i <= entries; ++i) data.push_back("entry" + std::to_string(i));
        p.data = plat::Value(data);
        return p;
    }
    static bool selectionShown(const plat::WidgetPtr& row, int slot) {
        return row->getChildByName("item_" + std::to_string(slot))->getChildByName("img_selected")->isVisible();
    }
    std::vector<int> drawn, selected;
};

TEST_F(UIListTest, HoldsAtMostOneRowMoreThanItShows) {
    struct Case {
        // Rows needed are the entries divided by repeatX, rounded up, and the held count is capped
        // at repeatY + 1. Ten entries in one column need 10 rows but hold 3 + 1 = 4; five entries
        // in two columns need 3, below the cap of 5.
        int repeatX, repeatY, entries;
        size_t held;
    } cases[] = {{1, 3, 3, 3}, {1, 3, 10, 4}, {2, 4, 5, 3}, {3, 2, 0, 0}};
    for (const auto& c : cases) {
        UIList grid(params(makeList(), c.repeatX, c.repeatY, c.entries));
        EXPECT_EQ(grid.heldRows(), c.held) << c.repeatX << "x" << c.repeatY << " " << c.entries;
    }
}

TEST_F(UIListTest, EveryCellOfAHeldRowIsDrawnAlsoPastTheData) {
    // Five entries in two columns make three rows, so six cells. The sixth has no entry but still
    // reaches the update callback, which therefore must cope with an index past the data.
    UIList grid(params(makeList(), 2, 4, 5));
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(UIListTest, TextKeysReadLikeNumberKeys) {
    UIList grid(params(makeList(), 1, 3, 0));
    // A map with the keys "1" to "3" is counted and indexed like an array, and setting it builds
    // the rows that the empty start did not have.
    grid.setData(plat::Value(plat::ValueMap{{"1", "a"}, {"2", "b"}, {"3", "c"}}));
    EXPECT_EQ(grid.getDataCount(), 3);
    EXPECT_EQ(grid.getDataByIndex(2).asString(), "b");
    EXPECT_EQ(grid.heldRows(), 3u);
}

TEST_F(UIListTest, SelectionByCodeAndByTap) {
    auto list = makeList();
    UIList grid(params(list, 1, 3, 3));
    // -1 stands for no selection, both before the first choice and after clearSelectedStyle, which
    // also hides the cell's marker.
    EXPECT_EQ(grid.getSelectedIndex(), -1);
    grid.setSelectedIndex(1);
    EXPECT_EQ(selected, (std::vector<int>{1}));
    EXPECT_TRUE(selectionShown(list->getItem(0), 1));
    EXPECT_EQ(grid.getSelectedIndex(), 1);
    grid.clearSelectedStyle();
    EXPECT_FALSE(selectionShown(list->getItem(0), 1));
    EXPECT_EQ(grid.getSelectedIndex(), -1);
}

TEST_F(UIListTest, ATapSelectsAndATapAfterTheControllerIsGoneDoesNothing) {
    auto list = makeList();
    {
        UIList grid(params(list, 1, 3, 3));
        step(1);
        ASSERT_TRUE(plat::testing::tapWidget(*list->getItem(0), "item_1"));
        EXPECT_EQ(selected, (std::vector<int>{1}));
    }
    // The rows stay on screen after the controller; their taps must not reach it.
    plat::testing::tapWidget(*list->getItem(0), "item_1");
    EXPECT_EQ(selected, (std::vector<int>{1}));
}

TEST_F(UIListTest, ScrollingToALaterRowRedrawsTheHeldRows) {
    auto list = makeList();
    UIList grid(params(list, 1, 3, 10));
    drawn.clear();
    // Four rows are held. The target 8 plus one row after it makes 9 the last row, so the first is
    // 9 - 4 + 1 = 6. Going back up to 2 puts the target itself first.
    grid.ScrollTo(8);
    EXPECT_EQ(grid.firstRow(), 6);  // the held rows end one row after the target
    EXPECT_EQ(grid.heldRows(), 4u);
    EXPECT_EQ(list->getItems().back()->getChildByName("item_1")->getProp("index").asInt(), 9);
    grid.ScrollTo(2);
    EXPECT_EQ(grid.firstRow(), 2);
    grid.ScrollTo(plat::Value(""));
    EXPECT_EQ(grid.firstRow(), 2);
}

TEST_F(UIListTest, AListWithoutItemsDoesNothing) {
    auto list = plat::ListView::create();
    UIList grid(params(list, 1, 3, 3));
    EXPECT_EQ(grid.heldRows(), 0u);
    grid.setSelectedIndex(1);
    EXPECT_TRUE(selected.empty());
}

static int cellIndex(const plat::WidgetPtr& row, int slot) {
    return row->getChildByName("item_" + std::to_string(slot))->getProp("index").asInt();
}

// New data is drawn from the first row; later moves must count from there too.
TEST_F(UIListTest, NewDataAfterAScrollSelectsTheRightCell) {
    auto list = makeList();
    auto p = params(list, 1, 3, 20);
    UIList grid(p);
    grid.ScrollTo(10);
    grid.setData(p.data);
    EXPECT_EQ(grid.firstRow(), 1);
    // Row 11 lies outside the rows redrawn from 1, so the controller has to move before it can
    // select. An offset left over from the earlier scroll would put the selection on another cell.
    grid.setSelectedIndex(11);
    EXPECT_EQ(grid.getSelectedIndex(), 11);
    EXPECT_EQ(selected, (std::vector<int>{11}));
}

// When every row is held, selecting the last entry must not push the first ones out.
TEST_F(UIListTest, SelectingWithAllRowsHeldMovesNothing) {
    auto list = makeList();
    UIList grid(params(list, 1, 3, 3));
    // Keeping one row after the target would make 2 the first row here (3 + 1 - 3 + 1), so the
    // move has to be limited to the rows that exist.
    grid.setSelectedIndex(3);
    EXPECT_EQ(grid.firstRow(), 1);
    std::vector<int> shown;
    for (const auto& row : list->getItems()) shown.push_back(cellIndex(row, 1));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(grid.getSelectedIndex(), 3);
    EXPECT_TRUE(selectionShown(list->getItem(2), 1));
}

TEST_F(UIListTest, SelectionWithoutAnUpdateCallbackAndAfterDispose) {
    auto list = makeList();
    auto p = params(list, 2, 3, 4);
    p.updateItemfunc = nullptr;
    UIList grid(p);
    // With two columns, index 4 is the second cell of the second row. Selecting it must work from
    // the index alone, as no update callback is set.
    grid.setSelectedIndex(4);
    EXPECT_EQ(grid.getSelectedIndex(), 4);
    EXPECT_EQ(selected, (std::vector<int>{4}));

    grid.dispose();
    step(1);
    plat::testing::tapWidget(*list->getItem(0), "item_1");
    EXPECT_EQ(grid.getSelectedIndex(), -1);
    EXPECT_EQ(selected, (std::vector<int>{4}));
}

// The owner forwards the list's edge events; a drag that started on a cell counts.
TEST_F(UIListTest, EdgeEventsAfterADragReuseRows) {
    auto list = makeList();
    list->setContentSize({400, 120});
    UIList grid(params(list, 1, 3, 10));
    step(1);
    plat::testing::drag({200, 30}, {200, 60}, 3);  // 30 of a 41 pixel pitch
    // Drops the draws made on construction, so the final check sees just those caused by the edge
    // events.
    drawn.clear();
    using E = plat::ScrollView::EventType;
    grid.handlerScrollChange(list.get(), E::SCROLL_TO_BOTTOM);
    EXPECT_EQ(grid.heldRows(), 5u);  // the first step down keeps the top row
    EXPECT_EQ(grid.firstRow(), 1);
    grid.handlerScrollChange(list.get(), E::SCROLL_TO_BOTTOM);
    EXPECT_EQ(grid.heldRows(), 5u);
    EXPECT_EQ(grid.firstRow(), 2);
    EXPECT_EQ(cellIndex(list->getItems().back(), 1), 6);
    grid.handlerScrollChange(list.get(), E::SCROLL_TO_TOP);
    EXPECT_EQ(grid.firstRow(), 1);
    EXPECT_EQ(cellIndex(list->getItem(0), 1), 1);
    // One draw per event: row 5 is added, row 6 comes in as row 1 leaves, and row 1 is drawn again
    // on the way up. Rows that stay held are not redrawn.
    EXPECT_EQ(drawn, (std::vector<int>{5, 6, 1}));
}

}  // namespace
}  // namespace app
