/*
 * Sorts the picture pieces of the bag into two lists of bag positions, `bagData` and
 * `huiShouData`, kept in the screen's view. Both tables are drawn from these lists, so a handler
 * changes the lists first and then calls `initLists`. Moves and "add all" stay on the client;
 * `recycle` alone sends a request, and `refresh` starts over from the bag afterwards. The view
 * holds the dialog weakly, and the table lookups go through that handle, so `open` must store it
 * before it fills the lists.
 */
#include "src/app/panels/companions/bosspic/bosspic_dialog_huishou.h"

#include "src/app/const.h"
#include "src/app/panels/companions/bosspic/PanelBossPictrue.h"
#include "src/app/panels/companions/bosspic/bosspic_page_lianhun.h"
#include "src/app/panels/companions/bosspic/bosspic_rules.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/widget_patches.h"
#include "src/app/world/game_items.h"

namespace app::bosspic_huishou {

namespace {

using Move = void (*)(PanelBossPictrue&, int);

void click(const plat::WidgetPtr& w, std::function<void()> action) {
    if (!w) return;
    w->setTouchEnabled(true);
    addClickEventListener(w, [action = std::move(action)](plat::Widget*) { action(); });
}

// Cell n of a list shows entry n: an item cell of that bag position whose double tap
// and tip-card button both move it; past the end the cell is left empty.
void fill(PanelBossPictrue& s, plat::Widget& copy, const std::vector<int>& list, int place, Move move) {
    const int n = UITableView::itemIndexOf(copy);
    auto self = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
    // Cell numbers start at 1 and list indexes at 0: with positions {4, 9}, cell 2 shows position
    // 9 and cell 3 is emptied.
    if (n < 1 || size_t(n) > list.size()) {
        copy.removeChildByName(UIItem::kCellName);
        return;
    }
    const int pos = list[size_t(n - 1)];
    auto act = [&s, pos, move] { move(s, pos); };
    UIItem::ItemCellParam p;
    p.parent = self;
    p.pos = pos;
    p.tipsType = Const::TIPS_TYPE::UPGRADE;
    p.enmuPos = place;
    p.doubleCall = act;
    p.customCallFunc = act;
    UIItem::getItem(p);
}

// Takes a pointer to the list member instead of the list itself, so the fill callback, which the
// table keeps, reads the list as it is when a cell is drawn.
void reload(PanelBossPictrue& s, const char* name, std::vector<int> PanelBossPictrue::View::*list, int place, Move move) {
    auto table = craft::find<UITableView>(s.view().huishou.lock(), name);
    if (!table) return;
    table->reloadData(kCells, [&s, list, place, move](plat::Widget& copy) { fill(s, copy, s.view().*list, place, move); });
    table->setSliderVisible(false);
}

// Drops what was chosen so far; a reopened dialog therefore starts with an empty right side.
void fromBag(PanelBossPictrue& s) {
    s.view().bagData = getPinTuPos();
    s.view().huiShouData.clear();
    initLists(s);
}

void build(PanelBossPictrue& s, const plat::WidgetPtr& dialog) {
    if (auto help = craft::find<plat::Widget>(dialog, "btnDesp"))
        bindHeldHelp(help, bosspic_lianhun::recycleHelp(), HelpClose::AlertLayer);
    // The handler is kept by a child of the dialog. A strong pointer in it would make the dialog
    // keep itself alive.
    std::weak_ptr<plat::Widget> weak = dialog;
    click(craft::find<plat::Widget>(dialog, "btnback"), [weak] {
        if (auto d = weak.lock()) d->setVisible(false);
    });
    click(craft::find<plat::Widget>(dialog, "btn_add"), [&s] { addAll(s); });
    click(craft::find<plat::Widget>(dialog, "btn_huishou"), [&s] { recycle(s); });
}

}  // namespace

std::vector<WidgetNeed> widgets() {
    return {{"panel_cheng", "Text"}, {"list_bag", "UITableView"}, {"list_shou", "UITableView"}, {"btn_add", "Button"},
            {"btn_huishou", "Button"}, {"btnDesp", "Text"}, {"btnback", "Button"},
            // The cells' model is outside the tree the binding walks.
            {"render", "", true}, {"imgBg", "", true}};
}

void open(PanelBossPictrue& s) {
    auto& v = s.view();
    auto dialog = v.huishou.lock();
    // Runs again if the earlier dialog has been destroyed, since the weak handle then locks to
    // null.
    if (!dialog) {
        dialog = s.loadPart("huishou", s.frame());
        if (!dialog) return;
        dialog->setLocalZOrder(kZOrder);
        dialog->setPosition({kX, kY});
        v.huishou = dialog;
        build(s, dialog);
    }
    dialog->setVisible(true);
    fromBag(s);
}

void refresh(PanelBossPictrue& s) {
    // A dialog that exists but is hidden is reset as well.
    if (s.view().huishou.lock()) fromBag(s);
}

void initLists(PanelBossPictrue& s) {
    reload(s, "list_bag", &PanelBossPictrue::View::bagData, kLeftPlace, moveFromBag);
    reload(s, "list_shou", &PanelBossPictrue::View::huiShouData, kRightPlace, moveFromShou);
}

void moveFromBag(PanelBossPictrue& s, int pos) {
    // With `bagData` {4, 7, 9}, moving 7 leaves {4, 9} and appends 7 to `huiShouData`. A position
    // no longer in the source list changes nothing, and no redraw follows.
    if (bosspic::move(s.view().bagData, s.view().huiShouData, pos)) initLists(s);
}

void moveFromShou(PanelBossPictrue& s, int pos) {
    if (bosspic::move(s.view().huiShouData, s.view().bagData, pos)) initLists(s);
}

void addAll(PanelBossPictrue& s) {
    s.view().bagData.clear();
    // Reads the bag afresh instead of appending what is left on the left side, so pieces already
    // chosen are not listed twice.
    s.view().huiShouData = getPinTuPos();
    initLists(s);
}

void recycle(PanelBossPictrue& s) {
    // The bag may have changed since the positions were chosen: only those that still
    // hold a picture piece go, each once.
    const std::vector<int> positions = bosspic::stillPieces(s.view().huiShouData);
    // The lists themselves are not changed here: they keep the choice until `refresh`, `open` or a
    // move.
    if (positions.empty()) return;
    plat::ValueList arr;
    for (int pos : positions) arr.emplace_back(pos);
    pushScript(PanelBossPictrue::kPath,
               {{"actionid", "startHuiShow"}, {"params", plat::ValueMap{{"posArr", plat::Value(std::move(arr))}}}});
}

}  // namespace app::bosspic_huishou
