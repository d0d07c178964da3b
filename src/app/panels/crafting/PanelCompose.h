// The equipment synthesis screen ("main_compose"): categories of the server's recipes on
// the left, the selected category's recipes on the right, each with its material, counts
// and result, started with two optional paid luck options.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelCompose : public PanelModule {
public:
    static constexpr const char* kOpen = "main_compose";
    static constexpr const char* kPath = "gui.PanelCompose.handlePanelData";
    static constexpr const char* kMaterialIcon = "picicon/4107.png";
    // Bounds on one reply: what the server may make the lists hold.
    static constexpr size_t kMaxCategories = 100, kMaxRecipes = 500;
    static constexpr size_t kMaxInfoBytes = 256;
    static constexpr uint8_t kMaskOpacity = 200;

    struct Hint {
        const char* desp;
        const char* level;  // null: no level line
    };
    // The card's line and level by a category's `equipType`; null for any other key.
    static const Hint* equipTypeDesp(int equipType);
    // The material's name: the text before the first "X", or the whole text without one.
    static std::string materialName(const std::string& info);

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

private:
    void onTab(int tab);
    void onComposeData(const plat::Value& data);
    void fillCategories(std::vector<plat::Value> rows);
    void fillCategory(plat::Widget& row);
    void selectCategory(plat::Widget& row, int k);
    void fillRecipes(std::vector<plat::Value> rows);
    void fillRecipe(plat::Widget& row);
    void toggle(bool second);
    void start(const plat::Value& id);
    void sendStart(const plat::Value& id);
    plat::Value cardRecord(const std::string& name) const;

    struct State {
        int tab = 1;
        int page = 1;
        std::optional<int> equipType;
        bool openYunTie = false;
        bool openVcion = false;
        std::weak_ptr<plat::Widget> selected;
        std::vector<plat::Value> categories, recipes;
    };
    State mState;
    std::weak_ptr<plat::Widget> mRoot;
};

}  // namespace app
