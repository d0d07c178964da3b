/*
 * Reads loosely typed reply fields, loads pictures named by the server, and drives the shared tab
 * bar and one-shot effects. whole and shown build on number, which drops NaN, and both picture
 * loaders go through needloadPath, so a refused name stops before a load starts. The tab bar turns
 * a button's tag into an open name and sends it as an event, leaving the switch itself to the
 * listener.
 */
#include "src/app/panels/growth/growth_kit.h"

#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"

namespace app::growth {

std::optional<double> number(const plat::Value& v) {
    if (!v.isNumber() || std::isnan(v.asNumber())) return std::nullopt;
    return v.asNumber();
}

int whole(const plat::Value& v, int fallback) { return number(v) ? v.asInt() : fallback; }

bool flag(const plat::Value& v) { return !v.isNil() && !(v.isBool() && !v.asBool()); }

std::optional<std::string> shown(const plat::Value& v) {
    if (v.isString()) return v.asString();
    if (auto n = number(v)) return numText(*n);
    return std::nullopt;
}

std::string numText(double n) { return plat::Value(n).toString(); }

std::optional<std::string> needloadPath(const plat::Value& name, const char* ext, const char* who) {
    if (!name.isString() || !isPlainFileName(name.asString())) {
        plat::log::debug(std::string(who) + ": picture name refused: " + name.toString());
        return std::nullopt;
    }
    return "needload/" + name.asString() + ext;
}

void loadNeedload(const plat::NodePtr& root, const std::string& widget, const plat::Value& name, const char* who) {
    if (auto path = needloadPath(name, ".png", who)) util::asyncload(root, widget, *path);
}

void loadNeedloadInto(const plat::WidgetPtr& widget, const plat::Value& name, const char* who) {
    if (!widget) return;
    auto path = needloadPath(name, ".png", who);
    if (!path) return;
    // A widget that is neither a button nor an image is left as it is, without a log line.
    if (auto button = std::dynamic_pointer_cast<plat::Button>(widget)) button->loadTextureNormal(*path);
    else if (auto image = std::dynamic_pointer_cast<plat::ImageView>(widget)) image->loadTexture(*path);
}

const char* dressUpOpenName(int tab) {
    static const char* const names[] = {"extend_exploit", "menu_cheng", "menu_fabao", "main_shenqi", "main_achieve"};
    // Tabs count from 1 and the array from 0: tab 3 gives names[2], "menu_fabao". Out of range
    // gives an empty string and not null, because the tab listener dereferences the result.
    return tab >= 1 && tab <= kDressUpTabs ? names[tab - 1] : "";
}

void wireDressUpTabs(const std::shared_ptr<UITab>& tabs, int ownTab, std::function<void()> onOwn) {
    if (!tabs) return;
    // The screens' backgrounds reach under the strip: it lies over them.
    if (auto strip = tabs->getParent()) strip->setLocalZOrder(kDressUpTabZ);
    // The callback is moved into the listener because it has to outlive this call. With ownTab 2,
    // a press on tag 4 asks for "main_shenqi", while tag 6 has no name and does nothing.
    tabs->addTabEventListener([ownTab, onOwn = std::move(onOwn)](plat::Button* button) {
        if (!button) return;
        const int k = button->getTag();
        if (k == ownTab) {
            if (onOwn) onOwn();
        } else if (*dressUpOpenName(k) && NetClient) {
            NetClient->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", dressUpOpenName(k)}});
        }
    });
}

void setTabRed(const std::shared_ptr<UITab>& tabs, int tab, bool red) {
    if (!tabs) return;
    if (auto button = tabs->getItemByIndex(tab)) setRedPointVisible(button, red);
}

void playOnce(const plat::NodePtr& parent, int id, plat::Vec2 pos, int z, std::function<void()> done) {
    // A null parent takes the same path as a missing animation, so done still runs and a caller
    // waiting on it goes on.
    auto anim = parent ? plat::AnimManager::instance().getPlistAnimate(4, id, 4, 0) : nullptr;
    if (!anim) {
        if (done) done();
        return;
    }
    auto sprite = plat::Sprite::create();
    sprite->setPosition(pos);
    parent->addChild(sprite, z);
    // done comes before the removal in the sequence, so the sprite is still in place when the
    // callback starts.
    sprite->runAction(plat::Sequence::create(anim, plat::CallFunc::create([done] {
                                                 if (done) done();
                                             }),
                                             plat::RemoveSelf::create()));
}

}  // namespace app::growth
