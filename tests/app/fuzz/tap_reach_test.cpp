// A tap at the middle of every button the player sees reaches that button: on the HUD in
// the fight and the menu layout, and on every screen the sweep of the fuzz game opens.
// A control laid over another on purpose is listed below with its reason; anything
// else that takes a button's tap is a fault of the layouts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/app/bus/events.h"
#include "src/app/hud/UICenterBottom.h"
#include "src/app/net/net_client.h"
#include "tests/support/fuzz_game.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/tap_reach.h"

namespace app {
namespace {

// (button, the widget that takes its tap) laid so on purpose, by "screen:parent/name",
// with the reason. None at present: every overlap the check has found was a fault.
const std::map<std::pair<std::string, std::string>, const char*> kLaidOver = {};

template <class Lines>
std::string lines(const Lines& found) {
    std::string all;
    for (const auto& f : found) all += f + "\n";
    return all;
}

// The pushes of the test server on entering that show more of the HUD: the dark hall's
// boss list and the red packet.
void showServerPushedHud() {
    const std::pair<const char*, const char*> pushes[] = {
        {"weiZhiAnDian", R"([{"bossName":"暗殿魔王","upTime":3900,"index":3},)"
                         R"({"bossName":"暗殿卫士","upTime":0,"index":1},{"bossName":"暗殿统领","upTime":300,"index":2}])"},
        {"showhongbao", R"({"visible":true})"}};
    for (const auto& [type, data] : pushes)
        NetClient->dispatchEvent(EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", type}, {"data", data}});
}

class TapReach : public plat::test::HeadlessApp {
protected:
    // The findings under `root` that the list above does not hold, one line each.
    std::vector<std::string> faults(const plat::Node& root, const std::string& where) {
        std::vector<std::string> out;
        for (const auto& u : test::unreachedButtons(root))
            if (!kLaidOver.count({u.button, u.taker})) out.push_back(where + ": " + u.line());
        return out;
    }
};

TEST_F(TapReach, EveryShownButtonOfTheHudTakesATapAtItsMiddleInBothLayouts) {
    test::FuzzGame game(env());
    game.reset();
    showServerPushedHud();
    game.step(10);
    auto scene = director().getRunningScene();
    ASSERT_TRUE(scene);
    std::vector<std::string> found = faults(*scene, "fight layout");
    UICenterBottom::handleSetPKNoraml();
    game.step(20);  // the slide takes 0.2 s
    ASSERT_TRUE(UICenterBottom::notPk()) << "the menu layout was not reached";
    for (auto& f : faults(*scene, "menu layout")) found.push_back(std::move(f));
    UICenterBottom::handleSetPKNoraml();
    game.step(20);
    EXPECT_TRUE(found.empty()) << lines(found);
}

TEST_F(TapReach, EveryShownButtonOfEveryScreenTakesATapAtItsMiddle) {
    test::FuzzGame game(env());
    std::set<std::string> found;  // a fault of a screen's frame shows on each of its pages
    auto check = [&](const std::string& name, uint8_t params, bool tips) {
        game.reset();
        game.open(name, params, tips);
        game.step(4);
        if (plat::Node* top = test::topScreen())
            for (auto& f : faults(*top, name)) found.insert(std::move(f));
    };
    // Each screen on its first pages, as the fuzz game's sweep opens them.
    for (const auto& name : game.panels())
        for (uint8_t params : {0, 1, 5, 9, 13, 17, 21}) check(name, params, false);
    for (const auto& name : game.tips()) check(name, 0, true);
    game.reset();
    EXPECT_TRUE(found.empty()) << lines(found);
}

}  // namespace
}  // namespace app
