// The material dungeon screen ("panel_cailiao"): the dungeons the server lists as tabs on
// the left, and for the chosen one its two rewards, its conditions and "前往". The server
// opens it and decides everything; the red level caption is only a hint.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelCaiLiao : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_cailiao";
    static constexpr const char* kLayout = "PanelCaiLiao";
    static constexpr const char* kPanelScript = "npc.party.cailiao.handlePanelData";
    static constexpr const char* kShowScript = "npc.party.cailiao.show_count";
    static constexpr const char* kGoScript = "npc.party.cailiao.goto";
    static constexpr const char* kTabNormal = "btn_new21";
    static constexpr const char* kTabChosen = "btn_new21_sel";

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void handleReply(const Reply& reply);
    // The key "前往" sends, if a dungeon is shown since the last opening.
    std::optional<int> goKey() const { return mGoKey; }
    std::optional<int> pageName() const { return mPageName; }

private:
    struct Tab {
        std::string title;
        int index = 0;
        bool usable = false;  // entries left today
    };
    void buildTabs(const plat::Value& data);
    void fillTab(plat::Widget& cell);
    void chooseTab(const std::shared_ptr<plat::Button>& button, int index);
    void showDungeon(const plat::Value& data);
    void go();

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UITableView> mTabs;
    std::vector<Tab> mTabRows;
    size_t mDefaultRow = 0;       // from 0
    bool mChosenSinceBuild = false;
    std::weak_ptr<plat::Button> mCurSender;
    std::optional<int> mPageName;
    std::optional<int> mGoKey;
};

}  // namespace app
