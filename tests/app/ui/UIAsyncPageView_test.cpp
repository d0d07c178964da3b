/*
 * Exercises a page view that builds pages around the shown entry and keeps them afterwards.
 * Entries are numbered from 1 over the bound data, while positions count from 0 over the pages in
 * the view, so the two differ when it opens in the middle. The fixture's callbacks log page turns
 * and scroll changes. A scroll starts on a later frame, so tests let time pass before they look.
 */
#include "src/app/ui/UIAsyncPageView.h"

#include <gtest/gtest.h>

#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class UIAsyncPageViewTest : public plat::test::HeadlessApp {
protected:
    std::shared_ptr<UIAsyncPageView> make(int entries) {
        auto v = UIAsyncPageView::create();
        v->setContentSize({600, 300});
        scene()->addChild(v);
        plat::ValueList list;
        for (int i = 1; i <= entries; ++i) list.push_back("chapter" + std::to_string(i));
        // The callbacks are attached before the data is bound, so that the logs miss nothing the
        // binding sets off.
        v->addPageInitFunc([this](plat::Widget&, const plat::Value& entry, int) { built.push_back(entry.asString()); });
        v->addEventListener([this](UIAsyncPageView&, const plat::Value&, int index) { turns.push_back(index); });
        v->addScrollEventListener([this](UIAsyncPageView&, bool s) { scrolls.push_back(s); });
        v->bindData(plat::Value(list));
        return v;
    }
    // Lists entry numbers in the order the pages lie in the view, so it shows both what is built
    // and where.
    std::vector<int> pageIndexes(const UIAsyncPageView& v) {
        std::vector<int> out;
        for (const auto& p : v.getPages()) out.push_back(p->getProp("index").asInt());
        return out;
    }
    std::vector<std::string> built;
    std::vector<int> turns;
    std::vector<bool> scrolls;
};

// Entry 3 of 5 brings pages 2, 3 and 4, so its position is 1 while its entry number stays 3.
TEST_F(UIAsyncPageViewTest, ShowingAnEntryBuildsItAndItsNeighbours) {
    auto v = make(5);
    v->setCurPageIndex(3);
    EXPECT_EQ(pageIndexes(*v), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(v->getCurPageIndex(), 1u);
    EXPECT_EQ(v->getCurPageIdx(), 3);
    EXPECT_EQ(turns, (std::vector<int>{3}));
    EXPECT_EQ(v->getRealPage(3)->getName(), "layout3");
    EXPECT_FALSE(v->getRealPage(5));
    // Entry 5 has no page yet but has a place, position 3, right after the pages of 2, 3 and 4.
    // Entry 6 is beyond the data and has none.
    EXPECT_EQ(v->getRealIndex(5), 3u);
    EXPECT_FALSE(v->getRealIndex(6));
}

TEST_F(UIAsyncPageViewTest, OutOfRangeEntriesAreLimited) {
    auto v = make(5);
    v->setCurPageIndex(9);
    EXPECT_EQ(v->getCurPageIdx(), 5);
    v->setCurPageIndex(0);
    EXPECT_EQ(v->getCurPageIdx(), 1);
}

// Turning from 3 to 2 needs page 1, which is put in front and moves the others up by one position.
// The view then sets its position again to stay on entry 2, and this makes the second turn event.
// Page 4 is kept although it is no longer a neighbour.
TEST_F(UIAsyncPageViewTest, TurningToTheFrontBuildsInFrontAndStaysOnTheEntry) {
    auto v = make(5);
    v->setCurPageIndex(3);
    turns.clear();
    v->scrollToPrev();
    EXPECT_EQ(scrolls, std::vector<bool>{});  // the scroll starts on the next frame
    step();
    EXPECT_EQ(scrolls, (std::vector<bool>{true}));
    advance(0.5);
    EXPECT_EQ(pageIndexes(*v), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(v->getCurPageIdx(), 2);
    EXPECT_EQ(turns, (std::vector<int>{2, 2}));  // once for the turn, once for the re-set
    EXPECT_FALSE(v->isScrolling());
}

TEST_F(UIAsyncPageViewTest, ScrollingToTheShownEntryOrPastTheEndsDoesNothing) {
    auto v = make(3);
    v->setCurPageIndex(3);
    v->scrollToPage(3);
    step();
    // Scrolling to the shown entry reports a lone false, without the true that begins a real
    // scroll.
    EXPECT_EQ(scrolls, (std::vector<bool>{false}));
    scrolls.clear();
    v->scrollToNext();
    v->setCurPageIndex(1);
    v->scrollToPrev();
    // Twenty frames give a scroll queued by mistake the time to start and be logged.
    step(20);
    EXPECT_TRUE(scrolls.empty());
}

// Entry 4 of 5 builds pages 3, 4 and 5. With only three entries bound, page 3 still counts as
// built and 4 does not, yet its page remains in the view until the pages are cleared.
TEST_F(UIAsyncPageViewTest, DataChangesKeepBuiltPages) {
    auto v = make(5);
    v->setCurPageIndex(4);
    v->bindData(plat::Value(plat::ValueList{"a", "b", "c"}));
    EXPECT_TRUE(v->isBuilt(3));
    EXPECT_FALSE(v->isBuilt(4));
    EXPECT_EQ(v->getPages().size(), 3u);  // the page of a dropped index stays in the view
    v->removePageAtIndex(1);               // not built: nothing
    EXPECT_EQ(v->getPages().size(), 3u);
    v->removePageAtIndex(3);
    EXPECT_EQ(v->getPages().size(), 2u);
    v->removeAllPages();
    EXPECT_TRUE(v->getPages().empty());
    // After a full clear a scroll request must not bring pages back.
    v->scrollToPage(1);
    step();
    EXPECT_TRUE(v->getPages().empty());
}

TEST_F(UIAsyncPageViewTest, TimerRunsWhileInTheSceneOnly) {
    auto v = make(2);
    int ticks = 0;
    v->addPageUpdateFunc([&](UIAsyncPageView&) { ++ticks; });
    advance(0.5);
    EXPECT_GT(ticks, 5);
    v->removeFromParent();
    int before = ticks;
    scene()->addChild(v);
    advance(0.5);
    // Leaving the scene ends the timer for good: putting the view back does not start it again.
    EXPECT_EQ(ticks, before);
}

}  // namespace
}  // namespace app
