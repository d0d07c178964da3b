// The phone's system alert on the desktop host: the pending alert is drawn over the
// scene as a modal box and its buttons answer it, the next one after the first too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/native_alert.h"
#include "platform/ui/layout.h"
#include "tests/platform/sdl/host_script.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

class AlertBoxTest : public test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        NativeAlert::instance().reset();
        director().setDesignResolutionSize(1500, 1200, ResolutionPolicy::FIXED_WIDTH);
        // A scene control under the whole window: a tap that reaches it counts.
        auto under = Layout::create();
        under->setContentSize({1500, 1200});
        under->setTouchEnabled(true);
        under->addClickEventListener([this](Widget*) { ++sceneTaps; });
        director().getRunningScene()->addChild(under);
    }
    void TearDown() override {
        NativeAlert::instance().reset();
        HeadlessApp::TearDown();
    }

    int play(const std::string& script, int frames) { return sdl::test::playScript(script, frames); }
    void ask(const std::string& message, std::vector<std::string> buttons) {
        NativeAlert::instance().show("提示", message, std::move(buttons),
                                     [this, message](int b) { answers.push_back(message + " " + std::to_string(b)); });
    }

    int sceneTaps = 0;
    std::vector<std::string> answers;
};

TEST_F(AlertBoxTest, PendingAlertsAreDrawnAndAnsweredByTheirButtonsOneAfterAnother) {
    ask("要返回登录界面么？", {"确定", "取消"});
    ask("当前账号在线", {"再试一次", "取消"});
    const std::string script =
        "2 expect text NativeAlertTitle 提示\n"
        "2 expect text NativeAlertMessage 要返回登录界面么？\n"
        "2 expect text NativeAlertButton2 取消\n"
        "2 expect readable NativeAlertMessage\n"
        "3 tap 40 40\n"  // on the shade: the scene under the alert takes nothing
        "5 tapname NativeAlertButton1\n"
        "8 expect text NativeAlertMessage 当前账号在线\n"
        "9 tapname NativeAlertButton2\n"
        "12 tap 40 40\n";
    EXPECT_EQ(play(script, 14), 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"要返回登录界面么？ 1", "当前账号在线 2"}));
    EXPECT_FALSE(NativeAlert::instance().hasPending());
    // Once both are answered the box is gone and the scene takes taps again.
    EXPECT_EQ(sceneTaps, 1);
}

TEST_F(AlertBoxTest, AlertAskedByAnAnswerIsShownNext) {
    // A retry that fails again asks again from its answer.
    NativeAlert::instance().show("提示", "连接失败，是否需要重试？", {"确定", "重新登录"}, [this](int b) {
        answers.push_back("retry " + std::to_string(b));
        NativeAlert::instance().show("", "请勾选同意协议", {}, [this](int c) { answers.push_back("agree " + std::to_string(c)); });
    });
    const std::string script =
        "3 tapname NativeAlertButton1\n"
        "6 expect text NativeAlertMessage 请勾选同意协议\n"
        "6 expect text NativeAlertButton1 确定\n"
        "7 tapname NativeAlertButton1\n";
    EXPECT_EQ(play(script, 10), 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"retry 1", "agree 1"}));
    EXPECT_FALSE(NativeAlert::instance().hasPending());
}

}  // namespace
