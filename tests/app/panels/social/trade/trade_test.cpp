/*
 * Checks the trade screen by filling app::NetClient's trade state, opening panel_trade and
 * comparing the requests sent, the alerts raised and the texts shown. The Trade fixture puts 200
 * vcoin and 300 gold on the table, and the tests alter that shared state around openTrade, which
 * opens the screen, lets it build and accounts for its opening requests. sent(...) names the
 * requests expected since the last check, so the traffic of one action is settled before the next
 * begins. The last test needs no screen and hands stored text straight to PanelTrade::readRecord.
 */
#include "platform/core/user_default.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "src/app/game.h"
#include "src/app/panels/social/trade/PanelTrade.h"
#include "src/app/util_text.h"
#include "tests/app/panels/social/social_fixture.h"

namespace socialtest {
namespace {

using app::PanelTrade;

class Trade : public Social {
protected:
    void SetUp() override {
        Social::SetUp();
        // The seed name ends the key of the stored trade record, here tradeRecordseed-7, so a
        // fixed value lets the record test write and read that entry itself.
        app::game.seedName = "seed-7";
        auto& c = app::NetClient->mCharacter;
        // Owning 1000 of each currency leaves room to raise the table's 200 and 300, while a typed
        // 1100 or 1500 goes beyond it.
        c.mVCoin = 1000;
        c.mGameMoney = 1000;
        auto& t = app::NetClient->mTradeInfo;
        t.mTradeTarget = "bob";
        t.mTradeVcoin = 200;
        t.mTradeGameMoney = 300;
        // Recorded before a screen opens, because the cancel test reads back the last event of
        // this kind raised by the close.
        record(app::EVENT_PANEL_ON_ALERT);
    }
    std::shared_ptr<PanelTrade> screen() {
        // Looked up afresh at each call, so no test holds on to a screen across a close. The cast
        // gives null when the module is absent or of another type.
        return std::dynamic_pointer_cast<PanelTrade>(panels().module("panel_trade"));
    }
    // `asks`: what opening sends (definitions the item cells ask for).
    void openTrade(const std::vector<uint16_t>& asks = {}) {
        open("panel_trade");
        // The screen is built in the steps after the request, so its root is checked only once
        // they have run.
        step(2);
        ASSERT_TRUE(screen() && screen()->root());
        sent(asks);
    }
    // Typing into a box: focus (began), the text, the return key.
    static void enter(const plat::EditBoxPtr& box, const std::string& text) {
        ASSERT_TRUE(box);
        box->openKeyboard();
        box->setText(text);
        box->submit();
    }
    std::string boxText(const plat::EditBoxPtr& box) { return box ? box->getText() : "<none>"; }
};

// A box holds the wanted total, while the request carries the difference to what is already on the
// table: 500 typed over 200 sends 300. Input that is refused or no increase sends nothing and puts
// the table's amount back into the box.
TEST_F(Trade, AmountBoxesSendTheIncreaseOrRestoreTheTable) {
    enum Box { Vcoin, Gold };
    struct Case {
        Box box;
        std::string text;
        int partnerConfirmed;
        int sent;  // the increase sent, 0: nothing
        const char* notice;
        std::string vcoinAfter, goldAfter;
    };
    // The cases share one screen and run in order. The 200 expected after the first case's 500
    // also shows that sending an increase does not itself change mTradeInfo. Input such as 1e30
    // must count as too much instead of overflowing into a small or negative amount.
    const Case cases[] = {
        {Vcoin, "500", 0, 300, nullptr, "500", "300"},
        {Vcoin, "100", 0, 0, nullptr, "200", "300"},
        {Vcoin, "200", 0, 0, nullptr, "200", "300"},
        {Vcoin, "1500", 0, 0, "您的钻石不足！", "200", "300"},
        {Vcoin, "1e30", 0, 0, "您的钻石不足！", "200", "300"},
        {Vcoin, "-5", 0, 0, nullptr, "200", "300"},
        {Vcoin, "500", 1, 0, nullptr, "200", "300"},
        {Gold, "abc", 0, 0, nullptr, "200", "300"},
        {Gold, "0", 0, 0, nullptr, "200", "300"},
        {Gold, "800", 0, 500, nullptr, "200", "800"},
        // The total beyond the own gold is refused although the increase would fit.
        {Gold, "1100", 0, 0, "您的金币不足！", "200", "300"},
        {Gold, "800", 1, 0, nullptr, "200", "300"},
    };
    openTrade();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.box == Vcoin ? "vcoin " : "gold ") + c.text + (c.partnerConfirmed ? " confirmed" : ""));
        app::NetClient->mTradeInfo.mTradeDesSubmit = c.partnerConfirmed;
        screen()->updateMoney();
        // Alerts add up over the whole loop, so each case compares against the count taken just
        // before typing.
        const size_t notices = alerts().size();
        enter(c.box == Vcoin ? screen()->vcoinBox() : screen()->goldBox(), c.text);
        if (c.sent) {
            auto bodies = sent({c.box == Vcoin ? msg::cReqTradeAddVcoin : msg::cReqTradeAddGameMoney});
            if (!bodies.empty()) { EXPECT_EQ(bodies[0].readInt(), c.sent); }
        } else {
            sent({});
        }
        const auto got = alerts();
        ASSERT_EQ(got.size(), notices + (c.notice ? 1 : 0));
        if (c.notice) { EXPECT_EQ(got.back(), c.notice); }
        EXPECT_EQ(boxText(screen()->vcoinBox()), c.vcoinAfter);
        EXPECT_EQ(boxText(screen()->goldBox()), c.goldAfter);
        // Focus in a box holds a close back, so the return key must release it again even when the
        // amount was refused.
        EXPECT_TRUE(screen()->closeEnabled());
    }
    // The partner's confirmation shows its highlight, which stays.
    EXPECT_TRUE(find("Image_HighLight_2")->isVisible());
    // Withdrawing the flag and updating again must not hide the highlight: updateMoney turns it on
    // but not off.
    app::NetClient->mTradeInfo.mTradeDesSubmit = 0;
    screen()->updateMoney();
    EXPECT_TRUE(find("Image_HighLight_2")->isVisible());
}

// Of the five items placed, position 1 is bound and 75 and 80 lie past the offerable positions,
// which end at 74, so 0 and 74 remain. The bag list still has 150 cells, so the limit applies to
// offering and not to the display.
TEST_F(Trade, TheGridOffersUnboundItemsOfTheFirstPositions) {
    cache({itemscreens::def(5001, app::Const::ITEM_TYPE_OTHER)});
    place({item(0, 5001), item(1, 5001, 1, 0, app::Const::ITEM_FLAG_BIND), item(74, 5001), item(75, 5001), item(80, 5001)});
    openTrade();
    EXPECT_EQ(screen()->offerable(), (std::vector<int>{0, 74}));
    EXPECT_EQ(table("list_bag")->total(), 150);
}

TEST_F(Trade, OffersStopAtFiveOwnItemsAndNeedTheBagItem) {
    cache({itemscreens::def(5001, app::Const::ITEM_TYPE_OTHER)});
    place({item(3, 5001), item(4, 5001)});
    openTrade();
    screen()->offer(3);
    auto bodies = sent({msg::cReqTradeAddItem});
    // The request begins with the bag position and the item type, followed by two zeros. The guard
    // keeps a failed sent() from indexing an empty list.
    if (!bodies.empty()) { EXPECT_EQ(ints(bodies[0], 4), (std::vector<int>{3, 5001, 0, 0})); }
    // An item that left its bag position by the time of the offer: nothing.
    screen()->offer(9);
    sent({});
    // Five own items on the table: no offer, no message.
    for (int p = 0; p < 5; ++p) {
        app::TradeItem t;
        t.mTypeID = 5001;
        t.mNumber = 1;
        app::NetClient->mThisTradeItems[p] = t;
    }
    // The map was written directly, so the screen learns of the five items through this event, and
    // tradeNum() is read after the steps that handle it.
    app::NetClient->dispatchEvent(app::EVENT_TRADE_ITEMCHANGE, {{"mType", "faceTrade"}});
    step(2);
    EXPECT_EQ(screen()->tradeNum(), 5);
    const size_t notices = alerts().size();
    // Position 4 still holds an item that could be offered, so the full table is the one reason
    // left for sending nothing.
    screen()->offer(4);
    sent({});
    EXPECT_EQ(alerts().size(), notices);
}

// Map keys count from 0 and rows from 1: the item at key 0 shows in row 1, the one without a
// definition leaves row 2 blank, and key 7 has no row among the five.
TEST_F(Trade, TableRowsShowNamesOnceKnownAndOnlyFivePositions) {
    cache({itemscreens::def(5001, app::Const::ITEM_TYPE_OTHER)});
    app::TradeItem known, unknown, far;
    known.mTypeID = 5001;
    known.mNumber = 3;
    unknown.mTypeID = 6001;  // no definition yet
    far.mTypeID = 5001;
    app::NetClient->mDesTradeItems = {{0, known}, {1, unknown}, {7, far}};
    app::NetClient->mThisTradeItems = {{0, known}};
    openTrade({msg::cReqGetItemDesp, msg::cReqGetItemDesp});  // the unknown type's definition
    step(2);
    EXPECT_EQ(text(row("other_list", 1), "lbl_name_other"), "item5001");
    EXPECT_EQ(text(row("other_list", 2), "lbl_name_other"), "");
    EXPECT_EQ(text(row("other_list", 3), "lbl_name_other"), "");
    EXPECT_EQ(text(row("self_list", 1), "lbl_name_self"), "item5001");
    EXPECT_EQ(table("other_list")->total(), 5);
    EXPECT_EQ(text("title_other_trade"), "bob");
    EXPECT_EQ(text("title_self_trade"), "me");
}

// A second press on confirm must send again although the button already reads as confirmed. Cancel
// merely raises a question; the trade ends when the answer's callback runs.
TEST_F(Trade, ConfirmSendsEveryTimeAndCancelAsksFirst) {
    openTrade();
    auto confirm = std::dynamic_pointer_cast<plat::Button>(find("btnConfirm"));
    ASSERT_TRUE(press(confirm));
    ASSERT_TRUE(press(confirm));
    sent({msg::cReqTradeSubmit, msg::cReqTradeSubmit});
    EXPECT_EQ(confirm->getTitleText(), "已确认");
    EXPECT_TRUE(find("Image_HighLight")->isVisible());
    ASSERT_TRUE(press(std::dynamic_pointer_cast<plat::Widget>(find("btnCancel"))));
    auto asked = events(app::EVENT_SHOW_TIPS);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back()["str"].toString(), "confirm");
    EXPECT_EQ(asked.back()["lblConfirm"].toString(), "是否取消交易？");
    EXPECT_EQ(asked.back()["btnConfirm"].toString(), "是");
    EXPECT_EQ(asked.back()["btnCancel"].toString(), "否");
    EXPECT_TRUE(isOpen("panel_trade"));
    // Calling the callback stands for choosing yes. Until then the screen has to stay open, which
    // is checked just before.
    asked.back()["confirmCallBack"].call();
    step(2);
    EXPECT_FALSE(isOpen("panel_trade"));
    EXPECT_FALSE(app::game.panelTradeOpen);
    sent({msg::cReqCloseTrade});
    auto alertsRaised = events(app::EVENT_PANEL_ON_ALERT);
    ASSERT_FALSE(alertsRaised.empty());
    EXPECT_EQ(alertsRaised.back()["panel"].toString(), "hint");
    // The last alert event of the close hides the hint panel, so no hint outlives the trade.
    EXPECT_FALSE(alertsRaised.back()["visible"].truthy());
}

// Trade information comes again while the screen waits for its sheet; the manager closes
// the waiting screen to open it anew, which must not end the trade.
TEST_F(Trade, ARepeatedOpenBeforeTheBuildKeepsTheTrade) {
    // No step runs between the two requests, so the second one meets a screen that is not built
    // yet.
    request("panel_trade");
    request("panel_trade");
    step(3);
    ASSERT_TRUE(isOpen("panel_trade"));
    // A cReqCloseTrade here would mean that replacing the waiting screen had ended the trade on
    // the server.
    sent({});
    EXPECT_TRUE(app::game.panelTradeOpen);
    EXPECT_EQ(app::NetClient->mTradeInfo.mTradeTarget, "bob");
}

// The first round types in one box; the second moves the focus from vcoin to gold, and the return
// then comes from gold. In both the close is remembered and carried out after the return, without
// a second close call.
TEST_F(Trade, ACloseWhileTypingWaitsForTheReturn) {
    for (bool switchBoxes : {false, true}) {
        SCOPED_TRACE(switchBoxes);
        openTrade();
        auto vcoin = screen()->vcoinBox(), gold = screen()->goldBox();
        ASSERT_TRUE(vcoin && gold);
        vcoin->openKeyboard();
        if (switchBoxes) gold->openKeyboard();
        close("panel_trade");
        step(2);
        EXPECT_TRUE(isOpen("panel_trade"));
        (switchBoxes ? gold : vcoin)->submit();
        step(2);
        EXPECT_FALSE(isOpen("panel_trade"));
        sent({msg::cReqCloseTrade});
        // The first round's close ended the trade, so the partner is set again before the second
        // round opens.
        app::NetClient->mTradeInfo.mTradeTarget = "bob";
    }
}

// The stored form is a JSON list of texts in Base64, newest first. Opening loads it into
// mTradeLocalRecord and closing writes it back, so a line pushed to the front during the run comes
// out ahead of the earlier one.
TEST_F(Trade, TheRecordIsReadBackAndStoredOnClose) {
    auto& store = plat::UserDefault::instance();
    store.setStringForKey("tradeRecord" + app::game.seedName,
                          app::util::ToBase64(plat::Value(plat::ValueList{plat::Value("earlier")}).toJson()));
    openTrade();
    ASSERT_EQ(app::NetClient->mTradeLocalRecord.size(), 1u);
    EXPECT_EQ(app::NetClient->mTradeLocalRecord.front(), "earlier");
    app::NetClient->mTradeLocalRecord.push_front("this run");
    close("panel_trade");
    step(2);
    auto back = PanelTrade::readRecord(store.getStringForKey("tradeRecord" + app::game.seedName));
    EXPECT_EQ(back, (std::vector<std::string>{"this run", "earlier"}));
    EXPECT_NE(storedSettingsText().find("this run"), std::string::npos);
}

TEST_F(Trade, AStoredRecordThatIsNoListOfTextsReadsEmpty) {
    using app::util::ToBase64;
    // Each case fails at a different stage: nothing stored, no Base64, no JSON, a map, a list with
    // one number in it, and a bare text. One wrong element empties the whole result.
    const std::string cases[] = {
        "", "not base64 !!", ToBase64("not json"), ToBase64("{\"a\":1}"), ToBase64("[\"a\",2]"), ToBase64("\"text\""),
    };
    for (const auto& c : cases) EXPECT_TRUE(PanelTrade::readRecord(c).empty()) << c;
    // Long lines are dropped and the list is capped.
    plat::ValueList many;
    // This line is one byte over the limit and stands first, so l0 at the front of the result
    // shows it was dropped. The cap then cuts the end of the list, where the oldest lines are.
    many.push_back(plat::Value(std::string(PanelTrade::kRecordLineBytes + 1, 'x')));
    for (int i = 0; i < 300; ++i) many.push_back(plat::Value("l" + std::to_string(i)));
    auto got = PanelTrade::readRecord(ToBase64(plat::Value(many).toJson()));
    ASSERT_EQ(got.size(), app::social_caps::kTradeHistory);
    EXPECT_EQ(got.front(), "l0");
}

}  // namespace
}  // namespace socialtest
