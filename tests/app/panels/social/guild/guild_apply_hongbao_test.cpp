/*
 * Checks the guild screen's page for applicants and its page for red packets. A test opens the
 * screen under a chosen title, shows a page, takes the requests that this causes out of the way,
 * then feeds server answers or taps and compares labels, rows and script requests. What a button
 * may do depends on the title set before opening, and what the pages show comes from the guild
 * view and the replies raised on NetClient.
 */
#include "platform/ui/edit_box.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_page_hongbao.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/social/guild/guild_fixture.h"

namespace guildtest {
namespace {

namespace gh = app::guild_hongbao;

// Adds the steps these tests share to the guild fixture. The guild 龙腾 is listed before a test body
// runs, and openAt makes the avatar a member of that same guild.
class GuildPages : public Guild {
protected:
    void SetUp() override {
        Guild::SetUp();
        listGuilds({{"龙腾", 20, 1}});
    }
    void openAt(int title) {
        self(title, "龙腾");
        openGuild();
        // Expecting the three opening requests here also removes them, so that a later check sees
        // just what the test itself caused.
        sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable});
    }
    std::string lastAction() {
        auto got = sent({msg::cReqPushLuaTable});
        // Gives an empty text unless exactly one script request was sent, so none or two of them
        // fail the comparison in the test.
        return got.size() == 1 ? script(got[0]).second : "";
    }
    std::shared_ptr<plat::EditBox> box(const std::string& name) {
        return std::dynamic_pointer_cast<plat::EditBox>(guild()->page("hongbao")->findByName(name));
    }
    void showHongbao() {
        guild()->showPanelPage("hongbao");
        auto got = sent({msg::cReqGuildRedPacketLog, msg::cReqPushLuaTable});
        // The log request comes first and the script request second. The size is checked before
        // got[1] is read.
        if (got.size() == 2) { EXPECT_EQ(script(got[1]).second, R"({"actionid":"hongbaoInfo"})"); }
    }
    std::string timeText() { return text(guild()->page("hongbao"), "lbl_hongbao_time"); }
};

TEST_F(GuildPages, TheOneKeyButtonsFollowTheTitleAndSendAnEmptyList) {
    for (int title : {102, 200, 300}) {
        SCOPED_TRACE(title);
        openAt(title);
        guild()->showPanelPage("apply");
        sent({msg::cReqListGuildMember});
        auto p = guild()->page("apply");
        // Agreeing to everyone needs title 200 and refusing everyone needs 300: 102 shows neither
        // button, 200 the first, 300 both.
        EXPECT_EQ(shown(p, "btn_onekey_agree"), title >= 200);
        EXPECT_EQ(shown(p, "btn_onekey_refuse"), title >= 300);
        // The last round leaves the screen open, because the taps after the loop need both
        // buttons.
        if (title == 300) break;
        close("main_guild");
        step(1);
    }
    members("龙腾", 100, {{"甲", 101, 1, 45}, {"乙", 101, 1, 60}});
    tap("btn_onekey_agree");
    // Two applicants are on the page, yet the request names none of them; the list stays empty.
    EXPECT_EQ(lastAction(), R"({"actionid":"agreeAll","applicants":[]})");
    tap("btn_onekey_refuse");
    EXPECT_EQ(lastAction(), R"({"actionid":"refuseAll","applicants":[]})");
}

TEST_F(GuildPages, ApplicantsRankByLevelShowTheirFightAndAnswerPerRow) {
    openAt(1000);
    guild()->showPanelPage("apply");
    sent({msg::cReqListGuildMember});
    // Type 100 fills the applicants, while 101 further down is the member list. The numbers after
    // the name are title, online state, level, job and fight.
    members("龙腾", 100, {{"甲", 101, 1, 45, 100, 12}, {"乙", 101, 1, 60, 101}, {"丙", 101, 1, 52, 102}});
    std::vector<std::string> names;
    for (const auto& r : guild()->view().mGuildApply) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"乙", "丙", "甲"}));
    auto list = std::dynamic_pointer_cast<app::UITableView>(guild()->page("apply")->findByName("list_applicant"));
    ASSERT_TRUE(list);
    // 甲 was sent first but has the lowest level, 45 against 60 and 52, and so stands in row 3.
    auto row = list->getModelByIndex(3);
    // The sent fight is not shown raw: 12 becomes 12 * 10008 = 120096.
    EXPECT_EQ(text(row, "lbl_player_fight"), std::to_string(12 * 10008));
    EXPECT_EQ(text(row, "lbl_player_level"), "45");
    tapNode(row->findByName("btn_refuse"));
    EXPECT_EQ(lastAction(), R"({"actionid":"refuseJoin","memberName":"甲"})");
    // The member list's answer leaves the rows; so does an answer while the guild is not cached.
    members("龙腾", 101, {{"丁", 102, 1, 70}});
    EXPECT_EQ(guild()->view().mGuildApply.size(), 3u);
    // A reused row keeps one underline.
    members("龙腾", 100, {{"甲", 101, 1, 45}, {"乙", 101, 1, 60}, {"丙", 101, 1, 52}});
    int lines = 0;
    // The list has been filled again by now, so a row that adds its underline at each filling
    // would count two.
    for (const auto& c : list->getModelByIndex(1)->findByName("btn_agree")->getChildren())
        lines += c->getName() == "underLine";
    EXPECT_EQ(lines, 1);
    // A membership change asks again, also from another page.
    guild()->showPanelPage("member");
    sent({msg::cReqListGuildMember, msg::cReqPushLuaTable});
    app::NetClient->dispatchEvent(app::EVENT_GUILD_MEMBER_CHANGE);
    sent({msg::cReqListGuildMember, msg::cReqListGuildMember});
}

TEST_F(GuildPages, TheRedPacketBoxesStartAtTheMinimaAndClampWhatIsTyped) {
    openAt(102);
    showHongbao();
    EXPECT_EQ(box(gh::kVcoinBox)->getText(), "1000");
    EXPECT_EQ(box(gh::kNumBox)->getText(), "10");
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
    };
    // The number box runs from 10 to 50 and the vcoin box from 1000 to 2100000000. Text that is no
    // number as a whole, such as "2x", falls to the minimum instead of giving 2, while "1e30"
    // counts as a number and is cut to the maximum.
    const Case cases[] = {
        {gh::kNumBox, "5", "10"},       {gh::kNumBox, "80", "50"},     {gh::kNumBox, "-5", "10"},
        {gh::kNumBox, "2x", "10"},      {gh::kNumBox, "33", "33"},     {gh::kVcoinBox, "", "1000"},
        {gh::kVcoinBox, "1e30", "2100000000"}, {gh::kVcoinBox, "2100000001", "2100000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        box(c.box)->openKeyboard();
        box(c.box)->setText(c.typed);
        box(c.box)->submit();
        EXPECT_EQ(box(c.box)->getText(), c.shown);
    }
    tap("btn_send_hongbao");
    // The amounts are those the last case for each box left behind, so reordering the cases
    // changes this request.
    EXPECT_EQ(lastAction(), R"({"actionid":"sendHongbao","vcoin":2100000000,"num":33})");
    tap("btn_grab_hongbao");
    EXPECT_EQ(lastAction(), R"({"actionid":"grabHongbao"})");
}

TEST_F(GuildPages, TheValidityCountsDownEverySecondAndARepliesRestartsIt) {
    openAt(102);
    showHongbao();
    reply(R"({"cmd":"guildHongbao","numRemain":7,"timeRemain":90})");
    EXPECT_EQ(text(guild()->page("hongbao"), "lbl_hongbao_remain"), "7");
    EXPECT_EQ(timeText(), "00:01:30");
    // Slightly more than a second makes exactly one tick fall due.
    advance(1.05);
    EXPECT_EQ(timeText(), "00:01:29");
    reply(R"({"cmd":"guildHongbao","numRemain":7,"timeRemain":86400})");
    // A full day must read as 24 hours and not wrap round to zero.
    EXPECT_EQ(timeText(), "24:00:00");
    advance(0.5);
    EXPECT_EQ(timeText(), "24:00:00");  // the restarted countdown ticks a second after the reply
    advance(0.6);
    EXPECT_EQ(timeText(), "23:59:59");
    // One field of the wrong kind voids the whole reply: the valid timeRemain of 5 is not taken
    // over either.
    reply(R"({"cmd":"guildHongbao","numRemain":"x","timeRemain":5})");
    EXPECT_EQ(timeText(), "23:59:59");
    reply(R"({"cmd":"guildHongbao","numRemain":0,"timeRemain":-3})");
    EXPECT_EQ(timeText(), "00:00:00");
    auto label = guild()->page("hongbao")->findByName("lbl_hongbao_time");
    advance(1.05);
    // A negative time shows as zero, and the countdown must end by itself instead of ticking on.
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    reply(R"({"cmd":"getHongBao","vcoin":300})");
    EXPECT_EQ(timeText(), "00:00:00");
}

TEST_F(GuildPages, TheLogReadsSenderVerbAndAmountAndTheHaloComesOnce) {
    openAt(102);
    showHongbao();
    // opCode 0 reads as sending out and 1 as receiving, as the two lines of markup below show.
    auto line = [](const std::string& sender, int op, int vcoin) {
        return plat::Value(plat::ValueMap{{"sender", sender}, {"opCode", op}, {"vcoin", vcoin}, {"num", 1}});
    };
    app::NetClient->dispatchEvent(app::EVENT_GUILD_HONGBAO_LOGS,
                                  plat::ValueMap{{"logs", plat::Value(plat::ValueList{line("A", 0, 5000)})}});
    app::NetClient->dispatchEvent(app::EVENT_GUILD_HONGBAO_LOG, plat::ValueMap{{"log", line("<B>", 1, 5000)}});
    // An event without a log adds nothing, which leaves the two lines counted below.
    app::NetClient->dispatchEvent(app::EVENT_GUILD_HONGBAO_LOG, plat::ValueMap{});
    const auto& logs = guild()->view().mHongBaoLogs;
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(gh::lineMarkup(logs.asList()[0]), "<font color=#ffdb00>【A】发出5000钻石</font>");
    // Angle brackets in a sender's name become full-width ones, so the name cannot open a tag in
    // the markup.
    EXPECT_EQ(gh::lineMarkup(logs.asList()[1]), "<font color=#ffdb00>【＜B＞】获得5000钻石</font>");
    auto button = guild()->page("hongbao")->findByName("btn_grab_hongbao");
    auto halos = [&] {
        int n = 0;
        for (const auto& c : button->getChildren()) n += c->getName() == "img_bln";
        return n;
    };
    reply(R"({"cmd":"redPacket","showRedPoint":true})");
    // The same reply comes twice on purpose; the second must not lay another halo over the first.
    reply(R"({"cmd":"redPacket","showRedPoint":true})");
    EXPECT_EQ(halos(), 1);
    reply(R"({"cmd":"redPacket","showRedPoint":false})");
    EXPECT_EQ(halos(), 0);
}

}  // namespace
}  // namespace guildtest
