#include "src/app/panels/kit/money_kind.h"

#include <iterator>

#include "src/app/net/net_client.h"

namespace app {

namespace {

constexpr int kFirstCode = 100;
// In code order: the icon of a code is the entry at code - 99 of this list, counted from 1.
constexpr MoneyKind kKinds[] = {
    {100, "金币", "coin"},
    {101, "城战积分", "coin_bind"},
    {102, "钻石", "vcoin"},
    {103, "元宝", "vcoin_bind"},
};

}  // namespace

const MoneyKind* moneyKind(int code) {
    const int i = code - kFirstCode;
    return i >= 0 && i < int(std::size(kKinds)) ? &kKinds[i] : nullptr;
}

double moneyBalance(int code) {
    if (!NetClient || !moneyKind(code)) return 0;
    const auto& c = NetClient->mCharacter;
    switch (code) {
    case 100: return c.mGameMoney;
    case 101: return c.mGameMoneyBind;
    case 102: return c.mVCoin;
    default: return c.mVCoinBind;
    }
}

std::string moneyName(int code) {
    const MoneyKind* k = moneyKind(code);
    return k ? k->name : "";
}

std::string moneyIcon(int code) {
    const MoneyKind* k = moneyKind(code);
    return k ? k->icon : "";
}

}  // namespace app
