// The desktop road from start-up to the character list request, driven through the
// widgets: login scene, announcements, server selection, connection, ticket and
// authentication, against the fake login backend and the fake game server.
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "protocol/message_table.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "src/app/game.h"
#include "src/app/startup/my_app.h"
#include "src/app/scene_registry.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/scenes/scene_select_server.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/user_config.h"
#include "tests/support/app_fixture.h"

using namespace app;
namespace msg = plat::msg;
using testsupport::FakeLoginBackend;

namespace {

class LoginRoad : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        backend().setAnnc("开服公告|||欢迎来到\\n一区###维护公告|||今晚维护###");
        plat::Value servers = plat::Value::list();
        servers.push(backend().serverRecord(1, "一区", "127.0.0.1", gameServer().port()));
        // The newest server is not open yet, so the recommended choice cannot be entered.
        plat::Value closed = backend().serverRecord(2, "二区", "", 0);
        closed.set("socket", "");
        servers.push(closed);
        backend().setServers(servers);
    }
    void TearDown() override {
        clearSceneRegistry();
        resetRequireCache();
        AppFixture::TearDown();
    }

    bool reach(const std::string& kind) { return pumpUntil([&] { return runningKind() == kind; }); }
    void type(const std::string& box, const std::string& text) { ASSERT_TRUE(typeInto(box, text)) << box; }
    std::string contentText() {
        auto label = std::dynamic_pointer_cast<UIRichLabel>(find("rich_annc"));
        if (!label || !label->richlabel) return "<none>";
        std::string text;
        for (const auto& e : label->richlabel->getElements()) text += e.text;
        return text;
    }
};

TEST_F(LoginRoad, FromStartUpToTheCharacterList) {
    gameServer()
        .accept()
        .expect(msg::cReqAuthenticate,
                [](plat::ByteArray& b) {
                    EXPECT_EQ(b.readInt(), 101);
                    EXPECT_EQ(b.readString(), "ticket-tester");
                })
        .send(msg::cResAuthenticate, [](plat::ByteArray& b) { b.writeInt(100); })
        .expect(msg::cReqListCharacter);

    startLikeDesktop();
    ASSERT_TRUE(reach("SceneLogin"));

    // The host's central login stores the announcements and the server list; on the
    // desktop the test stands in for the host that would send this message.
    bridge().platform_listener("onLoginZk|{\"user\":\"tester\"}|" + backend().url(FakeLoginBackend::kLoginPath));
    // Handed to the file writer is stored: the disk may take longer than the frames do.
    auto& files = plat::FileWriter::instance();
    ASSERT_TRUE(pumpUntil([&] { return files.exists(writablePath() + "serverList.json"); }));

    type("edit_account", "tester");
    type("edit_password", "secret");
    ASSERT_TRUE(tap("btnTestLogin"));
    ASSERT_TRUE(reach("SceneNotice"));
    EXPECT_EQ(game.gameKey, "tester");
    EXPECT_EQ(UserConfig->getConf("LastAccount"), plat::Value("tester"));

    auto row1 = std::dynamic_pointer_cast<plat::Button>(find("annc_row1"));
    auto row2 = std::dynamic_pointer_cast<plat::Button>(find("annc_row2"));
    ASSERT_TRUE(row1 && row2);
    EXPECT_EQ(row1->getTitleText(), "开服公告");
    EXPECT_EQ(row2->getTitleText(), "维护公告");
    EXPECT_FALSE(find("annc_row3"));
    EXPECT_NE(contentText().find("一区"), std::string::npos) << contentText();
    ASSERT_TRUE(tap("annc_row2"));
    EXPECT_EQ(contentText(), "今晚维护");

    ASSERT_TRUE(tap("btn_enter"));
    ASSERT_TRUE(reach("SceneSelectServer"));
    auto select = std::dynamic_pointer_cast<SceneSelectServer>(director().getRunningScene());
    ASSERT_TRUE(select);
    EXPECT_EQ(select->chosenId(), plat::Value(2));
    EXPECT_EQ(scenes::getText(select->root(), "lblServerName"), "二区");

    ASSERT_TRUE(tap("btnSelectServer"));
    EXPECT_TRUE(find("panelServerList")->isVisible());
    ASSERT_TRUE(tap("server_cell1"));
    EXPECT_EQ(select->chosenId(), plat::Value(1));
    EXPECT_EQ(scenes::getText(select->root(), "lblServerName"), "一区");
    EXPECT_FALSE(find("panelServerList")->isVisible());

    ASSERT_TRUE(tap("btnEnterGame"));
    EXPECT_TRUE(find("Panel_Connect")->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return gameServer().receivedCount(msg::cReqListCharacter) > 0; }));
    EXPECT_EQ(gameServer().failure(), "");
    EXPECT_EQ(UserConfig->getConf("LastServerId"), plat::Value(1));

    auto tickets = backend().requests(FakeLoginBackend::kTicketPath);
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].param("loginKey"), "key e2e");
    EXPECT_EQ(tickets[0].param("deviceId"), "dev-7");
    EXPECT_EQ(tickets[0].param("uname"), "tester");
    // The password goes nowhere: not to the backend, not into the settings.
    for (const auto& r : backend().requests()) EXPECT_EQ(r.rawQuery.find("secret"), std::string::npos) << r.path;
    std::string stored = storedSettingsText();
    EXPECT_NE(stored.find("tester"), std::string::npos);
    EXPECT_EQ(stored.find("secret"), std::string::npos);
}

}  // namespace
