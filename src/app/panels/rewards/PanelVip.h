// The sponsor levels screen ("panel_vip"): the server's levels as tabs, the perks of the
// chosen level, the progress towards it, its gift with the claim state, the timed attack
// bonus, and the recharge prompt. Levels, gifts and claim rules are the server's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelVip : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_vip";
    static constexpr const char* kLayout = "PanelVip";
    static constexpr const char* kScript = "gui.PanelVip.onPanelData";
    static constexpr const char* kReplyType = "PanelVip";
    static constexpr const char* kHalo = "btn_normal_light3";
    static constexpr const char* kTab = "btn_new21";
    static constexpr const char* kTabSelected = "btn_new21_sel";

    struct Level {
        int lv = 0;
        std::string name;
        bool redPoint = false;
    };

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    int selectedLevel() const { return mSelected; }

private:
    void onFresh(const plat::Value& data);
    void fillTab(const plat::WidgetPtr& item, const Level& level);
    void pressTab(const std::shared_ptr<plat::Button>& tab);
    void onInfo(const plat::Value& data);
    void claim();

    std::vector<Level> mLevels;
    int mVipLv = 0, mSelected = 0, mIsGot = 0;
    std::vector<std::string> mPerks;
    std::vector<plat::Value> mAwards;
    std::weak_ptr<plat::Button> mCurrentTab;
    std::weak_ptr<plat::ListView> mTabList;
    std::weak_ptr<plat::Widget> mTemplate;
    std::weak_ptr<UITableView> mPerkList, mAwardList;
    std::weak_ptr<UILoadingBar> mBar;
    std::weak_ptr<plat::Button> mGet, mBuff;
    std::weak_ptr<plat::Text> mGiftTitle;
    std::weak_ptr<plat::TextBMFont> mLevelLabel;
    std::weak_ptr<plat::Node> mRoot;
};

}  // namespace app
