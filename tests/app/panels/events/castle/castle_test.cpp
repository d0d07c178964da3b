// The castle siege screen, the castle lord's privileges card and the worship screen, end
// to end through the fake game server: what each opening sends, how a seat holder's look
// is drawn, and the requests the buttons send.
#include "src/app/panels/events/castle/PanelImpericalCity.h"
#include "src/app/panels/events/castle/PanelWorship.h"

#include "platform/core/file_utils.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/touch_dispatcher.h"
#include "src/app/net/net_client.h"
#include "src/app/role_log.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/AlertCheckbox.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/events/event_fixture.h"
#include "tests/support/anim_double.h"

namespace eventtest {
namespace {

using app::PanelImpericalCity;
using app::PanelWorship;
using Strings = std::vector<std::string>;

// A look's picture is named by the icon in the item's definition, not by the id: 5501 draws
// weapon/501.png and 6601 draws cloth/601.png. The two weapon icons let a test change one
// definition's icon and see whether the picture was loaded again.
constexpr int kWeapon = 5501, kOtherWeapon = 5502, kCloth = 6601;

class CastleScreens : public EventScreens {
protected:
    // The base set-up runs first. The writable folder then joins the search path, so the 4 by 4
    // pictures written into it are found by the same relative names the screens ask for. A new
    // look used in a test needs its picture in this list.
    void SetUp() override {
        EventScreens::SetUp();
        plat::FileUtils::instance().addSearchPath(writablePath());
        for (const char* f : {"stateitem/wing/1003.png", "stateitem/cloth/10000000.png", "stateitem/cloth/10000001.png",
                              "stateitem/cloth/601.png", "stateitem/weapon/501.png", "stateitem/weapon/502.png",
                              "stateitem/weapon/511.png", "stateitem/weapon/77.png", "stateitem/cloth/11116021.png",
                              "stateitem/cloth/11116091.png",
                              "stateitem/weapon/11.png", "stateitem/weapon/777.png"})
            plat::testing::writePng(writablePath() + f, 4, 4);
        // A look that goes by item id is drawn only when its definition is at hand, so these are
        // cached before a test opens a screen. kPairWeapon is needed for the pair the worship
        // screen shows without a lord.
        cache({itemscreens::def(kWeapon, 0), itemscreens::def(kOtherWeapon, 0), itemscreens::def(kCloth, 0),
               itemscreens::def(PanelWorship::kPairWeapon, 0)});
    }
    // The picture a look sprite shows: "" while hidden, "null" for the empty one.
    std::string layer(const std::string& container, const std::string& sprite) {
        auto c = find(container);
        auto s = c ? std::dynamic_pointer_cast<plat::Sprite>(c->getChildByName(sprite)) : nullptr;
        if (!s) return "<none>";
        if (!s->isVisible()) return "";
        const std::string& name = s->getImage().name;
        // Cuts off the folder the picture was found in: "<folder>/stateitem/wing/1003.png" becomes
        // "stateitem/wing/1003.png". A name without that part is returned whole.
        const size_t slash = name.rfind("stateitem/");
        return slash == std::string::npos ? name : name.substr(slash);
    }
    // king is raw JSON and goes in unquoted, so a case can send null, an object or a list. The
    // steps after the push let the screen settle before the caller reads it.
    void seatReply(const std::string& king) {
        push("PanelImpericalCity", R"({"cmd":"panel","openTime":"每日20:00","guildName":"龙城","kingInfo":)" + king + "}");
        step(3);
    }
    std::string seat1(const char* sprite) { return layer("innerlooks_1", sprite); }
};

// One kingInfo value and what seat 1 must show for it. For the three layers "" means hidden, as
// layer() reports it.
struct LookCase {
    const char* what;
    // Raw JSON for seatReply(), with its own quotes and brackets.
    const char* king;
    const char* name;
    // Whether the picture of an empty seat is shown. It follows the name alone: the last case has
    // a body but no name and still expects it.
    bool emptyImage;
    const char* body;
    const char* wing;
    const char* weapon;
};

// Clothes with a definition win over the bare body. With no clothes the gender picks the body: 201
// the female one, 200 or "male" the male one, 0 none. Numbers sent as text count as no look at
// all.
TEST_F(CastleScreens, TheLordsSeatFollowsTheLookRule) {
    const LookCase cases[] = {
        {"absent", "null", "", true, "", "", ""},
        {"not a list", R"({"name":"甲"})", "", true, "", "", ""},
        {"bare female with a wing", R"([{"name":"甲","cloth":0,"gender":201,"wing":3}])", "甲", false,
         "stateitem/cloth/10000001.png", "stateitem/wing/1003.png", ""},
        {"bare male by text", R"([{"name":"乙","gender":"male","cloth":0,"weapon":5501}])", "乙", false,
         "stateitem/cloth/10000000.png", "", "stateitem/weapon/501.png"},
        {"clothes by their icon", R"([{"name":"丙","cloth":6601,"gender":200}])", "丙", false,
         "stateitem/cloth/601.png", "", ""},
        {"a name and no look", R"([{"name":"丁","cloth":0,"weapon":0,"wing":0,"gender":0}])", "丁", false, "", "", ""},
        {"look values that are not numbers", R"([{"name":"戊","cloth":"6601","wing":"3","gender":"201"}])", "戊",
         false, "", "", ""},
        {"no name", R"([{"gender":201}])", "", true, "stateitem/cloth/10000001.png", "", ""},
    };
    // The screen is opened once and all cases run on it in order, so each one also proves that the
    // look before it is cleared: the fourth case draws weapon 501, and the fifth, which names no
    // weapon, expects that layer hidden.
    open(PanelImpericalCity::kOpen);
    for (const LookCase& c : cases) {
        seatReply(c.king);
        EXPECT_EQ(text("lbl_name1"), c.name) << c.what;
        EXPECT_EQ(visible("img_xuweiyidai_1"), c.emptyImage) << c.what;
        EXPECT_EQ(seat1("body"), c.body) << c.what;
        EXPECT_EQ(seat1("wing"), c.wing) << c.what;
        EXPECT_EQ(seat1("weapon"), c.weapon) << c.what;
    }
    EXPECT_EQ(text("lbl_open_time"), "每日20:00");
    EXPECT_EQ(text("lbl_guild_name"), "龙城");
    // No reply carries this text; it has to be there without the server's help.
    EXPECT_EQ(text("labbar"), "占领王城称霸天下");
}

// The seat remembers its weapon: the same weapon is not loaded again (a changed icon
// stays unseen), a weapon of 0 in between forgets it.
TEST_F(CastleScreens, TheSameWeaponLoadsOnceAndAWeaponOfZeroForgetsIt) {
    open(PanelImpericalCity::kOpen);
    const std::string armed = R"([{"name":"甲","gender":200,"weapon":5501}])";
    seatReply(armed);
    EXPECT_EQ(seat1("weapon"), "stateitem/weapon/501.png");
    // The id stays the same and only the icon changes, so a second load would show itself as
    // 502.png.
    app::NetClient->mItemDesp[kWeapon].mIconID = 502;
    seatReply(armed);
    EXPECT_EQ(seat1("weapon"), "stateitem/weapon/501.png");
    seatReply(R"([{"name":"甲","gender":200,"weapon":0}])");
    EXPECT_EQ(seat1("weapon"), "");
    seatReply(armed);
    // The 0 in between made the seat forget 5501, so this reply loads it afresh and meets the
    // changed icon.
    EXPECT_EQ(seat1("weapon"), "stateitem/weapon/502.png");

    // A weapon whose definition is not at hand is neither drawn nor remembered.
    seatReply(R"([{"name":"甲","gender":200,"weapon":7777}])");
    // The picture of the weapon before stays up; an unknown id does not hide it the way 0 does.
    EXPECT_EQ(seat1("weapon"), "stateitem/weapon/502.png");
    EXPECT_EQ(app::NetClient->getItemDefByID(7777), nullptr);
    cache({itemscreens::def(7777, 0)});
    // The same id as in the failed try. Had that try been remembered, this reply would be taken
    // for a repeat and 502.png would stay.
    seatReply(R"([{"name":"甲","gender":200,"weapon":7777}])");
    EXPECT_EQ(seat1("weapon"), "stateitem/weapon/777.png");
}

// kingInfo fills seat 1, ViceAdminInfo seat 2 and the ViceInfo list seats 3 to 5 in order. Each
// reply is the full state of the seats: a list that is absent or shorter empties the seats it no
// longer covers.
TEST_F(CastleScreens, TheViceSeatsAreFilledOutOfSightAndANameThatWentIsCleared) {
    open(PanelImpericalCity::kOpen);
    push("PanelImpericalCity", R"({"cmd":"panel","kingInfo":[{"name":"王"}],"ViceAdminInfo":[{"name":"副"}],
        "ViceInfo":[{"name":"三"},{"name":"四"},{"name":"五"}]})");
    EXPECT_EQ((Strings{text("lbl_name1"), text("lbl_name2"), text("lbl_name3"), text("lbl_name4"), text("lbl_name5")}),
              (Strings{"王", "副", "三", "四", "五"}));
    // The vice seats get their names although their container is placed this far up, out of the
    // picture.
    EXPECT_GE(find("innerlooks_5")->getPositionY(), 9999);
    // An entry without a name, a missing ViceAdminInfo and a ViceInfo cut from three to one: seats
    // 1, 2 and 4 must lose their names while seat 3 keeps its own.
    push("PanelImpericalCity", R"({"cmd":"panel","kingInfo":[{}],"ViceInfo":[{"name":"三"}]})");
    EXPECT_EQ((Strings{text("lbl_name1"), text("lbl_name2"), text("lbl_name3"), text("lbl_name4")}),
              (Strings{"", "", "三", ""}));
    EXPECT_TRUE(visible("img_xuweiyidai_1"));
    // Texts a reply leaves out keep what they showed.
    EXPECT_EQ(text("lbl_guild_name"), "");
}

// sentTo() hands over what was sent since it was last read and forgets it, so each expectation
// below lists only the requests of the step just made.
TEST_F(CastleScreens, EachOpeningAsksAndTheButtonsSendTheirRequests) {
    open(PanelImpericalCity::kOpen);
    EXPECT_EQ(sentTo(PanelImpericalCity::kScript), Strings{R"({"cmd":"cityPanel"})"});
    ASSERT_TRUE(tap("btnshacheng1"));
    // The reward goes to a script of its own and in another form, with actionid and params in
    // place of cmd.
    EXPECT_EQ(sentTo(PanelImpericalCity::kRewardScript), Strings{R"({"actionid":"suipian2","params":{}})"});
    close(PanelImpericalCity::kOpen);
    // The second opening must ask again, even if the screen is kept after closing.
    open(PanelImpericalCity::kOpen);
    EXPECT_EQ(sentTo(PanelImpericalCity::kScript), Strings{R"({"cmd":"cityPanel"})"});

    // "deliver" closes the screen at once, before any answer.
    ASSERT_TRUE(tap("btn_go_city"));
    step();
    EXPECT_EQ(sentTo(PanelImpericalCity::kScript), Strings{R"({"cmd":"deliver"})"});
    EXPECT_EQ(closes().back(), PanelImpericalCity::kOpen);
    EXPECT_FALSE(isOpen(PanelImpericalCity::kOpen));
}

// --- worship ---------------------------------------------------------------------------

class Worship : public CastleScreens {
protected:
    // The glow effect is registered before the screen opens, so it is there when the first reply
    // wants it. Opening already sends one worshipPanel request; a test that checks later requests
    // has to read that one away first.
    void SetUp() override {
        CastleScreens::SetUp();
        anims.effect(PanelWorship::kGlowEffect, 0.5f);
        open(PanelWorship::kOpen);
    }
    // fields is the inside of a JSON object without braces. The comma is added only when there are
    // fields, so reply("") sends just the command, which is how the tests check what absent fields
    // do.
    void reply(const std::string& fields) {
        push("PanelWorship", R"({"cmd":"worshipPanel")" + std::string(fields.empty() ? "" : ",") + fields + "}");
        step(3);
    }
    std::string figure(const char* name) { return layer("panelbg", name); }
    float figureX(const char* name) { return find("panelbg")->getChildByName(name)->getPositionX(); }
    // Both halves must hold: the button takes touches and is drawn bright. A button that is not
    // found counts as disabled.
    bool enabled(const std::string& name) {
        auto w = std::dynamic_pointer_cast<plat::Widget>(find(name));
        return w && w->isTouchEnabled() && w->isBright();
    }
    // A sprite that is left over but hidden, or visible with its animation stopped, does not count
    // as glowing.
    bool glowing(const std::string& button) {
        auto s = find(button)->getChildByName("effectSprite");
        return s && s->isVisible() && s->getNumberOfRunningActions() > 0;
    }
    app::TipsInstance* confirm() { return app::UITipsManager::built("confirm"); }
    // The box is ticked before the button is pressed, because the press ends the dialog. An ASSERT
    // in here leaves only this helper, so the test that called it goes on after a failure.
    void answer(const char* button, bool tick) {
        auto d = confirm();
        ASSERT_TRUE(d && d->xmlTips);
        if (tick) plat::widgetCast<app::AlertCheckbox>(d->xmlTips->findByName("checkBox"))->setSelected(true);
        ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(d->xmlTips->findByName(button))));
        step();
    }
    // A member, so that it lasts for the whole test: SetUp() gives it the effect and the glow test
    // reads the calls it recorded.
    test::AnimDouble anims;
};

TEST_F(Worship, EachOpeningAsksAndTheButtonsSendTheirCommands) {
    EXPECT_EQ(sentTo(PanelWorship::kScript), Strings{R"({"cmd":"worshipPanel"})"});
    // All three are tapped before anything is read, so the next check also covers the order of the
    // requests.
    for (const char* b : {"btn_mobai", "btn_bishi", "btn_fresh"}) ASSERT_TRUE(tap(b));
    EXPECT_EQ(sentTo(PanelWorship::kScript),
              (Strings{R"({"cmd":"mobai"})", R"({"cmd":"bishi"})", R"({"cmd":"freshexp"})"}));
    close(PanelWorship::kOpen);
    open(PanelWorship::kOpen);
    EXPECT_EQ(sentTo(PanelWorship::kScript), Strings{R"({"cmd":"worshipPanel"})"});
}

// expTimes 2 enables the first two stage buttons and leaves the other two off. expAward has three
// entries for four labels, so the fourth falls back to 0.
TEST_F(Worship, TheStagesTheBarAndTheTexts) {
    reply(R"("expTimes":2,"percent":40,"expAward":[{"exp":100},{"exp":300},{"exp":600}],"activity_time":"20:00-21:00",
             "needcoin":"20000金币","worshipTimes":3)");
    EXPECT_EQ((std::vector<bool>{enabled("btn_times1"), enabled("btn_times2"), enabled("btn_times3"), enabled("btn_times4")}),
              (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ((Strings{text("lblexp1"), text("lblexp2"), text("lblexp3"), text("lblexp4")}),
              (Strings{"经验:100", "经验:300", "经验:600", "经验:0"}));
    EXPECT_DOUBLE_EQ(plat::widgetCast<app::UILoadingBar>(find("bar"))->getPercent(), 40);
    EXPECT_EQ(text("lbl_time"), "20:00-21:00");
    EXPECT_EQ(text("lbl_needcoin"), "20000金币");
    EXPECT_EQ(text("lbl_left_times"), "3");
    // Absent fields differ: the times left go back to 10 and the stages to none, while the coin
    // text keeps what it showed.
    reply("");
    EXPECT_EQ(text("lbl_left_times"), "10");
    EXPECT_EQ(text("lbl_needcoin"), "20000金币");
    EXPECT_FALSE(enabled("btn_times1"));
}

// The lord is known by the name field. The first reply has look values but no name, so the default
// pair stands with both figures visible.
TEST_F(Worship, WithoutALordTheDefaultPairStandsAndNoDailyButton) {
    reply(R"("cloth":0,"weapon":0,"wing":0,"gender":0)");
    EXPECT_EQ(text("lbl_city_name"), "无");
    EXPECT_TRUE(visible("readyfornull"));
    EXPECT_EQ(figure("img_role"), "stateitem/cloth/11116021.png");
    EXPECT_EQ(figure("femaleCloth"), "stateitem/cloth/11116091.png");
    // Both figures of the pair carry the weapon of kPairWeapon's definition.
    EXPECT_EQ(figure("img_weapon"), "stateitem/weapon/11.png");
    EXPECT_EQ(figure("femaleWeapon"), "stateitem/weapon/11.png");
    // The first figure's body and weapon must move together, here to the pair's place and below to
    // the lord's; moving one alone would part the weapon from the hand.
    EXPECT_EQ(figureX("img_role"), PanelWorship::kPairX);
    EXPECT_EQ(figureX("img_weapon"), PanelWorship::kPairX);
    EXPECT_FALSE(visible("btn_dailyaward"));

    // A lord: the bare male body in the centre, the second body and weapon hidden.
    reply(R"("name":"城主","cloth":0,"gender":200,"weapon":0)");
    EXPECT_EQ(text("lbl_city_name"), "城主");
    EXPECT_FALSE(visible("readyfornull"));
    EXPECT_EQ(figure("img_role"), "stateitem/cloth/10000000.png");
    EXPECT_EQ(figureX("img_role"), PanelWorship::kLordX);
    // The second figure is shared with the pair, so a lord's reply has to hide it or it would
    // stand on beside him.
    EXPECT_EQ(figure("femaleCloth"), "");
    EXPECT_EQ(figure("femaleWeapon"), "");
    EXPECT_EQ(figureX("img_weapon"), PanelWorship::kLordX);
}

// Unlike the seat on the castle screen, nothing is remembered here: the same id sent twice is
// loaded twice, and the changed icon shows at once.
TEST_F(Worship, TheLordsWeaponLoadsOnEveryReply) {
    reply(R"("name":"城主","gender":200,"weapon":5501)");
    EXPECT_EQ(figure("img_weapon"), "stateitem/weapon/501.png");
    app::NetClient->mItemDesp[kWeapon].mIconID = 502;
    reply(R"("name":"城主","gender":200,"weapon":5501)");
    EXPECT_EQ(figure("img_weapon"), "stateitem/weapon/502.png");
}

TEST_F(Worship, TheDailyAwardIsTheLordsAndTakenOnce) {
    // The button is meant for the player whose own name is the lord's. An empty own name would
    // look like a castle without a lord, hence the check before it is used.
    const std::string own = app::ownRoleName().value_or("");
    ASSERT_FALSE(own.empty());
    // awardget 1 means already taken: the lord still sees the button but can't press it.
    reply(R"("name":")" + own + R"(","gender":200,"awardget":1)");
    EXPECT_TRUE(visible("btn_dailyaward"));
    EXPECT_FALSE(enabled("btn_dailyaward"));
    reply(R"("name":")" + own + R"(","gender":200,"awardget":0)");
    EXPECT_TRUE(enabled("btn_dailyaward"));
    // Reads away the opening request, so the check after the tap sees that tap alone.
    sentTo(PanelWorship::kScript);
    ASSERT_TRUE(tap("btn_dailyaward"));
    EXPECT_EQ(sentTo(PanelWorship::kScript), Strings{R"({"cmd":"getdailyaward"})"});
    // The award is open here, yet the button goes, because the lord is now someone else.
    reply(R"("name":"别人","gender":200,"awardget":0)");
    EXPECT_FALSE(visible("btn_dailyaward"));
}

TEST_F(Worship, TheGlowFollowsShowEffect) {
    reply(R"("showEffect":false)");
    EXPECT_FALSE(glowing("btn_bishi") || glowing("btn_mobai"));
    reply(R"("showEffect":true)");
    EXPECT_TRUE(glowing("btn_bishi") && glowing("btn_mobai"));
    // Without the field the glow stops, just as with false; a running glow does not carry over to
    // the next reply.
    reply("");
    EXPECT_FALSE(glowing("btn_bishi") || glowing("btn_mobai"));
    ASSERT_FALSE(anims.calls().empty());
    // The last recorded call belongs to the glow started by showEffect true; the reply after it
    // only stopped it.
    const auto& call = anims.calls().back();
    EXPECT_EQ((std::vector<int>{call.group, call.id, call.direction, call.count}),
              (std::vector<int>{4, PanelWorship::kGlowEffect, 4, 5}));
}

// Three paths of one button: at the top stage it only warns, below it a dialog comes first, and
// once confirmed with the box ticked it sends straight away.
TEST_F(Worship, TheTopStageRefreshAsksFirstAndCancelWithTheBoxTickedAsksAgain) {
    sentTo(PanelWorship::kScript);
    // With expTimes 4 there is nothing left to refresh: an alert is raised, with neither a dialog
    // nor a request.
    reply(R"("expTimes":4)");
    ASSERT_TRUE(tap("btn_ten"));
    EXPECT_TRUE(sentTo(PanelWorship::kScript).empty());
    ASSERT_FALSE(events(app::EVENT_ADD_ALERT).empty());
    EXPECT_EQ(confirm(), nullptr);

    reply(R"("expTimes":2)");
    ASSERT_TRUE(tap("btn_ten"));
    ASSERT_TRUE(confirm());
    const Value shown = confirm()->request;
    EXPECT_EQ(shown["lblConfirm"].toString(), "将要消耗100钻石刷新至顶级奖励");
    EXPECT_EQ(shown["btnConfirm"].toString(), "购买一次");
    EXPECT_EQ(shown["btnCancel"].toString(), "取消");
    EXPECT_EQ(shown["checkBox"].toString(), PanelWorship::kTenKey);
    // Cancelling with the box ticked must not be remembered. The next tap has to bring the dialog
    // again, or answer() fails for want of one.
    answer("btnCancel", true);
    EXPECT_TRUE(sentTo(PanelWorship::kScript).empty());

    ASSERT_TRUE(tap("btn_ten"));
    answer("btnConfirm", true);
    EXPECT_EQ(sentTo(PanelWorship::kScript), Strings{R"({"cmd":"ten"})"});
    // Confirmed with the box ticked: later taps send at once.
    ASSERT_TRUE(tap("btn_ten"));
    step();
    EXPECT_EQ(sentTo(PanelWorship::kScript), Strings{R"({"cmd":"ten"})"});
}

// Holding the stamp shows the privileges card with its three lines; lifting removes it.
TEST_F(Worship, HoldingTheStampShowsTheLordsPrivileges) {
    // The touch is queued by hand because a tap would lift at once, and the card lives only while
    // the finger is down.
    const plat::Vec2 at = plat::testing::centreOf(*find("btn_cityking_stamp"));
    plat::TouchDispatcher::instance().queueTouch(plat::TouchPhase::Began, 1, at);
    step(3);
    auto card = app::UITipsManager::built("kingcity");
    ASSERT_TRUE(card && card->xmlTips);
    auto list = plat::widgetCast<app::UITableView>(card->xmlTips->findByName("list"));
    ASSERT_TRUE(list);
    Strings lines;
    // Cells count from 1. A missing cell or label adds nothing, so the comparison below fails on
    // the number of lines too.
    for (int i = 1; i <= 3; ++i)
        if (auto cell = list->getModelByIndex(i))
            if (auto label = std::dynamic_pointer_cast<app::UIRichLabel>(cell->getChildByName("richLabel")))
                lines.push_back(words(label));
    EXPECT_EQ(lines, (Strings{"专属特权：", "    称号：皇家城主专属称号，全服唯一", "    福利：成为城主，获得海量钻石"}));
    // The same touch id as above, so this ends the hold that opened the card.
    plat::TouchDispatcher::instance().queueTouch(plat::TouchPhase::Ended, 1, at);
    step(2);
    EXPECT_EQ(app::UITipsManager::built("kingcity"), nullptr);
}

}  // namespace
}  // namespace eventtest
