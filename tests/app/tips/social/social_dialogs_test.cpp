/*
 * Plays the player card, the summon dialogs and the friend request from the event that opens them
 * to the message a button sends. Tests press widgets by name, let a frame pass and then compare
 * labels, alerts and captured messages. What a card offers depends on the shared friend map in
 * NetClient and on a global config flag, so tests set these before they open it. Cooldowns are
 * measured against a pinned wall clock, countdowns by advancing time.
 */
#include <nlohmann/json.hpp>

#include "platform/core/director.h"
#include "platform/ui/text.h"
#include "src/app/tips/social/player_operations.h"
#include "src/app/ui/UITableView.h"
#include "src/config.h"
#include "tests/app/panels/social/chat/chat_fixture.h"

namespace chattest {
namespace {

using app::FriendInfo;

class Dialogs : public Chat {
protected:
    // The wall clock is pinned to kNow so that the cooldown test can expect exact seconds, however
    // long the run takes.
    void SetUp() override {
        Chat::SetUp();
        record(app::EVENT_HIDE_TIPS);
        plat::Director::instance().getClock().pinWallSeconds(kNow);
    }
    // The config flag and the director's clock outlive the test, so both are put back here, even
    // after a test that stopped at a failed ASSERT. Otherwise later tests would run with the flag
    // on or with a frozen clock.
    void TearDown() override {
        config::PLATFORM_BANSHU = false;
        plat::Director::instance().getClock().unpinWall();
        Chat::TearDown();
    }
    void showTips(plat::ValueMap fields) {
        app::NetClient->dispatchEvent(app::EVENT_SHOW_TIPS, std::move(fields));
        step(1);
    }
    // Puts an entry into the friend map under its name, replacing an earlier one. The title is the
    // relation code: 100 friend, 101 enemy, 102 blacklist. Level 12 differs from the levels in the
    // records passed to the card, which shows later whether an entry was overwritten.
    void relation(const std::string& name, int title) {
        auto f = std::make_shared<FriendInfo>();
        f->name = name;
        f->title = title;
        f->level = 12;
        f->online_state = 1;
        app::NetClient->mFriends[name] = f;
    }
    // A full player record, the form of card data that needs no entry in the friend map. Its fixed
    // fields differ from those that relation() stores.
    plat::Value player(const std::string& name) {
        return plat::Value(plat::ValueMap{{"name", name}, {"level", 40}, {"job", 100}, {"guild", "Wolves"}});
    }
    // The captions of the card's buttons, joined by ",".
    std::string buttons() {
        auto list = std::dynamic_pointer_cast<app::UITableView>(find("listBtn"));
        if (!list) return "<no card>";
        std::string out;
        // Cells are numbered from 1. One that has no model is skipped, so its captions go missing
        // from the result and the comparison fails.
        for (int i = 1; i <= list->total(); ++i) {
            auto cell = list->getModelByIndex(i);
            if (!cell) continue;
            for (const auto& child : cell->getChildren())
                if (auto b = std::dynamic_pointer_cast<plat::Button>(child)) out += (out.empty() ? "" : ",") + b->getTitleText();
        }
        return out;
    }
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    bool pressNamed(const std::string& name) { return press(std::dynamic_pointer_cast<plat::Widget>(find(name))); }
    // Expects n table pushes, checks that each goes to the friend panel's script and returns the
    // parsed bodies. Comparing parsed JSON keeps the tests independent of key order and spacing.
    std::vector<nlohmann::json> friendScripts(size_t n) {
        std::vector<nlohmann::json> out;
        for (auto& b : sent(std::vector<uint16_t>(n, msg::cReqPushLuaTable))) {
            auto [path, body] = script(b);
            EXPECT_EQ(path, "gui.PanelFriend.onPanelData");
            out.push_back(nlohmann::json::parse(body));
        }
        return out;
    }
    static constexpr int64_t kNow = 1'700'000'000;
};

// The relation code picks the base set, btnType can change it, and the review flag then takes
// buttons away. For a friend, "call" drops 交易 and 举报 and appends 好友召唤.
TEST_F(Dialogs, TheCardOffersTheSetOfTheRelationOrTheRaisersAsk) {
    struct Case {
        plat::Value btnType;
        int relationCode;
        bool review;
        const char* buttons;
    };
    // Under the review flag 加为仇人, 加黑名单 and 移除仇人 disappear, while 解除屏蔽 stays. An unknown btnType
    // such as "odd" gives even a friend the stranger's set, and with a number a stranger's card
    // stays as it is without a btnType.
    const Case cases[] = {
        {{}, 0, false, "观察,私聊,万界信息,交易,加为好友,加为仇人,加黑名单"},
        {{}, 0, true, "观察,私聊,万界信息,交易,加为好友"},
        {{}, 100, false, "观察,私聊,万界信息,交易,删除好友,加为仇人,加黑名单,举报"},
        {{}, 100, true, "观察,私聊,万界信息,交易,删除好友,举报"},
        {{}, 101, false, "观察,私聊,万界信息,交易,加为好友,加黑名单,移除仇人"},
        {{}, 101, true, "观察,私聊,万界信息,交易,加为好友"},
        {{}, 102, false, "观察,私聊,万界信息,交易,加为好友,加为仇人,解除屏蔽"},
        {{}, 102, true, "观察,私聊,万界信息,交易,加为好友,解除屏蔽"},
        {plat::Value("call"), 100, false, "观察,私聊,万界信息,删除好友,加为仇人,加黑名单,好友召唤"},
        {plat::Value("call"), 100, true, "观察,私聊,万界信息,删除好友,好友召唤"},
        {plat::Value("odd"), 100, false, "观察,私聊,万界信息,交易,加为好友,加为仇人,加黑名单"},
        {plat::Value(7), 0, false, "观察,私聊,万界信息,交易,加为好友,加为仇人,加黑名单"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buttons) + (c.review ? " review" : ""));
        config::PLATFORM_BANSHU = c.review;
        // Opening a card for a stranger stores an entry for him, so the map is emptied to keep one
        // case's "bob" out of the next. Code 0 stands for no entry.
        app::NetClient->mFriends.clear();
        if (c.relationCode) relation("bob", c.relationCode);
        showTips({{"str", "friendOperate"}, {"data", player("bob")}, {"btnType", c.btnType}});
        EXPECT_EQ(buttons(), c.buttons);
        // The card is closed between cases so that the next event builds its buttons afresh.
        app::NetClient->dispatchEvent(app::EVENT_HIDE_TIPS, {{"str", "friendOperate"}});
        step(1);
    }
}

// The card's data is either a name or a record. A bare name needs a known player, so "nobody" only
// raises a notice. A record is enough by itself, but one for the own character, or one whose name
// is no text, opens nothing and stays silent.
TEST_F(Dialogs, OpeningTheCardResolvesThePlayer) {
    relation("pal", 100);
    struct Case {
        const char* name;
        plat::Value data;
        bool card;
        const char* notice;
        const char* level;
        const char* guild;
    };
    // A ranking row gives its level as "lv" and has no guild, so the card has to accept both
    // spellings and show 暂无帮会 for the missing guild.
    plat::Value ranked(plat::ValueMap{{"name", "ranked"}, {"lv", 57}, {"job", 102}});
    plat::Value noGuild(plat::ValueMap{{"name", "plain"}, {"level", 3}, {"guild", ""}});
    // The record says level 99 while the stored friend has level 12. The card shows 99, and the
    // stored entry must still say 12 afterwards.
    plat::Value friendRecord(plat::ValueMap{{"name", "pal"}, {"level", 99}, {"guild", "Other"}});
    plat::Value badName(plat::ValueMap{{"name", 5}});
    const Case cases[] = {
        {"unknown name", plat::Value("nobody"), false, "玩家不在线,无法私聊", "", ""},
        {"own name", plat::Value("me"), false, nullptr, "", ""},
        {"own record", player("me"), false, nullptr, "", ""},
        {"a ranking row", ranked, true, nullptr, "57", "暂无帮会"},
        {"guild empty", noGuild, true, nullptr, "3", "暂无帮会"},
        {"a friend's record", friendRecord, true, nullptr, "99", "Other"},
        {"a number", plat::Value(12), false, nullptr, "", ""},
        {"a name that is no text", badName, false, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts pile up over the cases, so each case compares with the count from before its own
        // event.
        const size_t alerts0 = alerts().size();
        showTips({{"str", "friendOperate"}, {"data", c.data}});
        EXPECT_EQ(find("listBtn") != nullptr, c.card);
        // This has to be an ASSERT: with no alert at all, back() on the next line would read from
        // an empty list.
        ASSERT_EQ(alerts().size(), alerts0 + (c.notice ? 1 : 0));
        if (c.notice) { EXPECT_EQ(alerts().back(), c.notice); }
        if (c.card) {
            EXPECT_EQ(text("labLevel"), c.level);
            EXPECT_EQ(text("labGuild"), c.guild);
        }
        app::NetClient->dispatchEvent(app::EVENT_HIDE_TIPS, {{"str", "friendOperate"}});
        step(1);
    }
    // The ranking row's player is kept as an online stranger of its level; the friend
    // entry stays the friend's.
    ASSERT_TRUE(app::NetClient->mFriends.count("ranked"));
    // Indexing follows the count check above because operator[] of a standard map inserts an empty
    // pointer for an absent name, and reading through that would crash.
    EXPECT_EQ(app::NetClient->mFriends["ranked"]->level, 57);
    EXPECT_EQ(app::NetClient->mFriends["ranked"]->online_state, 1);
    EXPECT_EQ(app::NetClient->mFriends["ranked"]->title, 0);
    EXPECT_EQ(app::NetClient->mFriends["pal"]->level, 12);
    EXPECT_EQ(app::NetClient->mFriends["pal"]->title, 100);
    // count() looks without inserting, so the check can't create the entry whose absence it
    // proves.
    EXPECT_EQ(app::NetClient->mFriends.count("nobody"), 0u);
    EXPECT_EQ(app::NetClient->mFriends.count("me"), 0u) << "the own card keeps no entry";
    // A stranger record replaces the stranger entry each time.
    showTips({{"str", "friendOperate"}, {"data", plat::Value(plat::ValueMap{{"name", "ranked"}, {"level", 60},
                                                                         {"online_state", 0}})}});
    // An online_state given in the record is kept, here 0. The ranking row had none and was stored
    // as online.
    EXPECT_EQ(app::NetClient->mFriends["ranked"]->level, 60);
    EXPECT_EQ(app::NetClient->mFriends["ranked"]->online_state, 0);
}

// A press sends at most one request and closes the card, also when the button only raises a
// notice. A relationCode of -1 marks buttons that send no relation request.
TEST_F(Dialogs, EachOperationSendsItsRequestAndClosesTheCard) {
    struct Case {
        const char* button;
        std::vector<uint16_t> ids;
        int relationCode;  // the code sent with a relation request
        const char* notice;
    };
    const Case cases[] = {
        {"btnSee", {msg::cReqInfoPlayer}, -1, nullptr},
        {"btnJY", {msg::cReqTradeInvite}, -1, nullptr},
        {"btnJHY", {msg::cReqFriendChange}, 100, nullptr},
        {"btnJCR", {msg::cReqFriendChange}, 101, nullptr},
        {"btnHMD", {msg::cReqFriendChange}, 102, nullptr},
        {"btnZD", {}, -1, "功能维护中无法查看！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        showTips({{"str", "friendOperate"}, {"data", player("bob")}});
        // Counted after the card is open, so that only alerts raised by the button make a
        // difference.
        const size_t alerts0 = alerts().size();
        ASSERT_TRUE(pressNamed(c.button));
        step(1);
        auto bodies = sent(c.ids);
        // The size check guards bodies[0] when the expected message did not come. The name must be
        // read before the code, since that is their order in the message.
        if (c.relationCode >= 0 && bodies.size() == 1) {
            EXPECT_EQ(bodies[0].readString(), "bob");
            EXPECT_EQ(bodies[0].readInt(), c.relationCode);
        }
        EXPECT_EQ(alerts().size(), alerts0 + (c.notice ? 1 : 0));
        EXPECT_FALSE(find("listBtn"));
    }
    // The friend's removals all send code 0; the report sends nothing.
    relation("pal", 100);
    for (const char* b : {"btnSHY", "btnJB"}) {
        // The bare name is enough here because relation() has made "pal" known; "bob" above needs
        // a full record.
        showTips({{"str", "friendOperate"}, {"data", "pal"}});
        ASSERT_TRUE(pressNamed(b));
        step(1);
    }
    auto bodies = sent({msg::cReqFriendChange});
    // Two buttons were pressed but one message is expected, which shows that the report stayed
    // silent.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].readString(), "pal");
    EXPECT_EQ(bodies[0].readInt(), 0);
    // 私聊 makes the player the target and opens the friends screen on its first page.
    showTips({{"str", "friendOperate"}, {"data", player("bob")}});
    ASSERT_TRUE(pressNamed("btnSL"));
    EXPECT_EQ(app::NetClient->m_strPrivateChatTarget, "bob");
    ASSERT_FALSE(events(app::EVENT_OPEN_PANEL).empty());
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["str"].toString(), "main_friend");
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["tab"].asInt(), 1);
}

// The card must be gone before the summon's show event goes out, not just by the end of the frame,
// so a listener looks for the card during the dispatch itself.
TEST_F(Dialogs, TheSummonOpensOnlyAfterTheCardHasClosed) {
    relation("pal", 100);
    // Starts as true so that the test also fails if the summon event never arrives.
    bool cardWhenSummonShowed = true;
    auto probe = plat::Node::create();
    app::EventProxy(app::AppBus, probe).addEventListener(app::EVENT_SHOW_TIPS, [&](const plat::Value& e) {
        if (e["str"].toString() == "sendCallFriend") cardWhenSummonShowed = find("listBtn") != nullptr;
    });
    showTips({{"str", "friendOperate"}, {"data", "pal"}, {"btnType", "call"}});
    ASSERT_TRUE(pressNamed("btnCALL"));
    step(1);
    EXPECT_FALSE(cardWhenSummonShowed);
    EXPECT_EQ(text("lblname"), "pal");
    // The test passes no vcoin with the card, so the 1000 is filled in on the way to the summon
    // dialog.
    EXPECT_EQ(text("lblvcoin"), "1000");
    // Opening the summon dialog sends nothing yet; the request waits for its own button.
    sent({});
}

// The cooldown is 120 seconds from the last summon. After 119 seconds 1 is left and the summon is
// refused, after exactly 120 it goes out. A last time 500 seconds ahead would leave 620, but the
// wait shown is limited to 120.
TEST_F(Dialogs, ASummonGoesOnlyOutsideTheCooldown) {
    struct Case {
        double last;
        const char* notice;
    };
    const Case cases[] = {{0, nullptr},
                          {kNow - 119, "距离下次召唤好友还有1秒！"},
                          {kNow - 120, nullptr},
                          {kNow - 1, "距离下次召唤好友还有119秒！"},
                          {kNow + 500, "距离下次召唤好友还有120秒！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // This time is shared through NetClient, so each case sets its own value and does not
        // inherit the summon sent by the case before.
        app::NetClient->lastCallFriendTime = c.last;
        showTips({{"str", "sendCallFriend"}, {"playerName", "pal"}, {"vcoin", 1000}});
        const size_t alerts0 = alerts().size();
        ASSERT_TRUE(pressNamed("btn_call"));
        step(1);
        // The dialog closes whether the summon was sent or refused.
        EXPECT_FALSE(find("btn_call"));
        if (c.notice) {
            EXPECT_EQ(alerts().back(), c.notice);
            sent({});
        } else {
            EXPECT_EQ(alerts().size(), alerts0);
            auto bodies = friendScripts(1);
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0], nlohmann::json::parse(R"({"actionid":"callFriend","param":["pal"]})"));
        }
    }
}

// The countdown loses one for each second of the clock. When the 30 seconds are over the dialog
// closes and answers "noOperate" on the player's behalf, exactly once.
TEST_F(Dialogs, TheSummonedDialogCountsDownAndLapsesOnce) {
    showTips({{"str", "gotCallFriend"}, {"playerName", "pal"}});
    EXPECT_EQ(text("lblcountdown"), "取消倒计时30秒");
    // Covers 29 seconds, from 29 down to 1. The thirtieth is taken apart below, because it closes
    // the dialog and there is no label left to read.
    for (int left = 29; left >= 1; --left) {
        advance(1);
        step(1);
        EXPECT_EQ(text("lblcountdown"), "取消倒计时" + std::to_string(left) + "秒");
    }
    // Nothing may be sent while a second is still left.
    sent({});
    advance(1);
    step(1);
    EXPECT_FALSE(find("lblcountdown"));
    auto bodies = friendScripts(1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], nlohmann::json::parse(R"({"actionid":"gotoFriend","param":["pal","noOperate"]})"));
    // Five more seconds would bring out a timer that had outlived its dialog and answered again.
    advance(5);
    step(5);
    sent({});
}

// A newer summon covers the older one without answering it. The older dialog is built again once
// the newer is answered, and each answer carries the name of its own caller.
TEST_F(Dialogs, TwoSummonsShowTheNewerFirstAndTheOlderComesBackAtThirty) {
    showTips({{"str", "gotCallFriend"}, {"playerName", "ann"}});
    advance(10);
    step(1);
    showTips({{"str", "gotCallFriend"}, {"playerName", "bob"}});
    EXPECT_EQ(text("lblname"), "bob");
    ASSERT_TRUE(pressNamed("btn_agree"));
    step(1);
    EXPECT_EQ(text("lblname"), "ann");
    // Ten seconds had passed for "ann" before "bob" arrived. A countdown that carried on would
    // show 20 at most; the rebuilt dialog starts again from 30.
    EXPECT_EQ(text("lblcountdown"), "取消倒计时30秒");
    ASSERT_TRUE(pressNamed("btn_refuse"));
    step(1);
    // Both answers are collected together, so their order is checked too: first the newer summon,
    // then the older.
    auto bodies = friendScripts(2);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], nlohmann::json::parse(R"({"actionid":"gotoFriend","param":["bob","agree"]})"));
    EXPECT_EQ(bodies[1], nlohmann::json::parse(R"({"actionid":"gotoFriend","param":["ann","refuse"]})"));
    EXPECT_FALSE(find("lblcountdown"));
}

// The requesting name can stand at the top of the event or inside "param". In the nested form
// "name" holds the dialog's name, so the player must be taken from "pName".
TEST_F(Dialogs, AFriendRequestIsAnsweredForTheRequestingName) {
    struct Case {
        plat::ValueMap request;
        const char* button;
        int answer;
    };
    const Case cases[] = {
        {{{"str", "addFriend"}, {"pName", "ann"}}, "btn_agree", 1},
        {{{"str", "addFriend"}, {"param", plat::Value(plat::ValueMap{{"name", "addFriend"}, {"pName", "ann"}})}},
         "btn_refuse", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        showTips(c.request);
        EXPECT_EQ(text("lblname"), "ann");
        ASSERT_TRUE(pressNamed(c.button));
        step(1);
        EXPECT_FALSE(find("img_title_request"));
        // Agreeing and refusing use the same message; the number after the name tells them apart,
        // 1 for yes and 0 for no.
        auto bodies = sent({msg::cReqFriendApplyAgree});
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].readString(), "ann");
        EXPECT_EQ(bodies[0].readInt(), c.answer);
    }
}

}  // namespace
}  // namespace chattest
