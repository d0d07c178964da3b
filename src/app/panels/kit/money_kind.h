// The four money kinds in which the server gives a price: code, the character's balance
// of that kind, its name and its icon (a sprite frame). Arithmetic on prices and
// balances is `app::money` (src/app/money.h).
#pragma once

#include <string>

namespace app {

struct MoneyKind {
    int code;
    const char* name;
    const char* icon;
};

// 100 金币 coin, 101 城战积分 coin_bind, 102 钻石 vcoin, 103 元宝 vcoin_bind; null for any
// other code.
const MoneyKind* moneyKind(int code);
// The character's balance of that kind; 0 for an unknown code or without a network client.
double moneyBalance(int code);
// "" for an unknown code: such a price shows no name and no icon.
std::string moneyName(int code);
std::string moneyIcon(int code);

}  // namespace app
