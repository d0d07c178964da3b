// The warehouse screen: the warehouse grid beside the bag grid. A double tap moves an
// item to the first free cell of the other side; the buttons tidy either side and take
// everything out. Built at every open, destroyed at every close.
#pragma once

#include <optional>

#include "src/app/layers/PanelModule.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelDepot : public PanelModule {
public:
    static inline const std::vector<const char*> kWidgets = {"listDepot", "listBag", "btnSortDepot", "btnGetAll",
                                                             "btnSortBag"};
    static constexpr int kPerRow = 5;
    static constexpr float kCellSize = 68;
    enum Side : int { BAG_SIDE = 0, DEPOT_SIDE = 1 };

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    void initList(Side side);
    void showItemExchange(int pos);
    void getDepotAll();
    void sortSide(Side side);
    std::optional<Side> sortType() const { return mSortType; }

    // The warehouse capacity and the cells its grid gets (whole rows).
    static int depotCapacity();
    static int depotCells(int capacity);

private:
    std::weak_ptr<plat::Widget> mRoot;
    std::optional<Side> mSortType;
};

}  // namespace app
