// The achievement and medal screen: the requests of an opening, the list's order and
// its first selection, the detail's parts by go-to target, preview and progress, the
// activation with and without the unlock effect, the medal section at levels 0, 5 and
// 12, the buy throttle, the drawer, the tab's red point and the go-to button.
#include <cstdio>

#include "platform/ui/button.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/sprite.h"
#include "src/app/panels/growth/PanelAchieve.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/growth/dressup_fixture.h"
#include "tests/support/anim_double.h"
#include "tests/support/platform/widget_helpers.h"

namespace dressuptest {
namespace {

constexpr const char* kScript = "gui.PanelAchieve.onPanelData";
constexpr const char* kOpen = "main_achieve";

// `extra` is pasted in right before the closing brace, so it has to start with its own comma. The
// badge name "hz" + id lets a test tell from a picture which row it came from.
std::string row(int id, int cur, int num, int activate = 0, const char* extra = "") {
    return R"({"taskId":)" + std::to_string(id) + R"(,"name":"成就)" + std::to_string(id) + R"(","huizhang":"hz)" +
           std::to_string(id) + R"(","curNum":)" + std::to_string(cur) + R"(,"num":)" + std::to_string(num) +
           R"(,"activate":)" + std::to_string(activate) + extra + "}";
}

class Achieve : public Growth {
protected:
    // Reading the requests here discards those of the opening, so a test sees only what it causes
    // afterwards. A failed assertion leaves this helper alone; the calling test goes on.
    void openScreen() {
        open(kOpen);
        ASSERT_TRUE(isOpen(kOpen));
        requests();
    }
    // The score is inserted without quotes and thus arrives as a JSON number. Empty `rows` give an
    // empty array, which is a valid list with nothing in it.
    void list(const std::string& rows, const char* score = "12") {
        reply("PanelAchieve", std::string(R"({"cmd":"updateList","score":)") + score + R"(,"data":[)" + rows + "]}");
    }
    void detail(const std::string& fields) { reply("PanelAchieve", R"({"cmd":"updateAchieveWithId","data":{)" + fields + "}}"); }
    std::shared_ptr<app::UITableView> table(const std::string& name) {
        return std::dynamic_pointer_cast<app::UITableView>(find(name));
    }
    // The achievement list filled with `count` rows, more than it shows at once.
    std::shared_ptr<app::UITableView> longList(int count) {
        // Every row has progress 0/5, so sorting falls back to the id and entry i ends up at
        // position i. The scrolling tests rely on that match.
        std::string rows;
        for (int i = 1; i <= count; ++i) rows += (i > 1 ? "," : "") + row(i, 0, 5);
        list(rows);
        return table("achieveList");
    }
    // Item `index` (from 1) of a table view, while its row is built.
    plat::NodePtr item(const std::string& name, int index) {
        // Each cell holds celllen() items side by side, so the index is split into cell and place:
        // with 3 per cell, item 5 is cell 1, child 1. Null means that the table, the cell or a
        // full set of children is not there.
        auto t = table(name);
        if (!t) return nullptr;
        const int per = t->celllen();
        auto cell = t->cellAtIndex((index - 1) / per);
        auto box = cell ? cell->getChildByName("_widget") : nullptr;
        if (!box || box->getChildren().size() < size_t(per)) return nullptr;
        return box->getChildren()[size_t((index - 1) % per)];
    }
    std::string richText() {
        auto holder = find("lbltasks_percent");
        auto rich = holder ? std::dynamic_pointer_cast<app::UIRichLabel>(holder->getChildByName("rich_percent")) : nullptr;
        if (!rich || !rich->richlabel) return "<none>";
        // "[text|rrggbb]" per text element.
        std::string out;
        // Six hex digits and the terminating zero need 7 bytes. Elements that are not text are
        // left out of the result, so expected strings describe only words and their colours.
        char hex[8];
        for (const auto& e : rich->richlabel->getElements()) {
            if (e.type != plat::RichElement::Type::TEXT) continue;
            std::snprintf(hex, sizeof hex, "%02x%02x%02x", e.color.r, e.color.g, e.color.b);
            out += "[" + e.text + "|" + hex + "]";
        }
        return out;
    }
    // The halo is recognised by the presence of its child node; whether that child is visible is
    // not looked at.
    bool halo(const std::string& button) {
        auto b = find(button);
        return b && b->getChildByName("img_bln");
    }
    std::shared_ptr<app::UITab> tabs() { return std::dynamic_pointer_cast<app::UITab>(find("box_tab")); }
    std::shared_ptr<plat::Button> button(const std::string& name) {
        return std::dynamic_pointer_cast<plat::Button>(find(name));
    }
};

// The vectors are compared element by element, so the order of the four requests matters as well
// as their content. The first requests() call drops what the fixture sent before the opening.
TEST_F(Achieve, AnOpeningAsksForTheMedalTwiceAroundTheRedPoints) {
    requests();
    open(kOpen);
    EXPECT_EQ(requests(), (std::vector<Request>{req(kScript, R"({"actionid":"updateXunzhang"})"),
                                                req("gui.PanelGuangHuan.handlePanelData", R"({"actionid":"checkRedPoint"})"),
                                                req(kScript, R"({"actionid":"updateXunzhang"})"),
                                                req("gui.PanelCheng.handlePanelData", R"({"actionid":"activate"})")}));
    EXPECT_TRUE(shown("page2"));
    EXPECT_FALSE(shown("page1"));
    EXPECT_EQ(tabs()->getCurIndex(), 5);
}

// The rows arrive as 4, 2, 3, 9 and are shown as 3, 4, 9, 2: 10/10 leads, 1/10 follows, then the
// preview, then the activated row. Selecting the top row is what asks for the detail of task 3.
TEST_F(Achieve, AListIsSortedAndItsTopRowSelected) {
    openScreen();
    list(row(4, 1, 10) + "," + row(2, 10, 10, 1) + "," + row(3, 10, 10) + "," + row(9, 0, 5, 0, R"(,"preShow":1)"));
    EXPECT_EQ(text("score"), "12");
    auto screen = std::vector<int>{};
    for (int i = 1; i <= 4; ++i) {
        auto r = item("achieveList", i);
        ASSERT_NE(r, nullptr) << i;
        // The name starts with two Chinese characters of 3 bytes each in UTF-8, so cutting 6 bytes
        // leaves the digits of the id.
        screen.push_back(std::stoi(std::dynamic_pointer_cast<plat::Text>(r->findByName("modelname"))->getString().substr(6)));
    }
    EXPECT_EQ(screen, (std::vector<int>{3, 4, 9, 2}));
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"updateAchieveWithId","taskId":3})")});
    EXPECT_TRUE(item("achieveList", 1)->findByName("modelimg_select")->isVisible());
    EXPECT_FALSE(item("achieveList", 2)->findByName("modelimg_select")->isVisible());
    EXPECT_TRUE(item("achieveList", 4)->findByName("modelgot")->isVisible());
    // Fireworks on the completed row not yet activated; the lock on the preview only.
    EXPECT_TRUE(item("achieveList", 1)->getChildByName("fireworks")->isVisible());
    // Row 4 of the list is complete at 10/10 too, but already activated, so completion alone does
    // not light the fireworks.
    EXPECT_FALSE(item("achieveList", 4)->getChildByName("fireworks")->isVisible());
    EXPECT_FALSE(item("achieveList", 3)->getChildByName("fireworks")->isVisible());

    // A press on another badge selects that row.
    pressButton(std::dynamic_pointer_cast<plat::Widget>(item("achieveList", 2)->findByName("modelimg")));
    step();
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"updateAchieveWithId","taskId":4})")});
    EXPECT_FALSE(item("achieveList", 1)->findByName("modelimg_select")->isVisible());

    // No list: only the score; an empty list: no rows and no selection.
    reply("PanelAchieve", R"({"cmd":"updateList","score":30,"data":"x"})");
    EXPECT_EQ(text("score"), "30");
    // A "data" that is no list leaves the four earlier rows in place although the score of the
    // same reply is taken.
    EXPECT_EQ(table("achieveList")->total(), 4);
    list("", "31");
    EXPECT_EQ(table("achieveList")->total(), 0);
    // With no row to select, no detail may be asked for either.
    EXPECT_TRUE(requests().empty());
}

// The list reuses its row widgets while it scrolls: the frame follows the entry.
TEST_F(Achieve, TheSelectionFrameStaysWithItsEntryAcrossScrolls) {
    openScreen();
    auto t = longList(60);
    ASSERT_TRUE(t);
    auto tv = t->getTableView();
    // Collects the entries whose frame is visible, looking only at rows that have a widget at this
    // moment. An entry scrolled out of view gives null and is passed over, so an empty result
    // means that no built row is framed.
    auto lit = [&] {
        std::vector<int> out;
        for (int i = 1; i <= 60; ++i)
            if (auto r = t->getModelByIndex(i); r && r->findByName("modelimg_select")->isVisible()) out.push_back(i);
        return out;
    };
    // The steps after the move let the table rebuild its rows for the new offset before the frames
    // are read.
    auto scroll = [&](float y) {
        t->setContentOffset({0, y});
        step(2);
    };
    EXPECT_EQ(lit(), std::vector<int>{1});
    // The second pass repeats the trip with widgets that have already served other entries, which
    // would show a frame left over from an earlier use.
    for (int pass = 0; pass < 2; ++pass) {
        // The maximum offset is the far end of the list, where entry 1 has no widget. A frame seen
        // here would belong to a reused widget that was not reset.
        scroll(tv->maxContainerOffset().y);
        EXPECT_EQ(lit(), std::vector<int>{});
        scroll(tv->minContainerOffset().y);
        EXPECT_EQ(lit(), std::vector<int>{1});
    }
    // Moving the selection has to clear the frame of entry 1 as well as set that of entry 2, hence
    // the comparison with the whole list of framed rows.
    pressButton(std::dynamic_pointer_cast<plat::Widget>(t->getModelByIndex(2)->findByName("modelimg")));
    step();
    EXPECT_EQ(lit(), std::vector<int>{2});
}

// The upper arrow goes back toward the first row, the lower one on toward later rows.
TEST_F(Achieve, TheArrowsAboveAndBelowTheListStepBackAndForward) {
    openScreen();
    auto t = longList(30);
    ASSERT_TRUE(t);
    auto tv = t->getTableView();
    const float top = tv->minContainerOffset().y;  // the first rows in view
    ASSERT_EQ(tv->getContentOffset().y, top);
    // Returns the offset after the scroll has had 0.3 seconds to run. The offset grows toward
    // later rows, so a larger result means further down the list.
    auto press = [&](const char* arrow) {
        EXPECT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(find(arrow)))) << arrow;
        advance(0.3);
        return tv->getContentOffset().y;
    };
    const char* up = "btn_arrow_left";
    const char* down = "btn_arrow_right";
    // Pressing up at the very start must leave the offset exactly where it was; the press itself
    // still counts as delivered.
    EXPECT_EQ(press(up), top) << "nothing before the first row";
    const float once = press(down);
    EXPECT_GT(once, top);
    const float twice = press(down);
    EXPECT_GT(twice, once);
    // Only the direction is compared here, so the length of a step can change without breaking the
    // test.
    EXPECT_LT(press(up), twice);
}

// The go-to button needs a target, an unfinished count and no preview; a "btn" holding the text
// "null" counts as no target. Otherwise the activation button is shown, enabled once the count is
// reached, until the achievement is activated and both buttons are gone. The shown count stops at
// the need, so 7 of 5 reads 5/5, and a missing count reads as 0.
TEST_F(Achieve, TheDetailShowsGoToActivationAndProgressByItsFields) {
    openScreen();
    struct Case {
        const char* fields;
        bool go, activation, enabled, need, finish;
        const char* progress;  // "" for a preview
    } cases[] = {
        {R"("curNum":2,"num":5)", false, true, false, true, false, "[(|fff843][2|ff0000][/5|00ff00][)|fff843]"},
        {R"("curNum":2,"num":5,"btn":"null")", false, true, false, true, false, "[(|fff843][2|ff0000][/5|00ff00]"},
        {R"("curNum":2,"num":5,"btn":"npc1")", true, false, false, false, false, "[(|fff843][2|ff0000][/5|00ff00]"},
        {R"("curNum":2,"num":5,"btn":"npc1","preShow":1)", false, true, false, true, false, ""},
        {R"("curNum":7,"num":5,"btn":"npc1")", false, true, true, true, true, "[(|fff843][5|00ff00][/5|00ff00][)|fff843]"},
        {R"("num":5)", false, true, false, true, false, "[(|fff843][0|ff0000]"},
        {R"("curNum":5,"num":5,"activate":true)", false, false, true, false, true, "[(|fff843][5|00ff00]"},
    };
    for (const auto& c : cases) {
        // The common fields come first and the case's fields complete the object, so each case
        // varies only what decides the buttons and the progress.
        detail(std::string(R"("taskId":8,"completeDesp":"击杀怪物","coin":300,"achieveValue":20,)") + c.fields);
        EXPECT_EQ(shown("btn_go"), c.go) << c.fields;
        EXPECT_EQ(shown("btn_activation"), c.activation) << c.fields;
        EXPECT_EQ(button("btn_activation")->isTouchEnabled(), c.enabled) << c.fields;
        EXPECT_EQ(shown("lbltaskneed"), c.need) << c.fields;
        EXPECT_EQ(shown("img_achieve_finish"), c.finish) << c.fields;
        const std::string rich = richText();
        // rfind at position 0 tests for a prefix: the description has to open the text in its own
        // colour, ahead of any progress.
        EXPECT_EQ(rich.rfind("[击杀怪物|ff7800]", 0), 0u) << rich;
        // The progress is searched for anywhere in the text, so a case may list just the first few
        // elements. A preview must show the description and nothing else.
        if (*c.progress) EXPECT_NE(rich.find(c.progress), std::string::npos) << c.fields << " " << rich;
        else EXPECT_EQ(rich, "[击杀怪物|ff7800]");
    }
    // The last case hides this label, yet its text is still the one made from the 300 coins of the
    // reply.
    EXPECT_EQ(text("lbltaskneed"), "消耗300城战积分");
    EXPECT_EQ(text("cangetjf"), "20");
}

// Both balances count together, each without its fraction: 200 + 100 reaches the price of 300,
// while 299.9 and 0.9 count as 299 + 0 and fall short. Unfinished progress at 4/5 keeps the halo
// away however much money there is.
TEST_F(Achieve, TheActivationHaloNeedsProgressAndBothMoneysTogether) {
    openScreen();
    struct Case {
        double coin, bind;
        const char* progress;
        bool halo;
    } cases[] = {{200, 100, R"("curNum":5,"num":5)", true},
                 {299.9, 0.9, R"("curNum":5,"num":5)", false},
                 {1000, 0, R"("curNum":4,"num":5)", false}};
    for (const auto& c : cases) {
        // The balances are set before the reply, because the halo is read right after the detail
        // has been drawn.
        app::NetClient->mCharacter.mGameMoney = c.coin;
        app::NetClient->mCharacter.mGameMoneyBind = c.bind;
        detail(std::string(R"("taskId":8,"coin":300,)") + c.progress);
        EXPECT_EQ(halo("btn_activation"), c.halo) << c.coin << " " << c.progress;
    }
}

// A press first asks the server whether the money suffices, and only its "moneyenough" leads to
// the activation request. In between, the unlock effect may play, and the request waits for its
// end.
TEST_F(Achieve, MoneyEnoughActivatesAfterTheUnlockEffectOrAtOnce) {
    test::AnimDouble anim;
    // The effect lasts half a second, which gives the test a moment to look at the screen while
    // the request is still held back.
    anim.effect(65400, 0.5f);
    openScreen();
    // Without a current achievement nothing happens.
    reply("PanelAchieve", R"({"cmd":"moneyenough"})");
    EXPECT_TRUE(requests().empty());

    // Task 9 is listed so that task 8 has a row with the next id, whose badge the unlock effect
    // shows.
    list(row(8, 5, 5) + "," + row(9, 0, 5, 0, R"(,"preShow":1)"));
    requests();
    detail(R"("taskId":8,"curNum":5,"num":5,"coin":1)");
    ASSERT_TRUE(press("btn_activation"));
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"checkmoney","taskId":8})")});
    reply("PanelAchieve", R"({"cmd":"moneyenough"})");
    EXPECT_FALSE(shown("btn_activation"));
    EXPECT_FALSE(shown("lbltaskneed"));
    EXPECT_TRUE(shown("unlockLayer"));
    // The badge is that of task 9, the one being unlocked, not of task 8, which is being
    // activated.
    EXPECT_EQ(picture("unlockicon"), "needload/hz9.png");
    EXPECT_TRUE(requests().empty());
    // 0.6 seconds outlast the 0.5 of the effect; its end hides the layer and releases the
    // activation of task 8.
    advance(0.6);
    EXPECT_FALSE(shown("unlockLayer"));
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"activation","taskId":8})")});

    // No row T + 1, or no animation: at once.
    detail(R"("taskId":9,"curNum":5,"num":5)");
    reply("PanelAchieve", R"({"cmd":"moneyenough"})");
    EXPECT_FALSE(shown("unlockLayer"));
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"activation","taskId":9})")});
    // Going back to task 8 brings back the row with the next id, so the missing animation is the
    // only reason left for activating at once.
    anim.none(65400);
    detail(R"("taskId":8,"curNum":5,"num":5)");
    reply("PanelAchieve", R"({"cmd":"moneyenough"})");
    EXPECT_FALSE(shown("unlockLayer"));
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"activation","taskId":8})")});
}

// The shown medal is the one after the current level, held at 12. The next attributes come from
// that medal, while the current ones come from the medal worn: level 12 with item 14500005 still
// reads 50040-100080.
TEST_F(Achieve, TheMedalSectionAtLevelsZeroFiveAndTwelve) {
    // Each figure grows with the level, so the texts reveal which medal they were made from. An
    // attack of 5 to 10 is shown times 10008 as 50040-100080, and 125 * 6 = 750 is shown as 7.50%.
    for (int l = 1; l <= 12; ++l)
        cache({itemscreens::def(14500000 + l, itemscreens::ITEM_TYPE_EQUIP, [l](app::ItemDef& d) {
            d.mName = "足迹" + std::to_string(l);
            d.mDC = l;
            d.mDCMax = 2 * l;
            d.mQieGePres = 125 * l;
            d.mQieGeProb = 50;
        })});
    app::NetClient->mCharacter.mVCoin = 77;
    openScreen();
    std::string names;
    for (int l = 1; l <= 12; ++l) names += std::string(l > 1 ? "," : "") + R"({"name":"级)" + std::to_string(l) + R"("})";
    struct Case {
        int level;
        bool worn;
        const char* caption;
        const char* medal;
        const char* cur1;
        const char* next1;
        const char* next2;
        int reached;
    } cases[] = {
        {0, false, "领取足迹", "足迹1", "", "10008-20016", "1.25%", 0},
        {5, true, "升级足迹", "足迹6", "50040-100080", "60048-120096", "7.50%", 5},
        {12, true, "已满级", "足迹12", "50040-100080", "", "", 12},
        // A level at the end of the int range stays the top medal instead of wrapping.
        {2147483647, true, "已满级", "足迹12", "50040-100080", "", "", 12},
    };
    for (const auto& c : cases) {
        // The worn medal is placed or removed for each case, since an item left over from the case
        // before would fill the current attributes.
        if (c.worn) place({itemscreens::item(app::PanelAchieve::kMedalPosition, 14500005)});
        else app::NetClient->mItems.erase(app::PanelAchieve::kMedalPosition);
        reply("PanelAchieve", R"({"cmd":"updateXunzhang","score":30,"scoreMax":0,"medalLv":)" + std::to_string(c.level) +
                                  R"(,"data":[)" + names + "]}");
        EXPECT_EQ(button("btn_upgrade")->getTitleText(), c.caption) << c.level;
        EXPECT_EQ(text("medalname"), c.medal) << c.level;
        EXPECT_EQ(text("curattr1"), c.cur1) << c.level;
        EXPECT_EQ(text("lblcurattr1"), *c.cur1 ? "物理攻击:" : "") << c.level;
        EXPECT_EQ(text("nextattr1"), c.next1) << c.level;
        EXPECT_EQ(text("nextattr2"), c.next2) << c.level;
        // Counts the medals marked as reached. Level 12 expects all twelve, so each row must be
        // built at that point; a missing one would lower the count.
        int reached = 0;
        for (int l = 1; l <= 12; ++l)
            if (auto r = item("xzList", l)) reached += r->findByName("modelget")->isVisible();
        EXPECT_EQ(reached, c.reached) << c.level;
    }
    EXPECT_EQ(text("lblcoin"), "77");
    auto bar = std::dynamic_pointer_cast<app::UILoadingBar>(find("progressbar"));
    // The reply carried a scoreMax of 0, and the bar shows 100 in its place.
    EXPECT_EQ(bar->getLabel()->getString(), "30/100");
}

// The throttle is shared by the rows of the shop, not kept per item, and a new shop reply clears
// it.
TEST_F(Achieve, BuyPressesWithin250msSendOnceAndANewReloadSendsAtOnce) {
    openScreen();
    // The reply rebuilds the rows; draining the requests afterwards keeps the later comparisons to
    // purchases alone.
    auto shop = [&] {
        reply("PanelAchieve", R"({"cmd":"updateXunzhang","medalLv":1,"medalShop":[
            {"id":1,"name":"经验丹","money":50,"storeId":31,"MoneyKind":102},
            {"id":2,"name":"大经验丹","money":90,"storeId":32,"MoneyKind":7}]})");
        requests();
    };
    auto buy = [&](int row) {
        pressButton(std::dynamic_pointer_cast<plat::Widget>(item("listshop", row)->findByName("modelbtnbuy")));
        step();
    };
    // The parameter is the storeId in a list, not the id of the row, which is why the two numbers
    // are kept apart in the shop data.
    const auto buy31 = req(kScript, R"({"actionid":"buy","param":[31]})");
    const auto buy32 = req(kScript, R"({"actionid":"buy","param":[32]})");
    ASSERT_TRUE(press("btn_buy"));
    // The drawer needs time to slide in before its rows can be pressed.
    advance(0.4);
    shop();
    buy(1);
    // This press follows within the 250 ms and is dropped although it is for another item.
    buy(2);
    EXPECT_EQ(requests(), std::vector<Request>{buy31});
    // 0.3 seconds exceed the limit, so the same press now goes through.
    advance(0.3);
    buy(2);
    EXPECT_EQ(requests(), std::vector<Request>{buy32});
    shop();
    // Hardly any time has passed since the last purchase; the press is sent only because the shop
    // was reloaded in between.
    buy(1);
    EXPECT_EQ(requests(), std::vector<Request>{buy31});
    // The money icons by kind; an unknown kind shows none.
    EXPECT_EQ(std::dynamic_pointer_cast<plat::ImageView>(item("listshop", 1)->findByName("modelcoin"))->getImage().name, "vcoin");
    EXPECT_FALSE(item("listshop", 2)->findByName("modelcoin")->isVisible());
}

TEST_F(Achieve, TheDrawerSlidesAndItsButtonWaitsForTheMove) {
    openScreen();
    auto drawer = find("LayerShop");
    EXPECT_FLOAT_EQ(drawer->getPositionY(), -512);
    ASSERT_TRUE(press("btn_buy"));
    // Disabled while the drawer moves, so a second press cannot reverse it halfway; the button
    // comes back once the drawer has arrived.
    EXPECT_FALSE(button("btn_buy")->isTouchEnabled());
    advance(0.35);
    EXPECT_FLOAT_EQ(drawer->getPositionY(), 0);
    EXPECT_FLOAT_EQ(drawer->getPositionX(), 168);
    EXPECT_TRUE(button("btn_buy")->isTouchEnabled());
    ASSERT_TRUE(press("btn_buy"));
    // The second press runs the same way back, from 0 to the hidden position at -512.
    advance(0.35);
    EXPECT_FLOAT_EQ(drawer->getPositionY(), -512);
}

TEST_F(Achieve, TheRedPointOfTabFiveAndTheGoToButton) {
    openScreen();
    // Just false and a missing field turn the point off. The number 0 turns it on, so the field is
    // not read as a C++ truth value.
    for (auto [body, shows] : std::vector<std::pair<const char*, bool>>{{R"("red":true)", true}, {R"("red":false)", false},
                                                                       {R"("red":0)", true}, {R"("x":1)", false}}) {
        reply("PanelAchieve", std::string(R"({"cmd":"activate",)") + body + "}");
        EXPECT_EQ(red(tabs()->getItemByIndex(5)), shows) << body;
    }
    // Without a current achievement the go-to button sends nothing.
    ASSERT_TRUE(press("btn_activation"));
    EXPECT_TRUE(requests().empty());
    // The detail makes task 12 the current achievement, and its target with 1 of 5 done brings up
    // the go-to button.
    detail(R"("taskId":12,"curNum":1,"num":5,"btn":"npc")");
    ASSERT_TRUE(press("btn_go"));
    step();
    EXPECT_EQ(requests(), std::vector<Request>{req(kScript, R"({"actionid":"btn_go","taskId":12})")});
    // Sending the request also closes the screen.
    EXPECT_FALSE(isOpen(kOpen));
}

TEST_F(Achieve, PictureNamesThatAreNoPlainFileNamesLoadNothing) {
    openScreen();
    // The four backslashes pass through two layers of escaping: C++ leaves two and JSON leaves
    // one, so the name that arrives is a\b.
    for (const char* bad : {"../etc/x", "/abs", "a\\\\b", ""}) {
        detail(std::string(R"("taskId":1,"huizhang":")") + bad + R"(","jiangli":")" + bad + R"(")");
        // A refused name must not lead to any path under needload/. The test does not demand a
        // particular picture in its place.
        EXPECT_EQ(picture("imgachieve").find("needload/"), std::string::npos) << bad;
        EXPECT_EQ(picture("taskinfobg").find("needload/"), std::string::npos) << bad;
    }
    // Plain names still load after the refused ones, with the folder and the .png ending added by
    // the screen.
    detail(R"("taskId":1,"huizhang":"hz1","jiangli":"jl1")");
    EXPECT_EQ(picture("imgachieve"), "needload/hz1.png");
    EXPECT_EQ(picture("taskinfobg"), "needload/jl1.png");
}

TEST_F(Achieve, TheScoreNotesShowWhileHeld) {
    openScreen();  // the host records the alert events
    // Returns the alert events from index `from` onward. The min keeps the start within the list
    // if it is shorter than expected.
    auto since = [&](size_t from) {
        const auto all = events(app::EVENT_PANEL_ON_ALERT);
        return std::vector<Value>(all.begin() + long(std::min(from, all.size())), all.end());
    };
    size_t seen = events(app::EVENT_PANEL_ON_ALERT).size();
    const auto at = plat::testing::centreOf(*find("Text_64"));
    // Start and end are the same point, so this is a touch that stays down without moving.
    plat::testing::dragWithoutRelease(at, at, 1);
    auto held = since(seen);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]["panel"].toString(), "tips");
    const Value& lines = held[0]["infoTable"];
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.at1(1).toString(), "<font color=#E7BA52 size=18>积分说明</font>");
    EXPECT_EQ(lines.at1(2).toString(), "1.\t增加角色属性");
    EXPECT_EQ(lines.at1(3).toString(), "2.\t经验可通过商城购买");
    seen += held.size();
    plat::testing::release(at);
    auto released = since(seen);
    // Letting go sends exactly one more event, which hides the alerts instead of naming the tips
    // panel again.
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0]["panel"].toString(), "all");
    EXPECT_FALSE(released[0]["visible"].asBool());
}

}  // namespace
}  // namespace dressuptest
