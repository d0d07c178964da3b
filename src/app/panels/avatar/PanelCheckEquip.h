// The inspection of another player's worn equipment, in two variants: with the ten
// dragon-gear slots (viewers of rebirth level 16 and up) and without them. Read-only:
// cells from `mOthersItems`, the paper doll and labels from the player-info record of
// the inspected name, which is fixed at build.
#pragma once

#include <string>

#include "platform/core/value.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/avatar/avatar_common.h"

namespace app {

class PanelCheckEquip : public PanelModule {
public:
    // `withDragonGear`: the 82-row variant.
    explicit PanelCheckEquip(bool withDragonGear) : mFull(withDragonGear) {}

    plat::NodePtr initView(const plat::Value& extend) override;

    void refreshPanel();
    void updateInnerLooks();
    void switchBox(const std::string& button);

    int rowCount() const { return mFull ? 82 : 72; }
    const std::string& playerName() const { return mName; }

private:
    bool* flagOf(const std::string& button);
    void updateBox(const std::string& button);

    bool mFull;
    plat::WidgetPtr mRoot;
    std::string mName;
    bool mShowMainEquips = true, mShowSxEquips = true, mShowDjEquips = true, mShowHzEquips = true;
    avatar::LookLayer mWing{"img_wing"}, mBody{"img_role"}, mHat{"img_douli"}, mShield{"img_zuoshoudun"},
        mWeapon{"img_weapon"};
};

}  // namespace app
