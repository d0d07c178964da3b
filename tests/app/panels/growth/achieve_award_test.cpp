// The achievement bonus overlay and the achievement-completed card: the overlay's tabs by
// the server's flags, its summed group rows, folding and unfolding; the card's contents,
// its 7 s close, the background tap it ignores, its go-to button, and a fresh 7 s after
// a newer dialog.
#include "platform/ui/list_view.h"
#include "src/app/panels/growth/PanelAchieve.h"
#include "src/app/tips/UITipsManager.h"
#include "tests/app/panels/growth/dressup_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace dressuptest {
namespace {

// The tab list and the categories are asked for through this one script; the actionid tells the
// requests apart.
constexpr const char* kScript = "gui.PanelAchieve.onPanelData";

class AchieveAward : public Growth {
protected:
    // The overlay is reached as a player would, from the achievement screen. The requests of that
    // opening are dropped before the press, so a test first sees what the overlay itself sent. If
    // the press fails, the fatal assertion keeps the test body from running.
    void SetUp() override {
        Growth::SetUp();
        open("main_achieve");
        requests();
        ASSERT_TRUE(press("btn_check"));
    }
    std::shared_ptr<app::UITab> tab() { return std::dynamic_pointer_cast<app::UITab>(find("tab")); }
    std::shared_ptr<plat::ListView> list() { return std::dynamic_pointer_cast<plat::ListView>(find("listAchieve")); }
    // The list's rows: "G:<summed text>" for a group, "-<name>" for an achievement's line.
    std::vector<std::string> rows() {
        // Walks the list until `getItem` returns null. A row named "render" is a group; any other
        // is taken for an achievement's line and must have its label.
        std::vector<std::string> out;
        auto l = list();
        for (size_t i = 0; l && l->getItem(i); ++i) {
            auto r = l->getItem(i);
            auto t = [&](const char* n) { return std::dynamic_pointer_cast<plat::Text>(r->findByName(n))->getString(); };
            out.push_back(r->getName() == "render" ? "G:" + t("lblAchieve") : "-" + t("lblach"));
        }
        return out;
    }
    // `i` counts the rows as they stand now, unfolded lines included: once a first group with two
    // lines is open, the second group is row 3. The list is laid out first because inserted rows
    // move the others, and the press needs their current places.
    void clickRow(size_t i) {
        auto l = list();
        l->refreshView();
        step();
        pressButton(l->getItem(i));
        step();
    }
};

TEST_F(AchieveAward, TheTabsFollowTheServersFlags) {
    EXPECT_TRUE(shown("PanelAchieveAward"));
    // The tabs stay hidden until the server has sent its flags.
    EXPECT_FALSE(tab()->isVisible());
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"getTabList"})")});
    // Each reply selects the first visible tab and asks for its category; with all five off
    // nothing is asked. Only a real false hides a tab, so in the last case 0, null and the two
    // absent flags leave theirs shown.
    struct Case {
        const char* flags;
        std::vector<bool> visible;
        std::vector<Request> sent;
    } cases[] = {
        {"[false,true,true,true,true]", {false, true, true, true, true}, {req(kScript, R"({"actionid":"achieveAward","tag":2})")}},
        {"[true,true,true,false,true]", {true, true, true, false, true}, {req(kScript, R"({"actionid":"achieveAward","tag":1})")}},
        {"[false,false,false,false,false]", {false, false, false, false, false}, {}},
        {"[false,0,null]", {false, true, true, true, true}, {req(kScript, R"({"actionid":"achieveAward","tag":2})")}},
    };
    for (const auto& c : cases) {
        reply("PanelAchieveAward", std::string(R"({"cmd":"getTabList","data":)") + c.flags + "}");
        EXPECT_TRUE(tab()->isVisible()) << c.flags;
        std::vector<bool> visible;
        // Tabs count from 1 and flags from 0: the first flag belongs to tab 1, and the tag sent is
        // the tab's number.
        for (int i = 1; i <= 5; ++i) visible.push_back(tab()->getItemByIndex(i)->isVisible());
        EXPECT_EQ(visible, c.visible) << c.flags;
        EXPECT_EQ(requests(), c.sent) << c.flags;
    }
    // A press on a tab asks for its category.
    pressButton(tab()->getItemByIndex(5));
    step();
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"achieveAward","tag":5})")});
}

// The entries arrive with their types mixed. They are gathered by type in order of first
// appearance, and each group's row carries the sum.
TEST_F(AchieveAward, GroupsAreSummedAndUnfoldAndFoldOnClicks) {
    reply("PanelAchieveAward", R"({"cmd":"updateAwardList","data":[
        {"type":1,"desp":"经验+5%","name":"甲","huizhang":"h1"},
        {"type":2,"desp":"攻击3-10","name":"乙","huizhang":"../h2"},
        {"type":1,"desp":"经验+10%","name":"丙","huizhang":"h3"},
        {"type":2,"desp":"攻击2-20","name":"丁","huizhang":"h4"}]})");
    // The percentages add up, 5 + 10 = 15. For a range the two ends are summed apart: 3 + 2 = 5
    // and 10 + 20 = 30. Groups start folded.
    EXPECT_EQ(rows(), (std::vector<std::string>{"G:经验+15%", "G:攻击5-30"}));
    clickRow(0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"G:经验+15%", "-甲", "-丙", "G:攻击5-30"}));
    auto icon = std::dynamic_pointer_cast<plat::ImageView>(list()->getItem(1)->findByName("achIcon"));
    EXPECT_EQ(icon->getImage().name, "needload/h1.png");
    EXPECT_FLOAT_EQ(icon->getScale(), 0.3f);
    // The second group has moved to row 3 behind the two open lines. Opening it leaves the first
    // group open.
    clickRow(3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"G:经验+15%", "-甲", "-丙", "G:攻击5-30", "-乙", "-丁"}));
    // A refused badge name loads nothing.
    auto refused = std::dynamic_pointer_cast<plat::ImageView>(list()->getItem(4)->findByName("achIcon"));
    EXPECT_EQ(refused->getImage().name.find("needload"), std::string::npos);
    // Folding takes away only this group's lines; the other group stays open.
    clickRow(0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"G:经验+15%", "G:攻击5-30", "-乙", "-丁"}));

    // A reply without data empties the list instead of keeping the old rows.
    reply("PanelAchieveAward", R"({"cmd":"updateAwardList"})");
    EXPECT_TRUE(rows().empty());
}

TEST_F(AchieveAward, ItsCloseButtonAndATapOutsideTheDialogHideIt) {
    // The overlay's own close button, added on its dialog.
    pressButton(std::dynamic_pointer_cast<plat::Widget>(find("panel")->getChildByName("panel_close")));
    step();
    EXPECT_FALSE(shown("PanelAchieveAward"));
    // Hiding does not use the overlay up: the same button brings it back.
    ASSERT_TRUE(press("btn_check"));
    EXPECT_TRUE(shown("PanelAchieveAward"));
    // A tap on the dialog keeps it; one beside it hides it.
    pressButton(std::dynamic_pointer_cast<plat::Widget>(find("img_ach_award_bg")));
    step();
    EXPECT_TRUE(shown("PanelAchieveAward"));
    auto root = find("PanelAchieveAward");
    // The point is given in the overlay's own coordinates and converted, since the tap needs a
    // world position. It lies beside the dialog.
    plat::testing::tapAt(root->convertToWorldSpace(plat::Vec2(830, 20)));
    step();
    EXPECT_FALSE(shown("PanelAchieveAward"));
}

class AchieveCard : public Growth {
protected:
    void SetUp() override {
        Growth::SetUp();
        record(app::EVENT_HIDE_TIPS);
    }
    // Shows the card through the same event the app listens to, then steps so that it is built.
    // The arguments go into the JSON unescaped, so they must hold no quotes or backslashes.
    void card(const char* name = "首杀", const char* badge = "hz1", const char* reward = "jl1") {
        app::NetClient->dispatchEvent(
            app::EVENT_SHOW_TIPS,
            {{"str", "achieveComplete"},
             {"param", npctest::json(std::string(R"({"name":"achieveComplete","config":{"name":")") + name +
                                     R"(","time":"12:30","achieveValue":15,"huizhang":")" + badge +
                                     R"(","jiangli":")" + reward + R"("}})")}});
        step();
    }
    bool cardShown() { return app::UITipsManager::built("achieveComplete") != nullptr; }
};

TEST_F(AchieveCard, ShowsTheAchievementAndHidesItselfAfterSevenSeconds) {
    card();
    ASSERT_TRUE(cardShown());
    EXPECT_EQ(text("achievename"), "首杀");
    EXPECT_EQ(text("lbl_time"), "12:30");
    EXPECT_EQ(text("cangetjf"), "15");
    EXPECT_EQ(picture("icon"), "needload/hz1.png");
    EXPECT_EQ(picture("imgtaskfinish"), "needload/jl1.png");
    // Its row blocks the layer: a tap on the background leaves it.
    plat::testing::tapAt({5, 5});
    step();
    EXPECT_TRUE(cardShown());
    // 6.5 seconds stay short of the 7 even with the frames already stepped; one more second passes
    // it.
    advance(6.5);
    EXPECT_TRUE(cardShown());
    advance(1);
    EXPECT_FALSE(cardShown());
}

TEST_F(AchieveCard, GoOpensTheAchievementScreenAndHidesTheCard) {
    card();
    ASSERT_TRUE(press("btn_go"));
    step(2);
    EXPECT_FALSE(cardShown());
    // The button does not only hide the card: the last open event must name the achievement
    // screen, and that screen must really be open.
    auto opened = events(app::EVENT_OPEN_PANEL);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back()["str"].toString(), "main_achieve");
    EXPECT_TRUE(isOpen("main_achieve"));
}

TEST_F(AchieveCard, ANewerDialogPutsItBackWithAFreshSevenSeconds) {
    card();
    advance(5);
    app::NetClient->dispatchEvent(app::EVENT_SHOW_TIPS, {{"str", "alert"}, {"lblConfirm", "x"}});
    step();
    EXPECT_FALSE(cardShown());
    // 5 + 3 seconds is more than 7, so a count still running behind the alert would have ended the
    // card by now. It returns when the alert is hidden.
    advance(3);
    app::NetClient->dispatchEvent(app::EVENT_HIDE_TIPS, {{"str", "alert"}});
    step();
    ASSERT_TRUE(cardShown());
    // Had the count gone on from the first five seconds, the card would end after two more. Still
    // being up at 6.5 proves that it began anew.
    advance(6.5);
    EXPECT_TRUE(cardShown());
    advance(1);
    EXPECT_FALSE(cardShown());
}

// A name that climbs out of the folder and one that starts at the root are each tried for both
// pictures. Neither may lead to a load from the picture folder.
TEST_F(AchieveCard, PictureNamesThatAreNoPlainFileNamesLoadNothing) {
    for (const char* bad : {"../x", "/abs"}) {
        card("首杀", bad, bad);
        EXPECT_EQ(picture("icon").find("needload/"), std::string::npos) << bad;
        EXPECT_EQ(picture("imgtaskfinish").find("needload/"), std::string::npos) << bad;
        // Hides the card between rounds, so the second name is checked on a newly shown card.
        app::NetClient->dispatchEvent(app::EVENT_HIDE_TIPS, {{"str", "achieveComplete"}});
        step();
    }
}

}  // namespace
}  // namespace dressuptest
