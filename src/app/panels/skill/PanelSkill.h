// The skill screen: a frame with two tabs, the skill page and the preview page, each
// built on its first show.
#pragma once

#include <map>
#include <string>

#include "src/app/layers/PanelModule.h"
#include "platform/ui/widget.h"

namespace app {

class PanelSkill : public PanelModule {
public:
    static constexpr const char* kLayout = "PanelSkill";

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    // Shows the page of a tab (1 skill, 2 show), building it on its first show.
    void selectTab(int index);

private:
    // Reset by initView: each open builds the screen anew.
    struct View {
        plat::NodeRef frame, tabs;
        std::map<std::string, plat::NodeRef> pages;
        int defaultSkill = 0;
    };
    View mView;
};

}  // namespace app
