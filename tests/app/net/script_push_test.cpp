// The server pushes: what each consumed type raises and stores, what the dialog buttons
// send, and what the forwarded types hand the screens.
#include <functional>
#include <set>

#include "platform/core/user_default.h"
#include "platform/native/ghost_manager.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/script.h"
#include "tests/app/net/script_fixture.h"

using namespace app;
using plat::Value;

namespace {

// The parse result is unwrapped with no check, so the text has to be valid JSON. Callers pass
// literals written in the tests, not pushed bodies.
Value json(const char* text) { return Value::fromJson(text).value(); }

// Every field of `expected` is in the event with the same JSON form.
void expectFields(const Value& event, const char* expected, const std::string& what) {
    // The match runs one way: fields of the event that `expected` does not name pass unnoticed,
    // and "{}" compares nothing. Comparing JSON text keeps the number 3 apart from the text "3"
    // and covers nested tables in one step.
    const Value want = json(expected);
    for (const auto& [key, v] : want.asMap())
        EXPECT_EQ(event.get(key).toJson(), v.toJson()) << what << ": " << key;
}

// One push and what has to follow from it. The loop in the test below sends `body` under `type`,
// compares the single event raised with `event`, `fields` and `absent`, then runs `check` against
// the client made for that row. Rows that leave out the trailing members get no absent fields, no
// check and no red dot.
struct PushCase {
    const char* type;
    const char* body;
    std::string event;   // "" when the type raises nothing
    const char* fields;  // fields the event carries
    std::vector<const char*> absent = {};
    std::function<void()> check = {};
    bool redDot = false;  // the bag's red dot is re-checked too (one red-dot event)
};

TEST_F(ScriptTest, EachConsumedTypeRaisesItsEventAndIsNotForwarded) {
    // Several types have more than one row, each showing another branch: "guide" takes a number or
    // a list for lv but raises nothing for a text or a map, and "redPoint" raises the show or the
    // remove event depending on visible.
    const PushCase cases[] = {
        {"npc_echo", R"({"a":1})", EVENT_OPEN_PANEL, R"({"str":"panel_playertalk","result":{"a":1}})"},
        {"item_param", R"({"param_id":7})", EVENT_ITEM_TIME, R"({"param_id":7})"},
        {"guide", R"({"lv":3})", EVENT_SHOW_GUIDE, R"({"lv":3})"},
        {"guide", R"({"lv":[3,31]})", EVENT_SHOW_GUIDE, R"({"lv":[3,31]})"},
        {"guide", R"({"lv":"3"})", "", "{}"},
        {"guide", R"({"lv":{"a":3}})", "", "{}"},
        {"endGuide", R"({"lv":3})", EVENT_END_GUIDE, R"({"lv":3})"},
        {"fakeShowItem", R"({"mTypeID":10001})", EVENT_BETTER_ITEM, R"({"mTypeID":10001})"},
        {"showFly", R"({"flyInfo":{"map":"v001"}})", EVENT_SHOW_FLY, R"({"info":{"map":"v001"}})"},
        {"hideFly", "", EVENT_SHOW_FLY, "{}", {"info"}},
        {"funcPreview", R"({"visible":true,"id":3})", EVENT_HANDLE_FUNC_PREVIEW,
         R"({"visible":true,"data":{"id":3,"visible":true}})", {},
         [] { EXPECT_EQ(NetClient->mFuncPreview.get("data").get("id"), Value(3)); }},
        {"showTaskTips", R"({"tips":"go"})", EVENT_SHOW_TASK_TIPS, R"({"tips":"go"})"},
        {"alert", R"({"path":"npc.shop","actionid":2,"cancelid":3,"param":"p","title":"买"})", EVENT_PANEL_ON_ALERT,
         R"({"path":"npc.shop","actionid":2,"cancelid":3,"param":"p","title":"买"})"},
        {"tip_guild", "", EVENT_SHOW_BOTTOM, R"({"str":"tip_guild"})", {},
         [] { EXPECT_EQ(NetClient->tipsMsg.get("tip_guild").toJson(), R"(["tip_guild"])"); }},
        {"tipsMsg", R"({"tipType":"tip_boss","visible":true,"tipId":5})", EVENT_SHOW_BOTTOM, R"({"str":"tip_boss"})", {},
         [] { EXPECT_EQ(NetClient->tipsMsg.get("tip_boss").toJson(), "[5]"); }},
        {"open", R"({"name":"PanelBag","tab":2,"extend":{"x":1},"from":"hud"})", EVENT_OPEN_PANEL,
         R"({"str":"PanelBag","tab":2,"mParam":{"x":1},"from":"hud"})"},
        {"openTips", R"({"name":"PanelRule","k":1})", EVENT_SHOW_TIPS, R"({"str":"PanelRule","param":{"k":1,"name":"PanelRule"}})"},
        {"closeTips", R"({"name":"PanelRule"})", EVENT_HIDE_TIPS, R"({"str":"PanelRule","param":{"name":"PanelRule"}})"},
        {"lockExtendBtns", R"({"visible":true})", EVENT_EXTEND_VISIBLE, R"({"visible":true,"lock":"unlock"})"},
        {"extendVisible", R"({"visible":false})", EVENT_EXTEND_VISIBLE, R"({"visible":false})", {"lock"}},
        {"close", R"({"name":"PanelBag"})", EVENT_CLOSE_PANEL, R"({"str":"PanelBag"})"},
        {"newfunc", R"({"func":"main_fly","mType":"rbpart"})", EVENT_OPEN_NEWFUNC,
         R"({"data":"{\"func\":\"main_fly\",\"mType\":\"rbpart\"}"})", {},
         [] { EXPECT_EQ(NetClient->m_func["rbpart"]["main_fly"], 1); }},
        {"switchAutoCast", R"({"skillType":103,"state":true})", EVENT_SWITCH_AUTO_SKILL, R"({"skillType":103,"state":true})"},
        {"allGuiButtons", R"({"allFuncs":[{"funcid":1,"funcKey":"btn_main_bag","level":5,"opened":true}],"extend":["btn_main_boss"]})",
         EVENT_GUI_BUTTON, "{}", {}, [] { EXPECT_EQ(NetClient->mAllFuncs.size(), 1u); }},
        {"showFun", R"({"name":"PanelWing","funName":"翅膀","showicon":"w.png"})", EVENT_SHOW_TIPS,
         R"({"str":"funOpen","openpanel":"PanelWing","funName":"翅膀","icon":"w.png"})"},
        {"showGestureGuide", R"({"slideIn":1})", EVENT_SHOW_GESTURE_GUIDE, R"({"slideIn":1})"},
        {"removeGestureGuide", R"({"slideGuide":2})", EVENT_REMOVE_GESTURE_GUIDE, R"({"slideGuide":2})"},
        {"switchUIMode", R"({"simple":true})", EVENT_SWITCH_UI_MODE, R"({"mode":100})"},
        {"switchUIMode", R"({"simple":false})", EVENT_SWITCH_UI_MODE, R"({"mode":101})"},
        {"redPoint", R"({"visible":true,"lv":2,"index":3})", EVENT_SHOW_REDPOINT, R"({"lv":2,"index":3})"},
        {"redPoint", R"({"visible":false,"lv":2,"index":3})", EVENT_REMOVE_REDPOINT, R"({"lv":2,"index":3})"},
        {"showConfirm", R"({"str":"买?","labelConfirm":"好","labelCancel":"不","checkBox":true,"callFunc":"gui.PanelShop.handlePanelData","book":"b"})",
         EVENT_SHOW_TIPS, R"({"str":"confirm","lblConfirm":"买?","btnConfirm":"好","btnCancel":"不","checkBox":true})"},
        {"showAlert", R"({"str":"注意","labelConfirm":"好","callFunc":"x.y"})", EVENT_SHOW_TIPS,
         R"({"str":"alert","lblConfirm":"注意","btnConfirm":"好"})", {"btnCancel"}},
        {"showBottomMsg", R"({"str":"tip_king","n":1})", EVENT_SHOW_BOTTOM, R"({"str":"tip_king"})", {},
         [] { EXPECT_EQ(NetClient->tipsMsg.get("tip_king").toJson(), R"([{"n":1,"str":"tip_king"}])"); }},
        {"showBottomMsg", R"({"str":"tip_mail"})", "", "{}"},
        {"callFriend", R"({"friendName":"bob"})", EVENT_SHOW_TIPS, R"({"str":"gotCallFriend","playerName":"bob"})"},
        {"stopTask", "", EVENT_CONTINUE_TASK, "{}"},
        {"continueTask", "", EVENT_CONTINUE_TASK, "{}"},
        {"effect_one", R"({"effect_type":2})", EVENT_SHOW_TASK_ANIM, R"({"effect_type":2})"},
        {"talk_npc", R"({"t":1})", EVENT_OPEN_PANEL, R"({"str":"panel_npctalk","talk_tab":{"t":1}})"},
        {"fresh_npc", R"({"t":1})", EVENT_FRESH_NPC, R"({"talk_tab":{"t":1}})"},
        {"add_status", R"({"buff_id":3,"buff_level":2})", EVENT_BUFF_GOT_ANIMATION, R"({"buff_id":3,"buff_level":2})"},
        {"activityOpen", R"({"id":9})", EVENT_SHOW_BOTTOM, R"({"str":"tip_activity"})", {},
         [] { EXPECT_EQ(NetClient->tipsMsg.get("tip_activity").toJson(), R"([{"id":9}])"); }},
        {"showRefreshBoss", R"({"boss":1})", EVENT_REFRESH_BOSS, R"({"info":{"boss":1}})"},
        {"autoCast", "[101,102]", "", "{}", {}, [] { EXPECT_EQ(NetClient->NetAutoSkills.toJson(), "[101,102]"); }},
        {"allfunc", R"({"allfunc":{"menu":{"btn_bag":1}}})", "", "{}", {},
         [] { EXPECT_EQ(NetClient->m_func["menu"]["btn_bag"], 1); }},
        {"callFriendIntime", "", "", "{}", {}, [] {
             // This push raises no event, so the stored time is its only trace here. It has to
             // equal the director's wall clock, read right after the push.
             EXPECT_EQ(NetClient->lastCallFriendTime,
                       static_cast<double>(plat::Director::instance().getClock().wallSeconds()));
         }},
        {"clearTradeRecord", "bob", "", "{}", {}, [] {
             // "none" is the default handed back for a missing key, so any other answer shows that
             // the push wrote a value. The key is "tradeRecord" plus the body, which is the bare
             // name and not JSON.
             EXPECT_NE(plat::UserDefault::instance().getStringForKey("tradeRecordbob", "none"), "none");
         }},
        {"ItemDailyLimitSingle", R"({"data":[{"id":10001,"leftTimes":0,"totalTimes":5},{"id":"x"}]})",
         EVENT_ITEM_USELIMIT_CHANGE, R"({"typeId":10001})", {},
         [] { EXPECT_FALSE(NetClient->canItemUse(10001)); }, true},
        {"ItemDailyLimit", R"({"data":[{"id":10002,"leftTimes":2,"totalTimes":5}]})", "", "{}", {}, [] {
             // The whole list raises no event of its own, only the red-dot one, so the row's event
             // is empty and the stored entry is checked here.
             EXPECT_EQ(NetClient->itemDailyUseLimit.size(), 1u);
             EXPECT_EQ(NetClient->itemDailyUseLimit.at(10002).totalTimes, 5);
         }, true},
        {"playcz", R"({"x":1})", "", "{}"},
        {"menpaiBattle", R"({"visible":true,"result":"success","rank":3,"mine":{"seq":[{"cmd":"bz"}]},"other":{"seq":[]}})",
         EVENT_MENPAI_BATTLE, R"({"visible":true,"result":"success","rank":3,"mine":{"seq":[{"cmd":"bz"}]},"other":{"seq":[]}})"},
        {"menpaiBattle", R"({"visible":false})", EVENT_MENPAI_BATTLE, R"({"visible":false})"},
        {"menpaiBattle", R"({"visible":true,"mine":[1]})", "", "{}"},
        {"menpaiBattle", "[1,2]", "", "{}"},
    };
    for (const PushCase& c : cases) {
        std::string what = std::string(c.type) + " " + c.body;
        // Each row gets its own client, so an unlock, tip or list stored by one row cannot satisfy
        // or upset the next. The events are cleared after it is built, so nothing raised during
        // the building is counted against the row.
        createNetClient();
        events.clear();
        recordAll();
        push(c.type, c.body);
        // Consumed and forwarded exclude each other: a type handled by the table must not also
        // reach the screens as panel data.
        EXPECT_EQ(count(EVENT_PUSH_PANEL_DATA), 0u) << what;
        if (c.redDot) {
            // Whether the bag's dot is shown or removed depends on the bag, so the two counts are
            // added and only their sum is fixed at one.
            EXPECT_EQ(count(EVENT_SHOW_REDPOINT) + count(EVENT_REMOVE_REDPOINT), 1u) << what;
            // The red-dot event is taken out once counted, so the checks below still hold as
            // written: ItemDailyLimitSingle is left with its one use-limit event, and
            // ItemDailyLimit with none.
            std::erase_if(events, [](const Value& e) {
                return e["name"].asString() == EVENT_SHOW_REDPOINT || e["name"].asString() == EVENT_REMOVE_REDPOINT;
            });
        }
        if (c.event.empty()) {
            EXPECT_TRUE(events.empty()) << what << " raised " << (events.empty() ? "" : events[0]["name"].asString());
        } else {
            // The total is checked, not just the count of the expected name, so a push that raises
            // a second, unrelated event fails its row.
            EXPECT_EQ(events.size(), 1u) << what;
            expectFields(last(c.event), c.fields, what);
            for (const char* key : c.absent) EXPECT_FALSE(last(c.event).has(key)) << what << ": " << key;
        }
        if (c.check) c.check();
    }
}

TEST_F(ScriptTest, TheTableHoldsEveryConsumedTypeOnceInItsOrder) {
    // Seven of these have no row in the test above because they need more setup: dissolveGroup,
    // taskChange, startAutoFight, stopAutoFight, clearExploitAward, KHcandidate and dieRecord.
    // Each has its own test further down. A new consumed type has to be added here at its place in
    // the table.
    const std::vector<std::string> expected = {
        "npc_echo", "dissolveGroup", "item_param", "guide", "endGuide", "fakeShowItem", "taskChange",
        "startAutoFight", "stopAutoFight", "showFly", "hideFly", "funcPreview", "showTaskTips", "alert",
        "tip_guild", "tipsMsg", "open", "openTips", "closeTips", "lockExtendBtns", "extendVisible", "close",
        "newfunc", "autoCast", "switchAutoCast", "allGuiButtons", "showFun", "allfunc", "showGestureGuide",
        "removeGestureGuide", "switchUIMode", "redPoint", "showConfirm", "showAlert", "showBottomMsg",
        "callFriendIntime", "callFriend", "clearTradeRecord", "ItemDailyLimitSingle", "ItemDailyLimit",
        "clearExploitAward", "KHcandidate", "stopTask", "continueTask", "effect_one", "talk_npc", "fresh_npc",
        "add_status", "activityOpen", "dieRecord", "showRefreshBoss", "playcz", "menpaiBattle"};
    // Comparing whole vectors catches a missing name, a name listed twice and a changed order
    // alike.
    EXPECT_EQ(consumedPushTypes(), expected);
    EXPECT_EQ(expected.size(), 53u);
}

TEST_F(ScriptTest, ForwardedTypesReachTheScreensAsTheTextRead) {
    // The bodies are picked to show any change on the way. Parsing and writing back the first
    // would lose its odd spaces and the trailing zero of 1.50; the second is 3008 characters that
    // are no JSON at all; the third is empty and still has to be forwarded.
    struct Case { const char* type; std::string body; int flag; } cases[] = {
        {"PanelDart", R"({"cmd":"list", "n" : 1.50})", 0},
        {"PanelDart", std::string(3000, 'x') + "not json", 5},
        {"PanelDart", "", 0},
    };
    for (const auto& c : cases) {
        // Without this the count of one would hold for the first case only.
        events.clear();
        push(c.type, c.body, c.flag);
        ASSERT_EQ(count(EVENT_PUSH_PANEL_DATA), 1u) << c.flag;
        EXPECT_EQ(last(EVENT_PUSH_PANEL_DATA)["type"].asString(), "PanelDart");
        // The screens get the body as a text value, not as a parsed table, so each screen has to
        // parse it itself.
        EXPECT_EQ(last(EVENT_PUSH_PANEL_DATA)["data"].asString(), c.body) << c.flag;
    }
}

TEST_F(ScriptTest, ThePreviewAndThePersonalBossAreStoredThenForwarded) {
    // Neither type is in the consumed list, so each is stored and then forwarded as well, which
    // gives the two panel events counted below. The preview is stored parsed, while the personal
    // boss body is kept as plain text and need not be JSON.
    push("equippreview", R"({"show":true,"condition":"lv30"})");
    EXPECT_EQ(NetClient->previewData.get("condition").asString(), "lv30");
    push("hidePersonBoss", "boss text");
    EXPECT_EQ(NetClient->PersonBossData, "boss text");
    ASSERT_EQ(count(EVENT_PUSH_PANEL_DATA), 2u);
    EXPECT_EQ(last(EVENT_PUSH_PANEL_DATA)["data"].asString(), "boss text");
    // init drops both stores, back to nil and to the empty text.
    NetClient->init();
    EXPECT_TRUE(NetClient->previewData.isNil());
    EXPECT_EQ(NetClient->PersonBossData, "");
}

TEST_F(ScriptTest, AFunctionUnlockRaisesOnceAndWaitsForTheTutorialToEnd) {
    const std::string body = R"({"func":"btn_main_mall","mType":"menu"})";
    // The first push unlocks btn_main_mall and raises the event. The second finds it unlocked
    // already and raises nothing, so the count stays at one.
    push("newfunc", body);
    push("newfunc", body);
    EXPECT_EQ(count(EVENT_OPEN_NEWFUNC), 1u);
    EXPECT_TRUE(NetClient->menuChange);

    // While the tutorial is running an unlock raises no event. Its body goes into guideTab
    // instead, which keeps one entry: main_wing arrives second and takes the place of main_fly.
    game.guiding = true;
    push("newfunc", R"({"func":"main_fly","mType":"rbpart"})");
    push("newfunc", R"({"func":"main_wing","mType":"rbpart"})");
    EXPECT_EQ(count(EVENT_OPEN_NEWFUNC), 1u);
    ASSERT_TRUE(NetClient->guideTab.isList());
    ASSERT_EQ(NetClient->guideTab.size(), 1u);
    // The entry is the body text as it was pushed, not a parsed table.
    EXPECT_EQ(NetClient->guideTab[size_t{0}].asString(), R"({"func":"main_wing","mType":"rbpart"})");
    // Half a pair, or a pair of the wrong kinds, unlocks nothing.
    for (const char* bad : {R"({"func":"x"})", R"({"func":1,"mType":"menu"})", "not json"}) push("newfunc", bad);
    // m_func is keyed by mType first and by func inside it, so the accepted pushes leave two
    // groups, "menu" and "rbpart", however many functions each one holds.
    EXPECT_EQ(NetClient->m_func.size(), 2u);
    // guideTab outlives init; the unlocks do not.
    NetClient->init();
    EXPECT_EQ(NetClient->guideTab.size(), 1u);
    EXPECT_TRUE(NetClient->m_func.empty());
    EXPECT_FALSE(NetClient->menuChange);
}

TEST_F(ScriptTest, AutoCastSwitchesRaiseOnlyWhenTheListChanges) {
    // The starting list; this push raises no switch event, so the count below comes from the steps
    // alone.
    push("autoCast", "[101]");
    const char* steps[][2] = {
        {R"({"skillType":101,"state":true})", "[101]"},      // already on
        {R"({"skillType":102,"state":true})", "[101,102]"},  // on
        {R"({"skillType":103,"state":false})", "[101,102]"}, // already off
        {R"({"skillType":101,"state":false})", "[102]"},     // off
        {R"({"skillType":"104","state":true})", "[102]"},    // a text is no skill
    };
    // From [101], switching 102 on gives [101,102] and switching 101 off gives [102]. Those two
    // steps change the list and raise the two events. The other three ask for a state that already
    // holds or name the skill as text, and they pass silently.
    for (const auto& s : steps) push("switchAutoCast", s[0]);
    EXPECT_EQ(NetClient->NetAutoSkills.toJson(), "[102]");
    EXPECT_EQ(count(EVENT_SWITCH_AUTO_SKILL), 2u);
    for (const char* body : {"", "not json"}) {
        // The list is filled again before each bad body, so an empty result proves that the body
        // cleared it and not that it was empty before.
        push("autoCast", "[7]");
        push("autoCast", body);
        EXPECT_EQ(NetClient->NetAutoSkills.toJson(), "[]") << body;
    }
    // Text that does not parse empties the list, but valid JSON of another kind, a map or a text,
    // leaves [7] alone. The two cases must not be merged.
    push("autoCast", "[7]");
    push("autoCast", R"({"a":1})");  // wrong type: kept
    push("autoCast", R"("x")");
    EXPECT_EQ(NetClient->NetAutoSkills.toJson(), "[7]");
}

TEST_F(ScriptTest, BottomTipPushesKeepOneEntryPerIdAndEmptyOnHide) {
    const char* show = R"({"tipType":"tip_boss","visible":true,"tipId":5})";
    // The same tipId is sent twice on purpose: the list has to end as [5], not [5,5], although
    // both pushes raise the event.
    push("tipsMsg", show);
    push("tipsMsg", show);
    // With no tipId the tip type itself becomes the entry, which gives ["tip_world"].
    push("tipsMsg", R"({"tipType":"tip_world","visible":true})");
    EXPECT_EQ(NetClient->tipsMsg.get("tip_boss").toJson(), "[5]");
    EXPECT_EQ(NetClient->tipsMsg.get("tip_world").toJson(), R"(["tip_world"])");
    // Hiding empties the list but leaves its key, so the value reads "[]" and not nil.
    push("tipsMsg", R"({"tipType":"tip_boss","visible":false})");
    EXPECT_EQ(NetClient->tipsMsg.get("tip_boss").toJson(), "[]");
    // Three shows and one hide. The repeated show and the hide raise the event too, so a listener
    // has to read the list to learn whether there is anything to display.
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), 4u);
    push("showBottomMsg", R"({"str":"tip_king","id":1})");
    push("showBottomMsg", R"({"str":"tip_king","id":2})");
    // showBottomMsg stores whole bodies rather than ids, and after two pushes the later body, with
    // id 2, is the one at index 0.
    EXPECT_EQ(NetClient->tipsMsg.get("tip_king")[size_t{0}].get("id"), Value(2));
    // Here the hide is asked for by a "hide" field, not by a false "visible" as with tipsMsg.
    push("showBottomMsg", R"({"str":"tip_king","hide":true})");
    EXPECT_EQ(NetClient->tipsMsg.get("tip_king").size(), 0u);
}

TEST_F(ScriptTest, TheServerCannotGrowTheTipKeysWithoutBound) {
    // Sends a thousand different tip types, k0 to k999, each of which would be a new key. The loop
    // only tests the bound while kMaxTipKeys is below 1000.
    for (int i = 0; i < 1000; ++i)
        push("tipsMsg", R"({"visible":true,"tipType":"k)" + std::to_string(i) + "\"}");
    EXPECT_LE(NetClient->tipsMsg.asMap().size(), script_caps::kMaxTipKeys);
    // A key of 500 characters and an empty one are pushed at the table the loop has already
    // filled; neither may take it past the bound.
    push("tipsMsg", R"({"visible":true,"tipType":")" + std::string(500, 'k') + "\"}");
    push("tipsMsg", R"({"visible":true,"tipType":""})");
    EXPECT_LE(NetClient->tipsMsg.asMap().size(), script_caps::kMaxTipKeys);
}

TEST_F(ScriptTest, DeathRecordsKeepTheTwentyNewestPerName) {
    // One push more than the twenty that are kept: record 1 falls out, so index 0 holds n = 2 and
    // index 19 holds n = 21. The order is oldest first.
    for (int i = 1; i <= 21; ++i)
        push("dieRecord", R"({"data":{"name":"hero","n":)" + std::to_string(i) + "}}");
    // A second name has its own list, so its record takes no place from hero's twenty.
    push("dieRecord", R"({"data":{"name":"alt","n":1}})");
    Value hero = UserConfig->getInfos("hero", "DieRecords");
    ASSERT_EQ(hero.size(), 20u);
    EXPECT_EQ(hero[size_t{0}].get("n"), Value(2));
    EXPECT_EQ(hero[size_t{19}].get("n"), Value(21));
    EXPECT_EQ(UserConfig->getInfos("alt", "DieRecords").size(), 1u);
    // Saved: a new store reads them back.
    UserConfigStore fresh;
    fresh.loadConfig();
    EXPECT_EQ(fresh.getInfos("hero", "DieRecords").size(), 20u);
    // No name, a name that is not text, and data that is a list. None of them may add a name, so
    // the group still holds just hero and alt.
    for (const char* bad : {R"({"data":{"n":1}})", R"({"data":{"name":5}})", R"({"data":[1]})"}) push("dieRecord", bad);
    EXPECT_EQ(UserConfig->group("DieRecords").asMap().size(), 2u);
}

// Every death record is rewritten with the settings store at every push: one over the
// record bound is dropped, so twenty pushes of a megabyte for one name no longer put
// twenty megabytes on the device, and the fullest death store stays within the store.
static_assert(script_caps::kMaxDieRecordNames * script_caps::kMaxDieRecords * UserConfigStore::kMaxRecordBytes <=
              plat::UserDefault::kMaxStoreBytes);
TEST_F(ScriptTest, ADeathRecordOverTheRecordBoundIsNotKept) {
    // The one small record that has to survive everything below.
    push("dieRecord", R"({"data":{"name":"hero","map":"比奇"}})");
    // Builds a push body whose map text has the given length, so the size of the record is set by
    // that one number.
    auto record = [](const char* name, size_t mapBytes) {
        return R"({"data":{"name":")" + std::string(name) + R"(","map":")" + std::string(mapBytes, 'm') + "\"}}";
    };
    // Twenty is the number of records kept per name. If a refused record still took a slot, the
    // twentieth would push the small one out, and the check of its map below would fail.
    for (int i = 0; i < 20; ++i) push("dieRecord", record("hero", 1000000), 1);
    push("dieRecord", record("other", 1000000), 1);
    const Value hero = UserConfig->getInfos("hero", "DieRecords");
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(hero[size_t{0}].get("map"), Value("比奇"));
    // A refused record must not leave an empty list under a new name either, or names alone could
    // fill the store.
    EXPECT_FALSE(UserConfig->group("DieRecords").has("other"));
    // Looks at the text actually saved: it holds one short record, so under 100 bytes means
    // nothing of the large ones was written.
    EXPECT_LT(plat::UserDefault::instance().getStringForKey("DieRecords").size(), 100u);
    // One just within the bound is kept.
    push("dieRecord", record("hero", UserConfigStore::kMaxRecordBytes - 32));
    EXPECT_EQ(UserConfig->getInfos("hero", "DieRecords").size(), 2u);
}

TEST_F(ScriptTest, TheTaskPushKeepsItsProgressCountsAndTheMainQuestTarget) {
    // The counts are sent separately here, so each mParam keeps its own value: 4 for the first and
    // 10 for the fourth. The quest's target comes from the nested mShortDesp, which is stored as
    // mInfo.
    push("taskChange", R"({"mTaskID":1000,"mFlags":1,"mState":263,"mParam_1":4,"mParam_2":0,"mParam_3":0,"mParam_4":10,
        "mName":"主线","mShortDesp":{"target_type":"mon","target_name":"鹿","target_map":"v001","target_num":10}})");
    // An assert, because the at() below would throw if the task had not been stored.
    ASSERT_TRUE(NetClient->mTasks.count(1000));
    // A reference into mTasks, used only up to the next push. After that the test looks the task
    // up again, since a push may replace the entry.
    const NetTask& t = NetClient->mTasks.at(1000);
    EXPECT_EQ(t.mParam_1, 4);
    EXPECT_EQ(t.mParam_4, 10);
    EXPECT_EQ(t.mName, "主线");
    EXPECT_EQ(t.mInfo.get("target_num"), Value(10));
    // An unset target reads as an empty text here and fails the comparison, instead of being
    // dereferenced.
    EXPECT_EQ(NetClient->mTaskTargetMon.value_or(""), "鹿");
    EXPECT_EQ(NetClient->mTaskTargetMap.value_or(""), "v001");
    EXPECT_EQ(last(EVENT_TASK_CHANGE)["cur_id"], Value(1000));
    // Without the counts, all four follow mParam_4; a target of any monster is none.
    push("taskChange", R"({"mTaskID":1000,"mState":271,"mParam_4":3,"mShortDesp":{"target_type":"mon","target_name":"任意怪物"}})");
    EXPECT_EQ(NetClient->mTasks.at(1000).mParam_2, 3);
    EXPECT_EQ(NetClient->mTasks.at(1000).mParam_1, 3);
    EXPECT_FALSE(NetClient->mTaskTargetMon.has_value());
    push("taskChange", R"({"mTaskID":"1000","mState":1})");  // the id as text: ignored
    // Had the push been accepted, the state would now be 1; 271 is what the push before it left.
    EXPECT_EQ(NetClient->mTasks.at(1000).mState, 271);
}

TEST_F(ScriptTest, TheNamePlateTitlesRedrawOnlyOnAChangeWithAnAvatar) {
    // The value must not be stored at this point, or the same "red" pushed once there is an avatar
    // would count as no change and draw nothing.
    push("KHcandidate", R"({"KHcandidate":"red"})");  // no avatar yet: ignored
    EXPECT_EQ(NetClient->KHcandidate, "");
    enterWorld();
    std::vector<int> redrawn;
    // The hook notes which title is asked for and checks that the avatar's node comes with it. It
    // captures `redrawn` by reference, so it has to be removed before the test returns.
    plat::NativeHooks::instance().set("show_player_title", [&](const plat::ValueList& a) {
        redrawn.push_back(a.at(0).asInt());
        EXPECT_TRUE(a.at(1).isNodeRef());
        return Value();
    });
    push("KHcandidate", R"({"KHcandidate":"red"})");
    EXPECT_EQ(NetClient->KHcandidate, "red");
    // One change redraws three titles, in the order 1, 2, 3.
    EXPECT_EQ(redrawn, (std::vector<int>{1, 2, 3}));
    // The same name again, then a number in place of a text: neither is a change, so the three
    // calls from before stay the total.
    push("KHcandidate", R"({"KHcandidate":"red"})");
    push("KHcandidate", R"({"KHcandidate":7})");
    EXPECT_EQ(redrawn.size(), 3u);
    plat::NativeHooks::instance().remove("show_player_title");
    push("KHcandidate", R"({"KHcandidate":"blue"})");  // no hook: stored, nothing drawn
    EXPECT_EQ(NetClient->KHcandidate, "blue");
}

TEST_F(ScriptTest, TheExploitAwardListEmptiesUnderTheOwnName) {
    // Stored before there is an avatar, so the first push has something it could wrongly clear.
    // The list is kept under the avatar's name, and "me" has to match the name enterWorld gives
    // it.
    UserConfig->setInfos("me", json("[1,2]"), "GongXunOpenAward");
    push("clearExploitAward", "");
    EXPECT_EQ(UserConfig->getInfos("me", "GongXunOpenAward").size(), 2u);  // no avatar
    enterWorld();
    push("clearExploitAward", "");
    EXPECT_EQ(UserConfig->getInfos("me", "GongXunOpenAward").toJson(), "[]");
}

TEST_F(ScriptTest, TheDailyLimitListRebuildsWholeAndTheSingleOnesReplaceTheirEntry) {
    // Item 2 starts with no uses left. The single push that follows replaces its entry with two
    // left, and only then can it be used.
    push("ItemDailyLimit", R"({"data":[{"id":1,"leftTimes":1,"totalTimes":2},{"id":2,"leftTimes":0,"totalTimes":2}]})");
    push("ItemDailyLimitSingle", R"({"data":[{"id":2,"leftTimes":2,"totalTimes":2}]})");
    EXPECT_TRUE(NetClient->canItemUse(2));
    // A whole list replaces the old one instead of being merged into it: item 1 is missing from
    // the new list, so it is gone.
    push("ItemDailyLimit", R"({"data":[{"id":3,"leftTimes":0,"totalTimes":1}]})");
    EXPECT_EQ(NetClient->itemDailyUseLimit.count(1), 0u);
    push("ItemDailyLimit", R"({"data":"all"})");  // wrong type: kept
    EXPECT_EQ(NetClient->itemDailyUseLimit.count(3), 1u);
    std::string many = R"({"data":[)";
    // Six thousand different ids, meant to exceed kMaxItemLimits. The entries give no counts, as
    // only their number matters here.
    for (int i = 0; i < 6000; ++i) many += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + "}";
    push("ItemDailyLimit", many + "]}");
    EXPECT_LE(NetClient->itemDailyUseLimit.size(), script_caps::kMaxItemLimits);
}

TEST_F(ScriptTest, AutoFightPushesReachTheMainRoleOnlyWhenInstalled) {
    // The hook is still empty, and the push has to notice that rather than call it.
    push("startAutoFight", "");  // nothing installed: nothing happens
    std::vector<std::string> calls;
    scriptPushHooks().startAutoFight = [&] { calls.push_back("start"); };
    // The stop push takes the main role's one stop hook.
    auto kept = mainRoleHooks().stopAutoFight;
    mainRoleHooks().stopAutoFight = [&] { calls.push_back("stop"); };
    push("startAutoFight", "");
    push("stopAutoFight", "");
    // Both lambdas hold `calls` by reference, so they are taken out before it goes out of scope; a
    // later push would otherwise write to a dead vector.
    scriptPushHooks() = ScriptPushHooks();
    mainRoleHooks().stopAutoFight = kept;
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(ScriptTest, HostileBodiesChangeNothing) {
    // A mix of broken JSON, JSON that is no map, and maps whose fields have the wrong kind. Every
    // body goes to every type that is not skipped, so a handler also meets fields meant for
    // others.
    const char* bodies[] = {"", "not json", "[1,2]", "\"text\"", "12", R"({"lv":"x","index":[],"visible":true})",
                            R"({"allFuncs":5})", R"({"path":7})", R"({"name":{}})", R"({"tipType":3,"visible":true})",
                            R"({"allfunc":[1]})", R"({"callFunc":1})", R"({"data":"x"})"};
    for (const std::string& type : consumedPushTypes()) {
        // clearTradeRecord takes its body as a plain name and autoCast accepts a list such as
        // [1,2], so for those two some of these bodies are valid input.
        if (type == "clearTradeRecord" || type == "autoCast" || type == "playcz") continue;
        // Thirteen bodies for each of the fifty remaining types, all on the same client, so
        // something stored by any of the 650 pushes still shows in the checks after the loop.
        for (const char* body : bodies) push(type, body);
    }
    // The consumed types that read no body may raise their event; nothing is forwarded
    // and no store holds anything from a body of the wrong shape.
    EXPECT_EQ(count(EVENT_PUSH_PANEL_DATA), 0u);
    EXPECT_TRUE(NetClient->mAllFuncs.empty());
    EXPECT_TRUE(NetClient->mTasks.empty());
    EXPECT_TRUE(NetClient->m_func.empty());
    // A huge list of functions stays capped.
    std::string many = R"({"allFuncs":[)";
    // Five thousand entries with nothing but an id, meant to go past kMaxFuncs.
    for (int i = 0; i < 5000; ++i) many += (i ? "," : "") + std::string(R"({"funcid":)") + std::to_string(i) + "}";
    push("allGuiButtons", many + "]}");
    EXPECT_LE(NetClient->mAllFuncs.size(), script_caps::kMaxFuncs);
}

// ---- Dialog buttons: what they send, checked on the server's side ----

struct Sent {
    // The two strings of a script request in the order they are sent: the server function
    // addressed, then its argument text.
    std::string path, text;
};

// Adds a live connection to a scripted server, so a button press is judged by the request that
// arrives there and not by the client's own state.
class ScriptButtons : public ScriptTest {
protected:
    // Expects `n` script requests and returns them.
    std::vector<Sent> sent(size_t n) {
        std::vector<Sent> out;
        // The requests are announced before the pump runs, since the pump works through the
        // server's script. Too few of them show as a failed pump or a failure text. Callers still
        // assert the size before they index the result.
        for (size_t i = 0; i < n; ++i) server.expect(msg::cReqPushLuaTable);
        EXPECT_TRUE(server.pumpScript());
        EXPECT_EQ(server.failure(), "");
        for (const auto& r : server.received()) {
            // Messages of other kinds may be among those received; their bodies have another
            // layout and must not be read as two strings.
            if (r.id != msg::cReqPushLuaTable) continue;
            plat::ByteArray b = r.body();
            std::string path = b.readString();
            out.push_back({path, b.readString()});
        }
        return out;
    }
    void SetUp() override {
        ScriptTest::SetUp();
        // The server's accept has to be scripted before the client connects, and a failed
        // connection ends the setup at once.
        server.accept();
        ASSERT_TRUE(connect());
    }
};

TEST_F(ScriptButtons, TheAlertButtonsSendTheActionsToThePath) {
    push("alert", R"({"path":"npc.shop.onAlert","actionid":"buy","cancelid":"no","param":{"id":4}})");
    // The event is copied out first; its callbacks have to keep working after the client that
    // raised it has been replaced.
    Value ev = last(EVENT_PANEL_ON_ALERT);
    createNetClient();  // the buttons send through the client of the moment
    // The value given to the confirm callback travels as "args", here 3. The cancel callback is
    // called with nothing, so its request has no "args" field at all.
    ev["confirmCallBack"].call({Value(3)});
    ev["cancelCallBack"].call();
    std::vector<Sent> s = sent(2);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].path, "npc.shop.onAlert");
    EXPECT_EQ(s[0].text, R"({"actionid":"buy","args":3,"param":{"id":4}})");
    EXPECT_EQ(s[1].text, R"({"actionid":"no","param":{"id":4}})");
}

TEST_F(ScriptButtons, TheConfirmTipsSendTheirActions) {
    // With the name "confirm" the push is more than passed through: confirmTitle becomes the
    // button label btnConfirm, and svrPath with the two actions is turned into callbacks. There is
    // no param in this body, so the requests hold the action id alone.
    push("openTips", R"({"name":"confirm","lblConfirm":"去?","confirmTitle":"去","cancelTitle":"不",
        "svrPath":"map.fly","confirmAction":"go","cancelAction":"stay"})");
    Value ev = last(EVENT_SHOW_TIPS);
    EXPECT_EQ(ev["btnConfirm"].asString(), "去");
    ev["confirmCallBack"].call();
    ev["cancelCallBack"].call();
    std::vector<Sent> s = sent(2);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].path, "map.fly");
    EXPECT_EQ(s[0].text, R"({"actionid":"go"})");
    EXPECT_EQ(s[1].text, R"({"actionid":"stay"})");
}

TEST_F(ScriptButtons, TheReviewBuildOffersNoRechargeAndSendsNothingForIt) {
    const char* body = R"({"str":"充值?","labelConfirm":"充值","callFunc":"server.showChongzhi","book":"{\"a\":1}"})";
    push("showConfirm", body);
    // Pressed before the switch is set, so this one does send; it is the first of the two requests
    // checked at the end.
    last(EVENT_SHOW_TIPS)["confirmCallBack"].call();
    config::PLATFORM_BANSHU = true;
    push("showConfirm", body);
    // With the switch on, the recharge label from the push is replaced by the plain "确定", and
    // pressing the button sends nothing.
    EXPECT_EQ(last(EVENT_SHOW_TIPS)["btnConfirm"].asString(), "确定");
    last(EVENT_SHOW_TIPS)["confirmCallBack"].call();
    // Another target under the same switch still sends, so the switch blocks the recharge call and
    // not dialogs as a whole.
    push("showAlert", R"({"str":"?","callFunc":"gui.PanelVip.onPanelData","book":"vip"})");
    last(EVENT_SHOW_TIPS)["confirmCallBack"].call();
    // Three presses, two requests. The book text goes out unchanged, whether it happens to be
    // JSON, as {"a":1}, or a plain word, as vip.
    std::vector<Sent> s = sent(2);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].path, "server.showChongzhi");
    EXPECT_EQ(s[0].text, R"({"a":1})");
    EXPECT_EQ(s[1].path, "gui.PanelVip.onPanelData");
    EXPECT_EQ(s[1].text, "vip");
}

TEST_F(ScriptButtons, PushesFromTheServerArriveOverTheConnection) {
    const std::string packed = R"({"cmd":"list","rows":")" + std::string(4000, 'r') + "\"}";
    // The same message in both of its forms: with the int 5 the text is written zipped, with 0 as
    // a plain string. The int stands before the text, so the reader knows the form in time. The
    // screens have to get the long text back unzipped.
    server.send(msg::cNotifyPushLuaTable, [&](plat::ByteArray& b) {
              b.writeString("PanelDart");
              b.writeInt(5);
              b.writeStringByZip(packed);
          })
        .send(msg::cNotifyPushLuaTable, [](plat::ByteArray& b) {
            b.writeString("redPoint");
            b.writeInt(0);
            b.writeString(R"({"visible":true,"lv":1,"index":2})");
        });
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(last(EVENT_PUSH_PANEL_DATA)["data"].asString(), packed);
    EXPECT_EQ(last(EVENT_SHOW_REDPOINT)["index"], Value(2));
}

TEST_F(ScriptButtons, TheTeamDissolvePushLeavesTheTeam) {
    push("dissolveGroup", "");
    // Leaving is a request to the server and not a local change, so the only proof is that the
    // leave message arrives.
    server.expect(msg::cReqLeaveGroup);
    EXPECT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
}

}  // namespace
