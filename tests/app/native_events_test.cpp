/*
 * Exercises the native handlers that answer numbered events, and the asynchronous sheet and
 * texture loaders beside them. A test writes small pictures to the writable path, asks for a load
 * or raises an event, advances frames with step(), and then looks at callbacks, played sounds,
 * caches or recorded download events. Loader callbacks are expected during a later step, not
 * inside the request. The handlers work on globals such as G_, game and the world hooks, so the
 * fixture resets these around each test.
 */
#include "src/app/native_events.h"
#include "src/app/net/native_net_events.h"

#include <gtest/gtest.h>

#include "platform/core/lua_event_listener.h"
#include "protocol/message_table.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/user_config.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::LuaEventListener;
using plat::Value;

// Shared fixture: it starts every test with empty caches, settings, hooks and waiter lists and a
// new client.
class NativeHooks : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so that everything in between runs while
        // the headless app exists.
        HeadlessApp::SetUp();
        plat::TextureCache::instance().reset();
        plat::SpriteFrameCache::instance().reset();
        // Lets the loaders find files written to the writable path by relative names such as
        // icon/a.png.
        plat::TextureCache::instance().addSearchRoot(writablePath());
        G_.clear();
        game = Game();
        MAIN_IS_IN_GAME = false;
        PlayAudio = std::make_unique<PlayAudioImpl>();
        // Tests install lambdas here that capture their own locals by reference, so the table must
        // be emptied before another test can reach them.
        nativeWorldHooks() = {};
        clearFramesCallback();
        createNetClient();
        // The listener belongs to the client, so it can only be added after createNetClient(). It
        // captures this, and TearDown destroys the client while the fixture is still alive.
        NetClient->addEventListener(EVENT_DOWNLOAD_SUCCESS, [this](const Value& ev) { events.push_back(ev); });
    }
    void TearDown() override {
        destroyNetClient();
        clearFramesCallback();
        nativeWorldHooks() = {};
        PlayAudio.reset();
        G_.clear();
        MAIN_IS_IN_GAME = false;
        plat::TextureCache::instance().reset();
        plat::SpriteFrameCache::instance().reset();
        HeadlessApp::TearDown();
    }
    // A sheet "<name>" with one frame "<name>_f" and its picture.
    void writeSheet(const std::string& name) {
        plat::testing::writePng(writablePath() + name + ".png", 8, 8);
        // The one frame covers the whole 8 by 8 picture. For uipic/Bag it is called uipic/Bag_f,
        // the name the tests look up in the frame cache.
        plat::testing::writeFile(writablePath() + name + ".atlas",
                                 R"({"frames":{")" + name + R"(_f":{"x":0,"y":0,"w":8,"h":8}}})");
    }
    std::string writeImage(const std::string& name) { return plat::testing::writePng(writablePath() + name, 4, 4); }
    // The scene and the returned pointer both hold the node. A test that wants it destroyed must
    // remove it from its parent and also reset its own pointer.
    plat::NodePtr childOfScene() {
        auto n = plat::Node::create();
        scene()->addChild(n);
        return n;
    }

    // Download events in the order they were raised, filled by the listener added in SetUp.
    std::vector<Value> events;
};

TEST_F(NativeHooks, RegistersItsHandlersUnderTheirNamesAndIgnoresOtherCodes) {
    const std::pair<int, const char*> own[] = {
        {LUAEVENT_ASYNCLOAD_FRAMES, "frames_callback"}, {LUAEVENT_SOCKET_ERROR, "on_socket_error"},
        {LUAEVENT_ON_MESSAGE, "on_message"},           {LUAEVENT_WALK_UPDATE, "walk_update"},
        {LUAEVENT_ON_ATTACKED, "attacked_callback"},   {LUAEVENT_MAINROLE_STATUS, "mainrole_status"},
        {LUAEVENT_CAST_SKILL, "cast_skill_effect"},    {LUAEVENT_DOWNLOAD_SUCCESS, "downFileSuccess"},
    };
    auto& registry = LuaEventListener::instance();
    for (auto [code, name] : own) EXPECT_EQ(registry.listenerName(code), name) << code;
    // Codes without a handler from this module, including a negative one and some far past the
    // table, must be answered with nil.
    for (int code : {0, 7, 17, 36, 39, -1, 40, 1000}) {
        EXPECT_TRUE(registry.raise(code, {1, "x"}).isNil()) << code;
    }
    // Handlers given odd arguments do nothing rather than fail.
    for (auto [code, name] : own) EXPECT_TRUE(registry.raise(code, {Value::map(), Value()}).isNil()) << name;
    // The download handler was among those raised above; a map in place of a file name must not be
    // reported as a download.
    EXPECT_TRUE(events.empty());
}

// ---- Sprite sheets ----

TEST_F(NativeHooks, EveryWaiterOfASheetRunsOnceOnTheFirstCompletion) {
    writeSheet("uipic/Bag");
    std::vector<std::string> calls;
    // Both requests are made before a frame passes, so they wait for the same sheet. Each callback
    // is handed the sheet's name without the file type.
    asyncload_frames("uipic/Bag", ".png", [&](const std::string& f) { calls.push_back("a:" + f); });
    asyncload_frames("uipic/Bag", ".png", [&](const std::string& f) { calls.push_back("b:" + f); });
    EXPECT_TRUE(calls.empty());
    step();
    // Waiters are served in the order they asked, both within the first step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:uipic/Bag", "b:uipic/Bag"}));
    EXPECT_TRUE(plat::SpriteFrameCache::instance().isSpriteFrameExist("uipic/Bag_f"));
    step(3);  // the second load's completion finds nobody waiting
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(NativeHooks, WaiterWhoseNodeWentIsSkippedOthersStillRun) {
    writeSheet("uipic/Shop");
    std::vector<std::string> calls;
    auto gone = childOfScene();
    auto kept = childOfScene();
    // The last argument ties the waiter to a node. The third request below passes none and so
    // cannot be cancelled that way.
    asyncload_frames("uipic/Shop", ".png", [&](const std::string&) { calls.push_back("gone"); }, gone);
    asyncload_frames("uipic/Shop", ".png", [&](const std::string&) { calls.push_back("kept"); }, kept);
    asyncload_frames("uipic/Shop", ".png", [&](const std::string&) { calls.push_back("free"); });
    gone->removeFromParent();
    // Removing the node gives up the scene's hold and this gives up the test's, so the node no
    // longer exists when the sheet arrives.
    gone.reset();
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "free"}));
}

// A sheet that fails to load must not leave its callers hanging: they are called once on the next
// frame, as after a successful load, and their entry is removed.
TEST_F(NativeHooks, MissingSheetStillServesItsWaitersOnTheNextFrame) {
    for (const std::string sheet : {"uipic/Nothing", ""}) {
        int calls = 0;
        asyncload_frames(sheet, ".png", [&](const std::string&) { ++calls; });
        EXPECT_EQ(calls, 0) << sheet;
        step();
        EXPECT_EQ(calls, 1) << sheet;
        EXPECT_EQ(framesWaiting(sheet), 0u) << sheet;
    }
}

TEST_F(NativeHooks, ClearedWaitersNeverRun) {
    writeSheet("uipic/Mail");
    int calls = 0;
    asyncload_frames("uipic/Mail", ".png", [&](const std::string&) { ++calls; });
    // Clearing happens between the request and its completion, so the load that finishes during
    // the steps must find no one to call.
    clearFramesCallback();
    step(2);
    EXPECT_EQ(calls, 0);
}

// The callback asks for its own sheet while the waiters are being served. The new request must
// join a fresh list: served in the same pass, a callback that always asks again would never let
// the pass end.
TEST_F(NativeHooks, WaiterAskingForTheSameSheetAgainIsServedByTheNextLoad) {
    writeSheet("uipic/Rank");
    int inner = 0;
    asyncload_frames("uipic/Rank", ".png", [&](const std::string&) {
        asyncload_frames("uipic/Rank", ".png", [&](const std::string&) { ++inner; });
    });
    step();
    EXPECT_EQ(inner, 0);
    // The inner request is still waiting after the first step, and the second step serves it.
    EXPECT_EQ(framesWaiting("uipic/Rank"), 1u);
    step();
    EXPECT_EQ(inner, 1);
}

TEST_F(NativeHooks, RemoveFramesDropsTheFramesAndWithATypeThePicture) {
    writeSheet("uipic/Pet");
    // A request may come without a type and callback; the picture is then found as uipic/Pet.png.
    asyncload_frames("uipic/Pet");
    step();
    ASSERT_TRUE(plat::TextureCache::instance().hasTexture("uipic/Pet.png"));
    // Without a type only the frames go. The picture stays cached until the type is given as well,
    // which tells the call which texture to drop.
    remove_frames("uipic/Pet");
    EXPECT_FALSE(plat::SpriteFrameCache::instance().isSpriteFrameExist("uipic/Pet_f"));
    EXPECT_TRUE(plat::TextureCache::instance().hasTexture("uipic/Pet.png"));
    remove_frames("uipic/Pet", ".png");
    EXPECT_FALSE(plat::TextureCache::instance().hasTexture("uipic/Pet.png"));
}

TEST_F(NativeHooks, SheetLoaderOfTheClientStateWaitsForTheSheet) {
    // The hook is global and the fixture does not reset it, so the test saves it and puts it back
    // at the end.
    auto saved = gameHooks().asyncLoadFrames;
    installSheetLoader();
    writeSheet("uipic/SceneNotice");
    int done = 0;
    gameHooks().asyncLoadFrames("uipic/SceneNotice", [&] { ++done; });
    EXPECT_EQ(done, 0);
    step();
    EXPECT_EQ(done, 1);
    gameHooks().asyncLoadFrames = saved;
}

// ---- Textures ----

TEST_F(NativeHooks, TextureLoadCallsBackOnlyForAnExistingFile) {
    writeImage("icon/a.png");
    std::vector<std::string> seen;
    // Marks a null texture in the recorded text, so that a callback without a picture would not
    // pass for a successful one.
    auto cb = [&](const std::string& path, const plat::TexturePtr& tex) {
        seen.push_back(path + (tex ? "" : " (null)"));
    };
    // The return value tells the caller whether a callback can be expected. For a missing file it
    // is false and the callback is never run.
    EXPECT_FALSE(asyncload_callback("icon/missing.png", nullptr, cb));
    // The temporary pointer ends with this statement, but the scene still holds the node, so the
    // load stays wanted.
    EXPECT_TRUE(asyncload_callback("icon/a.png", childOfScene(), cb));
    EXPECT_TRUE(seen.empty());
    step(2);
    EXPECT_EQ(seen, std::vector<std::string>{"icon/a.png"});
}

// Covers two ways to lose the node before the picture arrives: one leaves the scene but lives on,
// the other is destroyed.
TEST_F(NativeHooks, TextureLoadForANodeThatLeftOrWentIsDropped) {
    writeImage("icon/b.png");
    int calls = 0;
    auto cb = [&](const std::string&, const plat::TexturePtr&) { ++calls; };
    auto left = childOfScene();
    auto gone = childOfScene();
    ASSERT_TRUE(asyncload_callback("icon/b.png", left, cb));
    ASSERT_TRUE(asyncload_callback("icon/b.png", gone, cb));
    left->removeFromParent(false);
    // With the node back in its place, looking only at whether it is in the scene on completion
    // would let the callback run. The departure itself has to cancel the load.
    scene()->addChild(left);  // back again, but it did leave
    gone->removeFromParent();
    gone.reset();
    step(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(NativeHooks, TextureLoadForANodeNotYetInTheSceneStillArrives) {
    writeImage("icon/c.png");
    int calls = 0;
    // Leaving the scene cancels a load, but never having entered it does not. A widget may thus
    // ask for its picture before it is added to a parent.
    auto loose = plat::Node::create();
    ASSERT_TRUE(asyncload_callback("icon/c.png", loose, [&](const std::string&, const plat::TexturePtr&) { ++calls; }));
    step(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(NativeHooks, ListLoadCallsBackOnceWithEveryTexture) {
    writeImage("l/1.png");
    writeImage("l/2.png");
    std::vector<std::map<std::string, plat::TexturePtr>> got;
    std::vector<std::string> list = {"l/1.png", "l/2.png"};
    // The callback gets the list as it was asked for and a map from each path to its texture. It
    // runs once for the whole list, not once per file.
    asyncload_list(list, childOfScene(), [&](const std::vector<std::string>& files, const auto& textures) {
        EXPECT_EQ(files, list);
        got.push_back(textures);
    });
    step(3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 2u);
    EXPECT_TRUE(got[0].at("l/1.png") && got[0].at("l/2.png"));
}

// Three lists that must stay silent: an empty one, one with a missing file in the middle, and one
// whose node leaves before the end.
TEST_F(NativeHooks, ListLoadThatCannotCompleteNeverCallsBack) {
    writeImage("m/1.png");
    writeImage("m/3.png");
    int calls = 0;
    auto cb = [&](const std::vector<std::string>&, const std::map<std::string, plat::TexturePtr>&) { ++calls; };
    asyncload_list({}, nullptr, cb);
    // The first file exists and is asked for, the second does not and ends the list, so the third
    // is never reached.
    asyncload_list({"m/1.png", "m/2.png", "m/3.png"}, nullptr, cb);
    auto leaving = childOfScene();
    asyncload_list({"m/1.png"}, leaving, cb);
    leaving->removeFromParent(false);
    step(3);
    EXPECT_EQ(calls, 0);
    // Paths after the missing one were never asked for, and nothing was kept.
    EXPECT_FALSE(plat::TextureCache::instance().hasTexture("m/3.png"));
    EXPECT_FALSE(plat::TextureCache::instance().hasTexture("m/1.png"));
}

// ---- Sounds, status, monsters ----

TEST_F(NativeHooks, HurtSoundFollowsTheOwnAvatar) {
    // hp and gender are held as Values so that a row can use false for a value that is not known.
    struct Case {
        const char* what;
        bool avatar;
        Value hp, gender;
        double mute;
        std::vector<std::string> played;
    };
    const std::vector<std::string> none;
    // The hurt sound needs hp above 10000: 10001 plays and 10000 does not. A gender that is not
    // known gets the female sound.
    const Case cases[] = {
        {"male", true, 10001, Const::SEX_MALE, 0, {Const::SOUND::injure_male}},
        {"female", true, 20000, Const::SEX_FEMALE, 0, {Const::SOUND::injure_female}},
        {"gender unknown", true, 20000, false, 0, {Const::SOUND::injure_female}},
        {"hp at the bound", true, 10000, Const::SEX_MALE, 0, none},
        {"hp absent", true, false, Const::SEX_MALE, 0, none},
        {"muted", true, 20000, Const::SEX_MALE, 1, none},
        {"no avatar", false, 20000, Const::SEX_MALE, 0, none},
    };
    for (const auto& c : cases) {
        audio().clearCalls();
        G_.set("SwitchEffect", c.mute);
        // A new avatar for each row, so no value carries over from the row before.
        plat::NetGhost avatar(1);
        avatar.setNetValue(Const::net_hp, c.hp);
        avatar.setNetValue(Const::net_gender, c.gender);
        bool has = c.avatar;
        // The hook refers to this round's avatar and is replaced in the next round. A null return
        // stands for having no avatar yet.
        nativeWorldHooks().getMainAvatar = [&avatar, has]() -> const plat::NetGhost* { return has ? &avatar : nullptr; };
        LuaEventListener::instance().raise(LUAEVENT_ON_ATTACKED, {1});
        EXPECT_EQ(audio().effectsPlayed(), c.played) << c.what;
    }
}

TEST_F(NativeHooks, StepSoundUnlessMuted) {
    LuaEventListener::instance().raise(LUAEVENT_WALK_UPDATE, {2});
    ASSERT_EQ(audio().effectsPlayed(), std::vector<std::string>{"sound/walk.mp3"});
    EXPECT_FLOAT_EQ(audio().calls().back().volume, 1.0f);
    // Forgets the first step, so the check below sees only what the muted one played.
    audio().clearCalls();
    G_.set("SwitchEffect", 1);
    LuaEventListener::instance().raise(LUAEVENT_WALK_UPDATE, {1});
    EXPECT_TRUE(audio().effectsPlayed().empty());
}

TEST_F(NativeHooks, StatusGoesToTheMainRoleWhenThereIsOne) {
    LuaEventListener::instance().raise(LUAEVENT_MAINROLE_STATUS, {3, 1500, 7});  // no main role: nothing
    std::vector<Value> got;
    // Until this hook is set there is no main role, and the event raised above had to pass without
    // calling it. From here the three values must arrive unchanged and in order.
    nativeWorldHooks().setStatus = [&](const Value& id, const Value& dura, const Value& param) {
        got = {id, dura, param};
    };
    LuaEventListener::instance().raise(LUAEVENT_MAINROLE_STATUS, {3, 1500, 7});
    EXPECT_EQ(got, (std::vector<Value>{3, 1500, 7}));
}

TEST_F(NativeHooks, OrdinaryMonstersHideWhileShieldedOthersAlwaysShow) {
    struct Case {
        Value isboss;
        bool shownShielded;
    };
    // Only 1, 2 and 4 keep a monster visible under the shield here. Other numbers, false and no
    // value count as ordinary, and the text 4 is read like the number.
    const Case cases[] = {{Value(), false}, {false, false}, {0, false}, {3, false},
                          {1, true},        {2, true},      {"4", true}};
    for (const auto& c : cases) {
        plat::NetGhost ghost(9);
        if (!c.isboss.isNil()) ghost.setNetValue(Const::net_isboss, c.isboss);
        auto avatar = plat::Node::create();
        for (double shield : {0.0, 1.0}) {
            G_.set("ShieldMonster", shield);
            // The pass with the shield off leaves the node visible and the flip then hides it. A
            // monster that should show under the shield must therefore be turned on by the call
            // itself.
            avatar->setVisible(!avatar->isVisible());
            handleMonsterVisible(Const::GHOST_MONSTER, ghost, avatar.get());
            EXPECT_EQ(avatar->isVisible(), shield == 1 ? c.shownShielded : true) << c.isboss.toString() << " " << shield;
        }
    }
    // A ghost may have no node yet, so a null avatar must be accepted.
    handleMonsterVisible(Const::GHOST_MONSTER, plat::NetGhost(1), nullptr);
}

// The format changes at 3600, 60 and 5 seconds. 3661 is one hour, one minute and one second; 3599
// drops the hours; 59 shows seconds alone; anything under 5, negative values included, gives the
// fixed text.
TEST_F(NativeHooks, ReliveCountdownText) {
    const std::pair<int, std::string> cases[] = {
        {3661, "01:01:01后复活"}, {3600, "01:00:00后复活"}, {3599, "59:59后复活"}, {60, "01:00后复活"},
        {59, "59秒后复活"},       {5, "05秒后复活"},         {4, "即将复活"},      {-3, "即将复活"},
    };
    for (auto& [time, text] : cases) EXPECT_EQ(reliveTimeText(time), text) << time;
    auto label = plat::Text::create("x");
    // 125 seconds are two minutes and five seconds, hence 02:05. The null label further down must
    // be ignored.
    set_relive_time(125, label.get());
    EXPECT_EQ(label->getString(), "02:05后复活");
    set_relive_time(3, nullptr);
}

// ---- Downloads ----

TEST_F(NativeHooks, DownloadedFilesCountOnlyWhileADownloadRuns) {
    auto downloaded = [](const Value& name) { LuaEventListener::instance().raise(LUAEVENT_DOWNLOAD_SUCCESS, {name}); };
    downloaded("res/a.png");  // nothing under way
    EXPECT_TRUE(events.empty());

    // Starts a download of two files. The handler counts needLoadNum down by one for each named
    // file that arrives.
    game.setNeedLoadRes({{"res/a.png", 1, ""}, {"res/b.png", 1, ""}});
    game.totalLoadNum = 2;
    game.needLoadNum = 2;
    // A message without a name neither lowers the count nor raises an event: after it and a.png
    // the count is 1, not 0.
    downloaded(Value());  // no name
    downloaded("res/a.png");
    EXPECT_EQ(game.needLoadNum, 1);
    EXPECT_FALSE(game.downloadAll);
    downloaded("res/b.png");
    EXPECT_EQ(game.needLoadNum, 0);
    // Only the file that brings the count to zero completes the download. A file that comes later
    // raises no event.
    EXPECT_TRUE(game.downloadAll);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["file"].asString(), "res/b.png");
    downloaded("res/c.png");  // everything is in
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(NativeHooks, DownloadAllStateCountsWithoutATotal) {
    // This state alone lets the event through although no total was set. No count runs down to
    // zero here, so the download is not declared complete.
    game.isDownloadAllState = true;
    LuaEventListener::instance().raise(LUAEVENT_DOWNLOAD_SUCCESS, {"x.png"});
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(game.downloadAll);
}

TEST_F(NativeHooks, LastDownloadedFileInTheGameAsksForTheReward) {
    test::FakeGameServer server;
    std::string path, text;
    // The two strings are read in the order they stand in the request, the panel's path before the
    // text.
    server.accept().expect(plat::msg::cReqPushLuaTable, [&](plat::ByteArray& body) {
        path = body.readString();
        text = body.readString();
    });
    NetClient->connect("127.0.0.1", server.port());
    // The request travels over this connection, so it must be up before the last file is reported.
    ASSERT_TRUE(server.pumpUntil([] { return NetClient->_connected; }));

    // The reward is asked for from inside the game, so the flag is set before the file arrives;
    // TearDown clears it again.
    MAIN_IS_IN_GAME = true;
    game.setNeedLoadRes({{"res/last.png", 1, ""}});
    game.totalLoadNum = 1;
    // One file is left, so the single call below is the one that completes the download.
    game.needLoadNum = 1;
    downFileSuccess("res/last.png");
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
    EXPECT_EQ(path, "gui.PanelDownLoad.handlePanelData");
    EXPECT_EQ(text, "downall");
    // Completion must ask exactly once, since a second request would ask for the same reward
    // again.
    EXPECT_EQ(server.receivedCount(plat::msg::cReqPushLuaTable), 1u);
}

}  // namespace
}  // namespace app
