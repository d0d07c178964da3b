/*
 * Shows the soul data that the server sends and passes the player's presses on to it. `init`
 * builds the page once, keeps weak handles in the view and requests the data each time it is
 * called; `update` then writes the reply into the widgets. Nothing is computed ahead of the
 * server: level-up sends a request, and its result is seen when a reply reaches `update`. The
 * recycle and buy buttons hand over to their own dialogs.
 */
#include "src/app/panels/companions/bosspic/bosspic_page_lianhun.h"

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/animate.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/panels/companions/bosspic/PanelBossPictrue.h"
#include "src/app/panels/companions/bosspic/bosspic_dialog_buy.h"
#include "src/app/panels/companions/bosspic/bosspic_dialog_huishou.h"
#include "src/app/panels/companions/bosspic/bosspic_rules.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_items.h"

namespace app::bosspic_lianhun {

namespace {

using plat::Value;
// Pairs of label name and key in the reply's `dataTable`. `widgets` and `update` both walk this
// table, so a new figure needs one new pair here.
constexpr const char* kFigures[][2] = {{"labWg", "wgmax"}, {"labMg", "mgmax"}, {"labDg", "dgmax"}, {"labWf", "wfmax"},
                                       {"labMf", "mfmax"}};

// The line on gaining soul value is common to both help texts; the heading and the last line
// differ.
Value help(const char* heading, const char* second) {
    return Value(plat::ValueList{Value(std::string("<font color=#E7BA52 size=18>") + heading + "</font>"),
                                 Value("<font color=#f1e8d0>1、回收图片可以获得炼魂值</font>"),
                                 Value(std::string("<font color=#f1e8d0>") + second + "</font>")});
}

void send(const char* action) { pushScript(PanelBossPictrue::kPath, {{"actionid", action}, {"params", plat::ValueMap{}}}); }

// Plays an effect `times` times on a new sprite of the page, which then goes; a missing
// animation plays nothing.
void playOn(const plat::WidgetPtr& page, int effect, unsigned times, plat::Vec2 at) {
    if (!page) return;
    // Looked up before the sprite is created, so a missing animation leaves no empty sprite on the
    // page.
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, effect, 4, 4);
    if (!anim) return;
    auto sprite = plat::Sprite::create();
    sprite->setPosition(at);
    page->addChild(sprite);
    // The repeat is finite, so the sequence reaches `RemoveSelf` and the sprite cleans itself up;
    // no handle to it has to be stored.
    sprite->runAction(plat::Sequence::create(plat::Repeat::create(anim, times), plat::RemoveSelf::create()));
}


// Called once for each loaded page, from `init`; a second call on the same page would add another
// level label and another fire.
void build(PanelBossPictrue& s, const plat::WidgetPtr& page) {
    auto& v = s.view();
    if (auto mark = craft::find<plat::Widget>(page, "Image_240_18")) bindHeldHelp(mark, soulHelp(), HelpClose::AlertLayer);
    if (auto bar = craft::find<UILoadingBar>(s.root(), "linHunBar")) {
        v.lianHunBar = bar;
        // A starting fill of 20 out of 100, replaced by the real values in the first `update`.
        bar->setPercent(20, 100);
        bar->setFontSize(18);
        bar->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    }
    // The text "12" stands until a reply brings a valid level. The image holds glyphs of `kGlyphW`
    // by `kGlyphH` that begin at the character "0".
    auto level = plat::TextAtlas::create("12", kLevelFont, kGlyphW, kGlyphH, "0");
    level->setName("lianHunLev");
    level->setAnchorPoint({0.5f, 0.5f});
    level->setPosition({kLevelX, kLevelY});
    page->addChild(level);
    v.lianHunLev = level;
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(page, "btnShengJi"), [] { send("shengJiLianHun"); });
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(page, "btnHuiShou"), [&s] { bosspic_huishou::open(s); });
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(page, "btnBuyTu"), [&s] { bosspic_buy::clickBtnBuy(s); });
    playOn(page, kFireEffect, kFireTimes, {kFireX, kFireY});
}

}  // namespace

Value soulHelp() { return help("炼魂说明：", "2、升级炼魂等级可以获得属性加成"); }
Value recycleHelp() { return help("回收说明：", "2、越高级的图片获得的炼魂值越多"); }

std::vector<WidgetNeed> widgets() {
    std::vector<WidgetNeed> out = {{"linHunBar", "UILoadingBar"}, {"labHp", "Text"},    {"btnShengJi", "Button"},
                                   {"btnHuiShou", "Button"},      {"btnBuyTu", "Button"}, {"Image_240_18", "ImageView"}};
    for (const auto& f : kFigures) out.push_back({f[0], "Text"});
    return out;
}

plat::WidgetPtr init(PanelBossPictrue& s) {
    auto& v = s.view();
    auto page = v.lianhun.lock();
    if (!page) {
        page = s.loadPart("lianhun", s.frame());
        if (page) {
            v.lianhun = page;
            build(s, page);
        }
    } else {
        page->setVisible(true);
    }
    // Sent for a new page and a page shown again alike, so the figures are renewed at each
    // showing.
    send("reqLianHunData");
    return page;
}

void update(PanelBossPictrue& s, const Value& data) {
    auto page = s.view().lianhun.lock();
    // A reply can come when the page was never built or is already gone.
    if (!page) return;
    const int job = mainAvatarAttr(Const::net_job).asInt();
    const Value& table = data["dataTable"];
    if (table.isMap()) {
        for (const auto& f : kFigures)
            if (auto n = bosspic::scaled(table[f[1]], PanelBossPictrue::kFactor))
                craft::setText(page, f[0], std::to_string(*n));
        // Health has one key for each job, and only the `JOB_ZS` figure is multiplied by
        // `kFactor`; the other two are shown with factor 1. For any other job `hp` stays empty and
        // the label keeps its text.
        std::optional<long long> hp;
        if (job == Const::JOB_ZS) hp = bosspic::scaled(table["zhanhp"], PanelBossPictrue::kFactor);
        else if (job == Const::JOB_FS) hp = bosspic::scaled(table["fahp"], 1);
        else if (job == Const::JOB_DS) hp = bosspic::scaled(table["daohp"], 1);
        if (hp) craft::setText(page, "labHp", std::to_string(*hp));
    }
    // A level that is negative, fractional or no number keeps the one on show.
    if (auto level = bosspic::level(data["curLevel"]))
        if (auto label = s.view().lianHunLev.lock()) label->setString(std::to_string(*level));
    const double own = bosspic::loose(data["ownExp"]), need = bosspic::loose(data["needExp"]);
    if (auto bar = s.view().lianHunBar.lock()) bar->setPercent(own, need);
    auto up = craft::find<plat::Widget>(page, "btnShengJi");
    // The halo follows each reply: 120 of 100 lights the button, 80 of 100 clears a halo left from
    // before. It is only a hint, as the button sends its request with or without it.
    if (own >= need) util::addHaloToButton(up, "btn_normal_light3");
    else util::removeHaloFromButton(up);
    if (data["upSucceed"].truthy()) playOn(page, kUpEffect, 1, {kUpX, kUpY});
}

}  // namespace app::bosspic_lianhun
