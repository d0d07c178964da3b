// A carousel that places its items on an ellipse and turns with a horizontal drag;
// the item in front is the current one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/touch_dispatcher.h"

namespace app {

class UIRotateMenu : public plat::Node {
public:
    struct Params {
        float offset_x = 0, offset_y = 0;
        float disXFactor = 1.0f / 5;
        float disYFactor = -1.0f / 8;
        float hideScale = 0.75f;
    };
    using SettleCallback = std::function<void(const std::vector<plat::NodePtr>& items, int index)>;
    static constexpr float kAnimSeconds = 0.3f;

    static std::shared_ptr<UIRotateMenu> create() { return create(Params{}); }
    static std::shared_ptr<UIRotateMenu> create(const Params& params);
    const char* kindName() const override { return "UIRotateMenu"; }
    void onEnter() override;

    // Places `item` (the caller adds it to the layer) and appends it; once `amount` items
    // are in, they move to their places unless noAnimation.
    void addMenuItem(const plat::NodePtr& item, int amount = 0, bool noAnimation = false);
    void addActionEndAnime(SettleCallback fn) { mSettle = std::move(fn); }
    void changeCurItem(int forward, bool noAnimation = false);
    // From 1; 0 with no items.
    int getCurrentItemIndex() const;
    plat::NodePtr getCurrentItem() const;
    void updatePosition();
    void updatePositionWithAnimation();

    float angle() const { return mAngle; }
    const std::vector<plat::NodePtr>& items() const { return mItems; }

    // Drag steps, also for tests that drive them directly.
    void dragBegan(plat::Vec2 at);
    void dragMoved(float dx);
    void dragEnded();

private:
    struct Place {
        plat::Vec2 pos;
        uint8_t opacity;
        float scale;
        int z;
    };
    Place placeOf(size_t i) const;
    int itemIndexAt(plat::Vec2 world) const;

    Params mParams;
    std::vector<plat::NodePtr> mItems;
    float mAngle = 0;
    float mUnitAngle = 0;
    int mSelected = 0;  // item under the finger, from 1; 0 for none
    bool mMoved = false;
    float mLastDx = 0;
    SettleCallback mSettle;
    plat::TouchListenerPtr mListener;
};

}  // namespace app
