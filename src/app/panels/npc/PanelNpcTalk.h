// The NPC echo dialog ("panel_playertalk"): the small dialog of scripted NPC services.
// The server's echo record picks one of a few fixed arrangements of the main-task
// dialog's layout; its one confirm button sends the arrangement's request (or none),
// closes the dialog and plays the acceptance sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/list_view.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelNpcTalk : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_playertalk";
    static constexpr const char* kLayout = "PanelNpcTalk";
    static constexpr float kAwardBoxWidth = 350, kCellWidth = 76;
    static constexpr size_t kMaxScriptNameBytes = 64;

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    void updatePanelType(const std::string& panelType);
    void updateList(const std::shared_ptr<plat::ListView>& list, const plat::Value& strs);
    void setPanelResource(const plat::Value& resData);
    void pushTaskChange();

    // What the opening read; every opening starts from these defaults.
    std::string panelType = "npc";
    plat::Value talkStr;
    std::string npcName, btn, func;

private:
    void arrangeAwards(int cells);
    void resizeFirstList(float height);

    std::weak_ptr<plat::Widget> mRoot;
};

}  // namespace app
