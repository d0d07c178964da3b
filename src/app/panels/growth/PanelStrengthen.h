// The become-stronger guide: four areas as tabs; for the one selected the server sends up
// to four featured item types and rated routes whose action text, tapped, asks the server
// to carry the route out and closes the guide.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class UITab;

class PanelStrengthen : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_strengthen";
    static constexpr const char* kScript = "gui.PanelStrengthen.onPanelData";
    static constexpr const char* kReplyType = "PanelStrengthen";
    static constexpr int kTabs = 4, kIcons = 4, kStars = 5;
    static constexpr size_t kMaxRoutes = 50;  // rows drawn; the rest are dropped
    static constexpr uint32_t kUnderline = 0x19F319;

    static std::vector<WidgetNeed> widgets();
    static const char* banner(int tab);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    // A "fresh" is on its way: route taps wait for its reply.
    bool awaitingFresh() const { return mAwaiting; }

private:
    void onTab(int tab);
    void drawFresh(const plat::Value& d);
    void drawItems(const plat::Value& items);
    void drawRow(plat::Widget& row);
    void onOperate(int index);

    std::weak_ptr<plat::Node> mRoot;
    std::weak_ptr<UITab> mTabs;
    plat::ValueList mRoutes;
    bool mAwaiting = false;
};

}  // namespace app
