// Offline idling end to end against the in-process test server: the game scene's "check"
// at entry brings the server's open push, the screen shows the waiting record and the
// double-experience buff, the claim empties it, a start followed by a stop keeps the
// player in the game, and a start left alone returns to character selection after 60 s.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "tests/tools/devserver_client_fixture.h"
#include "tools/devserver/offline_feature.h"
#include "tools/devserver/scenario.h"

namespace devserver_test {
namespace {

class OfflineE2E : public DevserverClientTest {
protected:
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "";
    }
    bool shown(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    void seconds(double s) { pumpWorld([] { return false; }, int(s * 40)); }
};

TEST_F(OfflineE2E, TheCheckOpensTheScreenAndAStartReturnsToSelectionUnlessStopped) {
    std::string why;
    auto roles = devserver::loadScenario(SOURCE_ROOT "/tools/devserver/scenarios", "offline", &why);
    ASSERT_TRUE(roles) << why;
    ASSERT_TRUE(world->addScenario(devserver::offline::kScenarioAccount, roles->front(), &why)) << why;
    enterTheWorld(devserver::offline::kScenarioAccount);

    ASSERT_TRUE(pumpWorld([&] { return shown("PanelOffline") && text("lbl_kill_mon") == "300"; })) << "no claim view";
    EXPECT_TRUE(shown("btn_get_award"));
    EXPECT_TRUE(pumpWorld([&] { return text("lblexptimes") == "双倍经验"; }));
    EXPECT_TRUE(shown("lbllefttime"));
    EXPECT_EQ(text("lblnovipexp"), "VIP经验:10800") << "0.3 of the record's experience";

    ASSERT_TRUE(tap("btn_get_award"));
    ASSERT_TRUE(pumpWorld([&] { return shown("layerStart"); })) << "the claimed record is gone";

    ASSERT_TRUE(tap("btn_start"));
    ASSERT_TRUE(pumpWorld([&] { return shown("btn_stop"); }));
    seconds(30);
    ASSERT_TRUE(tap("btn_stop"));
    seconds(40);
    EXPECT_EQ(runningKind(), "NativeGameScene") << "the stop reply cancelled the return";
    EXPECT_TRUE(pumpWorld([&] { return text("lbl_kill_mon") != ""; }));

    ASSERT_TRUE(pumpWorld([&] { return shown("btn_start") || shown("btn_get_award"); }));
    if (shown("btn_get_award")) {
        // A notice of the HUD may lie over the button for a moment; a player taps again.
        for (int tries = 0; tries < 5 && !shown("layerStart"); ++tries) {
            ASSERT_TRUE(tap("btn_get_award"));
            pumpWorld([&] { return shown("layerStart"); }, 200);
        }
        ASSERT_TRUE(shown("layerStart"));
    }
    ASSERT_TRUE(tap("btn_start"));
    ASSERT_TRUE(pumpWorld([&] { return shown("btn_stop"); }));
    seconds(55);
    EXPECT_EQ(runningKind(), "NativeGameScene");
    EXPECT_TRUE(reach("SceneSelectRole")) << runningKind();
}

}  // namespace
}  // namespace devserver_test
