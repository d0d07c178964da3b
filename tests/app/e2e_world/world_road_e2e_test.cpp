// The whole road from start-up into the world, driven by taps and typing through the
// real widgets against the fake login backend and the fake game server: login,
// announcements, server selection, authentication, the role list, creation or
// selection, loading, entering the game and the first map, and the native game scene.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/native_game_scene.h"
#include "protocol/message_table.h"
#include "platform/ui/edit_box.h"
#include "src/app/game.h"
#include "src/app/startup/my_app.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/app/scenes/scene_create_role.h"
#include "src/app/scenes/scene_select_role.h"
#include "src/app/user_config.h"
#include "tests/support/app_fixture.h"

using namespace app;
namespace msg = plat::msg;
using testsupport::FakeLoginBackend;

namespace {

// One entry of the role list answer. scriptLogin() writes the four ints in this order, followed by
// a 0, the name and the seed.
struct Role {
    int level, job, gender, svrid;
    const char* name;
    const char* seed;
};

// Each test writes the server's script first, with scriptLogin() before scriptWorld(), then drives
// the widgets and finally compares the requests the server received.
class WorldRoad : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // "|||" parts the title from the text and "###" closes an entry, so this is one
        // announcement.
        backend().setAnnc("开服公告|||欢迎###");
        plat::Value servers = plat::Value::list();
        // With a single open server, loginAndEnter() can tap the enter button without choosing
        // from the list first.
        servers.push(backend().serverRecord(1, "一区", "127.0.0.1", gameServer().port()));
        backend().setServers(servers);
    }
    void TearDown() override {
        // The enter listener holds this and must be gone before the fixture is.
        plat::LuaEventListener::instance().clear();
        clearSceneRegistry();
        resetRequireCache();
        AppFixture::TearDown();
    }

    bool reach(const std::string& kind, int frames = 600) {
        return pumpUntilDelivered([&] { return runningKind() == kind; }, frames);
    }
    void type(const std::string& box, const std::string& text) { ASSERT_TRUE(typeInto(box, text)) << box; }

    // The game server's side of a login: authenticate, then the role list.
    void scriptLogin(const std::string& account, const std::vector<Role>& roles) {
        // The account and the roles are captured by value, because the server runs these steps
        // long after this function has returned. The expected ticket is built from the account:
        // "newbie" must arrive as "ticket-newbie".
        gameServer()
            .accept()
            .expect(msg::cReqAuthenticate,
                    [account](plat::ByteArray& b) {
                        EXPECT_EQ(b.readInt(), 101);
                        EXPECT_EQ(b.readString(), "ticket-" + account);
                    })
            .send(msg::cResAuthenticate, [](plat::ByteArray& b) { b.writeInt(100); })
            .expect(msg::cReqListCharacter)
            .send(msg::cResListCharacter, [roles](plat::ByteArray& b) {
                b.writeInt(0);
                // The count must match the entries written below, as the client reads by position.
                // An empty list sends the client to role creation.
                b.writeInt(int(roles.size()));
                for (const Role& r : roles) {
                    // For the first role of "veteran" this writes 12, 100, 200, 1 and 0.
                    for (int v : {r.level, r.job, r.gender, r.svrid, 0}) b.writeInt(v);
                    b.writeString(r.name);
                    b.writeString(r.seed);
                    for (int k = 0; k < 5; ++k) b.writeInt(0);
                }
            });
    }
    // The server's side of entering: accepts, then places the role on its first map.
    void scriptWorld() {
        // These steps join the end of the script, so anything that happens before entering, such
        // as creating a role, has to be queued before this call.
        gameServer()
            .expect(msg::cReqEnterGame)
            .send(msg::cResEnterGame, [](plat::ByteArray& b) { b.writeInt(100); })
            .send(msg::cNotifyMapEnter, [](plat::ByteArray& b) {
                b.writeString("v001");
                for (int i = 0; i < 4; ++i) b.writeInt(0);
                b.writeString("v001");
                b.writeString("比奇城");
                for (int i = 0; i < 3; ++i) b.writeInt(0);
            });
    }

    // From start-up through login, announcements and server selection to the tap that
    // connects; the server's script takes it on from there.
    void loginAndEnter(const std::string& account) {
        // A failed ASSERT in a helper leaves only the helper, so the test itself goes on to its
        // own next check, whose message then shows the scene reached.
        startLikeDesktop();
        ASSERT_TRUE(reach("SceneLogin"));
        // The host's central login stores the server list; the test stands in for it.
        bridge().platform_listener("onLoginZk|{\"user\":\"" + account + "\"}|" +
                                   backend().url(FakeLoginBackend::kLoginPath));
        // Handed to the file writer is stored: the disk may take longer than the frames do.
        auto& files = plat::FileWriter::instance();
        // The server selection further on depends on this list, so the login is not typed before
        // the file is there.
        ASSERT_TRUE(pumpUntil([&] { return files.exists(writablePath() + "serverList.json"); }));
        type("edit_account", account);
        type("edit_password", "secret");
        ASSERT_TRUE(tap("btnTestLogin"));
        ASSERT_TRUE(reach("SceneNotice"));
        ASSERT_TRUE(tap("btn_enter"));
        ASSERT_TRUE(reach("SceneSelectServer"));
        ASSERT_TRUE(tap("btnEnterGame"));
    }

    // The native game scene's script side: counts its enter calls.
    void listenForTheWorld() {
        // Has to be called before the tap that leads into the game; an enter call made earlier
        // would not be counted.
        plat::LuaEventListener::instance().addLuaEventListener(
            plat::kEventSceneGameEnter, "scene_game_enter", [this](const plat::ValueList& args) {
                ++gameEnters;
                // The empty check comes first, so args[0] is read only if there is an argument.
                enteredWithScene = !args.empty() && !args[0].isNil();
                return plat::Value();
            });
    }
    void expectInTheWorld() {
        ASSERT_TRUE(reach("NativeGameScene")) << runningKind() << " " << gameServer().failure();
        EXPECT_EQ(gameEnters, 1);
        EXPECT_TRUE(enteredWithScene);
        EXPECT_EQ(NetClient->mNetMap.mMapID.toString(), "v001");
        EXPECT_EQ(NetClient->mNetMap.mName, "比奇城");
        // An empty failure text alone could also mean that the server is still waiting;
        // scriptDone() shows that every step was played.
        EXPECT_TRUE(gameServer().scriptDone());
        EXPECT_EQ(gameServer().failure(), "");
    }

    // Lists the requests in order of arrival. Comparing the whole list finds a missing, repeated
    // or misplaced request as well as a wrong one.
    std::vector<uint16_t> requestKinds() {
        std::vector<uint16_t> ids;
        for (const auto& r : gameServer().received()) ids.push_back(r.id);
        return ids;
    }
    plat::ByteArray lastRequest(uint16_t id) {
        auto all = gameServer().received();
        // Searches from the end, so the latest request of a kind wins if there are several.
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->id == id) return it->body();
        // This marks the test as failed without stopping it, so an empty body is returned for the
        // caller to read from.
        ADD_FAILURE() << "no request " << id;
        return plat::ByteArray();
    }

    int gameEnters = 0;
    bool enteredWithScene = false;
};

TEST_F(WorldRoad, ANewAccountCreatesARoleAndEntersTheWorld) {
    scriptLogin("newbie", {});
    // Sits between the login and the world in the script, because the client creates its role
    // after the empty list and before it enters.
    gameServer()
        .expect(msg::cReqCreateCharacter)
        .send(msg::cResCreateCharacter, [](plat::ByteArray& b) {
            b.writeInt(100);
            b.writeString("seed-new");
        });
    scriptWorld();

    loginAndEnter("newbie");
    ASSERT_TRUE(reach("SceneCreateRole")) << runningKind() << " " << gameServer().failure();
    auto create = std::dynamic_pointer_cast<SceneCreateRole>(director().getRunningScene());
    ASSERT_TRUE(create);
    step(2);
    ASSERT_TRUE(tap("btn_job_1"));
    ASSERT_TRUE(tap("btn_gender_2"));
    ASSERT_TRUE(tap("btn_randomName"));
    // Read while the creation scene is still on screen; the same name must then turn up in game,
    // in both requests and in the saved settings.
    std::string name = create->shownName();
    EXPECT_FALSE(name.empty());

    listenForTheWorld();
    ASSERT_TRUE(tap("btn_entergame"));
    ASSERT_TRUE(reach("SceneLoading")) << runningKind() << " " << gameServer().failure();
    EXPECT_EQ(game.chrName, name);
    EXPECT_EQ(game.seedName, "seed-new");
    expectInTheWorld();

    EXPECT_EQ(requestKinds(), (std::vector<uint16_t>{msg::cReqAuthenticate, msg::cReqListCharacter,
                                                      msg::cReqCreateCharacter, msg::cReqEnterGame}));
    // The reads follow the order of the request: name, job, gender, server. The job 100 comes from
    // btn_job_1 and the 201 from btn_gender_2.
    plat::ByteArray created = lastRequest(msg::cReqCreateCharacter);
    EXPECT_EQ(created.readString(), name);
    EXPECT_EQ(created.readInt(), 100);  // the warrior
    EXPECT_EQ(created.readInt(), 201);  // the second gender button
    EXPECT_EQ(created.readInt(), 1);    // the chosen server's serial
    plat::ByteArray entered = lastRequest(msg::cReqEnterGame);
    EXPECT_EQ(entered.readString(), name);
    EXPECT_EQ(entered.readString(), "seed-new");
    EXPECT_FALSE(entered.isShort());
    EXPECT_EQ(UserConfig->getConf("LastChrName"), plat::Value(name));
}

TEST_F(WorldRoad, AnAccountWithRolesSelectsOneAndEntersTheWorld) {
    // Two roles that differ in every value but the server, so entering with the wrong one would
    // show in the name and the seed.
    scriptLogin("veteran", {{12, 100, 200, 1, "战神", "seed-a"}, {30, 101, 201, 1, "法师", "seed-b"}});
    scriptWorld();

    loginAndEnter("veteran");
    ASSERT_TRUE(reach("SceneSelectRole")) << runningKind() << " " << gameServer().failure();
    auto select = std::dynamic_pointer_cast<SceneSelectRole>(director().getRunningScene());
    ASSERT_TRUE(select);
    step(2);
    // The first role is selected from the start, so the test taps the second to prove that the tap
    // counts.
    EXPECT_EQ(select->_curCharTag, 1);
    ASSERT_TRUE(tap("box_role_2"));
    EXPECT_EQ(select->_curCharTag, 2);

    listenForTheWorld();
    ASSERT_TRUE(tap("btn_entergame"));
    ASSERT_TRUE(reach("SceneLoading")) << runningKind();
    EXPECT_EQ(game.chrName, "法师");
    EXPECT_EQ(game.seedName, "seed-b");
    expectInTheWorld();

    // No creation request may appear when the account already has roles.
    EXPECT_EQ(requestKinds(),
              (std::vector<uint16_t>{msg::cReqAuthenticate, msg::cReqListCharacter, msg::cReqEnterGame}));
    plat::ByteArray entered = lastRequest(msg::cReqEnterGame);
    EXPECT_EQ(entered.readString(), "法师");
    EXPECT_EQ(entered.readString(), "seed-b");
}

}  // namespace
