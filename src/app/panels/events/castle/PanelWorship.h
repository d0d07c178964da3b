// The worship screen ("panel_worship", opened by the server): worship or scorn the castle
// lord, the four reward stages with their experience, the refresh and the top-stage
// refresh, the event time and the tries left, the lord's look (a default pair of figures
// without a lord) and the lord's own daily reward. The statue script takes `cmd`.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/events/castle/player_look.h"

namespace app {

class PanelWorship : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_worship";
    static constexpr const char* kLayout = "PanelWorship";
    static constexpr const char* kScript = "npc.statue.onPanelData";
    static constexpr const char* kTenKey = "tentimescheckbox";
    static constexpr int kStages = 4, kTopStage = 4, kGlowEffect = 65300;
    // The figures' line inside the background, and their places.
    static constexpr float kFigureY = 490, kWingX = 468, kLordX = 468, kPairX = 552, kSecondX = 352, kWeaponX = 452;
    // The default pair drawn while there is no lord.
    static constexpr int kPairBody = 11116021, kPairSecondBody = 11116091, kPairWeapon = 11115011;

    static std::vector<WidgetNeed> widgets();
    static plat::Value ruleLines();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    void draw(const plat::Value& data);

private:
    void pressTen();
    void drawFigures(const events::PlayerLook& look);
    void drawGlow(bool on);
    plat::SpritePtr figure(const std::string& name, float x);

    std::weak_ptr<plat::Widget> mRoot;
    std::optional<int> mExpTimes;
};

}  // namespace app
