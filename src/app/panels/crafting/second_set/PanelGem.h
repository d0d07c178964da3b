// The gem inlay screen ("panel_gem"): the ten main worn pieces, the six grooves of the
// selected one as the server reports them, the gem bag drawn from the network client's
// gem store, a shop of level-1 gems with its buy alert, and the upgrade popup that shows
// what an upgrade of a set gem needs. Gems move only by the server's answer; a double tap
// asks for the move and takes the icon away at once.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class UIRichLabel;

class PanelGem : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_gem";
    static constexpr const char* kScript = "gui.PanelGem.handlePanelData";
    static constexpr int kBagCells = 32, kGrooves = 6, kTopLevel = 12, kMaxBuy = 999;

    struct Groove {
        int groove;  // kongIndex 1 to 6; 0 for a type outside the table
        int level;
    };
    static Groove grooveOf(int typeId);
    struct ShopEntry {
        int typeId;
        const char* name;
        int price;
    };
    static const std::array<ShopEntry, 5>& shop();
    // The worn position of slot entry 1 to 10.
    static int slotPos(int entry);
    // Level-1 gems still missing for an upgrade of a gem of `level` when the list holds
    // `copies` of it: (3 - N) x 3^L for L above 1, (3 - N) otherwise, N = 1 + copies.
    static long long shortfall(int level, int copies);
    // The buy alert's steps: "+" by one and "max" to what the diamonds buy, both at most
    // 999 and only while the diamonds left after the count exceed one price.
    static int buyAdd(int count, long long price, long long diamonds);
    static int buyMax(int count, long long price, long long diamonds);
    static bool leavesMoreThanAPrice(int count, long long price, long long diamonds);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    void pressSlot(int entry);
    void drawGrooves(const plat::Value& gems);
    void redrawBagAndShop();
    void openUpgrade(int groove);
    void openBuy(int entry);

    int selectedEntry() const { return mSelected; }
    long long currentShortfall() const { return mShortfall; }
    int buyCount() const { return mBuyCount; }

private:
    void bindButtons();
    void writeDiamondLabel();
    void writeBuyFigures();
    void stepBuy(const std::string& button);

    plat::WidgetPtr mRoot, mAlert;
    std::shared_ptr<UIRichLabel> mRich;
    int mSelected = 0;
    std::array<int, kGrooves + 1> mGrooveTypes{};  // the gem each groove shows, 0 for none
    long long mShortfall = 0;
    bool mUseDiamonds = false;
    int mBuyCount = 1;
    long long mBuyPrice = 0, mDiamonds = 0;
};

}  // namespace app
