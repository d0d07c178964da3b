/*
 * Shows the result of a defence with its pictures and award cells, and sends the award claim when
 * the card closes. initView chooses the pictures by the success flag but the hint, cells and
 * button caption by the awards list, so the two can differ. The button just closes the card;
 * closeCall builds the claim from the request kept in the instance.
 */
#include "src/app/tips/TipsDefendResult.h"

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

namespace {

using plat::Value;

// Used for the pictures and for the claim, so both judge success alike. A missing flag should be
// treated as a failed defence.
bool succeeded(const Value& param) { return param["success"].truthy(); }

}  // namespace

std::vector<WidgetNeed> TipsDefendResult::widgets() {
    return {{"tips_bg", "ImageView"},   {"word_defend_result", "ImageView"}, {"word_defend_failure_tips", ""},
            {"btn_confirm", "Button"},  {"award_icon1", ""},                  {"award_icon2", ""},
            {"award_icon3", ""}};
}

void TipsDefendResult::initView(TipsInstance& instance, const Value& request) {
    auto root = instance.xmlTips;
    if (!root) return;
    if (auto layer = UITipsManager::layer()) {
        // The card is centred across the tips layer and set at a fixed share of its height;
        // without a layer it stays where the layout put it.
        const plat::Size s = layer->getContentSize();
        root->setPosition({s.width / 2, s.height * kHeightShare});
    }
    const Value& param = request["param"];
    auto confirm = tips_parts::find<plat::Button>(instance, "btn_confirm");
    confirm->setTitleText("确定");
    // The handler keeps a copy of the request, not the instance, and closes the card by its key
    // together with that request.
    const Value own = instance.request;
    UIRedPoint::addUIPoint(confirm, [own](plat::Widget*, UIRedPoint::TouchType) { closeOwnTips(kKey, own); });
    auto title = tips_parts::find<plat::ImageView>(instance, "word_defend_result");
    auto background = tips_parts::find<plat::ImageView>(instance, "tips_bg");
    if (succeeded(param)) {
        title->setVisible(true);
        // Any type other than the text "sweep", a missing one included, shows the challenge title.
        const bool sweep = param["successType"].isString() && param["successType"].asString() == "sweep";
        // PLIST means the title is a frame name from a loaded sprite sheet, while the backgrounds
        // are loaded by file path.
        title->loadTexture(sweep ? "word_defend_success_sweep" : "word_defend_success_challenge",
                           plat::TextureResType::PLIST);
        background->loadTexture("needload/img_defend_success_bg.png");
    } else {
        title->setVisible(false);
        background->loadTexture("needload/img_defend_failure_bg.png");
    }
    const Value& awards = param["awards"];
    // A failed defence that still brings awards shows the cells and the claim caption, and a
    // success without awards shows the hint.
    const bool any = awards.isList() && awards.size() > 0;
    if (auto hint = tips_parts::find<plat::Widget>(instance, "word_defend_failure_tips")) hint->setVisible(!any);
    if (any) confirm->setTitleText("领取奖励");
    for (size_t i = 0; i < static_cast<size_t>(kAwards); ++i) {
        // Widget names count from 1 and the list from 0, so awards[0] goes to "award_icon1".
        auto cell = tips_parts::find<plat::Widget>(instance, "award_icon" + std::to_string(i + 1));
        if (!cell) continue;
        cell->setVisible(any);
        if (!any) continue;
        UIItem::ItemCellParam p;
        p.parent = cell;
        // With two awards the third cell is still visible and gets an item cell with just its
        // parent set. Awards beyond the number of cells are not shown.
        if (i < awards.size()) {
            const Value& a = awards[i];
            if (a["id"].isNumber()) p.typeId = a["id"].asInt();
            if (a["count"].isNumber()) p.num = Value(a["count"].asNumber());
        }
        UIItem::getItem(p);
    }
}

// The claim goes with every way the card ends: its button, a tap beside it, the
// server's close.
// The dialogs sit below the screens' request builder, so the body is a value written by
// the client's JSON writer; a field the card was not given is left out.
void TipsDefendResult::closeCall(TipsInstance& instance) {
    // The claim belongs here alone; sending it from the button as well would claim twice.
    if (!NetClient) return;
    const Value& param = instance.request["param"];
    Value body = Value::map();
    body.set("actionid", "getAward");
    // A sweep won at level 5 sends the action, "sweep" as awardType and 5 as level. After a
    // failure the body holds the action alone.
    if (succeeded(param)) {
        if (!param["successType"].isNil()) body.set("awardType", param["successType"]);
        if (!param["defendLevel"].isNil()) body.set("level", param["defendLevel"]);
    }
    NetClient->PushLuaTable(kScript, body.toJson());
}

}  // namespace app
