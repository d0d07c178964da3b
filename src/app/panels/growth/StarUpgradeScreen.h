// The star-upgrade screens of the dress-up window: soul shield, title, magic treasure,
// artifact (each with the dress-up tab bar) and the space track. One class; each screen
// is a row of the member table: its requests, texts, look table and preview pictures.
// The server keeps every rule; the screen works out only the chip bar, the look tier
// and the preview picture.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UIProgressBar.h"
#include "src/app/ui/UITab.h"
#include "src/app/world/game_looks.h"

namespace app {

struct StarMember {
    const char* module;   // also the layout, the reply type and the script's name
    const char* open;     // open name; "" for the space track (only the server opens it)
    int ownTab;           // own tab of the tab bar; 0: no tab bar, no look, no preview
    const char* dataRequest, *upgradeRequest, *updateCmd;
    const char* redCmd;   // "" for none
    const char* ownText, *needText;
    std::optional<game_looks::LookRow> (*look)(const plat::Value& level);
    game_looks::LookRow defaultLook;
    const char* nameLabel, *previewHolder, *previewFolder;
    int topLevel;                 // T; the tiers are previews.size() - 1
    std::vector<int> previews;    // entry 1 first
    const char* background;       // receives "needload/img_bg1.png"; "" for none
    int effect;                   // effects added at build; 0 for none
    const char* touchable;        // the outside-the-window button made touchable; "" for none
    bool chipButton;              // "获取碎片" sends chsuipian
};

// The five members, in the order of the tab bar, then the space track.
const std::vector<StarMember>& starMembers();
const StarMember* starMember(const std::string& module);

class StarUpgradeScreen : public PanelModule {
public:
    static constexpr const char* kRedPointPath = "gui.PanelGuangHuan.handlePanelData";
    static constexpr int kBarWidth = 302;
    static constexpr int kLookCycles = 1000;
    static constexpr float kFloat = 10, kFloatTime = 1;

    explicit StarUpgradeScreen(const StarMember& member) : mMember(member) {}
    static std::vector<WidgetNeed> widgets(const StarMember& member);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    // The look a level shows: its look row, or the member's default.
    game_looks::LookRow lookFor(const plat::Value& level) const;
    // The preview picture of a level ("stateitem/<folder><id>.png"): the next tier's look.
    std::string previewFile(double level) const;
    // The bar value of the chips: 302 × own ÷ need, full for a need of 0 or below.
    static double chipBarValue(double own, double need);

    int curTabIndex() const { return mCurTab; }
    std::optional<int> curLookId() const { return mLookId; }

private:
    void path(const char* actionid) const;
    void handlePanelData(const Reply& reply);
    void initTabs();
    void initBtn();
    void draw(const plat::Value& data);
    void startAnimOne(const plat::Value& level);
    void showPreview(const plat::Value& level);
    void addBuildEffects();

    const StarMember& mMember;
    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UITab> mTabs;
    int mCurTab = 0;
    std::optional<int> mLookId;
    std::weak_ptr<plat::Sprite> mLook;
    std::unique_ptr<UIProgressBar> mBar;
};

}  // namespace app
