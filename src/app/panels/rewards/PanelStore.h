// The shop ("extend_store", "menu_store"): the server's goods in four tabs, three to a
// row, the four balances, and a purchase that checks the price against the balance of
// its money kind, asks to confirm (a question the player may turn off until the next
// login) and sends "buy". The server decides and delivers.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelStore : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_store";
    static constexpr const char* kOpenMenu = "menu_store";
    static constexpr const char* kLayout = "PanelStore";
    static constexpr const char* kScript = "gui.PanelStore.onPanelData";
    static constexpr const char* kReplyType = "PanelStore";
    static constexpr const char* kNotShowAgain = "storeNotShowAgain";
    static constexpr int kTabs = 4;

    struct Good {
        plat::Value id;  // a number or a text, sent back as it came
        double position = 0;
        std::string name;
        double money = 0;
        int kind = 0;
        std::optional<int> item;
        plat::Value num;
        int bind = 0;
    };
    // `storeData` sorted by `position`; entries that are no record are skipped, the list
    // capped; no list reads as empty.
    static std::vector<Good> readGoods(const plat::Value& storeData);

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    int currentTab() const { return mTab; }
    const std::vector<Good>& goods() const { return mGoods; }

private:
    void selectTab(int tab);
    void fillCell(plat::Widget& cell);
    void purchase(size_t index);
    void showBalances();

    int mTab = 0;
    std::vector<Good> mGoods;
    std::array<std::weak_ptr<plat::Button>, kTabs> mTabButtons;
    std::weak_ptr<UITableView> mList;
    std::weak_ptr<plat::Node> mRoot;
};

}  // namespace app
