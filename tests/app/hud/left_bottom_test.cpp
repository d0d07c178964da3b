/*
 * Checks the chat strip and experience bar in the lower left of the screen, with the real part
 * built from its layout and driven by events, presses and a clock set by hand. Chat lines take two
 * ways into the strip: a chat event adds one line, and a change of channel refills it from the
 * client's history. Most results are read back from the widgets, and the rest from the events and
 * requests that the part sends. The parts of a test build on each other, so the order of channel
 * changes, clock values and presses matters.
 */
#include "platform/ui/list_view.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/ui/UILoadingBar.h"
#include "tests/app/hud/tracker_fixture.h"

namespace app::trackertest {
namespace {

class ChatStripTest : public TrackerTest {
protected:
    void SetUp() override {
        TrackerTest::SetUp();
        lb = buildPart("LBPart", UILeftBottom::init_ui, 12);
    }
    // The name is optional because system lines have no speaker; the other fields keep their
    // defaults until a case sets them.
    static NetChat line(const std::string& type, std::optional<std::string> name, const std::string& msg) {
        NetChat c;
        c.m_strType = type;
        c.m_strName = std::move(name);
        c.m_strMsg = msg;
        return c;
    }
    // A line goes into the history and is then announced. Without the first step a later channel
    // change could not bring it back, and without the second the strip would not learn of it.
    void say(const NetChat& c) {
        NetClient->mChatHistroy.push_back(c);
        NetClient->dispatchEvent(EVENT_CHAT_MSG, {{"msg", c.toValue()}});
    }
    std::shared_ptr<plat::ListView> list() { return tracker::find<plat::ListView>(lb, "list_chat"); }
    size_t lines() { return list()->getItems().size(); }
    plat::WidgetPtr lb;
};

TEST_F(ChatStripTest, LinesAreComposedByChannelAndSpeaker) {
    const std::string world = Const::str_chat_world, priv = Const::str_chat_private, sys = Const::str_chat_system;
    NetChat sent = line(priv, "乙", "好");
    sent.m_MyName = "me";
    NetChat voice2 = line(world, "甲", "听");
    voice2.localPath = "a.amr";
    voice2.duration = 2;
    // This copy keeps the sound path and changes just the length. At 2 the line gets the voice
    // picture, at 1 it is shown as plain text, so a path alone is not enough.
    NetChat voice1 = voice2;
    voice1.duration = 1;
    struct Case {
        NetChat chat;
        std::string markup;
        bool untrusted;
    } cases[] = {
        {line(sys, std::nullopt, "<font color=#ff0000>开服</font>"),
         "<font color=#ff3e3f>" + sys + "</font><font color=#1E90FF><font color=#ff0000>开服</font></font>", false},
        {line(world, "甲<b>", "你好"),
         "<font color=#3ff200>" + world + "</font><font color=#00cae2>甲＜b＞</font><font color=#3ff200>:你好</font>", true},
        {line(priv, "乙", "嗨"), "<font color=#FF11CF>" + priv + "</font><font color=#00cae2>乙对我说</font><font color=#FF11CF>:嗨</font>", true},
        {sent, "<font color=#FF11CF>" + priv + "</font><font color=#00cae2>我对乙说</font><font color=#FF11CF>:好</font>", true},
        {voice2, "<font color=#3ff200>" + world + "</font><font color=#00cae2>甲</font><font color=#3ff200>:<pic src=img_chat_voice rotation=180></pic>听</font>", true},
        {voice1, "<font color=#3ff200>" + world + "</font><font color=#00cae2>甲</font><font color=#3ff200>:听</font>", true},
    };
    for (const auto& c : cases) {
        auto m = UILeftBottom::chatMarkup(c.chat);
        ASSERT_TRUE(m) << c.chat.m_strMsg;
        EXPECT_EQ(m->first, c.markup);
        EXPECT_EQ(m->second, c.untrusted) << c.chat.m_strMsg;
    }
    // A channel label that is not known gives no markup at all, rather than a line in some default
    // colour.
    EXPECT_FALSE(UILeftBottom::chatMarkup(line("【未知】", "甲", "x")));
}

TEST_F(ChatStripTest, TheLockFiltersAfterTheTrimAndRefillsFromHistory) {
    for (int i = 0; i < 10; ++i) NetClient->mChatHistroy.push_back(line(Const::str_chat_world, "甲", "w" + std::to_string(i)));
    NetClient->mChatHistroy.push_back(line(Const::str_chat_guild, "乙", "g"));
    // Channel 2 is world, 3 is guild and 1 lifts the lock. The history holds ten world lines, but
    // the refill brings back four.
    UILeftBottom::changeChatChannel(2);
    EXPECT_EQ(lines(), 4u);
    EXPECT_TRUE(shown(lb, "btn_voice1"));
    for (const char* other : {"btn_voice2", "btn_voice3", "btn_voice4"}) EXPECT_FALSE(shown(lb, other));
    // Lock on guild with a full strip: a world line trims the oldest and is not shown.
    UILeftBottom::changeChatChannel(3);
    EXPECT_EQ(lines(), 1u);
    for (int i = 0; i < 12; ++i) say(line(Const::str_chat_guild, "乙", "g" + std::to_string(i)));
    // The limit is read from the strip and not written down here: after twelve more guild lines it
    // has reached its full length.
    const size_t full = lines();
    ASSERT_GT(full, 2u);
    auto oldest = list()->getItems().front();
    say(line(Const::str_chat_world, "甲", "不显示"));
    // Trimming happens before the filter, so a line from another channel costs the strip its
    // oldest entry and adds nothing.
    EXPECT_EQ(lines(), full - 1);
    EXPECT_NE(list()->getItems().front(), oldest);
    // ALL lifts the test and keeps lines and buttons.
    UILeftBottom::changeChatChannel(1);
    EXPECT_EQ(lines(), full - 1);
    EXPECT_TRUE(shown(lb, "btn_voice4"));
    say(line(Const::str_chat_world, "甲", "显示"));
    // The strip had one place free after the trim, so the new line fills it and nothing is
    // removed.
    EXPECT_EQ(lines(), full);
}

TEST_F(ChatStripTest, VoiceButtonsAreGuardedAfterTheArrowAndNeedATeamOrGuild) {
    auto voice3 = tracker::find(lb, "btn_voice3");
    // The button is made visible by hand because the case needs to press it without first changing
    // the channel.
    voice3->setVisible(true);
    ASSERT_TRUE(pressWidget(voice3));
    size_t notices = 0;
    // The comparison adds 1 for an alert that contains the text and 0 otherwise, so other alerts
    // do not disturb the count.
    for (const auto& t : NetClient->m_alertListAlert.asList()) notices += t.toString().find("请先加入队伍！") != std::string::npos;
    EXPECT_EQ(notices, 2u);  // the press and the release
    EXPECT_TRUE(events(EVENT_VOICE_HANDLE).empty());
    // The arrow starts a waiting time for the voice buttons. A press at 105, 5 later, does
    // nothing; at 111, 11 later, it works.
    game.ClockTick = 100;
    UILeftBottom::clickArrow();
    EXPECT_EQ(events(EVENT_OPEN_PANEL).back()["str"].asString(), "panel_chat");
    Value count = Value::map();
    count.set("cmd", "点击聊天");
    EXPECT_EQ(requests("count.onClientData", 1), std::vector<std::string>{count.toJson()});
    game.ClockTick = 105;
    ASSERT_TRUE(press(lb, "btn_voice1"));
    EXPECT_TRUE(events(EVENT_VOICE_HANDLE).empty());
    game.ClockTick = 111;
    ASSERT_TRUE(press(lb, "btn_voice1"));
    auto voice = events(EVENT_VOICE_HANDLE);
    // One accepted press makes two events: the first names the channel and the second, on release,
    // asks for the recording to be sent.
    ASSERT_EQ(voice.size(), 2u);
    EXPECT_EQ(voice[0]["channel"].asString(), "VoiceChannelWorld");
    EXPECT_TRUE(voice[1]["send"].asBool());
}

TEST_F(ChatStripTest, SlideHitTestAndExperienceBar) {
    auto bg = under(lb, "chat_bg");
    const float y = bg->getPositionY();
    UILeftBottom::set_chat_visible(false);
    // The slide is an animation, so time has to pass before the position is read; a quarter of a
    // second is enough for its 200 px.
    advance(0.25);
    EXPECT_FLOAT_EQ(bg->getPositionY(), y - 200);
    EXPECT_TRUE(shown(lb, "btn_show"));
    UILeftBottom::set_chat_visible(true);
    advance(0.25);
    EXPECT_FLOAT_EQ(bg->getPositionY(), y);
    EXPECT_FALSE(shown(lb, "btn_show"));
    // The points are given in the strip's own coordinates and turned into screen ones. The second
    // lies 2 px beyond the left edge, so it tests the border and not just a distant point.
    const auto inside = bg->convertToWorldSpace({5, 5});
    const auto outside = bg->convertToWorldSpace({-2, 5});
    EXPECT_TRUE(UILeftBottom::hitTestCall(inside));
    EXPECT_FALSE(UILeftBottom::hitTestCall(outside));
    NetClient->mCharacter.mCurExperience = 250;
    NetClient->mCharacter.mCurrentLevelMaxExp = 1000;
    NetClient->dispatchEvent(EVENT_EXP_CHANGE, {});
    EXPECT_EQ(tracker::barLabel(under(lb, "exp_bar"))->getString(), "250/1000(25.00%)");
    // The glow follows the filled part of an 840 px track with an offset of 5: 840 x 0.25 + 5 =
    // 215.
    EXPECT_FLOAT_EQ(under(under(lb, "exp_bg"), "img_exp_effect")->getPositionX(), 215);
}

// At and above the level's need the fill is whole and the glow stays at the bar's end.
TEST_F(ChatStripTest, TheExperienceBarStopsAtItsEnd) {
    auto bar = std::dynamic_pointer_cast<UILoadingBar>(under(lb, "exp_bar"));
    ASSERT_TRUE(bar);
    const float width = bar->getContentSize().width;
    struct Case {
        double cur, need;
        float share;
        const char* label;
    } cases[] = {
        {990, 1000, 0.99f, "990/1000(99.00%)"},
        {1000, 1000, 1, "1000/1000(100.00%)"},
        {1100, 1000, 1, "1100/1000(110.00%)"},
    };
    for (const Case& c : cases) {
        NetClient->mCharacter.mCurExperience = c.cur;
        NetClient->mCharacter.mCurrentLevelMaxExp = c.need;
        NetClient->dispatchEvent(EVENT_EXP_CHANGE, {});
        EXPECT_EQ(tracker::barLabel(bar)->getString(), c.label);
        EXPECT_NEAR(bar->getClip()->getContentSize().width, width * c.share, 0.01) << c.cur;
        EXPECT_FLOAT_EQ(under(under(lb, "exp_bg"), "img_exp_effect")->getPositionX(), 840 * c.share + 5) << c.cur;
    }
}

TEST_F(ChatStripTest, ReturnToTownAndShortcuts) {
    ASSERT_TRUE(press(lb, "zuoxiajiao"));
    // The press must send exactly one request, so a button that fired on both press and release
    // would fail here.
    EXPECT_EQ(requests("gui.PanelLhc.handlePanelData", 1), std::vector<std::string>{action("huicheng")});
    ASSERT_TRUE(press(lb, "btn_short_zhanchong"));
    EXPECT_EQ(events(EVENT_OPEN_PANEL).back()["str"].asString(), "menu_baihu");
}

}  // namespace
}  // namespace app::trackertest
