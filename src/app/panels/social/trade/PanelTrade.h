// The face-to-face trade: both sides' items and amounts on the table, the own bag's
// offerable items, the two amount boxes, confirm and cancel. The trade itself is the
// server's; the screen shows the network client's trade state and sends the requests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelTrade : public PanelModule {
public:
    static constexpr int kOfferablePositions = 75;  // bag positions 0 to 74
    static constexpr int kBagCells = 150;
    static constexpr int kTableRows = 5;
    static constexpr size_t kRecordLineBytes = 4096;
    static const std::vector<const char*>& widgets();

    // The stored trade record's text back to its lines; an empty list for anything that
    // is not Base64 of a JSON list of texts.
    static std::vector<std::string> readRecord(const std::string& stored);
    // An amount box's text as a number; none for text that is no finite number.
    static std::optional<double> amountOf(const std::string& text);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    std::optional<bool> checkPanelClose() override;
    bool onPanelClose() override;

    void updateItem();
    void updateMoney();
    void setTargetInfo(const plat::Value& event);
    // The offer of the bag item at `pos` (a double tap or the tip card's "放入").
    void offer(int pos);
    void onConfirm();
    void onCancel();
    void onVcoinReturn(const std::string& text);
    void onGoldReturn(const std::string& text);
    void onEditBegan();

    const std::vector<int>& offerable() const { return mOfferable; }
    int tradeNum() const { return mTradeNum; }
    bool closeEnabled() const { return mCloseEnabled; }
    plat::EditBoxPtr vcoinBox() const { return mVcoinBox.lock(); }
    plat::EditBoxPtr goldBox() const { return mGoldBox.lock(); }
    plat::WidgetPtr root() const { return mRoot.lock(); }

private:
    void getLocalRecord();
    void setPanelText();
    void buildBag();
    void fillBagCell(plat::Widget& cell);
    void fillTableRow(plat::Widget& cell, bool own);
    plat::EditBoxPtr makeBox(const std::string& host, bool vcoin);
    void afterReturn();

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::EditBox> mVcoinBox, mGoldBox;
    std::vector<int> mOfferable;
    int mTradeNum = 0;
    bool mCloseEnabled = true;
    bool mNeedClose = false;
    bool mBuilt = false;  // built since the last close step
};

}  // namespace app
