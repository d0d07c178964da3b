#include "src/app/panels/avatar/page_inner_power.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/panels/PanelAvatar.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"

namespace app {

namespace avatar {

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
    auto end = plat::CallFunc::create([weak, cb = p.callBack] {
        if (cb) cb();
        if (auto s = weak.lock()) s->removeFromParent();
    });
    if (anim) sprite->runAction(plat::Sequence::create({plat::Repeat::create(anim, static_cast<unsigned>(p.times)), end}));
    else sprite->runAction(plat::Sequence::create({end}));
    return sprite;
}

}  // namespace avatar

namespace {

constexpr const char* kAnimateFather = "animateFather";

}  // namespace

void PanelAvatar::initPageInnerPower() {
    auto page = loadPage("innerPower", "PanelAvatar_innerPower");
    if (!page) return;
    auto& s = mView->innerPower;
    s.init = true;
    avatar::sendAction(avatar::kInnerPowerPath, "fresh");
    if (auto button = avatar::find<plat::Widget>(page, "btn_upgrade")) {
        button->setTouchEnabled(true);
        std::weak_ptr<AvatarView> weak = mView;
        addClickEventListener(button, [weak](plat::Widget*) {
            auto v = weak.lock();
            if (v && !v->innerPower.runanimate) avatar::sendAction(avatar::kInnerPowerPath, "upgrade");
        });
    }
    auto level = plat::TextBMFont::create("0", "fonts/innerpower.fnt");
    level->setName("lbl_level");
    if (auto spot = avatar::findNode(page, "level_pos")) {
        level->setPosition(spot->getPosition());
        spot->getParentPtr()->addChild(level);
    } else {
        page->addChild(level);
    }
    s.lbl_level = level;
    s.bar = avatar::find<UILoadingBar>(page, "progressBar");
    if (s.bar) s.bar->setLabelVisible(false);
    if (auto father = avatar::findNode(page, kAnimateFather)) {
        father->setScale(0.75f);
        avatar::runAmination({father, 50013, 0, {}, {0, 0}, 1, {0.5f, 0.5f}});
    }
    listen(page, EVENT_PUSH_PANEL_DATA, [this](const plat::Value& e) {
        if (e["type"].toString() != "PanelInnerPower") return;
        plat::Value data = avatar::decodeObject(e, "inner-power page");
        if (data.isMap() && data["cmd"].isString() && data["cmd"].asString() == "update") updateInnerPowerPage(data);
    });
}

void PanelAvatar::updateInnerPowerPage(const plat::Value& d) {
    auto page = pageRoot("innerPower");
    if (!page) return;
    auto& s = mView->innerPower;
    const plat::Value& values = d["Data"];
    const int job = avatar::intOf(avatar::avatarAttr(Const::net_job));
    const char* field = job == Const::JOB_FS ? "valMage" : job == Const::JOB_DS ? "valPriests" : "valWarrior";
    avatar::setText(page, "lbl_power_value", avatar::numText(avatar::numberOf(values[field]).value_or(0)));
    avatar::setText(page, "lbl_reduce_injury", avatar::hundredthsPercent(avatar::numberOf(values["dtr"]).value_or(0)));
    const double pool = avatar::numberOf(d["expPool"]).value_or(0), need = avatar::numberOf(values["exp"]).value_or(0);
    avatar::setText(page, "lbl_min", avatar::numText(pool));
    avatar::setText(page, "lbl_max", avatar::numText(need));
    s.runanimate = false;
    const bool up = d["up"].isBool() && d["up"].asBool();
    auto bar = s.bar;
    if (bar && s.init) {
        bar->setPercent(pool, need);
        if (pool >= need && !up) avatar::runAmination({bar, 60014, 0, {}, {0, 0}, 1.2f, {0.5f, 0.5f}});
    }
    if (bar && up) {
        bar->removeChildByName("60014");
        bar->setPercent(0, need);
        bar->setLabelVisible(false);
        const float w = bar->getContentSize().width;
        auto trail = avatar::runAmination({bar, 60016, 100, {}, {90 - w / 2, 2}, 1, {0.5f, 0.5f}});
        if (trail) trail->setVisible(false);
        std::weak_ptr<AvatarView> weak = mView;
        std::weak_ptr<plat::Sprite> weakTrail = trail;
        bar->setPerUnitCallBack([weak, weakTrail, w](UILoadingBar& b) {
            auto v = weak.lock();
            if (!v) return;
            v->innerPower.runanimate = true;
            auto t = weakTrail.lock();
            if (!t) return;
            const float fill = static_cast<float>(w * b.getValue() / std::max(1.0, b.getMaxValue()));
            const float x = std::clamp(fill - w / 2 + 3, -w / 2, w / 2 - 20);
            t->setPosition({x, 2});
            t->setVisible(x > 90 - w / 2);
        });
        if (auto father = avatar::findNode(page, kAnimateFather)) avatar::runAmination({father, 60015, 1, {}, {0, 0}, 1, {0.5f, 0.5f}});
        std::weak_ptr<UILoadingBar> weakBar = bar;
        bar->setPercentWithAnimation(need, need, [weakBar, pool, need] {
            if (pool >= need) {
                avatar::sendAction(avatar::kInnerPowerPath, "upgrade");
                return;
            }
            auto b = weakBar.lock();
            if (!b) return;
            b->setPercent(0, need);
            b->removeChildByName("60016");
            b->setPercentWithAnimation(pool, need);
        });
    }
    if (auto button = avatar::findNode(page, "btn_upgrade")) {
        if (pool >= need) util::addHaloToButton(button->ref(), "btn_normal_light3");
        else util::removeHaloFromButton(button->ref());
    }
    s.init = false;
    avatar::setText(s.lbl_level, "lbl_level", avatar::numText(avatar::numberOf(d["level"]).value_or(0)));
}

}  // namespace app
