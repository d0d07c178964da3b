/*
 * Queries, shows and buys other players' listings, with all filters and the choice kept in the
 * shell's View. The class, job and level handlers store their value there and go through
 * resetBuyParam, which drops the choice and sends the request; a keyword is just stored and goes
 * out with the next request. The answer returns as EVENT_CONSIGN_LIST to onList, which replaces
 * the listings, moves the choice to its new row and redraws the table. initPageBuy must run before
 * openPageBuy, as it subscribes to the answer that openPageBuy asks for.
 */
#include "src/app/panels/social/consign/consign_page_buy.h"

#include <array>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_items.h"

namespace app::consign_buy {

namespace view = guild_view;

namespace {

// The position in this array is the class number sent in the query: btn_filter_drug, at index 2,
// asks for class 2. Reordering the names changes what the buttons request.
constexpr std::array<const char*, 5> kTypeButtons = {"btn_filter_all", "btn_filter_equip", "btn_filter_drug",
                                                     "btn_filter_material", "btn_filter_other"};
struct Band {
    const char* widget;
    int band;
};
// The numbers do not follow the button names: the fourth button carries 0, the value buyLevelLimit
// also starts with.
constexpr std::array<Band, 4> kBands = {{{"btn_filter_level1", 1}, {"btn_filter_level2", 2},
                                         {"btn_filter_level3", 3}, {"btn_filter_level4", 0}}};

void setLook(const plat::WidgetPtr& w, bool highlighted) {
    if (w) w->setBrightStyle(highlighted ? plat::Widget::BrightStyle::HIGHLIGHT : plat::Widget::BrightStyle::NORMAL);
}

UITableViewPtr list(PanelConsign& shell) { return view::find<UITableView>(shell.page("buy"), "list_buy"); }

// Read at the press: a job the avatar does not report counts as none.
int playerJob() {
    auto job = mainAvatarAttr(Const::net_job).toNumber();
    return job ? int(*job) : 0;
}

// Repaints all the type buttons so that the one lit before goes dark, and stores the type before
// resetBuyParam, because the request reads it from the View.
void chooseType(PanelConsign& shell, int type) {
    auto p = shell.page("buy");
    for (size_t i = 0; i < kTypeButtons.size(); ++i) setLook(view::find(p, kTypeButtons[i]), int(i) == type);
    shell.view().buyFilterType = type;
    resetBuyParam(shell);
}

void toggleJob(PanelConsign& shell) {
    auto& v = shell.view();
    // With the filter off this takes the avatar's job, with it on 0. If playerJob gives 0 the
    // filter stays off and the button unlit, but the query still goes out.
    v.buyFilterJob = v.buyFilterJob == 0 ? playerJob() : 0;
    setLook(view::find(shell.page("buy"), "btn_only_career"), v.buyFilterJob != 0);
    resetBuyParam(shell);
}

void showDropDown(PanelConsign& shell, bool open) {
    auto p = shell.page("buy");
    shell.view().showFilterLv = open;
    view::setVisible(p, "box_filter_level", open);
    if (auto toggle = view::find<plat::Button>(p, "btn_pull_down")) {
        const char* look = open ? "btn_pull_up" : "btn_pull_down";
        toggle->loadTextureNormal(look, plat::TextureResType::PLIST);
        toggle->loadTexturePressed(look, plat::TextureResType::PLIST);
    }
}

void chooseBand(PanelConsign& shell, const Band& b) {
    auto p = shell.page("buy");
    if (auto button = view::find<plat::Button>(p, b.widget)) view::setText(p, "lbl_filter_level_value", button->getTitleText());
    shell.view().buyLevelLimit = b.band;
    showDropDown(shell, false);
    resetBuyParam(shell);
}

// Touches the row only if the table hands out a model for it; fillRow sets the frame from
// mSelectedItemIndex whenever a row is filled.
void setFrame(PanelConsign& shell, int index, bool on) {
    auto l = list(shell);
    if (auto row = l ? l->getModelByIndex(index) : nullptr) view::setVisible(row, "img_selected_box", on);
}

void fillRow(PanelConsign& shell, plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    const auto& rows = shell.view().buyConsignItems;
    // Table rows count from 1 and the vector from 0, so row 3 reads rows[2].
    if (index < 1 || index > int(rows.size())) return;
    const consign::Listing& l = rows[size_t(index - 1)];
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    PanelConsign::fillListingRow(self, l);
    if (auto bg = view::find(self, "img_item_bg")) bg->setTouchEnabled(false);  // the row takes the tap
    view::setVisible(self, "img_selected_box", index == shell.view().mSelectedItemIndex);
    // The lambda holds the shell by reference, so it first asks whether the panel's root widget
    // still lives; once that is gone the tap must not reach the shell. The page's other callbacks
    // use the same guard.
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    view::onTap(self, [&shell, alive, index] {
        if (!alive.expired()) chooseRow(shell, index);
    });
}

void reload(PanelConsign& shell) {
    auto l = list(shell);
    if (!l) return;
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    l->reloadData(int(shell.view().buyConsignItems.size()), [&shell, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(shell, cell);
    }, false);
}

// The choice after a new answer: kept on the row that now holds its listing, else cleared.
void followChoice(PanelConsign::View& v) {
    if (v.buyItemSeedId < 0) {
        v.mSelectedItemIndex = consign::kNoRow;
        return;
    }
    // Searches by seed, since a listing's place can change between answers: the chosen seed found
    // at i = 4 gives row 5, wherever it stood before. If it is not found, seed and row are cleared
    // together, and buy then sends nothing.
    for (size_t i = 0; i < v.buyConsignItems.size(); ++i)
        if (v.buyConsignItems[i].seedId == v.buyItemSeedId) {
            v.mSelectedItemIndex = int(i) + 1;
            return;
        }
    v.buyItemSeedId = consign::kNoSeed;
    v.mSelectedItemIndex = consign::kNoRow;
}

void makeKeywordBox(PanelConsign& shell, const plat::WidgetPtr& page) {
    util::AttachedEditBoxParams e;
    e.parent = view::find(page, "img_editbox_key");
    e.bindLabel = view::find<plat::Text>(page, "lbl_filter_key");
    e.fontSize = 20;
    // The callback has to exist before the box it writes to, so it gets a shared slot that is
    // filled once the box is made. The slot is weak, so a box that stores this callback does not
    // keep itself alive through it.
    auto holder = std::make_shared<std::weak_ptr<plat::EditBox>>();
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    e.endCallFunc = [&shell, alive, holder](const std::string& text) {
        if (alive.expired()) return;
        shell.view().buyFilterKey = text;
        if (auto box = holder->lock()) box->setText(text);  // the keyword stays in view
    };
    auto box = util::newCustomEditBox(e);
    if (!box) return;
    box->setName("edit_filter_key");
    *holder = box;
    if (e.bindLabel) e.bindLabel->setVisible(false);
}

// Empties the stored keyword and the box together but sends no query, so the table keeps its rows
// until the next answer.
void cleanKeyword(PanelConsign& shell) {
    shell.view().buyFilterKey.clear();
    if (auto box = view::find<plat::EditBox>(shell.page("buy"), "edit_filter_key")) box->setText("");
}

}  // namespace

PanelConsign::Page page() { return {"PanelConsign_buy", initPageBuy, openPageBuy, widgets}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"page_buy_bg", "btn_only_career", "check_value", "img_editbox_key", "lbl_filter_key",
                        "btn_clean_search", "btn_search", "btn_buy", "btn_filter_all", "btn_filter_equip",
                        "btn_filter_drug", "btn_filter_material", "btn_filter_other", "btn_pull_down",
                        "img_filter_level", "lbl_filter_level_value", "box_filter_level", "btn_filter_level1",
                        "btn_filter_level2", "btn_filter_level3", "btn_filter_level4"});
        n.push_back({"list_buy", "UITableView"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageBuy(PanelConsign& shell) {
    auto p = shell.loadPage("buy");
    if (!p) return nullptr;
    if (auto bar = view::find(p, "page_buy_bg")) {
        bar->setTouchEnabled(true);
        bar->setSwallowTouches(true);
    }
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    auto bind = [&](const char* name, std::function<void()> fn) {
        view::onTap(view::find(p, name), [alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
    };
    bind("btn_search", [&shell] { reqConsignItemList(shell); });
    bind("btn_buy", [&shell] { buy(shell); });
    bind("btn_only_career", [&shell] { toggleJob(shell); });
    bind("btn_clean_search", [&shell] { cleanKeyword(shell); });
    bind("btn_pull_down", [&shell] { showDropDown(shell, !shell.view().showFilterLv); });
    for (const Band& b : kBands) bind(b.widget, [&shell, b] { chooseBand(shell, b); });
    for (size_t i = 0; i < kTypeButtons.size(); ++i) bind(kTypeButtons[i], [&shell, i] { chooseType(shell, int(i)); });
    bind("box_filter_level", [&shell] { showDropDown(shell, false); });
    makeKeywordBox(shell, p);
    auto& v = shell.view();
    v.buyItemSeedId = consign::kNoSeed;
    v.mSelectedItemIndex = consign::kNoRow;
    v.buyFilterType = consign::kClassAll;
    v.buyFilterJob = v.buyLevelLimit = v.buyBeginIndex = 0;
    v.showFilterLv = false;
    view::setVisible(p, "box_filter_level", false);
    if (AppBus) {
        EventProxy(AppBus, p)
            .addEventListener(EVENT_CONSIGN_LIST, [&shell, alive](const plat::Value& e) {
                if (!alive.expired()) onList(shell, e["param"]);
            })
            .addEventListener(EVENT_CONSIGN_BUY_RESULT, EventSignal([&shell, alive] {
                if (alive.expired()) return;
                // Asks again with the filters as they stand. The choice is not cleared here:
                // followChoice keeps it if the listing is in the new answer and drops it if not.
                shell.view().buyBeginIndex = 0;
                reqConsignItemList(shell);
            }));
    }
    return p;
}

// Of the filters, just the class goes back to its start; job, level and keyword from an earlier
// showing stay in the query.
void openPageBuy(PanelConsign& shell) { chooseType(shell, consign::kClassAll); }

void resetBuyParam(PanelConsign& shell) {
    auto& v = shell.view();
    v.buyItemSeedId = consign::kNoSeed;
    v.mSelectedItemIndex = consign::kNoRow;
    v.buyBeginIndex = 0;
    reqConsignItemList(shell);
}

void reqConsignItemList(PanelConsign& shell) {
    const auto& v = shell.view();
    if (NetClient) NetClient->reqConsignableItems(v.buyFilterType, v.buyBeginIndex, v.buyFilterJob, v.buyLevelLimit, v.buyFilterKey);
}

void onList(PanelConsign& shell, const plat::Value& param) {
    auto& v = shell.view();
    // An answer for filters that have since changed is dropped; taking it would fill the table
    // with rows the lit buttons do not describe.
    if (!consign::buyAccepts(param, v.buyFilterType, v.buyFilterJob, v.buyLevelLimit)) return;
    v.buyConsignItems = consign::readListings(param["items"]);
    // The listings must be replaced before this search, and reload must follow it, because fillRow
    // draws the frame from the row found here.
    followChoice(v);
    reload(shell);
}

void chooseRow(PanelConsign& shell, int index) {
    auto& v = shell.view();
    if (index < 1 || index > int(v.buyConsignItems.size())) return;
    const consign::Listing& l = v.buyConsignItems[size_t(index - 1)];
    v.buyItemSeedId = l.seedId;
    // The old frame goes off before mSelectedItemIndex is overwritten, since that index says which
    // row had it. A second tap on the same row turns the frame off and on again and raises the tip
    // once more.
    setFrame(shell, v.mSelectedItemIndex, false);
    v.mSelectedItemIndex = index;
    setFrame(shell, index, true);
    if (AppBus)
        AppBus->dispatchEvent(EVENT_HANDLE_TIPS,
                              plat::ValueMap{{"typeId", l.typeId}, {"mLevel", l.level}, {"mZLevel", l.zlevel}, {"visible", true}});
}

// Names the listing by seed and not by row, so a reordered table cannot change what is bought. A
// negative seed means no choice, and the press does nothing.
void buy(PanelConsign& shell) {
    if (shell.view().buyItemSeedId >= 0 && NetClient) NetClient->reqBuyConsignItem(shell.view().buyItemSeedId);
}

}  // namespace app::consign_buy
