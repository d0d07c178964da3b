/*
 * Plays one fighter's side of a duel as a chain of timed commands. start stores the list and
 * runNext hands the next command to its handler, which changes the fighter and then schedules
 * runNext again through an action on the fighter's node. Damage and victory cross to the opponent
 * through a weak link, and either can end the opponent's list. Drawing goes through showAction,
 * which animates the avatar layers separately, while playSkillEffect adds short-lived sprites and
 * tells doSkill how long to wait. Callbacks hold weak pointers, so a Fighter has to be owned by a
 * shared_ptr before its list starts.
 */
#include "src/app/hud/LayerBattleFighter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/hud/LayerBattle.h"
#include "src/app/hud/skillFrameRate.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/world/game_skills.h"

namespace app::LayerBattle {

namespace {

// Seconds: the first two are the waits after doNew and doStandAt, kAfterSkill follows a hit,
// kPlainSkillWait comes before the hit of a skill without an effect, and kStandPause separates two
// rounds of the standing animation.
constexpr double kNewWait = 2, kStandAtWait = 1.2, kAfterSkill = 1, kPlainSkillWait = 1.4, kStandPause = 1;
constexpr double kMaxStandSeconds = 30;   // a longer "sd" is cut: a replay is short
constexpr int kMaxTile = 1000;
// layerAction multiplies the look by 100 and adds the action, so the largest id is about
// 1,000,000,000, which still fits a 32-bit int.
constexpr int kMaxAppearance = 10000000;
constexpr int kMaxHp = 100000000;
constexpr int kNameZ = 100;
constexpr double kHeadBarSeconds = 0.4;  // the head box's bar runs to a new HP in this time
constexpr float kHeadBarFont = 18;
// Marks the one pending step of the list, whether a plain wait or a skill's hit, so that
// stopCommands can cancel it without touching a move.
constexpr int kNextTag = 0x6e78;
// Clothes looks of the companions (our own resources).
constexpr int kDogLook = 60001, kGuardLook = 60010;

// Facings 5, 6 and 7 become 3, 2 and 1; the caller flips the sprite horizontally to make up for
// it.
int mirrored(int dir) { return dir >= 5 ? 8 - dir : dir; }

// A map tile from `pos` ({x, y} or [x, y]), inside the checked range.
std::optional<std::pair<int, int>> tileOf(const plat::Value& pos) {
    // Both stay nil for a position of another shape, so the number check below rejects it along
    // with missing coordinates.
    plat::Value x, y;
    if (pos.isList() && pos.asList().size() == 2) {
        x = pos.asList()[0];
        y = pos.asList()[1];
    } else if (pos.isMap()) {
        x = pos.get("x");
        y = pos.get("y");
    }
    if (!x.isNumber() || !y.isNumber()) return std::nullopt;
    const int tx = x.asInt(), ty = y.asInt();
    if (tx < 0 || ty < 0 || tx > kMaxTile || ty > kMaxTile) return std::nullopt;
    return std::pair{tx, ty};
}

// A missing look counts as 0, while a wrong type or an id out of range gives no value, which makes
// doNew refuse the command.
std::optional<int> appearanceOf(const plat::Value& v) {
    if (v.isNil()) return 0;
    if (!v.isNumber()) return std::nullopt;
    const int id = v.asInt();
    return id >= 0 && id <= kMaxAppearance ? std::optional(id) : std::nullopt;
}

plat::NodePtr ensureSprite(const plat::NodePtr& parent, const std::string& name) {
    if (auto found = parent->getChildByName(name)) return found;
    auto s = plat::Sprite::create();
    s->setName(name);
    parent->addChild(s);
    return s;
}

// An additive effect sprite under `parent` that plays `action` and then goes.
plat::NodePtr effectSprite(const plat::NodePtr& parent, plat::Vec2 at, int z, bool mirror) {
    // The sprite starts without a picture. Callers give it an action, usually through playThenGo,
    // whose last step removes it.
    auto s = plat::Sprite::create();
    s->setPosition(at);
    // Effects blend additively on the device; the platform's renderer draws plainly.
    if (mirror) s->setScaleX(-1);
    parent->addChild(s, z);
    return s;
}

}  // namespace

// Builds the node with its name label and HP bar. The child names matter: doNew, refreshHp and
// layerAction find the parts by them later.
Fighter::Fighter(std::string nodeName, const plat::NodePtr& battleLayer, const plat::NodePtr& headBox)
    : mNodeName(std::move(nodeName)), mLayer(battleLayer), mHead(headBox) {
    auto n = plat::Node::create();
    n->setName(mNodeName);
    for (const char* layer : {"cloth", "weapon", "wing"}) ensureSprite(n, layer);
    auto label = plat::Text::create("", "", 20);
    label->setName("nameLabel");
    label->setPosition(0, 140);
    label->setTextColor(plat::Color4B(255, 255, 255, 255));
    label->enableOutline(plat::Color4B(24, 19, 11, 200), 1);
    n->addChild(label, kNameZ);
    auto bg = plat::Sprite::create("picicon/blood_normal_bg.png");
    bg->setName("hpBarbg");
    bg->setPosition(0, 120);
    n->addChild(bg, kNameZ);
    auto bar = plat::LoadingBar::create("picicon/blood_normal.png", 100);
    bar->setName("hpBar");
    bar->setPosition(0, 120);
    n->addChild(bar, kNameZ);
    if (battleLayer) battleLayer->addChild(n, 1);
    mNode = n;
}

// Replaces the earlier list and runs the first command before returning. Anything but a list
// leaves nothing to play, and of 250 commands the first 200 are kept.
void Fighter::start(const plat::Value& commands) {
    mCommands.clear();
    mNext = 0;
    if (commands.isList()) {
        const auto& list = commands.asList();
        if (list.size() > kMaxCommands)
            plat::log::info("duel: " + mNodeName + " has " + std::to_string(list.size()) + " commands, playing " +
                            std::to_string(kMaxCommands));
        mCommands.assign(list.begin(), list.begin() + long(std::min(list.size(), kMaxCommands)));
    }
    runNext();
}

// Drops the commands and the pending step, but a move under way and the layer animations go on.
void Fighter::stopCommands() {
    mCommands.clear();
    mNext = 0;
    if (auto n = node()) n->stopActionByTag(kNextTag);
}

// Even a wait of 0 goes through an action on the node. The weak pointer keeps a waiting step from
// holding the fighter alive, and without a node the list goes no further.
void Fighter::after(double seconds) {
    auto n = node();
    if (!n) return;
    std::weak_ptr<Fighter> weak = weak_from_this();
    auto next = plat::Sequence::create({plat::DelayTime::create(float(std::max(0.0, seconds))),
                                        plat::CallFunc::create([weak] {
                                            if (auto f = weak.lock()) f->runNext();
                                        })});
    next->setTag(kNextTag);
    n->runAction(next);
}

// A handler that returns true has scheduled the next step or ended the list; one that returns
// false has scheduled nothing, so the loop logs the command and tries the next at once. New
// handlers have to keep to this, or the list stalls or runs twice as fast.
void Fighter::runNext() {
    using Handler = bool (Fighter::*)(const plat::Value&);
    static const std::map<std::string, Handler> handlers = {
        {"new", &Fighter::doNew},   {"em", &Fighter::doStandAt}, {"sd", &Fighter::doStand},
        {"cg", &Fighter::doGuard},  {"mt", &Fighter::doMove},    {"usk", &Fighter::doSkill},
        {"bz", &Fighter::doReady},  {"win", &Fighter::doWin},
    };
    while (mNext < mCommands.size()) {
        // Checked before the first command too, so hp has to be above 0 before doNew sets the real
        // value.
        if (hp <= 0) {
            stopCommands();
            return;
        }
        // A copy, because doWin clears mCommands while its argument is still in use. The index
        // moves on before the call, since a handler may set it itself.
        const plat::Value c = mCommands[mNext++];
        auto it = c.isMap() ? handlers.find(c.get("cmd").toString()) : handlers.end();
        if (it != handlers.end() && (this->*(it->second))(c)) return;
        plat::log::info("duel: " + mNodeName + " skips a bad command " + c.toJson());
    }
}

// Checks the looks and HP before changing any field, so a refused command leaves the fighter as it
// was.
bool Fighter::doNew(const plat::Value& c) {
    const auto cloth = appearanceOf(c.get("clothId")), weapon = appearanceOf(c.get("weaponId")),
               wing = appearanceOf(c.get("wingId"));
    const plat::Value& maxHpV = c.get("hp");
    if (!cloth || !weapon || !wing || !maxHpV.isNumber() || maxHpV.asInt() <= 0) return false;
    name = c.get("name").toString();
    level = std::clamp(c.get("level").asInt(), 0, 100000);
    job = c.get("job").asInt();
    gender = c.get("gender").asInt();
    maxHp = hp = std::min(maxHpV.asInt(), kMaxHp);
    dir = std::clamp(c.get("dir").asInt(), 0, 7);
    // A missing level means 1, while an explicit 0 makes doGuard bring no guard.
    guardLv = std::clamp(c.get("huweiLv").isNil() ? 1 : c.get("huweiLv").asInt(), 0, 100);
    // Look 0 falls back to default clothes: 20000 for gender 200, otherwise 10000.
    clothId = *cloth ? *cloth : (gender == 200 ? 20000 : 10000);
    weaponId = *weapon;
    wingId = *wing;
    if (auto head = mHead.lock()) {
        if (auto lv = std::dynamic_pointer_cast<plat::Text>(head->findByName("lv"))) lv->setString(std::to_string(level));
        if (auto nm = std::dynamic_pointer_cast<plat::Text>(head->findByName("name"))) nm->setString(name);
    }
    if (auto n = node())
        if (auto label = std::dynamic_pointer_cast<plat::Text>(n->getChildByName("nameLabel"))) label->setString(name);
    refreshHp(false);
    showAction(STATE::STAND);
    after(kNewWait);
    return true;
}

bool Fighter::doStandAt(const plat::Value& c) {
    auto tile = tileOf(c.get("pos"));
    if (!tile) return false;
    if (auto n = node()) n->setPosition(logicPosToPixesPos(tile->first, tile->second));
    showAction(STATE::STAND);
    after(kStandAtWait);
    return true;
}

bool Fighter::doStand(const plat::Value& c) {
    const plat::Value& t = c.get("t");
    // Written as a negated comparison so that NaN is refused as well as negative numbers.
    if (!t.isNumber() || !(t.asNumber() >= 0)) return false;
    showAction(STATE::STAND);
    after(std::min(t.asNumber(), kMaxStandSeconds));
    return true;
}

bool Fighter::doGuard(const plat::Value&) {
    if (guardLv > 0) {
        // The layer holds the guard's sprite and the Guard has just a weak link to it, so the
        // object may end with this block.
        auto guard = std::make_shared<Guard>(name, *this, dir, guardLv);
        if (auto n = node()) guard->stand(n->getPosition() + plat::Vec2{-66, 0});
    }
    after(0);
    return true;
}

// The move and the wait for the next command get the same length, computed from the current
// position, so the next command is due as the fighter arrives. The move carries no tag and
// therefore survives stopCommands.
bool Fighter::doMove(const plat::Value& c) {
    auto tile = tileOf(c.get("pos"));
    auto n = node();
    if (!tile || !n) return false;
    const plat::Vec2 to = logicPosToPixesPos(tile->first, tile->second);
    const double seconds = moveTime(n->getPosition(), to);
    showAction(STATE::RUN, STATE::RUN);
    n->runAction(plat::MoveTo::create(float(seconds), to));
    after(seconds);
    return true;
}

// The damage lands when the effect is over, and the next command follows kAfterSkill later: a
// skill without an effect takes 1.4 + 1 = 2.4 s in all.
bool Fighter::doSkill(const plat::Value& c) {
    const plat::Value& sid = c.get("sid");
    const plat::Value& dmg = c.get("dmg");
    if (!sid.isNumber() || !dmg.isNumber()) return false;
    showAction(job == 100 ? STATE::ATTACK : STATE::SKILL, STATE::PREPARE);
    const double effect = playSkillEffect(sid.asInt()).value_or(kPlainSkillWait);
    auto n = node();
    if (!n) return false;
    std::weak_ptr<Fighter> weak = weak_from_this();
    // Negative damage becomes 0, so a hit cannot heal.
    const int damage = std::max(0, dmg.asInt());
    auto hit = plat::Sequence::create({plat::DelayTime::create(float(effect)), plat::CallFunc::create([weak, damage] {
                                           auto f = weak.lock();
                                           if (!f) return;
                                           // A vanished opponent is skipped, and the fighter's own
                                           // list still goes on.
                                           if (auto enemy = f->mEnemy.lock()) enemy->takeDamage(damage);
                                           f->after(kAfterSkill);
                                       })});
    hit->setTag(kNextTag);
    n->runAction(hit);
    return true;
}

bool Fighter::doReady(const plat::Value&) {
    showAction(STATE::PREPARE);
    mNext = mCommands.size();  // the list stops here
    return true;
}

// The opponent falls whatever HP it has left. onWin comes last, when both lists are stopped and
// the opponent is already marked dead.
bool Fighter::doWin(const plat::Value&) {
    showAction(STATE::STAND);
    stopCommands();
    if (auto enemy = mEnemy.lock()) {
        enemy->stopCommands();
        enemy->die();
    }
    if (onWin) onWin();
    return true;
}

void Fighter::takeDamage(int dmg) {
    // Keeps hp within 0 and maxHp: 30 HP hit for 50 gives 0, not -20.
    hp = std::clamp(hp - dmg, 0, maxHp);
    refreshHp(true);
    if (hp <= 0) {
        stopCommands();
        // Also halts a move in progress, which stopCommands leaves running.
        if (auto n = node()) n->stopAllActions();
        die();
    }
}

// The small bar over the fighter jumps to the new value, while the head box's bar runs there if
// animated. A maxHp of 0 gives 0 percent and avoids the division.
void Fighter::refreshHp(bool animated) {
    const float percent = maxHp > 0 ? 100.0f * float(hp) / float(maxHp) : 0;
    if (auto n = node())
        if (auto bar = std::dynamic_pointer_cast<plat::LoadingBar>(n->getChildByName("hpBar"))) bar->setPercent(percent);
    auto head = mHead.lock();
    auto bar = head ? std::dynamic_pointer_cast<UILoadingBar>(head->findByName("hp")) : nullptr;
    if (!bar) return;
    bar->setProgressTime(kHeadBarSeconds);
    bar->setFontSize(kHeadBarFont);
    if (animated)
        bar->setPercentWithAnimation(hp, maxHp);
    else
        bar->setPercent(hp, maxHp);
}

// Reached from both takeDamage and the opponent's doWin, so the flag lets it run once. It is set
// before the death animation starts, because waiting layer callbacks test it before they show
// another pose.
void Fighter::die() {
    if (dead) return;
    dead = true;
    if (auto n = node()) {
        n->removeChildByName("mofadunSprite");
        if (auto layer = mLayer.lock()) layer->removeChildByName(mNodeName + "dog");
    }
    showAction(STATE::DIE);
}

// The layers are timed independently. The wing is skipped for look 0, and a follow-up is the
// action shown once this one has played.
void Fighter::showAction(int action, std::optional<int> followUp) {
    layerAction("cloth", 0, clothId, action, followUp);
    layerAction("weapon", 1, weaponId, action, followUp);
    if (wingId > 0) layerAction("wing", 3, wingId, action, followUp);
}

// Resource ids are 100 * look + action, so clothes 10000 in ATTACK use 1000004. Without a
// follow-up the layer pauses and goes to STAND, which repeats itself the same way: with four
// frames, 48 ticks plus 1 s make a round of 2.6 s.
void Fighter::layerAction(const char* layer, int kind, int appearance, int action, std::optional<int> followUp) {
    auto n = node();
    if (!n) return;
    auto sprite = ensureSprite(n, layer);
    if (std::string(layer) == "cloth") currentAction = action;
    const int d = mirrored(dir);
    sprite->setScaleX(dir >= 5 ? -1 : 1);
    sprite->setLocalZOrder(zorderOf(layer, d));
    // Also cancels the callback of the earlier animation, which would otherwise replace the new
    // pose.
    sprite->stopAllActions();
    auto anim = getActionAnimate(kind, 100 * appearance + action, action, d);
    if (!anim) {
        // A layer without a picture is hidden and schedules nothing; the next showAction tries it
        // again.
        sprite->setVisible(false);
        return;
    }
    sprite->setVisible(true);
    if (action == STATE::DIE) {
        sprite->runAction(anim);
        return;
    }
    std::weak_ptr<Fighter> weak = weak_from_this();
    // Copied into a string because the callbacks run later, when the caller's pointer may no
    // longer be valid.
    const std::string name = layer;
    std::optional<int> next = followUp;
    // The wing goes to PREPARE whatever the other layers do next, so during a run it stops
    // repeating RUN after the first round.
    if (next && name == "wing") next = STATE::PREPARE;
    auto then = plat::CallFunc::create([weak, name, kind, appearance, next] {
        auto f = weak.lock();
        if (!f || f->dead) return;
        if (next) f->layerAction(name.c_str(), kind, appearance, *next, std::nullopt);
    });
    if (next) {
        sprite->runAction(plat::Sequence::create({anim, then}));
    } else {
        auto again = plat::CallFunc::create([weak, name, kind, appearance] {
            if (auto f = weak.lock(); f && !f->dead) f->layerAction(name.c_str(), kind, appearance, STATE::STAND, std::nullopt);
        });
        sprite->runAction(plat::Sequence::create({anim, plat::DelayTime::create(float(kStandPause)), again}));
    }
}

namespace {

using Effect = plat::FiniteActionPtr;

float lengthOf(const Effect& e) { return e ? e->getDuration() : 0; }

void playThenGo(const plat::NodePtr& sprite, std::vector<plat::FiniteActionPtr> steps) {
    steps.push_back(plat::RemoveSelf::create());
    sprite->runAction(plat::Sequence::create(std::move(steps)));
}

}  // namespace

// Returns the seconds until the hit, or nothing when the skill has no effect here, and doSkill
// then uses its plain wait. Related pictures have consecutive ids starting at e. Cases check their
// animations before adding sprites, so a missing one leaves no half-shown effect.
std::optional<double> Fighter::playSkillEffect(int sid) {
    const SkillDesp* desp = getSkillDesp(sid);
    auto self = node();
    auto layer = mLayer.lock();
    auto enemy = mEnemy.lock();
    if (!desp || !self || !layer) return std::nullopt;
    const int e = desp->mEffectResID;
    const bool mirror = dir >= 5;
    auto anim = [](int id, int d) { return newSkillAnimateWithFrameData(id, d); };
    const plat::Vec2 at = self->getPosition();
    // Without an opponent the effect is aimed at the caster's own position.
    const plat::Vec2 target = enemy && enemy->node() ? enemy->node()->getPosition() : at;
    const int targetZ = enemy && enemy->node() ? enemy->node()->getLocalZOrder() : 1;
    switch (sid) {
    case 103: case 106: case 109: case 700: {
        auto a = anim(e, mirrored(dir));
        if (!a) return std::nullopt;
        playThenGo(effectSprite(self, {}, zorderOf("skill", mirrored(dir)), mirror), {a});
        return lengthOf(a);
    }
    case 508: {
        auto a = anim(e, 4);
        if (!a) return std::nullopt;
        playThenGo(effectSprite(layer, at, self->getLocalZOrder() + 1, false), {a});
        return lengthOf(a);
    }
    case 405: {
        auto a = anim(e, 4), b = anim(e + 1, 4);
        if (!a || !b) return std::nullopt;
        // The zero-length move jumps to the target between the two animations, so one sprite shows
        // both.
        playThenGo(effectSprite(layer, at, 10, false), {a, plat::MoveTo::create(0, target), b});
        return lengthOf(a) + lengthOf(b);
    }
    case 412: {
        auto a = anim(e, 4);
        if (!a) return std::nullopt;
        // The shield is looked up by name, so a second cast restarts it instead of stacking
        // another. It repeats until die removes it, which is why the wait comes from getSkillTime
        // and not from the action's length.
        auto shield = self->getChildByName("mofadunSprite");
        if (!shield) {
            shield = effectSprite(self, {}, 10, false);
            shield->setName("mofadunSprite");
        }
        shield->stopAllActions();
        shield->runAction(plat::RepeatForever::create(a));
        return skillFrameRate::getSkillTime(e);
    }
    case 409: {
        auto onCaster = anim(e, 4);
        if (!onCaster || !anim(e + 1, 4)) return std::nullopt;
        const std::pair<plat::Vec2, int> around[] = {
            {{-66, 0}, 0}, {{66, 0}, 0}, {{0, 44}, -1}, {{0, -44}, 1}};
        float longest = lengthOf(onCaster);
        for (const auto& [offset, dz] : around) {
            // Four sprites play at once, so each gets an action of its own.
            auto ground = anim(e + 1, 4);
            auto repeat = plat::Repeat::create(ground, 15);
            longest = std::max(longest, lengthOf(repeat));
            playThenGo(effectSprite(layer, target + offset, targetZ + dz, false), {repeat});
        }
        playThenGo(effectSprite(self, {}, 4, false), {onCaster});
        return longest;
    }
    case 504: {
        auto a = anim(e, 4), fly = anim(e + 1, 4), hit = anim(e + 2, 4);
        if (!a || !fly || !hit) return std::nullopt;
        playThenGo(effectSprite(layer, at, 10, false), {a});
        auto bolt = effectSprite(layer, at, 10, false);
        const double angle = std::atan2(double(target.y) - at.y, double(target.x) - at.x) * 180 / M_PI;
        bolt->setRotation(float(90 + angle));
        const float flight = 10 * kTick;
        // The bolt flies for 10 ticks, about 0.33 s, and is turned back upright before the impact
        // plays.
        playThenGo(bolt, {plat::Spawn::create({plat::MoveTo::create(flight, target), fly}), plat::RotateTo::create(0, 0), hit});
        // Cast and bolt run side by side, so the longer one counts: a 0.9 s cast against 0.33 +
        // 0.5 s gives 0.9 s.
        return std::max(lengthOf(a), flight + lengthOf(hit));
    }
    case 503: {
        auto a = anim(e, 2), b = anim(e + 1, 2);
        auto enemyNode = enemy ? enemy->node() : nullptr;
        if (!a || !b || !enemyNode) return std::nullopt;
        playThenGo(effectSprite(self, {}, 10, false), {a});
        playThenGo(effectSprite(enemyNode, {}, 10, false), {b});
        return std::max(lengthOf(a), lengthOf(b));
    }
    case 513: {
        auto a = anim(e, 4);
        if (!a) return std::nullopt;
        auto dog = std::make_shared<Dog>(name, *this, dir);
        dog->stand();
        // The callback's shared pointer keeps the Dog object alive until the caster's effect ends
        // and the attack begins.
        playThenGo(effectSprite(self, {}, 10, false), {a, plat::CallFunc::create([dog] { dog->useSkill(); })});
        return lengthOf(a);
    }
    default:
        return std::nullopt;
    }
}

// The sprite hangs on the layer beside the owner, so it does not follow later moves. Without a
// layer the node stays unset and the other methods do nothing.
Dog::Dog(const std::string& ownerName, Fighter& owner, int dir) : mDir(dir) {
    auto layer = owner.node() ? owner.node()->getParentPtr() : nullptr;
    if (!layer) return;
    (void)ownerName;
    auto n = plat::Sprite::create();
    // Named after the fighter's node, so its death removes the dog with it.
    n->setName(owner.node()->getName() + "dog");
    n->setPosition(owner.node()->getPosition() + plat::Vec2{66, 0});
    layer->addChild(n, owner.node()->getLocalZOrder());
    mNode = n;
}

void Dog::stand() {
    auto n = node();
    if (!n) return;
    if (auto a = getActionAnimate(0, 100 * kDogLook + STATE::STAND, STATE::STAND, mirrored(mDir)))
        n->runAction(plat::RepeatForever::create(a));
}

void Dog::useSkill() {
    auto n = node();
    if (!n) return;
    n->stopAllActions();
    // The callback holds a copy of the Dog, so standing up again does not depend on this object
    // still existing.
    if (auto a = getActionAnimate(0, 100 * kDogLook + STATE::ATTACK, STATE::ATTACK, mirrored(mDir)))
        n->runAction(plat::Sequence::create({a, plat::CallFunc::create([dog = *this]() mutable { dog.stand(); })}));
}

Guard::Guard(const std::string& ownerName, Fighter& owner, int dir, int level) : mDir(dir), mLevel(level) {
    auto layer = owner.node() ? owner.node()->getParentPtr() : nullptr;
    if (!layer) return;
    auto n = plat::Sprite::create();
    n->setName(ownerName + "guard");
    layer->addChild(n, owner.node()->getLocalZOrder());
    mNode = n;
}

void Guard::stand(plat::Vec2 at) {
    auto n = mNode.lock();
    if (!n) return;
    n->setPosition(at);
    // Levels select the looks 60011 to 60019: level 3 gives 60013, and 25 is held at 60019.
    const int look = kGuardLook + std::clamp(mLevel, 1, 9);
    if (auto a = getActionAnimate(0, 100 * look + STATE::STAND, STATE::STAND, mirrored(mDir)))
        n->runAction(plat::RepeatForever::create(a));
}

}  // namespace app::LayerBattle
