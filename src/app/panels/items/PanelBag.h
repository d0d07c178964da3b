// The bag screen: 150 item cells, the four money balances, and the tidy, recycle and
// warehouse buttons. Cached while closed: its subscriptions stay, its grid does not
// rebuild until the next open.
#pragma once

#include "platform/ui/button.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelBag : public PanelModule {
public:
    static inline const std::vector<const char*> kWidgets = {"listBag",  "lblBMoney", "lblMoney",   "lblVcoin",
                                                             "lblBVcoin", "btnTidy",  "btnHuiShou", "btnCangKu"};
    static constexpr float kCellSize = 68;

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    bool isPanelOpened() const { return mOpened; }
    void freshBagList();
    void updateGameMoney();
    void onFreshItemPanel(const plat::Value& event);
    void handlePanelData(const plat::Value& event);
    void btnTidy();
    void btnHuiShou();
    void btnCangKu();

private:
    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UITableView> mList;
    bool mOpened = false;
};

}  // namespace app
