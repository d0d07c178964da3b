// The exchange shops: one design, three shops. The points shop ("main_convert", also
// "extend_lottery_ex" of the links) trades the treasure hunt's points, the god-gear shop
// ("panel_lotteryExchange1") ice crystals, the gift shop ("panel_lotteryExchange2") the
// points given with VIP. Each lists the rows of its tab, buys by row id when the tap ends
// inside the list, and shows its balance and the server-wide record of exchanges.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/record_list.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelLotteryExchange : public PanelModule {
public:
    enum class Side { OpenLottery, Crystals, OpenCharge };
    struct Shop {
        const char* open;
        const char* module;  // also the layout
        const char* script;
        const char* replyType;
        const char* priceFormat;
        Side side;
        const char* background;  // into "panelbg" at build; null for none
    };
    static const Shop& points();
    static const Shop& godGear();
    static const Shop& gift();
    static constexpr const char* kOpenLink = "extend_lottery_ex";  // link action 21

    static constexpr size_t kRecordLines = 10;

    struct Row {
        plat::Value id;
        std::string name;
        int typeId = 0;
        plat::Value itemNum;
        int bind = 0;
        double needScore = 0;
        int needId = 0;
        std::string needName;
    };
    // The rows of `exchangeData`; nothing when it is no list. Entries that are no record
    // are skipped; fields of the wrong type read as absent.
    static std::optional<std::vector<Row>> readRows(const plat::Value& exchangeData);
    // A record line of [player name, item]: the name shown as plain text, the item as an
    // item link; nothing for an entry that is not a list of two names.
    static std::optional<std::string> recordLine(const plat::Value& entry);

    static std::vector<WidgetNeed> widgets();

    explicit PanelLotteryExchange(const Shop& shop) : mShop(shop) {}
    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    const Shop& shop() const { return mShop; }
    const std::vector<Row>& rows() const { return mRows; }
    const RecordList& records() const { return mRecords; }

private:
    void fresh(int tab) const;
    void fillRow(plat::Widget& cell);
    void buy(const plat::Widget& sender, const plat::Value& id) const;
    void onSide() const;
    void showBalance(const plat::Value& data);
    void showRecords(const plat::Value& data);

    const Shop& mShop;
    std::weak_ptr<plat::Node> mRoot;
    std::vector<Row> mRows;
    RecordList mRecords;
};

}  // namespace app
