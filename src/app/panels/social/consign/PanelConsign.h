// The consignment market: a shell with two tabs over three pages (buy, sale, shelf). A
// page is built from its own layout on its first showing and kept, hidden, for the life
// of the screen; its build and show functions come from the page table by key. The shell
// holds the view state the pages share (fresh at every build), the press-and-hold hint
// of the page shown and the red point of takings waiting.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/social/consign/consign_rules.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelConsign : public PanelModule {
public:
    static constexpr char kOpen[] = "main_consign";
    static constexpr char kRedPointPath[] = "gui.moduleRedPoint.handlePanelData";
    static constexpr char kRedPointReply[] = "PanelConsignRedPoint";

    // The registry row of a page's layout ("PanelConsign.buy").
    static std::string pageRow(const std::string& key) { return "PanelConsign." + key; }

    // One row of the page table: its layout, its build function (loads the layout into
    // the frame, binds it, subscribes; answers the page root or null) and its show function.
    struct Page {
        std::string layout;
        std::function<plat::WidgetPtr(PanelConsign&)> build;
        std::function<void(PanelConsign&)> show;
        std::function<const std::vector<WidgetNeed>&()> widgets;
    };
    static const std::map<std::string, Page>& pageTable();
    static const std::vector<WidgetNeed>& shellWidgets();

    // The view state; a fresh one at every build.
    struct View {
        std::weak_ptr<plat::Widget> xmlPanel, panelBg, boxTab;
        std::weak_ptr<plat::Widget> xmlPageBuy, xmlPageSale, xmlPageShelf;
        std::optional<bool> consignredpoint;
        // The buy page's query and choice.
        int buyFilterType = consign::kClassAll, buyFilterJob = 0, buyLevelLimit = 0;
        std::string buyFilterKey;
        int buyBeginIndex = 0;
        bool showFilterLv = false;
        int buyItemSeedId = consign::kNoSeed, mSelectedItemIndex = consign::kNoRow;
        std::vector<consign::Listing> buyConsignItems;
        // The sale page's choice.
        int sellPos = consign::kNoPos;
        long long maxSellNum = 0, sellNum = 0, sellPrice = 0;
        int sellTime = 0;
        std::vector<int> canConsignItems;
        // The shelf page's listings.
        std::vector<consign::Listing> shelfConsignItems;
    };

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    void showPanelPage(const std::string& key);
    // The red dot on "我的货架" and the halo on "提取收益" as the last answer says.
    void updateRedPoint();

    // A listing row of the buy and shelf tables: the item cell by type in DEPOT mode
    // (its tap runs nothing), the name once the definition is known, count, price as
    // sent and the time left of the answer.
    static void fillListingRow(const plat::WidgetPtr& row, const consign::Listing& l);

    // For the page builders: the page's layout loaded, bound and added to the frame;
    // null when it cannot be built.
    plat::WidgetPtr loadPage(const std::string& key);

    View& view() { return mView; }
    const View& view() const { return mView; }
    plat::WidgetPtr root() const { return mView.xmlPanel.lock(); }
    plat::WidgetPtr page(const std::string& key) const;
    // The page whose hint the hint button shows.
    const std::string& hintKey() const { return mHintKey; }

private:
    std::weak_ptr<plat::Widget>* pageSlot(const std::string& key);
    void onRedPoint(const plat::Value& data);

    View mView;
    std::string mHintKey = "sale";
};

}  // namespace app
