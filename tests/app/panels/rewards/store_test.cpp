// The shop: tab choice and what a kept screen sends when opened again, the goods sorted by
// position with their bind mark, the balance check of each money kind (the recharge
// prompt for diamonds), the confirm and its don't-ask-again key, and the four balances.
#include "src/app/panels/rewards/PanelStore.h"

#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/AlertCheckbox.h"
#include "src/app/ui/UIItem.h"
#include "tests/app/panels/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

using app::PanelStore;

constexpr const char* kOpen = "extend_store";

// The result is compared whole with wire(), so the key order and the spacing of the JSON are part
// of what is expected.
std::string fresh(int tab) {
    return framed(PanelStore::kScript, R"({"actionid":"fresh","tab":)" + std::to_string(tab) + "}");
}
// `id` is spliced in without quotes and so goes out as a number: buy("7", 1) expects
// {"actionid":"buy","id":7,"tab":1}.
std::string buy(const std::string& id, int tab) {
    return framed(PanelStore::kScript, R"({"actionid":"buy","id":)" + id + R"(,"tab":)" + std::to_string(tab) + "}");
}
// The name carries the id, so names() tells which good sits in which cell even when several share
// a price. Each good refers to item 20001001, the one definition that SetUp puts in the cache.
std::string good(int id, int position, int money, int kind, int bind = 0) {
    return R"({"id":)" + std::to_string(id) + R"(,"position":)" + std::to_string(position) + R"(,"name":"货)" +
           std::to_string(id) + R"(","money":)" + std::to_string(money) + R"(,"MoneyKind":)" + std::to_string(kind) +
           R"(,"itemBaseId":20001001,"itemNum":3,"bind":)" + std::to_string(bind) + "}";
}

class Store : public Rewards {
protected:
    void SetUp() override {
        Rewards::SetUp();
        cache({itemscreens::def(20001001, app::Const::ITEM_TYPE_DRUG)});
    }
    // Pushes a whole goods reply. An empty vector gives "storeData":[], which must clear the cells
    // and not keep the old ones.
    void list(const std::vector<std::string>& goods) {
        std::string body = R"({"cmd":"fresh","storeData":[)";
        for (size_t i = 0; i < goods.size(); ++i) body += (i ? "," : "") + goods[i];
        push("PanelStore", body + "]}");
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& c : cells("listShop")) out.push_back(labelIn(*c, "lblname"));
        return out;
    }
    // `i` counts cells as shown, after the sort by position, not in the order given to list(). An
    // index past the last cell returns false, so the caller's ASSERT_TRUE stops there instead of
    // reading out of range.
    bool buyCell(size_t i) {
        auto c = cells("listShop");
        return i < c.size() && pressIn(*c[i], "btn_buy");
    }
    app::TipsInstance* dialog() { return app::UITipsManager::built("confirm"); }
    // Looks at the tips layer and not at dialog(): a test can then ask this before any dialog was
    // built, when the layer may still be null.
    bool dialogShown() { return app::UITipsManager::layer() && app::UITipsManager::layer()->isVisible(); }
    // The tick is set before the button is pressed, since the press is what acts on it. The ASSERT
    // lines leave only this helper, not the test that calls it, so later expectations still run
    // after a failure here.
    void answer(const char* button, bool tick) {
        auto d = dialog();
        ASSERT_TRUE(d && d->xmlTips);
        if (tick) plat::widgetCast<app::AlertCheckbox>(d->xmlTips->findByName("checkBox"))->setSelected(true);
        ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(d->xmlTips->findByName(button))));
        step();
    }
};

TEST_F(Store, OpeningSelectsTabOneAndAKeptScreenSendsOnlyWhenTheTabMoved) {
    open(kOpen);
    // wire() hands over what was sent since it was last called. Each later check therefore sees
    // only the newest requests.
    EXPECT_EQ(wire(), std::vector<std::string>{fresh(1)});
    list({good(1, 1, 5, 100)});
    ASSERT_TRUE(tap("tab_1"));  // the current tab
    step();
    EXPECT_TRUE(wire().empty());
    close(kOpen);
    open(kOpen);  // kept, tab 1 still current: the previous list, nothing sent
    EXPECT_TRUE(wire().empty());
    EXPECT_EQ(names(), std::vector<std::string>{"货1"});
    ASSERT_TRUE(tap("tab_3"));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{fresh(3)});
    close(kOpen);
    open(kOpen);
    // Tab 3 was current at the close. Going back to tab 1 is a change of tab, so this opening does
    // ask again.
    EXPECT_EQ(wire(), std::vector<std::string>{fresh(1)});
}

TEST_F(Store, GoodsAreShownByPositionWithTheBindMarkOfBindOne) {
    open(kOpen);
    wire();
    list({good(3, 3, 5, 100, 0), good(1, 1, 5, 100, 1), good(2, 2, 5, 104, 2)});
    EXPECT_EQ(names(), (std::vector<std::string>{"货1", "货2", "货3"}));
    auto c = cells("listShop");
    ASSERT_EQ(c.size(), 3u);
    const bool locks[] = {true, false, false};  // bind 1, 2, 0
    for (size_t i = 0; i < 3; ++i) {
        auto cell = app::UIItem::cellOf(c[i]->findByName("icon"));
        ASSERT_TRUE(cell) << i;
        // Only the lowest bit counts as the mark, so a bind of 2 reads as unlocked (2 & 1 = 0). A
        // bind that was not set at all reads as 0 too.
        EXPECT_EQ(cell->binding.param.bind.value_or(0) & 1, locks[i] ? 1 : 0) << i;
    }
    // Money kind 104 has no icon; its button logs and does nothing.
    EXPECT_FALSE(c[1]->findByName("coin")->isVisible());
    EXPECT_TRUE(c[0]->findByName("coin")->isVisible());
    // Cell 1 is the good with id 2 and money kind 104, though it was listed last.
    ASSERT_TRUE(buyCell(1));
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(wire().empty());
    list({});
    EXPECT_TRUE(names().empty());
}

TEST_F(Store, ThePriceIsCheckedAgainstTheBalanceOfItsKind) {
    struct Case {
        int kind;
        const char* refusal;  // an alert, or the recharge prompt for diamonds
    } cases[] = {{100, "金币不足"}, {101, "城战积分不足"}, {102, nullptr}, {103, "元宝不足"}};
    // All four balances are equal, so one pair of prices, 50 and 51, serves each kind in the loop.
    balances(50, 50, 50, 50);
    open(kOpen);
    wire();
    for (const auto& c : cases) {
        list({good(7, 1, 50, c.kind), good(8, 2, 51, c.kind)});
        // alerts() keeps earlier entries, unlike wire(), so the count before the press is the base
        // for "exactly one more".
        const size_t alertsBefore = alerts().size();
        ASSERT_TRUE(buyCell(1));  // one more than the balance
        EXPECT_FALSE(dialogShown()) << c.kind;
        if (c.refusal) {
            ASSERT_EQ(alerts().size(), alertsBefore + 1) << c.kind;
            EXPECT_EQ(alerts().back(), c.refusal);
            EXPECT_TRUE(wire().empty()) << c.kind;
        } else {
            // For kind 102 the refusal is a request to the server and not an alert, which is why
            // the table holds nullptr there.
            EXPECT_EQ(wire(), std::vector<std::string>{"script server.showChongzhi check"});
        }
        ASSERT_TRUE(buyCell(0));  // equal passes
        ASSERT_TRUE(dialogShown()) << c.kind;
        // Left unticked on purpose: a tick would let the following kinds buy without the dialog
        // that the loop waits for.
        answer("btnConfirm", false);
        EXPECT_EQ(wire(), std::vector<std::string>{buy("7", 1)}) << c.kind;
    }
    // The last dialog belongs to the last case, kind 103, which is why the text names 元宝 and good
    // 7 at 50.
    auto shown = events(app::EVENT_SHOW_TIPS).back();
    EXPECT_EQ(shown["lblConfirm"], Value("你确定要花费50元宝购买货7？"));
    EXPECT_EQ(shown["btnConfirm"], Value("确定"));
    EXPECT_EQ(shown["btnCancel"], Value("取消"));
    EXPECT_EQ(shown["checkBox"], Value("storeNotShowAgain"));
}

TEST_F(Store, DontAskAgainHoldsAfterConfirmNotAfterCancelUntilTheNextLogin) {
    // 1000 covers the price of 10 at every press, so only the dialog can hold a purchase back.
    balances(1000, 0, 0, 0);
    open(kOpen);
    wire();
    list({good(9, 1, 10, 100)});
    ASSERT_TRUE(buyCell(0));
    answer("btnCancel", true);  // ticked, then refused: still asked next time
    EXPECT_TRUE(wire().empty());
    ASSERT_TRUE(buyCell(0));
    ASSERT_TRUE(dialogShown());
    answer("btnConfirm", true);
    EXPECT_EQ(wire(), std::vector<std::string>{buy("9", 1)});
    ASSERT_TRUE(buyCell(0));  // sent at once
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(wire(), std::vector<std::string>{buy("9", 1)});
    app::NetClient->init();  // a new login
    // The choice lives in NetClient and not in the screen, so init() drops it while the shop is
    // still open.
    EXPECT_FALSE(app::NetClient->AlertCheckbox[PanelStore::kNotShowAgain].truthy());
}

TEST_F(Store, TheFourBalancesShowAtBuildAndFollowMoneyChanges) {
    open(kOpen);
    for (const char* name : {"lblMoney", "lblBMoney", "lblVcoin", "lblBVcoin"}) EXPECT_EQ(label(name), "0") << name;
    // Four different values, so two labels that were swapped would show. The fraction in 1234.5
    // must survive, and the open screen has to follow without being opened again.
    balances(1234.5, 20, 300, 40);
    EXPECT_EQ(label("lblMoney"), "1234.5");
    EXPECT_EQ(label("lblBMoney"), "20");
    EXPECT_EQ(label("lblVcoin"), "300");
    EXPECT_EQ(label("lblBVcoin"), "40");
}

}  // namespace
}  // namespace rewardstest
