// The guardian screen ("extend_mars", "menu_huwei"): the guardian's look, name and fight
// power, its attributes now and after the next advance, level and experience bars, the
// advance's condition, pill cost and ten-try guarantee, and its ten skills. From it the
// player advances, summons and recalls the guardian and buys experience and advance
// pills in two dialogs. A new name in a later reply announces the skill just learned in
// a popup, and the skill's icon flies into its slot.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelHuWei : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_mars";
    static constexpr const char* kMenuOpen = "menu_huwei";
    static constexpr const char* kPath = "gui.PanelHuWei.handlePanelData";
    static constexpr int kSlots = 10, kRebirthNeeded = 5;
    static constexpr int kStandEffect = 80086, kFireworks = 50022;
    static constexpr float kPopupSeconds = 7, kFlySeconds = 0.5f;
    static constexpr size_t kMaxBuyRows = 50;
    static constexpr const char* kRebirthNotice = "转生达到5级，开启此功能！";

    struct Skill {
        const char* icon;
        const char* name;
        const char* kind;
        const char* desp;
    };
    static const std::array<Skill, kSlots>& skillTable();
    static const std::array<plat::Vec2, kSlots>& flyPos();
    // The five attribute rows of a stats record: each text, or nothing when a field is
    // missing (its widget keeps what it shows).
    static std::array<std::optional<std::string>, 5> statRows(const plat::Value& stats);
    // The tip box's last line for slot `i` at stage `stage`.
    static std::string openText(int slot, int stage);
    // A purchase row's price (bound diamonds when above 0) and remaining line.
    struct BuyRowLook {
        std::string icon, price;
        std::optional<std::string> left;  // nothing: the line hidden
    };
    static BuyRowLook buyRowLook(const plat::Value& row);
    static std::vector<WidgetNeed> widgets();
    static std::vector<WidgetNeed> expWidgets();
    static std::vector<WidgetNeed> danWidgets();
    static std::vector<WidgetNeed> popupWidgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void updateGameMoney();
    bool animating() const { return mView.huiState; }
    plat::WidgetPtr expDialog() const { return mView.xmlBuyExp.lock(); }
    plat::WidgetPtr danDialog() const { return mView.xmlBuyDan.lock(); }
    plat::WidgetPtr popup() const { return mView.xmlNewSkill.lock(); }
    plat::SpritePtr bodySprite() const { return mView.body.lock(); }
    plat::SpritePtr weaponSprite() const { return mView.weapon.lock(); }
    int bodyLoads() const { return mView.bodyLoads; }

private:
    struct View {
        std::weak_ptr<plat::Widget> root;
        std::weak_ptr<plat::TextBMFont> powerNum;
        std::optional<long long> curClothId, curWeaponId;
        long long curVcion = 0, curMoney = 0;
        std::weak_ptr<plat::Widget> xmlBuyExp, xmlBuyDan, xmlNewSkill;
        std::vector<plat::Value> buyExpData, buyDanData;
        int hwLevel = 1;
        std::optional<std::string> huWeiName;
        bool huiState = false;
        int popupSlot = 0;
        std::weak_ptr<plat::Sprite> body, weapon;
        int bodyLoads = 0;
    };

    void onReply(const std::string& cmd, const plat::Value& data);
    void updateData(const plat::Value& d);
    void updateHuWei(const plat::Value& weapRes, const plat::Value& clothRes);
    void setPair(bool out, bool withLight);
    void tapPair(bool summon);
    void updateBtnHalo(const plat::Value& d);
    void initSkillBtns();
    void updateSkillInfo(int slot, plat::Widget& bg);
    void initBtns();
    void openNewSkill(int slot);
    void iconFly(int slot, bool timed);
    void initBuyExp(const plat::Value& d);
    void initBuyDan(const plat::Value& d);
    plat::WidgetPtr buildDialog(const char* layout, const char* row, std::weak_ptr<plat::Widget>& slot);
    void updateOwnUse(const plat::Value& own);
    void fillRow(plat::Widget& cell, bool exp);
    void fillMoney(const plat::WidgetPtr& dialog);
    void setIconColour(int slot, bool colour);

    View mView;
};

}  // namespace app
