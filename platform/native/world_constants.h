// The numbers the world layer shares with the server and the system: entity kinds,
// attribute indices, avatar action states, map switches and directions. They must stay
// numerically identical to the system's constants table; docs/world.md lists them.
#pragma once

namespace plat::world {

// Entity kinds (the value of net_type).
enum GhostKind : int {
    GHOST_NPC = 500,
    GHOST_PLAYER = 501,
    GHOST_MONSTER = 502,
    GHOST_ITEM = 503,
    GHOST_SLAVE = 504,
    GHOST_NEUTRAL = 505,
    GHOST_DART = 508,
    GHOST_THIS = 999,
};
bool isGhostKind(int kind);
// Kinds drawn with an avatar (body, weapon, wings, shadow) rather than a plain marker.
bool hasAvatarBody(int kind);

// Net attribute indices, in the server's order.
enum NetAttrIndex : int {
    net_id, net_type, net_cloth, net_weapon, net_mount, net_wing, net_exp, net_x, net_y, net_dir,
    net_speed, net_hp, net_maxhp, net_mp, net_maxmp, net_burden, net_state, net_show, net_fabao,
    net_fashion, net_createtime, net_level, net_zslevel, net_job, net_gender, net_dead, net_teamid,
    net_pkstate, net_pkvalue, net_fabaolv, net_collecttime, net_isboss, net_name, net_seedname,
    net_love_name, net_team_name, net_guild_name, net_guild_title, net_guild_id, net_name_pre,
    net_name_pro, net_item_owner, net_itemtype, net_fight_point, net_show_head, net_show_count,
    net_disapear_time, net_power, net_maxpower, net_bemonster, net_attacked_time, net_touch,
    net_low, net_attr_num
};

// Avatar attribute indices (PAttr).
enum AvatarAttrIndex : int {
    avatar_id, avatar_type, avatar_state, avatar_x, avatar_y, avatar_dir, avatar_target_x,
    avatar_target_y, avatar_deadanim, avatar_disable_magic, avatar_disable_pre, avatar_disable_run,
    avatar_automove_flag, avatar_attr_count
};

// Avatar action states (avatar_state).
enum ActionState : int {
    STATE_IDLE, STATE_WALK, STATE_RUN, STATE_PREPARE, STATE_ATTACK, STATE_MAGIC, STATE_INJURY,
    STATE_DIE, STATE_DAZUO, STATE_CAIKUANG, STATE_MIDLE, STATE_MWALK, STATE_MRUN, STATE_JUMP,
    STATE_COUNT
};

// Map switch indices (getSwitch).
enum MapSwitch : int {
    map_runplayer, map_runmonster, map_pkprohibit, map_pkallow, map_autoalive, map_nointeract,
    map_lockaction, map_wanderfight, map_fightstate, map_count
};

// Directions clockwise from up; map y grows downward.
enum Dir : int { DIR_UP, DIR_UP_RIGHT, DIR_RIGHT, DIR_DOWN_RIGHT, DIR_DOWN, DIR_DOWN_LEFT, DIR_LEFT, DIR_UP_LEFT };
inline constexpr int kDirCount = 8;
inline constexpr int kDirDx[kDirCount] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kDirDy[kDirCount] = {-1, -1, 0, 1, 1, 1, 0, -1};
// The direction of a one-tile step, or -1 when (dx, dy) is not one.
int dirOfStep(int dx, int dy);
// The direction that faces from one tile toward another (-1 for the same tile).
int dirToward(int fromX, int fromY, int toX, int toY);

}  // namespace plat::world
