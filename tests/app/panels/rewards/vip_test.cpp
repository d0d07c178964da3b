// The sponsor levels and diamond recycling screens: the level chosen from `vipLv`, the
// tabs rebuilt by each "fresh", the perks, bar, gift and claim refusals of "vipinfo",
// red points; the recycling slots' requests and the contact line of every reply.
#include "src/app/panels/rewards/PanelSuperVip.h"
#include "src/app/panels/rewards/PanelVip.h"

#include "src/app/ui/UILoadingBar.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

using app::PanelSuperVip;
using app::PanelVip;

std::string vipRequest(const std::string& json) { return framed(PanelVip::kScript, json); }
// Levels are numbered from 1: levels(2) gives [{"lv":1,"name":"VIP1"},{"lv":2,"name":"VIP2"}], and
// levels(0) gives [].
std::string levels(int n) {
    std::string out = "[";
    for (int lv = 1; lv <= n; ++lv)
        out += std::string(lv > 1 ? "," : "") + R"({"lv":)" + std::to_string(lv) + R"(,"name":"VIP)" + std::to_string(lv) + R"("})";
    return out + "]";
}

class Vip : public Rewards {
protected:
    void fresh(int vipLv, int n) {
        push("PanelVip", R"({"cmd":"fresh","vipLv":)" + std::to_string(vipLv) + R"(,"vipData":)" + levels(n) + "}");
    }
    // `fields` follows a comma, so it must hold at least one "key":value pair. An empty string
    // would leave the JSON malformed.
    void info(const std::string& fields) { push("PanelVip", R"({"cmd":"vipinfo",)" + fields + "}"); }
    // Call this again after each fresh(): the buttons are rebuilt then, and pointers taken earlier
    // belong to the old tabs. An item without a button named btnMode gives a null entry.
    std::vector<std::shared_ptr<plat::Button>> tabs() {
        std::vector<std::shared_ptr<plat::Button>> out;
        auto list = std::dynamic_pointer_cast<plat::ListView>(find("tabList"));
        for (const auto& item : list->getItems()) out.push_back(std::dynamic_pointer_cast<plat::Button>(item->findByName("btnMode")));
        return out;
    }
    std::shared_ptr<plat::Button> get() { return std::dynamic_pointer_cast<plat::Button>(find("btn_get")); }
};

// The chosen level is vipLv + 1 held within 1 to n. With four levels, 2 gives 3, 4 would give 5
// and stays at 4, and -3 would give -2 and becomes 1.
TEST_F(Vip, TheLevelAfterVipLvIsChosenWithinTheListAndAskedFor) {
    struct Case {
        int vipLv, n, chosen;
    } cases[] = {{0, 4, 1}, {2, 4, 3}, {4, 4, 4}, {9, 4, 4}, {-3, 4, 1}};
    open(PanelVip::kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{vipRequest(R"({"actionid":"fresh"})")});
    // The cases run on one open screen. The third and fourth both choose level 4, so they also
    // show that a new "fresh" asks for the details even when the choice has not moved.
    for (const auto& c : cases) {
        fresh(c.vipLv, c.n);
        EXPECT_EQ(wire(), std::vector<std::string>{vipRequest(R"({"actionid":"vipinfo","vip":)" + std::to_string(c.chosen) + "}")})
            << c.vipLv;
        auto t = tabs();
        ASSERT_EQ(t.size(), size_t(c.n));
        EXPECT_EQ(t[size_t(c.chosen - 1)]->getTitleText(), "VIP" + std::to_string(c.chosen));
    }
    // No levels: nothing chosen, nothing asked.
    push("PanelVip", R"({"cmd":"fresh","vipLv":1,"vipData":[]})");
    // wire() was emptied by the last case, so a request seen here could only come from the empty
    // list.
    EXPECT_TRUE(wire().empty());
    EXPECT_TRUE(tabs().empty());
}

TEST_F(Vip, PressingATabAsksForItsLevel) {
    open(PanelVip::kOpen);
    // This chooses level 1 and sends its request, which the next line drops so that only the press
    // is checked.
    fresh(0, 3);
    wire();
    // Index 2 is the third tab, level 3.
    ASSERT_TRUE(pressButton(tabs()[2]));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{vipRequest(R"({"actionid":"vipinfo","vip":3})")});
    EXPECT_EQ(label("lblviplibao"), "赞助礼包");
}

TEST_F(Vip, TheClaimIsRefusedWhenClaimedOrWithoutProgress) {
    struct Case {
        const char* fields;
        const char* notice;  // nullptr: "getAward" sent
    } cases[] = {
        {R"("isGot":1,"vipExp":50,"vipMax":100,"vipAward":[{"id":1,"num":1}])", "您已领取过该奖励！"},
        {R"("isGot":0,"vipExp":0,"vipMax":100,"vipAward":[{"id":1,"num":1}])", "您的赞助额度不足！"},
        {R"("isGot":0,"vipExp":5,"vipMax":100,"vipAward":[{"id":1,"num":1}])", nullptr},
    };
    open(PanelVip::kOpen);
    // vipLv 1 makes level 2 the chosen one, and that is the level the accepted claim below must
    // carry.
    fresh(1, 3);
    wire();
    // The first case has progress and so can only be refused for being claimed; the second is
    // unclaimed and has none. The third passes with 5 of 100: the screen asks for some progress,
    // not for a full bar.
    for (const auto& c : cases) {
        info(c.fields);
        const size_t before = alerts().size();
        ASSERT_TRUE(pressButton(get()));
        step();
        if (c.notice) {
            ASSERT_EQ(alerts().size(), before + 1) << c.fields;
            EXPECT_EQ(alerts().back(), c.notice);
            EXPECT_TRUE(wire().empty());
        } else {
            EXPECT_EQ(wire(), std::vector<std::string>{vipRequest(R"({"actionid":"getAward","vip":2})")});
        }
    }
}

TEST_F(Vip, TheGiftButtonAndTitleFollowTheGiftAndItsState) {
    open(PanelVip::kOpen);
    fresh(0, 3);
    // An empty gift list hides both the button and the title above it, whatever the claim state
    // says.
    info(R"("isGot":0,"vipExp":5,"vipMax":0,"vipAward":[])");
    EXPECT_FALSE(get()->isVisible());
    EXPECT_FALSE(find("lblviplibao")->isVisible());
    auto bar = std::dynamic_pointer_cast<app::UILoadingBar>(find("loadingbar"));
    EXPECT_EQ(bar->getLabel()->getString(), "5/100");  // a goal of 0 counts as 100
    info(R"("isGot":0,"vipExp":5,"vipMax":10,"vipAward":[{"id":1,"num":2}],"btnGetShow":true,"showBuff":true)");
    EXPECT_TRUE(get()->isVisible());
    EXPECT_EQ(get()->getTitleText(), "领取奖励");
    EXPECT_TRUE(get()->getChildByName(app::util::kHaloName));
    EXPECT_TRUE(find("btn_buff")->isVisible());
    // btnGetShow and showBuff are left out here after being true in the reply before. The buff
    // button must go away again, so an absent flag counts as off and is not carried over.
    info(R"("isGot":1,"vipExp":5,"vipMax":10,"vipAward":[{"id":1,"num":2}],"vipInfoData":["a","<font color=#ff0000>b</font>"])");
    EXPECT_EQ(get()->getTitleText(), "");
    EXPECT_FALSE(get()->getChildByName(app::util::kHaloName));
    EXPECT_FALSE(find("btn_buff")->isVisible());
    // One cell for each entry of vipInfoData; the entry with font markup is still a single line.
    EXPECT_EQ(cells("list_vipinfo").size(), 2u);
}

// Entry i of redPoints belongs to the tab at index i. With two tabs the third and fourth entries
// have no button to mark and must be passed over.
TEST_F(Vip, RedPointsFollowTheirLevelAndThoseBeyondAreIgnored) {
    open(PanelVip::kOpen);
    fresh(0, 2);
    info(R"("isGot":0,"redPoints":[false,true,true,true])");
    auto t = tabs();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FALSE(t[0]->getChildByName("redPoint")->isVisible());
    EXPECT_TRUE(t[1]->getChildByName("redPoint")->isVisible());
}

TEST_F(Vip, TheButtonsAskForTheRechargePromptAndTheBuff) {
    open(PanelVip::kOpen);
    wire();
    ASSERT_TRUE(tap("btn_charge"));
    step();
    // The command ends in a space with nothing after it, and the comparison includes that space.
    EXPECT_EQ(wire(), std::vector<std::string>{"script server.showChongzhi "});
    // The buff button stays hidden until a reply sets showBuff, so this has to come before the
    // tap.
    info(R"("showBuff":true)");
    ASSERT_TRUE(tap("btn_buff"));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{vipRequest(R"({"actionid":"getBuff"})")});
}

class SuperVip : public Rewards {};

TEST_F(SuperVip, EachOpeningSendsFreshWithThePlatformId) {
    // The second round shows that opening again asks again, even though nothing was changed in
    // between.
    for (int round = 0; round < 2; ++round) {
        open(PanelSuperVip::kOpen);
        EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelSuperVip::kScript, R"({"actionid":"fresh","tag":0})")});
        close(PanelSuperVip::kOpen);
    }
}

TEST_F(SuperVip, EveryReplyOfItsTypeRedrawsTheContactLine) {
    open(PanelSuperVip::kOpen);
    // The replies differ in `cmd`, and one has none at all, yet each must change the line: the
    // text depends on qqinfo alone.
    for (const char* body : {R"({"cmd":"fresh","qqinfo":"QQ 1"})", R"({"cmd":"gl3","qqinfo":"QQ 2"})",
                             R"({"qqinfo":"QQ 3"})", R"({"cmd":"anything","qqinfo":"QQ 4"})"}) {
        push("PanelSuperVip", body);
        EXPECT_EQ(label("lblqq"), Value::fromJson(body)->get("qqinfo").asString()) << body;
    }
    // The line still reads "QQ 4" at this point. A reply without qqinfo has to clear it and not
    // leave the old contact standing.
    push("PanelSuperVip", R"({"cmd":"fresh"})");
    EXPECT_EQ(label("lblqq"), "");
    push("PanelSuperVip", R"({"cmd":"fresh","qqinfo":7})");  // no text: empty
    EXPECT_EQ(label("lblqq"), "");
}

TEST_F(SuperVip, EachSlotSendsOnlyItsNameAndTheRechargeButtonOpensRecharge) {
    open(PanelSuperVip::kOpen);
    wire();
    // The request carries the slot's own name, gl1 and so on, and no other field, so the widget
    // names are part of what the server reads.
    for (int n = 1; n <= PanelSuperVip::kSlots; ++n) {
        ASSERT_TRUE(tap("gl" + std::to_string(n)));
        step();
        EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelSuperVip::kScript,
                                                          R"({"actionid":"gl)" + std::to_string(n) + "\"}")});
    }
    find("btn_charge")->setPosition({410, 300});  // the layout keeps it out of sight
    // Reading the events does not empty the record, so the tap is measured against the count
    // before it.
    const size_t before = events(app::EVENT_OPEN_PANEL).size();
    ASSERT_TRUE(tap("btn_charge"));
    step();
    ASSERT_EQ(events(app::EVENT_OPEN_PANEL).size(), before + 1);
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["str"], Value("panel_charge"));
}

}  // namespace
}  // namespace rewardstest
