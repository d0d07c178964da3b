/*
 * Drives a scroll view with simulated drags and frame steps, and checks where its content comes to
 * rest and which scroll events it raises on the way. A test builds a view with make, places the
 * content with setOffset, drags, and then runs the Director until the motion should be over. The
 * view's listener writes into the fixture's events and positions, which the checks read
 * afterwards. setOffset also empties both records, so in the tests that build several views it has
 * to come after make and before the drag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/director.h"
#include "platform/ui/scroll_view.h"
#include "tests/support/platform/widget_helpers.h"

namespace plat {
namespace {

using Event = ScrollView::EventType;
using plat::testing::drag;

// A 100 × 100 view at the origin over 500 pixels of content along its direction, so
// the container ranges over [-400, 0] on that axis. Records every scroll event.
class ScrollViewTest : public plat::testing::UiTest {
protected:
    // Replaces the view member, and the listener reads the offset through that member, so one view
    // is in use at a time; the looping tests take the old view off the scene before they build the
    // next. Across its direction the content is exactly as large as the view, which leaves 400
    // pixels of travel along it and none across.
    ScrollViewPtr make(ScrollView::Direction dir, bool bounce, bool inertia = true) {
        view = ScrollView::create();
        view->setDirection(dir);
        view->setContentSize(Size(100, 100));
        bool vertical = dir == ScrollView::Direction::VERTICAL;
        view->setInnerContainerSize(vertical ? Size(100, 500) : Size(500, 100));
        view->setBounceEnabled(bounce);
        view->setInertiaScrollEnabled(inertia);
        scene->addChild(view);
        view->addEventListener([this](Widget*, Event t) {
            events.push_back(t);
            positions.push_back(offset());
        });
        return view;
    }
    // Position of the container along the view's direction.
    float offset() const {
        Vec2 p = view->getInnerContainerPosition();
        return view->getDirection() == ScrollView::Direction::VERTICAL ? p.y : p.x;
    }
    // The records are cleared after the move, so neither what the placement itself reported nor
    // what an earlier case left behind is counted for the drag that follows.
    void setOffset(float along) {
        bool vertical = view->getDirection() == ScrollView::Direction::VERTICAL;
        view->setInnerContainerPosition(vertical ? Vec2(0, along) : Vec2(along, 0));
        events.clear();
        positions.clear();
    }
    // A drag of `by` pixels along the direction, starting in the view.
    void dragAlong(float by, int steps) {
        bool vertical = view->getDirection() == ScrollView::Direction::VERTICAL;
        Vec2 from(50, 50), d = vertical ? Vec2(0, by) : Vec2(by, 0);
        drag(from, from + d, steps);
    }
    long count(Event t) const { return std::count(events.begin(), events.end(), t); }
    long bounces() const {
        return count(Event::BOUNCE_TOP) + count(Event::BOUNCE_BOTTOM) + count(Event::BOUNCE_LEFT) +
               count(Event::BOUNCE_RIGHT);
    }

    ScrollViewPtr view;
    std::vector<Event> events;
    std::vector<float> positions;  // container offset at each event
};

TEST_F(ScrollViewTest, ReleaseVelocityGlidesAndSettlesWithinBounds) {
    struct Case {
        const char* name;
        bool inertia, bounce;
        float start, dragBy;
        int steps;
        int holdFrames;  // frames the finger rests before lifting
        bool glides;
        float settlesAt;  // NAN: anywhere inside the range
    };
    // How hard a flick is follows from the distance per step: 40 pixels in 8 steps is 5 a step,
    // 150 in 4 steps is 37.5. The 900 pixel case would carry the content from -200 to 700 in a
    // single step, so it shows that the range holds during the drag as well as during the glide.
    const Case cases[] = {
        {"slow drag glides a little", true, false, -200, 40, 8, 0, true, NAN},
        {"slow drag back glides the other way", true, false, -200, -40, 8, 0, true, NAN},
        {"fast flick stops at the bottom edge", true, false, -200, 150, 4, 0, true, 0},
        {"fast flick stops at the top edge", true, false, -200, -150, 4, 0, true, -400},
        {"flick into an edge with bounce settles on it", true, true, -200, 150, 4, 0, true, 0},
        {"very fast flick stays in range", true, false, -200, 900, 1, 0, true, 0},
        {"without inertia the content stops with the finger", false, false, -200, 40, 8, 0, false, NAN},
        {"a finger that rested before lifting releases nothing", true, false, -200, 40, 8, 6, false, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(ScrollView::Direction::VERTICAL, c.bounce, c.inertia);
        setOffset(c.start);
        plat::testing::dragWithoutRelease({50, 50}, {50, 50 + c.dragBy}, c.steps);
        // With 0 frames the finger lifts straight out of the movement. The resting case lets 6
        // frames go by first, and by then no speed of the drag may be left to release.
        Director::instance().step(c.holdFrames);
        float atRelease = offset();
        plat::testing::release({50, 50 + c.dragBy});
        // Starts with the offset just after lifting, so the first difference in the list is the
        // first frame of the glide.
        std::vector<float> glide{offset()};
        for (int i = 0; i < 160; ++i) {
            Director::instance().step();
            glide.push_back(offset());
        }
        EXPECT_FALSE(view->isInertiaScrolling());
        EXPECT_FALSE(view->isAutoScrolling());
        float final = offset();
        EXPECT_GE(final, -400);
        EXPECT_LE(final, 0);
        // NAN compares unequal even to itself, so the cases without a fixed resting place have to
        // be told apart with isnan.
        if (!std::isnan(c.settlesAt)) {
            EXPECT_FLOAT_EQ(final, c.settlesAt);
        }
        if (!c.glides) {
            EXPECT_FLOAT_EQ(final, atRelease);
        } else if (std::isnan(c.settlesAt)) {
            // Moves on the way the finger went, slowing down frame by frame to rest
            // short of the edge.
            EXPECT_GT((final - atRelease) * c.dragBy, 0);
            EXPECT_GT(final, -400);
            EXPECT_LT(final, 0);
            // A comparison of two neighbouring moves needs three samples, hence the start at 2.
            // The small tolerance absorbs float rounding once the moves are close to zero.
            for (size_t i = 2; i < glide.size(); ++i)
                EXPECT_LE(std::abs(glide[i] - glide[i - 1]), std::abs(glide[i - 1] - glide[i - 2]) + 1e-3f);
        }
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, BounceSpringsBackFromEachEdgeWithItsEvent) {
    struct Case {
        const char* name;
        ScrollView::Direction dir;
        float start, dragBy;
        int steps;
        Event bounce;
        float edge;
        long arrivals;  // edge events: pulling from an edge the view never left is no arrival
    };
    using D = ScrollView::Direction;
    const Case cases[] = {
        {"pulled down past the top", D::VERTICAL, -400, -40, 4, Event::BOUNCE_TOP, -400, 0},
        {"pulled up past the bottom", D::VERTICAL, 0, 40, 4, Event::BOUNCE_BOTTOM, 0, 0},
        {"pulled right past the left", D::HORIZONTAL, 0, 40, 4, Event::BOUNCE_LEFT, 0, 0},
        {"pulled left past the right", D::HORIZONTAL, -400, -40, 4, Event::BOUNCE_RIGHT, -400, 0},
        {"flicked into the bottom", D::VERTICAL, -200, 150, 4, Event::BOUNCE_BOTTOM, 0, 1},
        {"flicked into the left", D::HORIZONTAL, -200, 150, 4, Event::BOUNCE_LEFT, 0, 1},
    };
    // Pairs a bounce event with the event for reaching the same edge, so a case names its edge
    // once and both counts are checked from it.
    auto arrivalOf = [](Event bounce) {
        switch (bounce) {
            case Event::BOUNCE_TOP: return Event::SCROLL_TO_TOP;
            case Event::BOUNCE_BOTTOM: return Event::SCROLL_TO_BOTTOM;
            case Event::BOUNCE_LEFT: return Event::SCROLL_TO_LEFT;
            default: return Event::SCROLL_TO_RIGHT;
        }
    };
    for (bool bounce : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bounce ? " with bounce" : " without bounce"));
            make(c.dir, bounce);
            setOffset(c.start);
            bool vertical = c.dir == D::VERTICAL;
            Vec2 to = Vec2(50, 50) + (vertical ? Vec2(0, c.dragBy) : Vec2(c.dragBy, 0));
            plat::testing::dragWithoutRelease({50, 50}, to, c.steps);
            float held = offset();
            EXPECT_EQ(bounces(), 0);  // nothing springs back while the finger holds
            plat::testing::release(to);
            Director::instance().advance(3);
            EXPECT_FLOAT_EQ(offset(), c.edge);
            EXPECT_EQ(count(arrivalOf(c.bounce)), c.arrivals);
            // Without bounce, a pull from the edge may leave the list empty, and dereferencing
            // min_element of an empty range is undefined. The resting offset guarantees one entry.
            positions.push_back(offset());
            float lo = *std::min_element(positions.begin(), positions.end());
            float hi = *std::max_element(positions.begin(), positions.end());
            if (bounce) {
                EXPECT_EQ(count(c.bounce), 1);
                EXPECT_EQ(bounces(), 1);
                EXPECT_TRUE(lo < -400 || hi > 0);
                // Pulled past an edge, the content follows the finger only partly.
                if (c.arrivals == 0) {
                    // Pulling 40 from offset 0 must leave the content somewhere below 40. The
                    // flicks are left out because their 150 pixels of finger travel end 50 short
                    // of the edge, where there is no pull to resist.
                    EXPECT_LT(std::abs(held - c.start), std::abs(c.dragBy));
                }
            } else {
                EXPECT_EQ(bounces(), 0);
                EXPECT_GE(lo, -400);
                EXPECT_LE(hi, 0);
            }
            view->removeFromParent();
        }
    }
}

TEST_F(ScrollViewTest, TapsMoveNothingAndATouchStopsAGlide) {
    make(ScrollView::Direction::VERTICAL, true);
    setOffset(-200);
    plat::testing::tapAt({50, 50});
    // Six pixels in all. Neither this nor the tap before it may move the content or raise an
    // event, even after time has passed.
    drag({50, 50}, {50, 56}, 3);  // under the drag threshold
    Director::instance().advance(1);
    EXPECT_FLOAT_EQ(offset(), -200);
    EXPECT_TRUE(events.empty());

    dragAlong(40, 4);
    // Asserted rather than expected, since the checks on stopping would pass without meaning if
    // nothing were gliding.
    ASSERT_TRUE(view->isInertiaScrolling());
    plat::testing::tapAt({50, 50});
    EXPECT_FALSE(view->isInertiaScrolling());
    float stopped = offset();
    Director::instance().advance(1);
    EXPECT_FLOAT_EQ(offset(), stopped);
}

}  // namespace
}  // namespace plat
