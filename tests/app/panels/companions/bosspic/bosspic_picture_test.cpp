// The picture page: the tabs' requests at each opening, the arrows and their ends, the
// covers and halos of a picture reply, the red dots, the activation burst and fade-in,
// and the covers' index after an arrow press that the server has not answered yet.
#include "tests/app/panels/companions/bosspic/bosspic_fixture.h"

#include "src/app/panels/companions/bosspic/bosspic_page_pintu.h"

namespace bosspictest {
namespace {

namespace pintu = app::bosspic_pintu;

json picture(int index, json more = json::object()) {
    json j = {{"cmd", "updatePinTuData"}, {"index", index}, {"picName", "p"}, {"bossName", "牛魔王"}};
    j.update(more);
    return j;
}
json ask(const char* action, json params) { return {{"actionid", action}, {"params", std::move(params)}}; }

class Picture : public BossPic {
protected:
    void openPage() {
        openScreen();
        requests(2);  // the build's selection and the opening's
    }
    plat::WidgetPtr w(const std::string& name) { return below(pintu(), name); }
    bool enabled(const std::string& name) { return w(name) && w(name)->isEnabled(); }
    std::string info() { return textOf(w("labBossInfo")); }
};

TEST_F(Picture, EachOpeningAsksAgainForTheRememberedTab) {
    openScreen();
    EXPECT_EQ(requests(2), (std::vector<std::pair<std::string, json>>{
                               {Screen::kPath, ask("reqFristPinTuData", {{"index", 1}})},
                               {Screen::kPath, ask("reqFristPinTuData", {{"index", 1}})}}));
    EXPECT_TRUE(shown(pintu()));
    EXPECT_FLOAT_EQ(w("btnPre")->getRotation(), 180);
    EXPECT_FLOAT_EQ(w("imgRedPre")->getRotation(), 180);
    tab(2);
    EXPECT_EQ(request(), ask("reqLianHunData", json::object()));
    EXPECT_FALSE(shown(pintu()));
    close(Screen::kOpen);
    open(Screen::kOpen);
    EXPECT_EQ(request(), ask("reqLianHunData", json::object()));
    EXPECT_TRUE(shown(lianhun()));
    tab(1);
    EXPECT_EQ(request(), ask("reqFristPinTuData", {{"index", 1}}));
    close(Screen::kOpen);
    // The open request's own fields are not read.
    open(Screen::kOpen, {{"tab", 2}});
    EXPECT_EQ(request(), ask("reqFristPinTuData", {{"index", 1}}));
}

TEST_F(Picture, ArrowsStopAtTheEndsAndFollowTheReplyIndex) {
    struct Case {
        Value index;          // of the reply
        const char* arrow;    // pressed after it
        int shownAfter;       // the picture number shown
        int asked;            // the index asked for, 0: nothing sent
        bool pre, next;       // enabled after the press
    };
    const Case cases[] = {
        {1, "btnPre", 1, 0, false, true},       {1, "btnNext", 2, 2, true, true},
        {19, "btnNext", 19, 0, true, false},    {19, "btnPre", 18, 18, true, true},
        {2, "btnPre", 1, 1, false, true},       {18, "btnNext", 19, 19, true, false},
        {10, "", 10, 0, true, true},
        // An index outside 1-19 or not whole leaves the picture on show.
        {0, "", 10, 0, true, true},             {20, "", 10, 0, true, true},
        {Value("5"), "", 10, 0, true, true},    {2.5, "", 10, 0, true, true},
    };
    openPage();
    for (const Case& c : cases) {
        json r = picture(0);
        r["index"] = json::parse(c.index.toJson());
        reply(r);
        if (*c.arrow) press(w(c.arrow));
        const json expected = ask("reqPinTuData", {{"index", c.asked}});
        if (c.asked) EXPECT_EQ(request(), expected) << c.index.toJson() << " " << c.arrow;
        else nothingSent();
        EXPECT_EQ(textOf(w("labPage")), std::to_string(c.shownAfter) + "/19") << c.index.toJson();
        EXPECT_EQ(enabled("btnPre"), c.pre) << c.index.toJson() << " " << c.arrow;
        EXPECT_EQ(enabled("btnNext"), c.next) << c.index.toJson() << " " << c.arrow;
    }
}

TEST_F(Picture, CoversAndHalosFollowTheReply) {
    struct Case {
        const char* what;
        json picInfo, haveState;
        const char* info;
        bool box;
        std::vector<bool> covered, lit;  // per piece
        bool jiHuoHalo;
    };
    const std::vector<bool> none(9, false), all(9, true);
    const Case cases[] = {
        {"four open, two held", {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 7, 0, 8, 0, 0},
         "牛魔王：4/9", true, {0, 0, 0, 0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 0, 1, 0, 0}, false},
        {"nine open, not activated", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, json::array(), "牛魔王：9/9", true, none, none, true},
        {"activated whatever the pieces say", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, json::array(), "牛魔王：9/9", false, none,
         none, false},
        // Short lists and entries of another kind read 0; entries past 10 are ignored.
        {"short and odd entries", {1, "1", nullptr, 1}, {0, 0, "9", 1}, "牛魔王：2/9", true,
         {0, 1, 1, 0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"entries past ten", {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}, json::array(), "牛魔王：8/9", true,
         {0, 0, 0, 0, 0, 0, 0, 0, 1}, none, false},
    };
    openPage();
    for (const Case& c : cases) {
        reply(picture(3, {{"picInfo", c.picInfo}, {"haveState", c.haveState}}));
        EXPECT_EQ(info(), c.info) << c.what;
        EXPECT_EQ(shown(w("box_mask")), c.box) << c.what;
        EXPECT_EQ(halo(w("btnJiHuo")), c.jiHuoHalo) << c.what;
        for (int i = 1; i <= 9; ++i) {
            auto cover = w("imgMask" + std::to_string(i));
            if (c.box) {
                EXPECT_EQ(shown(cover), bool(c.covered[size_t(i - 1)])) << c.what << " " << i;
            }
            EXPECT_EQ(halo(cover), bool(c.lit[size_t(i - 1)])) << c.what << " " << i;
        }
    }
    // A reply without the lists leaves the covers as they were.
    reply(picture(3, {{"picInfo", {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}}, {"haveState", {0, 0, 0, 0, 7, 0, 0, 0, 0}}}));
    reply(picture(3, {{"bossName", "别人"}}));
    EXPECT_EQ(info(), "牛魔王：4/9");
    EXPECT_TRUE(halo(w("imgMask5")));
}

TEST_F(Picture, ACoverSendsItsMaskIdAndFiguresAreScaled) {
    openPage();
    reply(picture(4, {{"picInfo", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"haveState", {0, 33000012, 0}}, {"dc2", 3},
                      {"mc2", 1e18}, {"sc2", "7"}, {"ac2", -2}, {"mac2", 0}}));
    EXPECT_EQ(textOf(w("labWg")), "30024");
    EXPECT_EQ(textOf(w("labMg")), "9223372036854775807");
    EXPECT_EQ(textOf(w("labDg")), "0");  // a text keeps the label as it was
    EXPECT_EQ(textOf(w("labWf")), "-20016");
    press(w("imgMask2"));
    EXPECT_EQ(request(), ask("repOpenPinTuMask", {{"index", 4}, {"maskid", 33000012}}));
    // A covered piece the player does not hold: no halo, and maskid 0.
    EXPECT_FALSE(halo(w("imgMask3")));
    press(w("imgMask3"));
    EXPECT_EQ(request(), ask("repOpenPinTuMask", {{"index", 4}, {"maskid", 0}}));
    // An open piece's cover is hidden and takes no tap.
    press(w("imgMask1"));
    nothingSent();
}

TEST_F(Picture, ACoverTappedBeforeTheArrowsReplyNamesThePictureOnShow) {
    openPage();
    reply(picture(5, {{"picInfo", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"haveState", {41, 0, 0, 0, 0, 0, 0, 0, 0}}}));
    press(w("btnNext"));
    EXPECT_EQ(request(), ask("reqPinTuData", {{"index", 6}}));
    press(w("imgMask1"));
    EXPECT_EQ(request(), ask("repOpenPinTuMask", {{"index", 5}, {"maskid", 41}}));
    reply(picture(6, {{"picInfo", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"haveState", {61, 0, 0, 0, 0, 0, 0, 0, 0}}}));
    press(w("imgMask1"));
    EXPECT_EQ(request(), ask("repOpenPinTuMask", {{"index", 6}, {"maskid", 61}}));
}

TEST_F(Picture, UseSucceededAndActivationAlwaysAsk) {
    openPage();
    reply(picture(7, {{"picInfo", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}}));
    reply({{"cmd", "pinTuUseSuccessed"}});
    EXPECT_EQ(request(), ask("reqPinTuData", {{"index", 7}}));
    EXPECT_EQ(info(), "牛魔王：2/9");
    press(w("btnJiHuo"));
    EXPECT_EQ(request(), ask("reqJiHuoPictrue", {{"index", 7}}));
    reply(picture(7, {{"picInfo", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}}));
    press(w("btnJiHuo"));
    EXPECT_EQ(request(), ask("reqJiHuoPictrue", {{"index", 7}}));
    press(w("btnBuyTu"));  // hidden and inert
    reply({{"cmd", "another"}});
    reply(picture(8), "PanelOther");
    nothingSent();
    EXPECT_EQ(textOf(w("labPage")), "7/19");
}

TEST_F(Picture, RedDotsMarkPicturesBelowAndAbove) {
    struct Case {
        json redData;
        int index;
        bool pre, next;
    };
    const Case cases[] = {
        {json::array(), 5, false, false},
        {{0, 0, 1}, 5, true, false},
        {{0, 0, 0, 0, 1}, 5, false, false},  // the picture on show itself
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 5, false, true},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 5, false, false},  // past 19
        {{"1", -1, nullptr, 0, 0, 2}, 5, false, true},
        {{1}, 1, false, false},
    };
    openPage();
    for (const Case& c : cases) {
        reply(picture(c.index, {{"redData", c.redData}}));
        EXPECT_EQ(shown(w("imgRedPre")), c.pre) << c.redData.dump();
        EXPECT_EQ(shown(w("imgRedNext")), c.next) << c.redData.dump();
    }
    // An arrow redraws them from the last reply's list.
    reply(picture(5, {{"redData", {0, 0, 0, 0, 0, 1}}}));
    EXPECT_TRUE(shown(w("imgRedNext")));
    press(w("btnNext"));
    press(w("btnNext"));
    EXPECT_TRUE(shown(w("imgRedPre")));
    EXPECT_FALSE(shown(w("imgRedNext")));
    reply(picture(9));  // without the list: no dots
    EXPECT_FALSE(shown(w("imgRedPre")));
}

TEST_F(Picture, TheBurstPlaysForwardThenBackOnASecondSprite) {
    anim->effect(pintu::kBurstEffect, 0.2f);
    openPage();
    reply(picture(2, {{"upSucceed", 0}}));
    ASSERT_EQ(anim->calls().size(), 1u);
    EXPECT_EQ(anim->calls()[0].id, pintu::kBurstEffect);
    EXPECT_EQ(anim->calls()[0].group, 4);
    auto first = screen()->view().burst1.lock();
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->getPositionX(), pintu::kBurstX);
    EXPECT_FLOAT_EQ(first->getPositionY(), pintu::kBurstY);
    EXPECT_TRUE(first->isVisible());
    advance(0.25);
    auto second = screen()->view().burst2.lock();
    ASSERT_TRUE(second);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    advance(0.25);
    EXPECT_FALSE(second->isVisible());
    // A second activation reuses both sprites.
    reply(picture(2, {{"upSucceed", true}}));
    advance(0.25);
    EXPECT_EQ(screen()->view().burst1.lock(), first);
    EXPECT_EQ(screen()->view().burst2.lock(), second);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(Picture, AStageWithoutAnimationEndsTheBurst) {
    anim->none(pintu::kBurstEffect);
    openPage();
    reply(picture(2, {{"upSucceed", 1}}));
    EXPECT_EQ(calls(pintu::kBurstEffect), 1);
    advance(1);
    EXPECT_FALSE(screen()->view().burst2.lock());
}

TEST_F(Picture, TheFadeInRisesByFiveEveryTwentiethOfASecond) {
    openPage();
    reply(picture(2, {{"upSucceed", "yes"}}));
    auto pic = w("imgBossPic");
    EXPECT_EQ(pic->getOpacity(), pintu::kFadeFrom);
    advance(0.5);
    EXPECT_NEAR(pic->getOpacity(), 150, 5);
    advance(1.0);
    EXPECT_LT(pic->getOpacity(), 255);
    advance(0.1);
    EXPECT_EQ(pic->getOpacity(), 255);
    // No burst and no fade without the flag, or with it false.
    reply(picture(2, {{"upSucceed", false}}));
    pic->setOpacity(77);
    reply(picture(2));
    EXPECT_EQ(pic->getOpacity(), 77);
}

}  // namespace
}  // namespace bosspictest
