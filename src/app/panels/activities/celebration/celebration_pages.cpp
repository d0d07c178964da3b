/*
 * Supplies the data by which the three halls differ: one lazily built `Style` per hall and the
 * list of widgets each page layout must contain. It also hooks the hall's build to the item
 * definition event, so that names arriving late can be filled in. Values in the styles and in the
 * widget lists depend on each other, so a change to one usually needs a matching change in the
 * other.
 */
#include "src/app/panels/activities/celebration/celebration_pages.h"

#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"

namespace app::celebration {

namespace {

// Numbering starts at 1 and includes `n`: prefix "icon" with 4 gives "icon1" to "icon4".
void numbered(std::vector<WidgetNeed>& out, const std::string& prefix, int n, const char* kind = "") {
    for (int i = 1; i <= n; ++i) out.push_back({prefix + std::to_string(i), kind});
}

}  // namespace

plat::NodePtr Hall::initView(const plat::Value& extend) {
    // The frame comes first because the listener is attached to the root it returns; with no root
    // or no net client, the hall goes on without late names.
    auto root = ActivityHall::initView(extend);
    if (root && NetClient)
        EventProxy(NetClient, root).addEventListener(EVENT_NOTIFY_GETITEMDESP,
                                                     [this](const plat::Value& e) { onDefinition(*this, e); });
    return root;
}

// The celebration hall is the baseline: it uses the defaults in `Style` unchanged, so editing a
// default also changes the other halls wherever they don't override it.
const Style& celebrationStyle() {
    static const Style s;
    return s;
}

const Style& mergeStyle() {
    // Built once, on first call, and kept for the program's life, as halls hold a reference to it.
    static const Style s = [] {
        Style m;
        m.chongzhiHalo = "btn_normal_light13";
        m.loginHalo = false;
        m.digitGlyph = {13, 19};
        m.digitAt = {143, 144};
        m.returnGate = true;
        m.langyaSlider = true;
        m.alwaysScroll = true;
        m.sczbClaims = false;
        m.smsdZeroShowsZero = true;
        m.smsdBuyDisabled = true;
        return m;
    }();
    return s;
}

// Leaves the login, siege and mystery-shop fields at their defaults, since the festival's page
// table has no such pages.
const Style& festivalStyle() {
    static const Style s = [] {
        Style f;
        f.count.notStarted = "活动暂未开始";
        f.askEveryChoice = true;
        f.zhekouNameFromDef = true;
        f.digitGlyph = {13, 19};
        f.digitAt = {143, 144};
        f.returnGate = true;
        f.langyaSlider = true;
        f.longxinSlider = true;
        f.alwaysScroll = true;
        f.returnHintOnReply = true;
        f.returnVerb = "获取";
        // Must match the hint label that `pageWidgets` lists for "PanelJingCaiAct_huikui", which
        // differs from the celebration one in its capital L.
        f.hintWidget = "LabDesp";
        f.langyaHint = "温馨提示：活动期间内获取相应狼牙碎片后，可领取狼牙碎片";
        f.longxinHint = "温馨提示：活动期间内获取相应龙心碎片后，可领取龙心碎片";
        // Goes with the 4 cells per place that `pageWidgets` requires of the festival ranking
        // layout.
        f.xiaofeiCells = 4;
        f.xiaofeiCaption = "已充值钻石：";
        f.xiaofeiThreshold = "充值满20万钻石";
        return f;
    }();
    return s;
}

std::vector<WidgetNeed> pageWidgets(const std::string& l) {
    std::vector<WidgetNeed> out;
    // True only when the name starts with the prefix, as `rfind` from position 0 cannot match
    // further in.
    const bool celebration = l.rfind("PanelCelebrationAct_", 0) == 0;
    if (celebration) out.push_back({"labCount", "Text"});
    if (l == "PanelCelebrationAct_ruishou") {
        out.push_back({"btnVcion", "Button"});
    } else if (l == "PanelCelebrationAct_chongzhi") {
        out.insert(out.end(), {{"btnChongZhi", "Button"}, {"btnLing", "Button"}, {"imgYLQ", "ImageView"}});
        numbered(out, "icon", 6);
    } else if (l == "PanelCelebrationAct_login") {
        out.insert(out.end(), {{"btnLing", "Button"}, {"imgYLQ", "ImageView"}});
        numbered(out, "icon", 5);
    } else if (l == "PanelCelebrationAct_lottery") {
        out.push_back({"btnLottery", "Button"});
        numbered(out, "icon", 4);
    } else if (l == "PanelCelebrationAct_zhekou") {
        out.push_back({"zkList", "UITableView"});
    } else if (l == "PanelCelebrationAct_xiaofei" || l == "PanelJingCaiAct_xiaofei") {
        const int cells = celebration ? 3 : 4;
        out.insert(out.end(), {{"labMyRank", "Text"}, {"labMyXiaoFei", "Text"}});
        if (!celebration) out.insert(out.end(), {{"labCount", "Text"}, {"labName1_0_0_1", "Text"}});
        numbered(out, "labName", 3, "Text");
        numbered(out, "img", 3);
        // Names are place, then cell: with 3 cells, place 2 gives "icon2_1" to "icon2_3", so the
        // layouts need 9 or 12 icons in total.
        for (int p = 1; p <= 3; ++p) numbered(out, "icon" + std::to_string(p) + "_", cells);
    } else if (l == "PanelCelebrationAct_huikui" || l == "PanelJingCaiAct_huikui") {
        out.push_back({"awardsList", "UITableView"});
        out.push_back({celebration ? "labDesp" : "LabDesp", "Text"});
        if (celebration) out.push_back({"imgTitleBg", "ImageView"});
        else out.insert(out.end(), {{"labCount", "Text"}, {"labDesp2", "Text"}});
    } else if (l == "PanelCelebrationAct_sczb") {
        out.push_back({"cityList", "UITableView"});
    } else if (l == "PanelCelebrationAct_smsd") {
        out.insert(out.end(), {{"cityList", "UITableView"}, {"labDesp2", "Text"}, {"Button_3", "Button"}});
    } else if (l == "PanelJingCaiAct_cz" || l == "PanelJingCaiAct_xf") {
        out.insert(out.end(), {{"list_daily", "UITableView"}, {"labCount", "Text"}, {"Button_ask", ""}});
    } else if (l == "PanelJingCaiAct_zp") {
        out.insert(out.end(), {{"img_bg", "ImageView"}, {"btnGet", "Button"}, {"boxPoint", ""}, {"worldList", "ListView"},
                               {"btn_ten", "Button"}, {"labYuTimes", "Text"}, {"btnChongZhi", "Button"},
                               {"labCount", "Text"}});
        numbered(out, "icon", 10);
    }
    // A layout without a branch is no error: "PanelCelebrationAct_doubleexp" returns just
    // "labCount", and an unknown name outside that prefix returns an empty list.
    return out;
}

}  // namespace app::celebration
