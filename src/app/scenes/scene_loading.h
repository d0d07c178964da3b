// The loading scene: sends enter-game, preloads the game scene's resources one stage
// per tick while a bar and tips show, then waits for the server to place the role on
// a map and replaces itself by the native game scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/value.h"

namespace app {

// How the preload reaches the resource managers; tests replace them. `done` is called
// once per file, also when the file is missing (that counts as finished, logged).
struct LoadingResources {
    std::function<void(const std::string& image, std::function<void()> done, const plat::NodeRef& guard)> loadImage;
    std::function<void(const std::string& sheet, std::function<void()> done, const plat::NodeRef& guard)> loadSheet;
    std::function<void(int group, const std::string& file)> loadBiz;
    std::function<void(int group, const std::string& file)> loadDiff;
};
LoadingResources& loadingResources();

class SceneLoading : public plat::Scene {
public:
    // Ticks after the preload before the map wait gives up (one minute at 60 ticks/s).
    static constexpr int kMapTimeoutTicks = 3600;
    static constexpr int kLastPreloadStage = 20;

    static std::shared_ptr<SceneLoading> create() { return std::make_shared<SceneLoading>(); }
    const char* kindName() const override { return "SceneLoading"; }

    void onEnter() override;
    void onExit() override;

    void onResEnterGame(const plat::Value& event);
    void onPlatformLogout();
    void stopSchedule();
    void tick();

    double _percent = 0;
    int _lastStep = 0;
    int _curStep = 0;
    bool _loaded = false;
    int _tick = 0;
    bool _waiting = false;
    plat::ScheduleId _freshHandle = 0;

private:
    void build();
    void showTips();
    void drawProgress();
    void runStage(int step);
    void finishStage(double milestone);
    void pollMap();
    void fail(const std::string& title, const std::string& message, const std::string& toast, bool reselect);

    plat::NodePtr mRoot;
    int mImagesDone = 0;
};

}  // namespace app
