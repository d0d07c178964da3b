/*
 * Builds the rebirth page, sends its requests and draws the replies. `initPageReborn` loads the
 * layout, starts listening and only then sends its first request; `openPageReborn` sends another.
 * `onRebornData` sorts the replies by `cmd`: one kind goes to `redrawReborn`, the other replaces
 * the shop rows kept in `mView` and rebuilds the list from them. The drawing functions look the
 * page up again by name and return if it is not there, so a late reply does no harm.
 */
#include "src/app/panels/avatar/page_reborn.h"

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

// Each cast keeps the low byte: 0xB2A58B gives red 178, green 165 and blue 139, with alpha fixed
// at 255.
plat::Color4B rgb(unsigned c) { return plat::Color4B(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255); }

std::string figureOf(const plat::Value& v) { return avatar::numText(avatar::numberOf(v).value_or(0)); }

// A missing or non-numeric value becomes 0 before it is scaled, so the label shows a figure
// instead of keeping an old one.
std::string scaledOf(const plat::Value& v) {
    return std::to_string(avatar::scaled(plat::Value(avatar::numberOf(v).value_or(0)).asInt64()));
}

// A one-shot effect on its own sprite, removed when the run ends.
void playOnce(const plat::NodePtr& parent, int effectId) {
    if (!parent) return;
    // A burst of replies plays a few effects at once, not one per reply.
    int running = 0;
    // The effect id is the sprite's name, so counting children by name counts the runs in
    // progress. With four running, a fifth request is dropped.
    for (const auto& c : parent->getChildren()) running += c->getName() == std::to_string(effectId);
    if (running >= avatar::kMaxRunningEffects) return;
    auto sprite = plat::Sprite::create();
    sprite->setName(std::to_string(effectId));
    const plat::Size size = parent->getContentSize();
    sprite->setPosition({size.width / 2, size.height / 2});
    parent->addChild(sprite);
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, effectId, 4, 0);
    if (!anim) {
        // Without an animation there is no end step to remove the sprite, and a leftover would
        // count towards the limit on later calls.
        sprite->removeFromParent();
        return;
    }
    // The action belongs to the sprite, so its closure holds the sprite weakly to avoid a cycle.
    std::weak_ptr<plat::Sprite> weak = sprite;
    sprite->runAction(plat::Sequence::create({anim, plat::CallFunc::create([weak] {
                                                  if (auto s = weak.lock()) s->removeFromParent();
                                              })}));
}

}  // namespace

void PanelAvatar::initPageReborn() {
    auto page = loadPage("reborn", "PanelAvatar_reborn");
    if (!page) return;
    util::asyncload(page, "page_reborn_bg", "needload/page_reborn_bg.jpg", false);
    auto label = plat::TextBMFont::create("0", "fonts/img_zs_num.fnt");
    label->setName("zsLevel");
    if (auto anchor = avatar::findNode(page, "zs_level_pos")) {
        label->setPosition(anchor->getPosition());
        // The copied position is relative to the anchor's parent, so the label has to go under
        // that same parent to land on the spot. Without the anchor it goes straight onto the page
        // at its default position.
        anchor->getParentPtr()->addChild(label);
    } else {
        page->addChild(label);
    }
    mView->reborn.zsLevel = label;
    avatar::onPress(page, "btn_reborn", [] { avatar::sendAction(avatar::kRebornPath, "reqZhuanSheng", {{"params", plat::Value::map()}}); });
    avatar::onPress(page, "btn_convert", [] { avatar::sendAction(avatar::kRebornPath, "exchangeExp", {{"params", plat::Value::map()}}); });
    // The listener is in place before the request below goes out, so its reply cannot arrive
    // unheard.
    listen(page, EVENT_PUSH_PANEL_DATA, [this](const plat::Value& e) { onRebornData(e); });
    avatar::sendAction(avatar::kRebornPath, "reqDanData", {{"params", plat::Value::map()}});
}

void PanelAvatar::openPageReborn() { avatar::sendAction(avatar::kRebornPath, "reqZsData", {{"params", plat::Value::map()}}); }

// Events for other panels are dropped by `type` before anything is decoded, and a payload that
// does not decode to a map is dropped after it.
void PanelAvatar::onRebornData(const plat::Value& event) {
    if (event["type"].toString() != "PanelZhuanSheng") return;
    plat::Value data = avatar::decodeObject(event, "rebirth page");
    if (!data.isMap()) return;
    const std::string cmd = data["cmd"].isString() ? data["cmd"].asString() : "";
    if (cmd == "updateZhuanSheng") redrawReborn(data);
    else if (cmd == "senderShopData") {
        plat::Value rows = plat::Value::list();
        if (data["data"].isList())
            for (const auto& r : data["data"].asList()) {
                // The limit counts kept rows, not received ones, so entries that are not maps use
                // up no place. Of 120 maps the first 100 stay.
                if (rows.size() >= avatar::kMaxShopRows) break;
                if (r.isMap()) rows.push(r);
            }
        // Stored before the rebuild because the list's fill callback reads the rows from `mView`.
        // A reply without a list stores an empty one and so empties the shop.
        mView->reborn.shopData = rows;
        rebuildRebornShop();
    } else {
        plat::log::debug("rebirth page: reply " + cmd + " ignored");
    }
}

void PanelAvatar::redrawReborn(const plat::Value& d) {
    auto page = pageRoot("reborn");
    if (!page) return;
    avatar::setText(page, "lbl_need_exp", figureOf(d["needExp"]));
    avatar::setText(page, "lbl_need_level", figureOf(d["needLevel"]));
    // The needed item may arrive as text or as a number; text is shown as it is.
    avatar::setText(page, "lbl_need_cailiao", d["needItem"].isString() ? d["needItem"].asString() : figureOf(d["needItem"]));
    const double own = avatar::numberOf(d["ownExp"]).value_or(0), need = avatar::numberOf(d["needExp"]).value_or(0);
    avatar::setText(page, "lbl_cur_exp", avatar::numText(own));
    auto cur = avatar::find<plat::Text>(page, "lbl_cur_exp");
    auto button = avatar::findNode(page, "btn_reborn");
    // Both branches set colour and halo, so a reply that falls short undoes what an earlier,
    // sufficient one left behind.
    if (own >= need) {
        if (cur) cur->setTextColor(rgb(avatar::kExpMet));
        if (button) util::addHaloToButton(button->ref(), "btn_normal_light3");
    } else {
        if (cur) cur->setTextColor(rgb(avatar::kShortRed));
        if (button) util::removeHaloFromButton(button->ref());
    }
    const double level = avatar::numberOf(d["level"]).value_or(0);
    avatar::setText(page, "lbl_cur_level", avatar::numText(level));
    avatar::setText(page, "lbl_next_level", avatar::numText(level - 1));
    avatar::setText(page, "lbl_get_exp", figureOf(d["exchangeExp"]));
    avatar::setText(page, "lbl_need_money", figureOf(d["needMoney"]));
    avatar::setText(page, "lbl_times_remain", figureOf(d["yuTimes"]));
    static const std::pair<const char*, const char*> kFigures[] = {
        {"dc", "dcmax"}, {"ac", "acmax"}, {"sc", "scmax"}, {"mc", "mcmax"}, {"mac", "macmax"}};
    const int job = avatar::intOf(avatar::avatarAttr(Const::net_job));
    // Jobs other than the two tested read `dHp`.
    const char* hpField = job == Const::JOB_ZS ? "zHp" : job == Const::JOB_FS ? "fHp" : "dHp";
    for (const char* side : {"cur", "next"}) {
        // Label and field names are put together from the side: "cur" with "dc" fills lbl_cur_dc
        // from curData.dcmax. The five attribute figures are scaled, while the hit points below
        // are written unscaled.
        const plat::Value& figures = d[std::string(side) + "Data"];
        for (const auto& [label, field] : kFigures)
            avatar::setText(page, std::string("lbl_") + side + "_" + label, scaledOf(figures[field]));
        avatar::setText(page, std::string("lbl_") + side + "_maxhp", figureOf(figures[hpField]));
    }
    avatar::setText(mView->reborn.zsLevel, "zsLevel", figureOf(d["curLevel"]));
    // The effect hangs on the whole panel, not on the page, and is centred there by `playOnce`.
    if (d["up"].isBool() && d["up"].asBool()) playOnce(mView->xmlPanel, 50015);
}

void PanelAvatar::rebuildRebornShop() {
    auto page = pageRoot("reborn");
    auto list = avatar::find<UITableView>(page, "list_buy");
    if (!list) return;
    std::weak_ptr<AvatarView> weak = mView;
    list->reloadData(static_cast<int>(mView->reborn.shopData.size()), [weak](plat::Widget& copy) {
        auto v = weak.lock();
        const int index = UITableView::itemIndexOf(copy);
        // Item indices start at 1, so index 1 reads shopData[0]. The range is checked against the
        // current rows because the callback reads the stored list when a copy is filled, not a
        // snapshot taken at reload.
        if (!v || index < 1 || index > static_cast<int>(v->reborn.shopData.size())) return;
        const plat::Value row = v->reborn.shopData[index - 1];
        auto self = copy.self();
        avatar::setText(self, "lbl_name", row["name"].isString() ? row["name"].asString() : "");
        avatar::setText(self, "lbl_price", figureOf(row["money"]));
        if (auto icon = avatar::find<plat::Widget>(self, "icon")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = avatar::intOf(row["id"]);
            UIItem::getItem(p);
        }
        // Captured by value, so the button keeps buying the row it was filled with even after a
        // later reply replaces the stored rows.
        const plat::Value storeId = row["storeId"];
        avatar::onPress(self, "btn_buy", [storeId] {
            avatar::sendAction(avatar::kRebornPath, "danBuy", {{"params", plat::ValueMap{{"index", storeId}}}});
        });
    });
}

}  // namespace app
