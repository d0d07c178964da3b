/*
 * Keeps the set of tip keys that have a button and turns it into a row of cells. The entries
 * themselves live in NetClient->tipsMsg, one list per key. handleBottomHandler compares a key's
 * queue with the set after an event, buttonKeys puts the set in table order, and updateButtonList
 * fills the cells. A tap reaches prsItemClick, which opens a screen or moves one queue entry into
 * a confirm dialog, then redraws the row.
 */
#include "src/app/hud/UINewsManager.h"

#include <algorithm>
#include <set>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_text.h"

namespace app::UINewsManager {

namespace {

enum class Tap { Open, Trade, King };

struct KeyRow {
    const char* key;
    int index;
    const char* wordImage;
    const char* buttonImage;
    Tap tap;
    const char* open = nullptr;
    const char* page = nullptr;
    const char* text = nullptr;  // the notice's words, shown where its word picture is missing
};

// The order of the rows is the order of the buttons. The rows are static, so pointers from rowOf
// stay valid.
const std::vector<KeyRow>& configTable() {
    static const std::vector<KeyRow> rows = {
        {"tip_red_packet", 1, "null", "tip_red_packet", Tap::Open, "main_guild", "hongbao"},
        {"tip_private", 2, "word_chat", "btn_tip", Tap::Open, "main_friend"},
        {"tip_guild", 3, "word_guild", "btn_tip", Tap::Open, "main_guild", "apply"},
        {"tip_trade", 4, "word_yi", "btn_tip", Tap::Trade},
        {"tip_friend", 5, "word_friend", "btn_tip", Tap::Open, "panel_groupapply"},
        {"tip_mail", 6, "word_mail", "btn_tip", Tap::Open, "main_mail"},
        {"tip_group", 7, "word_group", "btn_tip", Tap::Open, "panel_groupapply"},
        {"tip_king", 8, "word_huang", "btn_tip", Tap::King},
        {"tip_activity", 9, "word_huo", "btn_tip", Tap::Open, "panel_acttip"},
        {"tip_car_achieved", 10, "word_car", "btn_tip", Tap::Open, "menu_escort", nullptr, "您可以领取镖车奖励了。"},
    };
    return rows;
}

const KeyRow* rowOf(const std::string& key) {
    for (const auto& r : configTable())
        if (key == r.key) return &r;
    return nullptr;
}

constexpr float kButtonWidth = 57;

struct View {
    std::weak_ptr<UITableView> list;
    std::set<std::string> keys;  // keys with a button
};
View& view() {
    static View v;
    return v;
}

// Gives the list for a key, or null without a client or, when create is false, without a list.
// With create, a missing or non-list entry becomes an empty list. The pointer leads into tipsMsg,
// so use it before that map changes.
plat::Value* queueOf(const std::string& key, bool create) {
    if (!NetClient) return nullptr;
    auto& tips = NetClient->tipsMsg;
    if (!tips.isMap()) tips = plat::Value::map();
    if (!tips.has(key) || !tips[key].isList()) {
        if (!create) return nullptr;
        tips.set(key, plat::Value::list());
    }
    return &tips.asMap()[key];
}

size_t queueSize(const std::string& key) {
    auto* q = queueOf(key, false);
    return q ? q->size() : 0;
}

// The head entry leaves its queue.
plat::Value takeHead(const std::string& key) {
    auto* q = queueOf(key, false);
    if (!q || q->size() == 0) return {};
    // Copied before the erase, which destroys the entry in the list.
    plat::Value head = (*q)[size_t{0}];
    q->asList().erase(q->asList().begin());
    return head;
}

void loadImage(const plat::NodePtr& node, const std::string& image) {
    if (auto b = std::dynamic_pointer_cast<plat::Button>(node)) b->loadTextures(image, image, "", plat::TextureResType::PLIST);
    else if (auto i = std::dynamic_pointer_cast<plat::ImageView>(node)) i->loadTexture(image, plat::TextureResType::PLIST);
}

void fillCell(plat::Widget& copy, const KeyRow& row) {
    plat::NodePtr self = copy.self();
    copy.setVisible(true);
    loadImage(tracker::find<plat::Node>(self, "imgWord"), row.wordImage);
    if (auto word = tracker::find<plat::Node>(self, "imgWord")) {
        // A row without words removes the property, so a copy filled earlier for another row can't
        // keep its text.
        if (row.text) word->setProp("standInLabel", plat::Value(row.text));
        else word->eraseProp("standInLabel");
    }
    auto button = tracker::find<plat::Button>(self, "btnMode");
    // imgClick goes with the common btn_tip picture; of the rows here just tip_red_packet has its
    // own picture and hides it.
    const bool ownImage = std::string(row.buttonImage) != "btn_tip";
    if (button) {
        loadImage(button, row.buttonImage);
        button->setVisible(true);
        button->setProp("tipKey", row.key);
        tracker::onClick(button, [key = std::string(row.key)](plat::Widget*) { prsItemClick(key); });
    }
    tracker::show(self, "imgClick", !ownImage);
}

void confirmTrade() {
    // The invitation leaves the queue when the dialog is asked for, not when it is answered. The
    // callbacks hold the name by value because they run after this function returns, and they
    // check NetClient again then.
    const plat::Value head = takeHead("tip_trade");
    if (head.isNil()) return;
    const std::string inviter = head.toString();
    plat::Value accept(plat::Callback([inviter](const plat::ValueList&) {
        if (NetClient) NetClient->AgreeTradeInvite(inviter);
        return plat::Value();
    }));
    plat::Value refuse(plat::Callback([inviter](const plat::ValueList&) {
        if (!NetClient) return plat::Value();
        NetClient->CloseTrade();
        NetClient->PrivateChat(inviter, "[" + game.chrName + "]拒绝了您的交易请求");
        return plat::Value();
    }));
    // The dialog renders markup; the inviter's name is another player's text.
    if (AppBus)
        AppBus->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "confirm"},
                                                {"lblConfirm", "[" + util::escapeMarkup(inviter) + "]请求与您交易"},
                                                {"btnConfirm", "交易"},
                                                {"btnCancel", "取消"},
                                                {"confirmCallBack", accept},
                                                {"cancelCallBack", refuse}});
}

void confirmKing() {
    const plat::Value head = takeHead("tip_king");
    // An entry that is not a map is dropped without a dialog. Confirming sends path and book only
    // if the entry named a callFunc; cancelling has no callback.
    if (!head.isMap()) return;
    const std::string path = tracker::text(head, "callFunc").value_or("");
    const std::string book = tracker::text(head, "book").value_or("");
    plat::Value send(plat::Callback([path, book](const plat::ValueList&) {
        if (NetClient && !path.empty()) NetClient->PushLuaTable(path, book);
        return plat::Value();
    }));
    if (AppBus)
        AppBus->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "confirm"},
                                                {"lblConfirm", tracker::text(head, "msg").value_or("")},
                                                {"btnConfirm", "确定"},
                                                {"btnCancel", "取消"},
                                                {"confirmCallBack", send}});
}

}  // namespace

void init(const plat::WidgetPtr& tipsList) {
    view() = View{};
    auto table = std::dynamic_pointer_cast<UITableView>(tipsList);
    if (!table) return;
    view().list = table;
    table->setTouchEnabled(false);
    if (!table->getModel())
        if (auto model = tracker::find(table, "render")) table->setModel(model), model->setVisible(false);
    if (AppBus) EventProxy(AppBus, table).addEventListener(EVENT_SHOW_BOTTOM, handleBottomHandler);
    bool added = false;
    // Keys queued before this build get their button now. insert stands left of ||, so it still
    // runs for later keys once added is true.
    for (const auto& r : configTable())
        if (queueSize(r.key) > 0) added = view().keys.insert(r.key).second || added;
    if (added) updateButtonList();
}

void handleBottomHandler(const plat::Value& event) {
    if (!event["str"].isString()) return;
    const std::string key = event["str"].asString();
    if (!rowOf(key) || !queueOf(key, true)) return;
    const bool has = view().keys.count(key) > 0;
    const size_t n = queueSize(key);
    // Only a change between empty and filled redraws: a second entry for a key that already has a
    // button changes nothing here.
    if (!has && n > 0) {
        view().keys.insert(key);
        updateButtonList();
    } else if (has && n == 0) {
        view().keys.erase(key);
        updateButtonList();
    }
}

std::vector<std::string> buttonKeys() {
    std::vector<std::string> keys;
    for (const auto& r : configTable())
        if (view().keys.count(r.key)) keys.push_back(r.key);
    return keys;
}

// Shifts the row left by half a button's width per button: for n = 2, -780 - 57 * 2 / 2 = -837.
float rowX(size_t n) { return -780 - kButtonWidth * static_cast<float>(n) / 2; }

void updateButtonList() {
    auto table = view().list.lock();
    if (!table) return;
    const auto keys = buttonKeys();
    // The lambda owns its copy of keys. Item indexes start at 1, hence keys[i - 1]; rowOf can't
    // return null, as buttonKeys takes the keys from the same table.
    table->reloadData(static_cast<int>(keys.size()), [keys](plat::Widget& copy) {
        const int i = UITableView::itemIndexOf(copy);
        copy.setTag(i);
        if (i >= 1 && i <= static_cast<int>(keys.size())) fillCell(copy, *rowOf(keys[static_cast<size_t>(i - 1)]));
    });
    table->setPosition(rowX(keys.size()), 500);
}

void prsItemClick(const std::string& key) {
    const KeyRow* row = rowOf(key);
    if (!row) return;
    if (row->tap == Tap::Open) {
        plat::ValueMap open = {{"str", row->open}, {"key", row->key}};
        if (row->page) open["page"] = row->page;
        if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, std::move(open));
        // The button goes although the queue is left as it is here; the next EVENT_SHOW_BOTTOM for
        // the key brings it back if entries remain.
        view().keys.erase(key);
    } else {
        if (row->tap == Tap::Trade) confirmTrade();
        else confirmKing();
        // One tap takes one entry. With two trade invitations the first tap leaves the button in
        // place and the second removes it.
        if (queueSize(key) == 0) view().keys.erase(key);
    }
    updateButtonList();
}

}  // namespace app::UINewsManager
