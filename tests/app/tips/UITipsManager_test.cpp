/*
 * Drives the tips dialogs from outside: requests are raised as events on NetClient, widgets are
 * tapped on the tips layer, and the result is read from what UITipsManager has built. Requests
 * wait in a queue whose newest entry is shown, so closing one brings back the one before it.
 * TipsTest holds the helpers for raising, closing and reading dialogs, and QuickBuy extends it for
 * the purchase dialog. Diamonds and item definitions come from FakeItems, which is installed
 * before each test so a balance can be set to an exact figure.
 */
#include "src/app/tips/UITipsManager.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/AlertCheckbox.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/support/fake_items.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;

class TipsTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        items.install();
    }
    // The fields must include name, because the request is dispatched as a ready-made event and
    // finds its listeners by that field. The keyless event sent ahead of it makes every test that
    // raises a dialog also prove that such an event leaves no trace in the queue.
    Value show(plat::ValueMap fields) {
        Value request(std::move(fields));
        NetClient->dispatchEvent(EVENT_SHOW_TIPS, {});  // no key: dropped
        NetClient->dispatchEvent(request);
        return request;
    }
    // Extra fields such as checkBox or the callbacks are passed on unchanged; the three set here
    // replace whatever the caller gave under those names.
    Value confirm(const std::string& text, plat::ValueMap more = {}) {
        more["name"] = EVENT_SHOW_TIPS.str();
        more["str"] = "confirm";
        more["lblConfirm"] = text;
        return show(std::move(more));
    }
    void hide(const std::string& key) { NetClient->dispatchEvent(EVENT_HIDE_TIPS, {{"str", key}}); }
    // The callback refers to the caller's variable, so n has to outlive every dialog that may
    // still call it.
    Value counter(int& n) {
        return Value(plat::Callback([&n](const plat::ValueList&) {
            ++n;
            return Value();
        }));
    }
    // Reads the confirm dialog only. An empty string means that none is built, which is also the
    // case while another kind of dialog covers it.
    std::string shownText() {
        auto* b = UITipsManager::built("confirm");
        if (!b || !b->xmlTips) return "";
        return plat::widgetCast<plat::Text>(b->xmlTips->findByName("lbl_confirm_content"))->getString();
    }
    bool tapIn(const std::string& name) { return plat::testing::tapWidget(*UITipsManager::layer(), name); }
    size_t dialogsOnLayer() {
        size_t n = 0;
        // rfind with position 0 matches only at the start of the name, and the comparison adds 1
        // or 0 to the count.
        for (const auto& c : UITipsManager::layer()->getChildren()) n += c->getName().rfind("tips", 0) == 0;
        return n;
    }
    test::FakeItems items;
};

TEST_F(TipsTest, TheNewestShowsAndTheEarlierComesBackAfterIt) {
    confirm("A");
    confirm("B");
    EXPECT_EQ(shownText(), "B");
    // Two requests are queued but one dialog is on the layer: the covered one is taken down and
    // built again when its turn comes.
    EXPECT_EQ(dialogsOnLayer(), 1u);
    hide("confirm");
    EXPECT_EQ(shownText(), "A");
    hide("confirm");
    EXPECT_FALSE(UITipsManager::layer()->isVisible());
}

// The tick in the box counts only if the question is then confirmed. The first round ticks and
// cancels, so the second must ask again; that one is ticked and confirmed, so the third is
// answered without a dialog. The confirm count goes 0, 1, 2 accordingly.
TEST_F(TipsTest, ACancelledQuestionIsNotSuppressed) {
    int confirmed = 0, cancelled = 0;
    confirm("买吗", {{"checkBox", "buy"}, {"confirmCallBack", counter(confirmed)}, {"cancelCallBack", counter(cancelled)}});
    auto box = plat::widgetCast<AlertCheckbox>(UITipsManager::built("confirm")->xmlTips->findByName("checkBox"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    box->setSelected(true);
    ASSERT_TRUE(tapIn("btnCancel"));
    EXPECT_EQ(cancelled, 1);
    confirm("买吗", {{"checkBox", "buy"}, {"confirmCallBack", counter(confirmed)}});
    EXPECT_EQ(confirmed, 0);  // asked again, not confirmed unasked
    EXPECT_TRUE(UITipsManager::layer()->isVisible());

    // Looked up again because the dialog of the first round was closed by the cancel.
    box = plat::widgetCast<AlertCheckbox>(UITipsManager::built("confirm")->xmlTips->findByName("checkBox"));
    box->setSelected(true);
    ASSERT_TRUE(tapIn("btnConfirm"));
    EXPECT_EQ(confirmed, 1);
    confirm("买吗", {{"checkBox", "buy"}, {"confirmCallBack", counter(confirmed)}});
    EXPECT_EQ(confirmed, 2);  // confirmed at once, never shown
    EXPECT_FALSE(UITipsManager::layer()->isVisible());
}

TEST_F(TipsTest, AnUnknownOrUnbuiltKeyIsDroppedBeforeTheQueue) {
    confirm("A");
    show({{"name", EVENT_SHOW_TIPS.str()}, {"str", "nosuch"}});
    // Every dialog is built now: one declared without its module stands for a later one.
    ScreenRow* row = ScreenRegistry::instance().edit("defendResult");
    ASSERT_TRUE(row);
    row->module = {};
    show({{"name", EVENT_SHOW_TIPS.str()}, {"str", "defendResult"}});  // a feature dialog not built yet
    EXPECT_EQ(UITipsManager::queueSize(), 1u);
    EXPECT_EQ(shownText(), "A");
}

// The follow-up is raised from inside the confirm action, while the first request is still being
// closed. Both have the key confirm, so a close that went by key alone could remove the new
// question instead of the answered one.
TEST_F(TipsTest, ADialogsOwnCloseTakesOnlyItsOwnRequest) {
    // The confirm action raises a follow-up question of the same key.
    Value followUp = Value(plat::Callback([this](const plat::ValueList&) {
        confirm("follow-up");
        return Value();
    }));
    confirm("first", {{"confirmCallBack", followUp}});
    ASSERT_TRUE(tapIn("btnConfirm"));
    EXPECT_EQ(shownText(), "follow-up");
    EXPECT_EQ(UITipsManager::queueSize(), 1u);
    ASSERT_TRUE(tapIn("btnCancel"));
    EXPECT_FALSE(UITipsManager::layer()->isVisible());
}

// A tap outside the dialog closes it like a refusal: the request leaves the queue and the confirm
// action is not run.
TEST_F(TipsTest, BackgroundTaps) {
    int confirmed = 0;
    confirm("A", {{"confirmCallBack", counter(confirmed)}});
    plat::testing::tapAt({20, 20});
    EXPECT_EQ(UITipsManager::queueSize(), 0u);
    EXPECT_EQ(confirmed, 0);
}

TEST_F(TipsTest, ACloseOfAKeyNeverRaisedRebuildsTheShownAlert) {
    show({{"name", EVENT_SHOW_TIPS.str()}, {"str", "alert"}, {"lblConfirm", "你好"}});
    auto before = UITipsManager::built("alert")->xmlTips;
    hide("quickBuy");
    ASSERT_TRUE(UITipsManager::built("alert"));
    // The key was never queued, yet the close still builds the top entry afresh, so the instance
    // differs. The count below makes sure the old one left the layer.
    EXPECT_NE(UITipsManager::built("alert")->xmlTips, before);
    EXPECT_EQ(dialogsOnLayer(), 1u);
}

TEST_F(TipsTest, AlertWidths) {
    struct Case {
        const char* text;
        float width;
        float x;
    };
    // The short text is 105 wide and is placed half its width left of 170, at 117.5. The long one
    // is held at a width of 340 and sits at 170 itself.
    for (const Case c : {Case{"12345", 105, 170 - 52.5f}, Case{"<font color=#ff0000>一二三四五六七八九十一二三四五六七八九十</font>", 340, 170}}) {
        show({{"name", EVENT_SHOW_TIPS.str()}, {"str", "alert"}, {"lblConfirm", c.text}});
        auto rich = UITipsManager::built("alert")->xmlTips->findByName("richtext");
        ASSERT_TRUE(rich) << c.text;
        EXPECT_FLOAT_EQ(rich->getContentSize().width, c.width) << c.text;
        EXPECT_FLOAT_EQ(rich->getPositionX(), c.x) << c.text;
        hide("alert");
    }
}

TEST_F(TipsTest, AQuestionListBecomesRichLines) {
    show({{"name", EVENT_SHOW_TIPS.str()}, {"str", "confirm"},
          {"lblConfirm", Value(plat::ValueList{"一", "<font color=#00ff00>二</font>"})}});
    auto list = plat::widgetCast<plat::ListView>(UITipsManager::built("confirm")->xmlTips->findByName("list_confirm_content"));
    ASSERT_EQ(list->getItems().size(), 2u);
    // Items are indexed from 0 but named from 1, so item 1 is hintMsg2.
    EXPECT_EQ(list->getItem(1)->getName(), "hintMsg2");
}

TEST_F(TipsTest, TheQueueIsCapped) {
    // Five requests more than the cap; the queue must stop at the cap and not grow with each
    // event.
    for (size_t i = 0; i < UITipsManager::kQueueCap + 5; ++i) confirm(std::to_string(i));
    EXPECT_EQ(UITipsManager::queueSize(), UITipsManager::kQueueCap);
}

class QuickBuy : public TipsTest {
protected:
    Value buy(plat::ValueMap more) {
        more["name"] = EVENT_SHOW_TIPS.str();
        more["str"] = "quickBuy";
        more["itemId"] = 5001;
        return show(std::move(more));
    }
    std::string text(const char* name) {
        return plat::widgetCast<plat::Text>(UITipsManager::built("quickBuy")->xmlTips->findByName(name))->getString();
    }
};

// With 95 diamonds and a price of 10 at most 9 fit, since 95 / 10 rounds down. Twelve taps on plus
// therefore stop at 9, and the total is 90.
TEST_F(QuickBuy, CountsStayWithinTheDiamonds) {
    items.vcoin = 95;
    long long committed = -1;
    buy({{"itemPrice", 10}, {"commitCallFunc", Value(plat::Callback([&](const plat::ValueList& a) {
             committed = a.at(0).asInt64();
             return Value();
         }))}});
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(tapIn("btn_buy_inc"));
    EXPECT_EQ(text("lbl_buy_num"), "9");
    ASSERT_TRUE(tapIn("btn_buy_max"));
    EXPECT_EQ(text("lbl_price_total"), "90");
    // The balance drops while the dialog is open, and the next tap already works with the new one.
    // 5 diamonds buy nothing at 10 each, so max gives 0 and the commit hands on that 0.
    items.vcoin = 5;
    ASSERT_TRUE(tapIn("btn_buy_max"));
    EXPECT_EQ(text("lbl_buy_num"), "0");
    ASSERT_TRUE(tapIn("btn_commit"));
    EXPECT_EQ(committed, 0);
}

// A price near the limits of 64 bits never wraps the total into the diamonds held.
TEST_F(QuickBuy, AHugePriceNeverPassesTheDiamondCheck) {
    // Doubling 5e18 would already exceed the 64-bit limit of about 9.22e18. The second price is
    // the largest double below 2^63, and the third cannot be converted at all.
    const struct {
        double price;
        const char* total;
    } cases[] = {
        {5e18, "5000000000000000000"},
        {9.2233720368547748e18, "9223372036854774784"},
        {1e300, "9223372036854775807"},  // beyond 64 bits: held at the limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        items.vcoin = 100;
        buy({{"itemPrice", c.price}});
        ASSERT_TRUE(tapIn("btn_buy_inc"));
        // The count opens at 1 even when that is unaffordable. Plus must not raise it, and only
        // max brings it down to 0.
        EXPECT_EQ(text("lbl_buy_num"), "1");
        EXPECT_EQ(text("lbl_price_total"), c.total);
        ASSERT_TRUE(tapIn("btn_buy_max"));
        EXPECT_EQ(text("lbl_buy_num"), "0");
        ASSERT_TRUE(tapIn("btn_cancel"));
    }
}

TEST_F(QuickBuy, ThePriceComesFromTheDefinitionWhenNotGiven) {
    buy({});
    EXPECT_EQ(text("lbl_item_name"), "物品名称");  // unknown yet
    auto def = test::FakeItems::def("5001");
    def.mPrice = 25;
    items.defs[5001] = def;
    items.vcoin = 60;
    // The definition arrives while the dialog is open, and this event makes it take over the name
    // and price. 60 diamonds at 25 each then allow 2.
    NetClient->dispatchEvent(EVENT_NOTIFY_GETITEMDESP, {{"type_id", 5001}});
    EXPECT_EQ(text("lbl_item_name"), "物品5001");
    ASSERT_TRUE(tapIn("btn_buy_max"));
    EXPECT_EQ(text("lbl_buy_num"), "2");
}

// With neither a price in the request nor a definition there is nothing to divide the balance by,
// so the count stays at its opening 1 despite 1000 diamonds.
TEST_F(QuickBuy, WithoutAPricePlusAndMaxDoNothing) {
    items.vcoin = 1000;
    buy({});
    ASSERT_TRUE(tapIn("btn_buy_inc"));
    ASSERT_TRUE(tapIn("btn_buy_max"));
    EXPECT_EQ(text("lbl_buy_num"), "1");
}

TEST_F(TipsTest, UseItemUsesOneAtPositionZero) {
    show({{"name", EVENT_SHOW_TIPS.str()}, {"str", "useItem"}, {"typeId", 3001}});
    ASSERT_TRUE(tapIn("btn_use"));
    ASSERT_EQ(items.used.size(), 1u);
    EXPECT_EQ(items.used[0], std::make_tuple(0, 3001, 1LL));
    EXPECT_FALSE(UITipsManager::layer()->isVisible());
}

// noAutoClose leaves the dialog up after the confirm, so a refused name could be corrected. The
// entered text is the callback's first argument, and cancel still closes as usual.
TEST_F(TipsTest, TheRenamePromptHandsItsTextOnAndStaysWhenAsked) {
    std::string entered;
    show({{"name", EVENT_SHOW_TIPS.str()}, {"str", "confirm2"}, {"noAutoClose", true},
          {"confirmCallBack", Value(plat::Callback([&](const plat::ValueList& a) {
               entered = a.at(0).asString();
               return Value();
           }))}});
    auto input = plat::widgetCast<plat::EditBox>(UITipsManager::built("confirm2")->xmlTips->findByName("inputText"));
    ASSERT_TRUE(input);
    input->setText("新名字");
    ASSERT_TRUE(tapIn("btnConfirm"));
    EXPECT_EQ(entered, "新名字");
    EXPECT_TRUE(UITipsManager::layer()->isVisible());
    ASSERT_TRUE(tapIn("btnCancel"));
    EXPECT_FALSE(UITipsManager::layer()->isVisible());
}

}  // namespace
}  // namespace app
