/*
 * Checks the node tree: order of children, search, coordinate conversion, opacity, properties,
 * lifecycle events, and who keeps a node alive. Parents own their children through shared handles,
 * while NodeRef, Value and the pointer to the parent do not own, so many tests drop their own
 * handles and then look at what is left. Lifecycle handlers and destructors write to a log, and
 * the order of its entries is the result. The last two tests cover the memory that nodes are made
 * from and handlers that change the tree during a walk over it.
 */
#include "platform/core/node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

class NodeTest : public test::HeadlessApp {
protected:
    int cleanups = 0;  // outlives handlers that run when the fixture tears down
};

NodePtr named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (auto& c : parent.getChildren()) out.push_back(c->getName());
    return out;
}

}  // namespace

TEST_F(NodeTest, ChildrenSortByZOrderAndKeepArrivalOrderOnTies) {
    auto parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), 0);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), -1);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"d", "b", "a", "c"}));
    parent->getChildByName("b")->setLocalZOrder(1);
    // b goes between a and c, not to the end: with equal z-order the order of the first addChild
    // calls still counts, and b came after a and before c.
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(NodeTest, ReparentKeepsTheNodeAliveAndRunning) {
    auto a = named("a"), b = named("b"), child = named("child");
    scene()->addChild(a);
    scene()->addChild(b);
    a->addChild(child);
    child->addEventHandler([this](NodeEvent e) { cleanups += e == NodeEvent::Cleanup; });
    std::weak_ptr<Node> weak = child;
    // From here only a's list owns the child. The handle from lock() lasts just for the reparent
    // statement, so afterwards it is b's list that keeps the node alive.
    child.reset();
    weak.lock()->reparent(b, 3);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->getParent(), b.get());
    EXPECT_EQ(weak.lock()->getLocalZOrder(), 3);
    EXPECT_TRUE(weak.lock()->isRunning());
    EXPECT_EQ(a->getChildrenCount(), 0u);
    // A move is not a removal: a cleanup on the way would cost the node what it still needs under
    // its new parent.
    EXPECT_EQ(cleanups, 0);
}

TEST_F(NodeTest, FindByNameSearchesDepthFirst) {
    auto root = named("root"), mid = named("mid"), deep = named("target"), later = named("target");
    root->addChild(mid);
    mid->addChild(deep);
    root->addChild(later);
    // The search finishes the whole branch under mid before it looks at root's next child, so the
    // deeper node wins. getChildByName looks at direct children only and finds the other one.
    EXPECT_EQ(root->findByName("target"), deep);
    EXPECT_EQ(root->getChildByName("target"), later);
    EXPECT_EQ(root->findByName("missing"), nullptr);
}

TEST_F(NodeTest, WorldAndLocalConversionRoundTrip) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);

    // The child's local origin: anchor at (20, 10) sits at (10, 10); rotated clockwise.
    Vec2 world = child->convertToWorldSpace({20, 10});
    // The point is the anchor, so rotation leaves it at (10, 10) in the parent: 100 + 2 * 10 = 120
    // and 50 + 2 * 10 = 70.
    EXPECT_NEAR(world.x, 120, 1e-3);
    EXPECT_NEAR(world.y, 70, 1e-3);
    Vec2 corner = child->convertToWorldSpace({40, 10});  // 20 to the right of the anchor
    EXPECT_NEAR(corner.x, 120, 1e-3);
    // The offset (20, 0) from the anchor turns into (0, -20) and doubles to (0, -40), so y is 70 -
    // 40 = 30 and x stays 120.
    EXPECT_NEAR(corner.y, 30, 1e-3);  // clockwise: right turns into down, scaled by 2
    Vec2 back = child->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 40, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);
    // The AR form measures from the anchor instead of the corner, so the anchor's own world
    // position gives (0, 0).
    Vec2 ar = child->convertToNodeSpaceAR(world);
    EXPECT_NEAR(ar.x, 0, 1e-3);
    EXPECT_NEAR(ar.y, 0, 1e-3);
}

TEST_F(NodeTest, OpacityCascadesWhileTheParentCascades) {
    auto grand = Node::create(), parent = Node::create(), child = Node::create();
    grand->addChild(parent);
    parent->addChild(child);
    grand->setOpacity(128);
    parent->setOpacity(128);
    child->setOpacity(255);
    // 255 * 128 / 255 * 128 / 255 is about 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    // The parent is the only link to the grandparent, so switching its cascade off cuts the child
    // off from both.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, LifecycleEventsInOrder) {
    std::vector<std::string> seen;
    auto parent = named("parent"), child = named("child");
    parent->addChild(child);
    for (auto& n : {parent, child})
        n->addEventHandler([&seen, name = n->getName()](NodeEvent e) {
            // Indexed by the value of the event, so the names must stand in the order of the
            // NodeEvent enumerators.
            const char* kinds[] = {"enter", "enterDone", "exit", "cleanup"};
            seen.push_back(name + ":" + kinds[static_cast<int>(e)]);
        });
    scene()->addChild(parent);
    parent->removeFromParent();
    // Entering and cleanup go from the parent down, leaving goes from the child up, so a child's
    // exit handler still runs before its parent's.
    EXPECT_EQ(seen, (std::vector<std::string>{"parent:enter", "child:enter", "child:exit", "parent:exit",
                                              "parent:cleanup", "child:cleanup"}));
}

TEST_F(NodeTest, WeakHandlesSeeTheNodeGo) {
    auto node = Node::create();
    NodeRef ref = node->ref();
    Value asValue(node);
    scene()->addChild(node);
    EXPECT_TRUE(isObjectExist(ref));
    EXPECT_EQ(asValue.asNode(), node);
    node->removeFromParent();
    // The scene's list and this handle were the two owners; the ref and the Value only watch, so
    // the node dies here.
    node.reset();
    EXPECT_FALSE(isObjectExist(ref));
    EXPECT_EQ(asValue.asNode(), nullptr);
}

TEST_F(NodeTest, PropertyBagReadsNilUntilSetAndAliasesThroughProps) {
    auto n = Node::create();
    EXPECT_TRUE(n->getProp("user_data").isNil());
    EXPECT_FALSE(n->hasProp("user_data"));
    n->eraseProp("user_data");  // nothing to erase: no effect
    EXPECT_TRUE(n->props().isMap());
    EXPECT_TRUE(n->props().asMap().empty());

    // A copy of the bag is the node's own map, so a field hung on it shows on the node.
    Value bag = n->props();
    bag.set("showFlag", Value(true));
    EXPECT_TRUE(n->hasProp("showFlag"));
    n->setProp("redParams", Value("x"));
    EXPECT_EQ(bag.get("redParams").asString(), "x");
    n->eraseProp("showFlag");
    EXPECT_FALSE(n->hasProp("showFlag"));

    // Nodes that never had a bag do not share one.
    auto other = Node::create();
    Value otherBag = other->props();
    otherBag.set("k", Value(1));
    // Guards against one common empty map handed out to nodes without a bag: writing k through
    // otherBag would then show on unrelated nodes.
    EXPECT_FALSE(Node::create()->hasProp("k"));
    EXPECT_FALSE(n->hasProp("k"));
}

// A dying parent lets its children go in list order; one still held elsewhere lives on
// without a parent.
TEST_F(NodeTest, DyingParentReleasesChildrenInOrderAndUnhooksSurvivors) {
    struct Logged : Node {
        std::vector<std::string>* log = nullptr;
        // The destructor writes through log, so the pointer must be set before the node can die,
        // and the vector has to outlive the nodes.
        ~Logged() override { log->push_back(getName()); }
    };
    std::vector<std::string> gone;
    auto parent = Node::create();
    NodePtr kept;
    for (const char* name : {"a", "kept", "b", "c"}) {
        auto n = makeNode<Logged>();
        n->log = &gone;
        n->setName(name);
        parent->addChild(n);
        if (n->getName() == "kept") kept = n;
    }
    parent.reset();
    EXPECT_EQ(gone, (std::vector<std::string>{"a", "b", "c"}));
    // The link to the parent is a plain pointer. If the dying parent did not clear it in the
    // survivor, it would point at freed memory.
    EXPECT_EQ(kept->getParent(), nullptr);
    kept.reset();
    EXPECT_EQ(gone.back(), "kept");
}

// Node memory: blocks alive together never overlap and are aligned as the heap's, for
// pooled sizes and larger ones, also when freed blocks are handed out again, and when
// more blocks are freed at once than the pool kept before.
TEST(NodeAllocatorTest, KeepsLiveBlocksApartAtEverySize) {
    struct Case {
        std::size_t bytes;
        int count;
    };
    const Case cases[] = {{1, 40},     {16, 40},    {17, 40},  {232, 40}, {1024, 40}, {1025, 40},
                          {70000, 40}, {232, 40},   {17, 40},  {48, 700}, {48, 1500}, {48, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        SCOPED_TRACE(c.count);
        std::vector<char*> live;
        for (int i = 0; i < c.count; ++i) {
            auto* p = static_cast<char*>(nodemem::allocate(c.bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
            // Each block is filled to its last byte with its index, and the check waits until all
            // blocks are live. Both sides keep only the low byte, so index 300 is stored and
            // compared as 44.
            std::memset(p, i, c.bytes);
            live.push_back(p);
        }
        for (size_t i = 0; i < live.size(); ++i)
            EXPECT_EQ(live[i][c.bytes - 1], char(i)) << "a later block overwrote block " << i;
        // A block goes back with the same size it was requested with.
        for (char* p : live) nodemem::release(p, c.bytes);
    }
}

// A handler that changes the list while entering, leaving or cleanup goes over it. The
// walk goes over the children there were when it began, skipping (on entering and
// leaving) those taken out meanwhile, which leave through their removal instead. Every
// child taken out stays alive until the walk ends, then goes; none stays behind.
TEST_F(NodeTest, HandlersChangingTheListWhileALifecycleWalkGoesOverIt) {
    struct Logged : Node {
        std::vector<std::string>* log = nullptr;
        ~Logged() override { log->push_back("~" + getName()); }
    };
    // What one node does from inside its handler. The actor is b, except for
    // ChildRemovesItsParent, where b's child g removes b. "Earlier" and "later" mean a and c, the
    // neighbours of b.
    enum class Change { RemoveSelf, RemoveLater, RemoveEarlier, RemoveAll, ChildRemovesItsParent, AddOne };
    struct Case {
        const char* name;
        NodeEvent on;
        Change change;
        // The expected log: a plain name for each time the node's handler sees the event `on`,
        // then "~name" when the node is destroyed.
        std::vector<std::string> log;
    };
    using L = std::vector<std::string>;
    // Undisturbed, exit logs a g b c d, and enter and cleanup log a b g c d. In "exit, from below"
    // b appears twice, because g removes it while b's own exit is under way. In "enter, a later
    // one" c goes before its turn and never enters. Cleanup skips nobody, so a child removed
    // meanwhile is logged by its removal and again by the walk: a b, then c, then g c d.
    const Case cases[] = {
        {"exit, itself", NodeEvent::Exit, Change::RemoveSelf, L{"a", "g", "b", "c", "d", "~b", "~g"}},
        {"exit, a later one", NodeEvent::Exit, Change::RemoveLater, L{"a", "g", "b", "c", "d", "~c"}},
        {"exit, an earlier one", NodeEvent::Exit, Change::RemoveEarlier, L{"a", "g", "b", "c", "d", "~a"}},
        {"exit, all", NodeEvent::Exit, Change::RemoveAll, L{"a", "g", "b", "c", "d", "~a", "~b", "~g", "~c", "~d"}},
        {"exit, from below", NodeEvent::Exit, Change::ChildRemovesItsParent,
         L{"a", "g", "b", "b", "c", "d", "~b", "~g"}},
        {"exit, adds one", NodeEvent::Exit, Change::AddOne, L{"a", "g", "b", "c", "d"}},
        {"enter, itself", NodeEvent::Enter, Change::RemoveSelf, L{"a", "b", "g", "c", "d", "~b", "~g"}},
        {"enter, a later one", NodeEvent::Enter, Change::RemoveLater, L{"a", "b", "g", "d", "~c"}},
        {"enter, all", NodeEvent::Enter, Change::RemoveAll, L{"a", "b", "g", "~a", "~b", "~g", "~c", "~d"}},
        {"enter, from below", NodeEvent::Enter, Change::ChildRemovesItsParent, L{"a", "b", "g", "c", "d", "~b", "~g"}},
        {"enter, adds one", NodeEvent::Enter, Change::AddOne, L{"a", "b", "e", "g", "c", "d"}},
        {"cleanup, a later one", NodeEvent::Cleanup, Change::RemoveLater, L{"a", "b", "c", "g", "c", "d", "~c"}},
        {"cleanup, all", NodeEvent::Cleanup, Change::RemoveAll,
         L{"a", "b", "a", "b", "g", "c", "d", "g", "c", "d", "~a", "~b", "~g", "~c", "~d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before panel, so it is still there when the nodes below panel are destroyed and
        // write to it.
        std::vector<std::string> log;
        auto panel = Node::create();
        std::vector<NodeRef> refs;
        auto make = [&](const char* name) {
            auto n = makeNode<Logged>();
            n->log = &log;
            n->setName(name);
            // Weak handles, so keeping them for the final check does not prolong the life of a
            // node.
            refs.push_back(n->ref());
            return n;
        };
        // Lets the change happen once per case. In "cleanup, all" the removal runs b's handler a
        // second time, which would otherwise start the removal again.
        bool changed = false;
        // A std::function and not a plain lambda, because the handler calls logOn itself for the
        // node it adds.
        std::function<void(Node*)> logOn = [&](Node* n) {
            // The handler takes n as a plain pointer: a shared handle stored inside the node's own
            // handler would keep that node alive for good.
            n->addEventHandler([&, n](NodeEvent e) {
                if (e != c.on) return;
                log.push_back(n->getName());
                bool actor = n->getName() == (c.change == Change::ChildRemovesItsParent ? "g" : "b");
                if (!actor || changed) return;
                changed = true;
                switch (c.change) {
                case Change::RemoveSelf: n->removeFromParent(); break;
                case Change::RemoveLater: panel->removeChildByName("c"); break;
                case Change::RemoveEarlier: panel->removeChildByName("a"); break;
                case Change::RemoveAll: panel->removeAllChildren(); break;
                case Change::ChildRemovesItsParent: n->getParent()->removeFromParent(); break;
                // The panel is already running when e is added during entering, so e enters at
                // once, before g; the walk began without it and does not enter it again.
                case Change::AddOne: {
                    auto e1 = make("e");
                    logOn(e1.get());
                    panel->addChild(e1);
                    break;
                }
                }
            });
        };
        for (const char* name : {"a", "b", "c", "d"}) {
            auto n = make(name);
            logOn(n.get());
            panel->addChild(n);
            if (std::string(name) == "b") {
                auto g = make("g");
                logOn(g.get());
                n->addChild(g);
            }
        }
        // The scene is running, so this call drives the walk of the enter cases. For the others it
        // only sets the tree up, since their handlers ignore Enter.
        scene()->addChild(panel);
        // The argument asks for cleanup as well. The cleanup cases also pass through exit here,
        // but their handlers filter it out.
        if (c.on != NodeEvent::Enter) panel->removeFromParent(c.on == NodeEvent::Cleanup);
        // Compared before the tear-down below, whose destructors add further entries to the same
        // log.
        EXPECT_EQ(log, c.log);
        // In the enter cases the scene still holds the panel, so resetting the local handle would
        // not free the children; they are taken out explicitly.
        panel->removeAllChildren();
        panel.reset();
        // Covers g and the added e as well, since make() records a handle for each node it
        // creates.
        for (auto& r : refs) EXPECT_FALSE(isObjectExist(r));
    }
}
