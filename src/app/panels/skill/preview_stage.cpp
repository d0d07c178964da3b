/*
 * Stages a skill's scene from its recipe: two figures built of four stacked layers, an effect
 * sprite, and the projectile or flames the recipe calls for. resetStage clears the ground and
 * stands the figures; playScene calls it first and then queues timed rounds on the ground. A round
 * starts the effect through startEffect, poses the caster for the cast and then for the prepare
 * state. effectAction chooses what the effect sprite does. The callbacks share one Scene, which
 * refers to its nodes weakly and has its own copy of the recipe, so a step whose node is gone is
 * skipped.
 */
#include "src/app/panels/skill/preview_stage.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/ui/sprite.h"
#include "src/app/const.h"

namespace app::skill_preview {

namespace {

constexpr const char kCaster[] = "avatarSprite";
constexpr const char kTarget[] = "otherSprite";
constexpr const char kEffect[] = "showSprite";
// These names, the Layer enum, kLayerKind and the ids array in runFigureAction share one order and
// are indexed together, so a layer added or moved in one must change in all of them. The shadow is
// looked up with kind 0, the same as the cloth.
constexpr const char* kLayerNames[] = {"clothSprite", "weaponSprite", "wingSprite", "shadowSprite"};
enum Layer { Cloth, Weapon, Wing, Shadow };
constexpr int kLayerKind[] = {0, 1, 3, 0};
const plat::Vec2 kCasterStart{120, 110}, kTargetStart{390, 110};
// A laid-out size, so a figure without art still shows its place on the desktop.
const plat::Size kFigureSize{80, 120};
constexpr int kPrepareRounds = 30;
constexpr int kFireWallRounds = 30;
constexpr float kMoveSeconds = 0.6f;
constexpr float kProjectileSeconds = 12.0f / 30.0f;
constexpr float kProjectileRaise = 60;

// Bottom-to-top layer order per drawn facing 0 to 4, as the battle layer's table has it.
const std::array<std::array<Layer, 4>, 5>& layerOrder() {
    static const std::array<std::array<Layer, 4>, 5> order = {{
        {Shadow, Weapon, Cloth, Wing},
        {Shadow, Cloth, Weapon, Wing},
        {Shadow, Cloth, Weapon, Wing},
        {Shadow, Wing, Cloth, Weapon},
        {Shadow, Wing, Cloth, Weapon},
    }};
    return order;
}

// Turns a place in the order table into a z value from 1 to 4. For facing 0 the wing is last in
// its row and gets 4; for facing 3 it is second and gets 2, behind cloth and weapon. The clamp
// keeps an odd facing from indexing outside the table.
int zOf(Layer layer, int drawn) {
    const auto& row = layerOrder()[static_cast<size_t>(std::clamp(drawn, 0, 4))];
    return static_cast<int>(std::find(row.begin(), row.end(), layer) - row.begin()) + 1;
}

plat::NodePtr makeFigure(const std::string& name) {
    auto figure = plat::Sprite::create();
    figure->setName(name);
    for (const char* layerName : kLayerNames) {
        auto layer = plat::Sprite::create();
        layer->setName(layerName);
        layer->setContentSize(kFigureSize);
        figure->addChild(layer);
    }
    return figure;
}

plat::FiniteActionPtr callback(std::function<void()> fn) { return plat::CallFunc::create(std::move(fn)); }

// Lets callers pass optional steps as null. Those are dropped, and a list left empty becomes a
// zero-length delay, so Sequence gets at least one action.
plat::FiniteActionPtr sequence(std::vector<plat::FiniteActionPtr> steps) {
    steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
    if (steps.empty()) steps.push_back(plat::DelayTime::create(0));
    return plat::Sequence::create(std::move(steps));
}

// A negative count becomes 0, which effectAction takes as no sustain at all; a large one stops at
// kMaxRep.
int capped(int n) { return std::clamp(n, 0, kMaxRep); }

void forEachLayer(plat::Node& figure, const std::function<void(plat::Node&)>& fn) {
    for (const char* name : kLayerNames)
        if (auto layer = figure.getChildByName(name)) fn(*layer);
}

// What a scene needs to reach while it runs; every node is held weakly.
struct Scene {
    plat::NodeRef ground, caster, target;
    PreviewRecipe recipe;
    int effectId = 0;
    StageCallbacks callbacks;
};

plat::NodePtr lock(const plat::NodeRef& ref) { return ref.lock(); }

// Plays an effect id on the node that runs the action; null when it has nothing to play.
plat::FiniteActionPtr play(std::optional<int> effectId, int facing) {
    if (!effectId) return nullptr;
    return effectAnimate(*effectId, facing);
}

plat::NodePtr addStageSprite(plat::Node& ground, plat::Vec2 pos, int z) {
    auto s = plat::Sprite::create();
    s->setPosition(pos);
    ground.addChild(s, z);
    return s;
}

// Positions are read when the callback fires, not when the action is built. With the caster at
// (120, 110) and the target at (390, 110) the shot starts at (120, 170) and reaches (390, 170) in
// 0.4 s: x comes from the caster but the height from the target, so it flies level. Spawn lasts as
// long as its longest part, so a longer animation holds the shot at its end point until it
// finishes.
plat::FiniteActionPtr projectile(std::shared_ptr<Scene> scene, int resId, int facing) {
    return callback([scene, resId, facing] {
        auto ground = lock(scene->ground);
        auto caster = lock(scene->caster), target = lock(scene->target);
        if (!ground || !caster || !target) return;
        plat::Vec2 to = target->getPosition();
        auto shot = addStageSprite(*ground, {caster->getPosition().x, to.y + kProjectileRaise}, 1);
        shot->setRotation(90);
        std::vector<plat::FiniteActionPtr> both;
        both.push_back(plat::MoveTo::create(kProjectileSeconds, {to.x, to.y + kProjectileRaise}));
        if (auto anim = play(resId, facing)) both.push_back(anim);
        shot->runAction(sequence({plat::Spawn::create(both), plat::RemoveSelf::create()}));
    });
}

plat::FiniteActionPtr fireWall(std::shared_ptr<Scene> scene, int facing) {
    return callback([scene, facing] {
        auto ground = lock(scene->ground);
        auto target = lock(scene->target);
        if (!ground || !target || !scene->recipe.other) return;
        const plat::Vec2 p = target->getPosition();
        const int z = target->getLocalZOrder();
        // For a target at (390, 110) with z 1, the flames at (324, 110), (456, 110), (390, 154)
        // and (390, 110) get z 0, behind it, and the one at (390, 66) gets z 2, in front.
        const std::pair<plat::Vec2, int> places[] = {
            {{p.x - 66, p.y}, z - 1}, {{p.x, p.y - 44}, z + 1}, {{p.x + 66, p.y}, z - 1},
            {{p.x, p.y + 44}, z - 1}, {p, z - 1},
        };
        for (const auto& [pos, zo] : places) {
            auto flame = addStageSprite(*ground, pos, zo);
            flame->setName("fireSprite");
            auto anim = play(scene->recipe.other->res1, facing);
            // Without art the sequence is left with RemoveSelf alone, so the flame disappears
            // again at once.
            flame->runAction(sequence({anim ? plat::Repeat::create(anim, kFireWallRounds) : nullptr,
                                       plat::RemoveSelf::create()}));
        }
    });
}

// The effect's action for the first kind whose condition holds; null when a plain
// effect has nothing to play.
plat::FiniteActionPtr effectAction(std::shared_ptr<Scene> scene, plat::Node& sprite, int facing) {
    const PreviewRecipe& r = scene->recipe;
    const RecipePart& mine = r.mine;
    const int e = scene->effectId;
    // The order of the tests matters, since a recipe can meet several. Local recipe 30300 has both
    // huoqiang and other->res1; the hit branch excludes huoqiang, so that res1 serves as the art
    // of the flames instead. The branches before the plain one end with RemoveSelf even when no
    // art is found, so a null result, and with it the missing-effect notice, comes from the plain
    // branch alone.
    if (mine.rep2) {
        auto sustain = play(mine.res2, facing);
        int rounds = capped(*mine.rep2);
        return sequence({play(mine.res1, facing),
                         sustain && rounds > 0 ? plat::Repeat::create(sustain, static_cast<unsigned>(rounds)) : nullptr,
                         play(mine.res3, facing), plat::RemoveSelf::create()});
    }
    // With local recipe 30200 the effect plays at the caster, shot 30210 launches, the sequence
    // waits out the 0.4 s of flight, the sprite jumps to the target and plays 30220 there, and
    // then the target turns green. Without res2 both shot and flight stay null and the jump
    // follows the first animation directly.
    if (!r.huoqiang && r.other && r.other->res1) {
        plat::FiniteActionPtr shot, flight;
        if (mine.res2) {
            shot = projectile(scene, *mine.res2, facing);
            flight = plat::DelayTime::create(kProjectileSeconds);
        }
        // The sprite's own action holds this callback, so a strong reference here would let the
        // sprite keep itself alive.
        auto atTarget = callback([scene, weak = sprite.ref()] {
            auto s = weak.lock();
            auto target = lock(scene->target);
            if (s && target) s->setPosition(target->getPosition());
        });
        plat::FiniteActionPtr tint;
        if (e == 30200 || e == 30202)
            tint = callback([scene] {
                if (auto target = lock(scene->target))
                    forEachLayer(*target, [](plat::Node& l) { l.setColor(plat::Color3B(0, 255, 0)); });
            });
        return sequence({play(e, facing), shot, flight, atTarget, play(r.other->res1, facing), tint,
                         plat::RemoveSelf::create()});
    }
    if (r.huoqiang)
        return sequence({play(mine.res1, facing), plat::Hide::create(), fireWall(scene, facing),
                         plat::RemoveSelf::create()});
    if (mine.opacity) {
        // Clamped before narrowing: 300 becomes 255 instead of wrapping to 44. The fade lasts
        // until the next runFigureAction on the caster, which sets its layers back to 255.
        const auto opacity = static_cast<uint8_t>(std::clamp(*mine.opacity, 0, 255));
        auto fade = callback([scene, opacity] {
            if (auto caster = lock(scene->caster))
                forEachLayer(*caster, [opacity](plat::Node& l) { l.setOpacity(opacity); });
        });
        return sequence({play(e, facing), fade, plat::RemoveSelf::create()});
    }
    auto anim = play(e, facing);
    if (!anim) return nullptr;
    plat::FiniteActionPtr guard;
    // For these ids the target appears once the animation has finished; local recipe 30700 stands
    // it hidden until then.
    if (e == 30700 || e == 30701)
        guard = callback([scene] {
            if (auto target = lock(scene->target)) target->setVisible(true);
        });
    return sequence({plat::Show::create(), anim, guard, plat::RemoveSelf::create()});
}

void startEffect(std::shared_ptr<Scene> scene, int facing) {
    auto ground = lock(scene->ground);
    auto caster = lock(scene->caster);
    if (!ground || !caster) return;
    // The sprite removes itself when its action ends. If a new round begins before that, the old
    // one is found by name and stopped, so two effects don't overlap.
    plat::NodePtr sprite = ground->getChildByName(kEffect);
    if (!sprite) {
        sprite = plat::Sprite::create();
        sprite->setName(kEffect);
        ground->addChild(sprite);
    }
    sprite->setPosition(caster->getPosition());
    sprite->stopAllActions();
    auto action = effectAction(scene, *sprite, facing);
    if (!action) {
        sprite->setVisible(false);
        if (scene->callbacks.missingEffect) scene->callbacks.missingEffect();
        return;
    }
    sprite->setLocalZOrder(scene->recipe.mine.zorder.value_or(1));
    // Caster and effect sprite move by the same offset in the same time, so they stay together.
    // The move is relative: the two rounds of local recipe 30100 take the caster from x 120 to 240
    // and on to 360, and the end of the scene does not bring it back.
    if (const auto& move = scene->recipe.mine.move) {
        caster->runAction(plat::MoveBy::create(kMoveSeconds, *move));
        action = plat::Spawn::create(action, plat::MoveBy::create(kMoveSeconds, *move));
    }
    sprite->runAction(action);
}

void standFigure(plat::Node& figure, const RecipePart& part, int cloth, int weapon, int wing) {
    runFigureAction(figure, IDLE, part.dir, cloth, weapon, wing, true);
    figure.setPosition(part.pos);
    figure.setLocalZOrder(1);
}

}  // namespace

// Facing 5 gives 3, 6 gives 2 and 7 gives 1, with mirroredFacing true for those three. Other
// values are clamped to 0 to 4 and drawn unmirrored, so 9 is drawn as 4.
int drawnFacing(int dir) { return dir >= 5 && dir <= 7 ? 8 - dir : std::clamp(dir, 0, 4); }
bool mirroredFacing(int dir) { return dir >= 5 && dir <= 7; }

float runFigureAction(plat::Node& figure, int state, std::optional<int> dir, int cloth, int weapon, int wing,
                      bool loop) {
    const int d = dir.value_or(2);
    const int drawn = drawnFacing(d);
    const int ids[] = {cloth, weapon, wing, kShadowRes};
    const int rounds = state == PREPARE ? kPrepareRounds : 1;
    // Starts from the state's nominal length, so the answer is usable even when no layer has art;
    // longer art raises it.
    float longest = stateSeconds(state) * static_cast<float>(rounds);
    for (int i = Cloth; i <= Shadow; ++i) {
        auto layer = std::dynamic_pointer_cast<plat::Sprite>(figure.getChildByName(kLayerNames[i]));
        if (!layer) continue;
        layer->setOpacity(255);
        layer->setFlippedX(mirroredFacing(d) && i != Shadow);
        layer->setLocalZOrder(zOf(static_cast<Layer>(i), drawn));
        // Id 0 means the figure goes without this part, so the layer is hidden. A layer whose id
        // merely has no animation stays visible.
        if (ids[i] == 0) {
            layer->setVisible(false);
            continue;
        }
        layer->setVisible(true);
        auto anim = actionAnimate(kLayerKind[i], ids[i], state, drawn);
        if (!anim) continue;
        longest = std::max(longest, anim->getDuration() * static_cast<float>(rounds));
        if (loop) layer->runAction(plat::RepeatForever::create(anim));
        else layer->runAction(rounds > 1 ? plat::Repeat::create(anim, static_cast<unsigned>(rounds)) : anim);
    }
    return longest;
}

void resetStage(plat::Node& ground, int effectId, const Looks& looks) {
    ground.stopAllActions();
    ground.removeAllChildren();
    auto caster = makeFigure(kCaster), target = makeFigure(kTarget);
    caster->setPosition(kCasterStart);
    target->setPosition(kTargetStart);
    ground.addChild(caster);
    ground.addChild(target);
    target->setVisible(false);
    const PreviewRecipe* r = effectId ? recipeOf(effectId) : nullptr;
    if (!r) return;
    standFigure(*caster, r->mine, looks.cloth, looks.weapon, looks.wing);
    caster->setVisible(true);
    // An absent field takes the player's own look, while an explicit 0 hides the layer: local
    // recipe 30700 gives cloth 30790 but weapon 0 and wing 0, so the figure carries neither. The
    // target is shown for vis 1 and hidden for other values or none.
    if (const auto& other = r->other) {
        standFigure(*target, *other, other->cloth.value_or(looks.cloth), other->weapon.value_or(looks.weapon),
                    other->wing.value_or(looks.wing));
        target->setVisible(other->vis.value_or(0) == 1);
    }
}

bool playScene(plat::Node& ground, int effectId, const Looks& looks, StageCallbacks callbacks) {
    // Clearing first also cancels a scene still running on this ground, and its sceneEnded is then
    // not called.
    resetStage(ground, effectId, looks);
    const PreviewRecipe* r = effectId ? recipeOf(effectId) : nullptr;
    if (!r) {
        if (callbacks.missingEffect) callbacks.missingEffect();
        return false;
    }
    auto scene = std::make_shared<Scene>();
    scene->ground = ground.ref();
    scene->caster = ground.getChildByName(kCaster);
    scene->target = ground.getChildByName(kTarget);
    scene->recipe = *r;
    scene->effectId = effectId;
    scene->callbacks = std::move(callbacks);
    auto caster = lock(scene->caster);
    if (!caster) return false;
    const bool warrior = looks.job == Const::JOB_ZS;
    const RecipePart& mine = r->mine;
    const int cast = mine.action.value_or(warrior ? ATTACK : SKILL);
    // This is the facing of the effect's art and is separate from mine.dir, which turns the
    // caster's figure.
    const int facing = mine.skilldir.value_or(warrior ? 2 : 4);
    caster->setPosition(mine.pos);
    std::vector<plat::FiniteActionPtr> steps;
    // Rounds are paced by these nominal lengths, not by what runFigureAction returns, so longer
    // art does not stretch a round.
    const float castSeconds = stateSeconds(cast), prepareSeconds = stateSeconds(PREPARE) * kPrepareRounds;
    // At least one round plays, even for a rep of 0 or less.
    for (int i = 0; i < std::clamp(r->rep, 1, kMaxRep); ++i) {
        steps.push_back(callback([scene, facing] { startEffect(scene, facing); }));
        steps.push_back(callback([scene, cast, looks] {
            if (auto c = lock(scene->caster))
                runFigureAction(*c, cast, scene->recipe.mine.dir, looks.cloth, looks.weapon, looks.wing, false);
        }));
        steps.push_back(plat::DelayTime::create(castSeconds));
        steps.push_back(callback([scene, looks] {
            if (auto c = lock(scene->caster))
                runFigureAction(*c, PREPARE, scene->recipe.mine.dir, looks.cloth, looks.weapon, looks.wing, false);
        }));
        steps.push_back(plat::DelayTime::create(prepareSeconds));
    }
    steps.push_back(callback([scene, looks] {
        if (auto t = lock(scene->target)) t->setVisible(true);
        if (auto c = lock(scene->caster)) {
            // runFigureAction adds animations without stopping earlier ones, so the caster and its
            // layers are cleared before the endless idle starts. This also halts a move that is
            // still under way.
            c->stopAllActions();
            forEachLayer(*c, [](plat::Node& l) { l.stopAllActions(); });
            runFigureAction(*c, IDLE, scene->recipe.mine.dir, looks.cloth, looks.weapon, looks.wing, true);
        }
        if (scene->callbacks.sceneEnded) scene->callbacks.sceneEnded();
    }));
    // Paced on the stage itself, so clearing the stage ends the scene.
    ground.runAction(sequence(std::move(steps)));
    return true;
}

}  // namespace app::skill_preview
