// The function menu screen against the fake game server: the grid's order and locks, its
// rebuild rule, and what each kind of tap sends.
#include "src/app/panels/menus/PanelMenu.h"

#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "tests/support/panel_host.h"

namespace test {
namespace {

// Recording of the two panel events starts before any screen opens, so a test can look up
// afterwards what a tap raised.
class MenuScreen : public PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        record(app::EVENT_OPEN_PANEL);
        record(app::EVENT_CLOSE_PANEL);
    }
    // Replaces the whole function table, not only its menu part. An entry is open when its name is
    // a key under "menu".
    void openOnly(std::initializer_list<const char*> names) {
        app::NetClient->m_func.clear();
        for (const char* n : names) app::NetClient->m_func["menu"][n] = 1;
    }
    plat::NodePtr grid() { return find("menuBox"); }
    // Reads the order from where the cells stand, not from the order of the children: higher rows
    // first, as y grows upward, then left to right. Cells of one row must share exactly the same y
    // to be sorted by x.
    std::vector<std::string> order() {
        auto box = std::static_pointer_cast<plat::ScrollView>(grid());
        std::vector<std::pair<plat::Vec2, std::string>> cells;
        for (const auto& c : box->getInnerContainer()->getChildren()) cells.push_back({c->getPosition(), c->getName()});
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        std::vector<std::string> out;
        for (const auto& [pos, name] : cells) out.push_back(name);
        return out;
    }
    // The first text child of the cell, or an empty string when it has none, which is how an open
    // entry is told from a locked one. The name must belong to a cell in the grid.
    std::string lockText(const std::string& name) {
        for (const auto& c : grid()->findByName(name)->getChildren())
            if (auto t = std::dynamic_pointer_cast<plat::Text>(c)) return t->getString();
        return "";
    }
    // The script requests ("path body") other than guide notices, once `atLeast` of them
    // have been read (the server reads only what its script expects).
    std::vector<std::string> requests(size_t atLeast) {
        std::vector<std::string> out;
        // Each round collects everything received so far from the start, then expects one more
        // request and pumps. After twelve rounds it answers what it has, so a request that never
        // arrives shows up as a shorter list and not as an endless wait.
        for (int round = 0; round < 12; ++round) {
            out.clear();
            for (const auto& r : gameServer().received()) {
                if (r.id != plat::msg::cReqPushLuaTable) continue;
                auto body = r.body();
                const std::string path = body.readString();
                if (path != "gui.moduleGuide.checkGuide") out.push_back(path + " " + body.readString());
            }
            if (out.size() >= atLeast) break;
            gameServer().expect(plat::msg::cReqPushLuaTable);
            gameServer().pumpScript(60);
        }
        return out;
    }
};

TEST_F(MenuScreen, OpenEntriesComeFirstAndLockedOnesShowTheirLevel) {
    openOnly({"menu_guild", "menu_skill"});
    open("panel_menu");
    ASSERT_TRUE(isOpen("panel_menu"));
    // The two open entries stand in the menu's own order, skill before guild, although openOnly
    // was given guild first. The locked ones follow them.
    const std::vector<std::string> expected = {
        "menu_skill",   "menu_guild",  "menu_mail",      "btn_main_rank", "menu_gongxun", "menu_duanzao",
        "menu_huwei",   "menu_depot",  "menu_team",      "menu_shenjiang", "menu_friend", "menu_recycle",
        "menu_furnace", "main_achieve", "menu_wing",     "menu_official"};
    EXPECT_EQ(order(), expected);
    auto box = std::static_pointer_cast<plat::ScrollView>(grid());
    EXPECT_EQ(box->getInnerContainerSize().height, 560);
    EXPECT_EQ(grid()->findByName("menu_skill")->getPosition(), plat::Vec2(60, 560 - 70));
    EXPECT_EQ(lockText("btn_main_rank"), "75级开放");
    EXPECT_EQ(lockText("menu_mail"), "1级开放");
    EXPECT_EQ(lockText("menu_skill"), "");
    EXPECT_EQ(std::static_pointer_cast<plat::Button>(grid()->findByName("menu_skill"))->getRendererNormal()->getImage().name,
              "picicon/menu_skill.png");
}

// The first grid is built with the skill entry open. Replacing the table alone leaves that grid in
// place when the menu opens again; with menuChange set, the next opening rebuilds it with the team
// entry in front and clears the flag.
TEST_F(MenuScreen, TheGridWaitsForAMenuUnlockBeforeItRebuilds) {
    openOnly({"menu_skill"});
    open("panel_menu");
    close("panel_menu");
    openOnly({"menu_team"});  // a full replacement: no rebuild
    open("panel_menu");
    EXPECT_EQ(order().front(), "menu_skill");
    close("panel_menu");
    app::NetClient->menuChange = true;
    open("panel_menu");
    EXPECT_EQ(order().front(), "menu_team");
    EXPECT_FALSE(app::NetClient->menuChange);
}

TEST_F(MenuScreen, TapsSendOnlyWhatTheirKindSends) {
    openOnly({"menu_depot", "menu_skill"});
    open("panel_menu");
    // Opening the menu may already have recorded an open event, so the depot tap is checked by
    // comparing counts.
    const size_t opensBefore = events(app::EVENT_OPEN_PANEL).size();
    ASSERT_TRUE(tap("menu_depot"));
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).size(), opensBefore);
    ASSERT_TRUE(tap("menu_mail"));  // locked: ignored
    ASSERT_TRUE(tap("menu_set"));
    // Last: the skill screen it opens is a real one and may cover the menu.
    ASSERT_TRUE(tap("menu_skill"));
    ASSERT_FALSE(events(app::EVENT_OPEN_PANEL).empty());
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["str"].asString(), "menu_skill");
    // Three requests for four taps. The depot sends its own request and no click count, the locked
    // mail entry sends nothing, the settings entry sends a click count, and the skill entry sends
    // a click count besides raising the open event checked above.
    const std::vector<std::string> expected = {
        R"(gui.PanelBag.handlePanelData {"actionid":"reqOpenDepot","params":{}})",
        R"(count.onClientData {"cmd":"设置"})",
        R"(count.onClientData {"cmd":"技能"})",
    };
    EXPECT_EQ(requests(3), expected);
}

TEST_F(MenuScreen, TheBackButtonClosesTheMenu) {
    open("panel_menu");
    ASSERT_TRUE(tap("menu_back"));
    ASSERT_FALSE(events(app::EVENT_CLOSE_PANEL).empty());
    // The button closes the menu through the close event, which has to carry the menu's own panel
    // name.
    EXPECT_EQ(events(app::EVENT_CLOSE_PANEL).back()["str"].asString(), "panel_menu");
}

// Here even the "menu" key is absent from the function table. That must read as nothing unlocked,
// so each cell in the grid shows a level text.
TEST_F(MenuScreen, WithoutAMenuTableEveryEntryIsLocked) {
    app::NetClient->m_func.clear();
    open("panel_menu");
    for (const auto& name : order()) EXPECT_NE(lockText(name), "") << name;
}

}  // namespace
}  // namespace test
