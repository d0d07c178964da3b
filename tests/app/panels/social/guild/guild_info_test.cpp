/*
 * Drives the guild screen's information page from both ends: server answers are fed in, then
 * labels, visibility and outgoing requests are compared. A test sets the player's title and guild
 * where they matter, opens the screen, delivers guild details and works the widgets found by name
 * on the page. Each sent call accounts for the requests made since the one before, so the
 * opening's traffic has to be taken before the effect of a tap can be judged on its own.
 */
#include "platform/ui/edit_box.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_page_info.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/app/panels/social/guild/guild_fixture.h"

namespace guildtest {
namespace {

namespace gi = app::guild_info;

class GuildInfo : public Guild {
protected:
    plat::WidgetPtr page() { return guild()->page("info"); }
    // The cast gives null when the name belongs to no edit box, and the tests dereference the
    // result directly, so the layout must hold the named box.
    std::shared_ptr<plat::EditBox> box(const std::string& name) {
        return std::dynamic_pointer_cast<plat::EditBox>(page()->findByName(name));
    }
};

// One unit of donation stands for 10000 gold: 50000 gold covers 5, so a typed 10 becomes 5. Text
// that gives no positive number, or gold below one unit, still yields 1. The 21000 ceiling shows
// when the typed amount exceeds what the gold covers: 30000 against 25000 affordable units gives
// 21000, while 25000 against 30000 units passes unchanged.
TEST_F(GuildInfo, TheDonationIsClampedByTheGoldHeld) {
    struct Case {
        const char* typed;
        double gold, amount;
    };
    const Case cases[] = {
        {"", 500000, 1},         {"0", 500000, 1},          {"abc", 500000, 1},
        {"-5", 500000, 1},       {"10", 50000, 5},          {"10", 5000, 1},
        {"25000", 3e8, 25000},   {"30000", 2.5e8, 21000},   {"1e30", 2.5e8, 21000},
        {"12", 200000, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with " + std::to_string(c.gold));
        EXPECT_EQ(gi::clampDonation(c.typed, c.gold), c.amount);
    }
    // The box shows the amount the press sends, clamped at every showing.
    app::NetClient->mCharacter.mGameMoney = 50000;
    openGuild();
    EXPECT_EQ(box("edit_donate_money")->getText(), "1");
    box("edit_donate_money")->setText("10");
    guild()->showPanelPage("info");
    EXPECT_EQ(box("edit_donate_money")->getText(), "5");
    // Three requests belong to the opening and two to the second showing; taking them here leaves
    // the donation alone for the next check.
    sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable, msg::cReqGetGuildInfo,
          msg::cReqPushLuaTable});
    tap("btn_donate_money");
    auto got = sent({msg::cReqPushLuaTable});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(script(got[0]).second, R"({"actionid":"guildDonate","param":5})");
}

// Two sources write the member label. The guild details are cut to the level's capacity, so 95
// members at level 2 read 90/90, while the guildAssets reply is shown as received, 95/90.
// Whichever arrives last decides the text.
TEST_F(GuildInfo, DetailsClampTheMembersAndTheLaterAssetsWin) {
    listGuilds({{"龙腾", 95, 2}});
    openGuild();
    guildInfo("龙腾", 95, 2, "周末攻城");
    EXPECT_EQ(text(page(), "lbl_guild_member"), "90/90");
    EXPECT_EQ(text(page(), "lbl_guild_level_1"), "2");
    EXPECT_EQ(text(page(), "lbl_guild_rank"), "1");
    EXPECT_EQ(text(page(), "lbl_guild_master"), "龙王");
    EXPECT_EQ(guild()->view().mGuildNotice, "周末攻城");
    reply(R"({"cmd":"guildAssets","guildLevel":3,"guildExp":700,"needExp":0,"memberNum":95,"memberMax":90})");
    EXPECT_EQ(text(page(), "lbl_guild_member"), "95/90");
    EXPECT_EQ(text(page(), "lbl_guild_level"), "3");
    EXPECT_EQ(text(page(), "lbl_guild_treasure"), "700");
    EXPECT_EQ(guild()->view().mGuildLevel, 3);
    // A figure of the wrong type makes the reply do nothing.
    reply(R"({"cmd":"guildAssets","guildLevel":"高","memberNum":1,"memberMax":1})");
    // The member figures in that reply were valid numbers, so an unchanged label shows that one
    // bad field stops the others from being applied too.
    EXPECT_EQ(text(page(), "lbl_guild_member"), "95/90");
    guildInfo("龙腾", 95, 2, "周末攻城");
    EXPECT_EQ(text(page(), "lbl_guild_member"), "90/90");
}

TEST_F(GuildInfo, OnlyViceLeadersAndTheLeaderEditTheNotice) {
    struct Case {
        int title;
        bool edits;
    };
    for (const Case& c : {Case{102, false}, Case{200, false}, Case{300, true}, Case{1000, true}}) {
        SCOPED_TRACE(c.title);
        self(c.title, "龙腾");
        listGuilds({{"龙腾"}});
        openGuild();
        guildInfo("龙腾", 10, 1, "旧公告");
        EXPECT_EQ(shown(page(), "edit_guild_notice"), c.edits);
        // For a title that may edit, the tap swaps the rich label for the box and fills it with
        // the current notice; for the others the label stays and the box remains empty.
        tap("lbl_guild_notice");
        EXPECT_EQ(shown(page(), "richNotice"), !c.edits);
        EXPECT_EQ(box("edit_guild_notice")->getText(), c.edits ? "旧公告" : "");
        sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable});
        if (c.edits) {
            box("edit_guild_notice")->setText("新公告");
            box("edit_guild_notice")->submit();
            auto got = sent({msg::cReqSetGuildInfo, msg::cReqGetGuildInfo});
            ASSERT_EQ(got.size(), 2u);
            // Reads consume the message in order: guild name, field key, then the new text.
            EXPECT_EQ(got[0].readString(), "龙腾");
            EXPECT_EQ(got[0].readString(), "desp");
            EXPECT_EQ(got[0].readString(), "新公告");
            EXPECT_FALSE(guild()->view().isEditingNotice);
        }
        close("main_guild");
        step(1);
    }
}

// The default text needs both an empty notice and isFirstInSelfGuild. Sending it uses the flag up,
// which is why the third, identical answer sends nothing.
TEST_F(GuildInfo, ANewLeadersEmptyNoticeGetsTheDefaultOnce) {
    self(1000, "新帮");
    listGuilds({{"新帮"}});
    openGuild();
    sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable});
    // Without a creation from this screen nothing is sent.
    guildInfo("新帮", 1, 1, "");
    sent({});
    guild()->view().isFirstInSelfGuild = true;
    guildInfo("新帮", 1, 1, "");
    auto got = sent({msg::cReqSetGuildInfo, msg::cReqGetGuildInfo});
    ASSERT_EQ(got.size(), 2u);
    got[0].readString();
    got[0].readString();
    EXPECT_EQ(got[0].readString(), app::Const::str_guildinfo);
    guildInfo("新帮", 1, 1, "");
    sent({});
}

TEST_F(GuildInfo, OnlyTheLeaderSeesTheDismissButton) {
    for (int title : {102, 200, 300, 1000}) {
        SCOPED_TRACE(title);
        self(title, "龙腾");
        openGuild();
        // Before any guild details arrive.
        EXPECT_EQ(shown(page(), "btn_dismiss_guild"), title == 1000);
        close("main_guild");
        step(1);
    }
}

TEST_F(GuildInfo, TheNoticeIsShownAsUntrustedWords) {
    listGuilds({{"龙腾"}});
    openGuild();
    // Link markup and a single run of 3000 letters go in together, so the label has to cope with
    // both in one notice.
    guildInfo("龙腾", 10, 1, "<a href='event:local_goto_v001_1_1'>点我</a>" + std::string(3000, 'x'));
    auto rich = std::dynamic_pointer_cast<app::UIRichLabel>(page()->findByName("richNotice"));
    ASSERT_TRUE(rich);
    EXPECT_TRUE(rich->isVisible());
    // A notice beyond what the label holds is cut, not laid out whole.
    EXPECT_LT(rich->getContentSize().height, 2000.0f);
}

}  // namespace
}  // namespace guildtest
