/*
 * Builds the page table and settings shared by the celebration and server-merge halls, then
 * connects server replies to the page functions. `hallConfig` runs first, inside the constructor,
 * and stores closures that call back into the hall when a page is built or chosen. Those steps
 * send requests, and the answers come back through the handlers set in `routePages`, which redraw
 * the page. One `merge` flag selects both the settings and the `Style`, so the two halls differ in
 * data and not in code paths.
 */
#include "src/app/panels/activities/celebration/PanelCelebrationAct.h"

#include "platform/ui/image_view.h"
#include "src/app/panels/activities/celebration/page_kit.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/rewards/rewards_kit.h"

namespace app {

using plat::Value;
namespace cel = celebration;

namespace {

inline constexpr const char kBg[] = "tabBg";

}  // namespace

// Runs while the base class is still unconstructed, so `self` may only be captured here, never
// dereferenced.
HallConfig PanelCelebrationAct::hallConfig(cel::Hall* self, bool merge) {
    HallConfig c;
    c.open = merge ? PanelHeQuAct::kOpen : kOpen;
    c.layout = kLayout;
    c.script = merge ? PanelHeQuAct::kScript : kScript;
    // One type per hall: both halls use the same command names, and the type is what tells their
    // replies apart.
    c.replyTypes = {merge ? PanelHeQuAct::kReplyType : kReplyType};
    c.tabListCmd = "updateQinDianTabs";
    c.askTabList = HallConfig::Ask::AtBuild;
    c.record = HallConfig::Record::ByKey;
    // The celebration hall records every filled cell and keeps the record across reloads;
    // the merge hall starts each reload afresh and records titled entries only.
    c.clearRecordOnReload = merge;
    c.recordUnnamed = !merge;
    c.redDots = merge ? HallConfig::RedDots::ByKeyShow : HallConfig::RedDots::None;
    c.defaultTab = HallConfig::DefaultTab::FirstRowWhileNone;
    c.defaultKey = "tabName4";
    c.reshow = merge ? HallConfig::Reshow::Nothing : HallConfig::Reshow::ChooseDefaultKey;
    c.outline = "outline(0e0600,1)";
    c.nameButtonsByKey = true;  // guides and red-dot locators find a tab by its key
    // Each step runs only once the hall is built, so `self` is set whenever one runs.
    auto build = [self](void (*fn)(cel::Hall&, const plat::WidgetPtr&)) {
        // Captures are by value because these helpers are locals of `hallConfig`, while the
        // returned step lives on in the page table.
        return [self, fn](const plat::WidgetPtr& page) { fn(*self, page); };
    };
    auto ask = [self](const char* action) { return [self, action](const plat::WidgetPtr&) { self->request(action); }; };
    auto returns = [self](const char* key) {
        return [self, key](const plat::WidgetPtr& page) { cel::chooseReturn(*self, key, page); };
    };
    const std::string bg = "needload/Celebration/";
    // Each row gives the tab key, the page key used by the update functions, the layout, the
    // background picture with the widget that takes it, then the build step and the choose step.
    // In row "tabName4" the request sits in the build slot, so choosing that tab again does not
    // send it from here. Rows "tabName8" and "tabName9" share one layout, and only the key handed
    // to `chooseReturn` separates them.
    c.pages = {
        {"tabName1", "ruishou", "PanelCelebrationAct_ruishou", bg + "img_ruishou_bg.jpg", kBg, build(cel::buildRuiShou),
         nullptr},
        {"tabName2", "chongzhi", "PanelCelebrationAct_chongzhi", bg + "img_chongzhi_bg.jpg", kBg,
         build(cel::buildChongZhi), ask("updateChongZhiData")},
        {"tabName3", "login", "PanelCelebrationAct_login", bg + "img_denglu_bg.jpg", kBg, build(cel::buildLogin),
         ask("updateLoginData")},
        {"tabName4", "doubleexp", "PanelCelebrationAct_doubleexp", bg + "img_shuangbei_bg.jpg", kBg,
         ask("updateDoubleCount"), nullptr},
        {"tabName5", "lottery", "PanelCelebrationAct_lottery", bg + "img_tanbao_bg.jpg", kBg, build(cel::buildLottery),
         nullptr},
        {"tabName6", "zhekou", "PanelCelebrationAct_zhekou", bg + "img_qianggou_bg.jpg", kBg, nullptr,
         ask("updateQiangGouData")},
        {"tabName7", "xiaofei", "PanelCelebrationAct_xiaofei", bg + "img_xiaofei_bg.jpg", kBg, nullptr,
         ask("updateXiaoFeiData")},
        {"tabName8", "langya", "PanelCelebrationAct_huikui", "", "", nullptr, returns("langya")},
        {"tabName9", "longxin", "PanelCelebrationAct_huikui", "", "", nullptr, returns("longxin")},
        {"tabName10", "sczb", "PanelCelebrationAct_sczb", bg + "img_sczb_bg.jpg", kBg, nullptr, ask("updateSczbData")},
        {"tabName11", "smsd", "PanelCelebrationAct_smsd", bg + "img_smsd_bg.jpg", kBg, nullptr, build(cel::chooseSmsd)},
    };
    return c;
}

// Adds the title picture to the frame's needs, since `tabListDrawn` looks it up as an ImageView.
std::vector<WidgetNeed> PanelCelebrationAct::widgets() {
    auto out = frameWidgets();
    out.push_back({"imgTitle", "ImageView"});
    return out;
}

PanelCelebrationAct::PanelCelebrationAct() : PanelCelebrationAct(false) {}

// `Hall` keeps the style as a reference, so what is passed here must outlive the panel; both
// functions return statics.
PanelCelebrationAct::PanelCelebrationAct(bool merge)
    : cel::Hall(hallConfig(this, merge), merge ? cel::mergeStyle() : cel::celebrationStyle()) {}

// Request and reply names often differ, so neither can be derived from the other: the "chongzhi"
// page asks with "updateChongZhiData" and is redrawn by "updateRechargeData".
void PanelCelebrationAct::routePages(ReplyRouter& router) {
    auto to = [this](void (*fn)(cel::Hall&, const Value&)) { return [this, fn](const Reply& r) { fn(*this, r.data); }; };
    auto count = [this](const char* key) { return [this, key](const Reply& r) { cel::onlyCount(*this, key, r.data); }; };
    auto returns = [this](const char* key) {
        return [this, key](const Reply& r) { cel::updateReturn(*this, key, r.data); };
    };
    router.on("updateRuiShouCount", count("ruishou"))
        .on("updateRechargeData", to(cel::updateChongZhi))
        .on("updateLoginData", to(cel::updateLogin))
        .on("updateDoubleExpCount", count("doubleexp"))
        .on("updateLotteryData", to(cel::updateLottery))
        .on("updateQiangGouData", to(cel::updateZheKou))
        .on("updateXiaoFeiData", [this](const Reply& r) { cel::updateXiaoFei(*this, "xiaofei", r.data); })
        .on("updateLangYaData", returns("langya"))
        .on("updateLongXinData", returns("longxin"))
        .on("updateWangChengData", to(cel::updateSczb))
        .on("updateupdateSmsd", to(cel::updateSmsd));
}

void PanelCelebrationAct::tabListDrawn(const Value& data) {
    auto r = root();
    auto title = r ? cel::kit::find<plat::ImageView>(r, "imgTitle") : nullptr;
    if (!title || !data["actType"].isNumber()) return;
    const double type = data["actType"].asNumber();
    // The server's `actType` picks the title, not the hall's `merge` flag: 1 loads "title", 2
    // loads "title_hf".
    if (type != 1 && type != 2) return;  // any other value leaves the title
    title->loadTexture(type == 1 ? "title" : "title_hf", plat::TextureResType::PLIST);
    title->setVisible(true);
}

}  // namespace app
