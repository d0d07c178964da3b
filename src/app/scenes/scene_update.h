// The update scene: the first scene. On a phone it waits for the host's init, then runs
// the hot update; on the desktop it goes on at once. Its successful end reloads the game
// modules and enters the login scene.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/scene.h"

namespace app {

// Base address of the hot-update server (a setting).
inline std::string HOT_UPDATE_URL = "http://127.0.0.1:18080/hotupdate";

class SceneUpdate : public plat::Scene {
public:
    SceneUpdate() { setName("SceneUpdate"); }
    static std::shared_ptr<SceneUpdate> create() { return std::make_shared<SceneUpdate>(); }
    const char* kindName() const override { return "SceneUpdate"; }

    void onEnter() override;

    // The host's init callback calls it; off the phones it ends at once.
    void checkUpdate();
    void updateGame(const std::string& url, const std::string& platformid, const std::string& zipFileName,
                    const std::string& versionFileName, const std::string& projectFileName);
    void onProgress(double percent);
    void onError(const std::optional<std::string>& text);
    void onSuccess();

    std::string initText() const;
    std::string loadingText() const;
    bool panelShown() const;
    bool ended() const { return mEnded; }

private:
    void build();

    plat::NodePtr mRoot;
    std::string mInit, mLoading;
    bool mPanel = false, mEnded = false;
};

// Progress text of the download: two decimals below 100, the unpacking text at 100.
std::string updateProgressText(double percent);

}  // namespace app
