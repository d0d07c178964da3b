/*
 * Reads loosely typed attributes into numbers, ints and texts, and manages plate children by name.
 * The number readers build on one check that rejects anything non-finite, so int conversion and
 * the death test share the same idea of a number. The label and sprite helpers look a child up
 * first and create it only when the lookup fails, which makes repeated drawing of the same plate
 * cheap and keeps changes made after creation.
 */
#include "src/app/world/plate_widgets.h"

#include <climits>
#include <cmath>

#include "src/app/number_text.h"
#include "src/config.h"

namespace app::plates {

// Infinity and NaN count as no number, so the int conversion below never meets them.
std::optional<double> attrNumber(const plat::Value& v) {
    auto n = v.toNumber();
    if (n && std::isfinite(*n)) return n;
    return std::nullopt;
}

// The value is turned into a plain number first, so a numeric text such as "12" takes the same
// path as the number 12.
int attrInt(const plat::Value& v, int def) {
    if (!attrNumber(v)) return def;
    return plat::Value(*attrNumber(v)).asInt();
}

std::string attrText(const plat::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber()) return v.toString();
    return "";
}

// The flag may arrive as a bool or as a number, where non-zero means dead. With the flag at 0, an
// HP of 0 gives true and a missing HP gives false.
bool looksDead(const plat::Value& dead, const plat::Value& hp) {
    bool flag = dead.isBool() ? dead.asBool() : attrInt(dead) != 0;
    auto h = attrNumber(hp);
    return flag || (h && *h <= 0);
}

// "12a3" gives 12 and "a3" gives nothing. The cap is applied after each digit, so the long long
// cannot overflow however long the run is.
std::optional<int> leadingDigits(std::string_view s) {
    long long n = 0;
    size_t i = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = std::min<long long>(n * 10 + (s[i] - '0'), INT_MAX);
    // Tells "no digits" apart from a real 0.
    if (i == 0) return std::nullopt;
    return static_cast<int>(n);
}

plat::TextPtr findLabel(const plat::NodePtr& plate, const std::string& name) {
    return plate ? std::dynamic_pointer_cast<plat::Text>(plate->getChildByName(name)) : nullptr;
}

// The plate must not be null: the lookup tolerates it, but adding the new label does not.
plat::TextPtr findOrCreateLabel(const plat::NodePtr& plate, const std::string& name, float size,
                                plat::Color3B color, plat::Vec2 pos) {
    if (auto found = findLabel(plate, name)) return found;
    auto label = plat::Text::create("", config::FONT_NAME, size);
    label->setName(name);
    label->setTextColor(plat::Color4B(color.r, color.g, color.b, 255));
    label->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    label->setPosition(pos);
    plate->addChild(label);
    return label;
}

void setText(plat::Text& label, const std::string& text) {
    if (label.getString() != text) label.setString(text);
}

// The plate must not be null. `pos` applies on creation only, so a caller that needs a fixed place
// for an existing sprite has to set it again.
plat::SpritePtr frameSprite(const plat::NodePtr& plate, const std::string& name, const std::string& frame,
                            plat::Vec2 pos) {
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(plate->getChildByName(name));
    if (sprite) {
        if (sprite->getImage().name != frame) sprite->setSpriteFrame(frame);
        return sprite;
    }
    sprite = plat::Sprite::createWithSpriteFrameName(frame);
    sprite->setName(name);
    sprite->setPosition(pos);
    plate->addChild(sprite);
    return sprite;
}

void removeChild(const plat::NodePtr& plate, const std::string& name) {
    if (plate && plate->getChildByName(name)) plate->removeChildByName(name);
}

// Any child already called "mNameLabel" blocks the write, so a name set earlier is not replaced.
// The guild label starts 25 below the name.
void ensurePlateLabels(const plat::NodePtr& plate, const std::string& name, bool guildLine) {
    if (!plate) return;
    if (!plate->getChildByName("mNameLabel"))
        setText(*findOrCreateLabel(plate, "mNameLabel", 18, plat::Color3B(255, 255, 255), {0, 0}), name);
    if (guildLine) findOrCreateLabel(plate, "mGuildLabel", 18, plat::Color3B(0, 255, 255), {0, -25});
}

plat::NodePtr plateOf(const plat::Value& v) { return v.isNodeRef() ? v.asNode() : nullptr; }

}  // namespace app::plates
