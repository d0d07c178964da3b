// Another player's second equipment set ("panel_wjequip"): the ten slots filled from the
// items the server sent for that player, the look (wing, main-set cloth and weapon) and
// the name, guild and job lines. It reads only the network client's caches of the other
// player; when they hold nothing of the viewed player it asks for them quietly, so the
// answer opens no inspection screen over it.
#pragma once

#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/avatar/avatar_common.h"

namespace app {

class PanelWjEquip : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_wjequip";
    static inline const plat::Vec2 kLookAt{310, 390};

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value&) override { return true; }
    bool onPanelClose() override { return true; }

    void refreshPanel();
    void updateInnerLooks();
    void updateBoxEquips();

    const std::string& playerName() const { return mName; }
    const avatar::LookLayer* layer(const std::string& name) const;

private:
    plat::WidgetPtr mRoot;
    std::string mName;
    avatar::LookLayer mWing{"img_wing"}, mBody{"img_role"}, mWeapon{"img_weapon"};
};

}  // namespace app
