// The defence challenge ("panel_defend"): the twenty floors as a list, and for the chosen
// floor its boss, the recommended power, the tries left, the floor's and the first
// clear's rewards, the gem slot it opens and the challenge and sweep buttons. The server
// holds every rule; a dimmed button still sends. The result card is TipsDefendResult.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelDefend : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_defend";
    static constexpr const char* kLayout = "PanelDefend";
    static constexpr const char* kScript = "gui.PanelDefend.onPanelData";
    static constexpr int kFloors = 20;
    static constexpr int kAwards = 4;
    static constexpr float kChooseDelay = 0.2f;

    static std::vector<WidgetNeed> widgets();
    static const std::vector<std::string>& levelNames();
    static const std::vector<std::string>& defendRules();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    int currentFloor() const { return mFloor; }

private:
    void fillFloor(plat::Widget& cell);
    void chooseFloor(const std::shared_ptr<plat::Button>& button, int floor, bool send);
    void draw(const plat::Value& data);
    void drawAwards(const plat::Value& data);
    void drawStates(const plat::Value& data);
    void drawGemNotice(const plat::Value& data);
    void goToFloor(const plat::Value& level);
    void drawRedDots(const plat::Value& data);
    void send(const char* action);

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UITableView> mList;
    int mFloor = 1;
    std::weak_ptr<plat::Button> mHighlighted;
    std::set<int> mRedDots;
    std::weak_ptr<plat::Node> mBoss;
};

}  // namespace app
