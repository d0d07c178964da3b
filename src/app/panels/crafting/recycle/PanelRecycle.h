// The recycling screen ("menu_recycle"): recyclable bag equipment on the left, the items
// chosen for recycling on the right, chosen by double tap or by one-key add, and sent to
// the server on confirm. The server's experience answer plays the rising experience box
// with its digit roll. Built at every opening.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/crafting/recycle/recycle_rules.h"

namespace app {

class PanelRecycle : public PanelModule {
public:
    static constexpr const char* kOpen = "menu_recycle";
    static constexpr const char* kPath = "gui.PanelUpgrade.onPanelData";
    static constexpr const char* kAutoPath = "gui.PanelBag.handlePanelData";
    static constexpr const char* kPlainConfirm = "是否确认本次回收？";
    static constexpr int kBurstEffect = 6521200, kExpEffect = 6521100, kFlyEffect = 6521000;
    static constexpr float kGuideDelay = 0.2f, kRiseSeconds = 0.2f, kShowSeconds = 2.5f, kFlySeconds = 0.6f;
    static constexpr int kMainTask = 1000;
    static const std::vector<const char*>& widgetNames();
    // The notes shown while "回收说明" is held.
    static plat::Value notesLines();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    // Rebuilds both lists from the bag and the recycle list.
    void initPageHuishou();
    void changeTab(int index);
    void updateEquipUpgrade(int pos);  // double tap on a bag cell
    void takeBack(int pos);            // double tap on a recycle cell
    void toggleQiangHua();
    void toggleJob();
    void selectHuiShouTable();         // one-key add
    void pushButtonsOfPageHuishou();   // one-key recycle
    void showExpEffect(long long amount);

    const recycle::List& huishouTable() const { return mList; }
    recycle::Boxes boxes() const { return mBoxes; }
    std::optional<int> curSelectIndex() const { return mCurSelectIndex; }
    bool clickHuiShou() const { return mClickHuiShou; }

private:
    plat::WidgetPtr widget(const char* name) const;
    void bindBoxes();
    void showTicks();
    void fillBagCell(plat::Widget& copy);
    void fillRecycleCell(plat::Widget& copy);
    void fillTab(plat::Widget& copy);
    void reloadRecycleList(int cells);
    void confirmRecycle(bool plain);
    void flyAway();

    std::weak_ptr<plat::Widget> mRoot;
    recycle::List mList;
    std::vector<int> mCandidates;
    recycle::Boxes mBoxes;
    std::optional<int> mCurSelectIndex;
    std::weak_ptr<plat::Button> mCurTab;
    bool mClickHuiShou = false;
};

}  // namespace app
