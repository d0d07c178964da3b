// The item compose screen ("panel_hecheng"): recipes in three tabs, each tab's recipes in
// groups that open under their button and push the groups below down; a chosen recipe
// shows its three material slots, the owned counts and the target, and is composed in a
// chosen quantity with two optional paid luck options.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelHeCheng : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_hecheng";
    static constexpr const char* kPath = "gui.PanelHeCheng.handlePanelData";
    static constexpr size_t kMaxRecipes = 500;
    static constexpr float kGroupTop = 519, kGroupStep = 33, kHelpScale = 0.88f;
    static constexpr long long kMaxQuantityShown = 999;

    struct TabInfo {
        const char* box;     // group box
        const char* prefix;  // group buttons: prefix + 1..groups
        int groups;
        const char* list;    // recipe list
        float gap;           // how far an open group pushes the groups below it down
        int listBase;        // the list stands at 33 x (listBase - j) - 20 for open group j
        const char* caption; // row type caption
    };
    static const TabInfo* tabInfo(int tab);
    // Where group i rests, and where the tab's recipe list stands while group j is open.
    static float restingY(int i) { return kGroupTop - kGroupStep * float(i - 1); }
    static float listY(const TabInfo& t, int j) { return kGroupStep * float(t.listBase - j) - 20; }

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

private:
    void onTab(int tab);
    void clearRight();
    void onData(const plat::Value& data);
    void setUpGroups();
    void tapGroup(int j);
    void fillList(const TabInfo& tab, int group);
    void tapRecipe(plat::Widget& row, const plat::Value& recipe);
    void showRecipe(const plat::Value& recipe);
    void onItemData(const plat::Value& data);
    long long quantity() const;
    void setQuantity(long long q);
    bool recipeChosen() const;
    void plus();
    void minus();
    void maximum();
    void compose();

    struct State {
        std::optional<int> tab;
        std::vector<plat::Value> recipes;
        std::vector<plat::Value> shown;  // the open group's recipes, in reply order
        int openGroup = 0;               // 0: none
        plat::Value chosen;
        double selectedKey = 0;
        std::optional<long long> maximum;
        bool openYunTie = false;
        bool openVcion = false;
        std::weak_ptr<plat::Widget> selectedRow;
    };
    State mState;
    std::weak_ptr<plat::Node> mRoot;
};

}  // namespace app
