// The head box: combat power, buff grid and card, level notice, preview and slides.
#include "src/app/hud/UILeftTop.h"

#include "platform/native/ghost_manager.h"
#include "platform/native/world_constants.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "protocol/message_table.h"
#include "src/app/hud/UIScrollFight.h"
#include "src/app/hud/head_buffs.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/hud/corner_fixture.h"

namespace corner_hud {
namespace {

using app::UILeftTop::fightText;

// Name and icon are fixed, so the cases differ only by kind (ui), sort key (uisort) and
// description.
plat::Value buffDef(int ui, int uisort, const std::string& desp = "desc") {
    plat::Value d = plat::Value::map();
    d.set("name", "buff");
    d.set("icon", "buff_icon");
    d.set("desp", desp);
    d.set("ui", ui);
    d.set("uisort", uisort);
    return d;
}

// Each test gets a newly built head box on its shipped layout. Most of them change the client's
// data first and then raise the event that makes the box read it.
class HeadBox : public CornerHudTest {
protected:
    void SetUp() override {
        CornerHudTest::SetUp();
        root = build("LTPart", app::UILeftTop::init_ui);
    }
    // Clearing mNetBuff directly tells the box nothing; this event for the own id is what brings
    // the grid and the count up to date.
    void buffsChanged() { raise("EVENT_BUFF_CHANGE", {{"srcId", plat::Value(kSelf)}}); }
    // The card's text as shown, markup resolved.
    std::string cardText() {
        auto rich = find<app::UIRichLabel>(root, "richDesp");
        if (!rich || !rich->richlabel) return "";
        // Only element texts are joined, so colours and line breaks drop out of the result. A
        // missing label gives the same empty string as a label without content.
        std::string out;
        for (const auto& e : rich->richlabel->getElements()) out += e.text;
        return out;
    }
    plat::WidgetPtr root;
};

TEST_F(HeadBox, CombatPowerIsShownTimesTheFactorIn64Bits) {
    // The factor is 10008. 300000 * 10008 = 3002400000 is above 2147483647, the largest signed
    // 32-bit value, so a product taken in 32 bits would fail here.
    struct Case {
        int64_t n;
        const char* shown;
    } cases[] = {{1, "10008"}, {300000, "3002400000"}, {0, "0"}};
    for (const Case& c : cases) {
        app::UILeftTop::freshFight(c.n);
        EXPECT_EQ(fightText(), c.shown) << c.n;
    }
    // This is the second way in: the figure comes from the character record when the attribute
    // event arrives, not from a direct call. 250000 * 10008 is again beyond 32 bits.
    app::NetClient->mCharacter.mFightPoint = 250000;
    raise("EVENT_ATTRIBUTE_CHANGE");
    EXPECT_EQ(fightText(), "2502000000");
}

TEST_F(HeadBox, TheGridAndItsBackgroundFollowTheBuffCount) {
    // The sizes fit five cells to a row, 33 units a cell and a margin of 3: five buffs give 5 * 33
    // + 3 = 168 by 33 + 3 = 36, the sixth starts a second row at 2 * 33 + 3 = 69, and none leaves
    // just the 3 by 3 margin.
    struct Case {
        int buffs;
        float width, height;
    } cases[] = {{0, 3, 3}, {5, 168, 36}, {6, 168, 69}};
    auto status = find<plat::Button>(root, "btn_main_buff");
    auto bg = find(root, "buff_content");
    auto grid = find(root, "buffList");
    for (const Case& c : cases) {
        app::NetClient->mNetBuff.clear();
        for (int i = 1; i <= c.buffs; ++i) addBuff(100 + i, buffDef(11, i));
        buffsChanged();
        EXPECT_EQ(status->getTitleText(), "状态" + std::to_string(c.buffs));
        EXPECT_FLOAT_EQ(bg->getContentSize().width, c.width) << c.buffs;
        EXPECT_FLOAT_EQ(bg->getContentSize().height, c.height) << c.buffs;
    }
    // A buff whose definition says it is not shown does not count.
    addBuff(200, buffDef(10, 0));
    buffsChanged();
    EXPECT_EQ(status->getTitleText(), "状态6");
    app::NetClient->mNetBuff.clear();
    buffsChanged();
    // With no buffs left, a tap on the status button must not open the grid or its background.
    tapOn(status);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_FALSE(bg->isVisible());
}

TEST_F(HeadBox, TheLastBuffEndingWhileOpenHidesTheGridAndShrinksItsBackground) {
    addBuff(101, buffDef(11, 1));
    buffsChanged();
    tapOn(find(root, "btn_main_buff"));
    ASSERT_TRUE(find(root, "buffList")->isVisible());
    // The grid is open at this point, so the refresh itself has to close it; no second tap does
    // it. The background stays visible but shrinks to its bare margin of 3 by 3.
    app::NetClient->mNetBuff.clear();
    buffsChanged();
    EXPECT_FALSE(find(root, "buffList")->isVisible());
    auto bg = find(root, "buff_content");
    EXPECT_TRUE(bg->isVisible());
    EXPECT_FLOAT_EQ(bg->getContentSize().width, 3);
    EXPECT_FLOAT_EQ(bg->getContentSize().height, 3);
}

TEST_F(HeadBox, MyBuffsComeInTheirSortOrder) {
    addBuff(7, buffDef(11, 30));
    addBuff(8, buffDef(11, 10));
    addBuff(9, buffDef(11, 20));
    // This definition is a string instead of a map, so the list must leave the buff out rather
    // than read fields from it.
    addBuff(10, plat::Value("not a definition"));
    std::vector<int> ids;
    for (const auto* b : app::UILeftTop::getMyBuff()) ids.push_back(b->buffId);
    // The sort keys 30, 10 and 20 belong to ids 7, 8 and 9, so ascending keys give 8, 9, 7.
    // Neither insertion order nor id order would pass.
    EXPECT_EQ(ids, (std::vector<int>{8, 9, 7}));
    EXPECT_FALSE(app::UILeftTop::getMyBuff(10));
}

TEST_F(HeadBox, ATimedBuffCountsDownOnItsCard) {
    defineBuff(301, "加速", 11, 1);
    // The definition has to be registered first, since it is read back here by id. The 65 seconds
    // left read as 1 minute 5 seconds on the card.
    addBuff(301, plat::NetCC::instance().getBuffDef(301), 65);
    ASSERT_TRUE(plat::NetCC::instance().getBuffDef(301).isMap());
    app::head_buffs::showBuffDesp(kSelf, 301);
    EXPECT_TRUE(find(root, "buffLayer")->isVisible());
    EXPECT_EQ(cardText(), "加速剩余时间：1分5秒");
    // Slightly over one second makes the countdown pass one whole second, from 65 to 64, without
    // reaching the next.
    seconds(1.1);
    EXPECT_EQ(cardText(), "加速剩余时间：1分4秒");
    // Zero for both ids is the call that hides the card.
    app::head_buffs::showBuffDesp(0, 0);
    EXPECT_FALSE(find(root, "buffLayer")->isVisible());
}

TEST_F(HeadBox, TheCardShowsWhileAFingerRestsOnAGridIcon) {
    defineBuff(302, "护身", 41, 1);
    // For kind 41 the 5000 appears as remaining blood, not as a time.
    addBuff(302, plat::NetCC::instance().getBuffDef(302), 5000);
    buffsChanged();
    tapOn(find(root, "btn_main_buff"));
    // The grid has to be open before its cell can be touched. The only buff is found at index 1.
    auto cell = find<app::UITableView>(root, "buffList")->getModelByIndex(1);
    ASSERT_TRUE(cell);
    const plat::Vec2 at = plat::testing::centreOf(*cell->findByName("icon"));
    touch(plat::TouchPhase::Began, at);
    EXPECT_TRUE(find(root, "buffLayer")->isVisible());
    EXPECT_EQ(cardText(), "护身剩余血量：5000");
    // The card lasts only as long as the touch: lifting the finger on the same spot hides it
    // again.
    touch(plat::TouchPhase::Ended, at);
    EXPECT_FALSE(find(root, "buffLayer")->isVisible());
}

TEST_F(HeadBox, CardTextsInsertValuesAndKeepPercentSigns) {
    app::NetBuff rec;
    // Kind 41 prints this field as the blood left, while kind 11 prints the separate seconds
    // argument, and with 0 seconds keeps its label with an empty value. Kind 21 adds no line at
    // all.
    rec.timeRemain = 5000;
    struct Case {
        int ui;
        int left;
        const char* text;
    } cases[] = {
        {41, 0, "回复10%<br>剩余血量：<font color=#00ff00>5000</font>"},
        {11, 65, "回复10%<br>剩余时间：<font color=#00ff00>1分5秒</font>"},
        {11, 0, "回复10%<br>剩余时间：<font color=#00ff00></font>"},
        {21, 65, "回复10%"},
    };
    // The "10%" in the description has to come through unchanged, which it would not if the text
    // were used as a format string.
    for (const Case& c : cases) EXPECT_EQ(app::head_buffs::cardText(buffDef(c.ui, 0, "回复10%"), rec, c.left), c.text);
}

TEST_F(HeadBox, OnlyARisenLevelGivesTheNotice) {
    // The avatar starts at level 5.
    for (int level : {35, 35, 20}) raise("EVENT_LEVEL_CHANGE", {{"level", plat::Value(level)}});
    // Of the three events only the first is a rise, from 5 to 35. The repeated 35 and the drop to
    // 20 give no notice, yet the label below still follows the drop.
    EXPECT_EQ(alertCount("恭喜您升级到35级|post"), 1u);
    EXPECT_EQ(alertCount("恭喜您升级到20级|post"), 0u);
    EXPECT_EQ(find<plat::Text>(root, "lblLevel")->getString(), "20");
}

TEST_F(HeadBox, PreviewDescriptionsByConditionKind) {
    struct Case {
        const char* kind;
        const char* frame;
    } cases[] = {{"level", "preview_shortdesp_level"},     {"upgrade", "preview_shortdesp_upgrade"},
                 {"recycle", "preview_shortdesp_recycle"}, {"mon", "preview_shortdesp_kill"},
                 {"boss", "preview_shortdesp_kill"},       {"other", nullptr}};
    for (const Case& c : cases) {
        // An unknown kind gives an empty optional. Where a frame is expected, value_or turns a
        // missing one into a failed comparison instead of a null string.
        auto frame = app::UILeftTop::previewDespFrame(c.kind);
        if (c.frame) EXPECT_STREQ(frame.value_or(""), c.frame) << c.kind;
        else EXPECT_FALSE(frame) << c.kind;
    }
}

TEST_F(HeadBox, TheGainLabelFliesInThenTheCounterRollsToTheNewFigure) {
    // The new figure is the sum of both arguments: (10 + 95) * 10008 = 1050840.
    app::UILeftTop::fightChange(10, 95);
    auto label = root->getChildByName("sprite_bg_1000");
    ASSERT_TRUE(label);
    seconds(1.1);  // the flight
    EXPECT_TRUE(app::UIScrollFight::isRunning());
    seconds(0.3);  // two columns of one step each
    EXPECT_FALSE(app::UIScrollFight::isRunning());
    EXPECT_EQ(fightText(), "1050840");
    EXPECT_FALSE(root->getChildByName("sprite_bg_1000"));
}

TEST_F(HeadBox, ThePreviewIconFollowsTheLastReply) {
    auto reply = [this](const std::string& json) {
        // The stored reply is replaced before the event is raised, so a handler that reads
        // previewData finds the new one.
        app::NetClient->previewData = plat::Value::fromJson(json).value_or(plat::Value());
        raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value("equippreview")}, {"data", plat::Value(json)}});
        step(3);
    };
    reply(R"({"show":true,"showEquip":10001,"condition":{"mType":"level","num":60}})");
    auto icon = find(root, "previewIcon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(find<plat::Text>(icon, "lblNeedLevel")->getString(), "60");
    EXPECT_EQ(find<plat::ImageView>(icon, "item")->getImage().name, "picicon/10001.png");
    // It sits below the head box: the status button stays tappable.
    auto status = find<plat::Button>(root, "btn_main_buff");
    addBuff(101, buffDef(11, 1));
    buffsChanged();
    tapOn(status);
    EXPECT_TRUE(find(root, "buffList")->isVisible());
    tapOn(status);
    // The item here is not a number, so its picture is hidden and no image path is made from it.
    // The condition has no level either, which hides that label, and "boss" picks the kill frame.
    reply(R"({"show":true,"showEquip":"../../x","condition":{"mType":"boss"}})");
    EXPECT_FALSE(find(icon, "item")->isVisible());
    EXPECT_FALSE(find(icon, "lblNeedLevel")->isVisible());
    EXPECT_EQ(find<plat::ImageView>(icon, "imgShortDesp")->getImage().name, "preview_shortdesp_kill");
    tapOn(icon);
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "panel_equippreview");
    reply(R"({"show":false})");
    EXPECT_FALSE(root->findByName("previewIcon"));
}

TEST_F(HeadBox, ModeSlidesMoveOnlyBoxesShortOfTheirTarget) {
    auto box = find(root, "box_left_top");
    auto simple = find(root, "box_simple_head");
    ASSERT_FLOAT_EQ(box->getPositionX(), 10);
    // The box starts at 10 and is still on its way left after 0.25 s. The next event turns it
    // round there, and it comes to rest at 0, not at the 10 it had in the layout.
    raise("EVENT_SWITCH_UI_MODE", {{"mode", plat::Value(100)}});
    seconds(0.25);
    EXPECT_LT(box->getPositionX(), 10);
    EXPECT_GT(box->getPositionX(), -500);
    raise("EVENT_SWITCH_UI_MODE", {{"mode", plat::Value(101)}});  // mid-slide: back from where it is
    seconds(0.6);
    EXPECT_FLOAT_EQ(box->getPositionX(), 0);
    EXPECT_FLOAT_EQ(simple->getPositionX(), -500);
    // Mode 7 is neither of the two modes used above, so the box has to stay where it is.
    raise("EVENT_SWITCH_UI_MODE", {{"mode", plat::Value(7)}});
    seconds(0.6);
    EXPECT_FLOAT_EQ(box->getPositionX(), 0);
}

// Builds the message as it arrives: the id as a short, then ghost id, power and maximum as ints in
// that order. ParseMsg gets a second buffer made from the bytes, so it reads from the start.
void powerMessage(int id, int power, int maxPower) {
    plat::ByteArray b;
    b.writeShort(plat::msg::cNotifyPowerChange);
    for (int v : {id, power, maxPower}) b.writeInt(v);
    plat::ByteArray in(b.bytes());
    app::NetClient->ParseMsg(in);
}

// The bar follows the own ghost's inner power, from the message and from a plain record.
TEST_F(HeadBox, TheInnerPowerBarFollowsOnlyTheOwnGhost) {
    auto* g = plat::CCGhostManager::instance().getMainAvatar();
    ASSERT_TRUE(g);
    const int self = g->NetAttr(plat::world::net_id).asInt();
    auto bar = find<app::UILoadingBar>(root, "img_simple_inner_power");
    ASSERT_TRUE(bar);
    powerMessage(self, 30, 120);
    EXPECT_DOUBLE_EQ(bar->getPercent(), 25);
    // 30 of 120 made 25 percent. This message would make 90, but it names another ghost, so the
    // bar has to stay at 25.
    powerMessage(self + 1, 90, 100);
    EXPECT_DOUBLE_EQ(bar->getPercent(), 25);
    // The event carries the same figures without a network message: 50 of 100 moves the bar to 50.
    raise("EVENT_INNERPOWER_CHANGE", {{"srcId", plat::Value(self)}, {"power", plat::Value(50)}, {"maxPower", plat::Value(100)}});
    EXPECT_DOUBLE_EQ(bar->getPercent(), 50);
}

}  // namespace
}  // namespace corner_hud
