/*
 * Looks up widgets by name, turns server values into text or numbers, and carries out a few screen
 * actions, keeping no state of its own. The setters do nothing when the widget is missing or of
 * another type. shown() and wholeInt() both test their value with number() first, so an infinite
 * or NaN number counts as no number at all.
 */
#include "src/app/panels/events/event_kit.h"

#include <cmath>
#include <limits>

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/native/net_ghost.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"

namespace app::events {

namespace {
constexpr int kBodyGroup = 0, kLookDirection = 4, kLookRate = 12;
constexpr unsigned kLookRounds = 10000;
}  // namespace

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text) {
    if (auto t = find<plat::Text>(root, name)) t->setString(text);
}

void show(const plat::NodePtr& root, const std::string& name, bool visible) {
    if (auto n = find(root, name)) n->setVisible(visible);
}

void setFrame(const plat::WidgetPtr& w, const std::string& frame) {
    if (auto b = std::dynamic_pointer_cast<plat::Button>(w)) b->loadTextures(frame, frame, "", plat::TextureResType::PLIST);
    else if (auto i = std::dynamic_pointer_cast<plat::ImageView>(w)) i->loadTexture(frame, plat::TextureResType::PLIST);
}

std::string shown(const plat::Value& v) {
    if (number(v)) return v.toString();
    if (!v.isString()) return "";
    const std::string& text = v.asString();
    // With the cap at 4096, a three-byte character that starts at byte 4095 has a continuation
    // byte at 4096. The loop steps back to 4095, so the whole character is dropped and the text
    // stays valid UTF-8.
    if (text.size() <= kMaxTextBytes) return text;
    // Cut before a character, not inside one.
    size_t end = kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::optional<double> number(const plat::Value& v) {
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return std::nullopt;
    return v.asNumber();
}

std::optional<int> wholeInt(const plat::Value& v) {
    const auto n = number(v);
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. 2.5 fails the floor test and 3000000000 the upper bound.
    if (!n || *n != std::floor(*n) || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

int ownLevel() {
    const plat::NetGhost* own = game.GetMainRole();
    return own ? own->NetAttr(Const::net_level).asInt() : 0;
}

bool onShow(const plat::NodePtr& node) {
    if (!node) return false;
    for (const plat::Node* n = node.get(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void closePanel(const std::string& openName) {
    if (AppBus) AppBus->dispatchEvent(EVENT_CLOSE_PANEL, {{"str", openName}});
}

void playBossLook(const plat::NodePtr& parent, std::weak_ptr<plat::Node>& sprite, plat::Vec2 at, int id) {
    auto anim = plat::AnimManager::instance().getPlistAnimate(kBodyGroup, id, kLookDirection, kLookRate);
    if (!parent || !anim) return;
    auto look = sprite.lock();
    // A look that has finished has removed itself from its parent, so a pointer that still locks
    // is not enough to reuse it.
    if (!look || !look->getParent()) {
        look = plat::Sprite::create();
        look->setPosition(at);
        parent->addChild(look);
        sprite = look;
    }
    // The earlier sequence ends in RemoveSelf; left running, it would take the sprite away in the
    // middle of the new look.
    look->stopAllActions();
    look->runAction(plat::Sequence::create(plat::Repeat::create(anim, kLookRounds), plat::RemoveSelf::create()));
}

}  // namespace app::events
