/*
 * Checks UITableView, which copies a model widget into table cells and calls a fill function for
 * each copy that stands for an item. A test builds a table, gives it a view size and usually a
 * model, then calls reloadData with a total and a recorder that notes the item indexes filled.
 * Filling happens on a later frame, so a step is needed before the record is read, except after
 * updateCellInView. Items are counted from 1, lines and cells from 0.
 */
#include "src/app/ui/UITableView.h"

#include <gtest/gtest.h>
#include <set>

#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class UITableViewTest : public plat::test::HeadlessApp {
protected:
    // A table of `view` size whose model is `model` big, in the running scene.
    UITableViewPtr makeTable(int direction, int celllen, double listspace, plat::Size view = {300, 200},
                             plat::Size model = {100, 50}, bool withModel = true) {
        UITableView::Params p;
        p.direction = direction;
        p.listlen = 4;
        p.celllen = celllen;
        p.listspace = listspace;
        p.cellspace = 2;
        auto t = UITableView::create(p);
        t->setViewSize(view);
        if (withModel) {
            auto m = plat::Widget::create();
            m->setContentSize(model);
            t->setModel(m);
        }
        scene()->addChild(t);
        return t;
    }
    UITableView::FillFunc recorder() {
        return [this](plat::Widget& copy) { filled.push_back(UITableView::itemIndexOf(copy)); };
    }
    // Returns the node that holds a line's copies, or null if the line has no cell in view or the
    // cell is empty.
    plat::NodePtr box(const UITableViewPtr& t, int line) {
        auto cell = t->cellAtIndex(line);
        return cell ? cell->getChildByName("_widget") : nullptr;
    }
    std::vector<int> filled;
};

TEST_F(UITableViewTest, ReloadNeedsANumberAndAFunction) {
    auto t = makeTable(1, 1, 0);
    t->reloadData(3, recorder());
    struct Case {
        plat::Value total;
        // A number held as text, an empty value, a bool and a missing function must each be
        // refused whole, leaving the earlier total of 3 in place.
        bool withFunc;
    } cases[] = {{plat::Value("5"), true}, {plat::Value(), true}, {plat::Value(true), true}, {plat::Value(7), false}};
    for (const auto& c : cases) {
        t->reloadData(c.total, c.withFunc ? recorder() : UITableView::FillFunc{});
        EXPECT_EQ(t->total(), 3) << c.total.toString();
        EXPECT_EQ(t->listlen(), 3);
    }
}

TEST_F(UITableViewTest, CopiesPastTheTotalAreHiddenAndNeverFilled) {
    auto t = makeTable(1, 2, 0);
    t->reloadData(5, recorder());
    // Five items at two to a line need three lines, which gives six slots; the sixth has no item.
    EXPECT_EQ(t->listlen(), 3);
    EXPECT_TRUE(filled.empty());  // filling waits for the next frame
    step();
    EXPECT_EQ(std::set<int>(filled.begin(), filled.end()), (std::set<int>{1, 2, 3, 4, 5}));
    auto sixth = box(t, 2)->getChildByTag(2);
    ASSERT_TRUE(sixth);
    EXPECT_FALSE(sixth->isVisible());
    // The spare copy still carries the index of its slot, so a later reload with more items can
    // show it as item 6.
    EXPECT_EQ(UITableView::itemIndexOf(*sixth), 6);
    filled.clear();
    t->updateCellInView();
    EXPECT_EQ(filled, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(UITableViewTest, CopiesArePlacedInTheirLines) {
    auto v = makeTable(1, 2, 6);
    v->reloadData(4, recorder());
    auto slot2 = box(v, 0)->getChildByTag(2);
    // Across, half the model's width plus one step of 100 + 2. Upward, a row is 50 + 6 high with
    // its middle at 28, and the extra 3 leaves the whole gap below the copy.
    EXPECT_EQ(slot2->getPosition(), plat::Vec2(50 + 102, 28 + 3));  // at the top of its row
    auto h = makeTable(0, 2, 6);
    h->reloadData(4, recorder());
    // The column is 100 + 6 wide, so its middle is 53. Slot 2 is centred at 25, and slot 1 is one
    // step of 50 + 2 above it.
    EXPECT_EQ(box(h, 0)->getChildByTag(1)->getPosition(), plat::Vec2(53, 25 + 52));  // slot 1 at the top
}

TEST_F(UITableViewTest, NoGapFollowsTheLastRow) {
    auto t = makeTable(1, 1, 5, {300, 400});
    t->reloadData(3, recorder());
    EXPECT_EQ(t->lineSize().height, 55);
    // cells sit at the start of their spans: rows of 55, then a last one of 50
    EXPECT_EQ(t->cellAtIndex(0)->getPositionY() - t->cellAtIndex(1)->getPositionY(), 55);
    // The last row is 5 shorter, so the cells start at 105, 50 and 0 from first to last.
    EXPECT_EQ(t->cellAtIndex(1)->getPositionY() - t->cellAtIndex(2)->getPositionY(), 50);
    EXPECT_EQ(box(t, 0)->getPosition(), plat::Vec2(0, 0));
    // Contents are laid out for a full row of 55, so in the last one they move down by the missing
    // gap to stay inside the cell.
    EXPECT_EQ(box(t, 2)->getPosition(), plat::Vec2(0, -5));
}

TEST_F(UITableViewTest, FirstFilledLinesSlideInOnceWhenAsked) {
    auto t = makeTable(1, 1, 0, {300, 200});
    t->reloadData(6, recorder(), true);
    // the first screen holds four lines; each waits 0.1 s more than the one before
    for (int line = 0; line < 4; ++line) EXPECT_EQ(box(t, line)->getPositionX(), 300) << line;
    advance(0.2);
    EXPECT_EQ(box(t, 0)->getPositionX(), 0);
    // The fourth line waits at least 0.3 s, so after 0.2 s it has not moved yet.
    EXPECT_EQ(box(t, 3)->getPositionX(), 300);
    advance(0.5);
    for (int line = 0; line < 4; ++line) EXPECT_EQ(box(t, line)->getPositionX(), 0) << line;

    t->reloadData(6, recorder(), true);  // recycled cells are refilled in place
    for (int line = 0; line < 4; ++line) EXPECT_EQ(box(t, line)->getPositionX(), 0) << line;

    auto u = makeTable(1, 1, 0);
    u->setAnimateEnabled(true);
    // The flag given to reloadData overrides the earlier setAnimateEnabled, so the lines are in
    // place at once.
    u->reloadData(6, recorder(), false);
    EXPECT_EQ(box(u, 1)->getPositionX(), 0);
}

TEST_F(UITableViewTest, CopiesOfLinesInViewOnly) {
    auto t = makeTable(1, 1, 0, {300, 100});
    t->reloadData(10, recorder());
    EXPECT_TRUE(t->getModelByIndex(1));
    // The view of 100 holds two rows of 50 at the top of the list, so item 9 has no copy. Index 11
    // is past the total, and 0 comes before the first item.
    EXPECT_FALSE(t->getModelByIndex(9));  // scrolled out of view
    EXPECT_FALSE(t->getModelByIndex(11));
    EXPECT_FALSE(t->getModelByIndex(0));
}

TEST_F(UITableViewTest, MovesReachTheEndAndComeBackToTheTop) {
    auto t = makeTable(1, 1, 0, {300, 100});
    t->reloadData(10, recorder());
    auto tv = t->getTableView();
    // The smallest offset shows the top of the list and the largest its end.
    const float top = tv->minContainerOffset().y, end = tv->maxContainerOffset().y;
    EXPECT_EQ(t->getContentOffset().y, top);
    // An index past the last line moves to the end instead of being refused.
    t->autoMoveToIndex(99);
    advance(0.5);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, end);
    t->autoMoveToIndex(1);
    advance(0.5);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, top);
    EXPECT_EQ(t->getCurIndex(), 1);
    t->autoMoveToIndex(5);
    advance(0.5);
    EXPECT_EQ(t->getCurIndex(), 5);  // row 5 at the top of the view
    t->moveToNextItem();
    advance(0.5);
    // moveToNextItem lowers the current index, here from 5 to 4, and moveToPreItem raises it
    // again.
    EXPECT_EQ(t->getCurIndex(), 4);
    t->moveToPreItem();
    advance(0.5);
    EXPECT_EQ(t->getCurIndex(), 5);
}

TEST_F(UITableViewTest, InsertAndRemoveALineKeepTheScrollPosition) {
    auto t = makeTable(1, 2, 0, {300, 100});  // rows of 50, two items each
    t->reloadData(20, recorder());
    auto tv = t->getTableView();
    // Two rows of 50 are scrolled past, which leaves items 5 to 8 showing.
    tv->setContentOffset({0, tv->minContainerOffset().y + 100});  // rows 2 and 3 in view
    step();
    filled.clear();
    // Measured from the top, because adding or removing a line changes the smallest offset and the
    // raw value would shift with it.
    auto scrolled = [&] { return tv->getContentOffset().y - tv->minContainerOffset().y; };
    // The argument is a line and not an item: one line of two items is added, so the total grows
    // by 2 and the line count by 1.
    t->insertCellAtIndex(2);
    EXPECT_EQ(t->total(), 22);
    EXPECT_EQ(t->listlen(), 11);
    EXPECT_FLOAT_EQ(scrolled(), 100);
    step();
    // The lines from the inserted one on show the items under their new indexes.
    EXPECT_EQ(std::set<int>(filled.begin(), filled.end()), (std::set<int>{5, 6, 7, 8}));
    EXPECT_EQ(UITableView::itemIndexOf(*t->getModelByIndex(7)), 7);
    t->removeCellAtIndex(0);
    EXPECT_EQ(t->listlen(), 10);
    EXPECT_FLOAT_EQ(scrolled(), 100);
    // Ten lines are left, 0 to 9, so nothing is removed.
    t->removeCellAtIndex(10);  // no such line
    EXPECT_EQ(t->total(), 20);
}

TEST_F(UITableViewTest, ATableWithoutModelStaysEmpty) {
    auto t = makeTable(1, 1, 0, {300, 200}, {100, 50}, false);
    t->reloadData(3, recorder());
    step(2);
    EXPECT_TRUE(filled.empty());
    EXPECT_FALSE(box(t, 0));
}

TEST_F(UITableViewTest, BorderListenerGetsTheScrollFraction) {
    auto t = makeTable(1, 1, 0, {300, 100});
    std::vector<double> fractions;
    t->addBorderEventListener([&](double f) { fractions.push_back(f); });
    t->reloadData(10, recorder());
    // The listener runs inside setContentOffset, so its value can be read without a step.
    t->setContentOffset({0, t->getTableView()->maxContainerOffset().y});
    ASSERT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 1);
    t->setContentOffset({0, t->getTableView()->minContainerOffset().y});
    EXPECT_DOUBLE_EQ(fractions.back(), 0);
}

TEST_F(UITableViewTest, SliderHidesWhenIdleOnceSwitchedOn) {
    UITableView::Params p;
    p.celllen = 1;
    p.slider = true;
    auto t = UITableView::create(p);
    t->setViewSize({300, 100});
    auto m = plat::Widget::create();
    m->setContentSize({100, 50});
    t->setModel(m);
    scene()->addChild(t);
    auto thumb = t->getSliderThumb();
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->getName(), "list_slider");
    // With no items there is nothing to scroll, and the thumb is hidden.
    t->reloadData(0, recorder());
    EXPECT_FALSE(thumb->isVisible());

    t->reloadData(10, recorder());
    thumb->setVisible(true);
    step(120);
    EXPECT_TRUE(thumb->isVisible());  // shown until the switch is first used
    // From here on the thumb shows itself when the list is scrolled and hides after a while
    // without movement.
    t->setSliderVisible(true);
    t->setContentOffset({0, t->getTableView()->minContainerOffset().y + 50});
    step(2);
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_FLOAT_EQ(thumb->getContentSize().width, 8);
    step(110);
    EXPECT_FALSE(thumb->isVisible());
    // Scrolling back to the top is a real move, since the list stood 50 away from it, and so it
    // wakes the hidden thumb.
    t->setContentOffset({0, t->getTableView()->minContainerOffset().y});
    step(2);
    EXPECT_TRUE(thumb->isVisible());
    // Switching off takes effect at once, without waiting for the idle time.
    t->setSliderVisible(false);
    EXPECT_FALSE(thumb->isVisible());
}

}  // namespace
}  // namespace app
