// The chapter challenge ("menu_breakup", "extend_breakup"): chapters of six stages as pages
// to swipe, each with its star bar, star boxes and first-pass boxes; the stage card that
// enters a stage, the box card that claims a box, and the way to the star ranking. The
// server decides every entry and claim; a locked stage only gets a notice.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/events/challenge/breakup_cards.h"
#include "src/app/panels/events/challenge/breakup_rules.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UIAsyncPageView.h"

namespace app {

class PanelBreakUp : public PanelModule {
public:
    static constexpr const char* kOpen = "menu_breakup";
    static constexpr const char* kHudOpen = "extend_breakup";
    static constexpr const char* kLayout = "PanelBreakUp";
    static constexpr const char* kScript = "gui.PanelBreakUp.onPanelData";
    static constexpr const char* kLocked = "通关之前所有关卡后开启";
    static constexpr float kStageWidth = 160, kStageHeight = 180;
    static constexpr float kMaxSink = 80;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    // Builds chapter `chapter`'s page into `page` (the page view calls it once a page).
    void buildPage(plat::Widget& page, int chapter);
    void handleFresh(const plat::Value& data);
    int chosenChapter() const { return mChapter; }
    int chosenSection() const { return mSection; }
    // How far the bottom bar sinks for the page view's scroll offset `x`.
    static float sinkFor(float x, float pageWidth);

private:
    void drawStarBar(plat::Widget& page, const breakup::Chapter& c, bool pressOnlyUntaken);
    void buildStage(plat::Widget& page, int chapter, int j, const breakup::Stage& s);
    void buildFirstBox(plat::Widget& page, int chapter, int j);
    void drawFirstBox(const plat::WidgetPtr& box, int chapter, int j);
    void setHighlight(const plat::WidgetPtr& item, bool on);
    void pressStage(const std::weak_ptr<plat::Widget>& item);
    void turnedTo(int chapter);
    void showChapterNumber(int chapter);
    void sinkBar(UIAsyncPageView& view);
    void refreshBoxes(const plat::Value& data);
    const breakup::Chapter* chapterData(int chapter) const;

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<UIAsyncPageView> mPages;
    plat::WidgetPtr mStarBarModel, mStageModel;
    breakup::Progress mProgress;
    int mChapter = 0, mSection = 0;
    std::weak_ptr<plat::Widget> mCurTaskItem;
    float mBarY = 0;
    std::unique_ptr<BreakUpCards> mCards;
};

}  // namespace app
