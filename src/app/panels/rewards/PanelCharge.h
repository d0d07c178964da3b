// The recharge screen ("panel_charge", also "panel_chongzhi"): diamond packages for real
// money, four to a row. Each opening draws the built-in list and asks the server for its
// own; a package's button hands its diamonds and price to the phone host's payment. The
// game server credits the diamonds later, and the balance follows the money change.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/text.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelCharge : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_charge";
    static constexpr const char* kOpenOld = "panel_chongzhi";  // the older links' name
    static constexpr const char* kLayout = "PanelCharge";
    static constexpr const char* kScript = "gui.PanelCharge.onPanelData";
    static constexpr const char* kReplyType = "PanelCharge";

    struct Tier {
        std::string id;    // product id; carried, never sent
        double num = 0;    // price in yuan
        double vcoin = 0;  // diamonds
        std::string res;   // the cell's background frame
    };
    static const std::vector<Tier>& builtInTiers();
    // The server's list: nothing when `data` is no list; entries that are no record are
    // skipped, fields of the wrong type read as absent.
    static std::optional<std::vector<Tier>> readTiers(const plat::Value& data);

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    const std::vector<Tier>& tiers() const { return mTiers; }

private:
    void draw();
    void fillCell(plat::Widget& cell);
    void pay(size_t index) const;
    void showBalance();

    std::vector<Tier> mTiers;
    std::weak_ptr<UITableView> mList;
    std::weak_ptr<plat::Text> mBalance;
};

}  // namespace app
