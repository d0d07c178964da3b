// The forge screen: a shell with two pages (strengthen, inherit), the equipment grid of
// worn or carried pieces, the gold line and a fast-buy box that the layout keeps out of
// sight. The server decides every cost, chance and result; the screen asks, draws the
// replies and plays the result effects. Built anew at every opening, on page 1.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/world/forge_replies.h"

namespace app {

class UITab;
class UITableView;
struct Reply;

class PanelDuanZao : public PanelModule {
public:
    static constexpr int kNoPos = -9999;
    static constexpr int kGridCells = 76;
    enum Page : int { STRENGTHEN = 1, INHERIT = 2 };
    enum List : int { WORN = 1, BAG = 2 };

    // The shell's widgets (the pages have rows of their own).
    static const std::vector<const char*>& shellWidgets();
    static const std::vector<const char*>& strengthenWidgets();
    static const std::vector<const char*>& inheritWidgets();

    // The screen state; a fresh one at every build.
    struct State {
        int curTab = STRENGTHEN;
        std::string curEquipType = "roleEquips";
        std::vector<int> curEquips;
        int curQhPos = kNoPos;
        bool openVcion = false, openStone = false;
        std::optional<int> oldPos, oldTypeid, newPos, newTypeid;
        int qhLevel = 0;
        std::vector<forge::ShopRow> shopData;
        std::weak_ptr<plat::Sprite> fireworks;
        std::weak_ptr<plat::Widget> xmlQH, xmlJC;
    };

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value&) override { return true; }
    bool onPanelClose() override { return true; }

    // Shell.
    void selectPage(int page);
    void selectList(int list);
    void buildGrid();
    void tapGridItem(int pos);
    void updateGameMoney();
    void openFastBuy();
    void showFastBuy(bool on);
    void fillShop(const Reply& r);
    void buyRow(int index);

    // Strengthen page (forge_strengthen.cpp).
    void showStrengthenPage();
    void clearStrengthenPage();
    void placeQiangHua(int pos);
    void drawQiangHua(const Reply& r);
    void toggleVcion();
    void toggleStone();
    void pressQiangHua();
    void playResult(int effectId);

    // Inherit page (forge_inherit.cpp).
    void showInheritPage();
    void clearInheritPage();
    void placeJiCheng(int pos);
    void clearSlots();
    void drawTransfer(const Reply& r);
    void drawNewValue(const Reply& r);
    void pressJiCheng();
    void onSuccessTransfer(const Reply& r);

    const State& state() const { return mState; }
    plat::WidgetPtr root() const { return mRoot.lock(); }
    plat::WidgetPtr strengthenPage() const { return mState.xmlQH.lock(); }
    plat::WidgetPtr inheritPage() const { return mState.xmlJC.lock(); }

private:
    plat::WidgetPtr loadPage(const std::string& row, const std::string& layout);
    void route(const plat::WidgetPtr& root);

    std::weak_ptr<plat::Widget> mRoot;
    State mState;
};

}  // namespace app
