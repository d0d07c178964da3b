/*
 * Drives the chat in both directions: lines the player sends, with their limits and the choice of
 * channel, and lines the server delivers, with their history, horn list, private contacts and
 * speech bubbles. Sending tests wrap the call in sentBy() and inspect the requests it returns,
 * while receiving tests deliver a message body and read the client's lists and recorded events.
 * Both kinds share the state of NetClient, such as lastChatChannel, the private chat target and
 * the friend table. A sender's relation therefore has to be set up before his line arrives.
 */
#include <string>

#include "platform/core/file_utils.h"
#include "src/app/const.h"
#include "src/app/net/chat.h"
#include "src/app/util_text.h"
#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

class ChatTest : public SocialTest {
protected:
    // A notification of another player's line.
    void notify(uint16_t id, const std::string& name, const std::string& text, int src = 7) {
        // The body is source id, name, four ints, guild and text. The first of the four ints is
        // the sender's level, which the private chat test reads back as 30.
        deliver(id, [&](plat::ByteArray& b) {
            b.writeInt(src);
            b.writeString(name);
            for (int v : {30, 200, 100, 2}) b.writeInt(v);
            b.writeString("guild-of-" + name);
            b.writeString(text);
        });
    }
    // The title decides how a player is treated: the tests use 102 for a blacklisted player and
    // 100 for a friend, and an entry with title 0 is known without being a friend.
    void relation(const std::string& name, int title, int online = 1) {
        deliver(msg::cResFriendChange, [&](plat::ByteArray& b) {
            b.writeString(name);
            for (int v : {title, online, 100, 200, 30}) b.writeInt(v);
            b.writeString("");
        });
    }
};

// The limit counts bytes, not characters: 171 Chinese characters of three bytes each make 513 and
// are refused, although 511 ASCII letters pass. Horn lines have a lower limit, with 256 accepted
// and 257 refused.
TEST_F(ChatTest, SendersRefuseLongTextsByBytesAndForbiddenCharacters) {
    struct Case {
        const char* label;
        void (NetClientImpl::*send)(const std::string&);
        std::string text;
        uint16_t sentAs;  // 0: refused
        const char* notice;
    } cases[] = {
        {"511 bytes", &NetClientImpl::NormalChat, std::string(511, 'a'), msg::cReqNormalChat, nullptr},
        {"512 bytes", &NetClientImpl::NormalChat, std::string(512, 'a'), 0, Const::str_msg_too_long},
        {"171 Chinese characters", &NetClientImpl::GuildChat, [] { std::string s; for (int i = 0; i < 171; ++i) s += "中"; return s; }(), 0, Const::str_msg_too_long},
        {"horn 256 bytes", &NetClientImpl::HornChat, std::string(256, 'h'), msg::cReqHornChat, nullptr},
        {"horn 257 bytes", &NetClientImpl::HornChat, std::string(257, 'h'), 0, Const::str_msg_too_long},
        {"four-byte character", &NetClientImpl::GroupChat, "hi \xF0\x9F\x98\x80", 0, "请不要发送非法字符"},
        {"symbols allowed", &NetClientImpl::MapChat, "a, b! <c>", msg::cReqMapChat, nullptr},
    };
    for (const auto& c : cases) {
        // The alerts are compared as a whole list, so a notice left by the previous case would
        // fail the next one.
        NetClient->m_alertListAlert = plat::Value::list();
        auto sent = sentBy([&] { (NetClient->*c.send)(c.text); });
        if (c.sentAs) {
            ASSERT_EQ(sent.size(), 1u) << c.label;
            EXPECT_EQ(sent[0].id, c.sentAs) << c.label;
            EXPECT_EQ(sent[0].body().readString(), c.text) << c.label;
            EXPECT_TRUE(alerts().empty()) << c.label;
        } else {
            EXPECT_TRUE(sent.empty()) << c.label;
            EXPECT_EQ(alerts(), std::vector<std::string>{c.notice}) << c.label;
        }
    }
}

TEST_F(ChatTest, WorldLinesWaitTenSecondsAndARefusalStillRecordsTheChannel) {
    auto& clock = plat::Director::instance().getClock();
    auto sent = sentBy([&] {
        clock.advance(20);
        NetClient->WorldChat("one");
        clock.advance(3);
        // The channel is set to guild by hand so that finding world afterwards proves the refused
        // line itself recorded it.
        NetClient->lastChatChannel = Const::str_chat_guild;
        NetClient->WorldChat("two");
        EXPECT_EQ(alerts(), std::vector<std::string>{"距下次世界频道发言7秒"});
        EXPECT_EQ(NetClient->lastChatChannel, std::optional<std::string>(Const::str_chat_world));
        clock.advance(7);
        NetClient->WorldChat("three");
    });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body().readString(), "one");
    EXPECT_EQ(sent[1].body().readString(), "three");
}

// The resend follows lastChatChannel, which not all senders set: NormalChat makes the resend go
// out as map chat, while MapChat and HornChat leave the channel alone. In the horn case a private
// partner is set as well, so a horn line that switched to private chat would be noticed.
TEST_F(ChatTest, TheLastChannelPicksTheSenderAndAHornLineLeavesItAsItWas) {
    struct Case {
        const char* label;
        std::function<void()> before;
        uint16_t sentAs;  // 0: nothing sent
    } cases[] = {
        {"nothing sent yet goes to world", [] {}, msg::cReqWorldChat},
        {"near via NormalChat resends as map chat", [] { NetClient->NormalChat("n"); }, msg::cReqMapChat},
        {"team", [] { NetClient->GroupChat("t"); }, msg::cReqGroupChat},
        {"guild", [] { NetClient->GuildChat("g"); }, msg::cReqGuildChat},
        {"private with a partner", [] { NetClient->PrivateChat("bob", "p"); NetClient->m_strPrivateChatTarget = "bob"; }, msg::cReqPrivateChat},
        {"private without a partner", [] { NetClient->PrivateChat("bob", "p"); NetClient->m_strPrivateChatTarget.clear(); }, 0},
        {"a horn line after a guild line stays guild", [] { NetClient->GuildChat("g"); NetClient->m_strPrivateChatTarget = "bob"; NetClient->HornChat("h"); }, msg::cReqGuildChat},
        {"map chat leaves the channel", [] { NetClient->GroupChat("t"); NetClient->MapChat("m"); }, msg::cReqGroupChat},
    };
    for (const auto& c : cases) {
        // The channel, the world wait and the alerts all outlive a case, so each is put back;
        // otherwise the case "nothing sent yet" would not hold and an old wait could swallow a
        // world line.
        NetClient->lastChatChannel.reset();
        NetClient->WorldChatTime = 0;
        NetClient->m_alertListAlert = plat::Value::list();
        // The preparing lines are caught in a sentBy() of their own and dropped, so the next one
        // returns nothing but the resend.
        sentBy(c.before);
        auto sent = sentBy([] { NetClient->sendChatToLastChannel("[item]"); });
        if (!c.sentAs) {
            EXPECT_TRUE(sent.empty()) << c.label;
            EXPECT_EQ(alerts(), std::vector<std::string>{"你还没有聊天对象！"}) << c.label;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.label;
        EXPECT_EQ(sent[0].id, c.sentAs) << c.label;
        plat::ByteArray body = sent[0].body();
        // A private request has the partner's name in front of the text. It has to be read off
        // first, or the text check below would compare the name.
        if (c.sentAs == msg::cReqPrivateChat) { EXPECT_EQ(body.readString(), "bob") << c.label; }
        EXPECT_EQ(body.readString(), "[item]") << c.label;
    }
}

TEST_F(ChatTest, HistoryKeepsTwoHundredLinesAndDropsBlacklistedSenders) {
    record(EVENT_CHAT_MSG);
    // The relation has to be known before the lines arrive, because the blacklist is applied to a
    // line when it comes in, not to the stored history.
    relation("pest", 102);
    for (int i = 0; i < 201; ++i) notify(msg::cNotifyWorldChat, "p" + std::to_string(i), "line " + std::to_string(i));
    ASSERT_EQ(NetClient->mChatHistroy.size(), 200u);
    EXPECT_EQ(NetClient->mChatHistroy.front().m_strMsg, "line 1");
    EXPECT_EQ(count(EVENT_CHAT_MSG), 201u);
    notify(msg::cNotifyWorldChat, "pest", "spam");
    NetChat spam;
    spam.m_strName = "pest";
    spam.m_strMsg = "spam";
    // The same refusal holds when a line is added directly rather than through a message: no
    // history entry and no event.
    NetClient->addToMsgHistory(spam);
    EXPECT_EQ(count(EVENT_CHAT_MSG), 201u);
    EXPECT_EQ(NetClient->mChatHistroy.back().m_strMsg, "line 200");
    const plat::Value& line = last(EVENT_CHAT_MSG)["msg"];
    EXPECT_EQ(line["m_uSrcId"].asInt(), 7);
    EXPECT_EQ(line["m_strName"].asString(), "p200");
    EXPECT_EQ(line["m_strType"].asString(), Const::str_chat_world);
    EXPECT_EQ(line["m_guild"].asString(), "guild-of-p200");
}

// Once the history is full, a line is read into the room of the line it drops: nothing of
// that line (a private voice echo here) may show in the new one, and a cut line changes
// no stored one.
TEST_F(ChatTest, ALineReadIntoTheRoomOfTheDroppedOneKeepsNothingOfIt) {
    int heard = 0;
    // This listener takes no event and so holds on to no line, whereas record() keeps the last one
    // for later reading.
    NetClient->addEventListener(EVENT_CHAT_MSG, EventSignal([&] { ++heard; }));
    // A voice text has parts split by bars: the tag, the Base64 address, a flag, the Base64 file
    // name and the duration.
    const std::string voice = "<voice>|" + util::ToBase64("https://v.example/a.amr") + "|f1|" +
                              util::ToBase64("a.amr") + "|12";
    // Filling the history to its cap with private voice echoes gives the stored lines an own name,
    // an address, a path, a duration and a text flag, the very fields a plain world line does not
    // set.
    for (size_t i = 0; i < social_caps::kChatHistory; ++i)
        deliver(msg::cResPrivateChat, [&](plat::ByteArray& b) {
            b.writeString("bob");
            b.writeString(voice);
        });
    // Guards the setup: if the echoes had no own name, its absence in the new line would prove
    // nothing.
    ASSERT_TRUE(NetClient->mChatHistroy.back().m_MyName);
    for (const char* text : {"first", "second", "third"}) notify(msg::cNotifyWorldChat, "ann", text, 5);
    ASSERT_EQ(NetClient->mChatHistroy.size(), social_caps::kChatHistory);
    EXPECT_EQ(heard, int(social_caps::kChatHistory) + 3);
    const NetChat& r = NetClient->mChatHistroy.back();
    EXPECT_EQ(r.m_strMsg, "third");
    EXPECT_EQ(r.m_strName, std::optional<std::string>("ann"));
    EXPECT_EQ(r.m_guild, std::optional<std::string>("guild-of-ann"));
    EXPECT_EQ(r.m_uSrcId, std::optional<int>(5));
    EXPECT_EQ(r.m_strType, Const::str_chat_world);
    EXPECT_FALSE(r.m_MyName);
    EXPECT_FALSE(r.localPath);
    EXPECT_FALSE(r.httpPath);
    EXPECT_EQ(r.duration, 0);
    // The voice lines hold the text "f1" here, so a flag that is a number again shows the field
    // was reset and not just left alone.
    EXPECT_TRUE(r.flag.isNumber());
    // Three lines replaced the three oldest, so with a cap of 200 the new ones sit at 197, 198 and
    // 199, and the front is still a voice line.
    EXPECT_EQ(NetClient->mChatHistroy[social_caps::kChatHistory - 3].m_strMsg, "first");
    EXPECT_EQ(NetClient->mChatHistroy.front().m_strMsg, "语音消息");

    // The body ends after the name. By then the reader has already seen a source id and a name, so
    // the checks below make sure neither reached a stored line, no line was dropped and no event
    // was raised.
    deliver(msg::cNotifyWorldChat, [](plat::ByteArray& b) {
        b.writeInt(6);
        b.writeString("cut");
    });
    EXPECT_EQ(NetClient->mChatHistroy.back().m_strMsg, "third");
    EXPECT_EQ(NetClient->mChatHistroy.back().m_strName, std::optional<std::string>("ann"));
    EXPECT_EQ(heard, int(social_caps::kChatHistory) + 3);
}

TEST_F(ChatTest, EchoesCarryTheOwnNameAndNoSourceId) {
    deliver(msg::cResGuildChat, [](plat::ByteArray& b) { b.writeString("<font color=#FF0000>hi</font>"); });
    const NetChat& r = NetClient->mChatHistroy.back();
    // The server's echo holds nothing but the text. The name is filled in from the player's own,
    // and the source id stays unset rather than becoming 0, which could be taken for an id.
    EXPECT_FALSE(r.m_uSrcId);
    EXPECT_EQ(r.m_strName, std::optional<std::string>("me"));
    EXPECT_EQ(r.m_strMsg, "<font color=#FF0000>hi</font>");  // markup kept, shown untrusted
    EXPECT_EQ(r.m_strType, Const::str_chat_guild);
}

TEST_F(ChatTest, HornLinesGoToTheirOwnListWithTheSender) {
    record(EVENT_HORN_CHAT);
    deliver(msg::cResHornChat, [](plat::ByteArray& b) { b.writeString("sale"); });
    notify(msg::cNotifyHornChat, "bob", "buy");
    ASSERT_EQ(NetClient->mHornChat.size(), 2u);
    EXPECT_EQ(NetClient->mHornChat[0], "【喇叭】me:sale");
    EXPECT_EQ(NetClient->mHornChat[1], "【喇叭】[bob]buy");
    EXPECT_EQ(count(EVENT_HORN_CHAT), 2u);
    // With the two lines above this makes 302, and the list must end exactly at its cap.
    for (int i = 0; i < 300; ++i) notify(msg::cNotifyHornChat, "bob", "x");
    EXPECT_EQ(NetClient->mHornChat.size(), social_caps::kHornLines);
}

TEST_F(ChatTest, PrivateLinesFromStrangersAndBlacklistedPlayers) {
    record(EVENT_SHOW_BOTTOM);
    record(EVENT_CHAT_RECENT);
    notify(msg::cNotifyPrivateChat, "stranger", "hello", 9);
    // A line from an unknown player creates his entry in the friend table, with title 0 and the
    // level and guild carried by the message. He is marked online because he has just spoken.
    auto entry = NetClient->mFriends.at("stranger");
    EXPECT_EQ(entry->title, 0);
    EXPECT_EQ(entry->online_state, 1);
    EXPECT_EQ(entry->level, 30);
    EXPECT_EQ(entry->guild, "guild-of-stranger");
    EXPECT_EQ(NetClient->m_strPrivateChatTarget, "stranger");
    ASSERT_EQ(NetClient->chatRecent.size(), 1u);
    // This compares pointers: the recent list shares the entry with the friend table, so a change
    // to one is seen in the other.
    EXPECT_EQ(NetClient->chatRecent[0], entry);
    const plat::Value& tips = NetClient->tipsMsg["tip_private"];
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[size_t(0)]["m_strMsg"].asString(), "hello");
    EXPECT_EQ(last(EVENT_SHOW_BOTTOM)["str"].asString(), "tip_private");

    relation("pest", 102);
    // The counts are taken just before the blacklisted line, because the stranger's line has
    // already changed both. The line must also leave the recent contacts and the current partner
    // as they were.
    size_t history = NetClient->mChatHistroy.size(), shown = count(EVENT_SHOW_BOTTOM);
    notify(msg::cNotifyPrivateChat, "pest", "spam");
    EXPECT_EQ(NetClient->mChatHistroy.size(), history);
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), shown);
    EXPECT_EQ(NetClient->chatRecent.size(), 1u);
    EXPECT_EQ(NetClient->m_strPrivateChatTarget, "stranger");
}

TEST_F(ChatTest, ThePrivateEchoMakesThePartnerTheFirstContact) {
    relation("bob", 100, 1);
    // The entry is changed in place through the shared pointer, so the client sees these values
    // when the echo arrives and has to set the online state back to 1.
    NetClient->mFriends.at("bob")->title = 0;  // removed friend, still known, offline
    NetClient->mFriends.at("bob")->online_state = 0;
    deliver(msg::cResPrivateChat, [](plat::ByteArray& b) {
        b.writeString("bob");
        b.writeString("hey");
    });
    const NetChat& r = NetClient->mChatHistroy.back();
    // In a private echo the name is the partner's and m_MyName holds the player's own, whereas a
    // guild echo puts the own name into m_strName.
    EXPECT_EQ(r.m_strName, std::optional<std::string>("bob"));
    EXPECT_EQ(r.m_MyName, std::optional<std::string>("me"));
    EXPECT_EQ(NetClient->m_strPrivateChatTarget, "bob");
    EXPECT_EQ(NetClient->mFriends.at("bob")->online_state, 1);
}

// The fields are judged one by one, so a refused address or path becomes empty while the rest is
// kept: the file: address is dropped, yet the path and the duration of 3 stay. A bare file name is
// placed in the voice folder, a full path is accepted when it lies inside that folder, and a
// duration that is no number gives 0.
TEST_F(ChatTest, VoiceTextsKeepOnlySafeAddressesAndPlainFileNames) {
    const std::string folder = voiceFolder();
    auto b64 = [](const std::string& s) { return util::ToBase64(s); };
    struct Case {
        const char* label;
        std::string text;
        std::string shown;
        std::optional<std::string> http, local;
        double duration;
    } cases[] = {
        {"full voice line", "<voice>|" + b64("https://v.example/a.amr") + "|f1|" + b64("a.amr") + "|12", "语音消息",
         "https://v.example/a.amr", folder + "a.amr", 12},
        {"three parts: no device path", "<voice>|" + b64("http://v/a") + "|f1", "语音消息", "http://v/a", std::nullopt, 0},
        {"one separator stays text", "<voice>|abc", "<voice>|abc", std::nullopt, std::nullopt, 0},
        {"not a web address", "<voice>|" + b64("file:///etc/passwd") + "|f|" + b64("a.amr") + "|3", "语音消息",
         std::nullopt, folder + "a.amr", 3},
        {"path with a separator", "<voice>|" + b64("http://v/a") + "|f|" + b64("/etc/passwd") + "|3", "语音消息",
         "http://v/a", std::nullopt, 3},
        {"path climbing out", "<voice>|" + b64("http://v/a") + "|f|" + b64("..") + "|3", "语音消息", "http://v/a",
         std::nullopt, 3},
        {"path inside the voice folder", "<voice>|" + b64("http://v/a") + "|f|" + b64(folder + "b.amr") + "|x",
         "语音消息", "http://v/a", folder + "b.amr", 0},
        {"not Base64", "<voice>|%%%|f|%%%|5", "语音消息", std::nullopt, std::nullopt, 5},
    };
    for (const auto& c : cases) {
        // The splitter is called without a client object, so the table tests the parsing alone;
        // the notification after the loop checks that a received line goes through it too.
        auto v = NetClientImpl::SeparateVipAndMsg(c.text);
        EXPECT_EQ(v.text, c.shown) << c.label;
        EXPECT_EQ(v.httpPath, c.http) << c.label;
        EXPECT_EQ(v.localPath, c.local) << c.label;
        EXPECT_EQ(v.duration, c.duration) << c.label;
    }
    notify(msg::cNotifyWorldChat, "bob", cases[0].text);
    EXPECT_EQ(NetClient->mChatHistroy.back().flag.asString(), "f1");
    EXPECT_EQ(NetClient->mChatHistroy.back().m_strMsg, "语音消息");
}

TEST_F(ChatTest, PrivateChatToOpensTheFriendsScreenOnTheRecentContactsForOthersOnly) {
    record(EVENT_OPEN_PANEL);
    NetClient->privateChatTo("me");
    // Choosing oneself must not open anything, and it comes first so that the panel count is still
    // zero.
    EXPECT_EQ(count(EVENT_OPEN_PANEL), 0u);
    auto bob = std::make_shared<FriendInfo>();
    bob->name = "bob";
    bob->title = 100;
    NetClient->mFriends["bob"] = bob;
    NetClient->privateChatTo("bob");
    EXPECT_EQ(NetClient->m_strPrivateChatTarget, "bob");
    ASSERT_FALSE(NetClient->chatRecent.empty());
    EXPECT_EQ(NetClient->chatRecent.front()->name, "bob");
    // Not the chat screen's third tab: that one speaks on the guild channel.
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["str"].asString(), "main_friend");
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["tab"].asInt(), 1);
}

TEST_F(ChatTest, MonsterSpeechGoesToTheBubbleOfAShownAvatarOnly) {
    std::vector<std::string> bubbles;
    // The hook is global and captures the local list by reference, so it is cleared again before
    // the list goes out of scope.
    addTypewritterEntry() = [&](plat::PixesGhost&, const std::string& text) { bubbles.push_back(text); };
    world->enterGhost(40, plat::world::GHOST_MONSTER, "wolf", 12, 12);
    auto speak = [&](int id) {
        deliver(msg::cNotifyMonsterChat, [id](plat::ByteArray& b) {
            b.writeInt(id);
            b.writeString("grr");
        });
    };
    // Ghost 41 never entered the world. Its line is delivered first and must be passed over
    // without a bubble and without disturbing the one that follows.
    speak(41);
    speak(40);
    addTypewritterEntry() = nullptr;
    // Entering the world does not guarantee a drawn avatar here, so the expectation follows what
    // the ghost manager reports: one bubble if it has an avatar for 40, otherwise none. The chat
    // history stays empty in both cases.
    bool shown = plat::CCGhostManager::instance().getPixesGhostByID(40) != nullptr;
    EXPECT_EQ(bubbles, shown ? std::vector<std::string>{"grr"} : std::vector<std::string>{});
    EXPECT_TRUE(NetClient->mChatHistroy.empty());
}

}  // namespace
