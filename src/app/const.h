// The constants table `Const`: entity kinds, attribute index orders, item positions,
// slot types, skill ids, directions, fixed texts and screen anchors. The numbers the
// server and the native world layer share are a contract and must not change.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"

namespace app::Const {

// --- Screen geometry (visible area captured by init() once the display is set) ---
inline constexpr float WIN_WIDTH = 1500, WIN_HEIGHT = 1200;
// Being inline, these are single variables shared by every file that includes the header, and they
// are writable. Code should leave writing to init(), and should not copy them into its own
// statics, because such a copy keeps the default or an outdated screen size.
inline float VISIBLE_X = 0, VISIBLE_Y = 0;
inline float VISIBLE_WIDTH = WIN_WIDTH, VISIBLE_HEIGHT = WIN_HEIGHT;
// Visible size divided by design size, per axis. The two differ whenever the screen's proportions
// are not 5:4, so applying both stretches a picture, while gameScale() gives one factor for both
// axes.
inline float SCALE_X = 1, SCALE_Y = 1;
inline std::optional<float> SCALE;  // cached by gameScale()

// Takes the visible area from the director and forgets the cached scale.
void init();
// Computes the factor on the first call after init() and returns the stored value from then on. A
// later change to SCALE_X or SCALE_Y alone therefore has no effect until SCALE is emptied.
float gameScale();
// The arguments of the anchors are offsets in the same units as the visible area, not scaled by
// gameScale(). With no arguments the anchor point itself is returned.
plat::Vec2 left(float x = 0, float y = 0);
plat::Vec2 right(float x = 0, float y = 0);
plat::Vec2 top(float x = 0, float y = 0);
plat::Vec2 bottom(float x = 0, float y = 0);
plat::Vec2 leftTop(float x = 0, float y = 0);
plat::Vec2 rightTop(float x = 0, float y = 0);
plat::Vec2 leftBottom(float x = 0, float y = 0);
plat::Vec2 rightBottom(float x = 0, float y = 0);
plat::Vec2 center(float x = 0, float y = 0);
// Palette entry 1..9; nothing for any other index.
std::optional<plat::Color3B> color(int index);

// --- Entity kinds (net_type) ---
inline constexpr int GHOST_NPC = 500, GHOST_PLAYER = 501, GHOST_MONSTER = 502, GHOST_ITEM = 503,
                     GHOST_SLAVE = 504, GHOST_NEUTRAL = 505, GHOST_DART = 508, GHOST_THIS = 999;

// --- Item positions ---
inline constexpr int ITEM_BAG_BEGIN = 0, ITEM_BAG_SIZE = 150, ITEM_BAG_MAX = 150, ITEM_BAG_END = 180;
// SIZE and END are independent numbers, here as for the bag: 1000 + 40 is 1040, not 1250. Neither
// may be derived from the other.
inline constexpr int ITEM_DEPOT_BEGIN = 1000, ITEM_DEPOT_SIZE = 40, ITEM_DEPOT_END = 1250;
// The containers share one number line without overlapping: this one reaches 3000 + 300 = 3300,
// below the next start at 3500, which in turn reaches 3640, below 5000. Worn equipment uses
// negative positions. An enlarged size must stay below the next start, or a position would no
// longer tell its container.
inline constexpr int ITEM_LOTTERYDEPOT_BEGIN = 3000, ITEM_LOTTERYSIZE = 300;
inline constexpr int ITEM_XUANJING_BEGIN = 3500, ITEM_XUANJING_SIZE = 140;
inline constexpr int ITEM_FASHIONDEPOT_BEGIN = 5000, ITEM_FASHIONSIZEE = 100;
inline constexpr int GUILD_DEPOT_LENGTH = 375;

// --- Item flag bits ---
inline constexpr int ITEM_FLAG_BIND = 0x1, ITEM_FLAG_USE_BIND = 0x2, ITEM_FLAG_JIPING = 0x4,
                     ITEM_FLAG_JIANDING = 0x8;

// --- Equipment slot types and worn positions (position = -2 * type; second of a pair -1) ---
constexpr int wornPosition(int slotType) { return -2 * slotType; }

// Defines the type and its worn position from one number, so the two cannot drift apart:
// APP_SLOT(BELT, 7) yields EQUIP_TYPE_BELT = 7 and ITEM_BELT_POSITION = -14. The formula repeats
// the one in wornPosition(), and both must change together. The expansion brings its own
// semicolons, so uses are written without one.
#define APP_SLOT(word, t)                              \
    inline constexpr int EQUIP_TYPE_##word = t;        \
    inline constexpr int ITEM_##word##_POSITION = -2 * (t);
// Type numbers must be unique, since two equal types would share one worn position. Gaps in the
// numbering are harmless to the formula.
APP_SLOT(WEAPON, 1)
APP_SLOT(CLOTH, 2)
APP_SLOT(HAT, 3)
APP_SLOT(NICKLACE, 4)
inline constexpr int EQUIP_TYPE_GLOVE = 5, ITEM_GLOVE1_POSITION = -10, ITEM_GLOVE2_POSITION = -11;
// Pairs are written out by hand because the macro gives one position per type. The second place,
// -13 here, cannot collide with another slot, as -2 * type is always even. wornPosition(6) returns
// only the first place, -12.
inline constexpr int EQUIP_TYPE_RING = 6, ITEM_RING1_POSITION = -12, ITEM_RING2_POSITION = -13;
APP_SLOT(BELT, 7)
APP_SLOT(BOOT, 8)
APP_SLOT(JADE_PENDANT, 11)
APP_SLOT(SHIELD, 12)
APP_SLOT(MIRROR_ARMOUR, 13)
APP_SLOT(FACE_CLOTH, 14)
APP_SLOT(DRAGON_HEART, 15)
APP_SLOT(WOLFANG, 16)
APP_SLOT(DRAGON_BONE, 17)
APP_SLOT(CATILLA, 18)
APP_SLOT(ACHIEVE_MEDAL, 19)
APP_SLOT(FASHION_WEAPON, 31)
APP_SLOT(FASHION_CLOTH, 32)
APP_SLOT(FASHION_WING, 33)
APP_SLOT(DUNPAI, 40)
APP_SLOT(TEJIE1, 41)
APP_SLOT(TEJIE2, 42)
APP_SLOT(XZ1, 51) APP_SLOT(XZ2, 52) APP_SLOT(XZ3, 53) APP_SLOT(XZ4, 54) APP_SLOT(XZ5, 55)
APP_SLOT(XZ6, 56) APP_SLOT(XZ7, 57) APP_SLOT(XZ8, 58) APP_SLOT(XZ9, 59) APP_SLOT(XZ10, 60)
APP_SLOT(XZ11, 61) APP_SLOT(XZ12, 62)
APP_SLOT(SX_SHU, 71) APP_SLOT(SX_NIU, 72) APP_SLOT(SX_HU, 73) APP_SLOT(SX_TU, 74)
APP_SLOT(SX_LONG, 75) APP_SLOT(SX_SHE, 76) APP_SLOT(SX_MA, 77) APP_SLOT(SX_YANG, 78)
APP_SLOT(SX_HOU, 79) APP_SLOT(SX_JI, 80) APP_SLOT(SX_GOU, 81) APP_SLOT(SX_ZHU, 82)
APP_SLOT(HUXI, 83)
APP_SLOT(DIAO, 84)
APP_SLOT(XIANSHI1, 91) APP_SLOT(XIANSHI2, 92) APP_SLOT(XIANSHI3, 93) APP_SLOT(XIANSHI4, 94)
APP_SLOT(XIANSHI5, 95) APP_SLOT(XIANSHI6, 96) APP_SLOT(XIANSHI7, 97) APP_SLOT(XIANSHI8, 98)
APP_SLOT(XIANSHI9, 99)
APP_SLOT(VIPWEAPON, 101) APP_SLOT(VIPCLOTH, 102) APP_SLOT(VIPHAT, 103) APP_SLOT(VIPNICKLACE, 104)
APP_SLOT(VIPGLOVE1, 105) APP_SLOT(VIPGLOVE2, 106) APP_SLOT(VIPRING1, 107) APP_SLOT(VIPRING2, 108)
APP_SLOT(VIPBELT, 109) APP_SLOT(VIPBOOT, 110)
APP_SLOT(ZUJI, 111)
APP_SLOT(FUWEN1, 121) APP_SLOT(FUWEN2, 122) APP_SLOT(FUWEN3, 123) APP_SLOT(FUWEN4, 124)
APP_SLOT(FUWEN5, 125) APP_SLOT(FUWEN6, 126) APP_SLOT(FUWEN7, 127) APP_SLOT(FUWEN8, 128)
APP_SLOT(FUWEN9, 129) APP_SLOT(FUWEN10, 130) APP_SLOT(FUWEN11, 131) APP_SLOT(FUWEN12, 132)
APP_SLOT(FUWEN13, 133) APP_SLOT(FUWEN14, 134) APP_SLOT(FUWEN15, 135) APP_SLOT(FUWEN16, 136)
APP_SLOT(FUWEN17, 137) APP_SLOT(FUWEN18, 138)
APP_SLOT(FS_WEAPON, 151) APP_SLOT(FS_CLOTH, 152) APP_SLOT(FS_ZB1, 153) APP_SLOT(FS_ZB2, 154)
APP_SLOT(FS_ZB21, 155) APP_SLOT(FS_ZB3, 156) APP_SLOT(FS_ZB4, 157) APP_SLOT(FS_ZB41, 158)
APP_SLOT(FS_ZB5, 159) APP_SLOT(FS_ZB6, 160)
#undef APP_SLOT
inline constexpr int ITEM_FASHION_CLOTH1_POSITION = -640;

// --- Skill ids ---
inline constexpr int SKILL_TYPE_YiBanGongJi = 100, SKILL_TYPE_JiChuJianShu = 101,
    SKILL_TYPE_GongShaJianShu = 102, SKILL_TYPE_CiShaJianShu = 103, SKILL_TYPE_BanYueWanDao = 104,
    SKILL_TYPE_YeManChongZhuang = 105, SKILL_TYPE_LieHuoJianFa = 106, SKILL_TYPE_PoTianZhan = 107,
    SKILL_TYPE_ZhuRiJianFa = 109;
// This block and the next lie far above 110, so the warrior-skill test, strictly between 100 and
// 110, rejects them. There is no constant for 415, so code must not assume that every number in
// the span names a skill.
inline constexpr int SKILL_TYPE_HuoQiuShu = 401, SKILL_TYPE_KangJuHuoHuan = 402,
    SKILL_TYPE_YouHuoZhiGuang = 403, SKILL_TYPE_DiYuHuo = 404, SKILL_TYPE_LeiDianShu = 405,
    SKILL_TYPE_ShunJianYiDong = 406, SKILL_TYPE_DaHuoQiu = 407, SKILL_TYPE_BaoLieHuoYan = 408,
    SKILL_TYPE_HuoQiang = 409, SKILL_TYPE_JiGuangDianYing = 410, SKILL_TYPE_DiYuLeiGuang = 411,
    SKILL_TYPE_MoFaDun = 412, SKILL_TYPE_ShengYanShu = 413, SKILL_TYPE_BingPaoXiao = 414,
    SKILL_TYPE_HuoLongQiYan = 416, SKILL_TYPE_LiuXingHuoYu = 417;
// Several of these numbers are also entity kinds: 501 is both this skill and GHOST_PLAYER. A plain
// int does not show which is meant, so the two must never share a field or a map key.
inline constexpr int SKILL_TYPE_ZhiYuShu = 501, SKILL_TYPE_JinShenLiZhanFa = 502,
    SKILL_TYPE_ShiDuShu = 503, SKILL_TYPE_LingHunHuoFu = 504, SKILL_TYPE_ZhaoHuanKuLou = 505,
    SKILL_TYPE_YinShenShu = 506, SKILL_TYPE_JiTiYinShenShu = 507, SKILL_TYPE_YouLingDun = 508,
    SKILL_TYPE_ShenShengZhanJiaShu = 509, SKILL_TYPE_XinLingQiShi = 510, SKILL_TYPE_KunMoZhou = 511,
    SKILL_TYPE_QunTiZhiLiao = 512, SKILL_TYPE_ZhaoHuanShenShou = 513, SKILL_TYPE_QiGongBo = 514;
// Upper bound of the warrior-skill test (ids strictly between plain attack and this).
inline constexpr int SKILL_TYPE_ZhaoHuanYueLing = 110;

// --- Jobs and genders ---
inline constexpr int JOB_ZS = 100, JOB_FS = 101, JOB_DS = 102;
// SEX_ and GENDER_ are two spellings of the same codes and can be compared with each other, but
// using both as cases of one switch is a duplicate-case error.
inline constexpr int SEX_MALE = 200, GENDER_MALE = 200, SEX_FEMALE = 201, GENDER_FEMALE = 201;

// --- Entity attribute indices (NetAttr) ---
enum NetAttrIndex : int {
    // No value is written out, so each index is its place in the list: net_id is 0, net_x is 7,
    // net_hp is 11. Inserting, removing or reordering a name shifts all that follow, and the
    // client would then read other attributes than the ones the other side stored.
    net_id, net_type, net_cloth, net_weapon, net_mount, net_wing, net_exp, net_x, net_y, net_dir,
    net_speed, net_hp, net_maxhp, net_mp, net_maxmp, net_burden, net_state, net_show, net_fabao,
    net_fashion, net_createtime, net_level, net_zslevel, net_job, net_gender, net_dead, net_teamid,
    net_pkstate, net_pkvalue, net_fabaolv, net_collecttime, net_isboss, net_name, net_seedname,
    net_love_name, net_team_name, net_guild_name, net_guild_title, net_guild_id, net_name_pre,
    net_name_pro, net_item_owner, net_itemtype, net_fight_point, net_show_head, net_show_count,
    net_disapear_time, net_power, net_maxpower, net_bemonster, net_attacked_time, net_touch,
    // net_attr_num is the count, 53, and not an attribute; valid indices run from 0 to 52. It has
    // to stay last to remain correct.
    net_low, net_attr_num
};

// --- Avatar attribute indices (PAttr); two name sets over the same array ---
enum AvatarAttrIndex : int {
    // A separate numbering from NetAttrIndex. Id and type are 0 and 1 in both, which can hide a
    // mix-up, but AVATAR_X is 3 while net_x is 7.
    AVATAR_ID, AVATAR_TYPE, AVATAR_STATE, AVATAR_X, AVATAR_Y, AVATAR_DIR, AVATAR_TARGET_X,
    AVATAR_TARGET_Y, AVATAR_DEADANIM, AVATAR_DISABLE_MAGIC, AVATAR_DISABLE_PRE, AVATAR_DISABLE_RUN,
    AVATAR_AUTOMOVE_FLAG, AVATAR_ATTR_MAX
};
// Lower-case twin of the list above, with equal values from 0 to 11. It has no name for the
// auto-move flag, so avatar_attr_max is 12 where AVATAR_ATTR_MAX is 13, and the two bounds are not
// interchangeable. A change in the order has to be made in both lists.
enum AvatarAttrIndexLower : int {
    avatar_id, avatar_type, avatar_state, avatar_x, avatar_y, avatar_dir, avatar_target_x,
    avatar_target_y, avatar_deadanim, avatar_disable_magic, avatar_disable_pre, avatar_disable_run,
    avatar_attr_max
};

// --- Avatar action states ---
enum AvatarState : int {
    // STATE_IDLE is 0, so a zero-initialised state reads as idle. STATE_MIDLE, STATE_MWALK and
    // STATE_MRUN are exactly 10 above STATE_IDLE, STATE_WALK and STATE_RUN. Inserting a state
    // among the earlier ones changes these numbers. STATE_COUNT is 14.
    STATE_IDLE, STATE_WALK, STATE_RUN, STATE_PREPARE, STATE_ATTACK, STATE_MAGIC, STATE_INJURY,
    STATE_DIE, STATE_DAZUO, STATE_CAIKUANG, STATE_MIDLE, STATE_MWALK, STATE_MRUN, STATE_JUMP,
    STATE_COUNT
};

// --- Map switches ---
enum MapSwitch : int {
    // These are consecutive indices, not bit masks like the ITEM_FLAG_ values: map_runplayer is 0
    // and map_pkallow is 3, so they cannot be combined with | or tested directly with &. map_count
    // is 9.
    map_runplayer, map_runmonster, map_pkprohibit, map_pkallow, map_autoalive, map_nointeract,
    map_lockaction, map_wanderfight, map_fightstate, map_count
};

// --- Directions, clockwise from up with map y growing downward ---
enum Direction : int {
    // Each step is an eighth of a turn, which allows arithmetic modulo 8: the opposite of d is (d
    // + 4) % 8, so DIR_RIGHT (2) gives 6, DIR_LEFT. Odd values are the diagonals. With y growing
    // downward, going up lowers y, the reverse of the screen anchors above.
    DIR_UP, DIR_UP_RIGHT, DIR_RIGHT, DIR_DOWN_RIGHT, DIR_DOWN, DIR_DOWN_LEFT, DIR_LEFT, DIR_UP_LEFT
};

// --- HUD modes, tip contexts, shortcut slots, gem kinds ---
inline constexpr int UI_SIMPLIFIED = 100, UI_COMPLETE = 101;
namespace TIPS_TYPE {
// The namespace is needed because ICONTYPE reuses names with other numbers: BAG is 2 here and 1
// there, UPGRADE 7 and 4. A value from one must not be passed where the other is expected.
inline constexpr int GENERAL = 1, BAG = 2, DEPOT = 3, TRADE = 4, CONSIGN = 5, GEM = 6, UPGRADE = 7,
                     REFINE = 8, GUILD = 9, TREASURE = 10;
}
inline constexpr int SHORT_BEGIN = 1, SHORT_SKILL_END = 8;
// The order of these kinds differs from that of the type-id ranges below: holy is kind 1 but its
// ids start at 25060000, while attack is kind 4 and starts at 25010000. A kind therefore has to be
// found by testing the ranges, not by arithmetic on the id.
inline constexpr int GEM_TYPE_HOLY = 1, GEM_TYPE_CRI_PROB = 2, GEM_TYPE_CRI = 3,
                     GEM_TYPE_ATTACK = 4, GEM_TYPE_AC = 5, GEM_TYPE_MAC = 6, GEM_TYPE_HP = 7,
                     GEM_TYPE_MP = 8;

// --- Item sub-types (the server's SubType codes) ---
inline constexpr int ITEM_TYPE_EQUIP = 1, ITEM_TYPE_MONEY = 2, ITEM_TYPE_DRUG = 3,
                     ITEM_TYPE_MATERIAL = 4, ITEM_TYPE_SKILLBOOK = 5, ITEM_TYPE_GEM = 6,
                     ITEM_TYPE_GIFT = 7, ITEM_TYPE_CHEST = 8, ITEM_TYPE_BUFF = 9,
                     ITEM_TYPE_SCROLL = 10, ITEM_TYPE_OTHER = 11;
// Results of the better-equipment comparison; for a pair slot the smaller wins.
inline constexpr int ITEM_BETTER_SELF = 1, ITEM_NONE_SELF = 2, ITEM_WORSE_SELF = 3,
                     ITEM_UNUSE_SELF = 4;
namespace ICONTYPE {
inline constexpr int BAG = 1, DEPOT = 2, NOTIP = 3, UPGRADE = 4, TREASURE = 5;
}
// Slot tags stored on the equipment screens' slot widgets: the slot's worn position.
namespace EQUIP_TAG {
// Written out by hand, so a changed slot type has to be changed here too. Dividing by -2 gives the
// type back: DUNPAI is -80, type 40. GLOVE and RING carry the first place of their pair; -11 and
// -13 have no tag. DRAGON_BONE and EQUIP_DRAGON_BONE are equal and cannot both be cases of one
// switch.
inline constexpr int WEAPON = -2, CLOTH = -4, HAT = -6, NECKLACE = -8, GLOVE = -10, RING = -12,
    BELT = -14, BOOT = -16, MIRROR_ARMOUR = -26, FACE_CLOTH = -28, DRAGON_BONE = -34,
    CATILLA = -36, DUNPAI = -80, TEJIE1 = -82, TEJIE2 = -84, VIPWEAPON = -202, VIPCLOTH = -204,
    VIPHAT = -206, VIPNECKLACE = -208, VIPGLOVE1 = -210, VIPGLOVE2 = -212, VIPRING1 = -214,
    VIPRING2 = -216, VIPBELT = -218, VIPBOOT = -220, FS_WEAPON = -302, FS_CLOTH = -304,
    FS_ZB1 = -306, FS_ZB2 = -308, FS_ZB21 = -310, FS_ZB3 = -312, FS_ZB4 = -314, FS_ZB41 = -316,
    FS_ZB5 = -318, FS_ZB6 = -320, EQUIP_DRAGON_BONE = -34;
}
// Second names for positions defined by the slot macro, here -66. They follow the original if its
// type changes.
inline constexpr int ITEM_WING_POSITION = ITEM_FASHION_WING_POSITION;
inline constexpr int ITEM_GUANZHI_POSITION = ITEM_ACHIEVE_MEDAL_POSITION;
inline constexpr int ITEM_FASHION_POSITION = ITEM_FASHION_CLOTH_POSITION;

// Gem type-id ranges, both bounds excluded.
inline constexpr int ITEM_GEM_BEGIN = 25000000, ITEM_GEM_END = 26000000;
// Neighbouring ranges share a bound, and as bounds are excluded that id belongs to neither:
// 25010001 is an attack gem, but 25020000 is neither attack nor AC. Tests must use > and <, since
// >= or <= would put a shared bound into two kinds.
inline constexpr int ITEM_GEM_ATTACK_BEGIN = 25010000, ITEM_GEM_ATTACK_END = 25020000;
inline constexpr int ITEM_GEM_AC_BEGIN = 25020000, ITEM_GEM_AC_END = 25030000;
inline constexpr int ITEM_GEM_MAC_BEGIN = 25030000, ITEM_GEM_MAC_END = 25040000;
inline constexpr int ITEM_GEM_HP_BEGIN = 25040000, ITEM_GEM_HP_END = 25050000;
inline constexpr int ITEM_GEM_MP_BEGIN = 25050000, ITEM_GEM_MP_END = 25060000;
inline constexpr int ITEM_GEM_HOLY_BEGIN = 25060000, ITEM_GEM_HOLY_END = 25070000;
inline constexpr int ITEM_GEM_CRI_PROB_BEGIN = 25070000, ITEM_GEM_CRI_PROB_END = 25080000;
inline constexpr int ITEM_GEM_CRI_BEGIN = 25080000, ITEM_GEM_CRI_END = 25090000;
// This range has an inset offset below but no GEM_TYPE_ value, so code that maps ids to kinds
// needs a separate case for it.
inline constexpr int ITEM_GEM_SPECIAL_BEGIN = 25090000, ITEM_GEM_SPECIAL_END = 25100000;
// Inset gem position = worn position of the equipment - offset.
inline constexpr int GEM_ATTACK_OFFSET_POSITION = 1000, GEM_HP_OFFSET_POSITION = 2000,
                     GEM_MP_OFFSET_POSITION = 3000, GEM_AC_OFFSET_POSITION = 4000,
                     GEM_MAC_OFFSET_POSITION = 5000, GEM_SPECIAL_OFFSET_POSITION = 6000;

namespace SOUND {
// String literals live for the whole run, so these pointers may be stored without copying the
// text.
inline constexpr const char* injure_male = "sound/injure_male.mp3";
inline constexpr const char* injure_female = "sound/injure_female.mp3";
inline constexpr const char* die_male = "sound/die_male.mp3";
inline constexpr const char* die_female = "sound/die_female.mp3";
inline constexpr const char* convey = "sound/convey.mp3";
inline constexpr const char* medicine = "sound/medicine.mp3";
}

// Task sub-states (last decimal digit of a task state).
inline constexpr int TSACCE = 1, TSACED = 2, TSCOMP = 3;
inline constexpr int BagTidyIntrval = 10;
// Divisor of the attributes the server sends scaled up (shown value = sent / factor).
inline constexpr int STAT_DISPLAY_FACTOR = 10008;
inline constexpr int min_mount_open_level = 40;

// --- Fixed texts ---
inline constexpr const char* str_titletext_alert = "朕知道了";
// These are pointers, so == between two of them compares addresses and not text; compare through
// std::string or strcmp.
inline constexpr const char* str_titletext_confirm = "是";
inline constexpr const char* str_titletext_cancel = "否";
inline constexpr const char* str_cancel = "取消";
// The full-width brackets are part of each channel label. In UTF-8 every character here takes
// three bytes, so this label is 4 characters but 12 bytes, which matters when a length limit
// counts bytes.
inline constexpr const char* str_chat_world = "【世界】";
inline constexpr const char* str_chat_guild = "【帮会】";
inline constexpr const char* str_chat_group = "【队伍】";
inline constexpr const char* str_chat_private = "【私聊】";
inline constexpr const char* str_chat_horn = "【喇叭】";
inline constexpr const char* str_chat_near = "【附近】";
inline constexpr const char* str_chat_system = "【系统】";
inline constexpr const char* str_chat_all = "【综合】";
inline constexpr const char* str_chat_shout = "【呐喊】";
inline constexpr const char* str_chat_common = "【普通】";
// The job and gender words are also held in job_name and gender_name, so a changed wording has to
// be made in both places.
inline constexpr const char* str_zs = "战士";
inline constexpr const char* str_fs = "法师";
inline constexpr const char* str_ds = "道士";
inline constexpr const char* str_male = "男";
inline constexpr const char* str_female = "女";
inline constexpr const char* str_msg_too_long = "发送内容过长";
// A fragment that needs a time in front: 5, str_second and this text together read "5秒后复活".
inline constexpr const char* str_relive = "后复活";
inline constexpr const char* str_second = "秒";
inline constexpr const char* str_soon_relive = "即将复活";
inline constexpr const char* str_close = "关闭";
inline constexpr const char* str_close_trade = "您已在设置中关闭了交易";
inline constexpr const char* str_getall = "全部领取";
inline constexpr const char* str_goto = "前往";
inline constexpr const char* str_transfer = "传送";
inline constexpr const char* str_guildinfo = "欢迎加入本帮会，大家一起努力！";
inline constexpr const char* str_has_upgraded_recycle = "该装备已经升级过，确定要回收吗？";
inline constexpr const char* str_huishou = "回收";
inline constexpr const char* str_input = "请输入";
inline constexpr const char* str_money = "金币";
inline constexpr const char* str_moneyb = "绑定金币";
inline constexpr const char* str_vcoin = "钻石";
inline constexpr const char* str_vcoinb = "绑定钻石";
inline constexpr const char* str_not_in_rank = "未上榜";
inline constexpr const char* str_put_in = "放入";
inline constexpr const char* str_take_out = "取出";
inline constexpr const char* str_tidy = "整理";
inline constexpr const char* str_ystidy = "技能";
inline constexpr const char* str_trade_record = "交易记录";
inline constexpr const char* str_unknown = "未知";

// --- Lists for screens ---
extern const std::map<int, std::string> job_name;
// As the maps are const, operator[] does not compile on them. at() throws for an unknown key, so a
// code that comes from outside is better looked up with find().
extern const std::map<int, std::string> gender_name;
extern const std::map<int, std::string> online;
// Uses the same keys as online, so a new state needs an entry in both. The colours are packed
// integers, not the Color3B that color() returns.
extern const std::map<int, int> onlineColor;
extern const std::map<int, std::string> friendRelation;
extern const std::map<int, std::vector<std::string>> firstName;
extern const std::vector<std::vector<std::string>> familyName;  // read 1-based by screens
// A vector of pairs keeps the entries in their written order, and finding a code means scanning
// it. Every code has three characters, so none is a prefix of another and replacement in a text
// can go in any order.
extern const std::vector<std::pair<std::string, std::string>> expressions_item;  // 20 entries
extern const std::vector<std::string> nums;
extern const std::vector<std::string> hardLvName;
// Take the bound of a random pick from size(), so that adding or removing a tip needs no change
// elsewhere.
extern const std::vector<std::string> LoadingTips;  // 21 entries

}  // namespace app::Const
