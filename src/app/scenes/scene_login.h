// The login scene: the login background with the notices and the agreement box, the
// host's account login, and on the desktop a test login by account and password.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/check_box.h"
#include "platform/ui/edit_box.h"

namespace app {

class SceneLogin : public plat::Scene {
public:
    static std::shared_ptr<SceneLogin> create() { return std::make_shared<SceneLogin>(); }
    const char* kindName() const override { return "SceneLogin"; }
    void onEnter() override;
    void onExit() override;

    void pushLoginButton();
    // The desktop test login with the texts of the two boxes.
    void doTestLogin();
    void showPrompt(const std::string& text);

    plat::NodePtr root() const { return mRoot; }
    std::shared_ptr<plat::EditBox> accountBox() const { return mAccount; }
    std::shared_ptr<plat::EditBox> passwordBox() const { return mPassword; }
    std::shared_ptr<plat::CheckBox> agreement() const { return mAgreement; }

private:
    void buildDesktopLogin();
    void addChenmiImage();
    plat::NodePtr mRoot;
    std::shared_ptr<plat::CheckBox> mAgreement;
    std::shared_ptr<plat::EditBox> mAccount, mPassword;
    bool mTestLoginPending = false;
};

// The health-notice title card that leads to login or server selection.
class SceneHealthNotice : public plat::Scene {
public:
    static std::shared_ptr<SceneHealthNotice> create() { return std::make_shared<SceneHealthNotice>(); }
    const char* kindName() const override { return "SceneHealthNotice"; }
    void onEnter() override;
    void onExit() override;
};

namespace scenes {
// Loads the first login frame into the image `bg` in the background and shows it filled
// to the screen, running `first` just before; once all eight login frames have loaded
// they play over it as an endless animation. Nothing arrives once `bg` has left.
void showLoginBackground(const plat::NodePtr& bg, std::function<void()> first = {});
}  // namespace scenes

// Empty-account prompt text of the desktop login.
inline constexpr const char* SceneLogin_Account_Empty = "请输入账号和密码";

}  // namespace app
