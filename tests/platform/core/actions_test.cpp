/*
 * Runs actions on nodes under a virtual clock and checks their end values, their timing and what
 * happens when nodes or actions go away while running. Most tests hand an action to a node with
 * runAction, let frames pass with step() or seconds with advance(), and then read the node or a
 * counter. The director's action manager holds the running actions, so its counts show whether
 * finished or orphaned ones were let go. Only the easing test leaves the manager out and drives
 * the actions by hand.
 */
#include "platform/core/actions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

// Gives a test one node that is already on the scene, since actions of a node off the scene do not
// advance.
class Actions : public test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        node = Node::create();
        scene()->addChild(node);
    }
    NodePtr node;
};

}  // namespace

TEST_F(Actions, DelayThenCallRunsOnceAfterTheDelayOnTheVirtualClock) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(5), CallFunc::create([&] { ++calls; })));
    // The checks at 4.9 s and 5.1 s enclose the 5 s delay, and the one at 10.1 s shows that the
    // call is not repeated.
    advance(4.9);
    EXPECT_EQ(calls, 0);
    advance(0.2);
    EXPECT_EQ(calls, 1);
    advance(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The end values are compared exactly, so the last update must land on the full value and not on a
// rounded one just short of it. RotateTo has to report 270 even if the short way from 0 leads
// through -90. In the Spawn row the fade ends at 0.5 s and must hold its value until the move ends
// at 1 s.
TEST_F(Actions, IntervalActionsReachTheirEndValues) {
    struct Case {
        const char* name;
        std::function<FiniteActionPtr()> make;
        std::function<bool(const Node&)> reached;
    } cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(100, 50)); },
         [](const Node& n) { return n.getPosition() == Vec2(100, 50); }},
        {"MoveBy", [] { return MoveBy::create(1, Vec2(-10, 20)); },
         [](const Node& n) { return n.getPosition() == Vec2(-10, 20); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2, 3); },
         [](const Node& n) { return n.getScaleX() == 2 && n.getScaleY() == 3; }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 0.5f); }, [](const Node& n) { return n.getScale() == 0.5f; }},
        {"RotateTo short way", [] { return RotateTo::create(1, 270); },
         [](const Node& n) { return n.getRotation() == 270; }},
        {"RotateBy", [] { return RotateBy::create(1, 720); }, [](const Node& n) { return n.getRotation() == 720; }},
        {"FadeOut", [] { return FadeOut::create(1); }, [](const Node& n) { return n.getOpacity() == 0; }},
        {"FadeTo", [] { return FadeTo::create(1, 128); }, [](const Node& n) { return n.getOpacity() == 128; }},
        {"TintTo", [] { return TintTo::create(1, 10, 20, 30); },
         [](const Node& n) { return n.getColor() == Color3B(10, 20, 30); }},
        {"EaseSineInOut", [] { return EaseSineInOut::create(MoveTo::create(1, Vec2(7, 7))); },
         [](const Node& n) { return n.getPosition() == Vec2(7, 7); }},
        {"EaseIn", [] { return EaseIn::create(MoveTo::create(1, Vec2(3, 0)), 2); },
         [](const Node& n) { return n.getPosition() == Vec2(3, 0); }},
        {"Spawn", [] { return Spawn::create(MoveTo::create(1, Vec2(5, 5)), FadeOut::create(0.5f)); },
         [](const Node& n) { return n.getPosition() == Vec2(5, 5) && n.getOpacity() == 0; }},
    };
    for (auto& c : cases) {
        // A fresh node starts at the defaults, which the relative rows rely on: ScaleBy 0.5 ends
        // at 0.5 only from a scale of 1.
        auto n = Node::create();
        scene()->addChild(n);
        auto action = c.make();
        n->runAction(action);
        // The extra 0.05 s makes up for the first frame, which starts an action without moving it
        // on.
        advance(action->getDuration() + 0.05);
        EXPECT_TRUE(c.reached(*n)) << c.name;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
        // A clone runs again from the node's new state.
        auto again = Node::create();
        scene()->addChild(again);
        // The clone is taken from an action that has already finished, so it must not carry over
        // the progress or the old target.
        again->runAction(action->clone());
        advance(action->getDuration() + 0.05);
        EXPECT_TRUE(c.reached(*again)) << c.name << " (clone)";
    }
}

TEST_F(Actions, MoveIsHalfwayAtHalfTime) {
    node->runAction(MoveTo::create(1, Vec2(100, 0)));
    step(1);  // the first frame starts the action at progress 0
    advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01);
}

// Half time is mapped through each curve and multiplied by the 100 units of the move: 0.5 squared
// is 0.25, so 25; the square root of 0.5 is 0.7071, so 70.71; 1 - cos(45 degrees) is 0.2929, so
// 29.29. The symmetric curves pass through 50.
TEST_F(Actions, EasesShapeProgress) {
    struct Case {
        const char* name;
        FiniteActionPtr action;
        float atHalf;
    } cases[] = {
        {"linear", MoveTo::create(1, Vec2(100, 0)), 50},
        {"EaseIn 2", EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2), 25},
        {"EaseOut 2", EaseOut::create(MoveTo::create(1, Vec2(100, 0)), 2), 70.71f},
        {"EaseInOut 2", EaseInOut::create(MoveTo::create(1, Vec2(100, 0)), 2), 50},
        {"EaseSineIn", EaseSineIn::create(MoveTo::create(1, Vec2(100, 0))), 29.29f},
        {"EaseSineOut", EaseSineOut::create(MoveTo::create(1, Vec2(100, 0))), 70.71f},
    };
    for (auto& c : cases) {
        auto n = Node::create();
        // startWithTarget must come before update, as it ties the action to the node it will move.
        // No frame or scene is involved.
        c.action->startWithTarget(n.get());
        c.action->update(0.5f);
        EXPECT_NEAR(n->getPositionX(), c.atHalf, 0.05) << c.name;
    }
}

TEST_F(Actions, SequenceRunsPartsInOrderAndInstantsOnce) {
    std::vector<std::string> log;
    auto mark = [&](std::string s) { return CallFunc::create([&log, s] { log.push_back(s); }); };
    node->runAction(Sequence::create(mark("a"), Hide::create(), DelayTime::create(0.5f), mark("b"), Show::create(),
                                     mark("c")));
    // One frame runs "a" and Hide together, as instants take no time, and then stops at the delay.
    // The frame that ends the delay runs "b", Show and "c" in the same way.
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(node->isVisible());
    advance(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, RepeatCountsRoundsAndRepeatForeverKeepsGoing) {
    int rounds = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; })), 3));
    int forever = 0;
    auto other = Node::create();
    scene()->addChild(other);
    other->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++forever; }))));
    // Three rounds of 0.25 s are over at 0.75 s, so the first count stays at 3. The other has room
    // for 2.1 / 0.5 = 4 whole rounds and is still running afterwards.
    advance(2.1);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(forever, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, RepeatOfAnInstantRunsItEveryTime) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    step(1);
    // All four rounds fit into a single frame, since an instant uses up no time.
    EXPECT_EQ(calls, 4);
}

TEST_F(Actions, BlinkTogglesAndRestoresVisibility) {
    std::vector<bool> seen;
    node->runAction(Blink::create(1, 2));
    for (int i = 0; i < 44; ++i) {
        step(1);
        seen.push_back(node->isVisible());
    }
    // The node must be seen hidden at least once, otherwise a blink that did nothing would pass
    // the visibility check below.
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, RemoveSelfEndsTheSequenceAndCallFuncNeedsItsTarget) {
    int after = 0;
    std::weak_ptr<Node> weak = node;
    node->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    // Leaves the scene as the last owner, so removing the node in the next frames also destroys
    // it. The call that follows in the sequence must then not run.
    node.reset();
    step(2);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);
}

TEST_F(Actions, ActionsOfADestroyedNodeAreDropped) {
    int calls = 0;
    // This node is never put on the scene: the action is registered all the same, and the end of
    // the node has to take it out of the manager.
    auto orphan = Node::create();
    orphan->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    orphan.reset();
    advance(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
}

// A callback that throws ends only that frame's step: the frame loop reports it, and
// every action, the thrower's neighbours included, goes on in the next frames.
TEST_F(Actions, AThrowingCallbackDoesNotStopTheActionsOfLaterFrames) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([] { throw std::runtime_error("bad callback"); })));
    auto other = Node::create();
    scene()->addChild(other);
    other->runAction(MoveBy::create(4, Vec2(40, 0)));
    node->runAction(Sequence::create(DelayTime::create(3), CallFunc::create([&] { ++calls; })));
    // This stretch crosses the throw at 1 s. Together with the next one it makes 5 s, enough for
    // the 3 s delay and the 4 s move despite the lost step.
    advance(1.5);
    advance(3.5);  // the frame that threw lost one step of the others
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(other->getPositionX(), 40, 0.01);
}

TEST_F(Actions, TagsFindAndStopActions) {
    auto move = MoveBy::create(1, Vec2(100, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeOut::create(1));
    EXPECT_EQ(node->getActionByTag(7), move.get());
    // Only the tagged move is stopped. The fade on the same node goes on to 0, and the position
    // stays at 0 because no frame had run yet.
    node->stopActionByTag(7);
    advance(1.1);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(Actions, ActionsPauseWhileTheNodeIsOffTheScene) {
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    step(1);
    // Passing false keeps the actions with the node. The 2 s that follow are longer than the whole
    // move, yet they must not count towards it.
    node->removeFromParent(false);
    advance(2);
    EXPECT_EQ(node->getPositionX(), 0);
    scene()->addChild(node);
    advance(1.1);
    EXPECT_EQ(node->getPositionX(), 100);
}

// The actions of a node are stepped in the order they were added, so the callback comes before the
// fade and changes the list while it is being walked. The fade must not get a step any more, and
// the action added meanwhile must have run by the end of the next frame.
TEST_F(Actions, ACallbackMayStopAndStartActionsOfItsNodeMidFrame) {
    auto fade = FadeOut::create(1);
    int started = 0;
    node->runAction(CallFunc::create([&] {
        node->stopAction(fade.get());
        node->runAction(CallFunc::create([&] { ++started; }));
    }));
    node->runAction(fade);
    step(1);
    EXPECT_EQ(node->getOpacity(), 255);  // stopped before its first step
    step(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

namespace {
// Writes its name at every step and never ends.
class Probe : public Action {
public:
    Probe(std::string& log, char name) : mLog(log), mName(name) {}
    void step(float) override { mLog += mName; }
    // Without an end the manager keeps stepping it until it is stopped, so a missing letter means
    // a skipped target.
    bool isDone() const override { return false; }
    ActionPtr clone() const override { return std::make_shared<Probe>(mLog, mName); }

private:
    std::string& mLog;
    char mName;
};
}  // namespace

// The order follows the time of a target's first action, not the place of its record. Here d takes
// the place between a and c; walking by place would give "aAdcB" instead of the expected "aAcdB".
TEST_F(Actions, TargetsStepInTheOrderTheyGotTheirFirstActionAlsoWhenSlotsAreReused) {
    std::string log;
    std::vector<NodePtr> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(Node::create());
        scene()->addChild(nodes.back());
    }
    auto probe = [&](char name) { return std::make_shared<Probe>(log, name); };
    nodes[0]->runAction(probe('a'));
    nodes[1]->runAction(probe('b'));
    nodes[2]->runAction(probe('c'));
    step(1);
    nodes[1]->stopAllActions();
    step(1);                          // b's record is swept here
    nodes[3]->runAction(probe('d'));  // and its place taken by d
    nodes[1]->runAction(probe('B'));  // b comes back last
    nodes[0]->runAction(probe('A'));  // a second action runs after a's first
    // Cleared so that the comparison covers exactly one frame.
    log.clear();
    step(1);
    EXPECT_EQ(log, "aAcdB");
}

TEST_F(Actions, AnActionHeldPastItsNodeNoLongerPointsAtIt) {
    auto orphan = Node::create();
    scene()->addChild(orphan);
    // The test keeps its own reference, so the action outlives the node and must have its target
    // set to null when the node ends.
    ActionPtr blink = Blink::create(1, 3);
    orphan->runAction(blink);
    step(1);
    orphan->removeFromParent(false);
    orphan.reset();
    EXPECT_EQ(blink->getTarget(), nullptr);
    director().getActionManager().removeAction(blink.get());  // must not touch the freed node
    step(2);
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
}

// A frame asks for the records of nodes well ahead of the one stepping. A callback
// that frees other nodes mid-frame (before it, just after it, far after it) leaves
// their records in the list: they must be passed over, and a node made in the freed
// memory right away must not move with the old node's actions.
TEST_F(Actions, NodesFreedByAnotherNodesCallbackMidFrameAreNotStepped) {
    constexpr int kNodes = 48, kKiller = 10;
    struct Case {
        std::vector<int> victims;
        bool cleanup;  // without it, only the node's end lets go of its actions
    };
    // Node 10 does the freeing. Node 3 has had its step in that frame, 11 is next in line, and 30
    // and 47 are far ahead; the last case mixes positions on both sides.
    const Case cases[] = {{{3}, true}, {{11}, true}, {{11}, false}, {{12, 13}, false}, {{30, 47}, true},
                          {{0, 11, 29, 40}, false}};
    for (const auto& [victims, cleanup] : cases) {
        SCOPED_TRACE(testing::PrintToString(victims) + (cleanup ? " with cleanup" : " without"));
        // Starts a case with an empty manager, so that the count of 0 at the end speaks for this
        // case alone.
        director().getActionManager().removeAllActions();
        std::vector<NodePtr> nodes;
        for (int i = 0; i < kNodes; ++i) {
            nodes.push_back(Node::create());
            scene()->addChild(nodes.back());
            nodes.back()->runAction(MoveBy::create(1, Vec2(40, 0)));
        }
        std::vector<NodePtr> newcomers;
        // Added after node 10's own move, this runs in the first frame, between the steps of node
        // 10 and node 11.
        nodes[kKiller]->runAction(CallFunc::create([&] {
            for (int v : victims) {
                nodes[v]->removeFromParent(cleanup);
                // The scene's reference went with removeFromParent and this is the other one, so
                // the node dies here. The node made right after it is likely to get the same
                // memory, which is the situation being tested.
                nodes[v].reset();
                newcomers.push_back(Node::create());
                scene()->addChild(newcomers.back());
            }
        }));
        advance(1.1);
        for (int i = 0; i < kNodes; ++i) {
            // Victims were reset to null. The remaining nodes must have made the full move of 40
            // without losing a step.
            if (!nodes[i]) continue;
            EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), 40) << "node " << i;
        }
        // A newcomer has no actions of its own, so a position other than 0 could only come from
        // the record of the node whose memory it took.
        for (auto& n : newcomers) {
            EXPECT_EQ(n->getPositionX(), 0);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        }
        EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
        for (auto& n : nodes)
            if (n) n->removeFromParent();
        for (auto& n : newcomers) n->removeFromParent();
    }
}

// A sequence keeps its running part at hand; stopped in any part and run again, or
// restarted by a repeat, it starts over from its first part.
TEST_F(Actions, ASequenceRunAgainStartsFromItsFirstPart) {
    struct Case {
        double stopAfter;  // seconds before it is stopped
        float expectedX;   // after a whole second more of the second run
    };
    // The stops fall in the first part, in the second part and after the end. A full second run
    // moves 10 + 20 = 30; one that went on from the second part would move only 20.
    const Case cases[] = {{0.1, 30}, {0.6, 30}, {1.2, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopAfter);
        node->setPosition(0, 0);
        auto seq = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(20, 0)));
        node->runAction(seq);
        advance(c.stopAfter);
        node->stopAllActions();
        node->setPosition(0, 0);
        // The same object is run again, not a clone, so the part and progress it had when stopped
        // must be forgotten.
        node->runAction(seq);
        advance(1.1);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.expectedX);
    }
    node->setPosition(0, 0);
    std::vector<float> turns;
    // The delay of 0 s puts a part without length between the two moves; it must neither stall the
    // round nor divide by its duration.
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0),
                                                           MoveBy::create(0.5f, Vec2(-10, 0)))));
    for (int round = 0; round < 3; ++round) {
        advance(0.5);
        turns.push_back(node->getPositionX());
        advance(0.5);
        turns.push_back(node->getPositionX());
    }
    // Samples alternate between the far end, 10, and the start, 0. The move covers 20 units a
    // second, so the tolerance of 1 allows for 0.05 s between a sample and the exact turn.
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], i % 2 ? 0 : 10, 1) << "sample " << i;
}
