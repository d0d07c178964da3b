/*
 * Draws a siege screen that is filled by a server reply. initView binds the layout, the buttons
 * and the reply handler; onPanelOpen then asks with cityPanel, and the panel reply goes to draw,
 * which sets the texts and passes one look per seat to drawSeat. Seats count from 1 in the widget
 * names and from 0 in mSeats, whose entries remember the weapon last drawn. The root is held
 * weakly, so a reply after the tree has gone draws nothing.
 */
#include "src/app/panels/events/castle/PanelImpericalCity.h"

#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
using events::find;

// The first entry of a list field; nil when the field is not a list or is too short.
Value entry(const Value& list, size_t i) { return list.isList() && list.size() >= i ? list.at1(i) : Value(); }

}  // namespace

std::vector<WidgetNeed> PanelImpericalCity::widgets() {
    std::vector<WidgetNeed> out = {{"panelbg", "ImageView"},     {"lbl_guild_name", "Text"}, {"lbl_open_time", "Text"},
                                   {"labbar", "Text"},           {"btn_info", ""},           {"Text_21", "Text"},
                                   {"btn_go_city", "Button"},    {"btnshacheng1", "Button"}, {"oneKeyDesp", "Text"}};
    for (int i = 1; i <= kSeats; ++i) {
        const std::string n = std::to_string(i);
        out.push_back({"innerlooks_" + n, ""});
        out.push_back({"img_xuweiyidai_" + n, "ImageView"});
        out.push_back({"lbl_name" + n, "Text"});
    }
    return out;
}

Value PanelImpericalCity::ruleLines() {
    return Value(plat::ValueList{
        Value("<font color=#E7BA52 size=18>王城战说明：</font>"),
        Value("<font color=#b2a58b><font color=#30ff00>摧毁雕像后</font>才能进入皇宫，<font "
              "color=#30ff00>21:00</font>活动结束时，占领皇宫的帮会获胜</font>")});
}

plat::NodePtr PanelImpericalCity::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // The remembered weapons belong to the sprites of an earlier tree. Kept, an equal weapon would
    // count as drawn already and the new tree's sprite would stay empty.
    mSeats = {};
    util::asyncload(root, "panelbg", "needload/img_imperical_bg.png");
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_go_city"), [](plat::Widget*, UIRedPoint::TouchType) {
        pushScript(kScript, {{"cmd", "deliver"}});
        // The screen closes at once, without waiting for an answer to deliver.
        events::closePanel(kOpen);
    });
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnshacheng1"), [](plat::Widget*, UIRedPoint::TouchType) {
        pushScript(kRewardScript, {{"actionid", "suipian2"}, {"params", plat::ValueMap{}}});
    });
    events::setText(root, "lbl_open_time", "");
    bindHeldHelp(find<plat::Widget>(root, "Text_21"), ruleLines(), HelpClose::AlertLayer);
    ReplyRouter(root, {"PanelImpericalCity"}).on("panel", [this](const Reply& r) { draw(r.data); });
    return root;
}

bool PanelImpericalCity::onPanelOpen(const Value&) {
    pushScript(kScript, {{"cmd", "cityPanel"}});
    return true;
}

// Time and guild keep their last text when their field is missing, but the seats are redrawn on
// each reply, so a reply without a seat's list empties that seat.
void PanelImpericalCity::draw(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    if (data.has("openTime")) events::setText(root, "lbl_open_time", events::shown(data["openTime"]));
    if (data.has("guildName")) events::setText(root, "lbl_guild_name", events::shown(data["guildName"]));
    // The guild's name stands above the seats' pictures.
    if (auto guild = find(root, "lbl_guild_name")) guild->setLocalZOrder(10);
    drawSeat(1, events::PlayerLook::from(entry(data["kingInfo"], 1)));
    drawSeat(2, events::PlayerLook::from(entry(data["ViceAdminInfo"], 1)));
    // Seats 3, 4 and 5 take entries 1, 2 and 3 of ViceInfo. Past the end of the list entry gives
    // nil, which reads as an empty look and clears the seat.
    for (int i = 3; i <= kSeats; ++i) drawSeat(i, events::PlayerLook::from(entry(data["ViceInfo"], i - 2)));
    events::setText(root, "labbar", "占领王城称霸天下");
}

void PanelImpericalCity::drawSeat(int i, const events::PlayerLook& look) {
    auto root = mRoot.lock();
    const std::string n = std::to_string(i);
    // The placeholder follows the name alone, whereas LookSeat decides by the look numbers whether
    // a figure is drawn.
    events::show(root, "img_xuweiyidai_" + n, !look.name);
    events::setText(root, "lbl_name" + n, look.name ? events::shown(Value(*look.name)) : "");
    mSeats[static_cast<size_t>(i - 1)].draw(find(root, "innerlooks_" + n), look);
}

}  // namespace app
