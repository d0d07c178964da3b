// The operations of the player card: each button's widget name, caption and effect, and
// the button sets by relation (or "call", a friend on the friends page), shorter in the
// review build. Kept apart from the card so the friends, team and rankings screens can
// run an operation or show a set the same way.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::player_ops {

enum class Op { See, PrivateChat, WorldInfo, Trade, AddFriend, AddEnemy, Blacklist, DelFriend, DelEnemy,
                Unblock, Report, Call };

struct Operation {
    Op op;
    const char* id;       // the button's widget name
    const char* caption;
};

const Operation& operation(Op op);

// The set of a set key: a relation code (0, 100, 101, 102) or "call". An unknown key
// answers set 0 (with a debug line).
const std::vector<Op>& buttonSet(const plat::Value& key, bool reviewBuild);

// The effect of pressing `op` for the player `name`, except the summon dialog, which
// opens only after the card has closed (`raiseAfterClose`).
void perform(Op op, const std::string& name);
void raiseAfterClose(Op op, const std::string& name);

// The summon dialog's price.
inline constexpr int kCallPrice = 1000;

}  // namespace app::player_ops
