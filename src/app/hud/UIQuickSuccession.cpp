#include "src/app/hud/UIQuickSuccession.h"

#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/money.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/world/forge_replies.h"
#include "src/app/world/game_item_use.h"

namespace app::UIQuickSuccession {

namespace {

constexpr char kLayout[] = "uilayout/UIQuickSuccession.uif";
constexpr char kRow[] = "UIQuickSuccession";

struct View {
    std::weak_ptr<plat::Widget> root;
    Offer offer;
    // The pair being answered: the worn slot and the bag piece going onto it.
    std::optional<std::pair<int, int>> pair;  // oldPos, newPos
};
View& view() {
    static View v;
    return v;
}

plat::WidgetPtr find(const std::string& name) {
    auto root = view().root.lock();
    return root ? std::dynamic_pointer_cast<plat::Widget>(root->findByName(name)) : nullptr;
}

const ItemDef* defAt(const NetItem* item) { return item && NetClient ? NetClient->getItemDefByID(item->mTypeID) : nullptr; }

void fillCell(const std::string& holder, int pos) {
    auto parent = find(holder);
    if (!parent) return;
    UIItem::ItemCellParam p;
    p.parent = parent;
    p.pos = pos;
    p.iconType = Const::ICONTYPE::BAG;
    UIItem::getItem(p);
}

void setShown(bool on) {
    if (auto root = view().root.lock()) root->setVisible(on);
}

// Puts the new piece on over the worn one (the server moves the worn one to the bag).
void exchangePair() {
    if (view().pair && NetClient) NetClient->ItemPositionExchange(view().pair->second, view().pair->first);
    setShown(false);
    view().pair.reset();
}

void handleReply(const plat::Value& event) {
    auto data = forge::readReply(event);
    if (!data) return;
    const plat::Value& cmd = (*data)["cmd"];
    if (!cmd.isString() || cmd.asString() != "successTransfer") return;
    // The push also answers the forge screen's transfers: only the success of our own
    // request for the pair on offer swaps, however late it comes.
    const auto answered = forge::successOf(event);
    if (!answered || answered->who != forge::Sender::Prompt || !view().pair) return;
    if (answered->pair.oldPos != view().pair->first || answered->pair.newPos != view().pair->second) return;
    exchangePair();
}

void bindButton(const char* name, void (*press)()) {
    auto b = find(name);
    if (!b) return;
    b->setTouchEnabled(true);
    UIRedPoint::addUIPoint(b, [press](plat::Widget*, UIRedPoint::TouchType) { press(); });
}

}  // namespace

std::optional<ShiftRow> shiftRow(double level) {
    static const double kMoney[] = {2000, 5000, 10000, 30000, 100000, 200000, 400000};
    if (!(level >= 1 && level <= 20) || level != static_cast<int>(level)) return std::nullopt;
    const int n = static_cast<int>(level);
    return ShiftRow{n <= 7 ? kMoney[n - 1] : 600000, 0};
}

void init(const plat::NodePtr& scene) {
    view() = View{};
    // A new game scene: no answer to a request of the last one is still due.
    forge::resetTransfers();
    useCheckJiChengEntry() = [](int pos) { return useCheckJiCheng(pos); };
    if (!scene) return;
    auto root = UILuaLoader::load(kLayout);
    if (!root || !bindScreen(root, kRow)) return;
    view().root = root;
    if (AppBus) EventProxy(AppBus, root).addEventListener(EVENT_PUSH_PANEL_DATA, handleReply);
    root->setAnchorPoint({0, 0});
    root->setPosition(0, 0);
    scene->addChild(root, kZOrder);
    root->setVisible(false);
    if (auto bg = find("tipsbg")) bg->setTouchEnabled(true), bg->setSwallowTouches(true);
    bindButton("btnConfirm", pressConfirm);
    bindButton("btnCancel", pressCancel);
}

int twoSlotTarget(int equipType) {
    const int first = Const::wornPosition(equipType), second = first - 1;
    const NetItem* a = NetClient ? NetClient->getNetItem(first) : nullptr;
    const NetItem* b = NetClient ? NetClient->getNetItem(second) : nullptr;
    const ItemDef* da = defAt(a);
    const ItemDef* db = da ? defAt(b) : nullptr;
    if (!a || !b || !da || !db) return first;
    const bool rebirth = da->mNeedZsLevel > 0 || db->mNeedZsLevel > 0;
    const int needA = rebirth ? da->mNeedZsLevel : da->mNeedParam;
    const int needB = rebirth ? db->mNeedZsLevel : db->mNeedParam;
    // The piece needing less is the weaker one; on a tie the higher level goes.
    if (needA != needB) return needA < needB ? first : second;
    if (a->mLevel != b->mLevel) return a->mLevel > b->mLevel ? first : second;
    return second;
}

bool useCheckJiCheng(int newPos) {
    if (!NetClient || !view().root.lock()) return false;
    const NetItem* item = NetClient->getNetItem(newPos);
    if (item && item->mLevel > 0) return false;
    const ItemDef* def = defAt(item);
    const int type = def ? def->mEquipType : 0;
    const bool pairSlot = def && (type == Const::EQUIP_TYPE_GLOVE || type == Const::EQUIP_TYPE_RING);
    if (pairSlot) {
        const int first = Const::wornPosition(type);
        if (!NetClient->getNetItem(first) || !NetClient->getNetItem(first - 1)) return false;
    }
    // A check that gets this far disarms "是" even when it offers nothing; the pair
    // offered before stays for "否".
    view().offer.level = 0;
    if (!def) return false;
    const int slot = pairSlot ? twoSlotTarget(type) : Const::wornPosition(type);
    const NetItem* worn = NetClient->getNetItem(slot);
    if (!worn || worn->mLevel <= 0) return false;
    // A level without a cost row is still offered: "是" then does nothing, "否" swaps.
    const auto row = shiftRow(worn->mLevel);
    view().offer = {worn->mLevel, slot, worn->mTypeID, newPos, item->mTypeID};
    view().pair = std::make_pair(slot, newPos);
    fillCell("iconOld", slot);
    fillCell("iconNew", newPos);
    setShown(true);
    if (auto label = row ? std::dynamic_pointer_cast<plat::Text>(find("labNeedDesp")) : nullptr) {
        if (row->needMoney > 0) label->setString("需要消耗：" + forge::amountText(row->needMoney) + "金币");
        else if (row->needVcion > 0) label->setString("需要消耗：" + forge::amountText(row->needVcion) + "钻石");
    }
    return true;
}

void pressConfirm() {
    const Offer& o = view().offer;
    const auto row = shiftRow(o.level);
    if (o.level == 0 || !row || !NetClient) return;
    const auto& c = NetClient->mCharacter;
    if (row->needMoney > 0 && row->needMoney > money::sumOfBalances(c.mGameMoney, c.mGameMoneyBind)) {
        NetClient->alertLocalMsg("快速继承所需金币不足！", "alert");
        return;
    }
    if (row->needVcion > 0 && row->needVcion > c.mVCoin) {
        NetClient->alertLocalMsg("快速继承所需钻石不足！", "alert");
        return;
    }
    forge::sendTransfer(forge::Sender::Prompt, {o.oldPos, o.oldTypeid, o.newPos, o.newTypeid});
}

void pressCancel() {
    // A request still on its way stays waiting: its success finds no pair.
    exchangePair();
}

const Offer& offer() { return view().offer; }
bool pending() { return view().pair.has_value(); }
plat::NodePtr dialog() { return view().root.lock(); }

}  // namespace app::UIQuickSuccession
