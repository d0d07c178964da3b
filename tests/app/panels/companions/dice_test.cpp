// The dice game: its states on the frame clock, the faces spun and fixed, the re-roll
// of the non-six dice, the re-roll button's two looks, the claim with and without the
// confirmation, a pending result after a fresh build, a tab switch during a roll, and
// replies that come before the page.
#include "platform/core/random.h"
#include "src/app/panels/companions/PanelWuHun.h"
#include "src/app/ui/UITab.h"
#include "tests/support/platform/widget_helpers.h"
#include "tests/app/panels/companions/companions_fixture.h"

namespace companions {
namespace {

using app::WuHunDicePage;

// actions() filters by this path but reads the whole queue, so requests to other paths are gone
// after it too.
constexpr char kDice[] = "gui.PanelYaoYaoLe.handlePanelData";

class DiceGame : public CompanionHost {
protected:
    // The effect's length and the random seed are set before the screen opens, so the rolls take
    // the same course on each run. The opening's own requests are dropped, so a test reads just
    // those it causes.
    std::shared_ptr<app::PanelWuHun> openDice() {
        anims->effect(WuHunDicePage::kRollEffect, 0.2f);
        plat::Random::instance().seed(58);
        open("extend_dice");
        requests();
        return module<app::PanelWuHun>("extend_dice");
    }
    // The fields start with their own comma, as they are pasted behind the cmd entry.
    void times(const std::string& fields) { push("PanelWuHun", R"({"cmd":"updateTimesShow")" + fields + "}"); }
    // A result waiting since an earlier visit: the box shows it.
    void pending(const std::string& faces, int mfgy = 3) {
        times(R"(,"yuTimes":1,"wuHunNum":0,"curWnNum":100,"isShowBtn":false,"mfgyTimes":)" + std::to_string(mfgy) +
              R"(,"curResult":)" + faces);
    }
    // The reply to a roll. Unlike the counts reply it has no wuHunNum and no isShowBtn, so those
    // keep what was set before.
    void result(const std::string& faces, int mfgy = 3) {
        push("PanelWuHun", R"({"cmd":"updateShowInfo","yuTimes":1,"curWnNum":100,"mfgyTimes":)" + std::to_string(mfgy) +
                               R"(,"curResult":)" + faces + "}");
    }
    std::vector<std::string> images(const char* prefix) {
        std::vector<std::string> out;
        for (int i = 1; i <= 6; ++i) out.push_back(image(prefix + std::to_string(i)));
        return out;
    }
    bool enabled(const std::string& name) {
        auto w = plat::widgetCast<plat::Widget>(find(name));
        return w && w->isTouchEnabled();
    }
    // False for a die that has no roll sprite as well as for one whose sprite is hidden.
    std::vector<bool> sprites(app::PanelWuHun& m) {
        std::vector<bool> out;
        for (int i = 1; i <= 6; ++i) {
            auto s = m.dicePage()->rollSprite(i);
            out.push_back(s && s->isVisible());
        }
        return out;
    }
};

// The course of one roll: the counts, the tap, the server's startYaoAction, a second of spinning,
// the request for the faces, and the result that stops the dice.
TEST_F(DiceGame, TheStatesFollowTheRepliesOnTheFrameClock) {
    auto m = openDice();
    ASSERT_TRUE(m);
    // Waiting for the counts.
    EXPECT_FALSE(shown("box_yaoshai"));
    EXPECT_TRUE(shown("imgZiH"));
    EXPECT_FALSE(shown("btnShaiZi"));
    times(R"(,"yuTimes":2,"mfgyTimes":10,"wuHunNum":40,"curWnNum":0,"isShowBtn":false)");
    // Idle.
    EXPECT_TRUE(shown("btnShaiZi"));
    EXPECT_TRUE(halo("btnShaiZi"));
    EXPECT_FALSE(shown("btnWuHun"));
    EXPECT_EQ(text("labSzNum"), "2");
    EXPECT_EQ(text("labWuHun"), "40");
    ASSERT_TRUE(tap("btnShaiZi"));
    step(2);
    EXPECT_EQ(actions(kDice), std::vector<std::string>{"reqStartYao"});
    push("PanelWuHun", R"({"cmd":"startYaoAction"})");
    // Rolling.
    EXPECT_TRUE(shown("box_yaoshai"));
    EXPECT_FALSE(shown("imgZiH"));
    EXPECT_FALSE(enabled("btnGaiYun"));
    EXPECT_FALSE(enabled("btnLing"));
    EXPECT_EQ(sprites(*m), std::vector<bool>(6, true)) << "one roll sprite a frame, over the result dice";
    EXPECT_EQ(m->dicePage()->rollSprite(4)->getPosition(), plat::Vec2(350, 115));
    // The waits of 0.5 s and 0.6 s lie on both sides of the one-second mark: no request before it,
    // exactly one after.
    advance(0.5);
    EXPECT_TRUE(actions(kDice).empty());
    advance(0.6);
    EXPECT_EQ(actions(kDice), std::vector<std::string>{"startYaoShaiZi"}) << "once, 1 s after the start";
    result("[6,2,6,3,1,6]");
    // Result shown.
    EXPECT_EQ(images("imgSe"), (std::vector<std::string>{"img_se6", "img_se2", "img_se6", "img_se3", "img_se1", "img_se6"}));
    // Half a second is several turns of 0.1 s, so a die that still spun would have left its face
    // by now.
    advance(0.5);
    EXPECT_EQ(images("imgSe")[1], "img_se2") << "the spin stopped";
    // Three of the faces 6, 2, 6, 3, 1, 6 are sixes, hence img_six3.
    EXPECT_EQ(image("imgTitle"), "img_six3");
    EXPECT_TRUE(enabled("btnGaiYun"));
    EXPECT_EQ(sprites(*m), std::vector<bool>(6, false));
    EXPECT_EQ(text("labGetWuHun"), "+100");
    EXPECT_FALSE(halo("btnLing"));
    advance(2);
    EXPECT_TRUE(actions(kDice).empty());
}

// The waiting faces are 6, 2, 6, 3, 1, 6, so dice 2, 4 and 5 spin while 1, 3 and 6 keep their six.
TEST_F(DiceGame, AReRollSpinsOnlyTheDiceThatAreNotSix) {
    auto m = openDice();
    ASSERT_TRUE(m);
    pending("[6,2,6,3,1,6]");
    ASSERT_TRUE(tap("btnGaiYun"));
    step(2);
    EXPECT_EQ(actions(kDice), std::vector<std::string>{"reqStartGaiYun"});
    EXPECT_FALSE(enabled("btnLing")) << "the click disables both";
    push("PanelWuHun", R"({"cmd":"startGaiYunAction"})");
    EXPECT_EQ(sprites(*m), (std::vector<bool>{false, true, false, true, true, false}));
    advance(0.075);  // one turn of 0.1 s since the start
    const auto spun = images("imgSe");
    // The spinning dice 2, 4 and 5 show i + 1 after one turn, that is 3, 5 and 6, whatever face
    // they had before; the others still show their six.
    EXPECT_EQ(spun, (std::vector<std::string>{"img_se6", "img_se3", "img_se6", "img_se5", "img_se6", "img_se6"}))
        << "die i counts on from i";
    advance(1);
    EXPECT_EQ(actions(kDice), std::vector<std::string>{"startGaiYun"});
    // This reply gives the claim button back without a new result.
    push("PanelWuHun", R"({"cmd":"setBtnEnable"})");
    EXPECT_TRUE(enabled("btnLing"));
    // Each roll draws its counts from the seeded source: 9 to 13 passes of the effect.
    for (const auto& c : anims->calls())
        if (c.id == WuHunDicePage::kRollEffect) { EXPECT_EQ(c.direction, 4); }
}

// With no free re-roll left the button names the paid one and the price panel shows; with some
// left it reads free and carries the halo. The paid case comes first, so the second reply must
// also take the price panel away.
TEST_F(DiceGame, TheReRollButtonReadsFreeOrPaid) {
    openDice();
    struct Case {
        int mfgy;
        const char* title;
        bool price, halo;
    } cases[] = {{0, "元宝改运", true, false}, {3, "免费改运", false, true}};
    for (const Case& c : cases) {
        result("[1,2,3,4,5,6]", c.mfgy);
        auto b = plat::widgetCast<plat::Button>(find("btnGaiYun"));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->getTitleText(), c.title);
        EXPECT_EQ(shown("Panel_10"), c.price) << c.mfgy;
        EXPECT_EQ(halo("btnGaiYun"), c.halo) << c.mfgy;
        EXPECT_EQ(text("labYunNum"), std::to_string(c.mfgy));
    }
}

// Six sixes are claimed without a question. With one other face the tap sends nothing until the
// dialog is confirmed, and a refusal leaves the result in place, so the button can be tapped
// again.
TEST_F(DiceGame, SixSixesClaimAtOnceAndFewerAskFirst) {
    openDice();
    pending("[6,6,6,6,6,6]");
    EXPECT_EQ(image("imgTitle"), "img_six6");
    EXPECT_TRUE(halo("btnLing"));
    ASSERT_TRUE(tap("btnLing"));
    step(2);
    EXPECT_EQ(actions(kDice), std::vector<std::string>{"reqLingWuHun"});
    EXPECT_TRUE(events(app::EVENT_SHOW_TIPS).empty());

    result("[6,6,6,6,6,2]");
    ASSERT_TRUE(tap("btnLing"));
    step(2);
    EXPECT_TRUE(actions(kDice).empty());
    auto tips = events(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]["lblConfirm"].toString(), "当前武魂不是最佳值是否领取？");
    EXPECT_EQ(tips[0]["btnConfirm"].toString(), "是");
    EXPECT_EQ(tips[0]["btnCancel"].toString(), "否");
    ASSERT_TRUE(tap("btnCancel"));
    step(2);
    EXPECT_TRUE(actions(kDice).empty()) << "否 sends nothing";
    ASSERT_TRUE(tap("btnLing"));
    step(2);
    ASSERT_TRUE(tap("btnConfirm"));
    step(2);
    EXPECT_EQ(actions(kDice), std::vector<std::string>{"reqLingWuHun"});

    // The yuTimes of 0 puts out the roll button's halo, but the count label is not rewritten. The
    // reply also sets the title back to no sixes and the gain to +0, and isShowBtn brings up
    // btnWuHun.
    push("PanelWuHun", R"({"cmd":"hideLingBox","wuHunNum":640,"isShowBtn":true,"yuTimes":0})");
    EXPECT_FALSE(shown("box_yaoshai"));
    EXPECT_EQ(text("labGetWuHun"), "+0");
    EXPECT_EQ(text("labWuHun"), "640");
    EXPECT_EQ(text("labSzNum"), "1") << "left as the last result had it";
    EXPECT_EQ(image("imgTitle"), "img_six0");
    EXPECT_TRUE(shown("btnWuHun"));
    EXPECT_TRUE(shown("btnShaiZi"));
    EXPECT_FALSE(halo("btnShaiZi")) << "no rolls left";
}

// The result dice change only where a roll sprite has landed since the page was built.
TEST_F(DiceGame, TheResultDiceChangeOnlyThroughTheirRollSprites) {
    openDice();
    EXPECT_EQ(images("imgAct"), std::vector<std::string>(6, "img_act6"));
    // A waiting result fills the imgSe faces and the title at once, while the imgAct dice keep the
    // face they were built with.
    times(R"(,"yuTimes":1,"mfgyTimes":3,"wuHunNum":0,"curWnNum":100,"curResult":[6,2,6,3,1,6],"isShowBtn":false)");
    EXPECT_TRUE(shown("box_yaoshai"));
    EXPECT_EQ(images("imgAct"), std::vector<std::string>(6, "img_act6")) << "no roll yet";
    EXPECT_EQ(image("imgSe2"), "img_se2");
    EXPECT_EQ(image("imgTitle"), "img_six3");
    EXPECT_TRUE(enabled("btnLing"));
    push("PanelWuHun", R"({"cmd":"startYaoAction"})");
    // The roll needs some frames before the result, since the imgAct dice take their faces through
    // the roll sprites.
    step(10);
    // The fifth face is 9, so that die keeps img_act6 while the five others change.
    result("[1,2,3,4,9,5]");
    EXPECT_EQ(images("imgAct"), (std::vector<std::string>{"img_act1", "img_act2", "img_act3", "img_act4", "img_act6", "img_act5"}))
        << "a face outside 1 to 6 leaves its die";
}

// The roll's clock runs on while the page is hidden: the request for the faces still goes out
// after a second, and the result is written into the hidden widgets, so the page is up to date
// when it is shown again.
TEST_F(DiceGame, ATabSwitchDuringARollStopsNothing) {
    auto m = openDice();
    ASSERT_TRUE(m);
    push("PanelWuHun", R"({"cmd":"startYaoAction"})");
    m->selectTab(2);
    step(2);
    EXPECT_FALSE(m->dicePage()->root()->isVisible());
    EXPECT_TRUE(m->dicePage()->rollSprite(1)->isVisible()) << "the roll sprites belong to the screen root";
    advance(1.1);
    auto sent = actions(kDice);
    // Searched for rather than compared with a full list, so other requests to the same path may
    // stand beside it.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "startYaoShaiZi"), sent.end());
    result("[1,1,1,1,1,1]");
    EXPECT_EQ(image("imgSe3"), "img_se1") << "the hidden page still takes the result";
    EXPECT_FALSE(m->dicePage()->rollSprite(1)->isVisible());
}

// The pages' backgrounds are larger than the room beside the tab strip: the strip lies over them.
TEST_F(DiceGame, TheTabStripLiesOverThePages) {
    auto m = openDice();
    ASSERT_TRUE(m);
    auto tabs = find("box_tab");
    ASSERT_TRUE(tabs && tabs->getParent());
    auto strip = tabs->getParent();  // the panel the tab control was built in
    // Draw order decides between siblings only, so the common parent is checked before the two
    // orders are compared.
    EXPECT_EQ(strip->getParent(), m->dicePage()->root()->getParent());
    EXPECT_GT(strip->getLocalZOrder(), m->dicePage()->root()->getLocalZOrder());
}

// The tab column stands beside the dice box: with a result waiting, a tap on the
// war-soul tab reaches it and opens that page, not the box's background.
TEST_F(DiceGame, TheTabsTakeTapsBesideTheDiceBox) {
    auto m = openDice();
    ASSERT_TRUE(m);
    pending("[6,2,6,3,1,6]");
    ASSERT_TRUE(shown("box_yaoshai"));
    auto tabs = plat::widgetCast<app::UITab>(find("box_tab"));
    ASSERT_TRUE(tabs);
    auto warSoul = tabs->getItemByIndex(2);
    ASSERT_TRUE(warSoul);
    // A touch at the tab's place on the screen, not a direct selection: if the box's background
    // covered the tab, it would take the touch and the page would not change.
    plat::testing::tapAt(plat::testing::centreOf(*warSoul));
    step(2);
    EXPECT_FALSE(m->dicePage()->root()->isVisible());
    EXPECT_TRUE(shown("circle2"));
}

TEST_F(DiceGame, RepliesBeforeThePageAreIgnored) {
    open("extend_dice");
    auto m = module<app::PanelWuHun>("extend_dice");
    ASSERT_TRUE(m);
    // A second screen object, never shown: its dice page does not exist.
    auto fresh = std::make_shared<app::PanelWuHun>();
    // The view is initialised but not shown, which leaves the dice page without a root when the
    // reply arrives.
    auto root = fresh->initView(Value());
    ASSERT_TRUE(root);
    EXPECT_FALSE(fresh->dicePage()->root());
    fresh->dicePage()->onReply("updateShowInfo", npctest::json(R"({"curResult":[6,6,6,6,6,6]})"));
    // The reply holds six sixes, so a stored result would count 6; the 0 shows that it was
    // dropped.
    EXPECT_EQ(fresh->dicePage()->sixCount(), 0);
}

}  // namespace
}  // namespace companions
