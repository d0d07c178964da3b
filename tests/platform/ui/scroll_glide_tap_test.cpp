#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/director.h"
#include "platform/ui/list_view.h"
#include "platform/ui/table_view.h"
#include "tests/support/platform/widget_helpers.h"

namespace plat {
namespace {

using plat::testing::drag;
using plat::testing::tapAt;

// A 100 × 100 view at the origin over ten rows of 40; every tap on a row is counted.
class ScrollGlideTapTest : public plat::testing::UiTest {
protected:
    ScrollViewPtr makeList() {
        auto list = ListView::create();
        list->setContentSize(Size(100, 100));
        for (int i = 0; i < 10; ++i) {
            auto item = Widget::create();
            item->setContentSize(Size(100, 40));
            item->setTouchEnabled(true);
            item->addClickEventListener([this](Widget*) { ++clicks; });
            list->pushBackCustomItem(item);
        }
        scene->addChild(list);
        return list;
    }
    ScrollViewPtr makeTable() {
        TableViewDataSource src;
        src.numberOfCells = [](TableView&) { return size_t(10); };
        src.cellSizeForIndex = [](TableView&, size_t) { return Size(100, 40); };
        src.cellAtIndex = [](TableView& t, size_t) {
            auto cell = t.dequeueCell();
            return cell ? cell : TableViewCell::create();
        };
        auto table = TableView::create(src, Size(100, 100));
        table->setCellTouchedCallback([this](TableView&, TableViewCell&) { ++clicks; });
        scene->addChild(table);
        return table;
    }
    int clicks = 0;
};

TEST_F(ScrollGlideTapTest, ATouchThatStopsAGlideDoesNotClick) {
    struct Case {
        const char* name;
        std::function<ScrollViewPtr()> make;
    } cases[] = {
        {"list view item", [this] { return makeList(); }},
        {"table view cell", [this] { return makeTable(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        ScrollViewPtr view = c.make();
        tapAt({50, 50});
        ASSERT_EQ(clicks, 1);  // at rest a tap clicks

        drag({50, 20}, {50, 60}, 4);
        ASSERT_TRUE(view->isInertiaScrolling());
        tapAt({50, 50});
        EXPECT_FALSE(view->isInertiaScrolling());
        EXPECT_EQ(clicks, 1);
        float stopped = view->getInnerContainerPosition().y;
        Director::instance().advance(1);
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, stopped);

        tapAt({50, 50});
        EXPECT_EQ(clicks, 2);  // the glide is over: the next tap clicks again
        view->removeFromParent();
    }
}

// Grids that reuse rows while scrolling read the drag from the view, also when the
// finger went down on an item.
TEST_F(ScrollGlideTapTest, ADragStartedOnAnItemIsReportedByTheView) {
    auto view = makeList();
    drag({50, 20}, {50, 45}, 5);
    EXPECT_EQ(view->getTouchBeganPosition(), Vec2(50, 20));
    EXPECT_EQ(view->getTouchMovePosition(), Vec2(50, 45));
}

}  // namespace
}  // namespace plat
