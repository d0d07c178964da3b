// The forge's strengthen page: one piece placed, the server's figures for its next level,
// the diamond toggle and the strengthen request, and the result effects.
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/forge/PanelDuanZao.h"
#include "src/app/panels/crafting/forge/forge_view.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

using forge_view::find;
using forge_view::kNormal;
using forge_view::kRed;

namespace {

constexpr int kGoldType = 40000003;
constexpr int kStars = 10;
// From this level on, drawQiangHua shows costs of 0, a full bar reading Max, and no strengthen
// button or diamond toggle.
constexpr double kMaxLevel = 10;
const plat::Vec2 kResultAt{278, 490};

plat::Value strengthenNotes() {
    plat::ValueList lines = {"<font color=#E7BA52 size=18>强化说明：</font>",
                             "<font color=#f1e8d0>1、强化需消耗金币和强化石</font>",
                             "<font color=#f1e8d0>2、强化失败不掉级，使用钻石可100%成功</font>"};
    return plat::Value(std::move(lines));
}

// Run when the page is built and again on each draw, so the label keeps its size and outline
// whichever format string the bar was last given.
void styleBarLabel(UILoadingBar& bar) {
    bar.setFontSize(15);
    bar.enableOutline(plat::Color4B(0x00, 0x00, 0x49, 255), 1);
}

// Stars lit for a level: its ones (floor, then modulo), all ten at 10 and 20, none below 0.
int litStars(double level) {
    if (level < 0) return 0;
    // The cap at 1e15 keeps the cast to long long in range for a huge level. As an example, 12.7
    // floors to 12 and lights 2 stars, 10 lights all ten, and 30 lights none because only 10 and
    // 20 are special cases.
    const long long n = static_cast<long long>(std::floor(std::min(level, 1e15)));
    if (n == 10 || n == 20) return kStars;
    return static_cast<int>(n % kStars);
}

void setFrame(const plat::WidgetPtr& root, const std::string& name, const std::string& frame) {
    if (auto img = find<plat::ImageView>(root, name)) img->loadTexture(frame, plat::TextureResType::PLIST);
}

// An invisible tap area that opens the tip card of an item type.
void tapArea(const plat::WidgetPtr& holder, std::optional<int> typeId) {
    if (!holder) return;
    UIItem::ItemCellParam p;
    p.parent = holder;
    p.typeId = typeId;
    p.num = 1;
    UIItem::getItem(p);
    auto cell = UIItem::cellOf(holder);
    if (!cell) return;
    // With no type there is nothing to describe, so the cell a former draw may have filled is
    // reset instead of keeping the old item's card.
    if (!typeId) {
        UIItem::resetCell(*cell);
        return;
    }
    // The cell is made transparent by opacity and only its children are set invisible; the cell
    // itself stays a visible widget, since it is the one that has to receive the tap.
    cell->setCascadeOpacityEnabled(true);
    cell->setOpacity(0);
    for (const auto& child : cell->getChildren()) child->setVisible(false);
}

}  // namespace

// Shows the page in place of the inheritance page. The layout is loaded and its buttons wired on
// the first call only; later calls make the same page visible again, so the handlers are not added
// a second time. If the load fails, nothing is stored and the next call tries again.
void PanelDuanZao::showStrengthenPage() {
    if (auto jc = inheritPage()) jc->setVisible(false);
    if (auto page = strengthenPage()) {
        page->setVisible(true);
    } else if ((page = loadPage("PanelDuanZao.qiangHua", "PanelDuanZao_qiangHua"))) {
        mState.xmlQH = page;
        auto bindButton = [&page](const char* name, std::function<void()> fn) {
            // A button the layout lacks is skipped. The page is captured by reference, which holds
            // because bindButton is called only within this block, while the tap handler itself
            // keeps just the moved function.
            if (auto w = find(page, name)) {
                w->setTouchEnabled(true);
                UIRedPoint::addUIPoint(w, [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) { fn(); });
            }
        };
        bindButton("btnOneKey", [this] { toggleVcion(); });
        bindButton("btnAutoVcion", [this] { toggleStone(); });
        bindButton("btnQh", [this] { pressQiangHua(); });
        util::asyncload(page, "img_dz_qh_bg", "needload/img_dz_bg.png", false);
        if (auto bar = find<UILoadingBar>(page, "bar")) styleBarLabel(*bar);
    }
    if (auto page = strengthenPage()) bindHeldHelp(find(page, "btnQhDesp"), strengthenNotes(), HelpClose::All);
}

// Returns the page to its unused state: no piece placed, both toggles off, no effect remembered.
// The page is detached before its reference is dropped, as it could not be reached through that
// reference afterwards.
void PanelDuanZao::clearStrengthenPage() {
    mState.curQhPos = kNoPos;
    mState.openVcion = mState.openStone = false;
    mState.fireworks.reset();
    if (auto page = strengthenPage()) page->removeFromParent();
    mState.xmlQH.reset();
}

// Puts the piece at a bag position on the page and asks the script for its figures. The labels are
// not touched here; drawQiangHua fills them from a reply. An empty position changes nothing, so
// the piece placed before stays the one pressQiangHua will send.
void PanelDuanZao::placeQiangHua(int pos) {
    auto page = strengthenPage();
    if (!page || !NetClient || !NetClient->getNetItem(pos)) return;
    if (auto holder = find(page, "iconEquip")) {
        UIItem::ItemCellParam p;
        p.parent = holder;
        p.pos = pos;
        p.iconType = Const::ICONTYPE::BAG;
        p.tipsType = Const::TIPS_TYPE::BAG;
        UIItem::getItem(p);
    }
    forge_view::send("curQiangHuaEquip", {{"pos", pos}});
    mState.curQhPos = pos;
}

// Redraws the whole page from one reply. The ordinary figures are written first and the top-level
// case then overwrites some of them, so the order of the two parts matters. A reply that cannot be
// read leaves the page as it was.
void PanelDuanZao::drawQiangHua(const Reply& r) {
    auto page = strengthenPage();
    auto d = forge::readQiangHua(r.data);
    if (!page || !d) return;
    tapArea(find(page, "icon1"), d->chipTypeId);
    tapArea(find(page, "icon2"), kGoldType);
    // Owning exactly the needed number counts as enough: 5 owned of 5 needed is normal, 4 of 5 is
    // red. The gold line below compares in the same way.
    forge_view::setText(page, "labNeedStone", forge::amountText(d->chipNum), d->ownNum >= d->chipNum ? kNormal : kRed);
    forge_view::setText(page, "labNeedMoney", forge::amountText(d->needMoney),
                        forge_view::payableGold() >= d->needMoney ? kNormal : kRed);
    forge_view::setText(page, "oneKeyDesp", "使用" + forge::amountText(d->needVcion) + "钻石100%成功率");
    forge_view::setText(page, "labOwnStone", "背包拥有强化石:" + forge::amountText(d->ownNum) + "个");
    const int lit = litStars(d->level);
    // Levels up to 10 light one kind of star and higher levels another, so level 3 and level 13
    // both light three stars but with different frames.
    const std::string litFrame = d->level <= 10 ? "img_duanzaoliang2" : "img_duanzaoliang3";
    for (int i = 1; i <= kStars; ++i) setFrame(page, "star" + std::to_string(i), i <= lit ? litFrame : "img_duanzaoliang1");
    // The stone pictured is the one for the next level: at 9 the next is 10 and gives stone_3, at
    // 10 it is 11 and gives stone_4.
    setFrame(page, "imgStone", d->level + 1 <= 10 ? "stone_3" : "stone_4");
    const bool max = d->level >= kMaxLevel;
    forge_view::setVisible(page, "btnOneKey", !max);
    forge_view::setVisible(page, "oneKeyDesp", !max);
    forge_view::setValueTexts(page, "labCurValue", d->curValues);
    forge_view::setValueTexts(page, "labNextValue", d->nextValues);
    // Shown again on each draw, because a former draw at the top level may have hidden it.
    forge_view::setVisible(page, "btnQh", true);
    auto bar = find<UILoadingBar>(page, "bar");
    if (max) {
        forge_view::setText(page, "labNeedStone", "0", kNormal);
        forge_view::setText(page, "labNeedMoney", "0", kNormal);
        forge_view::setVisible(page, "btnQh", false);
        if (bar) bar->setFormatString("Max"), bar->setPercent(100, 100);
    } else if (bar) {
        // Whole percent of the clamped chance; the small step keeps 0.29 at 29.
        const int percent = static_cast<int>(std::floor(d->winPro * 100 + 1e-9));
        bar->setFormatString("成功率:%d%%");
        bar->setPercent(percent, 100);
    }
    if (bar) {
        styleBarLabel(*bar);
        bar->setTextColor(plat::Color3B(0x30, 0xff, 0x00));
    }
}

// Flips the flag sent as flag1 by the next strengthen request; nothing is sent here. The button's
// bright style is the only sign of the state, so both change together.
void PanelDuanZao::toggleVcion() {
    mState.openVcion = !mState.openVcion;
    if (auto b = find(strengthenPage(), "btnOneKey"))
        b->setBrightStyle(mState.openVcion ? plat::Widget::BrightStyle::HIGHLIGHT : plat::Widget::BrightStyle::NORMAL);
}

void PanelDuanZao::toggleStone() {
    mState.openStone = !mState.openStone;
    if (auto b = find(strengthenPage(), "btnAutoVcion"))
        b->setBrightStyle(mState.openStone ? plat::Widget::BrightStyle::HIGHLIGHT : plat::Widget::BrightStyle::NORMAL);
}

// Needs a piece placed through placeQiangHua, otherwise the player gets a notice and nothing is
// sent. Both toggles go along as they stand and are not reset by the request.
void PanelDuanZao::pressQiangHua() {
    if (mState.curQhPos == kNoPos) {
        forge_view::notice("请先放入需要强化的装备");
        return;
    }
    forge_view::send("startQiangHua",
                     {{"pos", mState.curQhPos}, {"flag1", mState.openVcion}, {"flag2", mState.openStone}});
}

void PanelDuanZao::playResult(int effectId) {
    auto page = strengthenPage();
    if (!page) return;
    // The sprite of the last result is handed back for reuse, so a quick second result restarts it
    // in place. It is held weakly: once it has ended and left the page, lock gives null and a new
    // sprite is made.
    mState.fireworks = forge_view::playOnce(page, effectId, kResultAt, mState.fireworks.lock());
}

}  // namespace app
