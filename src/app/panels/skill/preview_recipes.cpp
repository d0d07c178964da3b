// The preview recipes of the effect ids the local test server offers, together covering
// every recipe kind and field the stage reads.
#include <map>

#include "src/app/panels/skill/preview_kit.h"

namespace app::skill_preview {

namespace {

RecipePart caster(plat::Vec2 pos) {
    RecipePart p;
    p.pos = pos;
    return p;
}

RecipePart target(plat::Vec2 pos, int vis) {
    RecipePart p;
    p.pos = pos;
    p.vis = vis;
    return p;
}

std::map<int, PreviewRecipe> makeRecipes() {
    std::map<int, PreviewRecipe> out;
    {  // A charge: plain effect that moves the caster, two cycles.
        PreviewRecipe r;
        r.mine = caster({120, 110});
        r.mine.move = plat::Vec2(120, 0);
        r.other = target({390, 110}, 1);
        r.rep = 2;
        out[30100] = r;
    }
    {  // A bolt: hit with a projectile, the target hidden until struck, tinted green.
        PreviewRecipe r;
        r.mine = caster({120, 110});
        r.mine.dir = 2;
        r.mine.res2 = 30210;
        r.other = target({390, 110}, 0);
        r.other->res1 = 30220;
        out[30200] = r;
    }
    {  // Fire wall around the target.
        PreviewRecipe r;
        r.mine = caster({120, 110});
        r.mine.res1 = 30310;
        r.huoqiang = true;
        r.other = target({390, 110}, 1);
        r.other->res1 = 30320;
        out[30300] = r;
    }
    {  // A shield: start, sustain three times, end.
        PreviewRecipe r;
        r.mine = caster({250, 110});
        r.mine.rep2 = 3;
        r.mine.res1 = 30410;
        r.mine.res2 = 30420;
        r.mine.res3 = 30430;
        r.mine.zorder = 3;
        out[30400] = r;
    }
    {  // Group stealth: the caster fades to translucent.
        PreviewRecipe r;
        r.mine = caster({250, 110});
        r.mine.opacity = 110;
        r.mine.action = SKILL;
        out[30500] = r;
    }
    {  // A strike repeated three times on a visible dummy facing the caster.
        PreviewRecipe r;
        r.mine = caster({200, 110});
        r.mine.skilldir = 2;
        r.other = target({330, 110}, 1);
        r.other->dir = 6;
        r.other->res1 = 30620;
        r.rep = 3;
        out[30600] = r;
    }
    {  // The tiger guard: a summoned figure without weapon or wing, shown by the effect.
        PreviewRecipe r;
        r.mine = caster({120, 110});
        r.mine.dir = 3;
        r.other = target({300, 110}, 0);
        r.other->cloth = 30790;
        r.other->weapon = 0;
        r.other->wing = 0;
        out[30700] = r;
    }
    return out;
}

}  // namespace

const PreviewRecipe* localRecipe(int effectId) {
    static const std::map<int, PreviewRecipe> recipes = makeRecipes();
    auto it = recipes.find(effectId);
    return it == recipes.end() ? nullptr : &it->second;
}

}  // namespace app::skill_preview
