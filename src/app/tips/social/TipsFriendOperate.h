// The player card: another player's name, level, job, guild and relation badge, with the
// operations of their relation (or of the set the raiser asks for). Each press runs its
// operation and closes the card; relation changes come back through the relation list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsFriendOperate : public TipsModule {
public:
    // The player a request names, as the card shows them.
    struct Player {
        std::string name;
        plat::Value level, job;
        std::string guild;
    };
    // Resolves `data` (a name or a player record); writes the stranger entry of a record
    // whose player has no relation. Nothing when the data names nobody usable.
    static std::optional<Player> resolve(const plat::Value& data, bool& unknownName);

    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
