#include <gtest/gtest.h>

#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "platform/ui/page_view.h"
#include "platform/ui/tab_group.h"
#include "platform/ui/table_view.h"
#include "tests/support/platform/widget_helpers.h"

namespace plat {
namespace {

using plat::testing::drag;

class ContainersTest : public plat::testing::UiTest {};

WidgetPtr item(const std::string& name, float h = 50) {
    auto w = Widget::create();
    w->setName(name);
    w->setContentSize(Size(100, h));
    return w;
}

std::string names(const ListView& l) {
    std::string s;
    for (auto& i : l.getItems()) s += i->getName();
    return s;
}

TEST_F(ContainersTest, ListViewInsertRemoveAndLayout) {
    auto list = ListView::create();
    list->setContentSize(Size(100, 120));
    list->setItemsMargin(10);
    list->pushBackCustomItem(item("a"));
    list->pushBackCustomItem(item("c"));
    list->insertCustomItem(item("b"), 1);
    list->insertCustomItem(item("z"), 99);  // past the end appends
    EXPECT_EQ(names(*list), "abcz");
    // Four items of 50 and three gaps of 10, laid out from the top down.
    EXPECT_EQ(list->getInnerContainerSize().height, 230);
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 230 - 25);
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 230 - 85);
    list->removeItem(1);
    list->removeItem(10);  // out of range does nothing
    EXPECT_EQ(names(*list), "acz");
    EXPECT_EQ(list->getIndex(list->getItem(2).get()), 2);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainerSize().height, 120);  // never smaller than the view
}

TEST_F(ContainersTest, ListViewDefaultItemsAreClonesOfTheModel) {
    auto list = ListView::create();
    list->setContentSize(Size(100, 100));
    auto model = item("row");
    model->setProp("k", Value(1));
    list->setItemModel(model);
    list->pushBackDefaultItem();
    list->insertDefaultItem(0);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_NE(list->getItem(0), model);
    EXPECT_EQ(list->getItem(1)->getName(), "row");
    EXPECT_EQ(list->getItem(1)->getProp("k").asInt(), 1);
}

// A clone of a list longer than its walks fetch ahead holds copies of every item in
// order, each with its own widgets and drawing nodes, whatever shape the item has
// (empty, a row of widgets, a panel under a plain node); the copy outlives the source.
TEST_F(ContainersTest, ListViewCloneCopiesEveryItemInOrder) {
    auto list = ListView::create();
    list->setContentSize(Size(100, 100));
    list->setItemsMargin(3);
    std::string expected;
    for (int i = 0; i < 24; ++i) {
        std::string name = "i" + std::to_string(i);
        auto row = item(name, float(10 + i));
        if (i % 3 == 1) {
            auto button = Button::create();
            button->setName(name + "b");
            button->setTitleText("t" + std::to_string(i));
            row->addChild(button);
        } else if (i % 3 == 2) {
            auto holder = Node::create();
            holder->addChild(item(name + "p"));
            row->addChild(holder);
        }
        list->pushBackCustomItem(row);
        expected += name;
    }
    auto copy = std::dynamic_pointer_cast<ListView>(list->clone());
    ASSERT_TRUE(copy);
    list.reset();
    EXPECT_EQ(names(*copy), expected);
    EXPECT_EQ(copy->getItemsMargin(), 3);
    for (size_t i = 0; i < copy->getItems().size(); ++i) {
        auto row = copy->getItem(i);
        EXPECT_EQ(row->getContentSize().height, float(10 + i));
        auto button = widgetCast<Button>(row->getChildByName(row->getName() + "b"));
        EXPECT_EQ(button != nullptr, i % 3 == 1) << row->getName();
        if (button) {
            EXPECT_EQ(button->getChildrenCount(), 4u);
            EXPECT_EQ(button->getTitleText(), "t" + std::to_string(i));
        }
        // Only widget children are cloned: a panel under a plain node stays behind.
        EXPECT_EQ(row->getChildrenCount(), i % 3 == 1 ? 1u : 0u) << row->getName();
    }
}

TEST_F(ContainersTest, ListViewJumpsAndEdgeEvents) {
    auto list = ListView::create();
    list->setContentSize(Size(100, 100));
    scene->addChild(list);
    for (int i = 0; i < 10; ++i) list->pushBackCustomItem(item(std::to_string(i)));
    std::vector<ScrollView::EventType> events;
    list->addEventListener([&](Widget*, ScrollView::EventType t) { events.push_back(t); });
    auto count = [&](ScrollView::EventType t) { return std::count(events.begin(), events.end(), t); };

    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_BOTTOM), 1);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -400);
    EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_TOP), 1);
    // Item 5 spans 200..250 from the top: centring it puts its centre at the view's.
    list->jumpToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -175);
    // Past the end the position stays in range.
    list->jumpToItem(9, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    list->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -200);

    list->scrollToItem(0, Vec2(0, 1), Vec2(0, 1), 0.5f);
    EXPECT_TRUE(list->isAutoScrolling());
    Director::instance().advance(0.6);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -400);
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
}

TEST_F(ContainersTest, PageViewTurnsOnlyPastTheThreshold) {
    struct Case {
        float dragBy;
        size_t expectedPage;
        int turnEvents;
    };
    // Width 600: a sixth is 100.
    // A spring-back is a completed turn too: the view settles on its page again.
    const Case cases[] = {{-80, 0, 1}, {-130, 1, 1}, {130, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragBy);
        auto pv = PageView::create();
        pv->setContentSize(Size(600, 400));
        for (int i = 0; i < 3; ++i) {
            auto page = Layout::create();
            page->setContentSize(Size(600, 400));
            pv->addPage(page);
        }
        pv->setCustomScrollThreshold(600.0f / 6);
        scene->addChild(pv);
        int turns = 0;
        pv->addEventListener([&](Widget*, PageView::EventType) { ++turns; });
        drag({300, 200}, {300 + c.dragBy, 200}, 5);
        Director::instance().advance(0.5);
        EXPECT_EQ(pv->getCurrentPageIndex(), c.expectedPage);
        EXPECT_EQ(turns, c.turnEvents);
        EXPECT_FLOAT_EQ(pv->getInnerContainerPosition().x, -600.0f * float(c.expectedPage));
        pv->removeFromParent();
    }
}

TEST_F(ContainersTest, PageViewScrollAndRemove) {
    auto pv = PageView::create();
    pv->setContentSize(Size(100, 100));
    for (int i = 0; i < 3; ++i) pv->addPage(item(std::to_string(i), 100));
    scene->addChild(pv);
    int turns = 0;
    pv->addEventListener([&](Widget*, PageView::EventType) { ++turns; });
    pv->scrollToPage(2);
    Director::instance().advance(0.5);
    EXPECT_EQ(pv->getCurrentPageIndex(), 2u);
    EXPECT_FLOAT_EQ(pv->getInnerContainerPosition().x, -200);
    pv->removePageAtIndex(2);
    EXPECT_EQ(pv->getCurrentPageIndex(), 1u);
    EXPECT_EQ(pv->getPages().size(), 2u);
    EXPECT_EQ(turns, 1);
}

TEST_F(ContainersTest, PageViewReportsATurnOnceItHasSettled) {
    auto pv = PageView::create();
    pv->setContentSize(Size(100, 100));
    for (int i = 0; i < 3; ++i) pv->addPage(item(std::to_string(i), 100));
    scene->addChild(pv);
    std::vector<float> settledAt;  // container position at each turn event
    pv->addEventListener([&](Widget*, PageView::EventType) { settledAt.push_back(pv->getInnerContainerPosition().x); });
    pv->scrollToPage(1);
    Director::instance().step();
    EXPECT_TRUE(settledAt.empty());  // still moving
    Director::instance().advance(0.5);
    EXPECT_EQ(settledAt, std::vector<float>{-100});
    // A page put in front of (or removed from before) the shown one keeps it shown.
    pv->insertPage(item("front", 100), 0);
    EXPECT_EQ(pv->getPage(pv->getCurrentPageIndex())->getName(), "1");
    EXPECT_FLOAT_EQ(pv->getInnerContainerPosition().x, -200);
    pv->removePageAtIndex(0);
    EXPECT_EQ(pv->getPage(pv->getCurrentPageIndex())->getName(), "1");
    // A jump is not a turn.
    pv->setCurrentPageIndex(0);
    Director::instance().advance(0.5);
    EXPECT_EQ(settledAt.size(), 1u);
}

// Rows of 40 in a view of 100; the data source counts `rows` and names cells by index.
struct CountedTable {
    size_t rows = 10;
    int asked = 0;
    TableViewPtr table;
    explicit CountedTable(ScenePtr scene) {
        TableViewDataSource src;
        src.numberOfCells = [this](TableView&) {
            ++asked;
            return rows;
        };
        src.cellSizeForIndex = [](TableView&, size_t) { return Size(100, 40); };
        src.cellAtIndex = [this](TableView& t, size_t idx) {
            EXPECT_EQ(&t, table.get());  // the caller already holds the table
            auto cell = t.dequeueCell();
            if (!cell) cell = TableViewCell::create();
            cell->setName(std::to_string(idx));
            return cell;
        };
        table = TableView::create(src, Size(100, 100));
        EXPECT_EQ(asked, 0);
        scene->addChild(table);
    }
    // Distance scrolled down from the first row.
    float scrolled() const { return table->getContentOffset().y - table->minContainerOffset().y; }
    std::string shown() const {
        std::string s;
        for (size_t i = 0; i < table->getCellCount(); ++i)
            if (auto c = table->cellAtIndex(i)) s += c->getName() + "@" + std::to_string(int(c->getPositionY())) + " ";
        return s;
    }
};

TEST_F(ContainersTest, TableViewLoadsOnEnterAndKeepsItsPlaceOnReload) {
    CountedTable t(scene);
    EXPECT_GT(t.asked, 0);
    EXPECT_FLOAT_EQ(t.scrolled(), 0);
    t.table->setContentOffset(Vec2(0, t.table->minContainerOffset().y + 120));
    t.table->reloadData();
    EXPECT_FLOAT_EQ(t.scrolled(), 120);
    EXPECT_TRUE(t.table->cellAtIndex(3));
    // Fewer rows: the position is limited to the new content (4 rows of 40 in 100).
    t.rows = 4;
    t.table->reloadData();
    EXPECT_FLOAT_EQ(t.scrolled(), 60);
    t.rows = 1;
    t.table->reloadData();
    EXPECT_FLOAT_EQ(t.scrolled(), 0);
    EXPECT_FLOAT_EQ(t.table->getInnerContainerSize().height, 100);
}

TEST_F(ContainersTest, TableViewInsertsAndRemovesSingleRows) {
    CountedTable t(scene);
    t.table->setContentOffset(Vec2(0, t.table->minContainerOffset().y + 40));
    EXPECT_EQ(t.shown(), "1@320 2@280 3@240 ");
    // Row 2 inserted: the cells after it move down a row and keep their content.
    t.rows = 11;
    t.table->insertCellAtIndex(2);
    EXPECT_FLOAT_EQ(t.scrolled(), 40);
    EXPECT_EQ(t.shown(), "1@360 2@320 2@280 ");
    EXPECT_EQ(t.table->cellAtIndex(3)->getIdx(), 3);
    t.rows = 10;
    t.table->removeCellAtIndex(2);
    EXPECT_EQ(t.shown(), "1@320 2@280 3@240 ");
    EXPECT_EQ(t.table->cellAtIndex(2)->getIdx(), 2);
    // Past the end, nothing.
    t.table->removeCellAtIndex(10);
    EXPECT_EQ(t.table->getCellCount(), 10u);
}

TEST_F(ContainersTest, TableViewRecyclesCellsWhenScrollingThroughManyRows) {
    int created = 0;
    TableViewDataSource src;
    src.numberOfCells = [](TableView&) { return size_t(1000); };
    src.cellSizeForIndex = [](TableView&, size_t) { return Size(200, 40); };
    src.cellAtIndex = [&](TableView& t, size_t idx) {
        auto cell = t.dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        cell->setName(std::to_string(idx));
        return cell;
    };
    auto table = TableView::create(src, Size(200, 200));
    scene->addChild(table);
    // Top-down: row 0 sits at the top of the view.
    ASSERT_TRUE(table->cellAtIndex(0));
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 40 * 999);
    EXPECT_EQ(table->usedCellCount(), 5u);
    for (float y = table->minContainerOffset().y; y <= 0; y += 37) table->setContentOffset(Vec2(0, y));
    table->setContentOffset(Vec2(0, 0));
    EXPECT_TRUE(table->cellAtIndex(999));
    EXPECT_FALSE(table->cellAtIndex(0));
    EXPECT_LE(created, 7);
    EXPECT_LE(table->usedCellCount(), 6u);

    // A reload keeps the scroll position and reuses the cells.
    table->reloadData();
    EXPECT_TRUE(table->cellAtIndex(999));
    EXPECT_FALSE(table->cellAtIndex(0));
    EXPECT_LE(created, 7);
}

TEST_F(ContainersTest, TableViewAnimatedOffsetAndTouchedCell) {
    TableViewDataSource src;
    src.numberOfCells = [](TableView&) { return size_t(20); };
    src.cellSizeForIndex = [](TableView&, size_t) { return Size(100, 50); };
    src.cellAtIndex = [](TableView& t, size_t) {
        auto c = t.dequeueCell();
        return c ? c : TableViewCell::create();
    };
    auto table = TableView::create(src, Size(100, 100));
    table->setAnchorPoint(Vec2(0, 0));
    scene->addChild(table);
    long touched = -1;
    table->setCellTouchedCallback([&](TableView&, TableViewCell& c) { touched = c.getIdx(); });
    plat::testing::tapAt({50, 70});
    EXPECT_EQ(touched, 0);
    table->setContentOffset(Vec2(0, -100), true);
    Director::instance().advance(0.3);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -100);
    EXPECT_TRUE(table->cellAtIndex(17));
}

TEST_F(ContainersTest, TabGroupSelectsThePressedTab) {
    auto group = GuiTabGroup::create();
    scene->addChild(group);
    std::vector<ButtonPtr> tabs;
    for (int i = 0; i < 3; ++i) {
        auto b = Button::create();
        b->setName("tab" + std::to_string(i));
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(Size(100, 40));
        b->setPosition(60 + 110 * i, 20);
        group->addChild(b);
        tabs.push_back(b);
    }
    group->setTextColor("0xEADDBF", "0xFFFFFF");
    std::vector<std::string> pressed;
    group->addTabEventListener([&](Button* b) { pressed.push_back(b->getName()); });
    EXPECT_EQ(group->getSelectedIndex(), -1);
    ASSERT_TRUE(plat::testing::tapWidget(*scene, "tab1"));
    EXPECT_EQ(group->getSelectedIndex(), 1);
    EXPECT_EQ(tabs[1]->getTitleColor(), Color3B(255, 255, 255));
    EXPECT_EQ(tabs[0]->getTitleColor(), Color3B(0xEA, 0xDD, 0xBF));
    // A press released off the tab selects nothing.
    drag(plat::testing::centreOf(*tabs[2]), {900, 900});
    EXPECT_EQ(pressed, std::vector<std::string>{"tab1"});
    // A colour text that does not read keeps the colour it had.
    group->setTextColor("blue", "0xFFFFFF");
    EXPECT_EQ(group->getNormalTextColor(), Color3B(0xEA, 0xDD, 0xBF));
}

TEST_F(ContainersTest, TabGroupColoursLateTabsAndKeepsItsSelectionOnItsButton) {
    auto group = GuiTabGroup::create();
    group->setTextColor("0x112233", "0xFFFFFF");
    auto tab = [&](const std::string& name) {
        auto b = Button::create();
        b->setName(name);
        group->addChild(b);
        return b;
    };
    auto a = tab("a"), b = tab("b"), c = tab("c");
    EXPECT_EQ(a->getTitleColor(), Color3B(0x11, 0x22, 0x33));  // added after the colours were set
    group->setSelectedIndex(2);
    group->removeChild(a);
    EXPECT_EQ(group->getSelectedTab(), c);
    EXPECT_EQ(group->getSelectedIndex(), 1);
    auto copy = std::dynamic_pointer_cast<GuiTabGroup>(group->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getSelectedIndex(), 1);
    EXPECT_EQ(copy->getTabs()[1]->getTitleColor(), Color3B(255, 255, 255));
    EXPECT_EQ(copy->getTabs()[0]->getTitleColor(), Color3B(0x11, 0x22, 0x33));
    group->removeChild(c);
    EXPECT_EQ(group->getSelectedIndex(), -1);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST_F(ContainersTest, ListOrderAndLayoutAfterMixedInsertsAndRemovals) {
    auto list = ListView::create();
    list->setContentSize(Size(100, 100));
    scene->addChild(list);
    list->pushBackCustomItem(item("b"));
    list->insertCustomItem(item("a"), 0);
    list->pushBackCustomItem(item("x"));
    list->pushBackCustomItem(item("d"));
    list->removeItem(2);
    list->insertCustomItem(item("c"), 2);
    list->pushBackCustomItem(list->getItem(0));  // already an item: ignored
    Director::instance().step();
    EXPECT_EQ(names(*list), "abcd");
    // Laid out top down after the frame: 50 high items, no margin, 200 in all.
    EXPECT_EQ(list->getInnerContainerSize().height, 200);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(list->getItem(i)->getBoundingBox().origin.y, 150 - 50.0f * i);
}

// Lists long enough that their arrays are kept for the next long list: the list built
// after one was dropped keeps its items in order, draws them in order of arrival and
// holds none of the dropped list's rows; a row held past its list is let go by it.
TEST_F(ContainersTest, LongListsBuiltAfterOneWasDroppedKeepTheirOrder) {
    const int rows = int(detail::SpareArray<std::vector<WidgetPtr>>::kMinEntries) * 2 + 5;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto list = ListView::create();
        list->setContentSize(Size(100, 100));
        scene->addChild(list);
        std::vector<int> expected;
        for (int i = 0; i < rows; ++i) {
            auto row = Widget::create();
            row->setTag(i);
            size_t at = i % 7 == 0 ? 0 : i % 11 == 0 ? expected.size() / 2 : expected.size();
            list->insertCustomItem(row, at);
            expected.insert(expected.begin() + long(at), i);
        }
        auto inner = list->getInnerContainer();
        ASSERT_EQ(list->getItems().size(), size_t(rows));
        ASSERT_EQ(inner->getChildrenCount(), size_t(rows));
        for (int i = 0; i < rows; ++i) {
            ASSERT_EQ(list->getItem(size_t(i))->getTag(), expected[size_t(i)]) << i;
            ASSERT_EQ(inner->getChildren()[size_t(i)]->getTag(), i);
            ASSERT_EQ(list->getItem(size_t(i))->getParent(), inner.get());
        }
        WidgetPtr held = list->getItem(size_t(rows / 2));
        list->removeFromParent();
        list.reset();
        inner.reset();
        EXPECT_EQ(held->getParent(), nullptr);
        EXPECT_EQ(held.use_count(), 1);
    }
}

// A long list torn down with the running tree it is in: its rows do not leave the
// scene on the way (no exit event), and a row held past it has no parent.
TEST_F(ContainersTest, LongListTornDownWhileRunningSendsNoExit) {
    auto root = Node::create();
    root->onEnter();
    auto list = ListView::create();
    root->addChild(list);
    int exits = 0;
    WidgetPtr held;
    for (size_t i = 0; i < detail::SpareArray<ChildList>::kMinEntries + 3; ++i) {
        auto row = Widget::create();
        row->addEventHandler([&exits](NodeEvent e) { exits += e == NodeEvent::Exit; });
        list->pushBackCustomItem(row);
        if (i == 5) held = row;
    }
    ASSERT_TRUE(held->isRunning());
    list.reset();
    root.reset();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(held->getParent(), nullptr);
}

}  // namespace
}  // namespace plat
