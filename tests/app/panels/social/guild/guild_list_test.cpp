/*
 * Exercises the guild list page: ranking and capacity of the rows, the war countdown, the buttons
 * a title gets, and the creation and quitting flows. Most tests run a table of cases through the
 * same path: set the player, open the list, deliver guilds, then read a row or tap a button and
 * compare the requests. The player has to be set before the page opens, since title and guild
 * decide which page comes first and thus which requests the opening makes. Cases share one client,
 * so popups, parameters and notices left by one must be cleared or counted before the next.
 */
#include "platform/core/native_alert.h"
#include "platform/ui/button.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_page_list.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/social/guild/guild_fixture.h"

namespace guildtest {
namespace {

namespace gl = app::guild_list;

class GuildList : public Guild {
protected:
    // A player without a guild already lands on the list, so showing it again asks for the guilds
    // twice; a member lands on the information page and asks once.
    void openList() {
        openGuild();
        guild()->showPanelPage("list");
        step(2);
    }
    // Rows count from 1, matching the rank shown in them. A list that is not there gives null,
    // which the callers that assert on the row turn into a plain failure.
    plat::WidgetPtr row(int n) {
        auto list = std::dynamic_pointer_cast<app::UITableView>(guild()->page("list")->findByName("list_guild"));
        return list ? list->getModelByIndex(n) : nullptr;
    }
};

// Capacity falls as the level rises: 100 at level 1, 80 at level 3, 70 at level 4, and 0 at level
// 0. The count is cut to it, so 120 members read 100/100 and the 5 of the level 0 guild read 0/0.
// The rank flag stops after third place.
TEST_F(GuildList, RowsRankByLevelThenMembersWithTheCappedCount) {
    self(0, "");
    openList();
    // The guilds arrive out of order on purpose: the 55 members of 三级多 must lift it above 三级少,
    // which came first with 40 at the same level.
    listGuilds({{"三级少", 40, 3}, {"三级多", 55, 3}, {"四级", 10, 4}, {"一级满", 120, 1}, {"零级", 5, 0}});
    struct Case {
        int rank;
        const char* name;
        const char* members;
        bool flag;
    };
    const Case cases[] = {
        {1, "四级", "10/70", true}, {2, "三级多", "55/80", true}, {3, "三级少", "40/80", true},
        {4, "一级满", "100/100", false}, {5, "零级", "0/0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = row(c.rank);
        ASSERT_TRUE(r);
        EXPECT_EQ(text(r, "lbl_guild_name"), c.name);
        EXPECT_EQ(text(r, "lbl_guild_rank"), std::to_string(c.rank));
        EXPECT_EQ(text(r, "lbl_guild_member"), c.members);
        EXPECT_EQ(shown(r, "img_guild_rank"), c.flag);
    }
}

// A war lasts 1440 seconds from its start. Sixty seconds in, 1380 remain, shown as 00:23:00; at
// exactly 1440 the state is normal again. A start ahead of the clock counts as no time elapsed, so
// the display never exceeds the full 00:24:00.
TEST_F(GuildList, TheWarStateCountsDownOnTheVirtualClock) {
    struct Case {
        const char* name;
        long long start;
        const char* text;
        uint32_t rgb;
        bool running;
    };
    const Case cases[] = {
        {"started a minute ago", kNow - 60, "宣战(00:23:00)", gl::kWarRed, true},
        {"a window of 1440 s ago", kNow - 1440, "正常", gl::kWarGreen, false},
        {"never declared", 0, "正常", gl::kWarGreen, false},
        {"a start ahead of the clock", kNow + 5000, "宣战(00:24:00)", gl::kWarRed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = gl::warState(c.start, kNow);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.rgb, c.rgb);
        EXPECT_EQ(s.running, c.running);
    }
    // On the page: the label follows the clock each frame and the button shows at the end.
    self(1000, "龙腾");
    openList();
    // The fifth value is the war's start. With 1438 of 1440 seconds gone, two remain, enough to
    // see one tick and then the end.
    listGuilds({{"龙腾", 30, 2}, {"对手", 20, 1, 0, int(kNow - 1438)}});
    auto r = row(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(text(r, "lbl_guild_war"), "宣战(00:00:02)");
    // A leader could declare war here, but the button stays hidden while a war with that guild is
    // running.
    EXPECT_FALSE(shown(r, "btn_guild_war"));
    advance(1);
    step(1);
    EXPECT_EQ(text(r, "lbl_guild_war"), "宣战(00:00:01)");
    // Two more seconds pass the end by one, so the label must settle on the normal state without
    // meeting zero exactly.
    advance(2);
    step(2);
    EXPECT_EQ(text(r, "lbl_guild_war"), "正常");
    EXPECT_EQ(colourOf(r, "lbl_guild_war"), gl::kWarGreen);
    EXPECT_TRUE(shown(r, "btn_guild_war"));
    // Refilling the row stops the old countdown; leaving the guild leaves no state at all.
    self(0, "");
    // This start would still leave a running war on the clock, so the hidden label follows from
    // the player having no guild and not from an expired window.
    listGuilds({{"龙腾", 30, 2}, {"对手", 20, 1, 0, int(kNow)}});
    EXPECT_FALSE(shown(row(2), "lbl_guild_war"));
    EXPECT_EQ(row(2)->findByName("lbl_guild_war")->getActionByTag(gl::kCountdownTag), nullptr);
}

// Title 101 with a guild name is an applicant: other guilds still offer joining, and the page
// keeps the create button. From 102 up the war state appears in the rows, and from 300 the button
// declares war. The quit button starts above 101 and changes its caption for 1000.
TEST_F(GuildList, TheRowButtonFollowsGuildTitleAndApplication) {
    struct Case {
        int title;
        const char* guild;
        // 1 marks an application already waiting at that guild, which turns the row's caption from
        // applying to cancelling.
        int entering;
        const char* other;  // the other guild's button: caption, or "" when hidden
        bool ownHidden;
        bool stateShown;
    };
    const Case cases[] = {
        {0, "", 1, "取消申请", false, false},
        {0, "", 0, "申请加入", false, false},
        {101, "龙腾", 0, "申请加入", true, false},  // the own guild's row never offers a button
        {102, "龙腾", 0, "", true, true},
        {200, "龙腾", 0, "", true, true},
        {300, "龙腾", 0, "宣战", true, true},
        {1000, "龙腾", 0, "宣战", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.title));
        self(c.title, c.guild);
        openList();
        // The own guild has the higher level, so it takes row 1 and the rival is found in row 2 in
        // each case.
        listGuilds({{"龙腾", 30, 2}, {"对手", 20, 1, c.entering}});
        auto other = row(2);
        auto button = std::dynamic_pointer_cast<plat::Button>(other->findByName("btn_guild_war"));
        EXPECT_EQ(button->isVisible() ? button->getTitleText() : "", c.other);
        EXPECT_EQ(shown(other, "lbl_guild_war"), c.stateShown);
        if (c.ownHidden) { EXPECT_FALSE(shown(row(1), "btn_guild_war")); }
        auto page = guild()->page("list");
        EXPECT_EQ(shown(page, "btn_create_guild"), c.title <= 101);
        EXPECT_EQ(shown(page, "btn_onekey_declare"), c.title > 101);
        auto quit = std::dynamic_pointer_cast<plat::Button>(page->findByName("btn_quit_guild"));
        EXPECT_EQ(quit->isVisible() ? quit->getTitleText() : "",
                  c.title == 1000 ? "解散帮会" : c.title > 101 ? "退出帮会" : "");
        close("main_guild");
        step(1);
    }
}

// At level 39 the button is drawn dimmed but still reacts. The row with a waiting application
// sends a leave request and the other a join request, each carrying the guild's name.
TEST_F(GuildList, RowTapsSendTheirRequestsAlsoDimmedBelowLevelForty) {
    self(0, "", 39);
    openList();
    listGuilds({{"甲帮", 30, 2, 1, 0, "甲主", "ga"}, {"乙帮", 20, 1, 0, 0, "乙主", "gb"}});
    auto dimmed = std::dynamic_pointer_cast<plat::Button>(row(1)->findByName("btn_guild_war"));
    EXPECT_FALSE(dimmed->isBright());
    sent({msg::cReqListGuild, msg::cReqPushLuaTable, msg::cReqListGuild});
    tapNode(row(1)->findByName("btn_guild_war"));
    tapNode(row(2)->findByName("btn_guild_war"));
    auto got = sent({msg::cReqLeaveGuild, msg::cReqJoinGuild});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].readString(), "甲帮");
    EXPECT_EQ(got[1].readString(), "乙帮");
    // With a guild: a declaration per row, and the one-key one.
    self(300, "龙腾");
    listGuilds({{"龙腾", 30, 2}, {"乙帮", 20, 1, 0, 0, "乙主", "gb"}});
    tapNode(row(2)->findByName("btn_guild_war"));
    guild()->showPanelPage("list");
    tap("btn_onekey_declare");
    // The middle request comes from showing the page again. The two declarations around it are
    // script requests, so the guild id appears in the first and not in the one for all guilds.
    auto wars = sent({msg::cReqPushLuaTable, msg::cReqListGuild, msg::cReqPushLuaTable});
    ASSERT_EQ(wars.size(), 3u);
    EXPECT_EQ(script(wars[0]).second, R"({"actionid":"guildWar","guildId":"gb"})");
    EXPECT_EQ(script(wars[2]).second, R"({"actionid":"guildWarAll"})");
    // A war change asks for the list again.
    gameServer().send(msg::cNotifyGuildWar);
    gameServer().pumpScript();
    sent({msg::cReqListGuild});
}

// Width is limited to 10, with a Chinese character counting 2 and a Latin letter or digit 1. Four
// characters and two digits make 8 + 2 = 10 and pass; six characters make 12 and fail. An empty
// name gets the width notice as well.
TEST_F(GuildList, NamesPassByCharactersAndWidth) {
    struct Case {
        const char* name;
        bool alert;        // "名称中包含非法字符", the page's or the network client's
        bool widthNotice;  // "帮会名称长度不符合要求！"
        bool reached;      // the name went to the network client's creation call
        bool sent;         // CreateGuild went out
    };
    const Case cases[] = {
        {"五个汉字名", false, false, true, true},
        {"六个汉字名字", false, true, false, false},
        {"abcdefghij", false, false, true, true},
        {"abcdefghijk", false, true, false, false},
        {"四个汉字12", false, false, true, true},
        {"甲<乙", true, false, false, false},  // the alert, not the width notice
        {"a~b", true, false, false, false},
        {"a b", true, false, true, false},  // refused by the network client's own check
        {"", false, true, false, false},
    };
    self(0, "");
    openList();
    sent({msg::cReqListGuild, msg::cReqPushLuaTable, msg::cReqListGuild});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::NativeAlert::instance().reset();
        // The flag is emptied for each name, otherwise a true left by an earlier case would pass
        // for this name having reached the client.
        guild()->view().isFirstInSelfGuild.reset();
        // Notices pile up across cases, so a new one is recognised by the list having grown and
        // not by its last text alone.
        const size_t notices = alerts().size();
        gl::checkAndCreateGuild(*guild(), c.name);
        const auto* alert = plat::NativeAlert::instance().pending();
        EXPECT_EQ(alert && alert->message == "名称中包含非法字符", c.alert);
        EXPECT_EQ(alerts().size() > notices && alerts().back() == "帮会名称长度不符合要求！", c.widthNotice);
        EXPECT_EQ(sent(c.sent ? std::vector<uint16_t>{msg::cReqCreateGuild} : std::vector<uint16_t>{}).size(),
                  c.sent ? 1u : 0u);
        // Set whenever the name reached the network client, refused there or not.
        EXPECT_EQ(guild()->view().isFirstInSelfGuild.value_or(false), c.reached);
    }
}

// Each refused row breaks a single condition and meets the others, with the limits tested at the
// edge: 999 against 1000 元宝 and 69 against level 70. When 元宝 is short, a numeric parameter 19
// gives a notice and keeps the popup; without one the recharge screen is requested and the popup
// closes.
TEST_F(GuildList, TheCreationChecksRunInOrderAndCloseThePopupWhereTheySay) {
    struct Case {
        const char* name;
        int title, level, yuanbao;
        const char* param;  // server parameter 19, nullptr for none
        const char* notice;  // "" none
        bool recharge, closes, created;
    };
    const Case cases[] = {
        {"an applicant", 101, 80, 5000, nullptr, "当前已加入帮会，不能创建新帮会！", false, false, false},
        {"short of 元宝, parameter set", 0, 80, 999, "1", "创建帮会需要1000元宝！", false, false, false},
        {"short of 元宝, no parameter", 0, 80, 999, nullptr, "", true, true, false},
        {"short of 元宝, parameter not a number", 0, 80, 999, "abc", "", true, true, false},
        {"below level 70", 0, 69, 1000, nullptr, "创建帮会需要70级！", false, false, false},
        {"everything met", 0, 70, 1000, nullptr, "", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        self(c.title, c.title ? "龙腾" : "", c.level);
        app::NetClient->mCharacter.mVCoinBind = c.yuanbao;
        // Parameter 19 set by one case would change the outcome of the next, so the parameters are
        // emptied before a case adds its own.
        app::NetClient->mParam.clear();
        if (c.param) app::NetClient->mParam[kSelf][19] = c.param;
        openList();
        tap("btn_create_guild");
        step(2);
        ASSERT_TRUE(find("tipsTipsCreateGuild"));
        ASSERT_TRUE(typeInto("edit_guild_name", "新帮"));
        const size_t notices = alerts().size();
        // Takes the opening's requests before the press, leaving only what the creation itself
        // sends.
        sent({msg::cReqListGuild, msg::cReqPushLuaTable, msg::cReqListGuild});
        tapNode(find("tipsTipsCreateGuild")->findByName("btn_create_guild"));  // the popup's, not the page's
        step(2);
        EXPECT_EQ(alerts().size() > notices ? alerts().back() : "", c.notice);
        EXPECT_EQ(find("tipsTipsCreateGuild") == nullptr, c.closes);
        std::vector<uint16_t> expected;
        if (c.recharge) expected.push_back(msg::cReqPushLuaTable);
        if (c.created) expected.push_back(msg::cReqCreateGuild);
        auto got = sent(expected);
        if (c.recharge && !got.empty()) {
            EXPECT_EQ(script(got[0]), std::make_pair(std::string("server.showChongzhi"), std::string("check")));
        }
        // A refusal leaves the popup open; it is hidden here so that the next case starts from a
        // fresh one.
        app::NetClient->dispatchEvent(app::EVENT_HIDE_TIPS, plat::ValueMap{{"str", "createGuild"}});
        close("main_guild");
        step(2);
    }
}

// Both titles go through the same confirmation popup. Confirming as leader sends a script request
// to dismiss the guild, while a member sends the leave message with the guild's name.
TEST_F(GuildList, QuittingAsksTheLeaderToDismissAndOthersToLeave) {
    struct Case {
        int title;
        const char* question;
        uint16_t request;
    };
    const Case cases[] = {
        {1000, "你确认解散帮会吗？帮会仓库内的所有东西将消失", msg::cReqPushLuaTable},
        {102, "主动退出帮会贡献之清零,你确认要退出帮会吗", msg::cReqLeaveGuild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        self(c.title, "龙腾");
        openList();
        // A member's opening lands on the information page with three requests, and the list adds
        // the fourth.
        sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable, msg::cReqListGuild});
        tap("btn_quit_guild");
        step(2);
        EXPECT_EQ(text(find("tipsTipsConfirm"), "lbl_confirm_content"), c.question);
        EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(find("btnCancel"))->getTitleText(), "取消");
        tap("btnConfirm");
        step(2);
        auto got = sent({c.request});
        ASSERT_EQ(got.size(), 1u);
        if (c.request == msg::cReqLeaveGuild) EXPECT_EQ(got[0].readString(), "龙腾");
        else EXPECT_EQ(script(got[0]).second, R"({"actionid":"dismissGuild"})");
        close("main_guild");
        step(1);
    }
}

}  // namespace
}  // namespace guildtest
