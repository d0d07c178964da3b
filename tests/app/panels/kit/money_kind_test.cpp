/*
 * Checks that a money code picks one balance of the client's character together with a fixed name
 * and icon. A table of codes runs through the balance, name and icon lookups and through
 * moneyKind, which must agree on the codes that exist. Balances are read from the global client,
 * so the fixture creates it after the headless app is up and destroys it before the app goes down.
 */
#include "src/app/panels/kit/money_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "src/app/net/net_client.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class MoneyKinds : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        createNetClient();
    }
    void TearDown() override {
        destroyNetClient();
        HeadlessApp::TearDown();
    }
};

TEST_F(MoneyKinds, CodeToBalanceNameAndIcon) {
    auto& c = NetClient->mCharacter;
    c.mGameMoney = 1234.5;
    c.mGameMoneyBind = 20;
    c.mVCoin = 300;
    c.mVCoinBind = 4;
    struct Case {
        int code;
        double balance;
        std::string name, icon;
    };
    const Case cases[] = {
        {100, 1234.5, "金币", "coin"}, {101, 20, "城战积分", "coin_bind"}, {102, 300, "钻石", "vcoin"},
        {103, 4, "元宝", "vcoin_bind"},
        // Any other code has no balance, no name and no icon.
        {99, 0, "", ""}, {104, 0, "", ""}, {0, 0, "", ""}, {-100, 0, "", ""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(moneyBalance(k.code), k.balance) << k.code;
        EXPECT_EQ(moneyName(k.code), k.name) << k.code;
        EXPECT_EQ(moneyIcon(k.code), k.icon) << k.code;
        const MoneyKind* kind = moneyKind(k.code);
        // A row with an empty name stands for an unknown code, for which moneyKind must answer
        // null.
        EXPECT_EQ(kind != nullptr, !k.name.empty()) << k.code;
        if (kind) { EXPECT_EQ(kind->code, k.code); }
    }
    destroyNetClient();
    EXPECT_EQ(moneyBalance(102), 0);  // no client: nothing to read
    EXPECT_EQ(moneyName(102), "钻石");
    // Pairs with the destroy in TearDown.
    createNetClient();
}

}  // namespace
}  // namespace app
