/*
 * Sets up the festival hall from a page table that mixes layouts of the celebration hall with its
 * own, and routes replies of two types to the page functions. Most pages ask through the hall's
 * own script, while the wheel page talks to the wheel's script and is answered under the wheel's
 * type. Since both types arrive at one router, each handler is wrapped in a type check before it
 * touches a page. The closures stored at construction reach the hall only later, when a page is
 * built or chosen.
 */
#include "src/app/panels/activities/celebration/PanelJingCaiAct.h"

#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"

namespace app {

using plat::Value;
namespace cel = celebration;

namespace {

// Rich text for the rule tips of the "cz" and "xf" pages; `rule` keeps only pointers to these
// arrays, which is sound because they have static storage.
const char kCzTitle[] = "<font color=#E7BA52 size=18>累计充值说明：</font>";
const char kCzLine[] = "<font color=#f1e8d0>活动期间，累计充值钻石达到指定档次可领取对应奖励</font>";
const char kXfTitle[] = "<font color=#E7BA52 size=18>累计消费说明：</font>";
const char kXfLine[] = "<font color=#f1e8d0>活动期间，累计消费钻石达到指定档次可领取对应奖励</font>";

}  // namespace

HallConfig PanelJingCaiAct::hallConfig(cel::Hall* self) {
    HallConfig c;
    c.open = kOpen;
    c.layout = kLayout;
    c.script = kScript;
    // Subscribes to the wheel's replies as well; without the second type the "zp" page would get
    // no answers.
    c.replyTypes = {kReplyType, cel::kWheelType};
    c.tabListCmd = "updateJingCaiTabs";
    c.askTabList = HallConfig::Ask::AtEveryOpening;
    c.record = HallConfig::Record::ByKey;
    c.clearRecordOnReload = true;
    c.redDots = HallConfig::RedDots::ByKeyShow;
    c.defaultTab = HallConfig::DefaultTab::KeyEachReload;
    c.defaultKey = "tabName4";
    c.reshow = HallConfig::Reshow::Nothing;
    c.outline = "outline(000000,1)";
    c.captionColors = {{195, 173, 136}, {253, 223, 174}};
    c.hideDotOnFill = true;
    auto build = [self](void (*fn)(cel::Hall&, const plat::WidgetPtr&)) {
        return [self, fn](const plat::WidgetPtr& page) { fn(*self, page); };
    };
    auto ask = [self](const char* action) { return [self, action](const plat::WidgetPtr&) { self->request(action); }; };
    auto returns = [self](const char* key) {
        return [self, key](const plat::WidgetPtr& page) { cel::chooseReturn(*self, key, page); };
    };
    // Needs no `self`, because `buildRuleTip` works on the page alone.
    auto rule = [](const char* title, const char* line) {
        return [title, line](const plat::WidgetPtr& page) { cel::buildRuleTip(page, title, line); };
    };
    const std::string bg = "needload/Celebration/";
    // Same column order as the celebration hall's table. Here "tabName4" asks in the choose slot,
    // so its count is requested again at each choice. The last row calls `pushScript` directly,
    // because `self->request` would not address the wheel's script.
    c.pages = {
        {"tabName1", "ruishou", "PanelCelebrationAct_ruishou", bg + "img_ruishou_bg.jpg", "tabBg",
         build(cel::buildRuiShou), ask("updateRsCount")},
        {"tabName2", "cz", "PanelJingCaiAct_cz", "", "", rule(kCzTitle, kCzLine), ask("updateChongZhiData")},
        {"tabName3", "xf", "PanelJingCaiAct_xf", "", "", rule(kXfTitle, kXfLine), ask("updateljxfData")},
        {"tabName4", "doubleexp", "PanelCelebrationAct_doubleexp", bg + "img_shuangbei_bg.jpg", "tabBg", nullptr,
         ask("updateDoubleCount")},
        {"tabName5", "lottery", "PanelCelebrationAct_lottery", bg + "img_tanbao_bg.jpg", "tabBg",
         build(cel::buildLottery), ask("updateLotteryData")},
        {"tabName6", "zhekou", "PanelCelebrationAct_zhekou", bg + "img_qianggou_bg.jpg", "tabBg", nullptr,
         ask("updateQiangGouData")},
        {"tabName7", "xiaofei", "PanelJingCaiAct_xiaofei", "needload/img_jingcai_czrank.png", "tabBg", nullptr,
         ask("updateRechargeData")},
        {"tabName8", "langya", "PanelJingCaiAct_huikui", "", "", nullptr, returns("langya")},
        {"tabName9", "longxin", "PanelJingCaiAct_huikui", "", "", nullptr, returns("longxin")},
        {"tabName10", "zp", "PanelJingCaiAct_zp", "needload/img_zp_bg.jpg", "img_bg", build(cel::buildWheel),
         [](const plat::WidgetPtr&) { pushScript(cel::kWheelScript, {{"actionid", "updateYuTimes"}}); }},
    };
    return c;
}

// `this` is only stored in the closures at this point, as the base is not built yet.
PanelJingCaiAct::PanelJingCaiAct() : cel::Hall(hallConfig(this), cel::festivalStyle()) {}

void PanelJingCaiAct::routePages(ReplyRouter& router) {
    // Both reply types come through one router: each handler takes only its own type.
    auto of = [](const char* type, std::function<void(const Value&)> fn) {
        // A reply of the other type is dropped silently. For example, "updateYuTimes" arriving
        // under "PanelJingCaiAct" does nothing, while under "PanelZhuanPan" it reaches
        // `onWheelReply`.
        return [type, fn = std::move(fn)](const Reply& r) {
            if (r.type == type) fn(r.data);
        };
    };
    // `of` is borrowed by reference only while the routes are being set up; the handler it returns
    // holds its own copies and no reference to this function's locals.
    auto page = [this, &of](void (*fn)(cel::Hall&, const Value&)) {
        return of(kReplyType, [this, fn](const Value& d) { fn(*this, d); });
    };
    auto count = [this, &of](const char* key) {
        return of(kReplyType, [this, key](const Value& d) { cel::onlyCount(*this, key, d); });
    };
    auto returns = [this, &of](const char* key) {
        return of(kReplyType, [this, key](const Value& d) { cel::updateReturn(*this, key, d); });
    };
    // The cumulative pages share one update function: true means recharge ("cz"), false means
    // spending ("xf").
    router.on("updateRuiShouCount", count("ruishou"))
        .on("updateczData", of(kReplyType, [this](const Value& d) { cel::updateCumulative(*this, true, d); }))
        .on("updatexfData", of(kReplyType, [this](const Value& d) { cel::updateCumulative(*this, false, d); }))
        .on("updateDoubleExpCount", count("doubleexp"))
        .on("updateLotteryData", page(cel::updateLottery))
        .on("updateQiangGouData", page(cel::updateZheKou))
        .on("updateRechargeRankData", of(kReplyType, [this](const Value& d) { cel::updateXiaoFei(*this, "xiaofei", d); }))
        .on("updateLangYaData", returns("langya"))
        .on("updateLongXinData", returns("longxin"));
    // The five wheel commands share one handler, which is told the command by name. `cmd` is
    // copied into each closure and points to a literal, so it stays valid after the loop.
    for (const char* cmd : {"updateRecord", "updateShowItems", "startRotate", "updateYuTimes", "openStartBtn"})
        router.on(cmd, of(cel::kWheelType, [this, cmd](const Value& d) { cel::onWheelReply(*this, cmd, d); }));
}

}  // namespace app
