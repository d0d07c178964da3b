// The system's constants table repeats the world layer's numbers (entity kinds, attribute
// indices, action states, map switches, directions): the main role reads entities through
// one and the native layer writes them through the other, so a drift would misread them.
#include <gtest/gtest.h>

#include "platform/native/world_constants.h"
#include "src/app/const.h"

namespace {

// One constant as both tables see it. The name is carried along only so that a failed comparison
// can say which constant differs.
struct Pair {
    const char* name;
    int app, world;
};

// Builds a Pair from one identifier: BOTH(net_hp) becomes Pair{"net_hp", int(app::Const::net_hp),
// int(plat::world::net_hp)}. The casts bring enumerators and integer constants to one type. A name
// that either namespace lacks stops the build, so a removed or renamed constant is noticed before
// the test runs.
#define BOTH(name) Pair{#name, int(app::Const::name), int(plat::world::name)}

// The list is kept by hand: a constant added to both tables is compared only once it has its own
// BOTH entry here.
TEST(SharedConstants, TheSystemsTableMatchesTheWorldLayer) {
    const Pair pairs[] = {
        BOTH(GHOST_NPC), BOTH(GHOST_PLAYER), BOTH(GHOST_MONSTER), BOTH(GHOST_ITEM), BOTH(GHOST_SLAVE),
        BOTH(GHOST_NEUTRAL), BOTH(GHOST_DART), BOTH(GHOST_THIS),
        BOTH(net_id), BOTH(net_type), BOTH(net_cloth), BOTH(net_weapon), BOTH(net_mount), BOTH(net_wing),
        BOTH(net_exp), BOTH(net_x), BOTH(net_y), BOTH(net_dir), BOTH(net_speed), BOTH(net_hp), BOTH(net_maxhp),
        BOTH(net_mp), BOTH(net_maxmp), BOTH(net_burden), BOTH(net_state), BOTH(net_show), BOTH(net_fabao),
        BOTH(net_fashion), BOTH(net_createtime), BOTH(net_level), BOTH(net_zslevel), BOTH(net_job),
        BOTH(net_gender), BOTH(net_dead), BOTH(net_teamid), BOTH(net_pkstate), BOTH(net_pkvalue),
        BOTH(net_fabaolv), BOTH(net_collecttime), BOTH(net_isboss), BOTH(net_name), BOTH(net_seedname),
        BOTH(net_love_name), BOTH(net_team_name), BOTH(net_guild_name), BOTH(net_guild_title),
        BOTH(net_guild_id), BOTH(net_name_pre), BOTH(net_name_pro), BOTH(net_item_owner), BOTH(net_itemtype),
        BOTH(net_fight_point), BOTH(net_show_head), BOTH(net_show_count), BOTH(net_disapear_time),
        BOTH(net_power), BOTH(net_maxpower), BOTH(net_bemonster), BOTH(net_attacked_time), BOTH(net_touch),
        BOTH(net_low), BOTH(net_attr_num),
        BOTH(avatar_id), BOTH(avatar_type), BOTH(avatar_state), BOTH(avatar_x), BOTH(avatar_y),
        BOTH(avatar_dir), BOTH(avatar_target_x), BOTH(avatar_target_y), BOTH(avatar_deadanim),
        BOTH(avatar_disable_magic), BOTH(avatar_disable_pre), BOTH(avatar_disable_run),
        BOTH(STATE_IDLE), BOTH(STATE_WALK), BOTH(STATE_RUN), BOTH(STATE_PREPARE), BOTH(STATE_ATTACK),
        BOTH(STATE_MAGIC), BOTH(STATE_INJURY), BOTH(STATE_DIE), BOTH(STATE_DAZUO), BOTH(STATE_CAIKUANG),
        BOTH(STATE_MIDLE), BOTH(STATE_MWALK), BOTH(STATE_MRUN), BOTH(STATE_JUMP), BOTH(STATE_COUNT),
        BOTH(map_runplayer), BOTH(map_runmonster), BOTH(map_pkprohibit), BOTH(map_pkallow), BOTH(map_autoalive),
        BOTH(map_nointeract), BOTH(map_lockaction), BOTH(map_wanderfight), BOTH(map_fightstate), BOTH(map_count),
        BOTH(DIR_UP), BOTH(DIR_UP_RIGHT), BOTH(DIR_RIGHT), BOTH(DIR_DOWN_RIGHT), BOTH(DIR_DOWN),
        BOTH(DIR_DOWN_LEFT), BOTH(DIR_LEFT), BOTH(DIR_UP_LEFT),
    };
    // EXPECT and not ASSERT, so one run reports every constant that differs instead of stopping at
    // the first.
    for (const Pair& p : pairs) EXPECT_EQ(p.app, p.world) << p.name;
    // The upper-case avatar names cover the whole array, the automatic-walk flag too.
    EXPECT_EQ(int(app::Const::AVATAR_AUTOMOVE_FLAG), int(plat::world::avatar_automove_flag));
    // These two are spelled differently on each side, upper case here and lower case in the world
    // layer, so BOTH cannot pair them. Comparing the totals catches an avatar attribute added on
    // one side only.
    EXPECT_EQ(int(app::Const::AVATAR_ATTR_MAX), int(plat::world::avatar_attr_count));
}

#undef BOTH

}  // namespace
