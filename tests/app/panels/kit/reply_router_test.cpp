/*
 * Checks how a router hands a pushed reply to the handlers registered for its type, and how long a
 * router lives. Most tests raise the push event directly on the client and compare the notes that
 * the handlers leave in order; the ones about timing send a real message through the fake server.
 * A router hangs on a root widget: it is heard while the root is on the scene, also when hidden,
 * and its subscription ends with the root.
 */
#include "src/app/panels/kit/reply_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/widget.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "tests/support/panel_host.h"

namespace app {
namespace {

namespace msg = plat::msg;

// Debug output is switched on and caught in `lines`, because a dropped body shows itself only by
// the line it logs.
class Replies : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        plat::log::setDebugLevel(1);
        plat::log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures the fixture, so it has to be taken out before the fixture is gone.
        plat::log::setSink(nullptr);
        plat::log::setDebugLevel(0);
        PanelHost::TearDown();
    }
    plat::WidgetPtr rootInScene() {
        auto root = plat::Widget::create();
        scene()->addChild(root);
        return root;
    }
    // Records "<who>.<form>:<type>/<cmd>" for each handler that runs.
    ReplyHandler note(std::string who) {
        return [this, who](const Reply& r) { ran.push_back(who + ":" + r.type + "/" + r.cmd); };
    }
    // Dispatches at once, so the handlers have run by the time it returns. This skips the message
    // decoding that serverPush goes through.
    static void raise(const std::string& type, const std::string& data) {
        NetClient->dispatchEvent(EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", data}});
    }
    // The push as the server sends it, read by the client on a later frame.
    void serverPush(const std::string& type, const std::string& data) {
        // The client reads the fields in this order: the type, an integer, then the JSON text.
        gameServer().send(msg::cNotifyPushLuaTable, [type, data](plat::ByteArray& b) {
            b.writeString(type);
            b.writeInt(0);
            b.writeString(data);
        });
    }

    std::vector<std::string> ran;
    std::vector<std::string> lines;
};

// One reply raised and what it ran: the handlers' notes and the debug lines logged.
struct RouteCase {
    const char* name;
    const char* type;
    const char* data;
    std::vector<std::string> ran;
    // One line for a body that is dropped, none for a well-formed reply that simply has no
    // handler.
    size_t debugLines;
};

// The handler of the cmd runs first and the any handler after it. A missing or null cmd goes to
// the no-cmd form, and the number 7 matches the handler named "7". A cmd of another kind, such as
// a list, is neither: only the any handler runs, and it sees an empty cmd.
TEST_F(Replies, EachReplyReachesTheHandlersOfItsForm) {
    auto a = rootInScene(), b = rootInScene();
    // The router object is a temporary that ends with this statement, yet its handlers stay
    // subscribed, because they are tied to the root and not to this object.
    ReplyRouter(a, {"PanelA", "PanelA2"})
        .on("update", note("A.update"))
        .on("7", note("A.seven"))
        .onNoCmd(note("A.none"))
        .onAny(note("A.any"));
    ReplyRouter(b, {"PanelB"}).on("update", note("B.update"));  // no any, no no-cmd form

    const RouteCase cases[] = {
        {"other type", "PanelC", R"({"cmd":"update"})", {}, 0},
        {"cmd row then any", "PanelA", R"({"cmd":"update","n":1})", {"A.update:PanelA/update", "A.any:PanelA/update"}, 0},
        {"second type", "PanelA2", R"({"cmd":"update"})", {"A.update:PanelA2/update", "A.any:PanelA2/update"}, 0},
        {"no cmd", "PanelA", R"({"n":1})", {"A.none:PanelA/", "A.any:PanelA/"}, 0},
        {"null cmd is no cmd", "PanelA", R"({"cmd":null})", {"A.none:PanelA/", "A.any:PanelA/"}, 0},
        {"unknown cmd: any only", "PanelA", R"({"cmd":"gone"})", {"A.any:PanelA/gone"}, 0},
        {"numeric cmd", "PanelA", R"({"cmd":7})", {"A.seven:PanelA/7", "A.any:PanelA/7"}, 0},
        {"cmd of another kind", "PanelA", R"({"cmd":[1]})", {"A.any:PanelA/"}, 0},
        {"the other router", "PanelB", R"({"cmd":"update"})", {"B.update:PanelB/update"}, 0},
        {"unknown cmd without any", "PanelB", R"({"cmd":"gone"})", {}, 0},
        {"no cmd without its form", "PanelB", R"({})", {}, 0},
        {"a JSON text", "PanelA", R"("update")", {}, 1},
        {"a JSON list", "PanelA", R"([{"cmd":"update"}])", {}, 1},
        {"not JSON", "PanelA", R"({"cmd":"update")", {}, 1},
        {"empty", "PanelB", "", {}, 1},
    };
    // The notes and log lines are emptied for each case, while both routers stay subscribed
    // throughout, so each case also shows that the other router kept quiet.
    for (const auto& c : cases) {
        ran.clear();
        lines.clear();
        raise(c.type, c.data);
        EXPECT_EQ(ran, c.ran) << c.name;
        EXPECT_EQ(lines.size(), c.debugLines) << c.name;
    }
}

// A type whose body is a list declares it; for the others a list stays a dropped body.
TEST_F(Replies, AListBodyReachesOnlyTheRouterThatTakesLists) {
    auto a = rootInScene(), b = rootInScene();
    plat::Value seen;
    // A list has no cmd, but it goes to the list handler alone: neither the no-cmd form nor the
    // any handler runs for it.
    ReplyRouter(a, {"listed"})
        .onList([&](const Reply& r) {
            seen = r.data;
            note("A.list")(r);
        })
        .onNoCmd(note("A.none"))
        .onAny(note("A.any"));
    ReplyRouter(b, {"PanelB"}).onAny(note("B.any"));
    const RouteCase cases[] = {
        {"a list", "listed", "[0,25010003,0]", {"A.list:listed/"}, 0},
        {"an empty list", "listed", "[]", {"A.list:listed/"}, 0},
        {"an object still routes", "listed", R"({"n":1})", {"A.none:listed/", "A.any:listed/"}, 0},
        {"a text is no list", "listed", R"("[1]")", {}, 1},
        {"a list without the declaration", "PanelB", "[1,2]", {}, 1},
    };
    for (const auto& c : cases) {
        ran.clear();
        lines.clear();
        raise(c.type, c.data);
        EXPECT_EQ(ran, c.ran) << c.name;
        EXPECT_EQ(lines.size(), c.debugLines) << c.name;
    }
    raise("listed", "[7,0]");
    ASSERT_TRUE(seen.isList());
    // at1 counts from 1, so this is the first entry, the 7.
    EXPECT_EQ(seen.at1(1), plat::Value(7));
}

TEST_F(Replies, HandlersReadTheDecodedData) {
    auto root = rootInScene();
    plat::Value seen;
    ReplyRouter(root, {"PanelA"}).on("fresh", [&](const Reply& r) { seen = r.data; });
    raise("PanelA", R"({"cmd":"fresh","list":[{"id":3},{"id":1}],"time":26.5})");
    ASSERT_TRUE(seen.isMap());
    EXPECT_EQ(seen["list"].at1(2)["id"], plat::Value(1));
    EXPECT_EQ(seen["time"], plat::Value(26.5));
}

TEST_F(Replies, NothingRunsForARootOffTheSceneOrGone) {
    auto root = rootInScene();
    ReplyRouter(root, {"PanelA"}).onAny(note("A"));
    root->removeFromParent();
    raise("PanelA", "{}");
    EXPECT_TRUE(ran.empty());
    scene()->addChild(root);  // back on the scene: heard again
    raise("PanelA", "{}");
    EXPECT_EQ(ran.size(), 1u);
    // Counted while the root still exists, so that the drop after its end can be seen.
    const size_t before = NetClient->listenerCount();
    root->removeFromParent();
    root.reset();
    raise("PanelA", "{}");
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_LT(NetClient->listenerCount(), before);  // the subscription went with the root
}

TEST_F(Replies, AHandlerThatClosesTheScreenEndsTheReply) {
    auto root = rootInScene();
    // The handler holds the root weakly and the test lets go of its own reference below. The scene
    // is then the owner that removeFromParent takes away, so the screen can end in the middle of
    // its own reply, and the any handler that would come next must not run.
    std::weak_ptr<plat::Widget> weak = root;
    ReplyRouter(root, {"PanelA"})
        .on("close", [&](const Reply&) {
            ran.push_back("close");
            if (auto r = weak.lock()) r->removeFromParent();
        })
        .onAny(note("A.any"));
    root.reset();
    raise("PanelA", R"({"cmd":"close"})");
    EXPECT_EQ(ran, std::vector<std::string>{"close"});
}

TEST_F(Replies, AScreenClosedWhileItsReplyIsQueuedRunsNothing) {
    int runs = 0;
    addTestPanel("menu_bag", test::TestPanel::script([&](test::TestPanel::Script& s) {
        s.onBuild = [&](plat::Node& root) { ReplyRouter(root.self(), {"PanelBag"}).onAny([&](const Reply&) { ++runs; }); };
    }));
    // Without the cache, closing ends the screen. A kept one would be hidden and would still count
    // replies, as the next test shows.
    setFlags("menu_bag", [](PanelEntry& e) { e.noCache = true; });

    open("menu_bag");
    serverPush("PanelBag", R"({"cmd":"fresh"})");
    ASSERT_TRUE(gameServer().pumpScript());
    EXPECT_EQ(runs, 1);  // heard while open

    // The order matters: the push is already on its way when the screen closes, and the client
    // reads it only in the pump that follows.
    serverPush("PanelBag", R"({"cmd":"fresh"})");
    close("menu_bag");  // before the client has read the push
    ASSERT_TRUE(gameServer().pumpScript());
    EXPECT_EQ(runs, 1);

    // Closed by an earlier listener of the same push: the router does not run either.
    NetClient->addEventListener(EVENT_PUSH_PANEL_DATA, [this](const plat::Value&) { close("menu_bag"); });
    // Opened after the listener was added, so the router subscribes later and the listener closes
    // the screen before the router has its turn.
    open("menu_bag");
    ASSERT_TRUE(isOpen("menu_bag"));
    raise("PanelBag", R"({"cmd":"fresh"})");
    EXPECT_EQ(runs, 1);
}

// A kept screen hidden in the cache still hears its replies, and so does a page hidden
// inside it: it redraws from them and shows that when opened again.
TEST_F(Replies, AKeptScreenHearsItsRepliesWhileHidden) {
    int runs = 0, pageRuns = 0;
    addTestPanel("menu_bag", test::TestPanel::script([&](test::TestPanel::Script& s) {
        s.onBuild = [&](plat::Node& root) {
            ReplyRouter(root.self(), {"PanelBag"}).onAny([&](const Reply&) { ++runs; });
            auto page = plat::Widget::create();
            // The page is invisible even while its screen is open, so its router proves that
            // visibility plays no part in delivery.
            page->setVisible(false);
            root.addChild(page);
            ReplyRouter(page, {"PanelBag"}).onAny([&](const Reply&) { ++pageRuns; });
        };
    }));
    open("menu_bag");
    close("menu_bag");
    ASSERT_FALSE(isOpen("menu_bag"));
    // The close above only hid the screen, as no noCache flag is set here.
    raise("PanelBag", "{}");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(pageRuns, 1);
    open("menu_bag");
    raise("PanelBag", "{}");
    // Each push counts once. A second subscription left behind by opening the screen again would
    // make this 3.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(pageRuns, 2);
}

}  // namespace
}  // namespace app
