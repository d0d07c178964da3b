/*
 * Builds the two fixed tables that tie screen cells to worn positions and to the frame of an empty
 * cell. equipInfo and inspectSlots each build their table on the first call and hand out that same
 * constant table afterwards. Row order is the contract: cells are matched by row number, so
 * inserting or moving a row shifts all later ones. The tables agree in positions for rows 1 to 14
 * and then part, so a row number of one must not be used in the other.
 */
#include "src/app/panels/avatar/equip_slots.h"

#include "src/app/const.h"

namespace app::avatar {

namespace {

// The k-th name belongs to the position 2 * k below its group's first one, and both builders loop
// to 12, so the order and length of these two arrays must hold.
const char* const kZodiac[] = {"shu", "niu", "hu", "tu", "long", "she", "ma", "yang", "hou", "ji", "gou", "zhu"};
const char* const kStars[] = {"baiyang", "jinniu", "shuangzi", "juexie", "shizi",   "chunv",
                              "tianping", "tianxie", "sheshou", "moxie", "shuiping", "shuangyu"};

std::vector<EquipSlot> buildEquipInfo() {
    using namespace Const;
    // Rows 1 to 17. The constants' names do not always match what players see:
    // ITEM_FACE_CLOTH_POSITION is 青龙, and ITEM_TEJIE2_POSITION is 玄武 while ITEM_TEJIE1_POSITION is
    // 特戒.
    std::vector<EquipSlot> rows = {
        {ITEM_WEAPON_POSITION, "武器", "equip_flag_weapon"},
        {ITEM_CLOTH_POSITION, "衣服", "equip_flag_cloth"},
        {ITEM_GLOVE1_POSITION, "手镯", "equip_flag_glove"},
        {ITEM_RING1_POSITION, "戒指", "equip_flag_ring"},
        {ITEM_BOOT_POSITION, "鞋子", "equip_flag_boot"},
        {ITEM_HAT_POSITION, "头盔", "equip_flag_hat"},
        {ITEM_NICKLACE_POSITION, "项链", "equip_flag_necklace"},
        {ITEM_GLOVE2_POSITION, "手镯", "equip_flag_glove"},
        {ITEM_RING2_POSITION, "戒指", "equip_flag_ring"},
        {ITEM_BELT_POSITION, "腰带", "equip_flag_belt"},
        {ITEM_MIRROR_ARMOUR_POSITION, "斗笠", "equip_flag_douli"},
        {ITEM_FACE_CLOTH_POSITION, "青龙", "img_qinglong"},
        {ITEM_DRAGON_BONE_POSITION, "白虎", "img_baihu"},
        {ITEM_CATILLA_POSITION, "朱雀", "img_zhuque"},
        {ITEM_TEJIE1_POSITION, "特戒", "equip_flag_tering"},
        {ITEM_TEJIE2_POSITION, "玄武", "img_xuanwu"},
        {ITEM_DUNPAI_POSITION, "盾牌", "equip_flag_dunpai"},
    };
    // Rows 18 to 29. Positions fall by two per row: k = 0 is ITEM_SX_SHU_POSITION with
    // equip_flag_sx_shu, and k = 11 is 22 below it with equip_flag_sx_zhu.
    for (int k = 0; k < 12; ++k)
        rows.push_back({ITEM_SX_SHU_POSITION - 2 * k, "生肖", std::string("equip_flag_sx_") + kZodiac[k]});
    // Rows 30 to 38, the one group without a silhouette.
    for (int k = 0; k < 9; ++k) rows.push_back({ITEM_XIANSHI1_POSITION - 2 * k, "修真", ""});
    rows.push_back({ITEM_HUXI_POSITION, "护膝", "equip_flag_huxi"});
    rows.push_back({ITEM_DIAO_POSITION, "吊坠", "equip_flag_diaozhuo"});
    // Rows 41 to 50, in the same piece order as rows 1 to 10, so row 41 is the soul counterpart of
    // row 1.
    const std::vector<EquipSlot> soul = {
        {ITEM_VIPWEAPON_POSITION, "魂器", "equip_flag1_weap"},   {ITEM_VIPCLOTH_POSITION, "魂甲", "equip_flag1_cloth"},
        {ITEM_VIPGLOVE1_POSITION, "魂镯", "equip_flag1_glove"},  {ITEM_VIPRING1_POSITION, "魂戒", "equip_flag1_ring"},
        {ITEM_VIPBOOT_POSITION, "魂靴", "equip_flag1_boot"},     {ITEM_VIPHAT_POSITION, "魂盔", "equip_flag1_hat"},
        {ITEM_VIPNICKLACE_POSITION, "魂链", "equip_flag1_necklace"}, {ITEM_VIPGLOVE2_POSITION, "魂镯", "equip_flag1_glove"},
        {ITEM_VIPRING2_POSITION, "魂戒", "equip_flag1_ring"},    {ITEM_VIPBELT_POSITION, "魂带", "equip_flag1_belt"},
    };
    rows.insert(rows.end(), soul.begin(), soul.end());
    for (int k = 0; k < 12; ++k) rows.push_back({ITEM_XZ1_POSITION - 2 * k, "星座", std::string("equip_flag_") + kStars[k]});
    rows.push_back({ITEM_ACHIEVE_MEDAL_POSITION, "足迹", "equip_flag_achieve_medal"});
    // Rows 64 to 81. Frame names count from 1 while k counts from 0: the last row, k = 17, is 34
    // below the first position and uses img_fuwen18.
    for (int k = 0; k < 18; ++k) rows.push_back({ITEM_FUWEN1_POSITION - 2 * k, "符文", "img_fuwen" + std::to_string(k + 1)});
    return rows;
}

std::vector<InspectSlot> buildInspectSlots() {
    using namespace Const;
    // Rows 1 to 20. The medal and ITEM_TEJIE1_POSITION close this block as 19 and 20, against rows
    // 63 and 15 in equipInfo.
    std::vector<InspectSlot> rows = {
        {ITEM_WEAPON_POSITION, "equip_flag_weapon"},     {ITEM_CLOTH_POSITION, "equip_flag_cloth"},
        {ITEM_GLOVE1_POSITION, "equip_flag_glove"},      {ITEM_RING1_POSITION, "equip_flag_ring"},
        {ITEM_BOOT_POSITION, "equip_flag_boot"},         {ITEM_HAT_POSITION, "equip_flag_hat"},
        {ITEM_NICKLACE_POSITION, "equip_flag_necklace"}, {ITEM_GLOVE2_POSITION, "equip_flag_glove"},
        {ITEM_RING2_POSITION, "equip_flag_ring"},        {ITEM_BELT_POSITION, "equip_flag_belt"},
        {ITEM_MIRROR_ARMOUR_POSITION, "equip_flag_douli"}, {ITEM_FACE_CLOTH_POSITION, "img_qinglong"},
        {ITEM_DRAGON_BONE_POSITION, "img_baihu"},        {ITEM_CATILLA_POSITION, "img_zhuque"},
        {ITEM_TEJIE2_POSITION, "img_xuanwu"},            {ITEM_DUNPAI_POSITION, "equip_flag_dunpai"},
        {ITEM_HUXI_POSITION, "equip_flag_huxi"},         {ITEM_DIAO_POSITION, "equip_flag_diaozhuo"},
        {ITEM_ACHIEVE_MEDAL_POSITION, "equip_flag_achieve_medal"}, {ITEM_TEJIE1_POSITION, "equip_flag_tering"},
    };
    // Zodiac, runes and stars take rows 21 to 32, 33 to 50 and 51 to 62; here the runes come
    // before the stars.
    for (int k = 0; k < 12; ++k) rows.push_back({ITEM_SX_SHU_POSITION - 2 * k, std::string("equip_flag_sx_") + kZodiac[k]});
    for (int k = 0; k < 18; ++k) rows.push_back({ITEM_FUWEN1_POSITION - 2 * k, "img_fuwen" + std::to_string(k + 1)});
    for (int k = 0; k < 12; ++k) rows.push_back({ITEM_XZ1_POSITION - 2 * k, std::string("equip_flag_") + kStars[k]});
    // Rows 63 to 82. The equip_flag1_ rows end at 72, where the shorter variant stops, so the ten
    // ITEM_FS_ rows have to stay last. Frames may repeat: ITEM_FS_ZB2_POSITION and
    // ITEM_FS_ZB21_POSITION both use equip_wj_08.
    const std::vector<InspectSlot> tail = {
        {ITEM_VIPWEAPON_POSITION, "equip_flag1_weap"},     {ITEM_VIPCLOTH_POSITION, "equip_flag1_cloth"},
        {ITEM_VIPGLOVE1_POSITION, "equip_flag1_glove"},    {ITEM_VIPRING1_POSITION, "equip_flag1_ring"},
        {ITEM_VIPBOOT_POSITION, "equip_flag1_boot"},       {ITEM_VIPHAT_POSITION, "equip_flag1_hat"},
        {ITEM_VIPNICKLACE_POSITION, "equip_flag1_necklace"}, {ITEM_VIPGLOVE2_POSITION, "equip_flag1_glove"},
        {ITEM_VIPRING2_POSITION, "equip_flag1_ring"},      {ITEM_VIPBELT_POSITION, "equip_flag1_belt"},
        {ITEM_FS_WEAPON_POSITION, "equip_wj_01"},          {ITEM_FS_CLOTH_POSITION, "equip_wj_02"},
        {ITEM_FS_ZB2_POSITION, "equip_wj_08"},             {ITEM_FS_ZB4_POSITION, "equip_wj_07"},
        {ITEM_FS_ZB5_POSITION, "equip_wj_04"},             {ITEM_FS_ZB1_POSITION, "equip_wj_06"},
        {ITEM_FS_ZB3_POSITION, "equip_wj_03"},             {ITEM_FS_ZB21_POSITION, "equip_wj_08"},
        {ITEM_FS_ZB41_POSITION, "equip_wj_07"},            {ITEM_FS_ZB6_POSITION, "equip_wj_05"},
    };
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
}

}  // namespace

const std::vector<EquipSlot>& equipInfo() {
    // A function-local static is initialised once even when several threads call, and the
    // reference stays valid until static objects are destroyed at exit.
    static const std::vector<EquipSlot> rows = buildEquipInfo();
    return rows;
}

const std::vector<InspectSlot>& inspectSlots() {
    static const std::vector<InspectSlot> rows = buildInspectSlots();
    return rows;
}

}  // namespace app::avatar
