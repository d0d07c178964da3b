// The demon-hunting task dialog ("panel_chumo"): the giver's name, the task text, its star
// level, the day's remaining count and the reward, with either the accept (buy, continue)
// button and the star refresh or the three claim buttons. Its requests carry `cmd`.
#pragma once

#include <memory>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/reply_router.h"

namespace app {

class PanelChuMo : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_chumo";
    static constexpr const char* kLayout = "PanelChuMo";
    static constexpr const char* kScript = "npc.chumo.onPanelData";
    static constexpr int kStars = 10;
    static constexpr float kTextViewWidth = 380, kTextViewHeight = 130, kTextWidth = 360;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    void draw(const plat::Value& data);
    bool accepted() const { return mAccepted; }

private:
    void drawCost(const plat::Value& cost);
    void drawText(const plat::Value& text);
    void drawState(const plat::Value& state, bool costs);
    void drawStars(const plat::Value& level);

    std::weak_ptr<plat::Widget> mRoot;
    bool mAccepted = false;
};

}  // namespace app
