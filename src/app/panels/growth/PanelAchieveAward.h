// The achievement bonus overlay: the bonuses of the player's achievements in five
// category tabs, one row per kind of bonus summed over its achievements, unfolding into
// one line per achievement. A child view of the achievement and medal screen, which
// builds it on first use; it has no open name of its own.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/list_view.h"
#include "platform/ui/widget.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelAchieveAward {
public:
    static constexpr const char* kRow = "PanelAchieve.Award";  // registry row (no factory)
    static constexpr const char* kLayout = "PanelAchieveAward";
    static constexpr const char* kReplyType = "PanelAchieveAward";
    static constexpr const char* kScript = "gui.PanelAchieve.onPanelData";
    static constexpr size_t kMaxEntries = 200;  // award entries read from one reply
    static std::vector<WidgetNeed> widgets();

    // Builds the overlay; null when the layout does not load.
    plat::WidgetPtr initView();
    // The showing step: the tabs wait for the server's list of open tabs.
    void onPanelOpen();

    // Rows of the list, in order: true for an achievement's line under its group.
    std::vector<bool> rowKinds() const;

private:
    struct Row {
        bool added = false;
        plat::ValueList entries;  // a group row's entries
    };
    void hide();
    void onTabList(const plat::Value& data);
    void updateAwardList(const plat::Value& data);
    void toggle(const plat::Widget* groupRow);

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UITab> mTab;
    std::weak_ptr<plat::ListView> mList;
    std::weak_ptr<plat::Widget> mRender, mRenderAdd;
    std::vector<Row> mRows;  // beside the list's items
};

}  // namespace app
