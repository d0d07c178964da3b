// The sect-duel replay on the virtual clock: a scripted win and a defeat with their
// result cards, the card swap and the automatic turn, the award request sent once (read
// on the fake game server), leaving by the exit button, hostile command lists, the head
// box's HP bar and the server's push that starts a replay.
#include <gtest/gtest.h>

#include "protocol/message_table.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/hud/LayerBattle.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/widget_helpers.h"

namespace {

namespace B = app::LayerBattle;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;

// The command name is written last, so it replaces any "cmd" among the given fields.
Value cmd(const char* name, ValueMap fields = {}) {
    fields["cmd"] = Value(name);
    return Value(std::move(fields));
}
// A grid position is a list of two numbers, x then y.
Value pos(int x, int y) { return Value(ValueList{Value(x), Value(y)}); }
// Both fighters start with 100 HP, the figure behind the hits of 60 in these tests: the first
// leaves 40, the second is more than what is left.
Value fighterNew(const char* name) {
    return cmd("new", {{"name", Value(name)}, {"level", Value(50)}, {"job", Value(100)}, {"gender", Value(200)},
                       {"hp", Value(100)}, {"clothId", Value(0)}, {"weaponId", Value(3)}, {"wingId", Value(0)}});
}

// The tests raise a duel as an event or a server push, move the virtual clock and read the widgets
// of the replay layer, then the requests that reached the fake server.
class Duel : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        world = std::make_unique<plat::test::FakeWorld>();
        world->enterMap("menpai", plat::test::FakeWorld::openGrid(60, 60));
        app::NetClient->mNetMap.mMapID = Value("menpai");
        // The creator is what turns a duel event into a replay layer, so it has to be installed
        // before a test raises one. The fake map is entered first and mMapID names the same map.
        B::installCreator(scene());
    }
    void TearDown() override {
        // The scene parts outlive a single test, so they are cleared first, before the world and
        // the host scene go away.
        B::sceneParts() = {};
        world.reset();
        PanelHost::TearDown();
    }
    // A duel the player wins in two hits: about 8 s of commands, then the result card.
    Value duel(const char* result, ValueMap extra = {}) {
        ValueMap e = {{"visible", Value(true)},
                      {"result", Value(result)},
                      {"rank", Value(3)},
                      {"posChange", Value(true)},
                      {"scoreTable", Value(ValueMap{{"id", Value(23060001)}, {"num", Value(2)}})},
                      {"mine", Value(ValueMap{{"seq", Value(ValueList{fighterNew("甲"), cmd("em", {{"pos", pos(15, 18)}}),
                                                                       cmd("usk", {{"sid", Value(103)}, {"dmg", Value(60)}}),
                                                                       cmd("usk", {{"sid", Value(103)}, {"dmg", Value(60)}}),
                                                                       cmd("win")})}})},
                      {"other", Value(ValueMap{{"seq", Value(ValueList{fighterNew("乙"), cmd("em", {{"pos", pos(25, 18)}}),
                                                                        cmd("sd", {{"t", Value(20)}})})}})}};
        // An extra field replaces the default as a whole: passing "mine" swaps the entire command
        // list of that side, not single commands in it.
        for (auto& [k, v] : extra) e[k] = v;
        return Value(std::move(e));
    }
    void raiseDuel(Value event) {
        // The event's name travels inside its own map. The parameter is a copy of the map's owner,
        // so callers can pass a freshly built duel.
        event.asMap()["name"] = Value(app::EVENT_MENPAI_BATTLE);
        app::NetClient->dispatchEvent(event);
        step(2);  // the sheet the test data lack arrives on the next frame
    }
    plat::NodePtr widget(const std::string& name) {
        // There may be no layer yet, so callers get null and have to check it before they go on.
        auto l = B::layer();
        return l ? l->findByName(name) : nullptr;
    }
    std::string chartText() {
        auto rich = std::dynamic_pointer_cast<app::UIRichLabel>(widget("lblchart"));
        std::string out;
        if (rich && rich->richlabel)
            for (const auto& e : rich->richlabel->getElements()) out += e.text;
        return out;
    }
    std::string buttonTitle() {
        auto b = std::dynamic_pointer_cast<plat::Button>(widget("btn_operate"));
        return b ? b->getTitleText() : "";
    }
    // The duel requests sent so far, as "actionid[:cid]": the server reads up to a marker
    // request sent after them.
    std::vector<std::string> duelRequests() {
        // The marker goes out last on the same connection, so once it is read every earlier
        // request has been read too. That is what gives an empty result its meaning.
        app::NetClient->getMails();
        gameServer().readUntil(plat::msg::cReqGetMails);
        EXPECT_TRUE(gameServer().pumpScript(40));
        std::vector<std::string> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqPushLuaTable) continue;
            auto body = r.body();
            if (body.readString() != "npc.menpai.onPanelData") continue;
            auto v = Value::fromJson(body.readString());
            if (!v) continue;
            std::string line = v->get("actionid").toString();
            // The card number is added only when the request has one: "getBattleAward:2" against
            // plain "freshlefttips".
            if (v->has("cid")) line += ":" + v->get("cid").toString();
            out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<plat::test::FakeWorld> world;
};

TEST_F(Duel, AWinShowsTheRankAndOpensTheCards) {
    raiseDuel(duel("success", {{"selected", Value(2)}}));
    ASSERT_TRUE(B::layer());
    EXPECT_TRUE(B::layer()->isVisible());
    // The commands take about 8 s, so 6 s is still inside the fight and 4 s more is past its end.
    advance(6);
    EXPECT_FALSE(widget("PanelResult")->isVisible()) << "still fighting";
    advance(4);
    ASSERT_TRUE(widget("PanelResult")->isVisible());
    EXPECT_EQ(chartText(), "我的排名上升到3");
    EXPECT_EQ(buttonTitle(), "领取翻牌");
    // Nobody taps the button: after 5 s the result card goes on to the five cards by itself.
    advance(5.1);
    ASSERT_TRUE(widget("card5"));
    EXPECT_EQ(buttonTitle(), "退出");
    // Tapping card 4 swaps it with the given card 2, so it shows the given item.
    auto nameOf = [&](int i) {
        auto t = std::dynamic_pointer_cast<plat::Text>(widget("card" + std::to_string(i))->findByName("name"));
        return t ? t->getString() : "";
    };
    step(10);  // the cards slide in
    plat::testing::tapAt(widget("card4")->convertToWorldSpace({60, 80}));
    advance(1);
    auto num = std::dynamic_pointer_cast<plat::Text>(widget("card4")->findByName("num"));
    EXPECT_EQ(num->getString(), "2") << "the default card 2 holds count 2";
    EXPECT_EQ(nameOf(4), "name");
    // One card has been turned already, so this tap must change nothing. A second award request
    // would show up in the list checked below.
    plat::testing::tapAt(widget("card1")->convertToWorldSpace({60, 80}));
    advance(5);
    EXPECT_FALSE(B::layer()->isVisible()) << "5 s after the turn the duel ends";
    // The award names the given card 2, although the player tapped card 4.
    EXPECT_EQ(duelRequests(), (std::vector<std::string>{"getBattleAward:2", "freshlefttips"}));
}

TEST_F(Duel, UntouchedCardsTurnTheGivenOneAfterTenSeconds) {
    raiseDuel(duel("success", {{"selected", Value(9)}, {"posChange", Value(false)}}));  // 9 counts as 1
    advance(10);
    // With posChange false the text says that the rank is unchanged instead of announcing a rise.
    EXPECT_EQ(chartText(), "我的排名3(排名不变)");
    advance(5.1);
    ASSERT_TRUE(widget("card1"));
    // The cards open about 5 s after the result, and the given one turns 10 s later without a
    // touch. The wait is long enough to cover both.
    advance(10.9);
    auto num = std::dynamic_pointer_cast<plat::Text>(widget("card1")->findByName("num"));
    EXPECT_TRUE(num->isVisible());
    EXPECT_EQ(num->getString(), "1");
}

TEST_F(Duel, ADefeatOffersOnlyTheWayOut) {
    raiseDuel(duel("fail"));
    advance(10);
    ASSERT_TRUE(widget("PanelResult")->isVisible());
    EXPECT_EQ(chartText(), "很遗憾挑战失败，您的排名依旧是3");
    EXPECT_EQ(buttonTitle(), "退出");
    advance(5.5);
    // A defeat has no cards, so the same 5 s wait closes the replay, and no award is requested.
    EXPECT_FALSE(B::layer()->isVisible());
    EXPECT_EQ(duelRequests(), (std::vector<std::string>{"freshlefttips"}));
}

// The rank is the server's text: a tag in it shows as written, it opens no font of its own.
TEST_F(Duel, ARankThatHoldsMarkupShowsAsWritten) {
    raiseDuel(duel("fail", {{"rank", Value("<font color=#ff0000>3</font>")}}));
    advance(10);
    // The angle brackets come out as their full-width forms, which the rich label does not take
    // for a tag.
    EXPECT_EQ(chartText(), "很遗憾挑战失败，您的排名依旧是＜font color=#ff0000＞3＜/font＞");
}

TEST_F(Duel, TheExitButtonTellsTheServerNothing) {
    raiseDuel(duel("success"));
    advance(1);
    // One second in, the fight is still running. Leaving now asks for no award, although the duel
    // would have been won, and does not send "freshlefttips" either.
    ASSERT_TRUE(tap("btnExit"));
    EXPECT_FALSE(B::layer()->isVisible());
    EXPECT_TRUE(duelRequests().empty());
}

TEST_F(Duel, HostileCommandListsAreSkipped) {
    ValueList noise;
    // Five thousand waits of zero length must not hold up the replay: the result has to be there a
    // few frames later.
    for (int i = 0; i < 5000; ++i) noise.push_back(cmd("sd", {{"t", Value(0)}}));
    // The entries fail in different ways: not a map, an unknown command, a position given as text,
    // one outside the 60 by 60 grid, a negative wait, a skill id that is no number, negative HP,
    // and a cloth id far beyond any integer type.
    ValueList bad = {Value(7), cmd("fly"), cmd("em", {{"pos", Value("15,18")}}), cmd("em", {{"pos", pos(-1, 99999)}}),
                     cmd("sd", {{"t", Value(-3)}}), cmd("usk", {{"sid", Value("x")}}),
                     cmd("new", {{"hp", Value(-5)}}), cmd("new", {{"hp", Value(10)}, {"clothId", Value(1e300)}}),
                     cmd("win")};
    // Nine cards are offered here, but only five may be built, so card5 exists and card6 does not.
    raiseDuel(duel("success", {{"mine", Value(ValueMap{{"seq", Value(bad)}})},
                               {"other", Value(ValueMap{{"seq", Value(noise)}})},
                               {"turncardTable", Value(ValueList(9, Value(ValueMap{{"id", Value(1)}})))}}));
    step(2);
    ASSERT_TRUE(widget("PanelResult")->isVisible()) << "the only good command of mine is the win";
    advance(5.1);
    EXPECT_TRUE(widget("card5"));
    EXPECT_FALSE(widget("card6"));
}

TEST_F(Duel, TheHeadBoxBarRunsToTheNewHpInFourTenthsOfASecond) {
    raiseDuel(duel("success"));
    auto bar = std::dynamic_pointer_cast<app::UILoadingBar>(widget("headLayout2")->findByName("hp"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getValue(), 100);
    EXPECT_EQ(bar->getLabel()->getString(), "100/100");
    // The first hit comes only after the commands before it, so the loop looks for the start of
    // the animation frame by frame. At 0.025 s a frame, 400 frames allow 10 s.
    for (int frame = 0; frame < 400 && !bar->isAnimating(); ++frame) step(1);
    ASSERT_TRUE(bar->isAnimating()) << "the first hit of 60";
    step(8);  // 0.2 s
    EXPECT_GT(bar->getValue(), 40);
    EXPECT_LT(bar->getValue(), 100);
    // Together with the 8 frames before, this makes 17 frames or 0.425 s, just past the 0.4 s run.
    // The bar then rests at 100 - 60 = 40.
    step(9);
    EXPECT_EQ(bar->getValue(), 40);
    EXPECT_FALSE(bar->isAnimating());
}

// The server's push reaches the game scene's creator through the network client.
TEST_F(Duel, TheServersPushStartsTheReplay) {
    // The body carries no event name here; the push names the script instead and sends, in this
    // order, that name, an int and the JSON text.
    const std::string body = duel("success").toJson();
    gameServer().send(plat::msg::cNotifyPushLuaTable, [&](plat::ByteArray& b) {
        b.writeString("menpaiBattle");
        b.writeInt(0);
        b.writeString(body);
    });
    ASSERT_TRUE(gameServer().pumpUntil([] { return B::layer() && B::layer()->isVisible(); }));
    step(2);
    auto name = std::dynamic_pointer_cast<plat::Text>(widget("headLayout1")->findByName("name"));
    ASSERT_TRUE(name);
    // The first head box belongs to the "mine" side of the duel, the second to "other".
    EXPECT_EQ(name->getString(), "甲");
}

}  // namespace
