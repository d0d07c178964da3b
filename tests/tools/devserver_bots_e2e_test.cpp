// The whole client in the local test server's town, end to end on the virtual clock: the
// online bots stand there as other players, one is inspected (the equipment view opens
// with its name, guild and strengthened pieces), and a team invitation is refused and
// another accepted as the bots' rule says.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/native/net_cc.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "tests/tools/devserver_client_fixture.h"
#include "tools/devserver/bots_feature.h"

namespace {

using devserver::Bot;

class BotsOnTheDevserver : public devserver_test::DevserverClientTest {
protected:
    std::string textOf(const std::string& name) {
        auto t = plat::widgetCast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    // Whether the last chat line is the private line `text` from `from`.
    static bool lastLine(const std::string& from, const std::string& text) {
        const auto& history = app::NetClient->mChatHistroy;
        return !history.empty() && history.back().m_strName == from && history.back().m_strMsg == text;
    }
};

TEST_F(BotsOnTheDevserver, AClientInTheTownSeesTheBotsInspectsOneAndIsAnsweredByTheRule) {
    devserver::Role role;
    role.name = "访客";
    ASSERT_EQ(world->addRole("visitor", role), 100);
    enterTheWorld("visitor");
    auto& cc = plat::NetCC::instance();
    ASSERT_TRUE(pumpWorld([&] { return cc.findGhostByName("陪练木人") != nullptr; }));
    EXPECT_EQ(mapId(), "v001");
    for (const Bot& b : devserver::bots()) {
        const plat::NetGhost* g = cc.getGhostByID(int(devserver::botEntityId(b)));
        EXPECT_EQ(g != nullptr, b.online) << b.name;
        if (g) {
            EXPECT_EQ(g->NetAttr(plat::world::net_name).toString(), b.name);
        }
    }

    // The inspection opens the equipment view of a role below rebirth 16 on that bot.
    app::NetClient->CheckPlayerEquip("陪练木人");
    ASSERT_TRUE(pumpWorld([&] { return find("PanelCheckEquip2") != nullptr; })) << "the equipment view did not open";
    EXPECT_EQ(textOf("lbl_role_name"), "陪练木人");
    EXPECT_EQ(textOf("labGuild"), devserver::kGuildLongteng);
    const auto& worn = app::NetClient->mOthersItems;
    ASSERT_TRUE(worn.count(-2));
    EXPECT_EQ(worn.at(-2).mTypeID, 10002);
    EXPECT_EQ(worn.at(-2).mLevel, 3);

    // 龙王 refuses a team with the refusal's private line; 青龙 joins.
    app::NetClient->InviteGroup("龙王");
    ASSERT_TRUE(pumpWorld([&] { return lastLine("龙王", devserver::teamRefusal("龙王")); }, 200));
    EXPECT_FALSE(app::NetClient->isGroupMember("龙王"));
    app::NetClient->InviteGroup("青龙");
    ASSERT_TRUE(pumpWorld([&] { return app::NetClient->isGroupMember("青龙"); }, 200));
    EXPECT_EQ(app::NetClient->mGroupLeader, "访客");
}

}  // namespace
