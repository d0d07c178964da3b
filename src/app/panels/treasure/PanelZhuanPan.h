// The lucky wheels: one design, three wheels ("福利转盘" under "main_dashang" of the
// right-top button, "白嫖转盘" under "panel_bpzhuanpan", "末日轮盘" under "panel_mrzhuanpan"),
// each on its own server script and reply type. A draw asks the server; its
// "startRotate" names the sector won, the pointer spins there and "rotateStop" tells the
// server. The screen also shows the draws left, the ten prizes and the server-wide record.
#pragma once

#include <memory>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/draw_claim.h"
#include "src/app/panels/kit/record_list.h"
#include "src/app/panels/kit/wheel_spin.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelZhuanPan : public PanelModule {
public:
    struct Wheel {
        const char* open;
        const char* module;  // also the layout
        const char* script;
        const char* replyType;
        bool tenDraws;  // the ten-draw box is offered
        bool exchange;  // the "兑换次数" button is offered
    };
    static const Wheel& welfare();  // "福利转盘"
    static const Wheel& free();     // "白嫖转盘"
    static const Wheel& doom();     // "末日轮盘"

    static constexpr size_t kRecordLines = 30;
    static constexpr int kPrizeEffect = 65080;
    // A draw that disabled the button and got no "startRotate" (the server refused it)
    // gives the button back after this long.
    static constexpr float kRefusedDrawSeconds = 5;

    static std::vector<WidgetNeed> widgets(const Wheel& wheel);

    explicit PanelZhuanPan(const Wheel& wheel) : mWheel(wheel) {}
    plat::NodePtr initView(const plat::Value& extend) override;

    const Wheel& wheel() const { return mWheel; }
    bool tenFlag() const { return mTen; }
    double drawsLeft() const { return mDrawsLeft; }
    const WheelSpin& spin() const { return mSpin; }
    const RecordList& records() const { return mRecords; }

private:
    void draw();
    void toggleTen();
    void startSpin(const plat::Value& index);
    void showDrawsLeft(const plat::Value& data);
    void showPrizes(const plat::Value& data);
    void addPrizeEffects();
    void enableDraw(bool on);

    const Wheel& mWheel;
    std::weak_ptr<plat::Node> mRoot;
    bool mTen = false;
    double mDrawsLeft = 0;
    WheelSpin mSpin{WheelSpin::kSectorCentre};
    DrawClaim mClaim{mWheel.script};  // the festival hall's wheel spins on the same replies
    RecordList mRecords;
    // Lives exactly as long as this screen; the delayed button return checks it.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace app
