// Kept screens that are not on show: every screen the panel manager keeps after closing,
// while it is hidden in the cache, hears the replies of all screens' types and cmds, and
// nothing it shows changes and nothing goes to the server. One screen serves every open
// name of its family.
#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/screen_show.h"
#include "src/app/panels/treasure/PanelLottery.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace kittest {
namespace {

using plat::Value;

// The reply types and cmds the screens listen for.
const char* const kTypes[] = {
    "PanelAchieve", "PanelAchieveAward", "PanelActivities", "PanelActivities_boss", "PanelActivities_jingji",
    "PanelActivities_leichong", "PanelActivities_lxrecharge", "PanelActivities_sevenday",
    "PanelActivities_tehui", "PanelActivities_wangcheng", "PanelActivityGuide", "PanelActivityTip",
    "PanelAvatar", "PanelAvatar_fashion", "PanelAvatar_gem", "PanelAvatar_innerPower", "PanelAvatar_reborn",
    "PanelAvatar_role", "PanelAvatar_role3", "PanelAvatar_skill", "PanelBag", "PanelBaiHu", "PanelBaiHu_baihu",
    "PanelBaiHu_buy", "PanelBoss", "PanelBossPictrue", "PanelBossPictrue_buy", "PanelBossPictrue_huishou",
    "PanelBossPictrue_lianhun", "PanelBossPictrue_pintu", "PanelBpZhuanPan", "PanelBreakUp", "PanelCDKey",
    "PanelCaiLiao", "PanelCaiLiao_go", "PanelCelebrationAct", "PanelCelebrationAct_",
    "PanelCelebrationAct_chongzhi", "PanelCelebrationAct_doubleexp", "PanelCelebrationAct_huikui",
    "PanelCelebrationAct_login", "PanelCelebrationAct_lottery", "PanelCelebrationAct_ruishou",
    "PanelCelebrationAct_sczb", "PanelCelebrationAct_smsd", "PanelCelebrationAct_xiaofei",
    "PanelCelebrationAct_zhekou", "PanelCharge", "PanelChart", "PanelChartYX", "PanelChat", "PanelCheckEquip",
    "PanelCheckEquip2", "PanelCheng", "PanelCheng_buy", "PanelChuMo", "PanelCompose", "PanelConsign",
    "PanelConsignRedPoint", "PanelConsign_buy", "PanelConsign_sale", "PanelConsign_shelf",
    "PanelDailyRecharge", "PanelDart", "PanelDartHelp", "PanelDefend", "PanelDepot", "PanelDownLoad",
    "PanelDuanZao", "PanelDuanZao_JiCheng", "PanelDuanZao_qiangHua", "PanelFaBao", "PanelFashion",
    "PanelFirstRecharge", "PanelFriend", "PanelFurnace", "PanelGem", "PanelGem_AlertBuy", "PanelGongXun",
    "PanelGongXun_Page", "PanelGroup", "PanelGroupApply", "PanelGroup_apply", "PanelGuangHuan", "PanelGuild",
    "PanelGuild_apply", "PanelGuild_depot", "PanelGuild_hongbao", "PanelGuild_info", "PanelGuild_list",
    "PanelGuild_log", "PanelGuild_member", "PanelHeCheng", "PanelHeQuAct", "PanelHuWei", "PanelHuWei_buyDan",
    "PanelHuWei_buyExp", "PanelHuWei_newSkill", "PanelImpericalCity", "PanelInnerPower", "PanelInvest",
    "PanelInvest_my", "PanelInvest_xh", "PanelInvest_yr", "PanelJingCaiAct", "PanelJingCaiAct_cz",
    "PanelJingCaiAct_huikui", "PanelJingCaiAct_xf", "PanelJingCaiAct_xiaofei", "PanelJingCaiAct_zp",
    "PanelLevelTip", "PanelLottery", "PanelLotteryExchange", "PanelLotteryExchange1", "PanelLotteryExchange2",
    "PanelLottery_bag", "PanelMail", "PanelMainTask", "PanelMakeExp", "PanelMenu", "PanelMiniMap",
    "PanelMrZhuanPan", "PanelNpcTalk", "PanelOfficial", "PanelOfficial_guanwei", "PanelOffline",
    "PanelQuickAddEquip", "PanelQuickSet", "PanelRecycle", "PanelRelive", "PanelRewardHall",
    "PanelRewardHall_cdk", "PanelRewardHall_daily", "PanelRewardHall_fifteen", "PanelRewardHall_online",
    "PanelSengXiao", "PanelSetting", "PanelShaozhuAward", "PanelShenQi", "PanelShengXiao", "PanelSkill",
    "PanelSkill_show", "PanelStore", "PanelStrengthen", "PanelSuperVip", "PanelTalkNpc", "PanelTrade",
    "PanelVip", "PanelWboss", "PanelWboss2", "PanelWboss_fashion", "PanelWing", "PanelWjEquip", "PanelWjie",
    "PanelWorship", "PanelWuHun", "PanelWuHun_wuhun", "PanelWuHun_yaoyaole", "PanelZhuanPan",
    "PanelZhuanSheng", "Panel_10", "Panel_12", "Panelfudi", "Panelshenzhuang", "enemyTrack", "panelNeedData",
};
const char* const kCmds[] = {
    "PanelGuild", "activate", "agreeAll", "agreeJoin", "appointAdv", "appointVice", "boxData", "btnHeCheng",
    "btn_jia", "btn_jian", "btn_max", "changeMap", "checkRedPacket", "checkRedPoint", "close", "contribute",
    "converSucceed", "convertItem", "createGuild", "daily", "demiseAdmin", "destoryItem", "dismissGuild",
    "dismissPost", "donateItem", "exchangeSwSucceed", "fifteen", "fresh", "freshBoxData", "freshTask",
    "freshTime", "freshbaihu", "freshexp", "freshwuhun", "get", "getAward", "getAward1", "getAward2",
    "getAward3", "getBuff", "getComposeData", "getData", "getFashionPreview", "getHongBao", "getMakeExp",
    "getPanelData", "getRevenge", "getState", "getTabList", "getTaskInfo", "getWjieonPreview", "get_item_data",
    "getaward", "getbox", "getdailyaward", "getfirstbox", "getljczAward", "getljxfAward", "grabHongbao",
    "guildAssets", "guildDonate", "guildHongbao", "guildWar", "guildWarAll", "hideLingBox", "hongbaoInfo",
    "huWeiZhaoHuan", "huWeiZhaoHui", "huiShouSuccessed", "init", "initMy", "initPage", "initPageFashion",
    "initPageGem", "initPageInnerPower", "initPageReborn", "initPageRole", "initPageRole3", "initXh", "initYr",
    "insertsucceed", "kickOut", "moneyenough", "myGuildDonate", "openCharge", "openData", "openDepotGeZi",
    "openFunc", "openGemIcon", "openGemTips", "openKingCity", "openPage", "openPageFashion", "openPageReborn",
    "openStartBtn", "openState", "openTime", "open_panel", "panel", "panelBg", "panelClose", "panelData",
    "panelName", "panelNeedData", "panelType", "panel_acttip", "panel_bg", "panel_boss", "panel_bpzhuanpan",
    "panel_cailiao", "panel_charge", "panel_chart_yx", "panel_chat", "panel_checkequip", "panel_checkequip2",
    "panel_cheng", "panel_chongzhi", "panel_chumo", "panel_close", "panel_defend", "panel_depot", "panel_gem",
    "panel_groupapply", "panel_hecheng", "panel_levelTip", "panel_lotteryExchange1", "panel_lotteryExchange2",
    "panel_mainTask", "panel_menu", "panel_minimap", "panel_minimap_bg", "panel_mrzhuanpan", "panel_npctalk",
    "panel_playertalk", "panel_quickAddEquip", "panel_quickset", "panel_relive", "panel_shaozhuAward",
    "panel_title", "panel_trade", "panel_vip", "panel_wing_bg", "panel_wjequip", "panel_worship", "panelbg",
    "panelbg1", "panelbg2", "panelbg3", "pinTuUseSuccessed", "qiangHuaFailed", "qiangHuaSucceed",
    "recommendPlayer", "recycleExp", "recycleUpLevel", "redPacket", "redPoint", "redPoints", "refuseAll",
    "refuseJoin", "req_open", "rotateStop", "searchFriends", "sendHongbao", "sender", "senderActsInfo",
    "senderBaiHuData", "senderDanData", "senderData", "senderExpData", "senderGongXunData", "senderLinHunData",
    "senderPersonalBossDesp", "senderShopData", "senderTaskData", "senderWorldBossDesp", "setBtnEnable",
    "shop", "show", "showBg", "showBoxTips", "showBuff", "showEffect", "showItem", "showMore", "showOnline",
    "showRedPoint", "showSprite", "start", "startCom", "startGaiYun", "startGaiYunAction", "startHeCheng",
    "startHuiShow", "startLottery", "startOpenGeZi", "startQiangHua", "startRotate", "startSort", "startTime",
    "startYaoAction", "startYaoShaiZi", "stop", "successTransfer", "time_fresh", "updataSevenDay", "update",
    "updateAchieveWithId", "updateActTabs", "updateAwardList", "updateBossData", "updateBoxsState",
    "updateBtnHalo", "updateCheng", "updateChongZhiData", "updateClientShow", "updateDart",
    "updateDoubleCount", "updateDoubleExpCount", "updateFaBao", "updateGemBag", "updateGemOpenState",
    "updateGemShop", "updateGetRecord", "updateGongXun", "updateGongXunFly", "updateGuanWei", "updateHuWei",
    "updateJingCaiTabs", "updateKeKill", "updateLangYaData", "updateLangYaJingJi", "updateLeiChongData",
    "updateLevelJingJi", "updateLianHunData", "updateList", "updateListBtn", "updateListOnce",
    "updateLoginData", "updateLongXinData", "updateLongXinJingJi", "updateLotteryData", "updateLotteryRecord",
    "updateLxczData", "updateNewValue", "updateOnlineData", "updatePanel", "updatePersonalBossName",
    "updatePinTuData", "updateQiangGouData", "updateQiangHua", "updateQinDianTabs", "updateRankData",
    "updateReceive", "updateRechargeAwards", "updateRechargeData", "updateRechargeRankData", "updateRecord",
    "updateRedpoint", "updateRsCount", "updateRuiShouCount", "updateSczbData", "updateShenYiJingJi",
    "updateShowInfo", "updateShowItems", "updateTabRed", "updateTabRedDot", "updateTabRedShow",
    "updateTeHuiData", "updateTimesShow", "updateTipsValue", "updateTransfer", "updateUpgrade",
    "updateUpgradeGem", "updateWangChengData", "updateWorldBoss", "updateXiaoFeiData", "updateXunzhang",
    "updateYuTimes", "updateZhuanSheng", "updateczData", "updateljxfData", "updatereceiveBtn",
    "updateupdateSmsd", "updatexfData", "vipinfo", "worshipPanel",
};

// What a screen shows: every node's name, visibility and text, depth first.
std::string dump(const plat::Node& n) {
    std::string out = n.getName() + (n.isVisible() ? "+" : "-");
    if (auto* t = dynamic_cast<const plat::Text*>(&n)) out += "'" + t->getString() + "'";
    if (auto* b = dynamic_cast<const plat::Button*>(&n)) out += "'" + b->getTitleText() + "'";
    out += "[";
    for (const auto& c : n.getChildren()) out += dump(*c);
    return out + "]";
}

class KeptScreens : public npctest::NpcDialogs {
protected:
    // Every panel the manager keeps after closing, by the name that owns its screen.
    static std::vector<std::string> keptScreens() {
        std::vector<std::string> out;
        for (const auto& [name, row] : app::panel_all())
            if (row->module && !row->panel.noCache && row->panel.family.empty()) out.push_back(name);
        return out;
    }
    void replayEverything() {
        for (const char* type : kTypes)
            for (const char* cmd : kCmds)
                app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA,
                                              {{"type", type}, {"data", Value(plat::ValueMap{{"cmd", cmd}})}});
    }
};

TEST_F(KeptScreens, HiddenScreensIgnoreEveryReply) {
    const std::vector<std::string> kept = keptScreens();
    ASSERT_GT(kept.size(), 20u);
    // The cache keeps six: the screens go through in groups that it holds together.
    constexpr size_t kGroup = 6;
    size_t checked = 0;
    for (size_t first = 0; first < kept.size(); first += kGroup) {
        std::vector<std::pair<std::string, std::string>> hidden;  // name, what it shows
        for (size_t i = first; i < kept.size() && i < first + kGroup; ++i) {
            open(kept[i]);
            if (!isOpen(kept[i])) continue;  // a screen that refuses to open here
            close(kept[i]);
            step(2);
            auto container = panels().findByName(kept[i]);
            if (!container || container->isVisible()) continue;
            EXPECT_FALSE(app::screenOnShow(*container)) << kept[i];
            hidden.push_back({kept[i], dump(*container)});
        }
        wire();
        replayEverything();
        advance(6);  // past every spin, delay and lapse a reply could start
        EXPECT_EQ(wire(), std::vector<std::string>{});
        for (const auto& [name, before] : hidden) {
            auto container = panels().findByName(name);
            ASSERT_TRUE(container) << name;
            EXPECT_EQ(dump(*container), before) << name;
            ++checked;
        }
        close("all");
        step(2);
    }
    EXPECT_GT(checked, 20u);
}

// The links' name opens the treasure hunt's one screen: a draw line is stored once.
TEST_F(KeptScreens, BothNamesOfTheTreasureHuntOpenOneScreen) {
    open(app::PanelLottery::kOpen);
    close(app::PanelLottery::kOpen);
    open(app::PanelLottery::kOpenLink);
    EXPECT_TRUE(isOpen(app::PanelLottery::kOpen));
    EXPECT_FALSE(panels().findByName(app::PanelLottery::kOpenLink));
    close(app::PanelLottery::kOpenLink);
    EXPECT_FALSE(isOpen(app::PanelLottery::kOpen));
}

}  // namespace
}  // namespace kittest
