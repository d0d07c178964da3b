// The activity entries: the client's order, withdrawn names closing ranks, unknown
// names ignored, the review build's rows, and the halo of buttons with red dots.
#include "src/app/hud/UIExtendModel.h"

#include "src/app/hud/UIRightTop.h"
#include "tests/app/hud/hud_fixture.h"

namespace hud {
namespace {

namespace ext = app::UIExtendModel;

// Building the part is left to the tests instead of SetUp, because the build flag and the list of
// allowed names have to be in place before init in some of them.
class ExtendEntries : public HudTest {
protected:
    void TearDown() override {
        config::PLATFORM_BANSHU = false;
        HudTest::TearDown();
    }
    void build() {
        root = load("RTPart");
        ASSERT_TRUE(root);
        app::UIRightTop::init_ui(root);
        box = root->getChildByName("box_extend");
    }
    // Sets the client's list and then announces it. The event carries nothing; the names are read
    // from the list, which replaces the former one as a whole.
    void allow(std::vector<std::string> names) {
        app::NetClient->mExtendButtons = std::move(names);
        raise("EVENT_GUI_BUTTON");
    }
    plat::NodePtr entry(const std::string& name) { return box->getChildByName(name); }
    plat::WidgetPtr root;
    plat::NodePtr box;
};

TEST_F(ExtendEntries, ButtonsFollowTheClientsOrderAndCloseRanks) {
    build();
    // The names arrive with firstPay in front, yet store takes the first place. Places run
    // leftwards in steps of 80: -80, -160, -240.
    allow({"extend_firstPay", "extend_store", "extend_lottory", "extend_unknown"});
    EXPECT_EQ(entry("extend_store")->getPosition(), plat::Vec2(-80, 35));
    EXPECT_EQ(entry("extend_lottory")->getPosition(), plat::Vec2(-160, 35));
    EXPECT_EQ(entry("extend_firstPay")->getPosition(), plat::Vec2(-240, 35));
    EXPECT_FALSE(entry("extend_unknown"));
    auto kept = entry("extend_firstPay");
    allow({"extend_firstPay", "extend_store"});
    EXPECT_FALSE(entry("extend_lottory"));
    // The surviving button is the same node, moved from -240 to -160 to fill the gap lottory left;
    // it is not made anew.
    EXPECT_EQ(entry("extend_firstPay"), kept);
    EXPECT_EQ(kept->getPosition(), plat::Vec2(-160, 35));
    ASSERT_TRUE(tap("extend_store"));
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "extend_store");
}

TEST_F(ExtendEntries, TheReviewBuildHasTwoRows) {
    // Set before build(), as the entries are laid out from the cached list there. The second row
    // lies 90 lower, 35 - 90 = -55, and lottory stays out although the list allows it.
    config::PLATFORM_BANSHU = true;
    app::NetClient->mExtendButtons = {"extend_store", "extend_makeExp", "extend_lottory"};
    build();
    EXPECT_EQ(entry("extend_store")->getPosition(), plat::Vec2(-80, 35));
    EXPECT_EQ(entry("extend_makeExp")->getPosition(), plat::Vec2(-80, -55));
    EXPECT_FALSE(entry("extend_lottory"));
}

TEST_F(ExtendEntries, AButtonLosesItsHaloWithinASecondOfItsLastRedDot) {
    app::NetClient->mExtendButtons = {"extend_store", "extend_dice"};
    build();
    auto store = entry("extend_store");
    // A non-empty redParams list stands for a lit red dot. Nothing is raised, so the change has to
    // be noticed by the part's own check, which the 1.05 seconds leave time for.
    store->setProp("redParams", plat::Value(plat::ValueList{plat::Value(1)}));
    advance(1.05);
    auto halo = store->getChildByName(ext::kHaloName);
    ASSERT_TRUE(halo);
    EXPECT_TRUE(halo->isVisible());
    // A button without red dots gets no halo node at all.
    EXPECT_FALSE(entry("extend_dice")->getChildByName(ext::kHaloName));
    store->setProp("redParams", plat::Value::list());
    advance(1.05);
    // The halo is hidden and kept, ready to be shown again.
    EXPECT_FALSE(halo->isVisible());
    EXPECT_EQ(store->getChildByName(ext::kHaloName), halo);
}

}  // namespace
}  // namespace hud
