// The activity tip popup ("panel_acttip"): the announced activity at the front of the
// bottom-tip queue "tip_activity" at each opening, with its explanation, up to six
// rewards and a go button; closing takes that record off the queue.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/value.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelActivityTip : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_acttip";
    static constexpr const char* kLayout = "PanelActivityTip";
    static constexpr const char* kQueue = "tip_activity";
    static constexpr int kAwardCells = 6;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

private:
    void draw(const plat::Value& record);

    std::optional<plat::Value> mCurData;
    std::weak_ptr<plat::Node> mRoot;
};

}  // namespace app
