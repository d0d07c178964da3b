// The enemy page's two dialogs: the revenge declaration (the one text the server mails to
// an enemy the player kills), edited in place and sent on 确定; and the enemy tracker,
// which buys the enemy's position for diamonds and then asks the server to go there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/app/tips/TipsModule.h"

namespace app {

// The fields of a request to the friends script, keys in order.
using FriendScriptFields = std::vector<std::pair<std::string, plat::Value>>;

class TipsRevenge : public TipsModule {
public:
    static constexpr int kMaxChars = 30;
    static constexpr float kHideDelay = 1.0f / 60;
    // The declaration as shown: escaped, at most kMaxChars characters, in one colour.
    static std::string shownMarkup(const std::string& declaration);
    // Sends a request to the friends script (the screens layer installs it).
    static std::function<void(const FriendScriptFields&)>& friendScript();
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

class TipsEnemyTrack : public TipsModule {
public:
    static constexpr int kPrice = 200;
    // "x,y" of a position push; nothing unless both are whole numbers.
    static std::optional<std::string> positionText(const plat::Value& push);
    // Runs `fn` with each "enemyTrack" push's data while `owner` lives (installed by the
    // screens layer, which routes the pushes).
    static std::function<void(const plat::NodePtr& owner, std::function<void(const plat::Value&)> fn)>& trackReplies();
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
