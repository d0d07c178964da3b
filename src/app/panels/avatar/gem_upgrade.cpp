/*
 * Runs the gem page's upgrade box, from opening it to requesting the upgrade. A tap on
 * `btn_gem_upgrade` picks a groove, showGemUpgrade stores its position and asks for the figures,
 * and onGemUpgradeData fills the box from the reply. The shared state is `mView->gem`:
 * upgradeGemPos is 0 while the box is closed, which both the upgrade button and the reply handler
 * test. The price of the last reply is kept there too, so the automatic-payment check box can
 * redraw it without a request.
 */
#include "src/app/panels/avatar/gem_upgrade.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/panels/avatar/page_gem.h"
#include "src/app/ui/UIItem.h"

namespace app {

namespace avatar {

namespace {

constexpr size_t kMaxShownText = 64;

// A number in its short form, a text as sent (capped), anything else empty.
std::string shownText(const plat::Value& v) {
    if (v.isNumber()) return numText(v.asNumber());
    if (v.isString()) return v.asString().substr(0, kMaxShownText);
    return "";
}

}  // namespace

GemCount gemCountLine(const plat::Value& cur, const plat::Value& need) {
    // Absent or unreadable amounts count as 0. "3" against 5 gives "3/5" in the short colour;
    // equal amounts count as enough.
    const double have = numberOf(cur).value_or(0), needed = numberOf(need).value_or(0);
    return {numText(have) + "/" + numText(needed), have >= needed ? kGemEnough : kGemShort};
}

std::string needVcoinText(bool autoVcoin, const plat::Value& replaceVcion) {
    return "消耗钻石：" + (autoVcoin ? numText(numberOf(replaceVcion).value_or(0)) : std::string("0"));
}

std::vector<UpgradeAttr> upgradeAttrRows(const plat::Value& upgradeAttr) {
    std::vector<UpgradeAttr> rows;
    auto add = [&rows](const plat::Value& r) {
        // Entries that are not objects are skipped without using up a row, and entries beyond the
        // cap are dropped.
        if (!r.isMap() || rows.size() >= kMaxUpgradeAttrRows) return;
        rows.push_back({shownText(r["attr"]), shownText(r["from"]), shownText(r["to"])});
    };
    if (upgradeAttr.isMap()) add(upgradeAttr);
    else if (upgradeAttr.isList())
        for (const auto& r : upgradeAttr.asList()) add(r);
    return rows;
}

bool showsSecondAttrPair(const std::vector<UpgradeAttr>& rows) {
    return !rows.empty() && rows.front().attr.find("攻击") != std::string::npos;
}

// Walks the grooves in gemConf order and returns the first position whose gem can still rise;
// empty grooves and top-grade gems are passed over. 0 means none, so the caller opens nothing.
int firstUpgradableGroove(int equipPos) {
    if (!NetClient) return 0;
    for (const auto& g : gemConf()) {
        const int pos = equipPos - g.offset;
        const NetItem* item = NetClient->getNetItem(pos);
        if (item && item->mTypeID != 0 && !topGradeGem(item->mTypeID)) return pos;
    }
    return 0;
}

}  // namespace avatar

namespace {

constexpr const char kBox[] = "box_upgrade_gem";

// Splits 0xRRGGBB by shifting and keeping the low byte: 0xFF8000 gives 255, 128, 0, fully opaque.
plat::Color4B rgb(unsigned c) { return plat::Color4B(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255); }

void setCheckPicture(const plat::NodePtr& page, bool on) {
    if (auto box = avatar::find<plat::Button>(page, "btn_auto_vcoin"))
        box->loadTextureNormal(on ? "btn_checkbox_big_sel" : "btn_checkbox_big", plat::TextureResType::PLIST);
}

}  // namespace

// Without the box no handler is bound at all. The handlers read `mView->gem` when tapped, so they
// follow the equipment and groove chosen at that moment.
void PanelAvatar::initGemUpgradeBox(const plat::WidgetPtr& page) {
    auto box = avatar::find<plat::Widget>(page, kBox);
    if (!box) return;
    box->setVisible(false);
    // A tap anywhere on the box that no control takes closes it.
    avatar::onPress(page, kBox, [this] { hideGemUpgrade(); });
    avatar::onPress(page, "btn_gem_upgrade", [this] {
        if (const int pos = avatar::firstUpgradableGroove(mView->gem.mSelectedEquip)) showGemUpgrade(pos);
    });
    avatar::onPress(page, "btn_auto_vcoin", [this] {
        auto& s = mView->gem;
        s.autoVcoin = !s.autoVcoin;
        auto root = pageRoot("gem");
        setCheckPicture(root, s.autoVcoin);
        avatar::setText(root, "lbl_need_vcoin", avatar::needVcoinText(s.autoVcoin, s.replaceVcion));
    });
    avatar::onPress(page, "btn_upgrade_gem", [this] {
        const auto& s = mView->gem;
        // No groove is chosen while the box is closed, so there is nothing to request.
        if (s.upgradeGemPos == 0) return;
        avatar::sendAction(avatar::kGemShopPath, "upgradeGem", {{"gemPos", s.upgradeGemPos}, {"autoVcoin", s.autoVcoin}});
    });
}

void PanelAvatar::showGemUpgrade(int gemPos) {
    auto page = pageRoot("gem");
    auto box = avatar::find<plat::Widget>(page, kBox);
    if (!box) return;
    // Has to be set before a reply arrives, since onGemUpgradeData drops replies while it is 0.
    mView->gem.upgradeGemPos = gemPos;
    box->setVisible(true);
    avatar::sendAction(avatar::kGemShopPath, "updateUpgrade", {{"gemPos", gemPos}});
}

// Zeroing the position makes replies still on their way be ignored. Automatic payment is switched
// off with its picture and price text, so the next opening starts unchecked.
void PanelAvatar::hideGemUpgrade() {
    auto page = pageRoot("gem");
    auto& s = mView->gem;
    s.upgradeGemPos = 0;
    s.autoVcoin = false;
    setCheckPicture(page, false);
    avatar::setText(page, "lbl_need_vcoin", avatar::needVcoinText(false, s.replaceVcion));
    avatar::setVisible(page, kBox, false);
}

void PanelAvatar::onGemUpgradeData(const plat::Value& data) {
    auto page = pageRoot("gem");
    auto& s = mView->gem;
    if (!page || s.upgradeGemPos == 0) return;  // a late reply for a box already closed
    // Tested before any label is written: a top-grade needId closes the box instead of filling it.
    if (avatar::topGradeGem(avatar::intOf(data["needId"]))) {
        hideGemUpgrade();
        return;
    }
    const avatar::GemCount count = avatar::gemCountLine(data["curGem"], data["needGem"]);
    avatar::setText(page, "lbl_gem_count", count.text);
    if (auto label = avatar::find<plat::Text>(page, "lbl_gem_count")) label->setTextColor(rgb(count.colour));
    const plat::Value& next = data["nextGem"];
    avatar::setText(page, "lbl_next_gem_name", next["name"].isString() ? next["name"].asString() : "");
    if (auto cell = avatar::find<plat::Widget>(page, "item_next_gem")) {
        UIItem::ItemCellParam p;
        p.parent = cell;
        // Type 0 or an absent one leaves typeId unset, and the cell is then reset below so that
        // the gem of an earlier reply does not stay.
        if (const int type = avatar::intOf(next["typeId"])) p.typeId = type;
        UIItem::getItem(p);
        if (!p.typeId)
            if (auto c = UIItem::cellOf(cell)) UIItem::resetCell(*c);
    }
    const auto rows = avatar::upgradeAttrRows(data["upgradeAttr"]);
    // Runs over all the label rows, not just those received, so that a shorter reply blanks what
    // an earlier one wrote.
    for (size_t i = 0; i < avatar::kMaxUpgradeAttrRows; ++i) {
        const std::string n = std::to_string(i + 1);
        const avatar::UpgradeAttr row = i < rows.size() ? rows[i] : avatar::UpgradeAttr{};
        avatar::setText(page, "lbl_attr_name" + n, row.attr);
        avatar::setText(page, "lbl_attr_from" + n, row.from);
        avatar::setText(page, "lbl_attr_to" + n, row.to);
    }
    avatar::setVisible(page, "box_attr2", avatar::showsSecondAttrPair(rows));
    // Stored before the text is rebuilt, and reused when the check box is toggled.
    s.replaceVcion = data["replaceVcion"];
    avatar::setText(page, "lbl_need_vcoin", avatar::needVcoinText(s.autoVcoin, s.replaceVcion));
}

}  // namespace app
