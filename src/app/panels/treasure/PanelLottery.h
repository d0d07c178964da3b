// The treasure hunt ("extend_lottory", also "extend_xunbao" of the links): draws of 1, 5
// or 10 paid with keys, fourteen sample prizes, the points and diamonds, five milestone
// boxes on a bar of 50 draws, the server-wide record and the own record (kept per role on
// the device). Its second tab is the treasure depot: the prizes waiting at positions from
// 3000, taken into the bag one at a time or all at once, sorted, or recycled.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/record_list.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelLottery : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_lottory";
    static constexpr const char* kOpenLink = "extend_xunbao";  // link action 20
    static constexpr const char* kLayout = "PanelLottery";
    static constexpr const char* kDepotLayout = "PanelLottery_bag";
    static constexpr const char* kScript = "gui.PanelLottery.handlePanelData";
    static constexpr const char* kReplyType = "PanelLottery";
    static constexpr const char* kRecycleScript = "gui.PanelUpgrade.onPanelData";

    static constexpr int kPrizeCells = 14;
    static constexpr int kBoxes = 5;
    static constexpr double kBoxScale = 50;  // draws for a full bar
    static constexpr int kDepotCells = 150;  // shown; the depot itself holds 300
    static constexpr int kDepotRow = 13;
    static constexpr size_t kShownLines = 20;
    static constexpr size_t kBoxTipLines = 20;
    static constexpr int kGlowBase = 65073;
    static constexpr size_t kMaxRoleNameBytes = 64;  // longer names keep no record

    static std::vector<WidgetNeed> widgets();
    static std::vector<WidgetNeed> depotWidgets();

    // The texts under the three draw buttons for the keys held.
    static std::array<std::string, 3> costTexts(double keyNum);
    // The glow effect of a prize whose definition has that quality background (nothing:
    // the definition is not cached yet).
    static int glowEffect(std::optional<int> itemBg);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    // The depot's take-all, as its button runs it.
    void takeAll();
    // Refills the depot grid's 150 cells (the depot page once built; nothing before).
    void reloadDepot();
    bool boxHeld() const { return mBoxHeld; }
    const RecordList& personalList() const { return mMine; }
    const RecordList& worldList() const { return mWorld; }

private:
    void bindButtons();
    void bindBoxes();
    void selectTab(int tab);
    void buildDepot();
    void showDiamonds();
    void showPrizes(const plat::Value& data);
    void showRecord(const plat::Value& data);
    void addPersonalLine(const std::string& line);
    void showBoxes(const plat::Value& data);
    void showBoxTips(const plat::Value& data);
    std::string roleName();

    std::weak_ptr<plat::Node> mRoot;
    std::weak_ptr<plat::Node> mDepot;
    std::string mRole;
    bool mBoxHeld = false;
    RecordList mMine, mWorld;
};

}  // namespace app
