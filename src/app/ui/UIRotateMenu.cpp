/*
 * Places items on an ellipse by one shared angle: item i, counted from 1, stands at i * mUnitAngle
 * + mAngle, and angle 0 is the front. Drags and changeCurItem change mAngle, placeOf turns it into
 * position, opacity, scale and order, and the two update methods apply these at once or animated.
 * A finished drag settles on a whole step. Items are held here but not added as children; their
 * positions are in the menu's own space.
 */
#include "src/app/ui/UIRotateMenu.h"

#include <cmath>
#include <numbers>

#include "platform/core/actions.h"
#include "platform/core/director.h"

namespace app {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
}

std::shared_ptr<UIRotateMenu> UIRotateMenu::create(const Params& params) {
    auto menu = std::make_shared<UIRotateMenu>();
    menu->mParams = params;
    menu->setContentSize(plat::Director::instance().getVisibleSize());
    return menu;
}

void UIRotateMenu::onEnter() {
    Node::onEnter();
    // A node can enter more than once; the listener is made and registered the first time only.
    if (mListener) return;
    mListener = plat::EventListenerTouchOneByOne::create();
    mListener->setSwallowTouches(false);  // followed, never taken
    mListener->onTouchBegan = [this](plat::Touch& t) {
        dragBegan(t.location);
        return true;
    };
    mListener->onTouchMoved = [this](plat::Touch& t) { dragMoved(t.getDelta().x); };
    mListener->onTouchEnded = [this](plat::Touch&) { dragEnded(); };
    mListener->onTouchCancelled = [this](plat::Touch&) { dragEnded(); };
    plat::TouchDispatcher::instance().addListener(mListener, this);
}

UIRotateMenu::Place UIRotateMenu::placeOf(size_t i) const {
    plat::Size s = getContentSize();
    const float rx = s.width * mParams.disXFactor, ry = s.height * mParams.disYFactor;
    const float a = static_cast<float>(i) * mUnitAngle + mAngle;
    const int n = static_cast<int>(mItems.size());
    const int current = getCurrentItemIndex();
    Place p;
    p.pos = {s.width / 2 + rx * std::sin(a) + mParams.offset_x, s.height / 2 + ry * std::cos(a) + mParams.offset_y};
    // From 255 in front over 192 at the sides to 129 at the back. The scale runs alike: with
    // hideScale 0.75 it is 1, 0.75 and 0.5.
    p.opacity = static_cast<uint8_t>(std::lround(192 + 63 * std::cos(a)));
    p.scale = mParams.hideScale + (1 - mParams.hideScale) * std::cos(a);
    p.z = static_cast<int>(i) == mSelected ? n : n - std::abs(static_cast<int>(i) - current);
    return p;
}

void UIRotateMenu::addMenuItem(const plat::NodePtr& item, int amount, bool noAnimation) {
    if (!item) return;
    plat::Size s = getContentSize();
    item->setPosition({s.width / 2 + mParams.offset_x, s.height / 2 + mParams.offset_y});
    mItems.push_back(item);
    // At angle 0 the last item added is in front, since n steps make a full turn. Until an update
    // runs, items stay in the middle; the default amount 0 never equals the count, so the caller
    // then has to start one.
    mUnitAngle = kTwoPi / static_cast<float>(mItems.size());
    mAngle = 0;
    if (static_cast<int>(mItems.size()) == amount && !noAnimation) updatePositionWithAnimation();
}

int UIRotateMenu::getCurrentItemIndex() const {
    const int n = static_cast<int>(mItems.size());
    if (n == 0) return 0;
    // With four items, angle 0 gives 4 and one step forward gives 3. The small addition keeps a
    // rounded quotient such as 2.9999 from falling to 2; the modulo brings angles beyond a full
    // turn back to 1..n.
    int index = static_cast<int>(std::floor((kTwoPi - mAngle) / mUnitAngle + 0.1f * mUnitAngle));
    return ((index - 1) % n + n) % n + 1;
}

plat::NodePtr UIRotateMenu::getCurrentItem() const {
    int index = getCurrentItemIndex();
    return index == 0 ? nullptr : mItems[static_cast<size_t>(index - 1)];
}

void UIRotateMenu::updatePosition() {
    for (size_t i = 1; i <= mItems.size(); ++i) {
        const Place p = placeOf(i);
        auto& item = mItems[i - 1];
        item->setPosition(p.pos);
        item->setOpacity(p.opacity);
        item->setScale(p.scale);
        item->setLocalZOrder(p.z);
    }
}

void UIRotateMenu::updatePositionWithAnimation() {
    for (auto& item : mItems) item->stopAllActions();
    for (size_t i = 1; i <= mItems.size(); ++i) {
        const Place p = placeOf(i);
        auto& item = mItems[i - 1];
        item->setLocalZOrder(p.z);
        item->runAction(plat::Spawn::create(plat::MoveTo::create(kAnimSeconds, p.pos),
                                            plat::FadeTo::create(kAnimSeconds, p.opacity),
                                            plat::ScaleTo::create(kAnimSeconds, p.scale)));
    }
    if (!getCurrentItem() || !mSettle) return;
    std::weak_ptr<Node> weak = self();
    runAction(plat::Sequence::create(plat::DelayTime::create(kAnimSeconds), plat::CallFunc::create([this, weak] {
        // The index is read when the delay is over, and the callback is tested again because it
        // may have been replaced meanwhile.
        if (weak.lock() && mSettle) mSettle(mItems, getCurrentItemIndex());
    })));
}

void UIRotateMenu::changeCurItem(int forward, bool noAnimation) {
    if (mItems.empty()) return;
    mAngle += static_cast<float>(forward) * mUnitAngle;
    if (noAnimation) updatePosition();
    else updatePositionWithAnimation();
}

int UIRotateMenu::itemIndexAt(plat::Vec2 world) const {
    plat::Vec2 local = convertToNodeSpace(world);
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i]->getBoundingBox().contains(local)) return static_cast<int>(i) + 1;
    return 0;
}

void UIRotateMenu::dragBegan(plat::Vec2 at) {
    mSelected = itemIndexAt(at);
    mMoved = false;
    mLastDx = 0;
}

void UIRotateMenu::dragMoved(float dx) {
    if (mItems.empty() || dx == 0) return;
    // The first real movement ends running animations, which would otherwise work against
    // updatePosition; a mere tap leaves them alone.
    if (!mMoved) {
        for (auto& item : mItems) item->stopAllActions();
        mMoved = true;
    }
    mLastDx += dx;
    // A drag over half the menu's width turns the ring by one step: 480 units at a width of 960.
    mAngle += dx * mUnitAngle / (getContentSize().width / 2);
    updatePosition();
}

void UIRotateMenu::dragEnded() {
    if (!mMoved || mItems.empty()) return;
    mMoved = false;
    mAngle = std::fmod(mAngle, kTwoPi);
    if (mAngle < 0) mAngle += kTwoPi;
    // Just over a third of a step is enough to move on. To the right, 0.4 steps settle at 1 and
    // 0.3 at 0; to the left, -0.4 settles at -1 and -0.3 at 0.
    const float share = mLastDx > 0 ? 2.0f / 3 : 1.0f / 3;
    mAngle = std::floor((mAngle + share * mUnitAngle) / mUnitAngle) * mUnitAngle;
    updatePositionWithAnimation();
}

}  // namespace app
