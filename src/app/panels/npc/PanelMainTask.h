// The main-task dialog ("panel_mainTask"): the step of the main quest that an NPC's
// answer carries: its name, its description, up to four award cells and a continue
// button that sends the step's event back to that NPC (by itself after 30 seconds).
// The guide script hears when it opens and how it closed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelMainTask : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_mainTask";
    static constexpr const char* kLayout = "PanelNpcTalk";
    static constexpr float kAwardWidth = 76, kAwardSpace = 9, kAwardBoxWidth = 350;
    static constexpr int kMaxAwardCells = 4;
    static constexpr float kAutoContinueSeconds = 30;
    static constexpr float kTextWidth = 370, kTextHeight = 130;

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    // Sends the step's event (when there is one) to the network client's NPC and closes.
    void pushTaskChange();
    void updateTaskAward(const plat::Value& awards);
    // Left edge of the first award cell for n awards.
    static float firstAwardX(size_t n);

    // The record's event until the dialog continues or closes.
    std::optional<std::string> m_eventParam;

private:
    void drawDescription(const plat::WidgetPtr& root, const std::string& desc);

    std::weak_ptr<plat::Widget> mRoot;
};

}  // namespace app
