/*
 * Checks the path a player takes before the game: test login, then the notice scene with its
 * announcements, then server selection. Two plain tests cover the announcement parser and the
 * layout files; the rest run real scenes through a fixture that installs the layout loader and the
 * scene classes. State passes between scenes through annc.json, the stored server list, the global
 * game object and UserConfig, so a test prepares what its scene reads before replacing the scene.
 * After a replaceScene a few steps must run before the new scene and its widgets are looked up.
 */
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "platform/core/native_alert.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/game.h"
#include "src/app/scenes/pregame_screens.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/startup/screen_list.h"
#include "src/app/scenes/scene_login.h"
#include "src/app/scenes/scene_notice.h"
#include "src/app/scenes/scene_select_server.h"
#include "src/app/ui/layout_records.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITableView.h"
#include "src/app/user_config.h"
#include "tests/support/app_fixture.h"

namespace app {
namespace {

// Pieces are split at ### and title from body at |||. The piece count includes pieces that give no
// announcement: "A|||a###" has an empty piece after its separator, so it counts 2 but lists 1, and
// the empty text counts 1 and lists none. A third field, as in "T|||x|||y", is dropped.
TEST(Announcements, PiecesAndParts) {
    struct Case {
        std::string text;
        std::vector<Announcement> annc;
        size_t pieces;
    };
    const Case cases[] = {
        {"A|||a###B|||b", {{"A", "a"}, {"B", "b"}}, 2},
        {"A|||a###", {{"A", "a"}}, 2},
        {"T|||x|||y", {{"T", "x"}}, 1},
        // Backslashes and quotes stay as stored.
        {"Q|||say \\\"hi\\\" C:\\dir", {{"Q", "say \\\"hi\\\" C:\\dir"}}, 1},
        {"", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto [annc, pieces] = parseAnnouncements(c.text);
        EXPECT_EQ(annc, c.annc);
        EXPECT_EQ(pieces, c.pieces);
    }
    // A stored text of thousands of tiny pieces lists the first ones only: each is a row.
    std::string many;
    // Every pass adds one full announcement plus its separator, so without the cap the list would
    // hold 8000 entries. The piece count stops at the same cap.
    for (int i = 0; i < 8000; ++i) many += "t|||c###";
    auto [annc, pieces] = parseAnnouncements(many);
    EXPECT_EQ(annc.size(), kMaxAnnouncements);
    EXPECT_EQ(pieces, kMaxAnnouncements);
}

TEST(PregameLayouts, EveryLayoutParsesWithItsWidgets) {
    // Keyed by layout name; each list holds widget names that must occur in the layout's records.
    // The check reads records only and builds no nodes.
    const std::map<std::string, std::vector<std::string>> needs = {
        {"SceneLogin", {"img_bg", "box_login", "Text_Prompt"}},
        {"SceneHealthNotice", {"title", "notice"}},
        {"SceneNotice", {"Image_Bg", "box_annc", "btn_enter", "list_type", "scroll_annc"}},
        {"SceneSelectServer", {"serverListBg", "img_left", "img_right", "panelLogin", "Image_1", "btnLogout",
                               "btnEnterGame", "btnSelectServer", "lblServerName", "panelServerList",
                               "btnLastServer", "lblSVRLast", "imgSVRStatus", "listServer", "Panel_Connect",
                               "Text_Connect", "lblSVRName", "img_role_num_bg", "lbl_role_num"}},
    };
    for (auto [name, widgets] : needs) {
        // Server selection has two layouts that must hold the same widgets, so its second pass
        // reads SceneSelectServer2. For the other names both entries are equal and the same file
        // is simply read twice.
        for (const std::string& file : {name, name == "SceneSelectServer" ? std::string("SceneSelectServer2") : name}) {
            SCOPED_TRACE(file);
            auto records = readLayoutFile(std::string(SOURCE_ROOT) + "/res/uilayout/" + file + ".uif");
            // The loop below dereferences the records, so a file that fails to parse has to end
            // the test here.
            ASSERT_TRUE(records);
            for (const auto& w : widgets) {
                bool found = false;
                for (const auto& r : *records) found = found || r.view(LayoutKey::n) == w;
                EXPECT_TRUE(found) << w;
            }
        }
    }
}

// Fixture for tests that run whole scenes. It adds the resource folder to the search path and
// makes layouts load through UILuaLoader, on top of what AppFixture prepares.
class PregameSceneTest : public test::AppFixture {
protected:
    void SetUp() override {
        test::AppFixture::SetUp();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        // layoutLoader() gives access to a shared slot, which outlives the test; TearDown empties
        // it again so that later tests do not inherit this loader.
        scenes::layoutLoader() = [](const std::string& f) -> plat::NodePtr { return UILuaLoader::load(f); };
        registerAllScreens();
        for (const char* name : {"SceneLogin", "SceneHealthNotice", "SceneNotice", "SceneSelectServer", "SceneSelectServer2"})
            setSceneClass(name, scenes::sceneClassOf(name));
    }
    void TearDown() override {
        scenes::layoutLoader() = nullptr;
        test::AppFixture::TearDown();
    }
    template <class T>
    std::shared_ptr<T> running() {
        // The cast gives null when a scene of another type is running, so the same call fetches
        // the scene and tells which one is up.
        return std::dynamic_pointer_cast<T>(director().getRunningScene());
    }
};

// Calls doTestLogin directly, without taps. The first call has an account but no password and must
// stay on the login scene with the prompt visible; only the second, with both fields filled, may
// go on.
TEST_F(PregameSceneTest, DesktopTestLoginNeedsBothFieldsAndKeepsOnlyTheAccount) {
    director().replaceScene(SceneLogin::create());
    step(2);
    auto login = running<SceneLogin>();
    ASSERT_TRUE(login && login->accountBox() && login->passwordBox());
    login->accountBox()->setText("tester");
    login->doTestLogin();
    step(2);
    ASSERT_TRUE(running<SceneLogin>());
    EXPECT_TRUE(find("Text_Prompt")->isVisible());
    login->passwordBox()->setText("secret");
    backend();
    login->doTestLogin();
    login->doTestLogin();  // a second press while the backend answers
    // The reply arrives while frames are pumped, so the test waits for the notice scene instead of
    // stepping a fixed number of frames.
    ASSERT_TRUE(pumpUntil([&] { return running<SceneNotice>() != nullptr; }));
    // Two presses but one request: a login already under way has to swallow the second press.
    EXPECT_EQ(backend().requestCount(testsupport::FakeLoginBackend::kLoginPath), 1u);
    EXPECT_EQ(game.gameKey, "tester");
    EXPECT_EQ(game.serverPort, 7001);
    EXPECT_EQ(UserConfig->getConf("LastAccount").toString(), "tester");
    // Searching the value's whole JSON finds the password under whatever key it might have been
    // stored.
    EXPECT_EQ(UserConfig->getConf("LastAccount").toJson().find("secret"), std::string::npos);
}

// The desktop login driven by taps and typing, as a player would.
TEST_F(PregameSceneTest, TappedTestLoginPromptsForEmptyFieldsAndStoresNoPassword) {
    // Taps the named box, checks that it took the focus, empties it and types the text. A failed
    // ASSERT leaves only this lambda, not the test that calls it.
    auto typeInto = [&](const std::string& box, const std::string& text) {
        ASSERT_TRUE(tap(box)) << box;
        auto edit = plat::EditBox::focused();
        ASSERT_TRUE(edit && edit->getName() == box) << box;
        while (!edit->getText().empty()) edit->deleteBackward();
        edit->insertText(text);
    };
    struct Case {
        const char *account, *password;
    };
    // The order exercises the clearing in typeInto: the third case must delete the "tester" typed
    // by the second, or both fields would be filled and the login would go through.
    const Case empty[] = {{"", ""}, {"tester", ""}, {"", "secret"}};
    director().replaceScene(SceneLogin::create());
    step(2);
    ASSERT_TRUE(running<SceneLogin>());
    for (const auto& c : empty) {
        SCOPED_TRACE(std::string(c.account) + "/" + c.password);
        typeInto("edit_account", c.account);
        typeInto("edit_password", c.password);
        ASSERT_TRUE(tap("btnTestLogin"));
        auto prompt = find("Text_Prompt");
        ASSERT_TRUE(prompt->isVisible());
        EXPECT_EQ(scenes::getText(running<SceneLogin>()->root(), "Text_Prompt"), SceneLogin_Account_Empty);
        // Read anew for each case, right after the tap, so the rise is measured from wherever the
        // prompt starts this time.
        float y = prompt->getPosition().y;
        step(40);  // the prompt rises for 0.8 s, then goes
        EXPECT_FALSE(prompt->isVisible());
        // The prompt has risen 50 units by the time it hides; the tolerance of 2.5 allows for
        // movement between the tap and the reading of y.
        EXPECT_NEAR(prompt->getPosition().y - y, 50, 2.5);
        EXPECT_TRUE(running<SceneLogin>());
        // Even the case with an account but no password must store nothing: the account is
        // remembered only once a login is accepted for sending.
        EXPECT_TRUE(UserConfig->getConf("LastAccount").isNil());
    }
    typeInto("edit_account", "tester");
    typeInto("edit_password", "secret");
    ASSERT_TRUE(tap("btnTestLogin"));
    ASSERT_TRUE(pumpUntil([&] { return running<SceneNotice>() != nullptr; }));

    // Back at login the account is offered again; the password is nowhere on the device.
    director().replaceScene(SceneLogin::create());
    step(2);
    auto login = running<SceneLogin>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->accountBox()->getText(), "tester");
    EXPECT_EQ(login->passwordBox()->getText(), "");
    // The search for "tester" gives the next check its worth: it proves that the stored text was
    // really read, so the missing "secret" is not just the result of an empty string.
    std::string stored = storedSettingsText();
    EXPECT_NE(stored.find("tester"), std::string::npos);
    EXPECT_EQ(stored.find("secret"), std::string::npos);
}

// The test login asks the test backend as the host's central login would: its
// announcements reach the notice scene; without them the scene still comes.
TEST_F(PregameSceneTest, TestLoginStoresTheBackendsAnnouncementsAndGoesOnWithout) {
    // Each case pairs a backend behaviour with the titles the notice must list. An empty titles
    // list still requires the notice scene to appear.
    struct Case {
        const char* what;
        std::optional<testsupport::FakeLoginBackend::Reply> reply;  // none: the default
        bool reachable;
        std::vector<std::string> titles;
    } cases[] = {
        {"the backend's announcements", {}, true, {"A", "B"}},
        {"a refused login", testsupport::FakeLoginBackend::Reply{200, R"({"code":1,"message":"no"})"}, true, {}},
        {"a server error", testsupport::FakeLoginBackend::Reply{500, ""}, true, {}},
        {"no backend", {}, false, {}},
    };
    // This text is what the default reply carries, so only the first case delivers it; the refused
    // login, the error and the unreachable address all end with no titles.
    backend().setAnnc("A|||a###B|||b");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Order matters: a write still pending from the previous case could otherwise recreate
        // annc.json after it was removed, and its titles would show up in this case.
        plat::FileWriter::instance().waitForWrites();  // the last case's file is written
        plat::FileUtils::instance().removeFile(writablePath() + "annc.json");
        // A reply set for one case stays in force until cleared, so every case either replaces it
        // or returns to the default.
        if (c.reply) backend().setReply(testsupport::FakeLoginBackend::kLoginPath, *c.reply);
        else backend().clearReply(testsupport::FakeLoginBackend::kLoginPath);
        loginSettings().backendUrl = c.reachable ? backend().baseUrl() : "http://127.0.0.1:1";
        // The announcements are also held in memory; emptying the list keeps the titles of the
        // first case out of the later ones.
        game.annc = plat::Value::list();
        director().replaceScene(SceneLogin::create());
        step(2);
        running<SceneLogin>()->accountBox()->setText("tester");
        running<SceneLogin>()->passwordBox()->setText("secret");
        running<SceneLogin>()->doTestLogin();
        ASSERT_TRUE(pumpUntil([&] { return running<SceneNotice>() != nullptr; }));
        step(2);
        auto list = std::dynamic_pointer_cast<plat::ListView>(find("list_type"));
        ASSERT_TRUE(list);
        std::vector<std::string> titles;
        // Only buttons carry a title here; an item of another type is passed over instead of being
        // counted as an announcement.
        for (const auto& row : list->getItems())
            if (auto b = std::dynamic_pointer_cast<plat::Button>(row)) titles.push_back(b->getTitleText());
        EXPECT_EQ(titles, c.titles);
    }
}

// The layout's row template is no row: it never shows, with or without the file.
TEST_F(PregameSceneTest, NoticeRowsAreTheAnnouncementsOnly) {
    // A missing file and an empty one are separate cases, told apart by nullopt and "". Both must
    // give no rows, and the trailing separator in the third must not add a second one.
    struct Case {
        std::optional<std::string> file;
        size_t rows;
    } cases[] = {{std::nullopt, 0}, {"", 0}, {"A|||a###", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.value_or("(no file)"));
        // Removed in each round so that the case without a file does not read one left by an
        // earlier test step.
        plat::FileUtils::instance().removeFile(writablePath() + "annc.json");
        if (c.file) plat::FileUtils::instance().writeStringToFile(*c.file, writablePath() + "annc.json");
        director().replaceScene(SceneNotice::create());
        step(2);
        auto list = std::dynamic_pointer_cast<plat::ListView>(find("list_type"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->getItems().size(), c.rows);
        EXPECT_FALSE(find("btn_annc_row")) << "the template";
    }
}

// Starts at the notice scene, so the file and the game key that a login would have left are set by
// hand. The text ends in a separator and so has three pieces, but only two announcements:
// annc_row2 exists and annc_row3 does not.
TEST_F(PregameSceneTest, NoticeListsTitlesAndEntersServerSelection) {
    plat::FileUtils::instance().writeStringToFile("A|||a###B|||b###", writablePath() + "annc.json");
    game.gameKey = "tester";
    director().replaceScene(SceneNotice::create());
    step(2);
    ASSERT_TRUE(running<SceneNotice>());
    EXPECT_EQ(game.annc.size(), 2u);
    EXPECT_TRUE(find("annc_row2"));
    EXPECT_FALSE(find("annc_row3"));
    EXPECT_TRUE(find("rich_annc"));
    running<SceneNotice>()->doLogin();
    step(3);
    EXPECT_TRUE(running<SceneSelectServer>());
}

// Cells are numbered by position from 1, not by server id: ids 1, 2 and 5 give server_cell3 for
// the last one. The server chosen at the start is reported by id, here 5, both the last record and
// the highest id.
TEST_F(PregameSceneTest, EveryServerGetsACell) {
    plat::Value list = plat::Value::list();
    for (int id : {1, 2, 5}) list.push(backend().serverRecord(id, "s" + std::to_string(id), "127.0.0.1", 1));
    writeServerList(list);
    director().replaceScene(SceneSelectServer::create());
    step(2);
    ASSERT_TRUE(running<SceneSelectServer>());
    EXPECT_TRUE(find("server_cell3"));
    EXPECT_EQ(running<SceneSelectServer>()->chosenId(), plat::Value(5));
}


// A list of five hundred servers costs one screen of cells, built and kept; the last
// server is reached by scrolling.
TEST_F(PregameSceneTest, AHugeServerListBuildsOnlyTheCellsInView) {
    constexpr int kServers = 500;
    plat::Value list = plat::Value::list();
    for (int id = 1; id <= kServers; ++id) list.push(backend().serverRecord(id, "s" + std::to_string(id), "127.0.0.1", 1));
    writeServerList(list);
    director().replaceScene(SceneSelectServer::create());
    step(2);
    auto scene = running<SceneSelectServer>();
    ASSERT_TRUE(scene);
    // Opens the server list first; the cells are counted only after it has had two steps to build.
    scene->onSelectServer();
    step(2);
    // Counts the nodes below the scene root whose name starts with server_cell. The walk is a
    // std::function because a lambda held in an auto variable could not call itself by name.
    auto cells = [&] {
        int n = 0;
        std::function<void(const plat::Node&)> walk = [&](const plat::Node& node) {
            if (node.getName().rfind("server_cell", 0) == 0) ++n;
            for (const auto& c : node.getChildren()) walk(*c);
        };
        walk(*scene->root());
        return n;
    };
    // The lower bound keeps the upper one honest, since a list that built nothing would also stay
    // below 40.
    EXPECT_GT(cells(), 0);
    EXPECT_LE(cells(), 40);
    EXPECT_TRUE(find("server_cell1"));
    auto grid = std::dynamic_pointer_cast<UITableView>(scenes::child(scene->root(), "listServer"));
    ASSERT_TRUE(grid);
    // Indexes count from 1, so the total is the index of the last server, and its cell is
    // server_cell500.
    grid->autoMoveToIndex(grid->total());
    step(20);
    EXPECT_TRUE(find("server_cell" + std::to_string(kServers)));
    // Counted again after the scroll: cells that left the view must be reused or dropped, not
    // added to the new ones.
    EXPECT_LE(cells(), 40);
}

// What one list cell shows, in both scenes: the state icon, the character badge and the
// new-server mark, with the variant's version rule.
TEST_F(PregameSceneTest, ServerCellsShowStateBadgeAndNewMark) {
    struct Rec {
        int id, status;
        std::string socket;
        int isNew, role, sequence;
    };
    // Record 1 has isNew 1 and characters; record 2 has no socket and sequence 1; record 3 has
    // isNew 2 and sequence 2. Together they separate the icon, badge and mark rules.
    const Rec recs[] = {{1, 1, "127.0.0.1:7001", 1, 2, 2}, {2, 3, "", 2, 0, 1}, {3, 4, "127.0.0.1:7001", 2, 0, 2}};
    plat::Value list = plat::Value::list();
    for (const auto& r : recs) {
        plat::Value v = plat::Value::map();
        v.set("serverId", r.id);
        v.set("id", r.id);
        v.set("name", "s" + std::to_string(r.id));
        v.set("status", r.status);
        v.set("socket", r.socket);
        v.set("isNew", r.isNew);
        v.set("role", r.role);
        v.set("sequence", r.sequence);
        list.push(v);
    }
    writeServerList(list);
    struct Want {
        bool variant;
        int cell;
        std::string name, icon;
        bool badge, mark;
    };
    // The plain scene marks isNew 1, so cell 1; the variant marks isNew 2, so cell 3. Cell 2 also
    // has isNew 2, but its sequence is 1 and the variant shows a fixed text in place of its name,
    // without a mark. The badge follows role in both scenes: 2 shows it, 0 hides it.
    const Want wants[] = {
        {false, 1, "s1", "img_svr_status1", true, true},
        {false, 2, "s2", "img_svr_status0", false, false},
        {false, 3, "s3", "img_svr_status1", false, false},
        {true, 1, "s1", "img_svr_status1", true, false},
        {true, 2, "非此版本大区", "img_svr_status0", false, false},
        {true, 3, "s3", "img_svr_status1", false, true},
    };
    for (bool variant : {false, true}) {
        director().replaceScene(SceneSelectServer::create(variant));
        step(2);
        auto scene = running<SceneSelectServer>();
        ASSERT_TRUE(scene);
        for (const auto& w : wants) {
            if (w.variant != variant) continue;
            SCOPED_TRACE(std::string(variant ? "variant " : "") + "cell " + std::to_string(w.cell));
            // Ids run 1 to 3 in list order, so here the cell number and the server id agree.
            auto cell = scenes::child(scene->root(), "server_cell" + std::to_string(w.cell));
            ASSERT_TRUE(cell);
            EXPECT_EQ(scenes::getText(cell, "lblSVRName"), w.name);
            auto icon = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(cell, "imgSVRStatus"));
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->getImage().name, w.icon);
            EXPECT_EQ(scenes::isVisible(cell, "img_role_num_bg"), w.badge);
            auto mark = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(cell, "imgSVRTag"));
            // A cell without the mark's node and one whose node is hidden both count as unmarked.
            EXPECT_EQ(mark && mark->isVisible(), w.mark);
            if (w.mark) {
                // Image and height both depend on the scene: img_svr_tag1 at y 35 in the plain
                // one, img_svr_tag2 at y 0 in the variant.
                EXPECT_EQ(mark->getImage().name, variant ? "img_svr_tag2" : "img_svr_tag1");
                EXPECT_EQ(mark->getPosition(), plat::Vec2(210, variant ? 0 : 35));
            }
        }
    }
}

// The connecting overlay carries its text above a spinner; an error takes it away and
// leaves Enter working.
TEST_F(PregameSceneTest, ConnectOverlayShowsProgressAndGoesOnError) {
    plat::Value list = plat::Value::list();
    plat::Value rec = backend().serverRecord(1, "s1", "127.0.0.1", 0);
    rec.set("socket", "127.0.0.1:");  // an address without a port
    list.push(rec);
    writeServerList(list);
    director().replaceScene(SceneSelectServer::create());
    step(2);
    auto scene = running<SceneSelectServer>();
    ASSERT_TRUE(scene);
    auto connect = scenes::child(scene->root(), "Panel_Connect");
    ASSERT_TRUE(connect);
    std::vector<std::string> shown;
    // The second round is the proof that Enter still works after an error: it must raise the alert
    // again.
    for (int round = 0; round < 2; ++round) {
        // Clears the alert of the previous round, so the one found below was raised by this press.
        plat::NativeAlert::instance().reset();
        scene->pushLoginButton();
        // No step runs between the press and these checks: the address fails within the call
        // itself. The spinner and the text remain on the panel, which shows it was filled before
        // being hidden.
        EXPECT_TRUE(connect->getChildByName("connect_spinner"));
        EXPECT_EQ(scenes::getText(connect, "Text_Connect"), "连接服务器...");
        EXPECT_FALSE(connect->isVisible());
        auto alert = plat::NativeAlert::instance().pending();
        ASSERT_TRUE(alert);
        shown.push_back(alert->message);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"无法连接服务器", "无法连接服务器"}));
}

}  // namespace
}  // namespace app
