// The resource-pack download screen ("extend_download"): the optional pack's progress as a
// percentage, the reward items, and one button named after what it does next: download
// now, start (resume), pause, or claim the reward. The pack's state lives in `game`, so it
// outlives the screen; the files are fetched by the native download manager.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelDownLoad : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_download";
    static constexpr const char* kLayout = "PanelDownLoad";
    static constexpr const char* kScript = "gui.PanelDownLoad.handlePanelData";
    static constexpr const char* kReplyType = "PanelDownLoad";
    static constexpr const char* kHalo = "btn_normal_light3";
    static constexpr size_t kMaxAwards = 20;  // reward cells drawn; the rest are dropped

    // The button's titles.
    static constexpr const char* kDownloadNow = "立即下载";
    static constexpr const char* kStart = "开始下载";
    static constexpr const char* kPause = "暂停下载";
    static constexpr const char* kClaim = "领取奖励";

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    void handlePanelData(const Reply& reply);
    void downFileSuccess();
    void setProgressBar(double done, double total);

    // A reward state from the server: a number or a numeric text, saturated to an int;
    // nothing for anything else.
    static std::optional<int> rewardState(const plat::Value& con);

private:
    void onButton();
    void setTitle(const char* title);
    void showClaim();
    void fillAwards(const plat::Value& award);

    std::weak_ptr<plat::Button> mButton;
    std::weak_ptr<UILoadingBar> mBar;
    std::weak_ptr<UITableView> mAwards;
    plat::ValueList mAwardList;  // the cells' entries, read as cells come into view
};

}  // namespace app
