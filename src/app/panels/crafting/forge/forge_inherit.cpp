// The forge's inherit page: a levelled source and an unlevelled target chosen from the
// grid, the server's cost and bonuses, the transfer request and its success.
#include "platform/ui/image_view.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/forge/PanelDuanZao.h"
#include "src/app/panels/crafting/forge/forge_view.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

using forge_view::find;
using forge_view::kNormal;
using forge_view::kRed;

namespace {

constexpr int kLoopEffect = 80087;
constexpr int kSuccessEffect = 50021;
const plat::Vec2 kLoopAt{320, 150};
const plat::Vec2 kSuccessAt{288, 417};
constexpr int kSourceTipPlace = 6;

plat::Value inheritNotes() {
    plat::ValueList lines = {"<font color=#E7BA52 size=18>继承说明：</font>",
                             "<font color=#f1e8d0>1、目标装备强化等级必须为0，原始装备强化等级需大于0</font>",
                             "<font color=#f1e8d0>2、强化转移不能转移注灵属性</font>",
                             "<font color=#f1e8d0>3、转移消耗金币或元宝</font>"};
    return plat::Value(std::move(lines));
}

// Calling getItem with just a parent is also how the grid draws its unfilled cells.
void emptyCell(const plat::WidgetPtr& holder) {
    if (!holder) return;
    UIItem::ItemCellParam p;
    p.parent = holder;
    UIItem::getItem(p);
}

}  // namespace

// An existing page is simply shown again; otherwise it is loaded and its button wired. The wiring
// sits in the load branch so that showing the same page again does not add a second listener,
// which would send the transfer twice for one press.
void PanelDuanZao::showInheritPage() {
    if (auto qh = strengthenPage()) qh->setVisible(false);
    auto page = inheritPage();
    if (page) {
        page->setVisible(true);
    } else if ((page = loadPage("PanelDuanZao.jiCheng", "PanelDuanZao_JiCheng"))) {
        // This pointer is weak; tabContent owns the page, so taking it off its parent is enough to
        // let it go.
        mState.xmlJC = page;
        if (auto b = find(page, "btnJC")) {
            b->setTouchEnabled(true);
            UIRedPoint::addUIPoint(b, [this](plat::Widget*, UIRedPoint::TouchType) { pressJiCheng(); });
        }
    }
    if (!page) return;
    util::addEffect(page, "spriteEffect", 4, kLoopEffect, util::EffectPos{kLoopAt.x, kLoopAt.y});
    bindHeldHelp(find(page, "btnJZDesp"), inheritNotes(), HelpClose::All);
    showFastBuy(false);
}

// Runs when the strengthen page is chosen. The slots must be emptied along with the page, because
// buildGrid reads oldPos to decide which pieces to list and pressJiCheng would otherwise still see
// a pair. The next visit loads a new page.
void PanelDuanZao::clearInheritPage() {
    if (auto page = inheritPage()) page->removeFromParent();
    mState.xmlJC.reset();
    mState.oldPos.reset(), mState.oldTypeid.reset(), mState.newPos.reset(), mState.newTypeid.reset();
}

void PanelDuanZao::placeJiCheng(int pos) {
    auto page = inheritPage();
    const NetItem* item = NetClient ? NetClient->getNetItem(pos) : nullptr;
    if (!page || !item) return;
    UIItem::ItemCellParam p;
    p.pos = pos;
    // The piece's level picks its slot: a level 7 piece becomes the source, a level 0 piece the
    // target. Both branches record position and type id together, so the pair sent later always
    // matches.
    if (item->mLevel > 0) {
        p.parent = find(page, "iconEquip");
        p.tipsType = Const::TIPS_TYPE::UPGRADE;
        p.enmuPos = kSourceTipPlace;
        // The source's tip gets clearSlots as its callback, which empties the target too and not
        // just the source.
        p.customCallFunc = [this] { clearSlots(); };
        mState.oldPos = pos, mState.oldTypeid = item->mTypeID, mState.qhLevel = item->mLevel;
        if (p.parent) UIItem::getItem(p);
        forge_view::send("curJiChengEquip", {{"pos", pos}});
        // The target's new bonuses depend on the source's level, so a target already in place has
        // to be asked about again with the level stored just above.
        if (mState.newPos) forge_view::send("reqNewLevelShow", {{"pos", *mState.newPos}, {"level", mState.qhLevel}});
    } else {
        p.parent = find(page, "targetEquip");
        p.iconType = Const::ICONTYPE::BAG;
        p.tipsType = Const::TIPS_TYPE::BAG;
        mState.newPos = pos, mState.newTypeid = item->mTypeID;
        if (p.parent) UIItem::getItem(p);
        forge_view::send("reqNewLevelShow", {{"pos", pos}, {"level", mState.qhLevel}});
    }
    // The rebuild comes after the slots are recorded: once a source is set, the grid changes from
    // levelled pieces to possible targets.
    buildGrid();
}

namespace {
// Steps 1 to 3 of clearing: the slots, the cost and the bonus labels.
void emptySlots(PanelDuanZao::State& s, const plat::WidgetPtr& page) {
    // State is reset before the page test, so the pair is forgotten even when there is no page
    // left to redraw.
    s.oldPos.reset(), s.oldTypeid.reset(), s.newPos.reset(), s.newTypeid.reset();
    if (!page) return;
    emptyCell(find(page, "iconEquip"));
    emptyCell(find(page, "targetEquip"));
    forge_view::setText(page, "labNeedMoney", "0", kNormal);
    forge_view::clearValueTexts(page, "labCurValue");
    forge_view::clearValueTexts(page, "labNextValue");
}
}  // namespace

// The grid is rebuilt after oldPos has been cleared, which brings the levelled pieces back for a
// new source.
void PanelDuanZao::clearSlots() {
    emptySlots(mState, inheritPage());
    buildGrid();
}

void PanelDuanZao::drawTransfer(const Reply& r) {
    auto page = inheritPage();
    auto d = forge::readTransfer(r.data);
    if (!page || !d) return;
    const bool goldOk = d->needMoney > 0 && forge_view::payableGold() >= d->needMoney;
    // The gold price is written first, and a diamond price above 0 then replaces it in the same
    // label. With needMoney 0, needVcion 50 and vcion 80, the label ends on the diamond price in
    // kNormal, beside the diamond icon and caption.
    forge_view::setText(page, "labNeedMoney", forge::amountText(d->needMoney), goldOk ? kNormal : kRed);
    const bool diamonds = d->needVcion > 0;
    if (auto icon = find<plat::ImageView>(page, "Image_23"))
        icon->loadTexture(diamonds ? "vcoin" : "coin", plat::TextureResType::PLIST);
    forge_view::setText(page, "Text_9", diamonds ? "消耗钻石" : "消耗金币");
    if (diamonds)
        forge_view::setText(page, "labNeedMoney", forge::amountText(d->needVcion),
                            d->vcion >= d->needVcion ? kNormal : kRed);
    forge_view::setValueTexts(page, "labCurValue", d->oldValues);
}

void PanelDuanZao::drawNewValue(const Reply& r) {
    auto page = inheritPage();
    if (!page) return;
    forge_view::setValueTexts(page, "labNextValue", forge::readNewValues(r.data));
}

void PanelDuanZao::pressJiCheng() {
    // The source is checked first, so with both slots empty the player is asked for the source
    // alone.
    if (!mState.oldPos) return forge_view::notice("请放入原始装备");
    if (!mState.newPos) return forge_view::notice("请放入新装备");
    forge::sendTransfer(forge::Sender::Forge, {*mState.oldPos, mState.oldTypeid.value_or(0), *mState.newPos,
                                               mState.newTypeid.value_or(0)});
}

void PanelDuanZao::onSuccessTransfer(const Reply& r) {
    // Read so that the push is settled whichever listener hears it first; the screen
    // empties its pair and plays the effect for every success, whoever asked.
    forge::successOf(r.event);
    // Without an inherit page there is nothing to empty, as clearInheritPage has already reset the
    // pair. The effect is played on the root, not on the page, so it appears whichever page is in
    // front.
    if (auto page = inheritPage()) emptySlots(mState, page);
    forge_view::playOnce(root(), kSuccessEffect, kSuccessAt);
}

}  // namespace app
