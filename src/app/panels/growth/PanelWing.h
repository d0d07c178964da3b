// The wing screen: the current stage and the next side by side with their looks and
// three attributes each, the bless value and bar, the material against one attempt's
// need, one attempt, an automatic mode that repeats it every 0.3 s, a use-diamonds
// toggle, help while held and, above look 3, the countdown to the 06:00 bless reset.
// Every rule is the server's; the state below outlives closings while the screen is cached.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/avatar/avatar_common.h"

namespace app {

class PanelWing : public PanelModule {
public:
    static constexpr const char* kOpen = "btn_main_wing";
    static constexpr const char* kMenuOpen = "menu_wing";
    static constexpr const char* kScript = "gui.PanelWing.onPanelData";
    static constexpr const char* kReplyType = "PanelWing";
    static constexpr const char* kAutoOn = "停止培养";
    static constexpr const char* kAutoOff = "自动培养";
    static constexpr int kLookBase = 50000, kTopLook = 16, kSuccessEffect = 50020;
    static constexpr float kAutoDelay = 0.3f;
    static constexpr int kAutoTag = 0x57494e47;  // the auto cycle's action on its button

    static std::vector<WidgetNeed> widgets();
    // The four help lines, rich text with their colours.
    static plat::Value helpLines();
    // Seconds from the local time of day to the next 06:00.
    static int64_t secondsToReset(const std::tm& local);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    bool autoMode() const { return mAuto; }
    bool useDiamonds() const { return mUseDiamonds; }

private:
    void bindControls();
    void sendUpgrade();
    void autoCycle();
    void setAuto(bool on);
    void drawUpdate(const plat::Value& d);
    void drawLooks(int look);
    void drawStages(const plat::Value& levelName);
    void startCountdown();
    void playSuccess();

    std::weak_ptr<plat::Node> mRoot;
    bool mInitialised = false;
    int mEffectArmed = 0;
    std::optional<double> mShownLook;
    plat::Value mLatest;
    bool mUseDiamonds = false;
    bool mAuto = false;
    avatar::LookLayer mLook{"img_wing"}, mNextLook{"img_wingr"};
};

}  // namespace app
