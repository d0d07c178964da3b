// The character screen: a frame with a vertical tab strip over six pages (role, inner
// power, title and fashion, rebirth, gems, extra equipment). Pages are built on their
// first show within one opening, found by name from their key, and keep their state in
// one view table that every build replaces. The gem page's open state lives in the module
// and outlives the screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/panels/avatar/page_inner_power.h"

namespace app {

class UILoadingBar;
class UIProgressBar;
class UITab;

// The role page's fields.
struct RolePageState {
    std::shared_ptr<UILoadingBar> barHp, barMp, barPower;
    plat::WidgetPtr powerNum;
    bool mShowMainEquips = true, mShowSxEquips = false, mShowDjEquips = false, mShowHzEquips = false;
    avatar::LookLayer wing{"img_wing"}, role{"img_role"}, weapon{"img_weapon"}, douli{"img_douli"},
        zuoshoudun{"img_zuoshoudun"};
};

struct Role3PageState {
    std::shared_ptr<UILoadingBar> barHp, barMp, barPower;
    bool mShowMainEquips3 = false;
};

struct FashionPageState {
    std::shared_ptr<UIProgressBar> progressBar;
    plat::WidgetPtr xmlBuy;
    plat::Value buyData = plat::Value::list();
    double curVcion = 0, curBVcion = 0, curMoney = 0;
    plat::Value fashion_preview = plat::Value::list();
    std::map<int, plat::WidgetPtr> fashion_list_cells;
    int curFashionListIndex = 0;
    int wardrobeTab = 1;
};

struct RebornPageState {
    plat::Value shopData = plat::Value::list();
    plat::WidgetPtr zsLevel;
};

struct GemPageState {
    int mSelectedEquip = 0;
    int curEquipIndex = 0;
    plat::WidgetPtr imgEquipSelected;
    std::vector<int> gemTable;
    plat::Value gemShopData = plat::Value::list();
    plat::WidgetPtr fightNum;
    // The upgrade box: the groove it shows (0 while closed), its check box, the diamonds.
    int upgradeGemPos = 0;
    bool autoVcoin = false;
    plat::Value replaceVcion = 0;
};

// The view state: replaced by a fresh one at every build of the screen.
struct AvatarView {
    plat::WidgetPtr xmlPanel;
    std::shared_ptr<UITab> boxTab;
    int lastTabIndex = 0;
    std::map<std::string, plat::WidgetPtr> pageRoots;  // "xmlPageRole" ... -> page root
    RolePageState role;
    Role3PageState role3;
    FashionPageState fashion;
    RebornPageState reborn;
    avatar::InnerPowerPage innerPower;
    GemPageState gem;
};

class PanelAvatar : public PanelModule {
public:
    struct PageKey {
        const char* key;
        std::optional<int> gate;  // function id
    };
    // In tab order: the key of tab i is entry i.
    static const std::vector<PageKey>& pageKeys();
    // The by-name rule: "xmlPage" / "initPage" / "openPage" + the key, first letter upper-cased.
    static std::string nameFor(const std::string& prefix, const std::string& key);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    void pushTabButtons(int tag);
    void showPanelPage(int index);
    void hideAllPages();

    // Pages (one file pair each under avatar/).
    void initPageRole();
    void initPageInnerPower();
    void initPageFashion();
    void openPageFashion();
    void initPageReborn();
    void openPageReborn();
    void initPageGem();
    void initPageRole3();

    // The role page's parts the extra page shares.
    void updateInnerLooks();
    void updateRoleAttributes(const plat::NodePtr& page, bool scaledRows);
    void fillEquipCells(const plat::NodePtr& page, int glowBase, plat::Vec2 glowCentre,
                        const std::function<bool(int row)>& glowRow);
    void switchRoleBox(const std::string& button);

    // Title and fashion.
    void handlePanelData(const plat::Value& event);
    void setFashiondata(const plat::Value& event);
    void updateCheng(const plat::Value& data);
    void initBuy(const plat::Value& data);
    void updateGameMoney();
    void ckickFashionTab(int tab);
    void freshFashionAttr();
    void freshFashionPage(const plat::Value& event);
    void TryFashionShow(int listindex);

    // Rebirth.
    void onRebornData(const plat::Value& event);
    void redrawReborn(const plat::Value& data);
    void rebuildRebornShop();

    // Inner power.
    void updateInnerPowerPage(const plat::Value& pData);

    // Gems.
    void updateEquips();
    void onSelectEquip(int index);
    void updateGemInfo();
    void updateBagList();
    void onGemPanelData(const plat::Value& event);
    void handleGemItemChange(const plat::Value& event);
    void rebuildGemShop();
    void initGemUpgradeBox(const plat::WidgetPtr& page);
    void showGemUpgrade(int gemPos);
    void hideGemUpgrade();
    void onGemUpgradeData(const plat::Value& data);

    // The gem page's module state (outlives the screen).
    plat::Value openNeed = plat::Value::list();
    plat::Value nSLevel = 0;

    std::shared_ptr<AvatarView> view() const { return mView; }
    plat::WidgetPtr pageRoot(const std::string& key) const;
    // The key of the page shown last ("" before any).
    std::string currentKey() const;

    // Number of builds of a page in this opening (tests watch the lazy build).
    std::map<std::string, int> buildCounts;

private:
    // The page's root placed on the screen root, or null when the layout is missing.
    plat::WidgetPtr loadPage(const std::string& key, const std::string& layout);
    // Runs `fn` later only while this opening's view is still the current one.
    std::function<void(const plat::Value&)> guarded(std::function<void(const plat::Value&)> fn);
    // Whether `weak` is still the view on show: a listener of an old view does nothing.
    bool isCurrentView(const std::weak_ptr<AvatarView>& weak) const;
    void listen(const plat::WidgetPtr& owner, const std::string& event, std::function<void(const plat::Value&)> fn);
    void listen(const plat::WidgetPtr& owner, const std::string& event, std::function<void()> fn);

    std::shared_ptr<AvatarView> mView;
};

}  // namespace app
