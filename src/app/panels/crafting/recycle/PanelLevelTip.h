// The level-up popup ("panel_levelTip"), opened by the server after a recycle crossed a
// level: the level reached in the atlas font and the experience gained rolled in digit
// by digit. A tap closes it; it sends nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelLevelTip : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_levelTip";
    static constexpr const char* kLevelFont = "fonts/levelTip.png";
    static constexpr int kGlyphWidth = 32, kGlyphHeight = 38;
    static constexpr float kLevelX = 410, kLevelY = 135;
    static constexpr float kRowFullX = 500, kRowStep = 25;
    static constexpr float kRollDelay = 0.5f;
    static const std::vector<const char*>& widgetNames();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    // Shows the level at once (1 when absent) and rolls the amount in after the delay;
    // an amount that is no whole number above 0 rolls nothing.
    void showExpEffect(const plat::Value& exp, const plat::Value& upLevel);
    std::shared_ptr<plat::TextAtlas> levelLabel() const { return mLevel.lock(); }

private:
    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::TextAtlas> mLevel;
};

}  // namespace app
