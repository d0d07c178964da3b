// The character selection scene: the account's roles on the chosen server in three
// slots; pick one and enter the game, delete one after a confirmation, or create one
// from an empty slot. Re-login mode connects and authenticates again before it draws.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/value.h"
#include "src/app/bus/event_records.h"
#include "src/app/net/net_state.h"

namespace app {

class SceneSelectRole : public plat::Scene {
public:
    static constexpr int kSlots = 3;

    explicit SceneSelectRole(bool relogin = false) : _relogin(relogin) {}
    static std::shared_ptr<SceneSelectRole> create(bool relogin = false) {
        return std::make_shared<SceneSelectRole>(relogin);
    }
    const char* kindName() const override { return "SceneSelectRole"; }

    void onEnter() override;
    void onExit() override;

    void onSocketError();
    void onKeyboard(const std::string& key);
    void onPlatformLogout();
    void onConnect();
    void onAuth(const AuthenticateRecord& event);
    void handleCharLoaded();
    void updateListCharactor();
    // Slot number 1 to 3.
    void selectOneRole(int slot);
    void tapSlot(int slot);
    void pushDeleteRole(const std::string& name);
    void confirmDelete();
    void cancelDelete();
    void pushEnterGame();
    void enterScene(const std::string& name);

    bool _relogin = false;
    std::optional<NetChar> _curChar;
    int _curCharTag = 0;  // 0: none
    bool isWaiting = false;
    bool isEditing = false;
    std::optional<std::string> _delName;

    plat::NodePtr root() const { return mRoot; }
    plat::NodePtr preview() const { return mPreview; }

private:
    void build();
    const NetChar* entry(int slot) const;

    plat::NodePtr mRoot, mContent, mPreview, mConfirm;
};

// Picture number of a job and gender code (0 to 5).
int rolePicture(int jobCode, int genderCode);

}  // namespace app
