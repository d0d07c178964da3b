// The NPC echo dialog: each arrangement's titles, lists, cells, dividers and count line,
// the confirm requests, the opening without a record, and openings starting afresh.
#include "src/app/panels/npc/PanelNpcTalk.h"

#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace npctest {
namespace {

// Opens the dialog with a JSON record as its result and reads back what is shown. A widget that is
// missing counts as not shown.
class EchoDialog : public NpcDialogs {
protected:
    // Throws away what was sent before the test, so that the next wire() returns the dialog's own
    // requests.
    void SetUp() override {
        NpcDialogs::SetUp();
        wire();
    }
    void openWith(const std::string& result) { open("panel_playertalk", {{"result", json(result)}}); }
    std::string text(const char* name) { return std::dynamic_pointer_cast<plat::Text>(find(name))->getString(); }
    bool shown(const std::string& name) { return find(name) && find(name)->isVisible(); }
    std::string buttonTitle() { return std::dynamic_pointer_cast<plat::Button>(find("btn_task_change"))->getTitleText(); }
    std::shared_ptr<plat::ListView> list(const char* name) { return std::dynamic_pointer_cast<plat::ListView>(find(name)); }
    size_t entries(const char* name) { return list(name)->getItems().size(); }
    // Which award cells show ("1,2" ...).
    std::string cells() {
        // Reads the cells' own visible flags, which say nothing about the box around them. Callers
        // therefore check the award box first.
        std::string out;
        for (int i = 1; i <= 4; ++i)
            if (shown("item_icon_" + std::to_string(i))) out += (out.empty() ? "" : ",") + std::to_string(i);
        return out;
    }
};

TEST_F(EchoDialog, EachArrangementShowsItsParts) {
    struct Case {
        const char* result;
        const char* title;
        const char* button;
        size_t list1, list2;  // entries; list2 SIZE_MAX: hidden
        float list1Height;
        const char* cells;    // "" with the award box hidden
        bool line1, line2;
        const char* count;    // nullptr: hidden
        const char* name;     // nullptr: hidden
    };
    // Hidden and empty are different results: H expects the second list not to show, while 0
    // expects it to show without entries, as for huanggong.
    constexpr size_t H = SIZE_MAX;
    // A text may be a single string or a list, giving one entry or several. Of three awards
    // dartaward shows two cells, and an award without a number still gets its cell. A count of 0
    // is shown as a number, not taken for a missing one. The words before the count come from
    // countstr for shaozhu but from strs2 for kuangzhu, whose second list is hidden. An unknown
    // type looks just like kingguard, and resData replaces the title and the button's words.
    const Case cases[] = {
        {R"({"talk_str":"你好","npcName":"村长"})", "对话", "关闭", 1, H, 130, "", false, true, nullptr, "村长"},
        {R"({"panelType":"city","talk_str":{"strs1":["a","b","c"],"strs2":"d"}})", "城战", "申请城战", 3, 1, 160, "",
         true, false, nullptr, nullptr},
        {R"({"panelType":"huanggong","talk_str":{"strs1":"a"}})", "皇宫", "进入皇宫", 1, 0, 160, "", true, false, nullptr,
         nullptr},
        {R"({"panelType":"common","talk_str":{"strs1":"a","strs2":["b","c"]}})", "主线任务", "完成", 1, 2, 160, "", true,
         false, nullptr, nullptr},
        {R"({"panelType":"dartaward","talk_str":{"strs1":"a","awards":[{"id":1,"num":2},{"id":2},{"id":3}]}})",
         "主线任务", "完成", 1, H, 160, "1,2", true, true, nullptr, nullptr},
        {R"({"panelType":"dartaward","talk_str":{"awards":[{"id":1}]}})", "主线任务", "完成", 0, H, 160, "1", true, true,
         nullptr, nullptr},
        {R"({"panelType":"shaozhu","talk_str":{"strs1":"a","countstr":"剩余:","count":0}})", "主线任务", "完成", 1, 0, 160,
         "", true, true, "剩余:0", nullptr},
        {R"({"panelType":"kuangzhu","talk_str":{"strs1":"a","strs2":"矿石:","count":3}})", "主线任务", "完成", 1, H, 160,
         "1,2,3", true, true, "矿石:3", nullptr},
        {R"({"panelType":"kingguard","talk_str":{"strs1":"a"}})", "主线任务", "完成", 0, H, 60, "1,2,3,4", true, false,
         nullptr, ""},
        {R"({"panelType":"unknown"})", "主线任务", "完成", 0, H, 60, "1,2,3,4", true, false, nullptr, ""},
        {R"({"panelType":"city","talk_str":{"resData":{"talkTitle":"攻城","btnName":"报名"}}})", "攻城", "报名", 0, 0, 160,
         "", true, false, nullptr, nullptr},
    };
    // The dialog is not closed between rows, so each row also shows that nothing of the row before
    // stays behind: the list height goes from 130 to 160, to 60 and back to 160.
    for (const Case& c : cases) {
        openWith(c.result);
        ASSERT_TRUE(isOpen("panel_playertalk")) << c.result;
        EXPECT_EQ(text("talk_title"), c.title) << c.result;
        EXPECT_EQ(buttonTitle(), c.button) << c.result;
        EXPECT_EQ(entries("lblList1"), c.list1) << c.result;
        EXPECT_FLOAT_EQ(list("lblList1")->getContentSize().height, c.list1Height) << c.result;
        EXPECT_EQ(shown("lblList2"), c.list2 != H) << c.result;
        // The entries are compared only for a list meant to show, as H is a marker and not a
        // count.
        if (c.list2 != H) { EXPECT_EQ(entries("lblList2"), c.list2) << c.result; }
        // With the box hidden the cells are not read at all, so the expected text is empty
        // whatever their flags say.
        EXPECT_EQ(shown("box_task_award") ? cells() : "", c.cells) << c.result;
        EXPECT_EQ(shown("img_npc_talk_line1"), c.line1) << c.result;
        EXPECT_EQ(shown("img_npc_talk_line2"), c.line2) << c.result;
        EXPECT_EQ(shown("lbl_task_count"), c.count != nullptr) << c.result;
        // A null expectation has no text to compare, so the label is read only when it should
        // show.
        if (c.count) { EXPECT_EQ(text("lbl_task_count"), c.count) << c.result; }
        EXPECT_EQ(shown("lbl_task_name"), c.name != nullptr) << c.result;
        if (c.name) { EXPECT_EQ(text("lbl_task_name"), c.name) << c.result; }
        EXPECT_TRUE(shown("btn_task_change")) << c.result;
    }
}

TEST_F(EchoDialog, ListsHoldNamedRichLabelsAndTheFirstGrowsDownwards) {
    openWith(R"({"panelType":"common","talk_str":{"strs1":["一","<font color=#ff0000>二</font>"]}})");
    auto l1 = list("lblList1");
    ASSERT_EQ(l1->getItems().size(), 2u);
    // The names count from 1, so the entry at index 1 is hintMsg2.
    EXPECT_EQ(l1->getItems()[1]->getName(), "hintMsg2");
    EXPECT_TRUE(std::dynamic_pointer_cast<app::UIRichLabel>(l1->getItems()[0]));
    // The top edge is worked out from position, anchor and height, so the check holds whatever the
    // anchor is. With this arrangement's height of 160 the list reaches from 262 down to 102;
    // another height moves the bottom edge and leaves the top in place.
    const float top = l1->getPositionY() + (1 - l1->getAnchorPoint().y) * l1->getContentSize().height;
    EXPECT_FLOAT_EQ(top, 262) << "the layout's top edge";
    // The left edge in the same way, with 360 as the list's width.
    EXPECT_FLOAT_EQ(l1->getPositionX() - l1->getAnchorPoint().x * 360, 20);
}

// The type picks the request. For city the btn field changes both the script path and the command,
// and without it the huangcheng script is used. For common and shaozhu the record's own func is
// the path, with the command enter; common without a func sends nothing, and a type that is not
// known sends nothing even with one.
TEST_F(EchoDialog, TheConfirmSendsTheArrangementsRequestThenClosesThenSounds) {
    struct Case {
        const char* result;
        const char* sent;  // nullptr: nothing
    } cases[] = {
        {R"({"talk_str":"hi"})", nullptr},
        {R"({"panelType":"city","btn":"shabake","talk_str":{}})", R"(script npc.shabake.onPanelData {"cmd":"shabake"})"},
        {R"({"panelType":"city","talk_str":{}})", R"(script npc.huangcheng.onPanelData {"cmd":"openKingCity"})"},
        {R"({"panelType":"huanggong"})", R"(script npc.huangcheng.onPanelData {"cmd":"enterKingCity"})"},
        {R"({"panelType":"kingguard"})", R"(script npc.huangcheng.onPanelData {"cmd":"openKingCity"})"},
        {R"({"panelType":"common","talk_str":{"func":"npc.biaoju.onPanelData"}})",
         R"(script npc.biaoju.onPanelData {"cmd":"enter"})"},
        {R"({"panelType":"shaozhu","talk_str":{"func":"npc.zhu.go"}})", R"(script npc.zhu.go {"cmd":"enter"})"},
        {R"({"panelType":"common"})", nullptr},
        {R"({"panelType":"other","talk_str":{"func":"npc.x"}})", nullptr},
    };
    for (const auto& c : cases) {
        openWith(c.result);
        record(app::EVENT_CLOSE_PANEL);
        // Counted after opening and before the tap, so that sounds of earlier rows and of the
        // opening are left out.
        const size_t sounds = audio().effectsPlayed().size();
        ASSERT_TRUE(tap("btn_task_change")) << c.result;
        step(2);
        // Each call returns what was sent since the last one, so it also clears the way for the
        // next row.
        EXPECT_EQ(wire(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{}) << c.result;
        EXPECT_FALSE(isOpen("panel_playertalk")) << c.result;
        const auto& played = audio().effectsPlayed();
        // Exactly two new sounds must exist before they are read by index; the click comes first,
        // then the accept sound.
        ASSERT_EQ(played.size(), sounds + 2) << c.result;
        EXPECT_EQ(played[sounds], "sound/click.mp3") << "the patched click listener";
        EXPECT_EQ(played[sounds + 1], "sound/accept.mp3");
    }
}

TEST_F(EchoDialog, EveryOpeningStartsFromTheDefaults) {
    // Leaves a title and a btn behind that the next opening must not pick up. Had the btn stayed,
    // the tap below would send the shabake request.
    openWith(R"({"panelType":"city","btn":"shabake","talk_str":{"resData":{"talkTitle":"攻城"}}})");
    open("panel_playertalk");  // the plain player-talk notice: no record
    ASSERT_TRUE(isOpen("panel_playertalk"));
    EXPECT_EQ(text("talk_title"), "对话");
    EXPECT_EQ(buttonTitle(), "关闭");
    // The name label is emptied as well, since there is no record to name an NPC.
    EXPECT_EQ(text("lbl_task_name"), "");
    ASSERT_TRUE(tap("btn_task_change"));
    step(2);
    EXPECT_TRUE(wire().empty()) << "an earlier btn never carries over";
    // A hidden button: the outside tap still closes it.
    openWith(R"({"panelType":"kuangzhu","talk_str":{"resData":{"btnRes":""}}})");
    EXPECT_FALSE(shown("btn_task_change"));
    // A point in the corner of the screen, away from the dialog.
    plat::testing::tapAt({5, 5});
    step(2);
    EXPECT_FALSE(isOpen("panel_playertalk"));
}

}  // namespace
}  // namespace npctest
