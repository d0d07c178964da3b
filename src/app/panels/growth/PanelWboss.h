// The become-the-boss screen: a fixed frame of texts with an activate button, and one
// page, the boss-look wardrobe: the looks held in the fashion depot with the one worn
// (put on "化身", take off "还原"), the worn look's attribute rows and a hide-boss-look
// toggle. The twin (`PanelWboss2`) is the frame with the activate button only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/avatar/wardrobe_scan.h"

namespace app {

class UITab;

class PanelWboss : public PanelModule {
public:
    static constexpr const char* kOpen = "PanelWboss";
    static constexpr const char* kTwinOpen = "PanelWboss2";
    static constexpr const char* kFashionPath = "gui.PanelFashion.onOpenPanel";
    static constexpr const char* kLookPath = "item.chufa.getfashionlook";
    static constexpr const char* kBossPath = "gui.PanelWboss.handlePanelData";
    static constexpr int kWornPos = -64;  // the worn fashion cloth (equip type 32 × −2)
    static constexpr size_t kMaxPreviews = 50;

    explicit PanelWboss(bool twin = false) : mTwin(twin) {}

    static std::vector<WidgetNeed> widgets();
    static std::vector<WidgetNeed> pageWidgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    plat::WidgetPtr page() const { return mPage.lock(); }
    int selectedRow() const { return mSelected; }
    int lastTab() const { return mLastTab; }

private:
    void selectTab(int tab);
    void buildPage();
    void showPage();
    // The activate button asks the server for the boss identity.
    void bindActivate(const plat::NodePtr& root);
    void fillInner(int tab);
    void fillOwned();
    void fillPreview();
    void showTimeLeft(const NetItem* worn);
    void selectRow(int row);
    void fillAttrs();
    void onItemChange(const plat::Value& e);
    void onPreview(const plat::Value& d);

    const bool mTwin;
    std::weak_ptr<plat::Node> mRoot;
    std::weak_ptr<UITab> mTabs;
    std::weak_ptr<plat::Widget> mPage;
    int mLastTab = 0;
    int mInnerTab = 1;
    plat::ValueList mPreviews;
    std::map<int, std::weak_ptr<plat::Widget>> mRows;
    int mSelected = 0;
};

}  // namespace app
