// The white-tiger screen ("menu_baihu", the pet): the white tiger's track on the seven-
// circle stage page, the material owned, two held help boxes, the fragment and buy
// buttons and the buy dialog of the server's offers. Its four-tab bar lies outside the
// visible area: only the screen selects it, and tabs 1, 3 and 4 open other screens.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/companions/StageRingPage.h"

namespace app {

class PanelBaiHu : public PanelModule {
public:
    static constexpr const char* kOpen = "menu_baihu";
    static constexpr const char* kPath = "gui.PanelBaiHu.handlePanelData";
    static constexpr const char* kBuyRow = "PanelBaiHu.buy";
    static constexpr float kBuyX = 452, kBuyY = 185;
    static constexpr size_t kMaxBuyRows = 50;
    static std::vector<WidgetNeed> widgets();
    static std::vector<WidgetNeed> pageWidgets();
    static std::vector<WidgetNeed> buyWidgets();
    static plat::Value helpLines(bool holy);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    void selectTab(int tab);
    void updateGameMoney();
    StageRingPage* stagePage() { return mStage ? &*mStage : nullptr; }
    plat::WidgetPtr buyDialog() const { return mBuy.lock(); }
    int selectedTab() const { return mTab; }
    long long vcoin() const { return mVCoin; }

private:
    void onTab(int tab);
    void initBaiHu();
    void initBaiHuBtns(const plat::WidgetPtr& page);
    void freshPageBaiHu(const plat::Value& reply);
    void initBuy(const plat::Value& rows);
    void updateBuy(plat::Widget& cell);

    std::weak_ptr<plat::Widget> mRoot, mBuy;
    std::optional<StageRingPage> mStage;
    bool mPageBuilt = false;
    int mTab = 1;
    std::vector<plat::Value> mBuyRows;
    long long mVCoin = 0, mVCoinBind = 0, mMoney = 0;
};

}  // namespace app
