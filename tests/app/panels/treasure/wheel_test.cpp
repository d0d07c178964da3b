// The lucky wheels: the data request at build only, the draw (disabling only with draws
// left, also after an exchange), the spin on "startRotate" ending in "rotateStop" with the
// button back (also when the answer comes after the close), a refused draw giving the
// button back after 5 s, the single-draw wheel's `param` false, the ten-draw box, prizes
// by sector, the record keeping 30 lines across pushes, and indexes that are no sector.
#include "src/app/panels/treasure/PanelZhuanPan.h"

#include "platform/ui/sprite.h"
#include "src/app/ui/UIItem.h"
#include "tests/support/anim_double.h"
#include "tests/app/panels/treasure/treasure_fixture.h"

namespace treasuretest {
namespace {

using app::PanelZhuanPan;
using Wheel = PanelZhuanPan::Wheel;

// Builds the text a request is expected to have on the wire: the JSON body framed with the wheel's
// own `script`. The tests compare it with wire() as plain strings.
std::string to(const Wheel& w, const std::string& json) { return framed(w.script, json); }

// Drives the wheels over the fake server. wire() hands over the requests sent since it was last
// called, so a bare call drops what a test does not check and an empty result means nothing new
// went out.
class Wheels : public Treasure {
protected:
    // Reads the build request off the wire, so the test's next wire() starts from nothing. It fits
    // a wheel's first opening in a test: a kept wheel shown again sends no getPanelData, which is
    // why the reopening below calls open() directly.
    void openWheel(const Wheel& w) {
        open(w.open);
        ASSERT_TRUE(isOpen(w.open));
        EXPECT_EQ(wire(), std::vector<std::string>{to(w, R"({"actionid":"getPanelData"})")});
    }
    void reply(const Wheel& w, const std::string& body) { push(w.replyType, body); }
    // Null when the open module is not a PanelZhuanPan; callers use the result unchecked, so the
    // wheel must be open.
    PanelZhuanPan* screen(const Wheel& w) { return dynamic_cast<PanelZhuanPan*>(panels().module(w.open).get()); }
    // Searches the whole scene, where closed wheels stay, so it suits a test with one wheel open.
    // With several, take `boxPoint` through findIn() instead.
    float pointer() { return find("boxPoint")->getRotation(); }
};

TEST_F(Wheels, TheDataIsAskedForOnceAndEachDrawAsksTheServer) {
    const Wheel& w = PanelZhuanPan::welfare();
    openWheel(w);
    close(w.open);
    open(w.open);
    EXPECT_TRUE(wire().empty()) << "a kept wheel sends nothing when shown again";
    // No draws left: the tap asks and the button stays.
    ASSERT_TRUE(press("btnGet"));
    EXPECT_EQ(wire(), std::vector<std::string>{to(w, R"({"actionid":"choujiang","param":false})")});
    EXPECT_TRUE(enabled("btnGet"));
    reply(w, R"({"cmd":"updateYuTimes","yuTimes":3})");
    EXPECT_EQ(label("labYuTimes"), "剩余次数：3次");
    ASSERT_TRUE(press("btnGet"));
    EXPECT_FALSE(enabled("btnGet")) << "with draws left the button waits for the spin";
    // Drops the draw request, so the emptiness check below speaks for the spin alone.
    wire();
    // The spin to sector 3: four turns and 90 degrees, then the acknowledgement.
    reply(w, R"({"cmd":"startRotate","index":3})");
    // The full turns take 1.2 s and the rest runs at 270 degrees a second: 1.2 + 90 / 270 is about
    // 1.53 s. This stops at 1.43 s, just before the end, and the next 0.2 s passes it.
    advance(1.2 + 90 / 270.0 - 0.1);
    EXPECT_TRUE(wire().empty());
    EXPECT_FALSE(enabled("btnGet"));
    advance(0.2);
    EXPECT_EQ(wire(), std::vector<std::string>{to(w, R"({"actionid":"rotateStop"})")});
    EXPECT_TRUE(enabled("btnGet"));
    // Sector n rests at 36 * n - 18 degrees, so 3 gives 90. Whole turns are not left in the
    // rotation, which is what lets the next spin be measured from here.
    EXPECT_FLOAT_EQ(pointer(), 90);
    // Sector 1 after 3 turns 288 more; 1 again a full turn.
    for (double delta : {288.0, 360.0}) {
        reply(w, R"({"cmd":"startRotate","index":1})");
        advance(1.2 + delta / 270.0 + 0.05);
        EXPECT_EQ(wire(), std::vector<std::string>{to(w, R"({"actionid":"rotateStop"})")}) << delta;
        EXPECT_FLOAT_EQ(pointer(), 18);
    }
}

TEST_F(Wheels, ARefusedDrawGivesTheButtonBackAfterFiveSeconds) {
    const Wheel& w = PanelZhuanPan::doom();
    openWheel(w);
    // The draw count also comes with a record push, not just with updateYuTimes; without it the
    // tap would leave the button enabled.
    reply(w, R"({"cmd":"updateRecord","yuTimes":2})");
    ASSERT_TRUE(press("btnGet"));
    EXPECT_FALSE(enabled("btnGet"));
    advance(4.8);
    EXPECT_FALSE(enabled("btnGet"));
    advance(0.4);
    EXPECT_TRUE(enabled("btnGet")) << "no spin came";
    // A spin that does come keeps the button until it ends, past the five seconds.
    ASSERT_TRUE(press("btnGet"));
    // The spin starts 4 s after the tap. Sector 10 rests at 342 degrees, so it takes 1.2 + 342 /
    // 270, about 2.47 s. The check after 1.5 s falls 5.5 s after the tap, when the five-second
    // wait alone would have given the button back; the one after 2.7 s is past the end.
    advance(4);
    reply(w, R"({"cmd":"startRotate","index":10})");
    advance(1.5);
    EXPECT_FALSE(enabled("btnGet"));
    advance(1.2);
    EXPECT_TRUE(enabled("btnGet"));
}

// A draw answered after the wheel closed still turns the kept wheel, and the spin is
// acknowledged once.
TEST_F(Wheels, ADrawAnsweredAfterTheCloseIsAcknowledgedOnce) {
    for (const Wheel* w : {&PanelZhuanPan::welfare(), &PanelZhuanPan::free(), &PanelZhuanPan::doom()}) {
        openWheel(*w);
        // Taken before the close, so the rotation can still be read afterwards. The search goes by
        // screen because the wheels of earlier rounds stay in the scene with the same widget
        // names.
        auto pointer = findIn(w->open, "boxPoint");
        ASSERT_TRUE(pointer);
        ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(findIn(w->open, "btnGet"))));
        wire();
        close(w->open);
        reply(*w, R"({"cmd":"startRotate","index":2})");
        // Sector 2 takes 1.2 + 54 / 270 = 1.4 s, so 3 s leaves room for a second acknowledgement
        // to show up.
        advance(3);
        EXPECT_EQ(wire(), std::vector<std::string>{to(*w, R"({"actionid":"rotateStop"})")}) << w->open;
        EXPECT_FLOAT_EQ(pointer->getRotation(), 36 * 2 - 18) << w->open;
    }
}

TEST_F(Wheels, TheSingleDrawWheelSendsParamFalseAndTheOthersTheBox) {
    const Wheel& free = PanelZhuanPan::free();
    openWheel(free);
    EXPECT_FALSE(visible("btn_ten"));
    // The box is hidden on this wheel; whether or not the press lands, the draw after it must
    // still carry `param` false.
    press("btn_ten");
    ASSERT_TRUE(press("btnGet"));
    EXPECT_EQ(wire(), std::vector<std::string>{to(free, R"({"actionid":"choujiang","param":false})")});
    ASSERT_TRUE(press("btnduihuan"));
    EXPECT_EQ(wire(), std::vector<std::string>{to(free, R"({"actionid":"duihuan","params":{}})")});
    close(free.open);

    const Wheel& doom = PanelZhuanPan::doom();
    openWheel(doom);
    auto box = std::dynamic_pointer_cast<plat::Button>(findIn(doom.open, "btn_ten"));
    ASSERT_TRUE(box);
    pressButton(box);
    step();
    EXPECT_TRUE(screen(doom)->tenFlag());
    EXPECT_EQ(box->getRendererNormal()->getImage().name, "btn_checkbox_big_sel");
    // The box is still ticked from above, and that state is what turns `param` true.
    pressButton(std::dynamic_pointer_cast<plat::Widget>(findIn(doom.open, "btnGet")));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{to(doom, R"({"actionid":"choujiang","param":true})")});
    pressButton(box);
    step();
    EXPECT_EQ(box->getRendererNormal()->getImage().name, "btn_checkbox_big");
    EXPECT_FALSE(findIn(PanelZhuanPan::welfare().open, "btnduihuan")) << "the welfare wheel has no exchange";
}

TEST_F(Wheels, AnExchangeThatGivesDrawsMakesTheNextTapWait) {
    const Wheel& w = PanelZhuanPan::free();
    openWheel(w);
    ASSERT_TRUE(press("btnGet"));
    EXPECT_TRUE(enabled("btnGet"));
    ASSERT_TRUE(press("btnduihuan"));
    reply(w, R"({"cmd":"updateYuTimes","yuTimes":1})");
    ASSERT_TRUE(press("btnGet"));
    EXPECT_FALSE(enabled("btnGet"));
    // A count reply without `yuTimes` leaves the count.
    reply(w, R"({"cmd":"updateYuTimes"})");
    // The tap did not lower the count either: it stays at the server's 1 until another reply
    // carries a number.
    EXPECT_DOUBLE_EQ(screen(w)->drawsLeft(), 1);
    EXPECT_EQ(label("labYuTimes"), "剩余次数：1次");
}

TEST_F(Wheels, PrizesLandOnTheirSectorsAndBadIndexesAreIgnored) {
    const Wheel& w = PanelZhuanPan::welfare();
    openWheel(w);
    reply(w, R"({"cmd":"updateShowItems","dataTable":[{"index":7,"id":7001,"num":5},{"index":2,"id":7002,"num":100},
                 {"index":11,"id":7003,"num":9},{"index":0,"id":7004,"num":9},{"index":1.5,"id":7005,"num":9}]})");
    // Gives 0 for a missing cell, a cell without an item or an item without a type, so a misplaced
    // prize fails the comparison instead of crashing.
    auto typeIn = [this](int sector) {
        auto cell = find("icon" + std::to_string(sector));
        auto item = cell ? std::dynamic_pointer_cast<app::UIItem::ItemCell>(cell->findByName("item_icon")) : nullptr;
        return item ? item->binding.typeId.value_or(0) : 0;
    };
    EXPECT_EQ(typeIn(7), 7001);
    EXPECT_EQ(label("labNum7"), "5");
    EXPECT_EQ(typeIn(2), 7002);
    EXPECT_EQ(label("labNum2"), "100");
    // Index 1.5 is dropped, not cut down to 1: otherwise its 9 would stand here.
    EXPECT_EQ(label("labNum1"), "1") << "the layout's default";
    // The indexes are spliced in as raw JSON, so "4" arrives as a string and is refused although
    // the number 4 is a sector; 2.5 is not rounded to one.
    for (const char* index : {"0", "11", "-3", "1e9", "\"4\"", "2.5"}) {
        reply(w, std::string(R"({"cmd":"startRotate","index":)") + index + "}");
        EXPECT_FALSE(screen(w)->spin().spinning()) << index;
    }
    // Longer than the longest spin, 1.2 + 360 / 270 or about 2.53 s, so one started by mistake
    // would have sent its rotateStop by now.
    advance(3);
    EXPECT_TRUE(wire().empty());
    EXPECT_FLOAT_EQ(pointer(), 0);
}

TEST_F(Wheels, EachPrizeCellGetsItsLoopingEffectAtBuild) {
    // Has to exist before the wheel opens, as the effects are requested during the build.
    test::AnimDouble anims;
    const Wheel& w = PanelZhuanPan::doom();
    openWheel(w);
    size_t effects = 0;
    for (const auto& c : anims.calls()) {
        if (!c.async || c.id != PanelZhuanPan::kPrizeEffect) continue;
        ++effects;
        EXPECT_EQ(c.group, 4);
        EXPECT_EQ(c.direction, 4);
        EXPECT_EQ(c.count, 0);
        EXPECT_EQ(c.further, std::vector<double>{5});
    }
    EXPECT_EQ(effects, 10u);
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(findIn(w.open, "icon7")->getChildren().front());
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isBlendAdditive());
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.2f);
    EXPECT_EQ(sprite->getPosition(), plat::Vec2(25, -465));
}

TEST_F(Wheels, TheRecordKeepsThirtyLinesAcrossPushes) {
    const Wheel& w = PanelZhuanPan::welfare();
    openWheel(w);
    // 20 lines and then 11 make 31, one over the limit, with the cut falling across two pushes.
    reply(w, R"({"cmd":"updateRecord","yuTimes":0,"curWorldRecord":)" + jsonList(numbered("l", 1, 20)) + "}");
    reply(w, R"({"cmd":"updateRecord","yuTimes":0,"curWorldRecord":)" + jsonList(numbered("l", 21, 31)) + "}");
    EXPECT_EQ(lines("worldList"), numbered("l", 2, 31)) << "the 31st line pushed out the first";
    reply(w, R"({"cmd":"updateRecord","yuTimes":4})");
    EXPECT_EQ(lines("worldList").size(), 30u) << "a push without lines leaves them";
    EXPECT_TRUE(screen(w)->records().style().untrusted);
}

}  // namespace
}  // namespace treasuretest
