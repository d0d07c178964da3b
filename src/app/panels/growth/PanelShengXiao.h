// The zodiac-power screen: a frame with one tab whose page is the protection track the
// character screen shows on its inner-power page (the page class both host), behind
// function 20014. It has no open step: a kept instance would show stale figures, so its
// row is not cached.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/avatar/page_inner_power.h"

namespace app {

class UITab;

class PanelShengXiao : public PanelModule {
public:
    static constexpr const char* kOpen = "PanelShengXiao";
    static constexpr const char* kLayout = "PanelSengXiao";
    static constexpr int kGate = 20014;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    const avatar::InnerPowerPage& innerPage() const { return mInner; }

private:
    void selectTab(int tab);
    void buildPage();

    std::weak_ptr<plat::Node> mRoot;
    std::weak_ptr<UITab> mTabs;
    int mLastTab = 0;
    avatar::InnerPowerPage mInner;
};

}  // namespace app
