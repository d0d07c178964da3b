// The boss screen ("btn_main_boss", "panel_boss"): bosses the player can kill, field
// bosses and personal bosses on three vertical tabs; the chosen boss's name, level,
// respawn time, drops and animation; the map buttons or the dungeon button that send the
// player to it. The server decides every entry; a press sends at once.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelBoss : public PanelModule {
public:
    static constexpr const char* kOpen = "btn_main_boss";
    static constexpr const char* kLinkOpen = "panel_boss";
    static constexpr const char* kLayout = "PanelBoss";
    static constexpr const char* kScript = "gui.PanelBoss.onPanelData";
    static constexpr int kDrops = 6;
    static constexpr int kGlowBase = 65073;
    // Rows one list may hold; the rest are dropped with a log line.
    static constexpr size_t kMaxRows = 200;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void selectTab(int tab);
    int pageIndex() const { return mPageIndex; }
    // The chosen row: its position in the list and the boss key it sends.
    std::optional<int> chosenPosition() const { return mChosenPos; }
    std::optional<int> chosenKey() const { return mChosenKey; }

private:
    struct Row {
        std::string name;
        std::optional<int> index;
        std::optional<double> useTimes, allTimes;
    };
    // Draws the list reply of `tab`'s kind, only while that tab is shown.
    void buildList(const plat::Value& list, int tab);
    void fillRow(plat::Widget& cell);
    void pressRow(const std::shared_ptr<plat::Button>& button, int position);
    void showDetail(const plat::Value& detail);
    void showDrops(const plat::Value& drop);
    void playBoss(const plat::Value& monImg);
    void setMapButtons(const plat::Value& detail);
    void showNeeds(const plat::Value& needDesp);
    void clearNeeds();
    void enterMap(size_t which);
    void enterDungeon();

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UITableView> mList;
    int mSelectTab = 1;
    int mPageIndex = 0;
    std::vector<Row> mRows;
    int mRowsTab = 0;  // the tab whose list the rows are
    // The chosen row is kept by its position for drawing and by its boss key for sending,
    // so a redrawn row at a position equal to the key is not taken for the chosen one.
    std::optional<int> mChosenPos;
    std::optional<int> mChosenKey;
    bool mPressPending = false;  // the chosen position is pressed when its row is drawn
    std::optional<int> mNeedIndex;
    int mDefaultPos = 1;
    std::weak_ptr<plat::Button> mPreButton;
    std::array<std::optional<int>, 3> mMapKeys;
    std::weak_ptr<UIRichLabel> mTxtLev, mTxtMate;
    std::weak_ptr<plat::Node> mFireworks;
};

}  // namespace app
