// The boss picture collection screen ("main_puzzle"): a shell with two tabs, the picture
// page ("写真") and the soul page ("炼魂"), and two dialogs, the picture recycling one on
// the frame and the buy one over the soul page. Pages and dialogs are built on first use
// and then only hidden and shown; the shell keeps the view state they share (reset at
// each build) and routes the server's replies, also while the screen is hidden.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelBossPictrue : public PanelModule {
public:
    static constexpr const char* kOpen = "main_puzzle";
    static constexpr const char* kType = "PanelBossPictrue";
    static constexpr const char* kPath = "gui.PanelBossPictrue.handlePanelData";
    static constexpr int kPictures = 19, kPieces = 9;
    static constexpr long long kFactor = 10008;
    // On the frame, the tabs lie above the pages and below the dialogs.
    static constexpr int kTabZ = 10;

    // Registry rows of the pages' and dialogs' layouts ("PanelBossPictrue.pintu").
    static std::string partRow(const std::string& part) { return std::string(kType) + "." + part; }
    static std::vector<WidgetNeed> widgets();
    static void registerParts(ScreenRegistry& screens);
    // A press through the common button binder.
    static void bindPress(const plat::WidgetPtr& w, std::function<void()> action);

    struct View {
        int curTabIndex = 1;
        std::weak_ptr<plat::Widget> curTab;
        int curPicIndex = 1;
        // The picture whose covers are on show: the last applied picture reply's index.
        int shownPicIndex = 1;
        std::array<double, kPieces> pictrueIds{};
        std::vector<double> redsTable;  // by picture index, [0] unused
        std::weak_ptr<plat::Widget> root, pintu, lianhun, huishou, buy, soulTop;
        std::weak_ptr<plat::Sprite> burst1, burst2;
        std::weak_ptr<plat::TextAtlas> lianHunLev;
        std::weak_ptr<UILoadingBar> lianHunBar;
        std::vector<int> bagData, huiShouData;
        std::vector<plat::Value> buyData;
        double curVcion = 0, curBVcion = 0, curMoney = 0;
    };

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    // Loads a part's layout, binds it against its row and adds it to `parent`; null when
    // it cannot be built (tried again on the next use).
    plat::WidgetPtr loadPart(const std::string& part, const plat::WidgetPtr& parent);
    void updateGameMoney();

    View& view() { return mView; }
    plat::WidgetPtr root() const { return mView.root.lock(); }
    plat::WidgetPtr frame() const;
    // The layer of the soul page's dialog: on the frame above the pages and the tabs,
    // shown and hidden with the soul page. Made on first use.
    plat::WidgetPtr soulTop();

private:
    void onTab(int index);

    View mView;
};

}  // namespace app
