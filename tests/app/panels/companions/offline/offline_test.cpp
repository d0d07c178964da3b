// The offline idling screen on the panel host: the fresh reply's views, map rows, the
// battle log on the frame clock, the experience buff, the VIP claim, both close prompts,
// the stop bodies and replies, and the close step; the simulation on its own below.
#include "src/app/panels/companions/offline/PanelOffline.h"

#include <set>

#include "platform/core/random.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_shader.h"
#include "src/app/world/main_role.h"
#include "src/config.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace npctest {
namespace {

using app::PanelOffline;
using app::offline::BattleLog;
using app::offline::OfflineMonsterConf;

// Doubles as the name under which the panel is opened, looked up among the modules, and reported
// in the "from" field when the VIP screen is requested.
constexpr const char* kOpen = "extend_offline";
// The player's own entity id here: the VIP level and the buffs are stored under it, and a buff
// change event counts for the screen when its srcId equals it.
constexpr int kSelf = 7;

// Two maps; the first has a monster of 100 hp and a drop list of eight.
constexpr const char* kMaps = R"([
 {"mapname":"比奇郊外","condition":"等级≥1","dropItem":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5},{"id":6},{"id":7},{"id":8}],
  "monConf":[{"monname":"鹿%s","hp":100,"exp":10,"prob":10001,"coinbind":5,"innerpowerExp":2,"itemid":1}]},
 {"mapname":"沃玛森林","condition":"等级≥40","monConf":[{"monname":"沃玛卫士","hp":500,"exp":50,"prob":0}]}])";

// Drives the screen from both ends: reply() and buff() play the server, sent() reads back what the
// screen asked for, and shown(), text(), cellType() and grey() read the drawn result. The wall
// clock and the random source are fixed before each test, so countdowns and simulated fights
// repeat from run to run.
class OfflineScreen : public NpcDialogs {
protected:
    void SetUp() override {
        NpcDialogs::SetUp();
        // buff() stamps starttime from this clock, so the remaining times start from a fixed
        // moment instead of the machine's own time.
        plat::Director::instance().getClock().pinWallSeconds(1'700'000'000);
        app::MainRole->updateAttr();
        app::SkillDesp fire;
        fire.skill_id = 1;
        fire.mName = "烈火剑法";
        fire.mDamageEffect = 2;
        // Copied from the first skill, so the two differ just in id, name and damage effect.
        app::SkillDesp heal = fire;
        heal.skill_id = 2;
        heal.mName = "治愈术";
        heal.mDamageEffect = 1;
        app::NetClient->m_skillsDesp = {fire, heal};
        // The fights are drawn at random; a fixed seed keeps the kill loops below ending after the
        // same number of seconds.
        plat::Random::instance().seed(61);
        // Empties the request record, so that the first sent() of a test does not see lines left
        // from the set-up.
        wire();
    }
    void TearDown() override {
        // A global flag that outlives the fixture. Resetting it here also covers a test that
        // returns early on a failed ASSERT.
        config::PLATFORM_BANSHU = false;
        NpcDialogs::TearDown();
    }
    // Must be set before the panel is built when the button title matters, since the title is not
    // refreshed later.
    void vip(int level) { app::NetClient->mModels[kSelf][5] = level; }
    // The definition has to go in first, because the buff entry then fetches it back by id. Type
    // 401 is the kind the screen takes as an experience buff. This helper does not raise
    // EVENT_BUFF_CHANGE, so a test with the screen already open raises it separately.
    void buff(int id, const std::string& name, double timeRemain, int type = 401) {
        plat::wmsg::BuffDef d;
        d.id = id;
        d.name = name;
        d.type = type;
        plat::NetCC::instance().onMessage(plat::wmsg::write(d));
        app::NetBuff b;
        b.buffId = id;
        b.buffdef = plat::NetCC::instance().getBuffDef(id);
        b.timeRemain = timeRemain;
        b.starttime = plat::Director::instance().getClock().wallSeconds();
        app::NetClient->mNetBuff[kSelf][id] = b;
    }
    // Call this only once open(kOpen) has built the module, as the cast result is dereferenced
    // directly. It still works after a close, which lets tests look at the state that a close
    // leaves behind.
    PanelOffline& screen() {
        return *std::dynamic_pointer_cast<PanelOffline>(panels().module(kOpen));
    }
    // The screen's requests since the last call, as parsed JSON texts.
    std::vector<std::string> sent() {
        // Each body is parsed and written out again, as req() does with the expected text, so
        // spacing in the literals does not matter. Lines for other scripts are dropped, and since
        // wire() hands over everything recorded, they are gone for later calls too.
        std::vector<std::string> out;
        const std::string prefix = std::string("script ") + PanelOffline::kScript + " ";
        for (const auto& line : wire())
            if (line.rfind(prefix, 0) == 0) out.push_back(json(line.substr(prefix.size())).toJson());
        return out;
    }
    static std::string req(const std::string& text) { return json(text).toJson(); }
    void reply(const std::string& body) { push(PanelOffline::kReplyType, body); }
    // Throws away the requests made while opening, so the next sent() holds only what the test
    // itself causes.
    void openFresh(const std::string& fresh) {
        open(kOpen);
        reply(fresh);
        sent();
    }
    // False for a missing node as well as for a hidden one, so a negative check does not prove
    // that the node exists.
    bool shown(const std::string& name) {
        auto n = find(name);
        return n && n->isVisible();
    }
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    std::shared_ptr<plat::ListView> log() { return std::dynamic_pointer_cast<plat::ListView>(find("listBattleInfo")); }
    size_t logLines() { return log()->getItems().size(); }
    // The map row of index i (from 1) as drawn in the list.
    std::shared_ptr<plat::Widget> mapRow(int i) {
        std::shared_ptr<plat::Widget> out;
        // A std::function, because the walk calls itself. The row index belongs to the cell around
        // model_map, hence the look at the parent. The walk does not stop at a match, so a later
        // one would replace an earlier one.
        std::function<void(const plat::NodePtr&)> walk = [&](const plat::NodePtr& n) {
            for (const auto& c : n->getChildren()) {
                if (c->getName() == "model_map" && c->getParent() && app::UITableView::itemIndexOf(*c->getParent()) == i)
                    out = std::dynamic_pointer_cast<plat::Widget>(c);
                walk(c);
            }
        };
        walk(find("maplist"));
        return out;
    }
    // The item type shown in a cell, 0 when empty.
    int cellType(const std::string& name) {
        // Three cases end in 0: no such cell, no item_icon inside it, or an icon without a type
        // id.
        auto c = find(name);
        auto icon = c ? c->getChildByName("item_icon") : nullptr;
        auto cell = std::dynamic_pointer_cast<app::UIItem::ItemCell>(icon);
        return cell && cell->binding.param.typeId ? *cell->binding.param.typeId : 0;
    }
    std::string state() { return screen().view().state; }
    // Also false when the row is not found or is not an image view.
    bool grey(int i) {
        auto iv = std::dynamic_pointer_cast<plat::ImageView>(mapRow(i));
        return iv && iv->getRenderer()->isGrey();
    }
};

// The middle award has a num of 0, so the second award cell must show the third entry, 23000001.
// The 12 kills are also where the simulation's count starts under a record.
constexpr const char* kRecord = R"({"award":[{"id":40000001,"num":1000},{"id":40000003,"num":0},{"id":23000001,"num":3}],"monNum":12})";

// Two rules cross in this table. A record decides the view even while state is 1, yet the log
// still runs beneath it; and state 1 without a selected map counts as stopped. The cases run on
// one fixture, so a fresh reply must also replace whatever the case before it left on the screen.
TEST_F(OfflineScreen, AFreshReplyPicksTheViewAndWhetherTheLogRuns) {
    struct Case {
        const char* what;
        std::string fresh;
        const char* state;
        bool start, bc, unstart, logShown, logRuns;
        const char* kills;
        int firstAward;
    } cases[] = {
        {"idling", std::string(R"({"cmd":"fresh","state":1,"mapSelect":1,"mapData":)") + kMaps + "}", "guaji",
         false, true, false, true, true, "", 0},
        {"idling without a map", std::string(R"({"cmd":"fresh","state":1,"mapSelect":0,"mapData":)") + kMaps + "}",
         "stop", true, false, true, false, false, "0", 0},
        {"idling with a record", std::string(R"({"cmd":"fresh","state":1,"mapSelect":1,"record":)") + kRecord +
                                      R"(,"mapData":)" + kMaps + "}",
         "award", false, true, true, false, true, "12", 40000001},
        {"a record only", std::string(R"({"cmd":"fresh","mapSelect":1,"record":)") + kRecord + R"(,"mapData":)" + kMaps + "}",
         "award", false, true, true, false, false, "12", 40000001},
        {"nothing", std::string(R"({"cmd":"fresh","mapSelect":1,"mapData":)") + kMaps + "}", "stop", true, false, true,
         false, false, "0", 0},
    };
    for (const auto& c : cases) {
        open(kOpen);
        reply(c.fresh);
        EXPECT_EQ(state(), c.state) << c.what;
        EXPECT_EQ(shown("layerStart"), c.start) << c.what;
        EXPECT_EQ(shown("layerbc"), c.bc) << c.what;
        EXPECT_EQ(shown("img_unstart"), c.unstart) << c.what;
        EXPECT_EQ(shown("listBattleInfo"), c.logShown) << c.what;
        EXPECT_EQ(text("lbl_kill_mon"), c.kills) << c.what;
        EXPECT_EQ(cellType("award1"), c.firstAward) << c.what;
        if (c.firstAward) { EXPECT_EQ(cellType("award2"), 23000001) << c.what << ": rows of 0 are left out"; }
        // Growth is measured against the present count, since the list may still hold lines when a
        // case begins.
        const size_t lines = logLines();
        advance(1.0);
        step();
        EXPECT_EQ(logLines() > lines, c.logRuns) << c.what;
        // Only a selected map shows its first six drops.
        EXPECT_EQ(cellType("icon6"), screen().view().mapSelect == 1 ? 6 : 0) << c.what;
        // The server's close reply shuts the panel at once. close(kOpen) would raise a prompt in
        // the idling and award views and leave it open.
        reply(R"({"cmd":"close"})");
        EXPECT_FALSE(isOpen(kOpen)) << c.what;
    }
}

TEST_F(OfflineScreen, AKillUnderARecordShowsTheSimulatedTallyGoingOnFromTheRecordsKills) {
    openFresh(std::string(R"({"cmd":"fresh","state":1,"mapSelect":1,"record":)") + kRecord + R"(,"mapData":)" + kMaps + "}");
    // The map's first monster has 100 hp and falls within ten attacks, so 30 seconds leave room
    // for the taunts in between. Stopping at the first change keeps the tally at exactly one kill.
    for (int s = 0; s < 30 && screen().battle().kills() == 12; ++s) advance(1.0), step();
    ASSERT_EQ(screen().battle().kills(), 13);
    EXPECT_EQ(text("lbl_kill_mon"), "13");
    EXPECT_EQ(cellType("award1"), 40000001);
    // One kill at exp 10 and multiplier 1. The record's 1000 is not mixed into the simulated
    // tally.
    EXPECT_EQ(screen().view().award.exp, 10);
    EXPECT_FALSE(shown("listBattleInfo")) << "the log runs unseen under the claim view";
}

TEST_F(OfflineScreen, TappingAMapRowAsksForThatMapButTheSelectedRowSendsNothing) {
    openFresh(std::string(R"({"cmd":"fresh","mapSelect":1,"mapData":)") + kMaps + "}");
    // Row 1 is already the selected map, so this press must stay silent.
    ASSERT_TRUE(pressButton(mapRow(1)));
    step();
    EXPECT_TRUE(sent().empty());
    ASSERT_TRUE(pressButton(mapRow(2)));
    step();
    EXPECT_EQ(sent(), std::vector<std::string>{req(R"({"actionid":"changeMap","params":[2]})")});
    // Map 2 has no dropItem at all, which checks that the icons of map 1 are cleared and not just
    // overwritten.
    reply(R"({"cmd":"changeMap","mapSelect":2})");
    EXPECT_EQ(text("lbl_map_name"), "沃玛森林");
    EXPECT_EQ(cellType("icon1"), 0) << "a map without drops empties the cells";
}

TEST_F(OfflineScreen, TheLogWritesOneLineASecondNewestFirstAndKeepsTen) {
    openFresh(std::string(R"({"cmd":"fresh","mapSelect":1,"mapData":)") + kMaps + "}");
    reply(R"({"cmd":"start"})");
    EXPECT_EQ(state(), "guaji");
    EXPECT_TRUE(shown("listBattleInfo"));
    EXPECT_TRUE(shown("btn_stop"));
    EXPECT_FALSE(shown("btn_get_award"));
    // Split as 0.9 and 0.1 to show that partial frames add up and that the first line waits for
    // the full second after the start reply.
    advance(0.9);
    step();
    EXPECT_EQ(logLines(), 0u);
    advance(0.1);
    step();
    ASSERT_EQ(logLines(), 1u);
    // Holding the pointer keeps the node alive after it leaves the list, so no newer line can
    // reuse its address and confuse the lookup below.
    auto first = log()->getItem(0);
    // With the line already there this makes 15, so five must have been dropped to stay at ten.
    for (int s = 0; s < 14; ++s) advance(1.0), step();
    EXPECT_EQ(logLines(), 10u);
    EXPECT_NE(log()->getItem(0), first);
    EXPECT_EQ(log()->getIndex(first.get()), -1) << "the oldest line is dropped";
    EXPECT_TRUE(grey(1) && grey(2)) << "the rows are grey while idling";
    reply(R"({"cmd":"stop"})");
    EXPECT_FALSE(grey(1) || grey(2));
    EXPECT_EQ(state(), "guaji") << "a stop reply leaves the idling view";
    const size_t lines = logLines();
    advance(1.0);
    step();
    EXPECT_EQ(logLines(), lines) << "the log keeps running at ten lines";
    EXPECT_TRUE(shown("listBattleInfo"));
}

TEST_F(OfflineScreen, StopSendsTheTallyAndTheKillsAndTheIdlingPromptSendsAnEmptyStop) {
    openFresh(std::string(R"({"cmd":"fresh","mapSelect":1,"mapData":)") + kMaps + "}");
    reply(R"({"cmd":"start"})");
    // Ends at the first kill, which makes the expected stop body predictable: exp 10 times
    // multiplier 1, and 1 kill.
    for (int s = 0; s < 30 && screen().battle().kills() < 1; ++s) advance(1.0), step();
    ASSERT_EQ(screen().battle().kills(), 1);
    sent();
    // No stop reply is pushed afterwards, so the screen stays in the idling view that the close
    // prompts below depend on.
    ASSERT_TRUE(tap("btn_stop"));
    step();
    EXPECT_EQ(sent(), std::vector<std::string>{req(R"({"actionid":"stop","params":[{"exp":10,"coinbind":0},1]})")});

    // Closing while idling: cancelled, nothing changes; confirmed, an empty stop and the close.
    for (bool confirm : {false, true}) {
        // The event record grows through the whole test. The old count is kept so that the earlier
        // prompts can be cut off and tips[0] is the new one.
        const size_t before = events(app::EVENT_SHOW_TIPS).size();
        close(kOpen);
        ASSERT_TRUE(isOpen(kOpen)) << confirm;
        auto tips = events(app::EVENT_SHOW_TIPS);
        ASSERT_EQ(tips.size(), before + 1) << confirm;
        tips.erase(tips.begin(), tips.begin() + long(before));
        EXPECT_EQ(tips[0]["str"].toString(), "confirm");
        EXPECT_EQ(tips[0]["lblConfirm"].toString(), "退出后无法获得挂机奖励，确定退出离线挂机吗？");
        EXPECT_EQ(tips[0]["btnCancel"].toString(), "取消");
        // Cancelling is played by simply not calling back: the panel must stay open and send
        // nothing. The confirmed stop carries empty params, unlike the button's stop, which
        // carries the tally and the kills.
        if (confirm) tips[0]["confirmCallBack"].call();
        step();
        EXPECT_EQ(isOpen(kOpen), !confirm);
        EXPECT_EQ(sent(), confirm ? std::vector<std::string>{req(R"({"actionid":"stop","params":[]})")}
                                  : std::vector<std::string>{});
    }
    // The module survives its close, so the reset of state, kills and award can be read here.
    EXPECT_EQ(state(), "stop");
    EXPECT_EQ(screen().view().monNum, 0);
    EXPECT_EQ(screen().view().award.exp, 0);
    EXPECT_EQ(screen().view().mapData.size(), 2u) << "the maps outlive the close";
}

// With a record waiting, the prompt is an "alert" with a confirm button, not the "confirm" with a
// cancel used while idling. Confirming sends "get" in place of "stop", and then the panel closes.
TEST_F(OfflineScreen, ClosingWithARecordOffersTheClaimAndClaimsOnConfirm) {
    openFresh(std::string(R"({"cmd":"fresh","mapSelect":1,"record":)") + kRecord + R"(,"mapData":)" + kMaps + "}");
    const size_t before = events(app::EVENT_SHOW_TIPS).size();
    close(kOpen);
    ASSERT_TRUE(isOpen(kOpen));
    auto tips = events(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(tips.size(), before + 1);
    tips.erase(tips.begin(), tips.begin() + long(before));
    EXPECT_EQ(tips[0]["str"].toString(), "alert");
    EXPECT_EQ(tips[0]["lblConfirm"].toString(), "领取奖励并关闭界面");
    EXPECT_EQ(tips[0]["btnConfirm"].toString(), "确定");
    tips[0]["confirmCallBack"].call();
    step();
    EXPECT_FALSE(isOpen(kOpen));
    EXPECT_EQ(sent(), std::vector<std::string>{req(R"({"actionid":"get","params":[]})")});
}

// The multiplier comes from the buff's name: double gives 2, triple 3, quadruple 4, and no buff 1.
// The fourth name holds the characters for both two and three and must still give 2. With buffs
// 505 and 506 together, the triple one loses because its id is lower.
TEST_F(OfflineScreen, TheExperienceBuffSetsNameCountdownAndMultiplier) {
    struct Case {
        std::vector<std::pair<int, std::string>> buffs;
        double times;
        const char* shownName;
    } cases[] = {
        {{{501, "双倍经验"}}, 2, "双倍经验"},
        {{{502, "三倍经验"}}, 3, "三倍经验"},
        {{{503, "四倍经验"}}, 4, "四倍经验"},
        {{{504, "双三经验"}}, 2, "双三经验"},
        {{{505, "三倍经验"}, {506, "双倍经验"}}, 2, "双倍经验"},  // the highest buff id counts
        {{}, 1, ""},
    };
    for (const auto& c : cases) {
        // The buffs live in the client, not in the panel, so those of the case before would
        // otherwise still count.
        app::NetClient->mNetBuff.clear();
        for (const auto& [id, name] : c.buffs) buff(id, name, 120);
        // It has the highest id of all, so a choice by id that ignored the type would pick it and
        // fail.
        buff(900, "攻击加成", 120, 3);  // not an experience buff
        open(kOpen);
        EXPECT_EQ(screen().view().multiTimes, c.times) << c.shownName;
        EXPECT_EQ(shown("lblexptimes"), !c.buffs.empty()) << c.shownName;
        EXPECT_EQ(shown("lblnoexpchar"), c.buffs.empty()) << c.shownName;
        if (!c.buffs.empty()) {
            EXPECT_EQ(text("lblexptimes"), c.shownName);
            // 120 seconds are shown as whole minutes, with no seconds part.
            EXPECT_EQ(text("lbllefttime"), "2分");
        }
        close(kOpen);
    }
}

// The buff gives 2 and the fresh reply then puts 4 in its place, but the countdown started by the
// buff runs on. At its end the multiplier goes to 1, not back to 2 and not left at 4.
TEST_F(OfflineScreen, TheCountdownsEndSetsTheMultiplierBackEvenAfterAFresh) {
    buff(501, "双倍经验", 3);
    open(kOpen);
    reply(std::string(R"({"cmd":"fresh","mapSelect":1,"multiTimes":4,"mapData":)") + kMaps + "}");
    EXPECT_EQ(screen().view().multiTimes, 4);
    // Two of the three seconds pass, so one is left on the label; the third one ends the buff.
    for (int s = 0; s < 2; ++s) advance(1.0), step();
    EXPECT_EQ(text("lbllefttime"), "1秒");
    advance(1.0);
    step();
    EXPECT_EQ(screen().view().multiTimes, 1);
    EXPECT_FALSE(shown("lbllefttime"));
    EXPECT_TRUE(shown("lblnoexpchar"));

    // Another entity's change does not touch the screen; the player's own does.
    buff(502, "三倍经验", 60);
    // The triple buff is already stored at this point. That the multiplier stays at 1 shows that
    // the event's srcId decides whether the buffs are read again.
    raise(app::EVENT_BUFF_CHANGE, {{"srcId", kSelf + 1}});
    EXPECT_EQ(screen().view().multiTimes, 1);
    raise(app::EVENT_BUFF_CHANGE, {{"srcId", kSelf}, {"opCode", 1}});
    EXPECT_EQ(screen().view().multiTimes, 3);
}

// Claiming is open to a VIP or to a build with the review flag, while the button title and the
// experience label go by the VIP level alone. That is why the third case claims under the title
// meant for non-VIPs.
TEST_F(OfflineScreen, QuickGetClaimsForVipAndReviewBuildsAndLeadsOthersToTheVipScreen) {
    struct Case {
        int vip;
        bool review;
        bool claims;
        const char* title;
    } cases[] = {{2, false, true, "快捷领取"}, {0, false, false, "成为VIP"}, {0, true, true, "成为VIP"}};
    // Built anew for each case: the title is set only at the build.
    setFlags(kOpen, [](app::PanelEntry& e) { e.noCache = true; });
    for (const auto& c : cases) {
        // Both values have to be in place before openFresh, which builds the panel and sets the
        // title.
        vip(c.vip);
        config::PLATFORM_BANSHU = c.review;
        // 33.7 has to appear as 33: the fraction is cut off, where rounding would give 34.
        openFresh(std::string(R"({"cmd":"fresh","mapSelect":1,"vipExpAdd":33.7,"mapData":)") + kMaps + "}");
        auto title = std::dynamic_pointer_cast<plat::Button>(find("btn_quick_get"))->getTitleText();
        EXPECT_EQ(title, c.title) << c.vip << c.review;
        EXPECT_EQ(text("lblnovipexp"), c.vip ? "VIP经验:33" : "未领取VIP经验") << c.vip << c.review;
        const size_t before = events(app::EVENT_OPEN_PANEL).size();
        ASSERT_TRUE(tap("btn_quick_get"));
        step();
        EXPECT_EQ(sent(), c.claims ? std::vector<std::string>{req(R"({"actionid":"quickget","params":[]})")}
                                   : std::vector<std::string>{}) << c.vip << c.review;
        auto opens = events(app::EVENT_OPEN_PANEL);
        opens.erase(opens.begin(), opens.begin() + long(before));
        ASSERT_EQ(opens.size(), c.claims ? 0u : 1u);
        if (!c.claims) {
            EXPECT_EQ(opens[0]["str"].toString(), "panel_vip");
            EXPECT_EQ(opens[0]["from"].toString(), kOpen);
            // The VIP screen needs further steps after the request before it stands in this
            // panel's place.
            step(2);
            EXPECT_TRUE(isOpen("panel_vip")) << "the sponsor screen takes its place";
            EXPECT_FALSE(isOpen(kOpen));
            close("panel_vip");
        }
        close(kOpen);
        config::PLATFORM_BANSHU = false;
    }
}

// Opening by the server's push must ask for fresh data just as a request from the player would,
// here without a reply having come yet.
TEST_F(OfflineScreen, TheServersOpenPushOpensItAndItsTipsLinesAreAppendedCapped) {
    push("open", R"({"name":"extend_offline"})");
    step(5);
    ASSERT_TRUE(isOpen(kOpen));
    EXPECT_EQ(sent(), std::vector<std::string>{req(R"({"actionid":"fresh","params":[]})")});
    auto tips = std::dynamic_pointer_cast<plat::ListView>(find("listInfo"));
    // Five lines are there before any reply; replies add to them.
    ASSERT_EQ(tips->getItems().size(), 5u);
    // lblInfos may be a single string, which counts as one line, or an array as in the next reply.
    reply(R"({"cmd":"fresh","mapSelect":0,"lblInfos":"6.一行"})");
    EXPECT_EQ(tips->getItems().size(), 6u);
    std::string many = "[";
    for (int i = 0; i < 30; ++i) many += std::string(i ? "," : "") + "\"行" + std::to_string(i) + "\"";
    // The cap applies to each reply, not to the list: the line added before does not use up any of
    // it, so the total is 6 plus kMaxReplyTips out of the 30 sent.
    reply(R"({"cmd":"fresh","mapSelect":0,"lblInfos":)" + many + "]}");
    EXPECT_EQ(tips->getItems().size(), 6u + PanelOffline::kMaxReplyTips);
    reply(R"({"cmd":"getTaskInfo","config":{"a":1}})");
    reply(R"({"cmd":"start"})");
    EXPECT_EQ(state(), "guaji") << "a start with no map runs no log but idles";
    // Time for two lines, but with mapSelect 0 there is no monster to fight.
    advance(2.0);
    step();
    EXPECT_EQ(logLines(), 0u);
}

// The simulation alone, on the seeded random source.
TEST(OfflineBattle, AMonsterOfTenTimesKHpFallsInThreeToTenAttacksTheLastTakingTheRest) {
    plat::Random::instance().seed(3);
    const std::vector<std::string> skills = {"刺杀剑术"};
    for (long long k : {1LL, 7LL, 100LL, 123456789LL}) {
        OfflineMonsterConf m;
        m.monname = "m";
        // A hit takes between k and 4k of the 10k. Two hits take at most 8k, so a third attack is
        // needed; nine hits take at least 9k, so the tenth finishes it. For k = 7 that means 70 hp
        // and hits of 7 to 28.
        m.hp = 10 * k;
        m.exp = 1;
        for (int round = 0; round < 50; ++round) {
            BattleLog log;
            log.start(0);
            int attacks = 0;
            bool lastWasTaunt = false;
            for (int n = 0; n < 100 && log.kills() == 0; ++n) {
                // With no monster present, next() brings in a new one at full hp, so the value
                // before the hit is m.hp.
                const long long before = log.hasMonster() ? log.hpLeft() : m.hp;
                const auto line = log.next({m}, skills, 1);
                ASSERT_TRUE(line);
                const auto kind = log.lastLine();
                if (kind == BattleLog::Line::Taunt) {
                    EXPECT_FALSE(lastWasTaunt);
                    // Taunts do no damage and are left out of the attack count; the flag checks
                    // that two do not follow each other.
                    lastWasTaunt = true;
                    continue;
                }
                lastWasTaunt = false;
                if (kind == BattleLog::Line::Hit) {
                    ++attacks;
                    const long long dealt = before - log.hpLeft();
                    EXPECT_GE(dealt, k);
                    EXPECT_LE(dealt, 4 * k);
                } else if (kind == BattleLog::Line::Kill) {
                    ++attacks;
                    // The fallen monster's hp can no longer be compared, so the last damage is
                    // looked up in the line's text, where it must equal the hp that was left.
                    EXPECT_NE(line->find("<font color=#ff0000>" + std::to_string(before) + "</font>"), std::string::npos)
                        << "the last attack takes what is left: " << *line;
                }
            }
            EXPECT_EQ(log.kills(), 1) << k;
            EXPECT_GE(attacks, 3) << k;
            EXPECT_LE(attacks, 10) << k;
        }
    }
}

// Below 10 hp a tenth rounds down to 0: every hit still does at least 1, so it falls.
TEST(OfflineBattle, AMonsterOfAFewHpFallsAndEveryHitDoesAtLeastOne) {
    plat::Random::instance().seed(4);
    // A tenth of each of these is 0 in whole numbers. Without the minimum of 1 a monster could
    // stand forever; with it, even 9 hp is gone after nine attacks, far inside the 100 lines
    // allowed.
    for (long long hp : {1LL, 2LL, 3LL, 9LL}) {
        OfflineMonsterConf m;
        m.monname = "m";
        m.hp = hp;
        BattleLog log;
        log.start(0);
        for (int n = 0; n < 100 && log.kills() == 0; ++n) {
            const long long before = log.hasMonster() ? log.hpLeft() : hp;
            ASSERT_TRUE(log.next({m}, {"s"}, 1));
            if (log.lastLine() == BattleLog::Line::Hit) {
                EXPECT_GE(before - log.hpLeft(), 1) << hp;
            }
        }
        EXPECT_EQ(log.kills(), 1) << hp;
    }
}

TEST(OfflineBattle, ANewMonsterTauntsAboutHalfTheTimeAndNeverTwiceInARow) {
    plat::Random::instance().seed(5);
    OfflineMonsterConf m;
    m.monname = "狼";
    // A monster therefore lasts one line, or two if it taunts first. 4000 lines give at least
    // about 2000 kills, well above the 1000 asked for below.
    m.hp = 0;  // falls to the first hit
    BattleLog log;
    log.start(0);
    int taunts = 0, monsters = 0;
    bool last = false;
    for (int i = 0; i < 4000; ++i) {
        // Read before next(), because that call can bring in a monster and kill it at once,
        // leaving no trace of its arrival.
        const bool fresh = !log.hasMonster();
        ASSERT_TRUE(log.next({m}, {"a"}, 1));
        const bool taunt = log.lastLine() == BattleLog::Line::Taunt;
        EXPECT_FALSE(taunt && last);
        if (fresh) ++monsters, taunts += taunt;
        last = taunt;
    }
    // Divided by the monsters and not by the lines: a second line for the same monster cannot be a
    // taunt and would pull the share down.
    EXPECT_NEAR(double(taunts) / monsters, 0.5, 0.05);
    EXPECT_GT(log.kills(), 1000);
}

TEST(OfflineBattle, KillsGrowTheTallyRowsByTheirDrawsAndTheMultiplier) {
    plat::Random::instance().seed(9);
    OfflineMonsterConf sure;
    sure.monname = "x";
    sure.exp = 7;
    sure.coinbind = 4;
    sure.innerpowerExp = 3;
    sure.itemid = true;
    sure.prob = 10001;  // every draw succeeds
    OfflineMonsterConf never = sure;
    never.prob = 1;  // a draw of 1 is not below 1
    for (const auto& [conf, coin, items] : {std::tuple{sure, 4LL, 1LL}, std::tuple{never, 0LL, 0LL}}) {
        BattleLog log;
        // The count starts at 5, so the loop ends with the first kill.
        log.start(5);
        while (log.kills() == 5) ASSERT_TRUE(log.next({conf}, {"s"}, 3));
        // The order is exp, coin, inner power, items. Only exp takes the multiplier: 7 times 3 is
        // 21. Coin and item depend on the draw, so they drop to 0 for the second monster, while
        // exp and inner power are added in both cases.
        EXPECT_EQ(log.tally(), (app::offline::Tally{21, coin, 3, items}));
    }
    OfflineMonsterConf huge = sure;
    // The multiplier of 4 overflows already on the first kill and the sum would again on the
    // second, so both the product and the addition must stop at the maximum.
    huge.exp = std::numeric_limits<long long>::max();
    BattleLog log;
    log.start(0);
    while (log.kills() < 2) ASSERT_TRUE(log.next({huge}, {"s"}, 4));
    EXPECT_EQ(log.tally()[0], std::numeric_limits<long long>::max()) << "the tally saturates";
}

TEST(OfflineBattle, NamesAreTextNeverFormatsAndNoLineComesWithoutNames) {
    plat::Random::instance().seed(1);
    OfflineMonsterConf m;
    // Holds format markers and a tag at once; either would spoil the line if the name were used as
    // a format or as markup.
    m.monname = "鹿%s%d<b>";
    m.hp = 0;
    BattleLog log;
    log.start(0);
    // Without a skill or without a monster the result is empty, and the log can still be used for
    // the calls that follow.
    EXPECT_FALSE(log.next({m}, {}, 1)) << "no skill";
    EXPECT_FALSE(log.next({}, {"s"}, 1)) << "no monster";
    // The new monster may taunt first. As two taunts do not come in a row, one more call is enough
    // to reach the attack.
    auto line = log.next({m}, {"火%球"}, 1);
    if (log.lastLine() == BattleLog::Line::Taunt) line = log.next({m}, {"火%球"}, 1);
    ASSERT_TRUE(line);
    // The percent signs come through unchanged, and the angle brackets turn into full-width ones
    // so that the name cannot open a tag. The damage reads 0 because the last attack takes what is
    // left, and this monster started with 0 hp.
    EXPECT_EQ(*line, "你使用<font color=#00ff00>火%球</font>对<font color=#00ff00>鹿%s%d＜b＞</font>造成<font color=#ff0000>0</font>"
                     "点伤害，击败了<font color=#00ff00>鹿%s%d＜b＞</font>！");
}

}  // namespace
}  // namespace npctest
