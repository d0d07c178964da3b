// The achievement and medal screen ("main_achieve"), tab 5 of the dress-up window: the
// medal track (level, attributes of the worn and the next medal, the twelve levels, the
// score bar, upgrade, and a shop in a drawer) and the achievement list with its detail,
// paid activation, go-to button and bonus overlay. The server keeps every rule.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/growth/PanelAchieveAward.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UITab.h"

namespace app {

class PanelAchieve : public PanelModule {
public:
    static constexpr const char* kOpen = "main_achieve";
    static constexpr const char* kLayout = "PanelAchieve";
    static constexpr const char* kScript = "gui.PanelAchieve.onPanelData";
    static constexpr const char* kHalo = "btn_normal_light3";
    static constexpr int kOwnTab = 5;
    static constexpr int kMedalBase = 14500000, kTopMedal = 12;
    static constexpr int kMedalPosition = -38;
    static constexpr double kBuyGapMs = 250;
    static constexpr float kDrawerTime = 0.3f, kDrawerClosedY = -512, kDrawerX = 168;
    static constexpr size_t kMaxRows = 1000, kMaxMedals = 12, kMaxShop = 50;
    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    // What the tests and the benchmark read.
    const plat::ValueList& rows() const { return mRows; }
    std::optional<int> currentAchievement() const { return mTaskId; }
    bool drawerOpen() const { return mDrawerOpen; }
    void updateList(const plat::Value& data);

    // "物理攻击:" and the other two attribute rows of a medal definition.
    static std::vector<std::pair<std::string, std::string>> attrRows(int dc, int dcMax, int qieGePres, int qieGeProb);

private:
    void onOwnTab();
    void bindButtons();
    void fillRow(plat::Widget& clone);
    void select(int tag);
    void detail(const plat::Value& d);
    void moneyEnough();
    void medal(const plat::Value& data);
    void medalRows(int level);
    void fillShop(const plat::Value& shop);
    void toggleDrawer();
    void showAward();

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UITab> mTabs;
    int mTab = kOwnTab;
    std::optional<int> mTaskId;
    plat::ValueList mRows, mMedals, mShop;
    int mMedalLv = 0;
    int mSelected = 0;  // the entry index of the lit row
    bool mSelectOnFill = false;
    std::unique_ptr<PanelAchieveAward> mAward;
    std::weak_ptr<plat::Widget> mAwardRoot;
    bool mDrawerOpen = false;
    double mLastBuy = 0;
};

}  // namespace app
