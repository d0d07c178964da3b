// The chapter challenge's two cards and the modal overlay that holds them: the stage card
// (recommended power, level, scrolls, rewards) and the box card (its rewards, and a claim
// or only a close). The screen sends the stage's entry itself.
#pragma once

#include <memory>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app {

class BreakUpCards {
public:
    explicit BreakUpCards(const plat::WidgetPtr& root);
    // A close button on each card (once), which hides the overlay.
    void addCloseButtons();
    // Shows the stage card and asks for the stage.
    void openStage(int chapter, int section);
    void fillStage(const plat::Value& config);
    void showBox(const plat::Value& data);
    void hide();

private:
    void confirmBox();

    std::weak_ptr<plat::Widget> mRoot;
    // What the box card was opened for, sent back by its claim.
    plat::Value mFirst, mIndex, mChapter;
    bool mClaims = false;
};

}  // namespace app
