// The server selection scene: the chosen server, the list of every server with its state,
// character count and new mark, and the login road (connect, ticket, authenticate) with a
// connecting overlay and error alerts; the character list leads on. The variant lists
// only the servers of this client version.
#pragma once

#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/manager/login_manager.h"

namespace app {

class SceneSelectServer : public plat::Scene {
public:
    explicit SceneSelectServer(bool variant = false) : mVariant(variant) {}
    static std::shared_ptr<SceneSelectServer> create(bool variant = false) {
        return std::make_shared<SceneSelectServer>(variant);
    }
    const char* kindName() const override { return mVariant ? "SceneSelectServer2" : "SceneSelectServer"; }
    void onEnter() override;
    void onExit() override;

    void updateServerInfo();
    // Fills the cell of list position `index` (from 1) with that record.
    void updateServerList(const plat::NodePtr& cell, size_t index);
    void pushServerButton(const plat::Value& serverId);
    void onSelectServer();
    void hideAndShowPanel(const plat::NodePtr& panel);
    void pushLoginButton();
    void handleCharLoaded();
    void handleScenePartVisible(bool isAccount);
    void logout();

    plat::NodePtr root() const { return mRoot; }
    LoginManager* loginManager() const { return mLogin.get(); }
    const plat::Value& chosenId() const { return mChosen; }

private:
    void buildBackground();
    void addVersionLabels();
    void showNewMark(const plat::NodePtr& cell, bool show);
    void showProgress(const std::string& text);
    void showError(const std::string& text);
    std::string layoutName() const { return mVariant ? "SceneSelectServer2" : "SceneSelectServer"; }

    bool mVariant;
    plat::NodePtr mRoot, mCurrentPanel;
    plat::WidgetPtr mCellTemplate;
    std::unique_ptr<LoginManager> mLogin;
    plat::Value mChosen;
    bool mDirectEnter = false;
};

}  // namespace app
