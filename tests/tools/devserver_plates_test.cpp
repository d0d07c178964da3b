// The local test server's plate data: only accounts that ask for it get the decorated
// town, and what they get reads back as the plates expect it.
#include "tools/devserver/plates_feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/value.h"

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/world_maps.h"

namespace {

using namespace plat::world;

// Calls the plates feature's onEnterGame directly, without a World or a login, and decodes the
// messages it adds to an Answers list. The account name in the Session decides what is added:
// nothing for an ordinary name, the decorated ghosts for a plates name, and another attack mode
// for the guild one. The first test compares ghosts and attributes in the order they were sent,
// the second compares positions with the town's NPCs and the scenario files.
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
        // Reading the id also moves the position to the body, where readGhostEnter has to begin.
        if (m.readShort() != plat::msg::cNotifyGhostEnter) continue;
        auto e = plat::wmsg::readGhostEnter(m);
        ASSERT_TRUE(e);
        kinds.push_back(e->kind);
        for (const auto& [index, v] : e->attrs) {
            if (index == net_name_pre) tokens = v.asString();
            // Only ghosts that carry this attribute add an entry, which is why the ten ghosts
            // yield five values below.
            if (index == net_show) shows.push_back(v.asInt());
        }
    }
    // The order counts as well as the number: a ghost added or moved in the feature shifts this
    // list.
    EXPECT_EQ(kinds, (std::vector<int>{GHOST_PLAYER, GHOST_PLAYER, GHOST_NPC, GHOST_NPC, GHOST_NPC, GHOST_NPC, GHOST_NPC,
                                       GHOST_MONSTER, GHOST_NEUTRAL, GHOST_DART}));
    EXPECT_EQ(shows, (std::vector<int>{0, 0, -10, 10, 1}));
    // rfind with position 0 tests for a prefix, so whatever follows "shiwangTime_" is left open.
    EXPECT_EQ(tokens.rfind("ggggggg_6|ganjie_4|guanwei_12|highplay_3|shiwangTime_", 0), 0u);
    // Takes the first attack mode message and rewinds each one, as the loop above has already read
    // them. A 0 stands for mode 0 as well as for no such message.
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

// The decorated players stand apart as in a town: a title stack is about six tiles wide
// at its owner's feet, so a player closer than four tiles lies under a neighbour's titles.
TEST(DevserverPlates, ThePlayersStandApartAndTheScenariosStandOnTheirSpot) {
    auto feature = devserver::makePlatesFeature();
    devserver::Answers out;
    devserver::Session s;
    s.account = "scenario_screenshot_plates";
    feature->onEnterGame(s, out);
    // The list starts with the spot of the role itself, so the three players expected below are
    // this one and two sent ghosts.
    std::vector<std::pair<int, int>> players = {{devserver::kPlatesSpot.x, devserver::kPlatesSpot.y}};
    for (auto& m : out) {
        m.rewind();
        if (m.readShort() != plat::msg::cNotifyGhostEnter) continue;
        auto e = plat::wmsg::readGhostEnter(m);
        ASSERT_TRUE(e);
        if (e->kind == GHOST_PLAYER) players.emplace_back(e->x, e->y);
    }
    ASSERT_EQ(players.size(), 3u);
    auto maps = devserver::loadWorldMaps(std::string(SOURCE_ROOT) + "/res");
    ASSERT_TRUE(maps);
    std::vector<std::pair<int, int>> others;
    for (const auto& npc : maps->front().npcs) others.emplace_back(npc.x, npc.y);
    // The larger of the two axis distances decides, so four tiles along one axis are enough.
    // (10,10) and (11,14) are apart with max(1,4) = 4; (10,10) and (13,13) are not, with 3.
    auto apart = [](std::pair<int, int> a, std::pair<int, int> b) {
        return std::max(std::abs(a.first - b.first), std::abs(a.second - b.second)) >= 4;
    };
    for (size_t i = 0; i < players.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a player with itself.
        for (size_t j = i + 1; j < players.size(); ++j) EXPECT_TRUE(apart(players[i], players[j])) << i << " " << j;
        for (const auto& o : others) EXPECT_TRUE(apart(players[i], o)) << i << " and the town's NPC at " << o.first;
    }
    for (const char* file : {"screenshot_plates.json", "screenshot_plates_guild.json"}) {
        auto v = plat::Value::fromJson(
            plat::FileUtils::readFile(std::string(SOURCE_ROOT) + "/tools/devserver/scenarios/" + file));
        ASSERT_TRUE(v && v->isMap()) << file;
        // The spot is written down twice, in kPlatesSpot and in both scenario files. Moving it
        // means changing all three together.
        EXPECT_EQ((*v)["x"].asInt(), devserver::kPlatesSpot.x) << file;
        EXPECT_EQ((*v)["y"].asInt(), devserver::kPlatesSpot.y) << file;
    }
}

}  // namespace
