// The main-task dialog: the award row, what reaches the server and in which order, the
// 30-second continue, the continue going to the NPC that built the dialog, and messages
// that are no record.
#include "src/app/panels/npc/PanelMainTask.h"

#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace npctest {
namespace {

constexpr const char* kRecord =
    R"({"m_tasknpc":1,"task_name":"初入江湖","desc":"去找<font color=#ff0000>村长</font>","event":"step2",)"
    R"("award":[{"itemId":10001,"num":5,"bind":1},{"itemId":10002,"num":1,"bind":0},{"itemId":10003,"num":2}]})";

class MainTaskDialog : public NpcDialogs {
protected:
    void SetUp() override {
        NpcDialogs::SetUp();
        wire();
    }
    std::string text(const char* name) { return std::dynamic_pointer_cast<plat::Text>(find(name))->getString(); }
};

TEST_F(MainTaskDialog, AwardCellsAreCentredOnTheRow) {
    struct Case {
        size_t n;
        std::vector<float> xs;
    } cases[] = {
        {0, {}},
        {1, {137}},
        {2, {94.5f, 179.5f}},
        {3, {52, 137, 222}},
        {4, {9.5f, 94.5f, 179.5f, 264.5f}},
        {5, {-33, 52, 137, 222}},
    };
    for (const Case& c : cases) {
        std::string awards;
        for (size_t i = 0; i < c.n; ++i) awards += std::string(i ? "," : "") + R"({"itemId":1000)" + std::to_string(i) + "}";
        npcAnswer(7, R"({"m_tasknpc":1,"award":[)" + awards + "]}");
        ASSERT_TRUE(isOpen("panel_mainTask")) << c.n;
        for (size_t i = 1; i <= 4; ++i) {
            auto cell = find("item_icon_" + std::to_string(i));
            EXPECT_EQ(cell->isVisible(), i <= c.xs.size()) << c.n << " awards, cell " << i;
            if (i <= c.xs.size()) { EXPECT_FLOAT_EQ(cell->getPositionX(), c.xs[i - 1]) << c.n << " awards, cell " << i; }
        }
        EXPECT_TRUE(find("lbl_task_award")->isVisible());
        close("panel_mainTask");
    }
}

TEST_F(MainTaskDialog, TheServerHearsOpeningContinuingAndClosingInOrder) {
    npcAnswer(7, kRecord);
    ASSERT_TRUE(isOpen("panel_mainTask"));
    EXPECT_EQ(text("lbl_task_name"), "初入江湖");
    EXPECT_FALSE(find("lbl_task_count")->isVisible());
    auto opened = wire(true);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], R"(script gui.moduleGuide.checkGuide {"actionid":"mainTaskOpen"})");
    EXPECT_NE(opened[1].find("onPanelOpen"), std::string::npos);
    ASSERT_TRUE(tap("btn_task_change"));
    step(2);
    auto continued = wire(true);
    ASSERT_EQ(continued.size(), 3u);
    EXPECT_EQ(continued[0], "npc 7 step2");
    EXPECT_EQ(continued[1], R"(script gui.moduleGuide.checkGuide {"actionid":"mainTaskClose"})");
    EXPECT_NE(continued[2].find("onPanelClose"), std::string::npos);
    EXPECT_EQ(audio().effectsPlayed().back(), "sound/btnclick.mp3");
    // Closed without continuing: the event goes with the close notice.
    npcAnswer(8, kRecord);
    wire(true);
    close("panel_mainTask");
    auto closed = wire(true);
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0], R"(script gui.moduleGuide.checkGuide {"actionid":"mainTaskClose","param":"step2"})");
    EXPECT_NE(closed[1].find("onPanelClose"), std::string::npos);
}

TEST_F(MainTaskDialog, TheDialogContinuesByItselfOnceAfterThirtySeconds) {
    npcAnswer(7, kRecord);
    wire();
    const size_t sounds = audio().effectsPlayed().size();
    advance(29.5);
    EXPECT_TRUE(wire().empty());
    advance(1.0);
    EXPECT_EQ(wire(), (std::vector<std::string>{"npc 7 step2", R"(script gui.moduleGuide.checkGuide {"actionid":"mainTaskClose"})"}));
    EXPECT_FALSE(isOpen("panel_mainTask"));
    EXPECT_EQ(audio().effectsPlayed().size(), sounds) << "the timer plays no click";
    // A press at 29 s sends once; the timer never fires after the close.
    npcAnswer(7, kRecord);
    advance(29.0);
    ASSERT_TRUE(tap("btn_task_change"));
    advance(5.0);
    auto sent = wire();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "npc 7 step2"), 1);
    // Without an event the timer only closes it.
    npcAnswer(7, R"({"m_tasknpc":1})");
    advance(31.0);
    EXPECT_FALSE(isOpen("panel_mainTask"));
    EXPECT_EQ(wire(), std::vector<std::string>{R"(script gui.moduleGuide.checkGuide {"actionid":"mainTaskClose"})"});
}

// The continue carries the dialog's own event but the NPC id the network client holds at
// the moment of continuing: a request elsewhere, not yet answered, leaves it 0.
TEST_F(MainTaskDialog, ContinuingSendsTheNpcIdHeldAtThatMoment) {
    struct Case {
        const char* what;
        uint32_t npc;         // an answer of this NPC comes in between
        const char* message;  // nothing: a talk request goes out elsewhere instead
        const char* sent;
    } cases[] = {
        {"another NPC's answer", 9, "路人：有事吗？", "npc 9 step2"},
        {"a talk request elsewhere", 0, nullptr, "npc 0 step2"},
        {"a second main-task answer", 10, R"({"m_tasknpc":1,"task_name":"别的","event":"other"})", "npc 10 step2"},
    };
    for (const auto& c : cases) {
        npcAnswer(7, kRecord);
        if (c.message) npcAnswer(c.npc, c.message);
        else app::NetClient->NpcTalk(12, "100");
        ASSERT_TRUE(isOpen("panel_mainTask")) << c.what;
        EXPECT_EQ(text("lbl_task_name"), "初入江湖") << c.what << ": the open dialog stays as it was";
        close("panel_npctalk");  // the talk dialog opened beside it covers its button
        wire();
        ASSERT_TRUE(tap("btn_task_change")) << c.what;
        step(2);
        auto sent = wire();
        ASSERT_FALSE(sent.empty()) << c.what;
        EXPECT_EQ(sent[0], c.sent) << c.what;
    }
}

TEST_F(MainTaskDialog, AMessageThatIsNoRecordKeepsTheLayoutsTexts) {
    for (const char* message : {"m_tasknpc", R"(["m_tasknpc"])", R"({"m_tasknpc":1,"task_name":7,"award":"x","event":3})"}) {
        npcAnswer(7, message);
        ASSERT_TRUE(isOpen("panel_mainTask")) << message;
        EXPECT_EQ(text("lbl_task_name"), "准确") << message;
        for (int i = 1; i <= 4; ++i) EXPECT_FALSE(find("item_icon_" + std::to_string(i))->isVisible()) << message;
        wire();
        ASSERT_TRUE(tap("btn_task_change"));
        step(2);
        EXPECT_EQ(wire(), std::vector<std::string>{R"(script gui.moduleGuide.checkGuide {"actionid":"mainTaskClose"})"})
            << message << ": no event, no talk";
    }
}

}  // namespace
}  // namespace npctest
