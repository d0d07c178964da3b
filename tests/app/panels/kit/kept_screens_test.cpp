// Kept screens: one screen instance serves every open name of its module, and a kept
// screen hidden in the cache still hears its replies, each answered once.
#include <algorithm>
#include <set>

#include "src/app/bus/events.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/reply_router.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace kittest {
namespace {

using plat::Value;

// Open names that open one module, as the screens' descriptions give them.
const std::pair<const char*, const char*> kOneModule[] = {
    {"main_friend", "menu_friend"},     {"main_group", "menu_team"},           {"main_guild", "menu_guild"},
    {"main_mail", "menu_mail"},         {"btn_main_wing", "menu_wing"},        {"main_official", "menu_official"},
    {"extend_mars", "menu_huwei"},      {"extend_store", "menu_store"},        {"btn_main_boss", "panel_boss"},
    {"menu_breakup", "extend_breakup"}, {"extend_lottory", "extend_xunbao"},   {"main_convert", "extend_lottery_ex"},
    {"main_forge", "menu_duanzao"},     {"main_forge", "menu_forge"},          {"main_furnace", "menu_furnace"},
    {"main_skill", "menu_skill"},       {"main_avatar", "menu_avatar"},        {"panel_charge", "panel_chongzhi"},
    {"extend_superVip", "main_superVip"},
};

class KeptScreens : public npctest::NpcDialogs {
protected:
    // Every open name of a screen the manager keeps after closing.
    static std::vector<std::string> keptNames() {
        std::vector<std::string> out;
        for (const auto& [name, row] : app::panel_all())
            if (row->module && !row->panel.noCache) out.push_back(name);
        return out;
    }
};

// Either name first, the other opens the same instance, and closing by it closes that.
TEST_F(KeptScreens, EveryNameOfAModuleOpensItsOneInstance) {
    for (const auto& [a, b] : kOneModule) {
        for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
            open(first);
            ASSERT_TRUE(isOpen(first)) << first;
            const auto screen = panels().module(first);
            close(first);
            open(second);
            EXPECT_TRUE(isOpen(second)) << second;
            EXPECT_EQ(panels().module(second), screen) << first << " then " << second;
            EXPECT_FALSE(panels().findByName(a) && panels().findByName(b)) << a << " and " << b << " both built";
            close(second);
            EXPECT_FALSE(isOpen(first)) << second << " closes " << first;
        }
    }
}

// Every kept screen, under each of its names, sits hidden in the cache while the replies
// of every type and cmd the screens handle arrive: none crashes, and no reply brings
// about the same request twice (two copies of one screen would each answer it).
TEST_F(KeptScreens, HiddenScreensAnswerEachReplyOnce) {
    const std::vector<std::string> kept = keptNames();
    ASSERT_GT(kept.size(), 20u);
    // The cache keeps six: the screens go through in groups that it holds together.
    constexpr size_t kGroup = 6;
    size_t hiddenSeen = 0;
    for (size_t first = 0; first < kept.size(); first += kGroup) {
        for (size_t i = first; i < kept.size() && i < first + kGroup; ++i) {
            open(kept[i]);
            if (!isOpen(kept[i])) continue;  // a screen that refuses to open here
            close(kept[i]);
            step(2);
            const auto cached = panels().cachedNames();
            hiddenSeen += std::count(cached.begin(), cached.end(), app::LayerPanel::familyOf(kept[i])) > 0;
        }
        wire();
        for (const auto& [type, cmds] : app::ReplyRouter::subscriptions()) {
            std::set<std::string> all(cmds.begin(), cmds.end());
            all.insert("");
            for (const auto& cmd : all) {
                plat::ValueMap data;
                if (!cmd.empty()) data["cmd"] = cmd;
                app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", Value(std::move(data))}});
                std::vector<std::string> sent = wire();
                std::sort(sent.begin(), sent.end());
                EXPECT_EQ(std::adjacent_find(sent.begin(), sent.end()), sent.end()) << type << " " << cmd;
            }
        }
        advance(6);  // past every spin, delay and lapse a reply could start
        close("all");
        step(2);
    }
    EXPECT_GT(hiddenSeen, 20u);
}

}  // namespace
}  // namespace kittest
