// Scripted typing through the desktop host: a field the screen filled in (the last
// account on the login screen) is emptied by "key clear" before the script types its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/edit_box.h"
#include "tests/platform/sdl/host_script.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

class ScriptedTyping : public test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        director().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
        box = EditBox::create({400, 60});
        box->setName("account");
        box->setPosition({750, 600});
        box->setDelegate([this](EditBox::EventType type, EditBox* b) {
            if (type == EditBox::EventType::CHANGED) changes.push_back(b->getText());
        });
        director().getRunningScene()->addChild(box);
    }

    int play(const std::string& script, int frames) { return sdl::test::playScript(script, frames); }

    std::shared_ptr<EditBox> box;
    std::vector<std::string> changes;
};

TEST_F(ScriptedTyping, ClearEmptiesTheFocusedBoxBeforeTyping) {
    struct Case {
        const char* filled;  // what the screen put in the box
        const char* typed;
    };
    const Case cases[] = {
        {"newcomer1", "tester"},
        {"旧账号", "新号"},  // characters of several bytes go whole
        {"", "tester"},       // an empty box stays empty
    };
    for (const auto& c : cases) {
        box->setText(c.filled);
        changes.clear();
        const std::string script = "2 tapname account\n4 key clear\n5 text " + std::string(c.typed) + "\n";
        EXPECT_EQ(play(script, 7), 0) << c.filled;
        EXPECT_EQ(box->getText(), c.typed) << c.filled;
        // The screen heard the box go empty, as it would from the keyboard.
        if (*c.filled) {
            ASSERT_GE(changes.size(), 2u) << c.filled;
            EXPECT_EQ(changes[changes.size() - 2], "") << c.filled;
        }
        box->closeKeyboard();
    }
}

TEST_F(ScriptedTyping, ClearWithoutAFocusedBoxLeavesTheBoxAlone) {
    box->setText("newcomer1");
    EXPECT_EQ(play("2 key clear\n", 4), 0);
    EXPECT_EQ(box->getText(), "newcomer1");
}

}  // namespace
