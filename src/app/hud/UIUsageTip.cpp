/*
 * Queues prompts for items worth using and shows one at a time in a box with a use button. Prompts
 * with a bag place go to the better list, those without one to the fake list, and fake ones are
 * shown first. handleBetterItem adds to a list, showBoxBetterItem picks the head and showPrompt
 * fills the box and times it. When that time is up, equipment from the better list is put to use
 * and other prompts are dropped. A repeating check on the layer covers the prompts waiting behind
 * the shown one, and bag changes remove those that no longer hold.
 */
#include "src/app/hud/UIUsageTip.h"

#include "platform/core/actions.h"
#include "platform/core/file_utils.h"
#include "platform/native/world_constants.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"

namespace app::UIUsageTip {

namespace {

constexpr char kLayout[] = "uilayout/UIBetterItem.uif";
// Both the number of label pairs filled in the box and the cap on lines in buildEquipAttr.
constexpr size_t kAttrRows = 3;

struct View {
    plat::NodeRef layer;
    plat::NodeRef box;
    std::vector<Prompt> better;  // newest first
    std::vector<Prompt> fake;    // newest first
    // What the use button acts on. Place and type together mean a better item, a type alone means
    // a fake prompt, and neither means nothing is shown and a press does nothing.
    std::optional<int> buttonPos;
    std::optional<int> buttonType;
};
View& view() {
    static View v;
    return v;
}

plat::NodePtr box() { return view().box.lock(); }

// A type without a definition counts as not equipment.
bool isEquip(int typeId) {
    const ItemDef* def = NetClient ? NetClient->getItemDefByID(typeId) : nullptr;
    return def && def->SubType == Const::ITEM_TYPE_EQUIP;
}

// Insertion at the front keeps the oldest prompt at the back, which checkAutoCleanItem relies on.
// A full list loses its oldest prompt.
void pushFront(std::vector<Prompt>& list, Prompt p) {
    list.insert(list.begin(), p);
    if (list.size() > kMaxPrompts) list.pop_back();
}

// True while the prompt's bag place still has an item of the same type. A prompt without a place
// gives false.
bool holds(const Prompt& p) {
    const NetItem* item = NetClient && p.itemPos ? NetClient->getNetItem(*p.itemPos) : nullptr;
    return item && item->mTypeID == p.mTypeID;
}

// With one prompt or none left the repeating check has no work, as the timer on the box handles
// the shown prompt.
void stopCheckerIfIdle() {
    auto layer = view().layer.lock();
    if (layer && view().better.size() + view().fake.size() <= 1 && checkerRunning()) layer->stopAllActions();
}

void startChecker() {
    auto layer = view().layer.lock();
    // Only two or more prompts across both lists need the check, and the running test keeps a
    // second one from starting.
    if (!layer || checkerRunning() || view().better.size() + view().fake.size() <= 1) return;
    auto tick = plat::RepeatForever::create(
        plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create([] { checkAutoCleanItem(); })));
    tick->setTag(kCheckerTag);
    layer->runAction(tick);
}

// The end of the box's timer. Overdue prompts must leave the lists first, or showBoxBetterItem
// would pick the same one again.
void cleanOverDueItem() {
    checkAutoCleanItem();
    view().buttonPos.reset();
    view().buttonType.reset();
    showBoxBetterItem();
}

void fillAttributes(const plat::NodePtr& b, const ItemDef& def) {
    auto attr = tracker::find<plat::Node>(b, "box_equip_attr");
    if (!attr) return;
    attr->setVisible(true);
    const auto lines = buildEquipAttr(def, tracker::ownAttr(plat::world::net_job).asInt());
    for (size_t i = 0; i < kAttrRows; ++i) {
        const std::string n = std::to_string(i + 1);
        auto name = tracker::find<plat::Text>(attr, "lbl_attr_pre_" + n);
        auto value = tracker::find<plat::Text>(attr, "lbl_attr_" + n);
        // The same labels serve one item after another, so rows beyond the new item's lines are
        // emptied and hidden.
        const bool filled = i < lines.size();
        for (auto& t : {name, value})
            if (t) t->setVisible(filled), t->setString("");
        if (!filled || !name || !value) continue;
        name->setString(lines[i].first);
        value->setString(lines[i].second);
        // Placed after the text is set, since the arrow stands 12 beyond the width of that text.
        if (auto up = tracker::find<plat::Node>(value, "img_attr_up_flag")) up->setPositionX(value->getContentSize().width + 12);
    }
}

// The plain label is blanked and serves as the parent of a rich label, which is created once,
// found again by name and refilled for later items.
void fillDescription(const plat::NodePtr& b, const ItemDef& def) {
    auto holder = tracker::find<plat::Node>(b, "box_prop_desp");
    auto label = tracker::find<plat::Text>(b, "lbl_prop_desp");
    if (!holder || !label) return;
    holder->setVisible(true);
    label->setString("");
    auto rich = std::dynamic_pointer_cast<UIRichLabel>(label->getChildByName("richDesp"));
    if (!rich) {
        UIRichLabelParams p;
        p.size = label->getContentSize();
        p.anchor = {0, 1};
        p.name = "richDesp";
        rich = UIRichLabel::create(p);
        rich->setName("richDesp");
        rich->setPosition(0, label->getContentSize().height);
        label->addChild(rich);
    }
    rich->setRichLabel(def.mDesp, plat::Value("tips_desp"), 16, plat::Value(0xB2A58B));
}

void showPrompt(const plat::NodePtr& b, const Prompt& p, const ItemDef& def) {
    b->setVisible(true);
    tracker::show(b, "box_equip_attr", false);
    tracker::show(b, "box_prop_desp", false);
    tracker::setText(b, "lbl_item_name", def.mName);
    if (auto icon = tracker::find(b, "img_icon_bg")) {
        UIItem::ItemCellParam cell;
        cell.parent = icon;
        cell.iconType = Const::ICONTYPE::NOTIP;
        // A better item is drawn from its bag place; a fake one has no place, so its cell is built
        // from the type with a count of 1.
        if (p.itemPos) cell.pos = *p.itemPos;
        else cell.typeId = p.mTypeID, cell.num = plat::Value(1);
        UIItem::getItem(cell);
    }
    const bool equip = def.SubType == Const::ITEM_TYPE_EQUIP;
    if (auto title = tracker::find<plat::ImageView>(b, "img_better_item_title"))
        title->loadTexture(equip ? "img_title_better_equip" : "img_title_special_item", plat::TextureResType::PLIST);
    tracker::setTitle(b, "btn_use_item", equip ? "装备" : "使用");
    if (equip) fillAttributes(b, def);
    else fillDescription(b, def);
    view().buttonPos = p.itemPos;
    view().buttonType = p.mTypeID;
    // Drops the timer of the prompt shown before, which would otherwise end this one early.
    b->stopAllActions();
    // The time counts from when the prompt was queued, not from when it is shown. If autoUseTime
    // were 10, a prompt queued at 100 and shown at 104 would have 6 left. An overdue prompt also
    // goes through an action, so this function returns before the box is redrawn.
    const auto left = p.startTime + autoUseTime - tracker::now();
    if (left > 0)
        b->runAction(plat::Sequence::create(plat::DelayTime::create(static_cast<float>(left)), plat::CallFunc::create(cleanOverDueItem)));
    else
        b->runAction(plat::CallFunc::create(cleanOverDueItem));
}

// Drops prompts whose place no longer holds a better item of their type; true when any went.
bool cleanBetterItems() {
    const size_t before = view().better.size();
    // holds is tested first because it is false without a place, which makes the dereference after
    // it valid.
    std::erase_if(view().better, [](const Prompt& p) {
        return !holds(p) || !NetClient || !NetClient->check_better_item(*p.itemPos).has_value();
    });
    return view().better.size() != before;
}

}  // namespace

const std::vector<Prompt>& betterItems() { return view().better; }
const std::vector<Prompt>& fakeShowItems() { return view().fake; }
// The tagged action itself is the state; no separate flag has to be kept in step with it.
bool checkerRunning() {
    auto layer = view().layer.lock();
    return layer && layer->getActionByTag(kCheckerTag) != nullptr;
}

// Starts with empty lists. If the layout or its box is missing, the View stays empty and
// handleBetterItem returns before queueing anything.
void init(const plat::NodePtr& scene) {
    view() = View{};
    if (!scene || !plat::FileUtils::instance().isFileExist(kLayout)) return;
    auto layer = UILuaLoader::load(kLayout);
    if (!layer) return;
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    scene->addChild(layer, kZOrder);
    auto b = tracker::find(layer, "box_better_item");
    if (!b) return;
    view().layer = layer;
    view().box = b;
    b->setTouchEnabled(true);
    b->setVisible(false);
    tracker::show(b, "box_equip_attr", false);
    tracker::show(b, "box_prop_desp", false);
    if (auto use = tracker::find(b, "btn_use_item"))
        UIRedPoint::addUIPoint(use, [](plat::Widget*, UIRedPoint::TouchType) { pushUseItemButton(); }), use->setTouchEnabled(true);
    if (AppBus)
        EventProxy(AppBus, layer)
            .addEventListener(EVENT_BETTER_ITEM, handleBetterItem)
            .addEventListener(EVENT_ITEM_CHANGE, [](const plat::Value&) { handleItemChange(); });
}

void handleBetterItem(const plat::Value& event) {
    if (!box()) return;
    auto type = tracker::integer(event, "mTypeID");
    if (!type) return;
    // The presence of itemPos decides the list, so entries of the better list have a place and may
    // be dereferenced. The prompt is queued before startChecker runs, because that counts the
    // prompts.
    if (auto pos = tracker::integer(event, "itemPos")) pushFront(view().better, {*pos, *type, tracker::now()});
    else pushFront(view().fake, {std::nullopt, *type, tracker::now()});
    showBoxBetterItem();
    startChecker();
}

// Hides the box and clears the button's target first, so each early return leaves nothing that can
// be pressed.
void showBoxBetterItem(int) {
    auto b = box();
    if (!b) return;
    b->setVisible(false);
    view().buttonPos.reset();
    view().buttonType.reset();
    const Prompt* p = nullptr;
    if (!view().fake.empty()) {
        p = &view().fake.front();
    } else if (!view().better.empty()) {
        // The head's item has moved or changed, so handleItemChange removes it and may call back
        // here for the next one. Each round shortens the list, so this ends.
        if (!holds(view().better.front())) {
            handleItemChange();
            return;
        }
        p = &view().better.front();
    }
    if (!p || !NetClient) return;
    const ItemDef* def = NetClient->getItemDefByID(p->mTypeID);
    if (!def) return;
    showPrompt(b, *p, *def);
}

// Works from the back, where the oldest prompts are, and stops at the first one still in time.
// Overdue equipment is used once; other overdue items, and fake prompts, are dropped without being
// used.
void checkAutoCleanItem() {
    const int64_t now = tracker::now();
    auto& better = view().better;
    while (!better.empty() && better.back().startTime + autoUseTime <= now) {
        // Copied and removed before the use request, so anything that runs during that call sees
        // the list without it.
        const Prompt p = better.back();
        better.pop_back();
        if (isEquip(p.mTypeID) && NetClient) NetClient->BagUseItem(*p.itemPos, p.mTypeID, 1);
    }
    auto& fake = view().fake;
    while (!fake.empty() && fake.back().startTime + autoUseTime <= now) fake.pop_back();
    stopCheckerIfIdle();
}

// Acts on the head of the list that the shown prompt came from, then shows the next one. For a
// fake prompt the press only dismisses it and sends no request.
void pushUseItemButton() {
    auto& v = view();
    if (v.buttonPos && v.buttonType) {
        const NetItem* item = NetClient ? NetClient->getNetItem(*v.buttonPos) : nullptr;
        // Uses the whole stack: 20 pieces send 20, while an empty place or a zero count sends 1.
        const int count = item ? std::max(1, item->mNumber) : 1;
        if (NetClient) NetClient->BagUseItem(*v.buttonPos, *v.buttonType, count);
        if (!v.better.empty()) v.better.erase(v.better.begin());
    } else if (v.buttonType) {
        if (!v.fake.empty()) v.fake.erase(v.fake.begin());
    } else {
        return;
    }
    stopCheckerIfIdle();
    showBoxBetterItem();
}

// Redraws only when the head of the better list went. Otherwise the box and its running timer are
// left alone, even if prompts further back were removed.
void handleItemChange() {
    const std::optional<Prompt> head = view().better.empty() ? std::nullopt : std::optional(view().better.front());
    if (!cleanBetterItems()) return;
    stopCheckerIfIdle();
    const bool headGone = head && (view().better.empty() || view().better.front().startTime != head->startTime ||
                                   view().better.front().itemPos != head->itemPos);
    if (headGone) showBoxBetterItem();
}

// The job admits at most one attack line, and a maximum of zero leaves a line out. For JOB_ZS,
// attack 5-12, both defences and 50 health make four lines; the cap keeps the first three, so
// health is dropped.
std::vector<std::pair<std::string, std::string>> buildEquipAttr(const ItemDef& def, int job) {
    std::vector<std::pair<std::string, std::string>> lines;
    auto range = [](int lo, int hi) { return std::to_string(lo) + "-" + std::to_string(hi); };
    if (job == Const::JOB_ZS && def.mDCMax > 0) lines.push_back({"物理攻击：", range(def.mDC, def.mDCMax)});
    if (job == Const::JOB_FS && def.mMCMax > 0) lines.push_back({"魔法攻击：", range(def.mMC, def.mMCMax)});
    if (job == Const::JOB_DS && def.mSCMax > 0) lines.push_back({"道术攻击：", range(def.mSC, def.mSCMax)});
    if (def.mACMax > 0) lines.push_back({"物理防御：", range(def.mAC, def.mACMax)});
    if (def.mMACMax > 0) lines.push_back({"魔法防御：", range(def.mMAC, def.mMACMax)});
    if (def.mMaxHp > 0) lines.push_back({"生命上限：", "+" + std::to_string(def.mMaxHp)});
    if (lines.size() > kAttrRows) lines.resize(kAttrRows);
    return lines;
}

}  // namespace app::UIUsageTip
