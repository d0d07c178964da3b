/*
 * Shows a list of cart grades with the current one marked, the figures for that cart and a fixed
 * rules text. Each opening asks the server for the data, and the "updateDart" reply fills the
 * labels and stores the grade. The refresh and start buttons only send an action; the screen
 * changes when a reply arrives.
 */
#include "src/app/panels/events/PanelDart.h"

#include "platform/ui/image_view.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"

namespace app {

namespace {

using plat::Value;
using events::find;

// Each request carries an empty "params" map beside its action.
void send(const char* action) {
    pushScript(PanelDart::kScript, {{"actionid", action}, {"params", Value::map()}});
}

// The action is kept as a bare pointer, so it must outlive the widget, as the string literals
// passed here do.
void bindSend(const plat::NodePtr& root, const char* name, const char* action) {
    UIRedPoint::addUIPoint(find<plat::Widget>(root, name), [action](plat::Widget*, UIRedPoint::TouchType) { send(action); });
}

}  // namespace

std::vector<WidgetNeed> PanelDart::widgets() {
    return {{"listDart", "UITableView"}, {"labTime", "Text"},  {"labAward", "Text"},        {"lanExp", "Text"},
            {"labMoney", "Text"},        {"labYuTimes", "Text"}, {"labDesp", "UIRichLabel"}, {"btnRefreshDart", "Button"},
            {"btnStartDart", "Button"},  {"render", "", true},   {"renderBg", "", true},     {"selectBg", "", true}};
}

// Puts each rule on its own coloured line and ends with the hint in red, without a trailing break.
std::string PanelDart::rulesText() {
    static const char* const lines[] = {
        "1.只有在押送镖车周围，镖车才会前进",   "2.押送的镖车被攻击后不会停止",
        "3.镖车被打碎会导致押送失败，获得部分奖励", "4.放弃押镖没有任何奖励",
        "5.押送成功后，可领取多倍奖励",         "6.打劫别人的镖车可以获得镖银奖励",
    };
    std::string text;
    for (const char* line : lines) text += std::string("<font color=#B2A58B>") + line + "</font><br>";
    text += "<font color=#FF3E3E>友情提示：当你被攻击时，可以向帮会或是好友求助！！！</font>";
    return text;
}

plat::NodePtr PanelDart::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    mCarts = find<UITableView>(root, "listDart");
    ReplyRouter(root, {"PanelDart"}).on("updateDart", [this](const Reply& r) { updateDart(r.data); });
    bindSend(root, "btnRefreshDart", "reqRefreshDart");
    bindSend(root, "btnStartDart", "reqStartDart");
    // Placeholders until the first reply. A screen that is kept and reopened shows its last
    // figures instead, since initView does not run again.
    for (const char* name : {"labTime", "labAward", "lanExp", "labMoney", "labYuTimes"}) events::setText(root, name, "--");
    drawCarts();
    if (auto rules = find<UIRichLabel>(root, "labDesp")) rules->setRichLabel(rulesText(), Value("PanelDartHelp"), 16.0f);
    return root;
}

// Sent at each opening, so a kept screen gets current data as well.
bool PanelDart::onPanelOpen(const Value&) {
    send("reqDartData");
    return true;
}

void PanelDart::updateDart(const Value& data) {
    auto root = mRoot.lock();
    const Value& cur = data["curData"];
    events::setText(root, "labTime", events::shown(cur["limitTime"]) + "分钟");
    events::setText(root, "labAward", events::shown(cur["awardDesp"]));
    events::setText(root, "lanExp", events::shown(cur["moneyNum"]));
    events::setText(root, "labMoney", events::shown(cur["expNum"]));
    events::setText(root, "labYuTimes", events::shown(data["yuTimes"]));
    const auto grade = events::wholeInt(cur["dartLev"]);
    // A grade outside 1 to kGrades, or none at all, is stored as 0. Rows count from 1, so 0 marks
    // no row.
    mGrade = grade && *grade >= 1 && *grade <= kGrades ? *grade : 0;
    drawCarts();
}

// Reloads all the rows even if only the grade changed, which also takes the mark off the old row.
// Called from initView as well, so the carts are visible before any reply.
void PanelDart::drawCarts() {
    auto carts = mCarts.lock();
    if (!carts) return;
    carts->reloadData(kGrades, [this](plat::Widget& cell) {
        const int i = UITableView::itemIndexOf(cell);
        if (i < 1 || i > kGrades) return;
        if (auto bg = find<plat::ImageView>(cell.self(), "renderBg"))
            bg->loadTexture("img_dart_" + std::to_string(i), plat::TextureResType::PLIST);
        // Set for each row, shown or hidden, so a reused cell does not keep an old mark.
        events::show(cell.self(), "selectBg", i == mGrade);
    });
    // The list takes no touches: the grade comes from the server and is not picked by tapping a
    // row.
    carts->setTouchEnabled(false);
}

}  // namespace app
