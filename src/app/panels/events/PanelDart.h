// The escort screen ("menu_escort"): the four cart grades with the current one marked, the
// escort's time limit, reward and escorts left, the rules, and the refresh and start
// buttons. The escort itself runs in the world under the escort tracker.
#pragma once

#include <memory>

#include "platform/core/value.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelDart : public PanelModule {
public:
    static constexpr const char* kOpen = "menu_escort";
    static constexpr const char* kLayout = "PanelDart";
    static constexpr const char* kScript = "gui.PanelDart.handlePanelData";
    static constexpr int kGrades = 4;

    static std::vector<WidgetNeed> widgets();
    // The rules as the screen sets them (markup of the rich-text widget).
    static std::string rulesText();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    void updateDart(const plat::Value& data);
    int markedGrade() const { return mGrade; }

private:
    void drawCarts();

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UITableView> mCarts;
    int mGrade = 0;  // 0: none marked
};

}  // namespace app
