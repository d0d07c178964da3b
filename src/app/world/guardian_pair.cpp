/*
 * Keeps the pending swap-back as one tagged action on the owner node, so arming, settling and the
 * pending test all find it by kTag.
 */
#include "src/app/world/guardian_pair.h"

#include "platform/core/actions.h"

namespace app::guardian_pair {

namespace {
constexpr int kTag = 0x6A7D;
}

bool setsPair(const std::string& cmd) { return cmd == "huWeiZhaoHuan" || cmd == "huWeiZhaoHui" || cmd == "updateHuWei"; }

void armSwapBack(const plat::NodePtr& owner, std::function<void()> swapBack) {
    if (!owner) return;
    // Dropping the earlier action first keeps two quick taps from leaving two swap-backs running.
    owner->stopActionByTag(kTag);
    auto wait = plat::Sequence::create(plat::DelayTime::create(kSwapBackSeconds),
                                       plat::CallFunc::create([swapBack = std::move(swapBack)] {
                                           if (swapBack) swapBack();
                                       }));
    // The tag sits on the whole sequence, so stopping it cancels the wait and the call together.
    wait->setTag(kTag);
    owner->runAction(wait);
}

void settle(const plat::NodePtr& owner) {
    if (owner) owner->stopActionByTag(kTag);
}

bool pending(const plat::NodePtr& owner) { return owner && owner->getActionByTag(kTag) != nullptr; }

}  // namespace app::guardian_pair
