/*
 * Covers what the guild screen does around its pages: choosing tabs and the first page, building
 * pages on demand, reacting to a change of guild, and handling replies that concern the whole
 * screen. The helpers turn the widget tree into short strings of keys, which the opening test
 * compares with the view's state. The screen object outlives its closing, and several tests rely
 * on that by reading its view after the close. Requests are taken in order, so a test that shows
 * several pages has to account for the traffic of each one.
 */
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_rules.h"
#include "src/app/ui/screen_registry.h"
#include "tests/app/panels/social/guild/guild_fixture.h"

namespace guildtest {
namespace {

// Keys come out in the screen's own tab order, and a tab the tree does not hold counts as not
// shown.
std::vector<std::string> shownTabs(const plat::NodePtr& root) {
    std::vector<std::string> out;
    for (const std::string& key : PanelGuild::tabKeys()) {
        auto tab = root->findByName("btn_guild_" + key);
        if (tab && tab->isVisible()) out.push_back(key);
    }
    return out;
}

// Keys of all tabs in the selected colour are joined, so two highlighted tabs would give a
// combined string and fail the comparison instead of hiding behind the first match.
std::string highlighted(const plat::NodePtr& root) {
    std::string out;
    for (const std::string& key : PanelGuild::tabKeys()) {
        auto tab = root->findByName("btn_guild_" + key);
        auto t = std::dynamic_pointer_cast<plat::Text>(tab ? tab->findByName("lbl_title") : nullptr);
        auto c = t ? t->getTextColor() : plat::Color4B();
        // The alpha is left out: red, green and blue are packed into one number to match the form
        // of kTabSelected.
        if ((uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b) == PanelGuild::kTabSelected) out += key;
    }
    return out;
}

// Joins the keys in the same way, so two pages visible at once show up as a mismatch. A page not
// built yet is null and is skipped.
std::string visiblePage(PanelGuild& g) {
    std::string out;
    for (const std::string& key : PanelGuild::pageKeys())
        if (auto p = g.page(key); p && p->isVisible()) out += key;
    return out;
}

// Four tabs need both a guild and a title above 101; an applicant or a player without a guild gets
// the list whatever page was asked for. The pages apply and hongbao have no tab of their own and
// highlight info, and log falls back to info.
TEST_F(Guild, TheOpeningPicksTabsPageAndHighlightByTitleGuildAndPage) {
    const std::vector<std::string> all = {"info", "member", "depot", "list"}, listOnly = {"list"};
    struct Case {
        int title;
        const char* guild;
        const char* page;  // "" for none
        std::vector<std::string> tabs;
        const char* current;
        const char* visible;
        const char* tab;
    };
    const Case cases[] = {
        {102, "龙腾", "", all, "info", "info", "info"},
        {1000, "龙腾", "apply", all, "apply", "apply", "info"},
        {200, "龙腾", "hongbao", all, "hongbao", "hongbao", "info"},
        {300, "龙腾", "log", all, "info", "info", "info"},
        {101, "龙腾", "apply", listOnly, "list", "list", "list"},
        {1000, "", "hongbao", listOnly, "list", "list", "list"},
        {0, "", "", listOnly, "list", "list", "list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.title) + " " + c.guild + " " + c.page);
        self(c.title, c.guild);
        plat::ValueMap extend;
        if (*c.page) extend["page"] = c.page;
        openGuild(extend);
        auto root = guild()->root();
        // Shown tabs close up from the top. With four of them the list tab sits three gaps down,
        // at 508 - 300 = 208, and when it is alone it moves up to 508.
        EXPECT_EQ(shownTabs(root), c.tabs);
        EXPECT_EQ(guild()->view().mCurPageKey.value_or(""), c.current);
        EXPECT_EQ(visiblePage(*guild()), c.visible);
        EXPECT_EQ(highlighted(root), c.tab);
        // The slots from the top: 508, 408, ...
        EXPECT_FLOAT_EQ(root->findByName("btn_guild_" + c.tabs.back())->getPositionY(),
                        PanelGuild::orignY - float(c.tabs.size() - 1) * PanelGuild::gapY);
        close("main_guild");
        step(1);
    }
}

TEST_F(Guild, AHongbaoOpeningAlsoAsksForTheInformationPagesFigures) {
    openGuild({{"page", "hongbao"}});
    // The first two requests are those of the information page, the next two fetch the red packet
    // log and figures, and the last is the opening's own check.
    auto got = sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqGuildRedPacketLog, msg::cReqPushLuaTable,
                     msg::cReqPushLuaTable});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(script(got[1]).second, R"({"actionid":"guildAssets"})");
    EXPECT_EQ(script(got[3]).second, R"({"actionid":"hongbaoInfo"})");
    EXPECT_EQ(script(got[4]).second, R"({"actionid":"checkRedPacket"})");
}

// The entry with title 100 is an applicant and is left out, so seven entries give a total of 6.
// Four of those are online, and both figures stay the same when the rows are filtered. Equal
// titles fall back to level, which puts 丁 at 55 before 丙 at 30.
TEST_F(Guild, SortedMembersRankByTitleThenLevelAndCountEveryMember) {
    listGuilds({{"龙腾"}});
    members("龙腾", 101,
            {{"甲", 102, 1, 60}, {"乙", 1000, 0, 40}, {"丙", 200, 1, 30}, {"丁", 200, 0, 55}, {"戊", 300, 1, 20},
             {"局外", 100, 1, 99}, {"己", 102, 1, 60}});
    struct Case {
        bool onlineOnly;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {false, {"乙", "戊", "丁", "丙", "己", "甲"}},  // a stable sort: 己 and 甲 keep the cache's order
        {true, {"戊", "丙", "己", "甲"}},
    };
    for (const Case& c : cases) {
        auto sorted = app::guild::getSortedMemebrs(app::guild::REALMEMBER, c.onlineOnly);
        ASSERT_TRUE(sorted);
        std::vector<std::string> names;
        for (const auto& r : sorted->rows) names.push_back(r.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(sorted->online, 4);
        EXPECT_EQ(sorted->total, 6);
    }
    // Without the own guild in the cache there is nothing to sort.
    self(102, "别帮");
    // The player's guild is now one that was never listed, so the result is empty instead of a
    // list without rows.
    EXPECT_FALSE(app::guild::getSortedMemebrs(app::guild::REALMEMBER, false));
}

TEST_F(Guild, APageIsBuiltOnceShownEveryTimeAndAFailedLayoutIsTriedAgain) {
    auto& registry = app::ScreenRegistry::instance();
    auto* row = registry.edit("PanelGuild.info");
    ASSERT_TRUE(row);
    // A copy and not a reference, since the next line changes the original; it is written back
    // later so that the layout can be built again.
    const auto kept = row->widgets;
    row->widgets.push_back({"no_such_widget", ""});
    openGuild();
    EXPECT_FALSE(guild()->page("info"));
    // The key is recorded even though the build failed, so the current page can name a page that
    // does not exist yet.
    EXPECT_EQ(guild()->view().mCurPageKey.value_or(""), "info");
    registry.edit("PanelGuild.info")->widgets = kept;
    guild()->showPanelPage("info");
    auto built = guild()->page("info");
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->isVisible());
    guild()->showPanelPage("list");
    guild()->showPanelPage("info");
    // The same node comes back after a visit to another page, which shows that the page was hidden
    // and not built anew.
    EXPECT_EQ(guild()->page("info"), built);
    // An unknown key leaves the page shown.
    guild()->showPanelPage("nowhere");
    // The unknown key sends nothing either. The six requests below are one from the opening, two
    // for each of the two info showings that had a page, and one for the list.
    EXPECT_EQ(guild()->view().mCurPageKey.value_or(""), "info");
    EXPECT_TRUE(built->isVisible());
    // Every showing asked again: the opening's failed build did not.
    sent({msg::cReqPushLuaTable, msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqListGuild,
          msg::cReqGetGuildInfo, msg::cReqPushLuaTable});
}

// The change arrives while the screen is closed. It must move the view from the list to the
// information page, take over the new guild name and send the same requests as a normal opening.
TEST_F(Guild, AnOwnGuildChangeReopensTheCachedClosedScreen) {
    self(0, "");
    openGuild();
    close("main_guild");
    step(1);
    sent({msg::cReqListGuild, msg::cReqPushLuaTable});
    guildMsg(102, "龙腾");
    EXPECT_EQ(guild()->view().mCurPageKey.value_or(""), "info");
    EXPECT_EQ(guild()->view().myGuildName.value_or(""), "龙腾");
    EXPECT_EQ(actions({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable}),
              (std::vector<std::string>{"guildAssets", "checkRedPacket"}));
    // A change of title alone does nothing.
    guildMsg(300, "龙腾");
    sent({});
}

TEST_F(Guild, ClosingEmptiesTheGuildNoticesAndForgetsThePage) {
    app::NetClient->tipsQueue("tip_guild").push(plat::Value("申请"));
    openGuild();
    close("main_guild");
    step(1);
    // The notices waiting under tip_guild go with the close, so an application queued before the
    // opening is not announced afterwards.
    EXPECT_EQ(app::NetClient->tipsMsg["tip_guild"].size(), 0u);
    EXPECT_FALSE(guild()->view().mCurPageKey);
}

// One reply drives two marks: the dot on the member tab and the img_bln halo on the page's red
// packet button. A repeated true must not add a second halo, and false removes the halo and hides
// the dot.
TEST_F(Guild, TheRedPacketReplyDrivesTheMemberDotAndOneHalo) {
    openGuild();
    guild()->showPanelPage("member");
    auto dot = guild()->root()->findByName("btn_guild_member")->findByName("redPoint");
    ASSERT_TRUE(dot);
    EXPECT_FALSE(dot->isVisible());
    reply(R"({"cmd":"redPacket","showRedPoint":true})");
    reply(R"({"cmd":"redPacket","showRedPoint":true})");
    EXPECT_TRUE(dot->isVisible());
    auto button = guild()->page("member")->findByName("btn_guild_hongbao");
    int halos = 0;
    // The comparison adds 1 for each child of that name, so duplicates are counted where a lookup
    // by name would not reveal them.
    for (const auto& c : button->getChildren()) halos += c->getName() == "img_bln";
    EXPECT_EQ(halos, 1);
    reply(R"({"cmd":"redPacket","showRedPoint":"yes"})");  // not a boolean: nothing
    EXPECT_TRUE(dot->isVisible());
    reply(R"({"cmd":"redPacket","showRedPoint":false})");
    EXPECT_FALSE(dot->isVisible());
    EXPECT_FALSE(button->findByName("img_bln"));
    // The next opening hides the dot until a reply says otherwise.
    reply(R"({"cmd":"redPacket","showRedPoint":true})");
    close("main_guild");
    openGuild();
    // The dot is the node fetched before the close, still in use because the reopened screen keeps
    // its tree.
    EXPECT_FALSE(dot->isVisible());
}

// Neither a createGuild reply nor text that is not JSON may move the page or cause a request; the
// view's key from before is the measure.
TEST_F(Guild, ACreateGuildReplyChangesNothing) {
    openGuild();
    sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable});
    const auto before = guild()->view().mCurPageKey;
    reply(R"({"cmd":"createGuild"})");
    reply("not json");
    EXPECT_EQ(guild()->view().mCurPageKey, before);
    EXPECT_TRUE(guild()->page("info")->isVisible());
    sent({});
}

}  // namespace
}  // namespace guildtest
