// The furnace ("main_furnace", "menu_furnace"): the four special slots (jade pendant,
// shield, dragon heart, wolf fang) raised tier by tier with each slot's fragments. One
// tab per slot; the screen draws the server's last "fresh" reply, with the slot's tiers,
// the current and next tier's attributes and, for two slots, a fragment shop drawer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

struct ItemDef;

class PanelFurnace : public PanelModule {
public:
    static constexpr const char* kOpen = "main_furnace";
    static constexpr const char* kMenuOpen = "menu_furnace";
    static constexpr const char* kPath = "gui.PanelFurnace.onPanelData";
    static constexpr int kTabs = 4;
    static constexpr int kTierUpEffect = 50024;
    static constexpr long long kDisplayFactor = 10008;
    static constexpr int kPreviewThreshold = 10000;
    static constexpr double kBuyGuardMs = 250;
    static constexpr float kDrawerDrop = 512, kDrawerSeconds = 0.3f, kTabZ = 10;
    static constexpr size_t kMaxTiers = 50, kMaxShopRows = 50;

    // One attribute line of a slot: its label and the definition's field.
    struct AttrLine {
        const char* label;
        int ItemDef::*field;
        bool rate;  // the crit rate: hundredths of a percent, no display factor
    };
    struct Slot {
        const char* word;
        int position;
        std::vector<AttrLine> lines;
        const char* shop;  // the reply's shop list, or null
        const char* help[4];
    };
    static const Slot& slot(int tab);  // tab 1 to 4
    // The value text of a line for a definition.
    static std::string attrText(const AttrLine& line, const ItemDef& def);
    // The help lines of a slot, as the tips box shows them.
    static plat::Value helpLines(int tab);

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

private:
    void onTab(int tab);
    void onReply(const std::string& cmd, const plat::Value& data);
    void redraw();
    void fillTiers(const plat::Value& ids);
    void fillShop(const plat::Value& rows);
    void fillPreview(int typeId, bool up);
    void drawBlock(bool next);
    void emptyBlock(bool next);
    void onDefinition(const plat::Value& event);
    void buy(const plat::Value& storeId);
    void slideDrawer();

    struct State {
        int tp = 1;
        plat::Value panelData;  // nil until a reply came
        int curId = 0, nextId = 0;
        bool shopshow = false;
        double guard = 0;  // the buy guard's timestamp, started by each shop fill
        std::vector<plat::Value> tiers, shop;
    };
    State mState;
    std::weak_ptr<plat::Node> mRoot;
};

}  // namespace app
