/*
 * Runs sprite effects on a node and drives the inner-power page from its replies. `build` marks
 * the state as initial, sends the first request and prepares the widgets that `update` later
 * fills. The first reply sets the bar directly; a later one with `up` true goes to `runUpgrade`,
 * whose bar animation ends by requesting another upgrade or by settling on the pool. The click and
 * per-unit callbacks hold the shared State weakly, so they do nothing once the page object is
 * gone.
 */
#include "src/app/panels/avatar/page_inner_power.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"

namespace app::avatar {

// The effect id doubles as the child's name, so asking again for the same id on a target moves and
// restarts the existing sprite. Stopping its actions also drops the end step of an earlier finite
// run, so that run's callback is not called.
plat::SpritePtr runAmination(const EffectRun& p) {
    if (!p.target) return nullptr;
    const std::string name = std::to_string(p.animateId);
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(p.target->getChildByName(name));
    if (!sprite) {
        sprite = plat::Sprite::create();
        sprite->setName(name);
        p.target->addChild(sprite);
    }
    sprite->setPosition(p.pos);
    sprite->setScale(p.scale);
    sprite->setAnchorPoint(p.anchor);
    sprite->stopAllActions();
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, p.animateId, 4, 0);
    if (p.times <= 0) {
        if (anim) sprite->runAction(plat::RepeatForever::create(anim));
        return sprite;
    }
    std::weak_ptr<plat::Sprite> weak = sprite;
    // The sprite's action owns this closure, so a strong pointer to the sprite would form a cycle.
    // The callback comes before the removal, and it also runs when no animation was found, since
    // the end step is then run alone.
    auto end = plat::CallFunc::create([weak, cb = p.callBack] {
        if (cb) cb();
        if (auto s = weak.lock()) s->removeFromParent();
    });
    if (anim) sprite->runAction(plat::Sequence::create({plat::Repeat::create(anim, static_cast<unsigned>(p.times)), end}));
    else sprite->runAction(plat::Sequence::create({end}));
    return sprite;
}

namespace {

constexpr const char* kAnimateFather = "animateFather";

}  // namespace

void InnerPowerPage::build(const plat::WidgetPtr& page, const LevelSpot& spot) {
    if (!page) return;
    mPage = page;
    mState->init = true;
    sendAction(kInnerPowerPath, "fresh");
    if (auto button = find<plat::Widget>(page, "btn_upgrade")) {
        button->setTouchEnabled(true);
        std::weak_ptr<State> weak = mState;
        addClickEventListener(button, [weak](plat::Widget*) {
            auto s = weak.lock();
            // A press is ignored while `runanimate` is set: the bar's per-unit callback sets it
            // and `update` clears it when a reply arrives.
            if (s && !s->runanimate) sendAction(kInnerPowerPath, "upgrade");
        });
    }
    auto level = plat::TextBMFont::create("0", "fonts/innerpower.fnt");
    level->setName("lbl_level");
    level->setAnchorPoint(spot.anchor);
    level->setPosition(spot.pos);
    (spot.parent ? spot.parent : plat::NodePtr(page))->addChild(level);
    mLevel = level;
    auto bar = find<UILoadingBar>(page, "progressBar");
    mBar = bar;
    if (bar) bar->setLabelVisible(false);
    if (auto father = findNode(page, kAnimateFather)) {
        father->setScale(0.75f);
        runAmination({father, 50013, 0, {}, {0, 0}, 1, {0.5f, 0.5f}});
    }
}

void InnerPowerPage::update(const plat::Value& d) {
    auto page = mPage.lock();
    if (!page) return;
    const plat::Value& values = d["Data"];
    const int job = intOf(avatarAttr(Const::net_job));
    const char* field = job == Const::JOB_FS ? "valMage" : job == Const::JOB_DS ? "valPriests" : "valWarrior";
    setText(page, "lbl_power_value", numText(numberOf(values[field]).value_or(0)));
    setText(page, "lbl_reduce_injury", hundredthsPercent(numberOf(values["dtr"]).value_or(0)));
    const double pool = numberOf(d["expPool"]).value_or(0), need = numberOf(values["exp"]).value_or(0);
    setText(page, "lbl_min", numText(pool));
    setText(page, "lbl_max", numText(need));
    mState->runanimate = false;
    const bool up = d["up"].isBool() && d["up"].asBool();
    if (auto bar = mBar.lock()) {
        // The first reply puts the bar at its value without animation. The effect started here
        // loops until `runUpgrade` removes it by its name, "60014".
        if (mState->init) {
            bar->setPercent(pool, need);
            if (pool >= need && !up) runAmination({bar, 60014, 0, {}, {0, 0}, 1.2f, {0.5f, 0.5f}});
        } else if (up) {
            runUpgrade(page, pool, need);
        }
    }
    if (auto button = findNode(page, "btn_upgrade")) {
        if (pool >= need) util::addHaloToButton(button->ref(), "btn_normal_light3");
        else util::removeHaloFromButton(button->ref());
    }
    mState->init = false;
    if (auto level = mLevel.lock()) setText(level, "lbl_level", numText(numberOf(d["level"]).value_or(0)));
}

// `update` calls this while it holds the locked bar, so the lock below cannot come back empty.
void InnerPowerPage::runUpgrade(const plat::WidgetPtr& page, double pool, double need) {
    auto bar = mBar.lock();
    bar->removeChildByName("60014");
    bar->stopAllActions();
    bar->setPercent(0, need);
    bar->setLabelVisible(false);
    const float w = bar->getContentSize().width;
    auto trail = runAmination({bar, 60016, 100, {}, {90 - w / 2, 2}, 1, {0.5f, 0.5f}});
    if (trail) trail->setVisible(false);
    std::weak_ptr<State> weak = mState;
    std::weak_ptr<plat::Sprite> weakTrail = trail;
    bar->setPerUnitCallBack([weak, weakTrail, w](UILoadingBar& b) {
        auto s = weak.lock();
        if (!s) return;
        s->runanimate = true;
        auto t = weakTrail.lock();
        if (!t) return;
        // The maximum of 1 avoids dividing by zero. With w = 400 and the bar at 20 of 100, fill is
        // 80 and x is -117, left of -110, so the trail stays hidden; it shows once fill passes 87.
        // At 100 of 100, x would be 203 and is clamped to 180. The clamp needs w to be at least
        // 20.
        const float fill = static_cast<float>(w * b.getValue() / std::max(1.0, b.getMaxValue()));
        const float x = std::clamp(fill - w / 2 + 3, -w / 2, w / 2 - 20);
        t->setPosition({x, 2});
        t->setVisible(x > 90 - w / 2);
    });
    if (auto father = findNode(page, kAnimateFather)) runAmination({father, 60015, 1, {}, {0, 0}, 1, {0.5f, 0.5f}});
    std::weak_ptr<UILoadingBar> weakBar = bar;
    // Runs when the bar has filled up. With pool 30 and need 100 the bar drops to 0, loses its
    // trail and climbs to 30. With pool 120 it requests the next upgrade instead, and the trail
    // sprite stays for the next run to reuse.
    bar->setPercentWithAnimation(need, need, [weakBar, pool, need] {
        if (pool >= need) {
            sendAction(kInnerPowerPath, "upgrade");
            return;
        }
        auto b = weakBar.lock();
        if (!b) return;
        b->setPercent(0, need);
        b->removeChildByName("60016");
        b->setPercentWithAnimation(pool, need);
    });
}

}  // namespace app::avatar
