/*
 * Turns a server record into a PlayerLook, maps its numbers to picture files and loads these into
 * layered sprites. Loads finish later in a callback, so loadLook and clearLook both raise the
 * sprite's tag, and a callback with an outdated number leaves the sprite alone. The tag of such a
 * sprite must therefore not be used for anything else. LookSeat::draw applies this to a castle
 * seat, while the worship screen calls the loaders on sprites of its own.
 */
#include "src/app/panels/events/castle/player_look.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"

namespace app::events {

namespace {

constexpr float kFigureRise = 32;
constexpr int kWingBase = 1000;

// The upper bound leaves room for kWingBase, so that wingFile can add 1000 without overflow:
// 2147482647 passes, 2147482648 becomes 0, and so do 3.5, infinity and text.
int lookNumber(const plat::Value& v) {
    if (!v.isNumber()) return 0;
    const double n = v.asNumber();
    if (!std::isfinite(n) || n != std::floor(n) || n < std::numeric_limits<int>::min() ||
        n > std::numeric_limits<int>::max() - kWingBase)
        return 0;
    return static_cast<int>(n);
}

// The position counts only when the sprite is made; a sprite found again stays where it is.
plat::SpritePtr layerSprite(const plat::NodePtr& container, const std::string& name, plat::Vec2 at) {
    if (!container) return nullptr;
    if (auto s = std::dynamic_pointer_cast<plat::Sprite>(container->getChildByName(name))) return s;
    auto s = plat::Sprite::create();
    s->setName(name);
    s->setPosition(at);
    s->setVisible(false);
    container->addChild(s);
    return s;
}

}  // namespace

PlayerLook PlayerLook::from(const plat::Value& record) {
    PlayerLook look;
    if (!record.isMap()) return look;
    look.cloth = lookNumber(record["cloth"]);
    look.weapon = lookNumber(record["weapon"]);
    look.wing = lookNumber(record["wing"]);
    const plat::Value& gender = record["gender"];
    const int g = lookNumber(gender);
    // Male is the number 200 or the text "male". The text sets no genderSet, so by itself it does
    // not make a look occupied.
    look.male = g == 200 || (gender.isString() && gender.asString() == "male");
    look.genderSet = g > 0;
    if (record["name"].isString()) look.name = record["name"].asString();
    return look;
}

std::string wingFile(int wing) { return "stateitem/wing/" + std::to_string(wing + kWingBase) + ".png"; }

std::optional<int> iconOf(int typeId) {
    if (!NetClient) return std::nullopt;
    const ItemDef* def = NetClient->getItemDefByID(typeId);
    if (!def) return std::nullopt;
    if (def->mIconID < 0) {
        plat::log::debug("look: item " + std::to_string(typeId) + " has no usable icon");
        return std::nullopt;
    }
    return def->mIconID;
}

int bodyImage(const PlayerLook& look) {
    if (look.cloth == 0) return look.male ? kBareMale : kBareFemale;
    return iconOf(look.cloth).value_or(look.cloth);
}

void loadLook(const plat::SpritePtr& sprite, const std::string& file, bool showOnArrival) {
    if (!sprite) return;
    // The sprite's tag counts its loads, so an older load that ends late changes nothing.
    const int generation = sprite->getTag() + 1;
    // With the tag at 5, two loads take 6 and 7. When the first one ends its 6 no longer matches,
    // and only the second sets the picture.
    sprite->setTag(generation);
    std::weak_ptr<plat::Sprite> weak = sprite;
    asyncload_callback(file, sprite, [weak, generation, file, showOnArrival](const std::string&, const plat::TexturePtr&) {
        auto s = weak.lock();
        if (!s || s->getTag() != generation) return;
        s->setTexture(file);
        if (showOnArrival) s->setVisible(true);
    });
}

void clearLook(const plat::SpritePtr& sprite, bool visible) {
    if (!sprite) return;
    sprite->setTag(sprite->getTag() + 1);
    sprite->setTexture("null");
    sprite->setVisible(visible);
}

void LookSeat::draw(const plat::NodePtr& container, const PlayerLook& look) {
    if (!container) return;
    const plat::Size size = container->getContentSize();
    const plat::Vec2 anchor = container->getAnchorPoint();
    // Size times anchor is the anchor point in the container's own coordinates: 100 by 160 with
    // anchor 0.5, 0.5 gives 50, 80 for the wing and 50, 112 for body and weapon.
    const plat::Vec2 centre{size.width * anchor.x, size.height * anchor.y};
    const plat::Vec2 raised{centre.x, centre.y + kFigureRise};
    // Made in this order so that the wing lies behind the body and the weapon in front.
    auto wing = layerSprite(container, "wing", centre);
    auto body = layerSprite(container, "body", raised);
    auto weapon = layerSprite(container, "weapon", raised);
    const bool occupied = look.occupied();

    if (occupied && look.wing > 0) loadLook(wing, wingFile(look.wing), true);
    else clearLook(wing);

    if (!occupied) clearLook(body);
    else loadLook(body, "stateitem/cloth/" + std::to_string(bodyImage(look)) + ".png", true);

    // The memory is reset together with the sprite. Kept, the same weapon coming back would be
    // skipped below and stay hidden.
    if (!occupied || look.weapon <= 0) {
        clearLook(weapon);
        mWeapon.reset();
        return;
    }
    if (mWeapon == look.weapon) return;
    const std::optional<int> icon = iconOf(look.weapon);
    // mWeapon is left unchanged here, so the next draw with this weapon tries again, when the
    // definition may be at hand.
    if (!icon) return;
    loadLook(weapon, "stateitem/weapon/" + std::to_string(*icon) + ".png", true);
    mWeapon = look.weapon;
}

}  // namespace app::events
