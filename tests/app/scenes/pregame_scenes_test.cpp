// The selection, creation, loading, reconnection and cross-server scenes, each driven
// on its own with stand-ins for the scenes it leads to.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/native_alert.h"
#include "platform/core/random.h"
#include "platform/native/native_game_scene.h"
#include "protocol/message_table.h"
#include "platform/net/socket_manager.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/tab_group.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/map.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/scenes/scene_create_role.h"
#include "src/app/scenes/scene_kuafu.h"
#include "src/app/scenes/scene_loading.h"
#include "src/app/scenes/scene_select_role.h"
#include "src/app/scenes/scene_waiting.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/platform/widget_helpers.h"

using namespace app;
namespace msg = plat::msg;

namespace {

// Runs the scenes that come before the game world one at a time, against a fake server and
// recorders in place of the scenes they lead to. SetUp puts the shared singletons and globals in a
// known state and installs the recorders; a test then fills NetClient or game, starts one scene
// with run, acts on it and moves frames on by hand. Where the scene led is read from asked,
// relogins or the running scene. Server answers come either over a real local socket, after
// connect, or as direct calls on the scene or NetClient.
class PregameScene : public ::testing::Test {
protected:
    // The resets come first so that no scene or alert of an earlier test is carried in. The empty
    // scene started last gives later replaceScene calls something to replace.
    void SetUp() override {
        plat::Director::instance().reset();
        plat::NativeAlert::instance().reset();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        installLayoutLoader();
        registerAllScreens();
        game = Game();
        MAIN_IS_IN_GAME = false;
        Const::init();
        // NetClient is a global that tests write to directly, so each test gets a new one and
        // TearDown destroys it.
        createNetClient();
        // Like the real login, the stand-in replaces the scene that asked for it.
        gameHooks().showLoginScene = [this] {
            ++relogins;
            plat::Director::instance().replaceScene(plat::Scene::create());
        };
        gameHooks().showSelectRoleScene = [this] { ++reselects; };
        for (const char* name : {"SceneCreateRole", "SceneLoading", "SceneSelectRole", "SceneNotice"})
            registerSceneClass(name, [this, name](bool) {
                asked.push_back(name);
                auto s = plat::Scene::create();
                s->setName(name);
                return s;
            });
        plat::Director::instance().runWithScene(plat::Scene::create());
    }
    // The hooks and scene factories hold a pointer to this fixture, so they are dropped before it
    // dies; one called later would write to freed memory. The socket is stopped before the
    // NetClient is destroyed.
    void TearDown() override {
        plat::SocketManager::instance().stopSocket();
        gameHooks().showLoginScene = nullptr;
        gameHooks().showSelectRoleScene = nullptr;
        // A test may have put its own loader here; clearing it keeps that one from reaching the
        // next test, whose SetUp installs the real loader again.
        scenes::layoutLoader() = nullptr;
        clearSceneRegistry();
        plat::NativeAlert::instance().reset();
        destroyNetClient();
        plat::Director::instance().reset();
    }
    void step(int n = 1) { plat::Director::instance().step(n); }
    // The extra frame lets the director carry out the replacement, so the scene is running when
    // this returns.
    void run(const plat::ScenePtr& s) {
        plat::Director::instance().replaceScene(s);
        step();
    }
    // Empty both when nothing runs and when the running scene has no name, so compare it with a
    // name that is expected, not with the empty string.
    std::string running() const {
        auto s = plat::Director::instance().getRunningScene();
        return s ? s->getName() : "";
    }
    // Connecting takes several frames, so the server is pumped until the client reports the
    // connection. False means that never happened; callers assert on it, since what follows needs
    // the socket.
    bool connect() {
        NetClient->connect("127.0.0.1", server.port());
        return server.pumpUntil([] { return NetClient->_connected; });
    }
    // The seed name is derived from the name but differs from it: role("a") has "seed-a". A scene
    // that mixed up the two would therefore fail the comparison.
    static NetChar role(const std::string& name, int job = 100, int gender = 200) {
        NetChar c;
        c.mName = name;
        c.mSeedName = "seed-" + name;
        c.mJob = job;
        c.mGender = gender;
        c.mLevel = 12;
        return c;
    }
    // Hands the client a map notice as if it had come from the server, with no socket involved.
    // The fields must be written in the order the parser reads them, and the rewind puts the read
    // position back at the message number. Callers choose just the map id; the rest is fixed.
    void mapEnter(const std::string& id) {
        plat::ByteArray b;
        b.writeShort(msg::cNotifyMapEnter);
        b.writeString(id);
        for (int i = 0; i < 4; ++i) b.writeInt(0);
        b.writeString("m");
        b.writeString("n");
        for (int i = 0; i < 3; ++i) b.writeInt(0);
        b.rewind();
        NetClient->ParseMsg(b);
    }

    test::FakeGameServer server;
    std::vector<std::string> asked;
    int relogins = 0, reselects = 0;
};

// Goes through the registry's scene rows, so a scene added there is checked without a change here.
// A layout that fails to load ends the test, because binding needs its root.
TEST_F(PregameScene, EveryLayoutHoldsTheNamesItsSceneLooksUp) {
    for (const ScreenRow* row : ScreenRegistry::instance().rowsOfKind(ScreenKind::Scene)) {
        auto root = UILuaLoader::load("uilayout/" + row->layout + ".uif");
        ASSERT_TRUE(root) << row->layout;
        EXPECT_TRUE(bindScreen(root, row->name)) << row->name;
    }
    // Each role slot carries its own labels and delete button.
    auto root = UILuaLoader::load("uilayout/SceneSelectRole.uif");
    for (int i = 1; i <= 3; ++i) {
        // Comparing the parent with the slot demands a direct child: a label found deeper down, or
        // missing and so null, fails for that slot. Slots are numbered from 1.
        auto box = scenes::child(root, "box_role_" + std::to_string(i));
        for (const char* n : {"lbl_name", "lbl_lv", "lbl_job", "lbl_plus", "imgMask", "btn_delete"})
            EXPECT_EQ(box->findByName(n) ? box->findByName(n)->getParent() : nullptr, box.get()) << i << n;
    }
}

// Each row names a widget to take out of the layout and another that stays in it. If the second
// can be found in the scene afterwards, the scene was built in spite of the gap.
TEST_F(PregameScene, ASceneWhoseLayoutLacksARequiredWidgetLogsOneLineAndBuildsNothing) {
    struct Case { const char* scene; const char* dropped; const char* kept; };
    const Case cases[] = {
        {"SceneLogin", "box_login", "img_bg"},
        {"SceneNotice", "list_type", "btn_enter"},
        {"SceneSelectServer", "btnEnterGame", "btnLogout"},
        {"SceneHealthNotice", "notice", "title"},
        {"SceneSelectRole", "btn_entergame", "btn_back"},
        {"SceneLoading", "labPer", "labDesp"},
    };
    for (const auto& c : cases) {
        std::string dropped = c.dropped;
        // Loads the real layout and removes one widget from it, so the missing name is the sole
        // difference. A layout that failed to load is passed on as null.
        scenes::layoutLoader() = [dropped](const std::string& file) -> plat::NodePtr {
            auto root = UILuaLoader::load(file);
            if (auto w = root ? root->findByName(dropped) : nullptr) w->removeFromParent();
            return root;
        };
        std::vector<std::string> lines;
        // Keeps just the lines about layouts, so other logging does not disturb the count of one.
        // The text is copied, as a string_view does not own what it shows.
        plat::log::setSink([&](std::string_view line) {
            if (line.find("uilayout/") != std::string_view::npos) lines.emplace_back(line);
        });
        auto scene = std::dynamic_pointer_cast<plat::Scene>(ScreenRegistry::instance().open(c.scene));
        ASSERT_TRUE(scene) << c.scene;
        run(scene);
        // The sink refers to the local vector, so it is taken down before the checks below and
        // before the vector goes out of scope at the end of the round.
        plat::log::setSink(nullptr);
        ASSERT_EQ(lines.size(), 1u) << c.scene;
        // For the first row the line has to contain: SceneLogin.uif: widget "box_login" is
        // missing.
        EXPECT_NE(lines[0].find(std::string(c.scene) + ".uif: widget \"" + c.dropped + "\" is missing"),
                  std::string::npos) << lines[0];
        EXPECT_FALSE(scene->findByName(c.kept)) << c.scene << " was half built";
    }
}

// Two roles for three slots cover both kinds of slot: slot 1 is chosen from the start, slot 2 can
// be tapped, and slot 3 is empty, showing its plus label and no delete button.
TEST_F(PregameScene, SelectionShowsTheRolesAndEntersWithTheChosenOne) {
    NetClient->_netChars = {role("战神"), role("法神", 101, 201)};
    auto scene = SceneSelectRole::create();
    run(scene);
    ASSERT_TRUE(scene->root());
    EXPECT_EQ(scene->_curCharTag, 1);
    EXPECT_EQ(scenes::getText(scenes::child(scene->root(), "box_role_2"), "lbl_name"), "法神");
    EXPECT_TRUE(scenes::isVisible(scenes::child(scene->root(), "box_role_3"), "lbl_plus"));
    EXPECT_FALSE(scenes::isVisible(scenes::child(scene->root(), "box_role_3"), "btn_delete"));
    scene->tapSlot(2);
    EXPECT_EQ(scene->_curCharTag, 2);
    // Set by hand, with no socket behind it, because entering while disconnected leads to the
    // login instead. It is put back to false at the end for the same reason.
    NetClient->_connected = true;
    scene->pushEnterGame();
    step(2);
    EXPECT_EQ(game.chrName, "法神");
    EXPECT_EQ(game.seedName, "seed-法神");
    // The role holds its job as the number 101, while game keeps it as text.
    EXPECT_EQ(game.job, "101");
    EXPECT_EQ(asked, std::vector<std::string>{"SceneLoading"});
    NetClient->_connected = false;
}

TEST_F(PregameScene, SelectionLeadsToCreationOrBackToLogin) {
    // Each row starts a new scene, does one thing and lists both outcomes. An empty asked with one
    // relogin, or the reverse, shows that the scene took one way out and not the two together.
    struct Case { const char* what; std::vector<NetChar> roles; std::function<void(SceneSelectRole&)> act;
                  std::vector<std::string> asked; int relogins; } cases[] = {
        {"no roles", {}, [](SceneSelectRole&) {}, {"SceneCreateRole"}, 0},
        {"empty slot", {role("a")}, [](SceneSelectRole& s) { s.tapSlot(3); }, {"SceneCreateRole"}, 0},
        {"enter while disconnected", {role("a")}, [](SceneSelectRole& s) { s.pushEnterGame(); }, {}, 1},
        {"socket error", {role("a")}, [](SceneSelectRole& s) { s.onSocketError(); }, {}, 1},
    };
    for (auto& c : cases) {
        // The recorders belong to the fixture and would otherwise add up from row to row.
        asked.clear();
        relogins = 0;
        NetClient->_netChars = c.roles;
        auto scene = SceneSelectRole::create();
        run(scene);
        c.act(*scene);
        step(2);
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(relogins, c.relogins) << c.what;
    }
}

// The deletion of "a" is cancelled and that of "b" confirmed. One request, carrying "b", proves
// that neither opening nor cancelling the dialog sends anything.
TEST_F(PregameScene, DeletingNeedsTheConfirmation) {
    ASSERT_TRUE(connect());
    // The check runs when the server reads the request, so a mismatch shows up during pumpScript,
    // not here.
    server.expect(msg::cReqDeleteCharacter, [](plat::ByteArray& b) { EXPECT_EQ(b.readString(), "b"); });
    NetClient->_netChars = {role("a"), role("b")};
    auto scene = SceneSelectRole::create();
    run(scene);
    auto confirm = scenes::child(scene->root(), "layer_confirm");
    ASSERT_TRUE(confirm);
    scene->pushDeleteRole("a");
    EXPECT_TRUE(confirm->isVisible());
    scene->cancelDelete();
    EXPECT_FALSE(confirm->isVisible());
    scene->pushDeleteRole("b");
    scene->confirmDelete();
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.receivedCount(msg::cReqDeleteCharacter), 1u);
    EXPECT_EQ(server.failure(), "");
}

// Three calls make two requests: the first is sent, the second falls while _pending is set and is
// dropped, and the third goes out once the answer has cleared it.
TEST_F(PregameScene, TapsWhileACreateRequestIsPendingSendNothing) {
    ASSERT_TRUE(connect());
    server.expect(msg::cReqCreateCharacter).send(msg::cResCreateCharacter, [](plat::ByteArray& b) {
        b.writeInt(103);
        b.writeString("");
    });
    auto scene = SceneCreateRole::create();
    run(scene);
    // These two events type a name as the edit box would: one opens the edit, the other commits
    // the text. They replace the name the scene drew itself.
    scene->onEditEvent("began", "张三");
    scene->onEditEvent("return", "张三");
    scene->createRole();
    scene->createRole();
    EXPECT_TRUE(scene->_pending);
    ASSERT_TRUE(server.pumpUntil([&] { return !scene->_pending; }));
    scene->createRole();  // the tap inside the answer's frame is still allowed afterwards
    // The refusal with 103 marks the name as taken, and the mark is still there after the next
    // tap.
    EXPECT_TRUE(scene->_isSameName);
    // Queued after the first answer has been handled, so this step can be met by the third call
    // alone.
    server.expect(msg::cReqCreateCharacter);
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.receivedCount(msg::cReqCreateCharacter), 2u);
}

// Once the server has accepted, the scene is on its way out: a further tap sends no
// second request, and a late refusal shows nothing before the loading scene comes.
TEST_F(PregameScene, AnAcceptedCreationSendsOneRequest) {
    ASSERT_TRUE(connect());
    server.expect(msg::cReqCreateCharacter).send(msg::cResCreateCharacter, [](plat::ByteArray& b) {
        b.writeInt(100);
        b.writeString("seed-new");
    });
    auto scene = SceneCreateRole::create();
    run(scene);
    scene->onEditEvent("began", "张三");
    scene->onEditEvent("return", "张三");
    scene->createRole();
    // game.newRole turns true when the client has taken in the acceptance; the tap and the refusal
    // below must come after that moment to count as late.
    ASSERT_TRUE(server.pumpUntil([] { return game.newRole; }));
    scene->createRole();
    // Called directly, since the server's script answers once. The record has the same 103 that
    // marks the name as taken while the scene is still waiting.
    scene->handleRoleCreated(CreateCharacterRecord{103, "", ""});
    EXPECT_FALSE(scene->_isSameName);
    EXPECT_FALSE(scene->alertShown());
    // The ticket request serves as an end mark. Messages on one connection arrive in the order
    // sent, so a second creation request would have been read before it and would appear in the
    // count below.
    server.readUntil(msg::cReqUpdateTicket);
    NetClient->UpdateTicket();
    ASSERT_TRUE(server.pumpScript());
    // Allows up to 20 frames for the change of scene and stops at the first one that shows it.
    for (int i = 0; i < 20 && running() != "SceneLoading"; ++i) step();
    EXPECT_EQ(running(), "SceneLoading");
    EXPECT_EQ(game.seedName, "seed-new");
    EXPECT_EQ(server.receivedCount(msg::cReqCreateCharacter), 1u);
}

// The name field draws the name once, with the label over the edit box, and what it
// draws is what creating sends: also after an edit the name rules refused.
TEST_F(PregameScene, TheNameIsDrawnOnceAndTheOneDrawnIsSent) {
    ASSERT_TRUE(connect());
    auto scene = SceneCreateRole::create();
    run(scene);
    auto label = std::dynamic_pointer_cast<plat::Text>(scenes::child(scene->root(), "lbl_editBoxText"));
    auto bg = scenes::child(scene->root(), "img_editBoxBg");
    ASSERT_TRUE(label && bg);
    // The edit box is looked for by type among the background's children.
    std::shared_ptr<plat::EditBox> edit;
    for (const auto& c : bg->getChildren())
        if (auto e = std::dynamic_pointer_cast<plat::EditBox>(c)) edit = e;
    ASSERT_TRUE(edit);
    // The names drawn: the label's and the box's own, each while it shows.
    auto drawn = [&] {
        // A list rather than one string, so a name drawn by label and box at once gives two
        // entries and fails. The label comes first.
        std::vector<std::string> out;
        if (label->isVisible()) out.push_back(label->getString());
        if (edit->getLabel()->isVisible()) out.push_back(edit->getDisplayedText());
        return out;
    };
    const std::string first = scene->shownName();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(drawn(), std::vector<std::string>{first}) << "a random name";
    edit->openKeyboard();
    edit->insertText("_x");
    EXPECT_EQ(drawn(), std::vector<std::string>{first + "_x"}) << "while typing, the box alone";
    edit->submit();
    EXPECT_EQ(drawn(), std::vector<std::string>{first}) << "a refused edit leaves the last valid name";
    // Compares with the name seen on the screen at the start, so neither the refused "_x" nor a
    // new random name may reach the server.
    server.expect(msg::cReqCreateCharacter, [first](plat::ByteArray& b) { EXPECT_EQ(b.readString(), first); });
    scene->createRole();
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
    edit->openKeyboard();
    while (!edit->getText().empty()) edit->deleteBackward();
    edit->submit();
    // Two entries here: the label is visible again but empty, and the box shows its placeholder.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"", "请输入角色姓名"})) << "an empty field shows its placeholder";
}

TEST_F(PregameScene, RandomNamesFollowTheNameTables) {
    ASSERT_FALSE(Const::familyName.empty());
    // Indexed by gender, 1 or 2, so entry 0 stays empty.
    std::set<std::string> firstOfGender[3];
    for (int g = 1; g <= 2; ++g)
        for (const auto& n : Const::firstName.at(g)) firstOfGender[g].insert(n);
    // A fixed seed draws the same names on each run, so a failure can be repeated.
    plat::Random::instance().seed(11);
    // Constructed directly and not run: randomName is called on the bare object, with the gender
    // set through its field.
    SceneCreateRole scene;
    for (int gender = 1; gender <= 2; ++gender) {
        scene._curGender = gender;
        for (int i = 0; i < 60; ++i) {
            std::string name = scene.randomName();
            EXPECT_FALSE(nameRefusal(name)) << name;
            bool fromTable = false;
            for (size_t list = 0; list < Const::familyName.size() && !fromTable; ++list)
                for (const auto& family : Const::familyName[list]) {
                    // rfind with position 0 matches at the start only, which makes it a test for a
                    // prefix.
                    if (name.rfind(family, 0) != 0) continue;
                    // What is left after the family name decides. From the first list it must be a
                    // given name of the current gender; from a later list nothing may be left, as
                    // those entries are whole names.
                    std::string rest = name.substr(family.size());
                    // Only the first list of family names takes a given name of the gender.
                    fromTable = list == 0 ? firstOfGender[gender].count(rest) > 0 : rest.empty();
                    // Without a match the search goes on, because one family name can be the
                    // beginning of another and the shorter may be tried first.
                    if (fromTable) break;
                }
            EXPECT_TRUE(fromTable) << name << " gender " << gender;
            EXPECT_EQ(scene.shownName(), name);
        }
    }
}

TEST_F(PregameScene, TwoNewcomersSeldomDrawTheSameRandomName) {
    // Two players of either gender each take the first name offered; a clash is "名称已存在"
    // for the second. With a handful of complete names about one pair in thirty clashed.
    plat::Random::instance().seed(5);
    SceneCreateRole first, second;
    const int pairs = 2000;
    int clashes = 0;
    for (int i = 0; i < pairs; ++i) {
        // The two formulas run through the four gender pairs: i = 0, 1, 2, 3 gives (1,1), (2,1),
        // (1,2), (2,2). Over 2000 rounds each pair comes up 500 times.
        first._curGender = 1 + i % 2;
        second._curGender = 1 + (i / 2) % 2;
        if (first.randomName() == second.randomName()) ++clashes;
    }
    // 2000 / 200 is 10, so at most 9 clashes pass, under half a percent. One in thirty would be
    // about 66.
    EXPECT_LT(clashes, pairs / 200) << "pairs drawing the same name, of " << pairs;
}

TEST(NameTables, EveryCompleteNameIsAcceptedAndListedOnce) {
    // Starts at 1 because list 0 holds family names that still need a given name. Duplicates are
    // looked for within one list, not across lists, and the message counts lists from 1.
    for (size_t list = 1; list < Const::familyName.size(); ++list) {
        std::set<std::string> seen;
        for (const auto& name : Const::familyName[list]) {
            EXPECT_FALSE(nameRefusal(name)) << name;
            EXPECT_TRUE(seen.insert(name).second) << name << " twice in list " << list + 1;
        }
    }
}

TEST_F(PregameScene, LoadingReachesEachMilestoneWhenItsStageEnds) {
    // The loaders are global, so the copy is put back at the end for the tests that follow.
    LoadingResources saved = loadingResources();
    std::vector<std::pair<std::string, double>> sheets;
    std::vector<std::string> biz;
    // The loaders below read the progress through this pointer. It is filled after create() and
    // before run(), so no sheet may be loaded until the scene runs.
    SceneLoading* scene = nullptr;
    loadingResources().loadImage = [](const std::string&, std::function<void()> done, const plat::NodeRef&) { done(); };
    // done() comes first, so the percentage noted is the one reached when the sheet has finished.
    // This also needs the next sheet to start after done() returns; started inside it, that sheet
    // would be listed ahead of this one.
    loadingResources().loadSheet = [&](const std::string& s, std::function<void()> done, const plat::NodeRef&) {
        done();
        sheets.push_back({s, scene->_percent});
    };
    // Both kinds of file go into one list, so their order relative to each other is checked too.
    // Group 0 with "biz/npc.biz" is noted as "0biz/npc.biz".
    loadingResources().loadBiz = [&](int group, const std::string& f) { biz.push_back(std::to_string(group) + f); };
    loadingResources().loadDiff = [&](int group, const std::string& f) { biz.push_back(std::to_string(group) + f); };
    game.chrName = "战神";
    game.seedName = "s";
    auto s = SceneLoading::create();
    scene = s.get();
    run(s);
    for (int i = 0; i < 40 && !scene->_loaded; ++i) step();
    ASSERT_TRUE(scene->_loaded);
    const std::vector<std::pair<std::string, double>> milestones = {
        {"uipic/MainUI", 50}, {"uipic/CommonUI", 55}, {"uipic/PanelBg", 60},
        {"uipic/tips", 87},   {"fonts/UIAlertAttrPlus", 88}, {"uipic/buff", 89},
    };
    EXPECT_EQ(sheets, milestones);
    const std::vector<std::string> order = {"0biz/cloth.biz",   "0biz/npc.biz",     "1biz/weapon.biz",
                                            "3biz/wing.biz",    "0biz/monster.biz", "0biz/mondiff.diz",
                                            "4biz/effdiff.diz", "4biz/effect.biz"};
    EXPECT_EQ(biz, order);
    loadingResources() = saved;
}

TEST_F(PregameScene, LoadingOpensTheWorldOnceTheMapIsKnown) {
    ASSERT_TRUE(connect());
    LoadingResources saved = loadingResources();
    // Images and sheets finish at once here, so what holds the scene back is the map and not the
    // loading.
    loadingResources().loadImage = [](const std::string&, std::function<void()> done, const plat::NodeRef&) { done(); };
    loadingResources().loadSheet = [](const std::string&, std::function<void()> done, const plat::NodeRef&) { done(); };
    game.chrName = "战神";
    game.seedName = "s";
    auto scene = SceneLoading::create();
    run(scene);
    step(40);
    EXPECT_EQ(plat::Director::instance().getRunningScene(), scene);  // no map yet: keeps waiting
    mapEnter("v001");
    step(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<plat::NativeGameScene>(plat::Director::instance().getRunningScene()));
    loadingResources() = saved;
}

// Runs the waiting scene through two refusals, which lead to the login, and one success, which
// opens the world. The answers are passed straight to its handlers.
TEST_F(PregameScene, ReconnectionAnswers) {
    ASSERT_TRUE(connect());
    struct Case { const char* what; std::function<void(SceneWaiting&)> act; int relogins; bool world; } cases[] = {
        {"refused authentication", [](SceneWaiting& s) { s.onAuth(app::AuthenticateRecord{101}); }, 1, false},
        {"refused enter", [](SceneWaiting& s) { s.onResEnterGame(plat::Value(plat::ValueMap{{"result", 105}})); }, 1, false},
        {"entered, map follows", [this](SceneWaiting& s) {
             // The accepted answer and the map notice come in the same frame; the six frames after
             // it leave time for the change to the world.
             s.onResEnterGame(plat::Value(plat::ValueMap{{"result", 100}}));
             mapEnter("v001");
         }, 0, true},
    };
    for (auto& c : cases) {
        relogins = 0;
        // A row may leave the client disconnected, and the waiting scene needs a connection at its
        // start, as the next test shows.
        if (!NetClient->_connected) {
            ASSERT_TRUE(connect());
        }
        auto scene = SceneWaiting::create();
        run(scene);
        step(2);
        c.act(*scene);
        step(6);
        EXPECT_EQ(relogins, c.relogins) << c.what;
        EXPECT_EQ(bool(std::dynamic_pointer_cast<plat::NativeGameScene>(plat::Director::instance().getRunningScene())),
                  c.world) << c.what;
    }
}

// connect() is not called, so there is no connection to wait on. The frame inside run does not yet
// lead to the login; six more do, and just once.
TEST_F(PregameScene, ReconnectionWithoutASocketLeavesAtTheFirstPoll) {
    auto scene = SceneWaiting::create();
    run(scene);
    EXPECT_EQ(relogins, 0);
    step(6);
    EXPECT_EQ(relogins, 1);
}

TEST_F(PregameScene, AccountOnlineRetriesTheEnterOnceAfterFiveSeconds) {
    ASSERT_TRUE(connect());
    // The script is in the order the client has to send: authentication, then the enter request.
    // The second is met by the retry after the alert.
    server.expect(msg::cReqAuthenticate).expect(msg::cReqEnterGame);
    auto scene = SceneWaiting::create();
    run(scene);
    step(2);
    scene->onResEnterGame(plat::Value(plat::ValueMap{{"result", 103}}));
    ASSERT_TRUE(plat::NativeAlert::instance().hasPending());
    EXPECT_EQ(plat::NativeAlert::instance().pending()->message, "当前账号在线");
    plat::NativeAlert::instance().answer(1);
    // 190 frames at 40 a second. The last quarter second is left to pumpScript, which has to see
    // the request arrive.
    step(190);  // 4.75 s
    EXPECT_EQ(server.receivedCount(msg::cReqEnterGame), 0u);
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
    EXPECT_EQ(server.receivedCount(msg::cReqEnterGame), 1u);
}

TEST_F(PregameScene, CrossServerConnectsByModeAndStopsPromptingOnceInTheGame) {
    // The state and address must be in NetClient before the scene is created, since the check
    // right after create() already depends on them. The port is kept as text.
    NetClient->kuaFuState = true;
    KuaFuInfo info;
    info.kuafuip = "127.0.0.1";
    info.kuafuport = std::to_string(server.port());
    NetClient->kuaFuInfo = info;
    auto scene = SceneKuaFu::create();
    EXPECT_TRUE(scene->goingToCrossServer());
    run(scene);
    step(2);
    EXPECT_EQ(scenes::getText(scene, "lbl_hint"), "正在跨服，请稍等");
    server.accept().expect(msg::cReqKuafuAuth);
    ASSERT_TRUE(server.pumpScript(200));
    // The bar fills in about 2.5 s; 5 s later the retry dialog, unless the game started.
    MAIN_IS_IN_GAME = true;
    // 360 frames are 9 s, past the 7.5 s at which the dialog would be due.
    step(40 * 9);
    EXPECT_FALSE(plat::NativeAlert::instance().hasPending());
    MAIN_IS_IN_GAME = false;
    // Called directly to bring up the dialog, which needs the flag to be false at that moment.
    scene->wait();
    ASSERT_TRUE(plat::NativeAlert::instance().hasPending());
    // The game starts while the dialog is still open. Answer 2, which outside the game goes back
    // to the login, must then do nothing.
    MAIN_IS_IN_GAME = true;
    plat::NativeAlert::instance().answer(2);
    EXPECT_EQ(relogins, 0);
    // The world opens once the server names the map.
    mapEnter("k001");
    step(6);
    EXPECT_TRUE(std::dynamic_pointer_cast<plat::NativeGameScene>(plat::Director::instance().getRunningScene()));
}

// The counterpart of the test above: the flag stays false, so the dialog comes up by itself and
// both of its answers take effect.
TEST_F(PregameScene, CrossServerRetryDialogAnswersOutsideTheGame) {
    NetClient->kuaFuState = true;
    KuaFuInfo info;
    info.kuafuip = "127.0.0.1";
    info.kuafuport = std::to_string(server.port());
    NetClient->kuaFuInfo = info;
    auto scene = SceneKuaFu::create();
    run(scene);
    step(2);
    server.accept().expect(msg::cReqKuafuAuth);
    ASSERT_TRUE(server.pumpScript(200));
    // The bar fills in about 2.5 s; 5 s later, still outside the game, the retry dialog.
    MAIN_IS_IN_GAME = false;
    step(40 * 9);
    auto& alerts = plat::NativeAlert::instance();
    ASSERT_TRUE(alerts.hasPending());
    EXPECT_EQ(alerts.pending()->message, "连接失败，是否需要重试？");

    // "确定": connects again by the trip's mode, and asks again if nothing comes of it.
    server.accept().expect(msg::cReqKuafuAuth);
    alerts.answer(1);
    ASSERT_TRUE(server.pumpScript(200));
    EXPECT_EQ(server.failure(), "");
    EXPECT_EQ(relogins, 0);
    EXPECT_FALSE(alerts.hasPending());
    // 240 frames are 6 s, enough for the dialog's 5 s wait to run out again after a retry that
    // brought no game.
    step(40 * 6);
    ASSERT_TRUE(alerts.hasPending());

    // "重新登录": back to the login.
    alerts.answer(2);
    EXPECT_EQ(relogins, 1);
}

}  // namespace

namespace {

// The gender buttons are tabs of their group: a tap reaches the scene through the
// group, moves the highlight and untouchable mark, and a tap on the chosen one is none.
TEST_F(PregameScene, GenderTabsSelectThroughTheirGroup) {
    auto scene = SceneCreateRole::create();
    run(scene);
    auto group = std::dynamic_pointer_cast<plat::GuiTabGroup>(scenes::child(scene->root(), "tab_gender"));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->getTabs().size(), 2u);
    // Looks the button up in the group itself, so one placed elsewhere in the scene would not be
    // found.
    auto button = [&](int g) {
        auto b = std::dynamic_pointer_cast<plat::Button>(group->getChildByName("btn_gender_" + std::to_string(g)));
        EXPECT_TRUE(b) << g;
        return b;
    };
    struct Case {
        int tap, gender;
    } cases[] = {{2, 2}, {2, 2}, {1, 1}, {2, 2}};
    // The second round taps the gender already chosen and must leave everything as it was; the
    // later ones go back and forth to show that marks are removed as well as set.
    for (const Case& c : cases) {
        ASSERT_TRUE(plat::testing::tapWidget(*scene, "btn_gender_" + std::to_string(c.tap)));
        EXPECT_EQ(scene->_curGender, c.gender) << "tap " << c.tap;
        ASSERT_TRUE(group->getSelectedTab());
        EXPECT_EQ(group->getSelectedTab()->getName(), "btn_gender_" + std::to_string(c.gender));
        for (int g = 1; g <= 2; ++g) {
            // The two marks are opposites: after a tap on 2, button 2 is highlighted and closed to
            // touches, while button 1 is plain and can be tapped.
            EXPECT_EQ(button(g)->isTouchEnabled(), g != c.gender) << "tap " << c.tap << " button " << g;
            EXPECT_EQ(button(g)->isHighlighted(), g == c.gender) << "tap " << c.tap << " button " << g;
        }
    }
}

}  // namespace
