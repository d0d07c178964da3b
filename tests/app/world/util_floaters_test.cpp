/*
 * Feeds lists of attribute changes to handleAttrChange and reads back the lines it leaves in
 * NetClient->msgMid. A line does not come with the call but after a quiet period, so a test sends
 * its changes, moves the virtual clock with advance() and only then looks at texts(). The queue,
 * the scene's InfoPart node and the own avatar are shared state, and they must be in place before
 * a change is sent.
 */
#include "src/app/world/util_floaters.h"

#include "src/app/bus/events.h"
#include "tests/app/world/plates_fixture.h"
#include "src/app/world/world_seams.h"
#include "protocol/message_table.h"
#include "tests/support/fake_game_server.h"

namespace app::util {
namespace {

using plat::Value;

// The floaters on the virtual clock, with a stand-in notice layer.
class Floaters : public PlatesTest {
protected:
    void SetUp() override {
        PlatesTest::SetUp();
        // With a list already here the first change counts; TheAttributeMessagesReachTheFloaters
        // empties it again to see the queue being made.
        NetClient->msgMid = Value::list();
        info = plat::Node::create();
        scene()->addChild(info);
        UISceneGame().InfoPart = info;
        NetClient->addEventListener(EVENT_MAIN_ATTR_PLUS, [this](const Value& ev) { firsts.push_back(ev["firstInQueue"].asBool()); });
    }
    void TearDown() override {
        UISceneGame() = UISceneGameFields();
        PlatesTest::TearDown();
    }
    // A change list with one row set: row 1 to 13, lower and upper change.
    static Value change(size_t row, double value, double value2 = 0) {
        // Rows count from 1 but list indexes from 0, so row 5 is list[4]. Rows 2 to 6 carry the
        // second number.
        Value list = Value::list();
        for (size_t i = 1; i <= 13; ++i) {
            Value r = Value::map();
            r.set("value", i == row ? value : 0);
            if (i >= 2 && i <= 6) r.set("value2", i == row ? value2 : 0);
            list.push(r);
        }
        return list;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& v : NetClient->msgMid.asList()) out.push_back(v.asString());
        return out;
    }
    plat::NodePtr info;
    std::vector<bool> firsts;
};

TEST_F(Floaters, OneChangeFloatsAQuietPeriodLater) {
    handleAttrChange(change(1, 1));
    advance(0.15);
    EXPECT_TRUE(texts().empty());
    advance(0.1);
    EXPECT_EQ(texts(), std::vector<std::string>{"+mHp:10008"});
    EXPECT_EQ(firsts, std::vector<bool>{true});
}

// The second change restarts the wait: 0.25 s after the first one, when a lone change would have
// shown, there is still no text. At 0.35 s one line carries the sum, 1 + 1 = 2, as 2 * 10008 =
// 20016.
TEST_F(Floaters, ABurstIsSummedAndSentAfterItsLastChange) {
    handleAttrChange(change(9, 1));
    advance(0.1);
    handleAttrChange(change(9, 1));
    advance(0.15);
    EXPECT_TRUE(texts().empty());
    advance(0.1);
    EXPECT_EQ(texts(), std::vector<std::string>{"+mLuck:20016"});
}

TEST_F(Floaters, TheRowsAndTheirSigns) {
    struct Case {
        size_t row;
        double value, value2;
        int job;
        std::vector<std::string> expected;
    };
    // Row 5 gives a text for job 101 but none for job 100. The leading sign is minus where neither
    // half is positive: -1 and -2 then lose their own signs, while 1 and -1 keep a plus in front
    // and the minus inside.
    for (const Case& c : {Case{5, 1, 1, 100, {}},
                          Case{5, 1, 1, 101, {"+mMC:10008:10008"}},
                          Case{4, 2, 3, 100, {"+mDC:20016:30024"}},
                          Case{2, 0, 1, 100, {"+mAC:0:10008"}},
                          Case{2, 1, -1, 100, {"+mAC:10008:-10008"}},
                          Case{2, -1, -2, 100, {"-mAC:10008:20016"}},
                          Case{13, -3, 0, 100, {"-holyDam:30024"}},
                          Case{7, Value("x").asNumber(), 0, 100, {}}}) {
        if (!avatar(1)) show(1, Const::GHOST_THIS, "me");
        setAttr(1, Const::net_job, c.job);
        NetClient->msgMid = Value::list();
        handleAttrChange(change(c.row, c.value, c.value2));
        // 0.3 s outlasts the quiet period, so one case is sent before the next begins and the two
        // are not summed.
        advance(0.3);
        EXPECT_EQ(texts(), c.expected) << c.row << " job " << c.job;
    }
}

// Row 1 sums to 2 - 2 = 0 and gives no text. Row 5 depends on the avatar's job and no avatar is
// shown here, so it is left out without holding back mHp.
TEST_F(Floaters, SumsBackToZeroAndNoAvatarForTheAttackRows) {
    Value both = change(1, 2);
    both[4].set("value", 1);  // mMC
    handleAttrChange(both);
    handleAttrChange(change(1, -2));
    advance(0.3);
    EXPECT_TRUE(texts().empty());
    handleAttrChange(both);
    advance(0.3);
    EXPECT_EQ(texts(), std::vector<std::string>{"+mHp:20016"});
}

// A change that arrives while InfoPart is empty is dropped, not stored for later: once the node is
// back, only mLuck appears.
TEST_F(Floaters, WithoutANoticeLayerNothingIsKept) {
    UISceneGame().InfoPart.reset();
    handleAttrChange(change(1, 1));
    info = plat::Node::create();
    scene()->addChild(info);
    UISceneGame().InfoPart = info;
    handleAttrChange(change(9, 1));
    advance(0.3);
    EXPECT_EQ(texts(), std::vector<std::string>{"+mLuck:10008"});
}

TEST_F(Floaters, TheAttributeMessagesReachTheFloaters) {
    NetClient->msgMid = Value();
    auto block = [](int maxHp) {
        plat::ByteArray in(test::FakeGameServer::message(plat::msg::cNotifyAttributeChange, [maxHp](plat::ByteArray& b) {
            b.writeInt(maxHp);
            for (int i = 1; i < 31; ++i) b.writeInt(0);
        }));
        NetClient->ParseMsg(in);
    };
    block(100);  // the first block since the client was made
    block(101);  // creates the queue and drops its changes
    // The text is the difference to the block before, 103 - 101 = 2; counted from the first block
    // it would be 3.
    block(103);
    advance(0.3);
    EXPECT_EQ(texts(), std::vector<std::string>{"+mHp:20016"});
}

TEST_F(Floaters, TheQueueKeepsOnlyTheLatest) {
    for (size_t i = 0; i < kMsgMidCap + 10; ++i) {
        handleAttrChange(change(1, double(i + 1)));
        // Letting a change out before the next gives separate lines instead of one sum, so ten
        // more than the cap are sent.
        advance(0.3);
    }
    EXPECT_EQ(NetClient->msgMid.size(), kMsgMidCap);
    EXPECT_EQ(texts().back(), "+mHp:" + std::to_string((kMsgMidCap + 10) * 10008));
}

}  // namespace
}  // namespace app::util
