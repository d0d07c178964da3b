// The furnace: the tab an opening picks, the slot drawn from each "fresh" reply (the
// activation, the preview threshold, the attribute blocks and their factor), the buy
// guard, the shop drawer, the tabs the server hides, and definitions arriving late.
#include "src/app/panels/crafting/PanelFurnace.h"

#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "tests/app/panels/crafting/craft_fixture.h"
#include "tests/support/anim_double.h"

namespace crafttest {
namespace {

// Checks the furnace as an exchange of "fresh" requests and replies: opening it or choosing
// another tab asks for that slot, and the reply's ids, counts and shop lists decide what is drawn.
// The attribute figures are not in the reply but come from cached item definitions, so SetUp fills
// the cache and places the worn items before a screen opens. The upgrade and buy buttons send the
// selected tab's number as the first parameter. Where timing matters, for the drawer, the buy
// guard and the effect, a test moves the clock with advance().
constexpr const char* kPath = "gui.PanelFurnace.onPanelData";
// The replies below repeat these ids as plain digits inside their JSON, so a change here has to be
// made there too.
constexpr int kJade1 = 60001, kJade2 = 60002, kFang1 = 63001, kFang2 = 63002, kHeart1 = 62001;

// The comma after the command is already in place, so `fields` must not be empty or begin with
// one.
std::string fresh(const std::string& fields) { return R"({"cmd":"fresh",)" + fields + "}"; }
// Both shops travel in the same text, so the tab has to pick its own. The first two storeId values
// are texts and come back unchanged in the buy request. There is no comma at either end; the
// caller adds it.
const std::string kShops =
    R"("longxinShop":[{"id":62101,"name":"龙心碎片","money":100,"MoneyKind":102,"storeId":"s1"},)"
    R"({"id":62102,"name":"龙心碎片包","money":900,"MoneyKind":7,"storeId":"s2"}],)"
    R"("langyaShop":[{"id":63101,"name":"狼牙碎片","money":120,"MoneyKind":103,"storeId":41}])";

class Furnace : public Crafting {
protected:
    void SetUp() override {
        Crafting::SetUp();
        // The help test reads these events back, so they must be recorded before the button raises
        // them.
        record(app::EVENT_PANEL_ON_ALERT);
        cache({itemscreens::def(kJade1, itemscreens::ITEM_TYPE_OTHER, [](app::ItemDef& d) { d.mMaxHp = 5; }),
               itemscreens::def(kJade2, itemscreens::ITEM_TYPE_OTHER, [](app::ItemDef& d) { d.mMaxHp = 9; }),
               itemscreens::def(kFang1, itemscreens::ITEM_TYPE_OTHER, [](app::ItemDef& d) {
                   // The two fields are shown differently: 30 times 10008 gives 300240 for the
                   // power, while 725 is in hundredths of a percent and gives 7.25%.
                   d.mBaojiPres = 30;
                   d.mBaojiProb = 725;
               }),
               itemscreens::def(kFang2, itemscreens::ITEM_TYPE_OTHER, [](app::ItemDef& d) {
                   d.mBaojiPres = 40;
                   d.mBaojiProb = 1000;
               }),
               itemscreens::def(kHeart1, itemscreens::ITEM_TYPE_OTHER, [](app::ItemDef& d) {
                   // Three different values make a mixed-up order visible: the third line must
                   // show 3 times 10008, which is 30024.
                   d.mDCMax = 1;
                   d.mMCMax = 2;
                   d.mSCMax = 3;
               })});
        place({itemscreens::item(app::Const::ITEM_JADE_PENDANT_POSITION, kJade1),
               itemscreens::item(app::Const::ITEM_WOLFANG_POSITION, kFang1),
               itemscreens::item(app::Const::ITEM_DRAGON_HEART_POSITION, kHeart1)});
    }
    void openScreen(plat::ValueMap fields = {}) {
        open("main_furnace", std::move(fields));
        sentTo(kPath);
    }
    void reply(const std::string& body) { push("PanelFurnace", body); }
    plat::NodePtr tab(int i) { return below(widget("tabList"), "tab" + std::to_string(i)); }
    // Throws the tab's own request away; a test that wants to check it calls press(tab(i))
    // instead.
    void pressTab(int i) {
        press(tab(i));
        sentTo(kPath);
    }
    // Reads the item type bound to the preview cell, or nothing when there is no cell, so the test
    // sees which item is shown without comparing pictures.
    std::optional<int> preview() {
        auto cell = app::UIItem::cellOf(find("nextSprit"));
        return cell ? cell->binding.typeId : std::nullopt;
    }
    // Joins caption and value, so one comparison such as "生命：50040" covers both labels.
    std::string pair(const char* side, int k) {
        return text(std::string("lbl") + side + "attr" + std::to_string(k)) + text(std::string(side) + "attr" + std::to_string(k));
    }
};

// Only a whole number from 1 to 4 is taken. 7, the text "3", 2.5 and a missing value all fall back
// to tab 1.
TEST_F(Furnace, AnOpeningPicksItsTabOnlyFromANumberOneToFour) {
    struct Case {
        Value tab;
        const char* fresh;
    };
    const Case cases[] = {{Value(3), R"({"actionid":"fresh","tab":3})"},
                          {Value(7), R"({"actionid":"fresh","tab":1})"},
                          {Value("3"), R"({"actionid":"fresh","tab":1})"},
                          {Value(2.5), R"({"actionid":"fresh","tab":1})"},
                          {Value(), R"({"actionid":"fresh","tab":1})"}};
    for (const Case& c : cases) {
        // The screen is opened again without a close between the cases. The first leaves tab 3
        // selected and the next expects 1, so the earlier choice must not be kept, and the tab
        // list has to be hidden anew.
        open("main_furnace", {{"tab", c.tab}});
        EXPECT_EQ(sentTo(kPath), std::vector<std::string>{c.fresh}) << c.tab.toString();
        EXPECT_FALSE(widget("tabList")->isVisible()) << "hidden until the first reply";
    }
    reply(fresh(R"("curId":0)"));
    EXPECT_TRUE(widget("tabList")->isVisible());
    // The menu's name opens the same screen.
    open("menu_furnace", {{"tab", 4}});
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"fresh","tab":4})"});
}

// A curId of 0 means not activated. The owned count is green when it reaches the need, so 10 of 10
// is enough and 9 is not. A missing pool, or a need sent as the text "10", gives red even with 20
// owned.
TEST_F(Furnace, ASlotNotActivatedShowsOnlyTheActivation) {
    struct Case {
        const char* counts;
        uint32_t colour;
    };
    const Case cases[] = {{R"("needNum":10,"stonePool":10)", 0x30FF00},
                          {R"("needNum":10,"stonePool":9)", 0xEF2F00},
                          {R"("needNum":10)", 0xEF2F00},
                          {R"("needNum":"10","stonePool":20)", 0xEF2F00}};
    openScreen();
    for (const Case& c : cases) {
        reply(fresh(std::string(R"("curId":0,"nextId":60001,)") + c.counts));
        EXPECT_TRUE(shown("Button_jihuo"));
        for (const char* hidden : {"nextSprit", "Image_3", "btn_upgrade", "curAttr", "nextAttr", "img_arrow"})
            EXPECT_FALSE(shown(hidden)) << hidden;
        EXPECT_EQ(rgb(find("haspiece")), c.colour) << c.counts;
    }
    EXPECT_EQ(text("lblusepiece"), "消耗玉佩碎片:");
    EXPECT_EQ(text("lblhaspiece"), "拥有玉佩碎片:");
    EXPECT_EQ(text("text_yulan"), "玉佩预览");
    EXPECT_EQ(text("usepiece"), "");
    // Activation sends the same "upgrade" action as the upgrade button of an active slot.
    press("Button_jihuo");
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"upgrade","param":[1]})"});
}

// Two separate rules meet here. Any nextId other than 0 gives the arrow and the upgrade title,
// while 0 gives the full-level title. The preview changes to the next item only for an id above
// 10000: with 5000 and 10000 it stays on the worn jade, and with 60002 it shows 9 times 10008,
// which is 90072.
TEST_F(Furnace, ThePreviewShowsTheNextTierOnlyAboveTheThreshold) {
    struct Case {
        int nextId;
        bool arrow;
        const char* title;
        int previewed;
        const char* next1;  // the next block's first pair
    };
    const Case cases[] = {
        {0, false, "已满级", kJade1, ""},
        {5000, true, "升级", kJade1, ""},
        {10000, true, "升级", kJade1, ""},
        {kJade2, true, "升级", kJade2, "生命：90072"},
    };
    openScreen();
    for (const Case& c : cases) {
        reply(fresh(R"("curId":60001,"nextId":)" + std::to_string(c.nextId)));
        EXPECT_FALSE(shown("Button_jihuo"));
        EXPECT_TRUE(shown("btn_upgrade") && shown("curAttr") && shown("nextAttr"));
        EXPECT_EQ(shown("img_arrow"), c.arrow) << c.nextId;
        EXPECT_EQ(text("btn_upgrade"), c.title) << c.nextId;
        EXPECT_EQ(preview(), c.previewed) << c.nextId;
        EXPECT_EQ(pair("cur", 1), "生命：50040") << c.nextId;
        EXPECT_EQ(pair("next", 1), c.next1) << c.nextId;
    }
    press("btn_upgrade");
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"upgrade","param":[1]})"});
}

TEST_F(Furnace, AttributesCarryTheDisplayFactorAndTheCritRateItsPercent) {
    openScreen({{"tab", 4}});
    // `ids` fills the list of tiers. With curId 63001 the first row is marked as reached and the
    // second, 63002, is not.
    reply(fresh(R"("curId":63001,"nextId":63002,"ids":[{"id":63001},{"id":63002}],)" + kShops));
    EXPECT_EQ(pair("cur", 1), "暴击力：300240");
    EXPECT_EQ(pair("cur", 2), "暴击率：7.25%");
    EXPECT_EQ(pair("next", 2), "暴击率：10.00%");
    EXPECT_FALSE(shown("lblcurattr3"));
    // The captions stand at 80 for the fang's two lines and at 60 for the heart's three, checked
    // further down.
    EXPECT_FLOAT_EQ(find("lblcurattr1")->getPositionX(), 80);
    // The tiers reached are marked.
    EXPECT_TRUE(below(row("ListView", 1), "modelget")->isVisible());
    EXPECT_FALSE(below(row("ListView", 2), "modelget")->isVisible());
    pressTab(3);
    reply(fresh(R"("curId":62001,"nextId":0)"));
    EXPECT_EQ(pair("cur", 3), "道攻：30024");
    EXPECT_FLOAT_EQ(find("lblcurattr1")->getPositionX(), 60);
    // With nextId 0 there is no next item, so its block must be emptied and not keep the figures
    // of the fang.
    EXPECT_EQ(pair("next", 1), "");
    // at1 counts from 1 and the first entry is the title, so 2 is the first line of the text.
    EXPECT_EQ(app::PanelFurnace::helpLines(4).at1(2).toString(), "1.\t狼牙可以极大增加暴击率和暴击力。");
}

TEST_F(Furnace, BuyPressesWithinAQuarterSecondAreDroppedUntilTheNextFill) {
    openScreen({{"tab", 3}});
    reply(fresh(R"("curId":62001,)" + kShops));
    press("btn_buy");
    // Gives the drawer time to finish its slide before its buttons are used.
    advance(0.4);
    auto buy = [this](int k) { press(below(row("listshop", k), "modelbtnbuy")); };
    buy(1);
    // This press comes 0.15 s after the first and is dropped, so the wire holds the order for s1
    // alone.
    advance(0.15);
    buy(2);
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"buy","param":[3,"s1"]})"});
    // Now 0.4 s have passed since the accepted press, more than the quarter second, and s2 goes
    // through.
    advance(0.25);
    buy(2);
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"buy","param":[3,"s2"]})"});
    // No time passes between this reply and the next press, so it is the refill that lifts the
    // guard.
    reply(fresh(R"("curId":62001,)" + kShops));
    buy(1);
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"buy","param":[3,"s1"]})"});
    EXPECT_EQ(image(below(row("listshop", 1), "modelcoin")), "vcoin");
    EXPECT_FALSE(below(row("listshop", 2), "modelcoin")->isVisible()) << "no icon for an unknown kind";
}

// Every reply carries both shops and a curId of 0, so the difference comes from the tab alone and
// a shop shows even for a slot that is not activated.
TEST_F(Furnace, EachTabShowsItsOwnShopOrNone) {
    struct Case {
        int tab;
        bool shop;
        int rows;
        const char* first;
    };
    const Case cases[] = {{1, false, 0, ""}, {2, false, 0, ""}, {3, true, 2, "龙心碎片"}, {4, true, 1, "狼牙碎片"}};
    openScreen();
    for (const Case& c : cases) {
        // Tab 1 is already selected after the opening, so it is not pressed.
        if (c.tab != 1) pressTab(c.tab);
        reply(fresh(R"("curId":0,)" + kShops));
        EXPECT_EQ(shown("shopcontainer"), c.shop) << c.tab;
        if (!c.shop) continue;
        EXPECT_EQ(rows("listshop"), c.rows) << c.tab;
        EXPECT_EQ(textOf(below(row("listshop", 1), "modelname")), c.first) << c.tab;
    }
}

TEST_F(Furnace, TheSelectedTabSendsNothingAndAHiddenOneKeepsItsFigures) {
    openScreen();
    // `openFunc` names the tabs to hide. There is no tab 9 and that number has no effect.
    reply(fresh(R"("curId":60001,"nextId":60002,"needNum":3,"stonePool":4,"openFunc":[4,9])"));
    EXPECT_FALSE(tab(4)->isVisible());
    EXPECT_TRUE(tab(1)->isVisible());
    pressTab(1);
    EXPECT_TRUE(sentTo(kPath).empty());
    press(tab(2));
    EXPECT_EQ(sentTo(kPath), std::vector<std::string>{R"({"actionid":"fresh","tab":2})"});
    // A single number works like a list of one. Each reply replaces the set, so tab 4 comes back,
    // and hiding tab 2 while it is selected leaves its figures and button on the screen.
    reply(fresh(R"("curId":60001,"needNum":3,"stonePool":4,"openFunc":2)"));
    EXPECT_FALSE(tab(2)->isVisible());
    EXPECT_TRUE(tab(4)->isVisible());
    EXPECT_EQ(text("haspiece"), "4");
    EXPECT_TRUE(shown("btn_upgrade"));
}

// The drawer rests at -512 when closed and at 0 when open. A second press during the slide must
// not turn it round, or it would not stand at 0 after 0.4 s.
TEST_F(Furnace, TheDrawerSlidesOnceAPress) {
    openScreen({{"tab", 3}});
    reply(fresh(R"("curId":0)"));
    auto drawer = find("LayerShop");
    EXPECT_FLOAT_EQ(drawer->getPositionY(), -512);
    press("btn_buy");
    press("btn_buy");  // during the slide: no effect
    advance(0.4);
    EXPECT_FLOAT_EQ(drawer->getPositionY(), 0);
    press("btn_buy");
    advance(0.4);
    EXPECT_FLOAT_EQ(drawer->getPositionY(), -512);
    press("btn_buy");
    advance(0.1);
    // A tab change puts a sliding drawer back and lets its button take presses again.
    pressTab(4);
    EXPECT_FLOAT_EQ(drawer->getPositionY(), -512);
    // Waits longer than the rest of the interrupted slide, which would have moved the drawer again
    // if it were still running.
    advance(0.4);
    EXPECT_FLOAT_EQ(drawer->getPositionY(), -512);
    press("btn_buy");
    advance(0.4);
    EXPECT_FLOAT_EQ(drawer->getPositionY(), 0);
}

// The reply arrives before the definitions, so both blocks start empty and are filled by the event
// that names their item.
TEST_F(Furnace, ALateDefinitionRedrawsItsBlock) {
    constexpr int kLate = 60003;
    place({itemscreens::item(app::Const::ITEM_JADE_PENDANT_POSITION, kLate)});
    openScreen();
    reply(fresh(R"("curId":60003,"nextId":60004)"));
    EXPECT_EQ(pair("cur", 1), "");
    // Both definitions are cached together but announced one by one. The next block therefore
    // stays empty after the first event, which shows that an event redraws just the block of its
    // own item.
    cache({itemscreens::def(kLate, itemscreens::ITEM_TYPE_OTHER, [](app::ItemDef& d) { d.mMaxHp = 1; }),
           itemscreens::def(60004, itemscreens::ITEM_TYPE_OTHER, [](app::ItemDef& d) { d.mMaxHp = 2; })});
    raise(app::EVENT_NOTIFY_GETITEMDESP, {{"type_id", kLate}});
    EXPECT_EQ(pair("cur", 1), "生命：10008");
    EXPECT_EQ(pair("next", 1), "");
    raise(app::EVENT_NOTIFY_GETITEMDESP, {{"type_id", 60004}});
    EXPECT_EQ(pair("next", 1), "生命：20016");
}

// The effect belongs to the reply with "up":true. An unrelated command and a later "fresh" without
// the field must leave the number of plays at 1.
TEST_F(Furnace, ATierUpPlaysOncePerReply) {
    test::AnimDouble anim;
    anim.effect(app::PanelFurnace::kTierUpEffect, 0.5f);
    openScreen();
    reply(fresh(R"("curId":60001,"nextId":60002,"up":true)"));
    ASSERT_EQ(anim.calls().size(), 1u);
    EXPECT_EQ(anim.calls()[0].group, 4);
    EXPECT_EQ(anim.calls()[0].direction, 4);
    EXPECT_NE(find("furnace_tier_up"), nullptr);
    // The effect was registered with a length of 0.5 s, so after 0.6 s its node has to be gone
    // from the screen.
    advance(0.6);
    EXPECT_EQ(find("furnace_tier_up"), nullptr);
    EXPECT_EQ(preview(), 60002);
    reply(R"({"cmd":"other"})");
    reply(fresh(R"("curId":60001,"nextId":60002)"));
    EXPECT_EQ(anim.calls().size(), 1u);
}

// Pressing the hint raises the help with its lines, and letting go raises a second event for "all"
// panels, which ends it.
TEST_F(Furnace, TheHelpOfTheSelectedSlotShowsWhileHeld) {
    openScreen({{"tab", 2}});
    auto hint = find("btn_hint");
    touchDown(hint);
    const auto shownHelp = events(app::EVENT_PANEL_ON_ALERT);
    ASSERT_FALSE(shownHelp.empty());
    EXPECT_EQ(shownHelp.back()["infoTable"].at1(1).toString(), "<font color=#E7BA52 size=18>护盾说明</font>");
    lift(hint);
    EXPECT_EQ(events(app::EVENT_PANEL_ON_ALERT).back()["panel"].toString(), "all");
    press("btn_charge");
    // The charge button uses another script path, which sentTo(kPath) would drop, so the whole
    // wire is read here.
    EXPECT_EQ(wire(), std::vector<std::string>{"script server.showChongzhi {}"});
}

}  // namespace
}  // namespace crafttest
