/*
 * Opens the enemy-tracking and revenge-declaration dialogs through show-tips events and checks the
 * script requests they send. A test finds widgets by name, presses them and reads the scripts one
 * step later. Server answers are played by push events, so a whole exchange runs without a server.
 * The diamond count and the events both go through the shared NetClient.
 */
#include "platform/ui/edit_box.h"
#include "platform/ui/text.h"
#include "src/app/tips/social/enemy_dialogs.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/app/panels/social/chat/chat_fixture.h"

namespace chattest {
namespace {

class EnemyDialogs : public Chat {
protected:
    void showTips(plat::ValueMap fields) {
        app::NetClient->dispatchEvent(app::EVENT_SHOW_TIPS, std::move(fields));
        step(1);
    }
    std::string label(const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(find(name));
        return t ? t->getString() : "<none>";
    }
    bool pressNamed(const std::string& name) { return press(std::dynamic_pointer_cast<plat::Widget>(find(name))); }
    void push(const std::string& type, const std::string& json) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", type}, {"data", json}});
        step(1);
    }
};

// The limit is inclusive: 199 diamonds sends the showChongzhi request and closes the dialog, 200
// sends enemyTrack and leaves it open for the answer.
TEST_F(EnemyDialogs, TheTrackerAsksForThePositionFromTwoHundredDiamonds) {
    struct Case {
        int diamonds;
        std::string request;
        bool staysOpen;
    };
    const Case cases[] = {
        {199, "server.showChongzhi check", false},
        {200, "gui.PanelFriend.onPanelData {\"actionid\":\"enemyTrack\",\"enemyName\":\"foe\"}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        app::NetClient->mCharacter.mVCoin = c.diamonds;
        showTips({{"str", "enemytrack"}, {"enemyName", "foe"}});
        ASSERT_TRUE(pressNamed("btn_track"));
        step(1);
        EXPECT_EQ(scripts(1), std::vector<std::string>{c.request});
        EXPECT_EQ(find("btn_go") != nullptr, c.staysOpen);
        // The dialog left open is closed by hand, so that it does not outlive its case.
        if (c.staysOpen) { ASSERT_TRUE(pressNamed("btn_close")); }
        step(1);
    }
}

TEST_F(EnemyDialogs, GoingWaitsForAWholePosition) {
    showTips({{"str", "enemytrack"}, {"enemyName", "foe"}});
    EXPECT_EQ(label("lblmap"), "");
    // Pressing go before a position has arrived must send nothing and leave the dialog usable for
    // the answers below.
    ASSERT_TRUE(pressNamed("btn_go"));
    sent({});
    // Each answer breaks one rule: a fractional x, a map that is a number, a missing x. A broken
    // answer is dropped whole, so its valid parts don't reach the labels either.
    for (const char* junk :
         {"{\"map\":\"m\",\"x\":1.5,\"y\":2}", "{\"map\":7,\"x\":1,\"y\":2}", "{\"map\":\"m\",\"y\":2}"})
        push("enemyTrack", junk);
    EXPECT_EQ(label("lblposition"), "");
    ASSERT_TRUE(pressNamed("btn_go"));
    sent({});
    push("enemyTrack", "{\"map\":\"比奇城\",\"x\":120,\"y\":85}");
    EXPECT_EQ(label("lblmap"), "比奇城");
    EXPECT_EQ(label("lblposition"), "120,85");
    ASSERT_TRUE(pressNamed("btn_go"));
    step(1);
    // The request names the enemy, not the coordinates just shown, and going closes the dialog.
    EXPECT_EQ(scripts(1), std::vector<std::string>{
                              "gui.PanelFriend.onPanelData {\"actionid\":\"gotoEnemy\",\"enemyName\":\"foe\"}"});
    EXPECT_FALSE(find("btn_go"));
}

// Text counts once the box has submitted it. "half typed" is never submitted, so "old" is sent,
// while a submitted empty text is a real choice and is sent as "".
TEST_F(EnemyDialogs, TheDeclarationSentIsTheCommittedOne) {
    struct Case {
        const char* typed;
        bool returned;
        const char* sentText;
    };
    const Case cases[] = {{"new words", true, "new words"}, {"half typed", false, "old"}, {"", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        showTips({{"str", "revenge"}});
        EXPECT_EQ(scripts(1), std::vector<std::string>{"gui.PanelFriend.onPanelData {\"actionid\":\"getRevenge\"}"});
        // The declaration held by the server arrives through this event. It fills the box and is
        // what gets sent if no edit is committed.
        app::NetClient->dispatchEvent(app::EVENT_REVENGE_CHANGE, {{"str", "old"}});
        auto box = std::dynamic_pointer_cast<plat::EditBox>(find("editboxFind"));
        ASSERT_TRUE(box);
        ASSERT_TRUE(pressNamed("img_input_bg"));
        EXPECT_EQ(box->getText(), "old");
        box->setText(c.typed);
        if (c.returned) box->submit();
        step(2);
        ASSERT_TRUE(pressNamed("btn_sure"));
        step(1);
        const std::string change = "gui.PanelFriend.onPanelData {\"actionid\":\"revengeChange\",\"str\":\"";
        EXPECT_EQ(scripts(1), std::vector<std::string>{change + c.sentText + "\"}"});
        EXPECT_FALSE(find("btn_sure"));
    }
}

TEST_F(EnemyDialogs, AServersDeclarationIsShownEscapedAndCut) {
    // The input is 12 characters of tag followed by 40 of z. No raw "<a" may remain, or the text
    // would act as a link, and no run of 31 z may remain, which proves the cut without fixing its
    // exact length.
    const std::string shown = app::TipsRevenge::shownMarkup("<a href='x'>" + std::string(40, 'z'));
    EXPECT_EQ(shown.find("<a"), std::string::npos);
    EXPECT_EQ(shown.find(std::string(31, 'z')), std::string::npos);
}

}  // namespace
}  // namespace chattest
