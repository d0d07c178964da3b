#include "src/app/hud/UIQuickSuccession.h"

#include <functional>

#include "src/app/world/forge_replies.h"
#include "tests/app/panels/crafting/forge/forge_fixture.h"

namespace forgetest {
namespace {

namespace Q = app::UIQuickSuccession;

class Prompt : public Forge {
protected:
    void SetUp() override {
        Forge::SetUp();
        app::forge::resetTransfers();
        Q::init(scene());
        app::NetClient->mCharacter.mGameMoney = 1000000;
    }
    // A server notice, read by the network client as from the socket.
    void serverNotice(const std::string& text) {
        plat::ByteArray b;
        b.writeShort(msg::cNotifyAlert);
        b.writeInt(1);
        b.writeInt(0);
        b.writeString(text);
        app::NetClient->ParseMsg(b);
    }
    std::string needText() {
        auto root = std::dynamic_pointer_cast<plat::Widget>(Q::dialog());
        return text(root, "labNeedDesp");
    }
};

TEST_F(Prompt, TheOfferCheck) {
    struct Case {
        const char* name;
        std::vector<NetItem> items;
        std::vector<ItemDef> defs;  // more definitions
        int newPos;
        std::optional<int> oldPos;  // the offer's slot; none: no offer
    };
    const Case cases[] = {
        {"unlevelled piece over a levelled one", {item(-2, kSword, 1, 4), item(0, kSword)}, {}, 0, -2},
        {"a levelled new piece is worn the usual way", {item(-2, kSword, 1, 4), item(0, kSword, 1, 1)}, {}, 0, {}},
        {"worn piece at level 0", {item(-2, kSword), item(0, kSword)}, {}, 0, {}},
        {"empty slot", {item(0, kSword)}, {}, 0, {}},
        {"uncached new piece", {item(-2, kSword, 1, 4), item(0, 777)}, {}, 0, {}},
        {"a ring slot empty", {item(-12, kRing, 1, 5), item(0, kRing)}, {}, 0, {}},
        {"rings of equal needs: the higher level goes", {item(-12, kRing, 1, 3), item(-13, kRing, 1, 5), item(0, kRing)},
         {}, 0, -13},
        {"equal levels: the second slot", {item(-12, kRing, 1, 3), item(-13, kRing, 1, 3), item(0, kRing)}, {}, 0, -13},
        {"the lower character level goes", {item(-12, kRing, 1, 3), item(-13, 12002, 1, 5), item(0, kRing)},
         {equipment(12002, 6, [](ItemDef& d) { d.mNeedParam = 30; })}, 0, -12},
        {"a rebirth need decides before the level",
         {item(-12, 12003, 1, 3), item(-13, 12002, 1, 5), item(0, kRing)},
         {equipment(12002, 6, [](ItemDef& d) { d.mNeedParam = 30; }),
          equipment(12003, 6, [](ItemDef& d) { d.mNeedZsLevel = 1; })},
         0, -13},
        {"bracelets by the same rule", {item(-10, kGlove, 1, 6), item(-11, kGlove, 1, 2), item(0, kGlove)}, {}, 0, -10},
        {"above level 20 there is no row but an offer", {item(-2, kSword, 1, 21), item(0, kSword)}, {}, 0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::NetClient->mItems.clear();
        for (const auto& d : c.defs) app::NetClient->mItemDesp[d.mTypeID] = d;
        for (const auto& n : c.items) place({n});
        Q::init(scene());
        EXPECT_EQ(Q::useCheckJiCheng(c.newPos), c.oldPos.has_value());
        EXPECT_EQ(Q::dialog()->isVisible(), c.oldPos.has_value());
        if (c.oldPos) { EXPECT_EQ(Q::offer().oldPos, *c.oldPos); }
    }
}

TEST_F(Prompt, CostRowsAndTheirLabel) {
    struct Case {
        int level;
        std::optional<double> money;
    };
    for (const Case& c : {Case{1, 2000}, Case{8, 600000}, Case{20, 600000}, Case{0, {}}, Case{21, {}}}) {
        SCOPED_TRACE(c.level);
        auto row = Q::shiftRow(c.level);
        ASSERT_EQ(row.has_value(), c.money.has_value());
        if (row) { EXPECT_EQ(row->needMoney, *c.money); }
    }
    place({item(-2, kSword, 1, 8), item(0, kSword)});
    ASSERT_TRUE(Q::useCheckJiCheng(0));
    EXPECT_EQ(needText(), "需要消耗：600000金币");
    // Above 20 the dialog opens with the label as last set; "是" sends nothing, "否" swaps.
    app::NetClient->mItems.clear();
    place({item(-2, kSword, 1, 21), item(1, kSword)});
    scripts(0);
    ASSERT_TRUE(Q::useCheckJiCheng(1));
    EXPECT_EQ(needText(), "需要消耗：600000金币");
    Q::pressConfirm();
    scripts(0);
    Q::pressCancel();
    auto ex = sent({msg::cReqItemPositionExchange});
    ASSERT_EQ(ex.size(), 1u);
    EXPECT_EQ(ints(ex[0], 2), (std::vector<int>{1, -2}));
}

TEST_F(Prompt, YesSendsTheTransferAndItsSuccessSwapsThePair) {
    place({item(-2, kSword, 1, 4), item(3, kSword)});
    ASSERT_TRUE(Q::useCheckJiCheng(3));
    app::NetClient->mCharacter.mGameMoney = 29999;
    Q::pressConfirm();
    EXPECT_EQ(alerts(), std::vector<std::string>{"快速继承所需金币不足！"});
    app::NetClient->mCharacter.mGameMoneyBind = 1;  // bound gold pays too
    Q::pressConfirm();
    Q::pressConfirm();  // each tap sends
    auto s = scripts(2);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].first, "gui.PanelDuanZao.handlePanelData");
    EXPECT_EQ(s[0].second,
              R"({"actionid":"startJiCheng","params":{"newPos":3,"newTypeid":10001,"oldPos":-2,"oldTypeid":10001}})");
    reply(R"({"cmd":"successTransfer"})");
    auto ex = sent({msg::cReqItemPositionExchange});
    ASSERT_EQ(ex.size(), 1u);
    EXPECT_EQ(ints(ex[0], 2), (std::vector<int>{3, -2}));
    EXPECT_FALSE(Q::pending());
    EXPECT_FALSE(Q::dialog()->isVisible());
    reply(R"({"cmd":"successTransfer"})");  // the second request's answer finds no pair
    sent({});
}

TEST_F(Prompt, NoBeforeTheReplySwapsAtOnceAndTheLateSuccessDoesNothing) {
    place({item(-2, kSword, 1, 4), item(3, kSword)});
    ASSERT_TRUE(Q::useCheckJiCheng(3));
    Q::pressConfirm();
    Q::pressCancel();
    reply(R"({"cmd":"successTransfer"})");
    auto all = sent({msg::cReqPushLuaTable, msg::cReqItemPositionExchange});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(ints(all[1], 2), (std::vector<int>{3, -2}));
}

// A check that offers nothing disarms "是" but leaves the pair for "否"; one that stops
// before (a levelled piece, a ring with a slot free) leaves both.
TEST_F(Prompt, ACheckWithoutAnOfferDisarmsYesButNotNo) {
    struct Case {
        const char* name;
        NetItem other;
        size_t sent;  // transfer requests that "是" sends afterwards
    };
    const Case cases[] = {
        {"no cloth worn", item(4, kCloth), 0},
        {"a levelled piece", item(4, kCloth, 1, 2), 1},
        {"a ring with both slots free", item(4, kRing), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::NetClient->mItems.clear();
        place({item(-2, kSword, 1, 4), item(3, kSword), c.other});
        Q::init(scene());
        ASSERT_TRUE(Q::useCheckJiCheng(3));
        EXPECT_FALSE(Q::useCheckJiCheng(4));
        Q::pressConfirm();
        scripts(c.sent);
        Q::pressCancel();
        auto ex = sent({msg::cReqItemPositionExchange});
        ASSERT_EQ(ex.size(), 1u);
        EXPECT_EQ(ints(ex[0], 2), (std::vector<int>{3, -2}));
    }
}

// One sender's transfers wait at a time, since the success names nobody: the other is
// told why it waits and sends nothing until the waiting one is answered.
TEST_F(Prompt, OneSenderWaitsWhileTheOthersTransferIsUnanswered) {
    place({item(-2, kSword, 1, 4), item(3, kSword), item(-4, kCloth, 1, 6), item(5, kCloth)});
    openForge();
    ASSERT_TRUE(Q::useCheckJiCheng(3));  // a pair pending
    forge()->selectPage(app::PanelDuanZao::INHERIT);
    forge()->placeJiCheng(-4);
    forge()->placeJiCheng(5);
    forge()->pressJiCheng();  // the forge asks first
    scripts(3);
    Q::pressConfirm();  // the prompt waits
    scripts(0);
    EXPECT_EQ(alerts(), std::vector<std::string>{app::forge::kWaitNotice});
    reply(R"({"cmd":"successTransfer"})");  // the forge's: no swap
    EXPECT_TRUE(played(50021));
    EXPECT_TRUE(Q::pending());
    sent({});
    Q::pressConfirm();  // now the prompt's turn; the forge waits in its place
    scripts(1);
    forge()->placeJiCheng(-2);
    forge()->placeJiCheng(3);
    scripts(2);
    forge()->pressJiCheng();
    scripts(0);
    EXPECT_EQ(alerts().size(), 2u);
    anim.clearCalls();
    reply(R"({"cmd":"successTransfer"})");  // the prompt's: the swap, and the forge plays too
    EXPECT_TRUE(played(50021));
    EXPECT_EQ(sent({msg::cReqItemPositionExchange}).size(), 1u);
}

// The server refuses a transfer with a notice of its own and no success: the refused
// request is done with, so a later success is the next asker's.
TEST_F(Prompt, ARefusedForgeTransferNeverTakesThePromptsSuccess) {
    place({item(-2, kSword, 1, 4), item(3, kSword), item(-4, kCloth, 1, 6), item(5, kCloth)});
    openForge();
    forge()->selectPage(app::PanelDuanZao::INHERIT);
    forge()->placeJiCheng(-4);
    forge()->placeJiCheng(5);
    forge()->pressJiCheng();
    scripts(3);
    serverNotice("金币不足");
    EXPECT_EQ(app::forge::outstandingTransfers(app::forge::Sender::Forge), 0u);
    ASSERT_TRUE(Q::useCheckJiCheng(3));
    Q::pressConfirm();
    scripts(1);
    anim.clearCalls();
    reply(R"({"cmd":"successTransfer"})");
    EXPECT_TRUE(played(50021));
    EXPECT_EQ(sent({msg::cReqItemPositionExchange}).size(), 1u);
    EXPECT_FALSE(Q::pending());
}

// However late its answer comes, and even after a notice that was no refusal of it, the
// prompt's success swaps its pair; the success of an earlier offer does not swap a new one.
TEST_F(Prompt, ThePromptsOwnSuccessReachesItHoweverLate) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        bool swaps;
    };
    const Case cases[] = {
        {"a minute later", [this] { advance(60); }, true},
        {"after a notice of something else", [this] { serverNotice("[world]天降宝箱"); }, true},
        {"the pair offered again", [] { EXPECT_TRUE(Q::useCheckJiCheng(3)); }, true},
        {"another piece offered since", [] { EXPECT_TRUE(Q::useCheckJiCheng(4)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::NetClient->mItems.clear();
        place({item(-2, kSword, 1, 4), item(3, kSword), item(4, kSword)});
        Q::init(scene());
        ASSERT_TRUE(Q::useCheckJiCheng(3));
        Q::pressConfirm();
        scripts(1);
        c.meanwhile();
        reply(R"({"cmd":"successTransfer"})");
        if (c.swaps) {
            auto ex = sent({msg::cReqItemPositionExchange});
            ASSERT_EQ(ex.size(), 1u);
            EXPECT_EQ(ints(ex[0], 2), (std::vector<int>{3, -2}));
        } else {
            sent({});
        }
        EXPECT_EQ(Q::pending(), !c.swaps);
    }
}

TEST_F(Prompt, OnlyTheDialogsOwnReplyIsRead) {
    place({item(-2, kSword, 1, 4), item(3, kSword)});
    ASSERT_TRUE(Q::useCheckJiCheng(3));
    Q::pressConfirm();
    scripts(1);
    reply(R"({"cmd":"successTransfer"})", "PanelOther");
    reply(R"({"cmd":"updateTransfer"})");
    reply("not json");
    sent({});
    EXPECT_TRUE(Q::pending());
}

}  // namespace
}  // namespace forgetest
