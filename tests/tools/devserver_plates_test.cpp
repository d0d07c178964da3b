// The local test server's plate data: only accounts that ask for it get the decorated
// town, and what they get reads back as the plates expect it.
#include "tools/devserver/plates_feature.h"

#include <gtest/gtest.h>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"

namespace {

using namespace plat::world;

TEST(DevserverPlates, TheDecoratedTownGoesOnlyToPlatesAccounts) {
    auto feature = devserver::makePlatesFeature();
    devserver::Answers plain, plates;
    devserver::Session a, b;
    a.account = "someone";
    b.account = "scenario_screenshot_plates";
    feature->onEnterGame(a, plain);
    feature->onEnterGame(b, plates);
    EXPECT_TRUE(plain.empty());
    ASSERT_FALSE(plates.empty());
    std::vector<int> kinds, shows;
    std::string tokens;
    for (auto& m : plates) {
        m.rewind();
        if (m.readShort() != plat::msg::cNotifyGhostEnter) continue;
        auto e = plat::wmsg::readGhostEnter(m);
        ASSERT_TRUE(e);
        kinds.push_back(e->kind);
        for (const auto& [index, v] : e->attrs) {
            if (index == net_name_pre) tokens = v.asString();
            if (index == net_show) shows.push_back(v.asInt());
        }
    }
    EXPECT_EQ(kinds, (std::vector<int>{GHOST_PLAYER, GHOST_PLAYER, GHOST_NPC, GHOST_NPC, GHOST_NPC, GHOST_NPC, GHOST_NPC,
                                       GHOST_MONSTER, GHOST_NEUTRAL, GHOST_DART}));
    EXPECT_EQ(shows, (std::vector<int>{0, 0, -10, 10, 1}));
    EXPECT_EQ(tokens.rfind("ggggggg_6|ganjie_4|guanwei_12|highplay_3|shiwangTime_", 0), 0u);
    auto modeOf = [](devserver::Answers& out) {
        for (auto& m : out) {
            m.rewind();
            if (m.readShort() == plat::msg::cResChangeAttackMode) return m.readInt();
        }
        return 0;
    };
    EXPECT_EQ(modeOf(plates), 0);
    devserver::Answers guild;
    b.account = "scenario_screenshot_plates_guild";
    feature->onEnterGame(b, guild);
    EXPECT_EQ(modeOf(guild), 103);
}

}  // namespace
