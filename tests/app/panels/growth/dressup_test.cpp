// The dress-up star-upgrade screens: the look and the preview of a level on every
// track, the drawing of an update reply (lines, stars, chip bar, texts), the look that
// keeps running or restarts (and comes back after its cycles end), the red point of the
// own tab, the requests of a build and of a cached showing, and the tab bar's switches.
#include <cmath>

#include "platform/ui/loading_bar.h"
#include "platform/ui/sprite.h"
#include "src/app/panels/growth/StarUpgradeScreen.h"
#include "tests/app/panels/growth/dressup_fixture.h"
#include "tests/support/anim_double.h"

namespace dressuptest {
namespace {

using app::StarUpgradeScreen;

// The tracks that ask for red points send the question to this one handler, whichever of their
// screens is open.
constexpr const char* kRedPath = "gui.PanelGuangHuan.handlePanelData";

// The result of starMember is dereferenced at once, so the module has to be one it knows.
StarUpgradeScreen screenOf(const char* module) { return StarUpgradeScreen(*app::starMember(module)); }

// A look holds for ten levels: PanelCheng 0 to 9 gives 80101, and 10 starts 19105. The preview is
// the picture of the following tier, so level 12 shows 19106, and a track without a further tier
// shows 81013. 19.9 counts as 19 and stays in the tier of 10.
TEST(StarUpgradeLooks, ALevelGivesItsLookAndTheNextTiersPicture) {
    struct Case {
        const char* module;
        Value level;
        int look;
        const char* name;
        const char* preview;
    } cases[] = {
        {"PanelCheng", 0, 80101, "一直白漂一直爽", "stateitem/cheng/19105.png"},
        {"PanelCheng", 9, 80101, "一直白漂一直爽", "stateitem/cheng/19105.png"},
        {"PanelCheng", 10, 19105, "孤独求败", "stateitem/cheng/19106.png"},
        {"PanelCheng", 12, 19105, "孤独求败", "stateitem/cheng/19106.png"},
        {"PanelCheng", 109, 91010, "屠龙盛典", "stateitem/cheng/91020.png"},
        {"PanelCheng", 110, 91020, "霸主", "stateitem/cheng/81013.png"},
        {"PanelCheng", 119, 91020, "霸主", "stateitem/cheng/81013.png"},
        {"PanelCheng", 120, 91020, "霸主", "stateitem/cheng/81013.png"},
        {"PanelGuangHuan", 0, 80001, "黄金狐魂", "stateitem/guanghuan/80002.png"},
        {"PanelGuangHuan", 109, 80011, "魔化龙魂", "stateitem/guanghuan/81013.png"},
        {"PanelGuangHuan", 110, 80011, "魔化龙魂", "stateitem/guanghuan/81013.png"},
        {"PanelFaBao", 59, 11109, "灵核", "stateitem/fabao/11110.png"},
        {"PanelFaBao", 120, 11103, "翻天印", "stateitem/fabao/81013.png"},
        {"PanelShenQi", 59, 70016, "轩辕剑六阶", "stateitem/shenqi/81013.png"},
        {"PanelShenQi", 60, 70016, "轩辕剑六阶", "stateitem/shenqi/81013.png"},
        // Outside 0..T the preview is that of the nearest end; fractions round down.
        {"PanelShenQi", 500, 70016, "轩辕剑六阶", "stateitem/shenqi/81013.png"},
        {"PanelCheng", -5, 80101, "一直白漂一直爽", "stateitem/cheng/19105.png"},
        {"PanelCheng", 19.9, 19105, "孤独求败", "stateitem/cheng/19106.png"},
    };
    for (const auto& c : cases) {
        const auto screen = screenOf(c.module);
        const auto look = screen.lookFor(c.level);
        EXPECT_EQ(look.resNei, c.look) << c.module << " " << c.level.toString();
        EXPECT_STREQ(look.name, c.name) << c.module << " " << c.level.toString();
        // lookFor takes the Value as received, while previewFile takes a plain number, so the
        // level is converted only here.
        EXPECT_EQ(screen.previewFile(c.level.asNumber()), c.preview) << c.module << " " << c.level.toString();
    }
}

// The value is own / need * 302, held to 0..302: 3 of 100 gives 9.06, and -4 gives 0. A need of 0
// or below is answered with a full bar before any division matters, and 1e300 / 1e-300, which
// overflows to infinity, is full as well.
TEST(StarUpgradeLooks, TheChipBarIsFullForANeedOfZeroOrAboveTheNeed) {
    struct Case {
        double own, need, value;
    } cases[] = {{3, 100, 9.06}, {5, 100, 15.1}, {150, 100, 302}, {7, 0, 302}, {7, -3, 302}, {-4, 100, 0}, {1e300, 1e-300, 302}};
    for (const auto& c : cases)
        EXPECT_NEAR(StarUpgradeScreen::chipBarValue(c.own, c.need), c.value, 1e-9) << c.own << "/" << c.need;
}

class DressUp : public Growth {
protected:
    void openScreen(const char* open) {
        // The parameter hides the inherited method of the same name, so this-> is needed to call
        // it.
        this->open(open);
        ASSERT_TRUE(isOpen(open)) << open;
    }
    std::shared_ptr<app::UITab> tabs() { return std::dynamic_pointer_cast<app::UITab>(find("box_tab")); }
    std::shared_ptr<plat::LoadingBar> bar() { return std::dynamic_pointer_cast<plat::LoadingBar>(find("bar")); }
    // Counts visible stars without regard to their position; a star that is not found counts as
    // unlit. The tests that care about the order look at single stars as well.
    int litStars() {
        int n = 0;
        for (int i = 1; i <= 10; ++i) n += shown("imgStar" + std::to_string(i));
        return n;
    }
    // The running look is a child named "look" of the content box; null means that no look is on
    // show.
    plat::NodePtr lookSprite() {
        auto box = find("contentBox");
        return box ? box->getChildByName("look") : nullptr;
    }
};

TEST_F(DressUp, AnUpdateReplyDrawsLinesStarsChipsAndTexts) {
    openScreen("menu_cheng");
    reply("PanelCheng", R"({"cmd":"updateCheng","curTable":["攻击加成:1-2","物理防御:3-4","魔防防御:5-6","a","b","c"],
        "starNum":4,"ownChip":35,"needChip":100,"level":12})");
    EXPECT_EQ(text("labCur1"), "攻击加成:1-2");
    EXPECT_EQ(text("labCur6"), "c");
    EXPECT_EQ(litStars(), 4);
    EXPECT_TRUE(shown("imgStar4"));
    EXPECT_FALSE(shown("imgStar5"));
    EXPECT_EQ(text("labbar"), "拥有称号碎片:35");
    EXPECT_EQ(text("labbar1"), "升星消耗碎片:100");
    EXPECT_EQ(text("labChName"), "孤独求败");

    // The bar draws the whole part of the value out of 302: 9.06 becomes 9, about 2.98 percent,
    // and 15.1 becomes 15, about 4.97 percent. The shorter of these two is hidden, the longer one
    // shown.
    struct Case {
        const char* chips;
        bool visible;
        float percent;
    } bars[] = {
        {R"("ownChip":3,"needChip":100)", false, 9 * 100.f / 302},
        {R"("ownChip":5,"needChip":100)", true, 15 * 100.f / 302},
        {R"("ownChip":150,"needChip":100)", true, 100},
        {R"("ownChip":5,"needChip":0)", true, 100},
    };
    for (const auto& c : bars) {
        // These replies carry the chip figures alone, so the lines, stars and name drawn before
        // have to survive them.
        reply("PanelCheng", std::string(R"({"cmd":"updateCheng",)") + c.chips + "}");
        EXPECT_EQ(bar()->isVisible(), c.visible) << c.chips;
        EXPECT_NEAR(bar()->getPercent(), c.percent, 0.01) << c.chips;
    }
    EXPECT_EQ(text("labbar1"), "升星消耗碎片:0");

    // A short or missing figure leaves its part as it was; stars are held to 0..10.
    reply("PanelCheng", R"({"cmd":"updateCheng","curTable":["x",{}],"ownChip":"9","starNum":99})");
    EXPECT_EQ(text("labCur1"), "x");
    EXPECT_EQ(text("labCur2"), "物理防御:3-4");
    // The "9" is a string and is not taken, so the 5 of the last bar case remains.
    EXPECT_EQ(text("labbar"), "拥有称号碎片:5");
    EXPECT_EQ(litStars(), 10);
    EXPECT_EQ(text("labChName"), "孤独求败");
    reply("PanelCheng", R"({"cmd":"updateCheng","starNum":-2})");
    EXPECT_EQ(litStars(), 0);
}

// A look is restarted only when the level leads to another effect or when the old sprite has
// ended. Replies come often, and a restart on each one would make the animation jump.
TEST_F(DressUp, TheSameLookKeepsRunningANewOneRestartsAndAnEndedOneComesBack) {
    test::AnimDouble anim;
    anim.effect(80101, 0.01f).effect(19105, 0.01f);
    openScreen("menu_cheng");
    // Counts only direct loads of the two looks, leaving out asynchronous calls and the other
    // effects of the screen.
    auto looks = [&] {
        int n = 0;
        for (const auto& c : anim.calls()) n += !c.async && (c.id == 80101 || c.id == 19105);
        return n;
    };
    reply("PanelCheng", R"({"cmd":"updateCheng","level":0})");
    EXPECT_EQ(looks(), 1);
    auto first = lookSprite();
    ASSERT_NE(first, nullptr);
    reply("PanelCheng", R"({"cmd":"updateCheng","level":9})");
    EXPECT_EQ(looks(), 1);
    // Levels 0 and 9 share a look. Comparing the nodes proves that the very same sprite is still
    // there, not an equal one made anew.
    EXPECT_EQ(lookSprite(), first);
    reply("PanelCheng", R"({"cmd":"updateCheng","level":10})");
    EXPECT_EQ(looks(), 2);
    EXPECT_EQ(text("labChName"), "孤独求败");
    EXPECT_EQ(anim.calls().back().direction, 4);
    EXPECT_EQ(anim.calls().back().count, 5);

    // After its 1000 cycles the sprite is gone, and the same look shows again.
    advance(20);  // at least 1000 frames: one cycle per frame at most
    // The sprite removes itself at the end, so the screen must notice the missing child and not
    // rely on the look it last chose.
    EXPECT_EQ(lookSprite(), nullptr);
    reply("PanelCheng", R"({"cmd":"updateCheng","level":10})");
    EXPECT_EQ(looks(), 3);
    EXPECT_NE(lookSprite(), nullptr);
}

// The same effect is asked for twice during the build, first directly and then asynchronously. The
// calls are filtered by id because the double records other effects too.
TEST_F(DressUp, TheTitleAndArtifactScreensAddTheirEffectsAtBuild) {
    test::AnimDouble anim;
    anim.effect(50028, 0.5f);
    openScreen("menu_cheng");
    std::vector<test::AnimDouble::Call> effects;
    for (const auto& c : anim.calls())
        if (c.id == 50028) effects.push_back(c);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FALSE(effects[0].async);
    EXPECT_TRUE(effects[1].async);
    EXPECT_EQ(effects[1].direction, 0);
    EXPECT_EQ(effects[1].further, (std::vector<double>{0, 1}));
    auto floor = std::dynamic_pointer_cast<plat::Sprite>(find("titleFloor"));
    ASSERT_NE(floor, nullptr);
    // The floor sprite has to be blended additively, which adds its light to the picture behind
    // it.
    EXPECT_TRUE(floor->isBlendAdditive());
}

// A present value other than false lights the point, 0 included; a missing field puts it out. The
// cases alternate between on and off so that each one has to change the state.
TEST_F(DressUp, TheRedPointOfTheOwnTabFollowsRed) {
    openScreen("menu_fabao");
    struct Case {
        const char* body;
        bool red;
    } cases[] = {
        {R"({"cmd":"reqFaBaoData","red":true})", true},  {R"({"cmd":"reqFaBaoData","red":false})", false},
        {R"({"cmd":"reqFaBaoData","red":1})", true},     {R"({"cmd":"reqFaBaoData"})", false},
        {R"({"cmd":"reqFaBaoData","red":0})", true},
    };
    for (const auto& c : cases) {
        reply("PanelFaBao", c.body);
        EXPECT_EQ(red(tabs()->getItemByIndex(3)), c.red) << c.body;
        // Tab 1 belongs to another screen of the window and must stay dark while the own tab
        // changes.
        EXPECT_FALSE(red(tabs()->getItemByIndex(1))) << c.body;
    }
    // Another type or another cmd changes nothing.
    reply("PanelCheng", R"({"cmd":"reqFaBaoData","red":false})");
    reply("PanelFaBao", R"({"cmd":"reqChengData","red":false})");
    reply("PanelFaBao", R"({"cmd":"updateCheng","starNum":3})");
    EXPECT_TRUE(red(tabs()->getItemByIndex(3)));
    // The star command belongs to another track, so its 3 stars are not drawn here although the
    // reply had the right type.
    EXPECT_EQ(litStars(), 0);
}

// A screen that is not cached is built again on every opening and repeats all its requests. A
// cached one keeps its widgets and asks only for fresh data. Panelfudi never asks for red points,
// not even at its first build.
TEST_F(DressUp, ABuildAsksForRedPointsFirstAndACachedShowingOnlyForData) {
    struct Case {
        const char* open;
        bool cached;
        std::vector<Request> first, again;
    } cases[] = {
        {"menu_cheng", false,
         {req(kRedPath, R"({"actionid":"checkRedPoint"})"), req("gui.PanelCheng.handlePanelData", R"({"actionid":"reqChengData"})")},
         {req(kRedPath, R"({"actionid":"checkRedPoint"})"), req("gui.PanelCheng.handlePanelData", R"({"actionid":"reqChengData"})")}},
        {"main_shenqi", true,
         {req(kRedPath, R"({"actionid":"checkRedPoint"})"), req("gui.PanelShenQi.handlePanelData", R"({"actionid":"reqFaBaoData"})")},
         {req("gui.PanelShenQi.handlePanelData", R"({"actionid":"reqFaBaoData"})")}},
        {"Panelfudi", false,
         {req("gui.Panelfudi.handlePanelData", R"({"actionid":"reqChengData"})")},
         {req("gui.Panelfudi.handlePanelData", R"({"actionid":"reqChengData"})")}},
    };
    for (const auto& c : cases) {
        // Clearing noCache has to happen before the first opening, so that closing keeps the
        // screen for the second.
        if (c.cached) setFlags(c.open, [](app::PanelEntry& e) { e.noCache = false; });
        requests();
        openScreen(c.open);
        EXPECT_EQ(requests(), c.first) << c.open;
        close(c.open);
        step();
        // Drops whatever closing has sent, so that the second comparison holds only the requests
        // of the new showing.
        requests();
        openScreen(c.open);
        EXPECT_EQ(requests(), c.again) << c.open;
        close(c.open);
        step();
    }
}

// The action names differ between tracks for the same button: reqChengShenJi on two of them,
// reqFaBaoShenJi on the one opened by extend_exploit.
TEST_F(DressUp, ButtonsSendTheirRequests) {
    struct Case {
        const char* open;
        const char* button;
        Request sent;
    } cases[] = {
        {"menu_cheng", "btn_shenji", req("gui.PanelCheng.handlePanelData", R"({"actionid":"reqChengShenJi"})")},
        {"menu_cheng", "btn_suipian", req("gui.PanelCheng.handlePanelData", R"({"actionid":"chsuipian"})")},
        {"extend_exploit", "btn_shenji", req("gui.PanelGuangHuan.handlePanelData", R"({"actionid":"reqFaBaoShenJi"})")},
        {"Panelfudi", "btn_shenji", req("gui.Panelfudi.handlePanelData", R"({"actionid":"reqChengShenJi"})")},
    };
    for (const auto& c : cases) {
        openScreen(c.open);
        // The opening sends requests of its own, which have to be gone before the press is judged.
        requests();
        ASSERT_TRUE(press(c.button)) << c.open;
        EXPECT_EQ(requests(), std::vector<Request>{c.sent}) << c.open << " " << c.button;
        close(c.open);
        step();
    }
}

// Level 30 selects no look on this track: the name stays empty and no animation is loaded, while
// the chip text is still written.
TEST_F(DressUp, TheSpaceTrackMakesOnlyItsEmptySprite) {
    test::AnimDouble anim;
    openScreen("Panelfudi");
    reply("Panelfudi", R"({"cmd":"updateCheng","starNum":2,"ownChip":4,"needChip":8,"level":30})");
    EXPECT_EQ(text("labbar"), "拥有空间碎片:4");
    EXPECT_EQ(text("labChName"), "");
    auto holder = find("img_cheng_view");
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->getChildByName("img_cheng"), nullptr);
    EXPECT_EQ(holder->getChildByName("img_fabao"), nullptr);
    EXPECT_TRUE(anim.calls().empty());
}

// Their backgrounds reach under the tab strip; it must not vanish beneath them.
TEST_F(DressUp, TheTabStripLiesOverTheScreensOtherParts) {
    for (const char* open : {"menu_cheng", "main_achieve"}) {
        openScreen(open);
        auto tabBar = tabs();
        ASSERT_TRUE(tabBar && tabBar->getParent() && tabBar->getParent()->getParent()) << open;
        auto strip = tabBar->getParent();
        // The strip is the parent of the tab bar, and the loop compares it with its siblings. Its
        // order must be strictly higher, so a part on the same level fails the test too.
        for (const auto& part : strip->getParent()->getChildren()) {
            if (part.get() != strip) {
                EXPECT_GT(strip->getLocalZOrder(), part->getLocalZOrder()) << open << " " << part->getName();
            }
        }
        // Closing each screen lets the next round find its own tab bar and not that of the screen
        // before.
        close(open);
    }
}

TEST_F(DressUp, AnotherTabOpensItsScreenAndARefusedOneLeavesThisOpen) {
    openScreen("menu_cheng");
    pressButton(tabs()->getItemByIndex(4));
    // Switching closes one screen and opens another, so it is given two steps to finish.
    step(2);
    EXPECT_TRUE(isOpen("main_shenqi"));
    EXPECT_FALSE(isOpen("menu_cheng"));

    // The entry makes the opening of main_achieve be refused, which leaves the current screen as
    // the one to stay open.
    closedFunctions["main_achieve"] = {false, 40, "成就"};
    pressButton(tabs()->getItemByIndex(5));
    step(2);
    EXPECT_TRUE(isOpen("main_shenqi"));
    EXPECT_FALSE(isOpen("main_achieve"));
    // The tab bar has already moved to the pressed tab although its screen did not open.
    EXPECT_EQ(tabs()->getCurIndex(), 5);
    // Pressing the tab of the open screen brings the selection back to 4 and leaves that screen
    // open.
    pressButton(tabs()->getItemByIndex(4));
    step();
    EXPECT_EQ(tabs()->getCurIndex(), 4);
    EXPECT_TRUE(isOpen("main_shenqi"));
}

}  // namespace
}  // namespace dressuptest
