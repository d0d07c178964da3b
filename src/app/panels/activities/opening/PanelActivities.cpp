/*
 * Describes the server-opening hall to its base class as data and joins the page functions in
 * app::opening to it. The constructor hands over one record whose page entries pair a tab key and
 * layout with a build step and a step for each choice. Those steps send requests, and routePages
 * passes each reply, by name, to the function that draws it. The page functions share `view`;
 * resetHall has to run before openHall, or the index preset from the opening parameters would be
 * lost.
 */
#include "src/app/panels/activities/opening/PanelActivities.h"

#include "src/app/panels/activities/opening/opening_pages.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/rewards/rewards_kit.h"

namespace app {

using plat::Value;

HallConfig PanelActivities::hallConfig(PanelActivities* self) {
    HallConfig c;
    c.open = kOpen;
    c.layout = kLayout;
    c.script = kScript;
    c.replyTypes = {kReplyType};
    c.tabListCmd = "updateActTabs";
    c.askTabList = HallConfig::Ask::AtBuild;
    c.redPointScript = kRedPointScript;
    c.record = HallConfig::Record::ByIndex;
    c.clearRecordOnReload = true;
    c.redDots = HallConfig::RedDots::ByIndexIsShow;
    c.defaultTab = HallConfig::DefaultTab::FirstRowWhileNone;
    c.reshow = HallConfig::Reshow::Nothing;
    c.outline = "outline(0e0600,1)";
    c.fillColor = plat::Color3B(0xFD, 0xDF, 0xAE);
    c.buttonsPassTouches = true;
    // Each step runs only once the hall is built, so `self` is set whenever one runs.
    using opening::races;
    // Turns a page function that also needs the hall into a step taking the page alone. The
    // pointer is only stored here and is dereferenced when the step runs.
    auto build = [self](void (*fn)(PanelActivities&, const plat::WidgetPtr&)) {
        return [self, fn](const plat::WidgetPtr& page) { fn(*self, page); };
    };
    // Both strings are held as bare pointers until the step runs, so pass literals or constants
    // with static lifetime.
    auto ask = [self](const char* script, const char* action) {
        return [self, script, action](const plat::WidgetPtr&) { self->request(script, action, {}); };
    };
    c.pages = {
        {"tehui", "", opening::kTeHuiLayout, "", "", build(opening::buildTeHui), nullptr},
        {"qmboss", "", opening::kBossLayout, "needload/PanelRewardHall/tab_boss_bg.jpg", "bossBg",
         build(opening::buildBoss), ask(opening::kBossScript, "reqBossData")},
        {"lxcz", "", opening::kLxczLayout, "needload/img_lianxuchongzhiditu.jpg", "img_bg",
         build(opening::buildLxRecharge), ask(opening::kLxczScript, "reqLxczData")},
        {"leichong", "", opening::kLeiChongLayout, "needload/img_leichong_bg.jpg", "img_bg", nullptr,
         ask(opening::kLeiChongScript, "reqLeiChongData")},
        {"wangcheng", "", opening::kCastleLayout, "needload/PanelRewardHall/img_act_sbkbg.jpg", "img_sbk_bg",
         opening::buildCastle, nullptr},
        {"sevenDay", "", opening::kSevenLayout, "needload/img_seven_tu.jpg", "img_bg", build(opening::buildSevenDay),
         nullptr},
    };
    // The choice step keeps a reference to its race after this loop ends, which works because
    // races() returns a static table.
    for (const auto& race : races())
        c.pages.push_back({race.key, "jingji", opening::kRaceLayout, "needload/PanelRewardHall/img_actr_rankbg.jpg",
                           "img_rank_bg", build(opening::buildJingJi),
                           [self, &race](const plat::WidgetPtr& page) { opening::chooseJingJi(*self, page, race); }});
    return c;
}

std::vector<WidgetNeed> PanelActivities::pageWidgets(const std::string& layout) { return opening::pageWidgets(layout); }

// `view` is not constructed yet while the base class is, so hallConfig may keep `this` but must
// not read members through it.
PanelActivities::PanelActivities() : ActivityHall(hallConfig(this)) {}

void PanelActivities::resetHall() { view = View{}; }

// Without an `mParam` map the index keeps its value, 1 after a reset. An index of 3 makes
// buildTeHui press pack 3; 9 is stored but fails the range check there, so no pack is pressed.
void PanelActivities::openHall(const Value& extend) {
    const Value& param = extend["mParam"];
    // An opening with `mParam` but no `index` presses no pack at the offer page's build.
    if (param.isMap()) view.teHuiIndex = rewards::number(param["index"]) ? rewards::intOf(param["index"]) : 0;
}

void PanelActivities::routePages(ReplyRouter& router) {
    auto to = [this](void (*fn)(PanelActivities&, const Value&)) {
        return [this, fn](const Reply& r) { fn(*this, r.data); };
    };
    router.on("updateTeHuiData", to(opening::updateTeHuiShow))
        .on("updateBossData", to(opening::updateBoss))
        .on("updateLxczData", to(opening::manageLxczData))
        .on("updateLeiChongData", to(opening::updateRechargeData))
        .on("updateRankData", to(opening::updateRankInfo))
        .on("updataSevenDay", to(opening::updataSevenDay));
    for (const auto& race : opening::races())
        router.on(race.reply, [this, &race](const Reply& r) { opening::initJinJiList(*this, race, r.data); });
}

}  // namespace app
