// The guardian screen: slot colours, the new-skill popup and the icon flight on the
// frame clock, the tip box, the summon gate and the swap taken back, the purchase rows
// and dialogs, money while hidden, the purchase halos, the fight power and the look.
#include "platform/ui/sprite.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/PanelHuWei.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/companions/companions_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace companions {
namespace {

using app::PanelHuWei;

constexpr char kPath[] = "gui.PanelHuWei.handlePanelData";

class Guardian : public CompanionHost {
protected:
    // Rebirth 5 is the level the summon gate asks for, so the gate is open unless a test passes a
    // lower one.
    std::shared_ptr<PanelHuWei> openScreen(int rebirth = 5) {
        player(app::Const::JOB_ZS, rebirth);
        open("extend_mars");
        return module<PanelHuWei>("extend_mars");
    }
    void update(const std::string& fields) { push("PanelHuWei", R"({"cmd":"updateHuWei")" + fields + "}"); }
    // A missing icon is left out just like a grey one, so the expected lists also show that the
    // coloured icons exist.
    std::vector<int> coloured() {
        std::vector<int> out;
        for (int i = 1; i <= 10; ++i) {
            auto icon = plat::widgetCast<plat::ImageView>(find("skillIcon" + std::to_string(i)));
            if (icon && !icon->getRenderer()->isGrey()) out.push_back(i);
        }
        return out;
    }
    // Holds slot `i` down, runs `check`, lets go.
    void holdSlot(int i, const std::function<void()>& check) {
        auto bg = find("skillBg" + std::to_string(i));
        ASSERT_TRUE(bg);
        const plat::Vec2 at = plat::testing::centreOf(*plat::widgetCast<plat::Widget>(bg));
        plat::testing::dragWithoutRelease(at, at, 1);
        step();
        // Runs with the finger still down, as the tip hides on release. An ASSERT that fails
        // inside the callback leaves only the callback, so the release below still happens.
        check();
        plat::testing::release(at);
        step();
    }
};

// Slots up to curJie are coloured, and a skillNum beyond it colours that slot as well, so stage 3
// with skill 5 gives 1, 2, 3, 5. The extra slot does not last: the reply with skillNum 0 takes it
// away again.
TEST_F(Guardian, SlotColoursFollowTheStageTheLearnedSkillAndARunningPopup) {
    auto m = openScreen();
    ASSERT_TRUE(m);
    EXPECT_EQ(actions(kPath), std::vector<std::string>{"reqPanelData"});
    update(R"(,"name":"魔娃","curJie":3)");
    EXPECT_EQ(coloured(), (std::vector<int>{1, 2, 3}));
    update(R"(,"name":"魔娃","curJie":3,"skillNum":5)");
    EXPECT_EQ(coloured(), (std::vector<int>{1, 2, 3, 5}));
    update(R"(,"name":"魔娃","curJie":3,"skillNum":0)");
    EXPECT_EQ(coloured(), (std::vector<int>{1, 2, 3}));
    update(R"(,"name":"灵动魔娃","curJie":3)");  // a new name: the popup for slot 3 runs
    // The next two checks hold only during the popup's run, so the test stops here if it did not
    // start.
    ASSERT_TRUE(m->animating());
    update(R"(,"name":"灵动魔娃","curJie":3)");
    EXPECT_EQ(coloured(), (std::vector<int>{1, 2})) << "while the popup runs the new slot stays grey";
    // Slot 3 has its colour back, as this reply names 5 as the skill; 5 lies beyond the stage and
    // stays grey during the run.
    update(R"(,"name":"灵动魔娃","curJie":3,"skillNum":5)");
    EXPECT_EQ(coloured(), (std::vector<int>{1, 2, 3})) << "nor is the learned slot forced";
}

// The popup needs a name that differs from the recorded one and a slot from 1 to 10. The slot is
// skillNum, or curJie when skillNum is absent: the third reply has curJie 4 alone and opens slot
// 4, a later one has skillNum 2 and opens slot 2 at the same stage.
TEST_F(Guardian, ANewNameOpensThePopupAndTheIconFliesToItsSlot) {
    auto m = openScreen();
    ASSERT_TRUE(m);
    update(R"(,"name":"魔娃","curJie":3,"skillNum":3)");
    EXPECT_FALSE(m->popup()) << "the first reply only records the name";
    update(R"(,"name":"魔娃二","curJie":3,"skillNum":0)");
    EXPECT_FALSE(m->popup()) << "skillNum 0 opens nothing";
    EXPECT_FALSE(m->animating());
    update(R"(,"name":"魔娃三","curJie":4)");
    ASSERT_TRUE(m->popup());
    EXPECT_TRUE(m->popup()->isVisible());
    auto popupName = [&m] { return plat::widgetCast<plat::Text>(m->popup()->findByName("skillName"))->getString(); };
    EXPECT_EQ(popupName(), "【增伤】");
    EXPECT_TRUE(m->animating());
    EXPECT_EQ(find("flyIcon")->getPosition(), plat::Vec2(300, 321));
    // The checks at 6.9 s and 7.1 s lie on both sides of the popup's 7 s.
    advance(6.9);
    EXPECT_TRUE(m->popup()->isVisible());
    advance(0.2);
    EXPECT_FALSE(m->popup()->isVisible()) << "untouched, it hides after 7 s";
    // The run does not end with the popup: the icon still has to fly to its slot, and animating()
    // stays true until it is there.
    EXPECT_TRUE(m->animating());
    advance(0.5);
    EXPECT_FALSE(m->animating());
    // The target is read from the slot itself, so the check holds if the layout moves the slots.
    EXPECT_EQ(find("flyIcon")->getPosition(), find("skillBg4")->getPosition());

    update(R"(,"name":"魔娃四","curJie":4,"skillNum":2)");
    ASSERT_TRUE(m->popup()->isVisible());
    EXPECT_EQ(popupName(), "【增防】");
    // The tap cuts the 7 s short; half a second then covers the flight, as it did after the timed
    // hiding.
    ASSERT_TRUE(tap("box_new_skill"));
    step(2);
    EXPECT_FALSE(m->popup()->isVisible()) << "a tap hides it and starts the flight";
    advance(0.5);
    EXPECT_FALSE(m->animating());
    EXPECT_EQ(find("flyIcon")->getPosition(), find("skillBg2")->getPosition());
    update(R"(,"name":"魔娃五","curJie":4,"skillNum":11)");
    EXPECT_FALSE(m->popup()->isVisible()) << "a slot outside 1 to 10 opens nothing";
}

// A slot opens when the stage reaches its number: at stage 6 slot 7 still asks for level 7, and at
// stage 7 it reads as active. Before the first reply stage 1 is assumed, so slot 1 is active and
// slot 2 is not.
TEST_F(Guardian, TheTipBoxStandsBesideTheSlotAndTellsWhenItOpens) {
    auto m = openScreen();
    ASSERT_TRUE(m);
    holdSlot(1, [this] { EXPECT_EQ(text("skillOpen"), "该技能已经成功激活") << "before any reply: stage 1"; });
    holdSlot(2, [this] { EXPECT_EQ(text("skillOpen"), "魔娃品阶提升值至2级开启"); });
    update(R"(,"name":"魔娃","curJie":6)");
    holdSlot(7, [this] {
        auto box = find("box_skill_tip");
        auto slot = plat::widgetCast<plat::Widget>(find("skillBg7"));
        ASSERT_TRUE(box->isVisible());
        // For slot 7 the box ends at the slot's left edge: back by half the slot's width from its
        // centre, then by the box's own width. For slot 2 it starts at the right edge instead.
        EXPECT_FLOAT_EQ(box->getPositionX(), slot->getPositionX() - slot->getContentSize().width / 2 - box->getContentSize().width);
        EXPECT_EQ(text("skillOpen"), "魔娃品阶提升值至7级开启");
        EXPECT_EQ(text("skillDesp"), "无视防御攻击");
    });
    EXPECT_FALSE(shown("box_skill_tip")) << "the release hides it";
    holdSlot(2, [this] {
        auto slot = plat::widgetCast<plat::Widget>(find("skillBg2"));
        EXPECT_FLOAT_EQ(find("box_skill_tip")->getPositionX(), slot->getPositionX() + slot->getContentSize().width / 2);
    });
    update(R"(,"name":"魔娃","curJie":7)");
    holdSlot(7, [this] { EXPECT_EQ(text("skillOpen"), "该技能已经成功激活"); });
}

// The tap swaps the buttons at once, and without a reply the swap is undone after 5 s. The gate is
// tested at the tap, not on opening: the same open screen refuses at rebirth 4 and summons at 5.
TEST_F(Guardian, SummonNeedsRebirthFiveAndARefusalTakesTheSwapBack) {
    auto m = openScreen(4);
    ASSERT_TRUE(m);
    update(R"(,"name":"魔娃","curJie":1,"state":0)");
    requests();
    ASSERT_TRUE(tap("btnZhaoHuan"));
    step(2);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(alerts().back(), "转生达到5级，开启此功能！");
    EXPECT_TRUE(shown("btnZhaoHuan"));

    player(app::Const::JOB_ZS, 5);
    ASSERT_TRUE(tap("btnZhaoHuan"));
    step(2);
    auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_JSON(sent[0].second, R"({"actionid":"reqZhaoHuan","params":{}})");
    EXPECT_TRUE(shown("btnZhaoHui"));
    EXPECT_FALSE(shown("btnZhaoHuan"));
    EXPECT_TRUE(shown("img_light")) << "the light follows the replies only";
    advance(5.1);
    EXPECT_TRUE(shown("btnZhaoHuan")) << "no reply within 5 s: back to summon";
    EXPECT_FALSE(shown("btnZhaoHui"));

    ASSERT_TRUE(tap("btnZhaoHuan"));
    step(2);
    advance(1);
    push("PanelHuWei", R"({"cmd":"huWeiZhaoHuan"})");
    // Six seconds after the tap, past the 5 s limit: the reply that came after one second has
    // called off the swap back.
    advance(5);
    EXPECT_TRUE(shown("btnZhaoHui"));
    EXPECT_FALSE(shown("img_light"));
}

// The look is worked out from the row alone, so no screen is needed. A bvcion above 0 is preferred
// to vcion, as 20 over 50; 0 or absent falls back to vcion. The remaining count is maxNum less
// con, 5 - 3 = 2. A row without con gets no such line, while con 0 gives 5/5.
TEST(GuardianRows, PriceIconAndRemainingLine) {
    struct Case {
        const char* row;
        const char* icon;
        const char* price;
        // No value means no line at all, which is not the same as a line with an empty text.
        std::optional<std::string> left;
    } cases[] = {
        {R"({"bvcion":0,"vcion":50,"maxNum":5})", "vcoin", "50", std::nullopt},
        {R"({"bvcion":20,"vcion":50,"maxNum":5,"con":3})", "vcoin_bind", "20", "剩余：2/5"},
        {R"({"vcion":50,"maxNum":5,"con":0})", "vcoin", "50", "剩余：5/5"},
    };
    for (const Case& c : cases) {
        const auto look = PanelHuWei::buyRowLook(npctest::json(c.row));
        EXPECT_EQ(look.icon, c.icon) << c.row;
        EXPECT_EQ(look.price, c.price) << c.row;
        EXPECT_EQ(look.left, c.left) << c.row;
    }
}

// The owned line joins the server's item name and count into markup: both are plain texts,
// so a tag in them shows as written and neither colours nor links anything.
TEST_F(Guardian, TheOwnedLineShowsTheServersTextsAsWritten) {
    auto m = openScreen();
    ASSERT_TRUE(m);
    ASSERT_TRUE(tap("btnBuyExp"));
    step(2);
    struct Case {
        const char* itemName;
        const char* num;
        const char* shown;
    } cases[] = {
        {"战神经验珠(小)", "4", "拥有战神经验珠(小)：4"},
        {"<font color=#ff0000>红</font>", "4", "拥有＜font color=#ff0000＞红＜/font＞：4"},
        {"<a href='event:local_goto_1_2_3'>链</a>", "<br>9", "拥有＜a href='event:local_goto_1_2_3'＞链＜/a＞：＜br＞9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemName);
        // Built as a value and then written out as JSON, so that quotes in a case's texts are
        // escaped and reach the screen unchanged.
        push("PanelHuWei", Value(plat::ValueMap{{"cmd", "senderExpData"},
                                                {"ownData", plat::ValueMap{{"itemName", c.itemName}, {"num", c.num}}},
                                                {"data", plat::ValueList{}}})
                               .toJson());
        auto exp = m->expDialog();
        ASSERT_TRUE(exp);
        auto line = std::dynamic_pointer_cast<app::UIRichLabel>(exp->findByName("ownLine"));
        ASSERT_TRUE(line && line->richlabel);
        std::string shown;
        // A tag taken as markup would show here as an element of another type, as red text, or as
        // missing characters. In the joined text the angle brackets have become their full-width
        // forms, which the label draws as plain characters.
        for (const auto& e : line->richlabel->getElements()) {
            EXPECT_EQ(e.type, plat::RichElement::Type::TEXT);
            EXPECT_NE(e.color, plat::Color3B(0xff, 0, 0));
            shown += e.text;
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// The dialogs treat an empty list differently: the experience dialog keeps its earlier rows, the
// pill dialog empties. The tap for the pills hides the experience dialog at once, before the reply
// comes.
TEST_F(Guardian, TheTwoDialogsToggleAndKeepOrEmptyTheirLists) {
    app::NetClient->mCharacter.mVCoin = 77;
    app::NetClient->mCharacter.mGameMoney = 1234567;
    auto m = openScreen();
    ASSERT_TRUE(m);
    requests();
    const char* rows = R"([{"id":24020001,"name":"经验珠","vcion":10,"bvcion":0,"maxNum":20,"num":1},)"
                       R"({"id":24020001,"name":"经验珠×10","vcion":0,"bvcion":90,"maxNum":5,"con":1,"num":10}])";
    ASSERT_TRUE(tap("btnBuyExp"));
    step(2);
    EXPECT_EQ(actions(kPath), std::vector<std::string>{"reqBuyExpData"});
    // The raw string needs the delimiter x because the item name ends in a round bracket followed
    // by a quote, which would close a plain one.
    push("PanelHuWei", std::string(R"x({"cmd":"senderExpData","ownData":{"itemName":"战神经验珠(小)","num":4},"data":)x") + rows + "}");
    auto exp = m->expDialog();
    ASSERT_TRUE(exp && exp->isVisible());
    EXPECT_EQ(text("lblVcoin"), "77");
    EXPECT_EQ(text("lblMoney"), "1234567");
    auto list = plat::widgetCast<app::UITableView>(exp->findByName("listBuyExp"));
    ASSERT_TRUE(list && list->cellAtIndex(1));
    // The cells count from 0 and the request's index from 1, so the cell at 1 sends 2. Both rows
    // have the same item id, so only the index tells the server which was bought.
    auto buy = plat::widgetCast<plat::Widget>(list->cellAtIndex(1)->findByName("btnBuy"));
    ASSERT_TRUE(pressButton(buy));
    step(2);
    auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_JSON(sent[0].second, R"({"actionid":"reqBuyTheExp","params":{"index":2}})");

    ASSERT_TRUE(tap("btnBuyExp"));
    step(2);
    EXPECT_FALSE(exp->isVisible());
    EXPECT_TRUE(actions(kPath).empty()) << "a showing dialog is only hidden";
    push("PanelHuWei", R"({"cmd":"senderExpData","data":[]})");
    EXPECT_TRUE(exp->isVisible());
    EXPECT_TRUE(list->cellAtIndex(1)) << "an empty list keeps the rows shown before";

    ASSERT_TRUE(tap("btnBuyDan"));
    step(2);
    EXPECT_FALSE(exp->isVisible());
    EXPECT_EQ(actions(kPath), std::vector<std::string>{"reqBuyDanData"});
    push("PanelHuWei", std::string(R"({"cmd":"senderDanData","data":)") + rows + "}");
    auto dan = m->danDialog();
    ASSERT_TRUE(dan && dan->isVisible());
    push("PanelHuWei", R"({"cmd":"senderDanData","data":[]})");
    auto danList = plat::widgetCast<app::UITableView>(dan->findByName("listBuyDan"));
    EXPECT_FALSE(danList->cellAtIndex(0)) << "the pill list empties";

    dan->setVisible(false);
    app::NetClient->mCharacter.mVCoin = 12;
    raise(app::EVENT_GAME_MONEY_CHANGE);
    // Both dialogs are hidden by now, the experience one by the pill button's tap and the pill one
    // by the test. The label is looked up inside each, as both have one of that name.
    for (const auto& d : {exp, dan})
        EXPECT_EQ(plat::widgetCast<plat::Text>(d->findByName("lblVcoin"))->getString(), "12") << "hidden dialogs too";
}

// For the purchase halos 0 means on and 1 means off, and the text "0" counts as the number.
TEST_F(Guardian, HalosFightPowerAndTheLook) {
    auto m = openScreen();
    ASSERT_TRUE(m);
    push("PanelHuWei", R"({"cmd":"updateBtnHalo","haloExp":"0","haloDan":1})");
    EXPECT_TRUE(halo("btnBuyExp"));
    EXPECT_FALSE(halo("btnBuyDan"));
    push("PanelHuWei", R"({"cmd":"updateBtnHalo","haloExp":1,"haloDan":"x"})");
    EXPECT_FALSE(halo("btnBuyExp"));
    EXPECT_FALSE(halo("btnBuyDan")) << "a text that is no number changes nothing";

    // The power figure is found by its type among the button's siblings, so the first bitmap font
    // text there is the one that is read.
    auto power = [this] {
        for (const auto& c : find("btnJinJie")->getParent()->getChildren())
            if (auto t = std::dynamic_pointer_cast<plat::TextBMFont>(c)) return t->getString();
        return std::string("<none>");
    };
    EXPECT_EQ(power(), "0");
    // wgmin 1 and wgmax 2 join to the "1-2" of curGj. The bounds for curWf are absent, so it shows
    // 0.
    update(R"(,"name":"魔娃","curJie":1,"addFightPoint":1234,"clothRes":21001,"curData":{"maxhp":90,"wgmin":1,"wgmax":2})");
    EXPECT_EQ(power(), "1234");
    EXPECT_EQ(text("curHp"), "90");
    EXPECT_EQ(text("curGj"), "1-2");
    EXPECT_EQ(text("curWf"), "0") << "a range needs both bounds";
    EXPECT_EQ(m->bodyLoads(), 1);
    // The body id is the same as before, so nothing is loaded again; the up flag is what sets off
    // the fireworks counted at the end.
    update(R"(,"name":"魔娃","curJie":1,"clothRes":21001,"up":true)");
    EXPECT_EQ(power(), "0") << "absent shows 0";
    EXPECT_EQ(m->bodyLoads(), 1) << "the same id loads once";
    // A text and a fraction are both refused as ids: no load starts, and the sprites are hidden
    // rather than left with an earlier look.
    update(R"(,"name":"魔娃","curJie":1,"clothRes":"../x","weapRes":1.5)");
    EXPECT_EQ(m->bodyLoads(), 1);
    EXPECT_FALSE(m->bodySprite()->isVisible()) << "an id that is no whole number hides the part";
    EXPECT_FALSE(m->weaponSprite()->isVisible());
    int fireworks = 0;
    // Adds 1 for each matching call. One of the three updates above carries the up flag, so one
    // start is expected.
    for (const auto& c : anims->calls()) fireworks += c.id == PanelHuWei::kFireworks;
    EXPECT_EQ(fireworks, 1);
}

}  // namespace
}  // namespace companions
