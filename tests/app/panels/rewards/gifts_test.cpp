// The first and daily recharge gifts: their requests, the button's look and action per
// state, the award cells with their effects, and the claimed stamp.
#include "src/app/panels/rewards/PanelDailyRecharge.h"
#include "src/app/panels/rewards/PanelFirstRecharge.h"

#include "src/app/ui/UIItem.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/rewards/rewards_fixture.h"
#include "tests/support/anim_double.h"

namespace rewardstest {
namespace {

using app::PanelDailyRecharge;
using app::PanelFirstRecharge;

std::string picture(const plat::WidgetPtr& w) {
    auto b = std::dynamic_pointer_cast<plat::Button>(w);
    return b ? b->getRendererNormal()->getImage().name : "<none>";
}
// Builds a JSON list of n awards whose num is their place, counted from 1: awards(2) holds nums 1
// and 2. Because the places start at 1, the default effectAt of 0 matches none and no award gets
// an effect.
std::string awards(int n, int effectAt = 0, int effect = 0) {
    std::string out = "[";
    for (int k = 1; k <= n; ++k) {
        out += std::string(k > 1 ? "," : "") + R"({"typeId":20001001,"num":)" + std::to_string(k);
        if (k == effectAt) out += R"(,"effect":)" + std::to_string(effect);
        out += "}";
    }
    return out + "]";
}

// The screens' replies are built from text pieces: first() takes a complete JSON value, so a test
// can also send one that is no table, while daily() takes bare fields without braces.
class Gifts : public Rewards {
protected:
    void SetUp() override {
        Rewards::SetUp();
        // Registers the effects the screens load for their award cells, and the two ids that a
        // test puts into its awards, before any screen is opened.
        anim.effect(PanelFirstRecharge::kCellEffect, 1).effect(PanelDailyRecharge::kCellEffect, 1).effect(7001, 1).effect(7002, 1);
    }
    void first(const std::string& table) { push("PanelFirstRecharge", R"({"cmd":"init","table":)" + table + "}"); }
    void daily(const std::string& fields) { push("PanelDailyRecharge", R"({"cmd":"updateRechargeAwards",)" + fields + "}"); }
    // Keeps the order of the calls, so back() is the effect asked for last. Calls that are not
    // asynchronous are left out.
    std::vector<int> asyncIds() {
        std::vector<int> out;
        for (const auto& c : anim.calls())
            if (c.async) out.push_back(c.id);
        return out;
    }
    test::AnimDouble anim;
};

// States 0 and 1 share a picture and differ only in whether the button reacts. State -1 leads to
// the recharge screen, state 0 sends the claim.
TEST_F(Gifts, TheFirstRechargeButtonFollowsTheState) {
    open(PanelFirstRecharge::kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelFirstRecharge::kScript, R"({"actionid":"init"})")});
    auto button = std::dynamic_pointer_cast<plat::Button>(find("btn_recharge_receive"));
    EXPECT_FALSE(button->isVisible());
    first("7");  // no table: nothing changes
    EXPECT_FALSE(button->isVisible());
    struct Case {
        int state;
        const char* frame;
        bool active;
    } cases[] = {{-1, "btn_now_recharge", true}, {0, "btn_now_receive", true}, {1, "btn_now_receive", false}};
    for (const auto& c : cases) {
        first(R"({"state":)" + std::to_string(c.state) + "}");
        EXPECT_TRUE(button->isVisible()) << c.state;
        EXPECT_EQ(picture(button), c.frame) << c.state;
        EXPECT_EQ(button->isTouchEnabled(), c.active) << c.state;
        EXPECT_EQ(button->isBright(), c.active) << c.state;
    }
    first(R"({"state":-1})");
    // Counts the open requests so far, so that the index `opens` is the first one raised by the
    // press, whatever came before.
    const size_t opens = events(app::EVENT_OPEN_PANEL).size();
    ASSERT_TRUE(pressButton(button));
    step();
    ASSERT_GT(events(app::EVENT_OPEN_PANEL).size(), opens);
    auto request = events(app::EVENT_OPEN_PANEL)[opens];
    EXPECT_EQ(request["str"], Value("panel_charge"));
    EXPECT_EQ(request["from"], Value("extend_firstPay"));
    close("panel_charge");
    // The press led to another panel, so the gift screen is opened once more; its request is then
    // dropped from the wire so that only the claim remains to compare.
    open(PanelFirstRecharge::kOpen);
    wire();
    first(R"({"state":0})");
    ASSERT_TRUE(pressButton(button));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelFirstRecharge::kScript, R"({"actionid":"receive"})")});
}

// Six cells exist for the awards: with five, the sixth is hidden, and the fifth is shown without
// the looping effect.
TEST_F(Gifts, FiveAwardsFillFiveCellsAndOnlyTheFirstFourLoop) {
    open(PanelFirstRecharge::kOpen);
    first(R"({"state":0,"awards":)" + awards(5) + "}");
    for (int k = 1; k <= 6; ++k) {
        auto cell = find("model_item_box_" + std::to_string(k));
        EXPECT_EQ(cell->isVisible(), k <= 5) << k;
        EXPECT_EQ(cell->getChildByName(PanelFirstRecharge::kCellEffectName) != nullptr, k <= 4) << k;
    }
    // No award with an effect leaves the showcase; several: the last one's stays.
    auto node = find("node_effect");
    EXPECT_EQ(node->getChildrenCount(), 0u);
    // Both awards name an effect, but the showcase holds one child, and the last effect asked for
    // is the second award's.
    first(R"({"state":0,"awards":[{"typeId":1,"effect":7001},{"typeId":2,"effect":7002}]})");
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(asyncIds().back(), 7002);
    // Awards without an effect leave the showcase as it was, so its child is still there, while
    // the cells follow the new count and the third is hidden.
    first(R"({"state":0,"awards":)" + awards(2) + "}");
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_FALSE(find("model_item_box_3")->isVisible());
}

// The claim needs againc 0 and ling 0. With againc 300 the button recharges whatever ling says,
// and the picture goes with need: btn_cdxq at 600, btn_jxcz at 700 and 1000.
TEST_F(Gifts, TheDailyButtonTakesItsLookAndActionFromTheReply) {
    open(PanelDailyRecharge::kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelDailyRecharge::kScript, R"({"actionid":"reqUpdateData"})")});
    // The four cell effects are loaded by the opening itself, before any reply has come.
    EXPECT_EQ(asyncIds(), std::vector<int>(4, PanelDailyRecharge::kCellEffect));
    struct Case {
        const char* fields;
        const char* frame;
        bool halo;
        PanelDailyRecharge::Action action;
    } cases[] = {
        // A claimed reply first: the layout's picture and no action stay.
        {R"("againc":0,"ling":1,"dataTable":{"need":600})", "btn_cdxq", false, PanelDailyRecharge::Action::None},
        {R"("againc":0,"ling":0,"dataTable":{"need":600})", "btn_lqjl", true, PanelDailyRecharge::Action::Claim},
        {R"("againc":300,"ling":0,"dataTable":{"need":600})", "btn_cdxq", false, PanelDailyRecharge::Action::Recharge},
        {R"("againc":300,"ling":0,"dataTable":{"need":1000})", "btn_jxcz", false, PanelDailyRecharge::Action::Recharge},
        {R"("againc":300,"ling":1,"dataTable":{"need":700})", "btn_jxcz", false, PanelDailyRecharge::Action::Recharge},
    };
    auto button = std::dynamic_pointer_cast<plat::Button>(find("btnState"));
    auto* screen = dynamic_cast<PanelDailyRecharge*>(panels().module(PanelDailyRecharge::kOpen).get());
    ASSERT_TRUE(screen);
    // One screen goes through all the cases. The claimed reply changes neither picture nor action,
    // so it can show the initial ones only while it is first. The halo of the second case must be
    // gone in the third.
    for (const auto& c : cases) {
        daily(c.fields);
        EXPECT_TRUE(button->isVisible()) << c.fields;
        EXPECT_EQ(picture(button), c.frame) << c.fields;
        EXPECT_EQ(button->getChildByName(app::util::kHaloName) != nullptr, c.halo) << c.fields;
        EXPECT_EQ(screen->action(), c.action) << c.fields;
    }
    // The last case left the action at Recharge. Unlike the first gift's request, this one names
    // no origin, so "from" is nil.
    const size_t opens = events(app::EVENT_OPEN_PANEL).size();
    ASSERT_TRUE(pressButton(button));
    step();
    ASSERT_GT(events(app::EVENT_OPEN_PANEL).size(), opens);
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL)[opens]["str"], Value("panel_charge"));
    EXPECT_TRUE(events(app::EVENT_OPEN_PANEL)[opens]["from"].isNil());
}

TEST_F(Gifts, TheDailyGiftShowsItsAwardsValueAndClaim) {
    open(PanelDailyRecharge::kOpen);
    wire();
    // ids and nums are parallel lists, one place per icon: the second id, 20001002, belongs to
    // icon2.
    daily(R"("againc":0,"ling":0,"hideBtn":false,"dataTable":{"value":1888,"ids":[20001001,20001002,3,4],"nums":[1,2,3,4],"need":600})");
    EXPECT_EQ(label("labAllVcion"), "礼包总价值：1888钻石");
    auto digits = std::dynamic_pointer_cast<plat::TextAtlas>(find("PanelDailyRecharge")->getChildByName(PanelDailyRecharge::kDigits));
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->getString(), "0");
    EXPECT_EQ(app::UIItem::cellOf(find("icon2"))->binding.typeId, 20001002);
    // againc 0 with ling 0 makes this press a claim, and hideBtn false keeps the button on show
    // for it.
    ASSERT_TRUE(tap("btnState"));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelDailyRecharge::kScript, R"({"actionid":"receive"})")});
    // After the claim the reply hides the button and the stamp appears. This dataTable has no ids,
    // nums or need, and the reply is still applied.
    daily(R"("againc":0,"ling":1,"hideBtn":true,"dataTable":{"value":1888})");
    EXPECT_FALSE(find("btnState")->isVisible());
    EXPECT_TRUE(find("imgYlq")->isVisible());
}

}  // namespace
}  // namespace rewardstest
