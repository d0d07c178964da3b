/*
 * Checks the bag screen by writing items and money into the shared client state, raising client
 * events and reading back cells, labels and outgoing requests. BagScreen replaces the item lookup
 * behind the cells with one that records each position read, so a redraw shows up as an entry in
 * that record. Opening through openBag clears the record, which leaves only the reads caused by
 * the test's own steps. Several tests close the panel first, because a closed bag stays cached and
 * goes on handling some events.
 */
#include "src/app/panels/items/PanelBag.h"

#include <map>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/item_seams.h"
#include "tests/app/panels/items/item_screens_fixture.h"

namespace itemscreens {
namespace {

using namespace app::Const;
using plat::Value;

class BagScreen : public ItemScreens {
protected:
    void SetUp() override {
        ItemScreens::SetUp();
        cache({def(22, ITEM_TYPE_OTHER), def(23, ITEM_TYPE_OTHER)});
        // Counts the positions the cells read, to see what a change redraws.
        app::item_seams::seams().getNetItem = [this](int pos) -> std::optional<app::item_seams::ItemView> {
            // Counted before the lookup, so an empty position leaves a trace too. The refresh test
            // relies on this, as it opens a bag without placing any items.
            ++reads[pos];
            const NetItem* n = app::NetClient->getNetItem(pos);
            if (!n) return std::nullopt;
            return app::item_seams::ItemView{n->mTypeID, n->mLevel, n->mZLevel, n->mNumber, n->mItemFlags};
        };
    }
    std::shared_ptr<app::PanelBag> bag() {
        return std::dynamic_pointer_cast<app::PanelBag>(panels().module("menu_bag"));
    }
    std::shared_ptr<app::UITableView> grid() {
        return std::dynamic_pointer_cast<app::UITableView>(find("listBag"));
    }
    std::string label(const char* name) {
        return std::dynamic_pointer_cast<plat::Text>(find(name))->getString();
    }
    std::shared_ptr<plat::Button> button(const char* name) {
        return std::dynamic_pointer_cast<plat::Button>(find(name));
    }
    void openBag() {
        open("menu_bag");
        step(2);  // the cells fill on the frame after they are placed
        // Drops the reads made by the opening itself. Without this, every position filled at the
        // start would look like a redraw.
        reads.clear();
    }
    std::map<int, int> reads;
};

TEST_F(BagScreen, AlwaysOneHundredFiftyCellsFromPositionZero) {
    // Added slots must not change the cell count, which stays at ITEM_BAG_MAX.
    app::NetClient->mBagSlotAdd = 30;
    place({item(0, 22), item(12, 23)});
    openBag();
    ASSERT_TRUE(isOpen("menu_bag"));
    EXPECT_EQ(grid()->total(), ITEM_BAG_MAX);
    EXPECT_EQ(grid()->celllen(), 10);
    // Grid indices start at 1 and item positions at 0, so index 13 shows position 12.
    auto first = grid()->getModelByIndex(1);
    auto thirteenth = grid()->getModelByIndex(13);
    ASSERT_TRUE(first && thirteenth);
    EXPECT_EQ(app::UIItem::cellOf(first)->binding.itemPos, 0);
    EXPECT_EQ(app::UIItem::cellOf(thirteenth)->binding.itemPos, 12);
}

TEST_F(BagScreen, OneItemChangeRedrawsOneCell) {
    place({item(3, 22)});
    openBag();
    // The new item is stored before the event goes out, since the event names only the position
    // and the cell looks the item up again.
    app::NetClient->mItems[3] = item(3, 23);
    app::NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE, {{"pos", 3}});
    // Taking the expected count from the record itself means this line fails only when another
    // position was read. The next line proves that cell 3 was read at all.
    EXPECT_EQ(reads, (std::map<int, int>{{3, reads[3]}}));
    EXPECT_GE(reads[3], 1);
}

TEST_F(BagScreen, PanelRefreshRebuildsOnlyABagTidyWhileOpen) {
    openBag();
    struct Case {
        int flag;
        bool open;
        bool rebuilt;
    };
    // Flag 0 rebuilds an open bag, flag 1 does not, and a closed bag ignores even flag 0. The
    // closed case stands last because the loop never reopens the panel.
    for (const Case& c : {Case{1, true, false}, Case{0, true, true}, Case{0, false, false}}) {
        if (!c.open) close("menu_bag");
        reads.clear();
        app::NetClient->dispatchEvent(app::EVENT_FRESH_ITEM_PANEL, {{"flag", c.flag}});
        step(2);
        EXPECT_EQ(!reads.empty(), c.rebuilt) << c.flag << " open " << c.open;
    }
    reads.clear();
    open("menu_bag");  // from the cache: the open rebuilds
    step(2);
    EXPECT_FALSE(reads.empty());
}

TEST_F(BagScreen, MoneyLabelsFollowEveryChangeAlsoWhileCached) {
    app::NetClient->mCharacter.mGameMoney = 1234567;
    app::NetClient->mCharacter.mGameMoneyBind = 1e20;  // saturates, never an exponent
    app::NetClient->mCharacter.mVCoin = 20;
    openBag();
    EXPECT_EQ(label("lblMoney"), "1234567");
    EXPECT_EQ(label("lblVcoin"), "20");
    // 1e20 is beyond a signed 64-bit integer, so the label shows that type's largest value.
    EXPECT_EQ(label("lblBMoney"), "9223372036854775807");
    EXPECT_EQ(label("lblBVcoin"), "0");
    close("menu_bag");
    app::NetClient->mCharacter.mVCoinBind = 5;
    // The event carries no amounts, so the label has to take the 5 from the character, even though
    // the panel is closed.
    app::NetClient->dispatchEvent(app::EVENT_GAME_MONEY_CHANGE, {});
    EXPECT_EQ(label("lblBVcoin"), "5");
}

TEST_F(BagScreen, TidyThenCountdown) {
    openBag();
    EXPECT_EQ(button("btnTidy")->getTitleText(), str_tidy);
    EXPECT_EQ(button("btnHuiShou")->getTitleText(), str_huishou);
    EXPECT_EQ(button("btnCangKu")->getTitleText(), "仓库");
    // The countdown is checked on the virtual clock alone; the server is read afterwards
    // (reading it steps frames of its own).
    ASSERT_TRUE(tap("btnTidy"));
    EXPECT_EQ(button("btnTidy")->getTitleText(), std::to_string(BagTidyIntrval));
    // A second lasts 40 frames here, so 41 frames cross exactly one boundary. The later step adds
    // 40 * (BagTidyIntrval - 1), which brings the total to one frame past the whole countdown.
    step(41);
    EXPECT_EQ(button("btnTidy")->getTitleText(), std::to_string(BagTidyIntrval - 1));
    // The result is ignored on purpose. The single sort request counted below shows that this tap
    // sent nothing.
    tap("btnTidy");  // untouchable during the countdown
    step(40 * (BagTidyIntrval - 1));
    EXPECT_EQ(button("btnTidy")->getTitleText(), str_tidy);
    EXPECT_TRUE(button("btnTidy")->isTouchEnabled());
    auto bodies = sent({msg::cReqSortItem});
    ASSERT_EQ(bodies.size(), 1u);
    // 0 asks for the bag to be sorted; the warehouse screen sends 1 for its own side.
    EXPECT_EQ(bodies[0].readInt(), 0);
    // A second request must go out now, which shows that the button works again after the
    // countdown.
    ASSERT_TRUE(tap("btnTidy"));
    sent({msg::cReqSortItem});
}

TEST_F(BagScreen, RecycleAsksFirst) {
    openBag();
    ASSERT_TRUE(tap("btnHuiShou"));
    auto asks = events(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0]["str"].toString(), "confirm");
    EXPECT_EQ(asks[0]["lblConfirm"].toString(), "是否开启在线回收？");
    EXPECT_EQ(asks[0]["btnConfirm"].toString(), "是");
    EXPECT_EQ(asks[0]["btnCancel"].toString(), "否");
    EXPECT_TRUE(asks[0]["cancelCallBack"].isNil()) << "cancelling sends nothing";
    // Nothing may be sent while the question is still open, and the bag stays on screen.
    sent({});
    EXPECT_TRUE(isOpen("menu_bag"));
    // Calls what the dialog's confirm button would call. This sends the request and also closes
    // the bag.
    asks[0]["confirmCallBack"].call();
    auto bodies = sent({msg::cReqPushLuaTable});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(script(bodies[0]),
              (std::pair<std::string, std::string>{"gui.PanelBag.handlePanelData", R"({"actionid":"flyHuiShou"})"}));
    step(2);
    EXPECT_FALSE(isOpen("menu_bag"));
}

TEST_F(BagScreen, WarehouseButtonHandsOver) {
    openBag();
    ASSERT_TRUE(tap("btnCangKu"));
    step(2);
    EXPECT_FALSE(isOpen("menu_bag"));
    EXPECT_TRUE(isOpen("panel_depot"));
}

TEST_F(BagScreen, RepliesAreAnsweredWhileCached) {
    openBag();
    close("menu_bag");
    // Of these four replies only the slot command may be answered. The unknown command, the array
    // and the text that is not JSON must pass without a request.
    for (const char* data : {R"({"cmd":"startOpenGeZi"})", R"({"cmd":"other"})", "[1]", "not json"})
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", "PanelBag"}, {"data", data}});
    // The same command addressed to another panel is ignored, so the five events together lead to
    // one request.
    app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", "PanelDepot"}, {"data", R"({"cmd":"startOpenGeZi"})"}});
    sent({msg::cReqAddBagSlot});
}

}  // namespace
}  // namespace itemscreens
