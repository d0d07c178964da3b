/*
 * Runs three exchange shops from one class; the constant Shop held by reference supplies the
 * layout, script, reply type, price text and side button of each. Opening selects tab 1, and a tab
 * choice asks the server for that tab's rows. A "fresh" reply replaces mRows and reloads the
 * table, whose cells are then filled from mRows by index. Buying sends only a row id and changes
 * nothing locally, so balance, rows and records move only when replies arrive. Widgets are looked
 * up by name through a weak root at each use, so a closed view yields null.
 */
#include "src/app/panels/treasure/PanelLotteryExchange.h"

#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"
#include "src/app/world/game_items.h"

namespace app {

using plat::Value;

namespace {

template <class T = plat::Node>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

// The item's quality colour once its definition is cached (a miss asks the server).
void colourByItem(const std::shared_ptr<plat::Text>& label, int typeId) {
    // A typeId of 0 is what readRows stores for a missing or unusable id, so it is never looked up
    // and the label keeps its colour.
    if (!label || !NetClient || typeId <= 0) return;
    if (const ItemDef* def = NetClient->getItemDefByID(typeId)) {
        const plat::Color3B c = getItemColor(def->mEquipLevel);
        label->setTextColor({c.r, c.g, c.b, 255});
    }
}

std::optional<int> positiveInt(const Value& v) {
    const auto n = rewards::number(v);
    // The range is checked on the double because casting one outside int's range is undefined in
    // C++. So 0.5 gives nothing, while 2.9 passes and is cut to 2.
    if (!n || *n < 1 || *n > 2147483647.0) return std::nullopt;
    return static_cast<int>(*n);
}

// A name of a record entry: a text, or a number (an item type id) in its shortest form.
std::optional<std::string> entryText(const Value& v) {
    // Any other type gives nothing, which makes recordLine drop the whole entry.
    if (v.isString()) return RecordList::capped(v.asString());
    if (auto n = rewards::number(v)) return rewards::numberText(*n);
    return std::nullopt;
}

}  // namespace

const PanelLotteryExchange::Shop& PanelLotteryExchange::points() {
    // A function-local static, built on the first call and alive until the program ends. The panel
    // stores only a reference, so a Shop passed to the constructor has to outlive it.
    static const Shop s{"main_convert", "PanelLotteryExchange", "gui.PanelLotteryExchange.handlePanelData",
                        "PanelLotteryExchange", "%d积分", Side::OpenLottery, nullptr};
    return s;
}

const PanelLotteryExchange::Shop& PanelLotteryExchange::godGear() {
    // Side::Crystals makes the side button send a request to this shop's own script, where the
    // other two shops open another panel.
    static const Shop s{"panel_lotteryExchange1", "PanelLotteryExchange1", "gui.PanelLotteryExchange1.handlePanelData",
                        "PanelLotteryExchange1", "%d冰晶", Side::Crystals, "needload/img_bg3.png"};
    return s;
}

const PanelLotteryExchange::Shop& PanelLotteryExchange::gift() {
    static const Shop s{"panel_lotteryExchange2", "PanelLotteryExchange2", "gui.PanelLotteryExchange2.handlePanelData",
                        "PanelLotteryExchange2", "%d积分", Side::OpenCharge, "needload/img_bg3.png"};
    return s;
}

std::optional<std::vector<PanelLotteryExchange::Row>> PanelLotteryExchange::readRows(const Value& exchangeData) {
    auto entries = rewards::rows(exchangeData, "exchange rows");
    // No list and an empty list differ for the caller: the first leaves the table as it is, the
    // second empties it.
    if (!entries) return std::nullopt;
    std::vector<Row> out;
    for (const Value& e : *entries) {
        if (!e.isMap()) continue;
        Row r;
        // An id of another type stays nil. The row is still listed, but buy sends nothing for it.
        if (e["id"].isNumber() || e["id"].isString()) r.id = e["id"];
        r.name = RecordList::capped(rewards::text(e["name"]));
        r.typeId = positiveInt(e["typeId"]).value_or(0);
        if (auto n = rewards::number(e["itemNum"])) r.itemNum = Value(double(rewards::intOf(Value(*n))));
        r.bind = rewards::intOf(e["bind"]);
        r.needScore = rewards::number(e["needScore"]).value_or(0);
        // 0 stands for "no second price": fillRow hides the extra item and the plus sign for it.
        r.needId = positiveInt(e["needId"]).value_or(0);
        r.needName = RecordList::capped(rewards::text(e["needName"]));
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<std::string> PanelLotteryExchange::recordLine(const Value& entry) {
    // at1 counts from 1, so the player is element 1 and the item element 2; further elements are
    // ignored.
    if (!entry.isList() || entry.size() < 2) return std::nullopt;
    const auto name = entryText(entry.at1(1));
    const auto item = entryText(entry.at1(2));
    if (!name || !item) return std::nullopt;
    // Another player's name must stay text: its tags are made harmless, and the line is
    // shown with the untrusted option besides.
    return "<font color='#1debde'>" + util::escapeMarkup(*name) + "</font><font color='#9b9079'>兑换:</font>" +
           "<font color='#a77602'><p>##" + util::escapeMarkup(*item) + "##</p></font>";
}

std::vector<WidgetNeed> PanelLotteryExchange::widgets() {
    return {{"box_tab", "UITab"}, {"listExchange", "UITableView"}, {"curJiFen", "Text"},
            {"exchangeList", "ListView"}, {"btnLottery", "Button"}, {"panelbg", "ImageView", true},
            {"panel_close", "Button"},
            // The row template is the list's model, outside the tree the binding walks.
            {"render", "", true}, {"labName", "", true}, {"needJiFen", "", true}, {"needItem", "", true},
            {"img_add", "", true}, {"icon", "", true}, {"btnExchange", "", true}};
}

plat::NodePtr PanelLotteryExchange::initView(const Value&) {
    // The module name doubles as the layout name: the points shop loads
    // uilayout/PanelLotteryExchange.uif.
    auto root = UILuaLoader::load(std::string("uilayout/") + mShop.module + ".uif");
    auto w = root ? bindScreen(root, mShop.open) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    // A view built again starts without the rows of the one before.
    mRows.clear();
    // Every line names another player.
    mRecords = RecordList(rewards::bound<plat::ListView>(*w, "exchangeList"),
                          {.width = 250, .height = 20, .fontSize = 20, .cap = kRecordLines, .untrusted = true,
                           .owner = mShop.open});

    // The shops use the same action names, so the reply type is what keeps one shop's "fresh" from
    // filling another.
    ReplyRouter(root, {mShop.replyType})
        .on("fresh",
            [this](const Reply& r) {
                // Shown before the rows are checked, so a reply with unusable rows still updates
                // the balance.
                showBalance(r.data);
                auto rows = readRows(r.data["exchangeData"]);
                if (!rows) return;
                // The rows have to be in place before reloadData, because fillRow reads them by
                // cell index.
                mRows = std::move(*rows);
                if (auto list = find<UITableView>(mRoot.lock(), "listExchange"))
                    list->reloadData(double(mRows.size()), [this](plat::Widget& cell) { fillRow(cell); });
            })
        .on("updateLotteryRecord", [this](const Reply& r) {
            showBalance(r.data);
            showRecords(r.data);
        });
    // Names coloured by quality wait for their definitions.
    EventProxy(NetClient, root).addEventListener(EVENT_NOTIFY_GETITEMDESP, [this](const Value&) {
        if (auto list = find<UITableView>(mRoot.lock(), "listExchange")) list->updateCellInView();
    });

    if (mShop.background) util::asyncload(root, "panelbg", mShop.background);
    if (auto tabs = rewards::bound<UITab>(*w, "box_tab"))
        tabs->addTabEventListener([this](plat::Button* b) {
            // The button's tag is the tab number sent to the server as tabIdx.
            if (b) fresh(b->getTag());
        });
    if (auto list = rewards::bound<UITableView>(*w, "listExchange")) list->getTableView()->setScrollBarEnabled(false);
    addClickEventListener(rewards::bound<plat::Widget>(*w, "btnLottery"), [this](plat::Widget*) { onSide(); });
    return root;
}

bool PanelLotteryExchange::onPanelOpen(const Value&) {
    // With a tab bar the request comes from its listener; without one nothing would ask for rows,
    // so tab 1 is requested directly.
    if (auto tabs = find<UITab>(mRoot.lock(), "box_tab")) tabs->setSelectedTab(1);
    else fresh(1);
    return true;
}

void PanelLotteryExchange::fresh(int tab) const { pushScript(mShop.script, {{"actionid", "fresh"}, {"tabIdx", tab}}); }

void PanelLotteryExchange::onSide() const {
    switch (mShop.side) {
    case Side::OpenLottery: rewards::openPanel("extend_lottory"); break;
    case Side::Crystals: pushScript(mShop.script, {{"actionid", "suipian"}, {"params", Value::map()}}); break;
    case Side::OpenCharge: rewards::openPanel("panel_charge"); break;
    }
}

void PanelLotteryExchange::fillRow(plat::Widget& cell) {
    // Cell indexes count from 1, so cell 1 shows mRows[0]. With three rows, an index of 0 or 4 is
    // left alone.
    const int k = UITableView::itemIndexOf(cell);
    if (k < 1 || size_t(k) > mRows.size()) return;
    const Row& r = mRows[size_t(k - 1)];
    if (auto name = find<plat::Text>(cell.shared_from_this(), "labName")) {
        name->setString(r.name);
        colourByItem(name, r.typeId);
    }
    // The second price is hidden as explicitly as it is shown, since a cell can be filled again
    // with a different row.
    const bool extra = r.needId > 0;
    auto needItem = find<plat::Text>(cell.shared_from_this(), "needItem");
    if (needItem) {
        needItem->setVisible(extra);
        needItem->setString(r.needName);
        if (extra) colourByItem(needItem, r.needId);
    }
    if (auto plus = find(cell.shared_from_this(), "img_add")) plus->setVisible(extra);
    if (auto price = find<plat::Text>(cell.shared_from_this(), "needJiFen"))
        price->setString(safeFormat(mShop.priceFormat, {r.needScore}));
    if (auto icon = find<plat::Widget>(cell.shared_from_this(), "icon")) {
        UIItem::ItemCellParam p;
        p.parent = icon;
        if (r.typeId > 0) p.typeId = r.typeId;
        p.num = r.itemNum;
        // A `bind` of 1 gives 1, with the bit set; 0 gives 2 and 2 gives 0, both with the bit
        // clear.
        p.bind = 2 - r.bind;  // the lock shows for bit 0x1: a `bind` of 1
        UIItem::getItem(p);
    }
    if (auto button = find<plat::Widget>(cell.shared_from_this(), "btnExchange")) {
        // The button keeps its own copy of the id, so a tap sends the id the cell was filled with
        // even if mRows has been replaced since.
        const Value id = r.id;
        UIRedPoint::addUIPoint(button, [this, id](plat::Widget* sender, UIRedPoint::TouchType) {
            if (sender) buy(*sender, id);
        });
    }
}

void PanelLotteryExchange::buy(const plat::Widget& sender, const Value& id) const {
    // A row the list's clipping hides in part buys only when the tap ends inside the list.
    auto list = find<plat::Node>(mRoot.lock(), "listExchange");
    // A hit test without a result counts as a miss, so nothing is bought.
    if (!list || !util::hitTest(list, sender).value_or(false)) return;
    if (id.isNil()) return;
    pushScript(mShop.script, {{"actionid", "buy"}, {"id", id}});
}

void PanelLotteryExchange::showBalance(const Value& data) {
    // A reply without a numeric balance leaves the label as it was.
    if (auto n = rewards::number(data["curJiFen"]))
        if (auto label = find<plat::Text>(mRoot.lock(), "curJiFen")) label->setString(rewards::numberText(*n));
}

void PanelLotteryExchange::showRecords(const Value& data) {
    // The reply has two shapes: a whole world record replaces the list, a single own record is
    // added to it. If both are present, the world record wins.
    if (data["curWorldRecord"].isList()) {
        mRecords.clear();
        const auto& all = data["curWorldRecord"].asList();
        // Only the entries the cap keeps are built.
        const size_t skip = all.size() > kRecordLines ? all.size() - kRecordLines : 0;
        // With 25 entries and a cap of 10, skip is 15 and entries 15 to 24 are built in their
        // order. An unreadable one among them is left out, not replaced by an earlier one.
        for (size_t i = skip; i < all.size(); ++i)
            if (auto line = recordLine(all[i])) mRecords.append(*line);
    } else if (data["myRecord"].isList()) {
        auto line = recordLine(data["myRecord"]);
        // An unreadable entry leaves before endBatch, so the list neither changes nor scrolls.
        if (!line) return;
        mRecords.append(*line);
    } else {
        return;
    }
    // Both branches append line by line and settle once here, after the last line.
    mRecords.endBatch(RecordList::Settle::Scroll);
}

}  // namespace app
