// The experience refining screen: its requests at build and showing, the figures of a
// reply, and the countdown (first write after a second, whole hours, zero at the end).
#include "src/app/panels/companions/offline/PanelMakeExp.h"

#include "platform/ui/text.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace npctest {
namespace {

constexpr const char* kOpen = "extend_makeExp";
constexpr const char* kAsk = "script gui.PanelMakeExp.handlePanelData getPanelData";

class MakeExpScreen : public NpcDialogs {
protected:
    void SetUp() override {
        NpcDialogs::SetUp();
        wire();
    }
    std::string text(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    void reply(const std::string& body) { push("panelNeedData", body); }
    void seconds(int n) {
        for (int i = 0; i < n; ++i) advance(1.0), step();
    }
};

TEST_F(MakeExpScreen, AsksAtBuildAndAtEveryShowingAndRefinesOnThePress) {
    open(kOpen);
    EXPECT_EQ(wire(), (std::vector<std::string>{kAsk, kAsk}));
    EXPECT_EQ(text("labelexp"), "000");
    EXPECT_EQ(text("lab_times"), "4");
    close(kOpen);
    open(kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{kAsk}) << "shown again from the cache";
    ASSERT_TRUE(tap("btnGet"));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{"script gui.PanelMakeExp.handlePanelData getMakeExp"});
    EXPECT_FLOAT_EQ(find("imageLeft")->getScaleX(), 0.86f);
}

TEST_F(MakeExpScreen, TheCountdownWritesWholeHoursFromTheSecondSecondAndEndsAtZero) {
    open(kOpen);
    reply(R"({"exp":5000000,"upLev":3,"vcion":200,"times":2,"time":93600000})");
    EXPECT_EQ(text("labelexp"), "5000000");
    EXPECT_EQ(text("labLev"), "3");
    EXPECT_EQ(text("labVcion"), "200");
    EXPECT_EQ(text("lab_times"), "2");
    EXPECT_EQ(text("lbl_time"), "") << "nothing is written for the first second";
    seconds(1);
    EXPECT_EQ(text("lbl_time"), "25:59:59") << "26 hours are not taken within the day";

    // No time, a time of 0 or below, or one that is not a number: the countdown runs on.
    for (const char* body : {R"({"times":1})", R"({"time":0})", R"({"time":-5})", R"({"time":"3000"})"}) {
        reply(body);
        seconds(1);
    }
    EXPECT_EQ(text("lbl_time"), "25:59:55");
    EXPECT_EQ(text("lab_times"), "1");

    // A new time restarts it; at the end it reads zero and stays.
    reply(R"({"time":2500})");
    EXPECT_EQ(text("lbl_time"), "25:59:55");
    seconds(1);
    EXPECT_EQ(text("lbl_time"), "00:00:01");
    seconds(1);
    EXPECT_EQ(text("lbl_time"), "00:00:00");
    seconds(3);
    EXPECT_EQ(text("lbl_time"), "00:00:00");
}

}  // namespace
}  // namespace npctest
