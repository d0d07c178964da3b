// The character creation scene: job (only the warrior is offered) and gender, an
// animated preview, a random or typed name checked by the name rules, and the create
// request; success goes straight to the loading scene with the new role.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/value.h"
#include "src/app/bus/event_records.h"

namespace plat {
class EditBox;
}

namespace app {

// Name rules; a refusal's text, or nothing when the name passes.
std::optional<std::string> nameRefusal(const std::string& name);
// Width measure of a name: two per CJK character, one per other character.
int getNameLen(const std::string& name);

class SceneCreateRole : public plat::Scene {
public:
    static constexpr int kMaxNameLen = 14;

    static std::shared_ptr<SceneCreateRole> create() { return std::make_shared<SceneCreateRole>(); }
    const char* kindName() const override { return "SceneCreateRole"; }

    void onEnter() override;
    void onExit() override;

    void selectJob(int job);
    void selectGender(int gender);
    std::string randomName();
    // Shows the refusal on the message line; true when the name passes.
    bool checkName(const std::string& name);
    void handleRoleCreated(const CreateCharacterRecord& event);
    void handleSameName();
    void onKeyboard(const std::string& key);
    void onEditEvent(const std::string& type, const std::string& text);
    // The create button.
    void createRole();
    void onSocketError();
    void onPlatformLogout();

    int _curJob = 0;  // 0: none yet
    int _curGender = 1;
    bool _isSameName = false;
    bool isEditing = false;
    bool _customInput = false;
    // A create request is on its way: further taps send nothing until its answer, and
    // none at all once it was accepted (the scene then only waits to leave).
    bool _pending = false;
    bool _accepted = false;

    std::string shownName() const;
    std::string alertText() const;
    bool alertShown() const;
    plat::NodePtr root() const { return mRoot; }

private:
    void build();
    void bindGenderTabs();
    void refreshScene();
    void refreshPreview();
    void showAlert(const std::string& text);
    void hideAlert();
    void setShownName(const std::string& name);
    void drawNameOnce();
    void setEditLocked(bool locked);
    void putRandomName();

    plat::NodePtr mRoot, mContent, mPreview, mEffect;
    std::shared_ptr<plat::EditBox> mEdit;
    // Without a layout the scene still keeps its name and message.
    std::string mName, mAlert;
    bool mAlertShown = false;
};

}  // namespace app
