/*
 * Draws one item cell inside a container and keeps it current through bus events and taps. getItem
 * is the entry: it creates the cell or clears the one already there, stores the request in the
 * cell's binding, draws, then attaches listeners and tap handlers. A position binding reads the
 * live item in updateItemIconByPos, which goes on to updateItemIconByTypeId; a type binding starts
 * at the latter and takes count and lock from the request. Events later re-enter the same update
 * functions. Handlers hold the cell weakly, so they do nothing once it is gone.
 */
#include "src/app/ui/UIItem.h"

#include <cmath>

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/util_touch.h"
#include "src/config.h"

namespace app::UIItem {

namespace {

// Both the first leg of the pulse and the endless beat after it carry this tag, so stopPulse ends
// whichever is running and leaves other actions of the image alone.
constexpr int kPulseTag = 0x7075;

const plat::Color3B kLevelGreen{48, 255, 0};
const plat::Color3B kInfuseCyan{0, 255, 255};

// The pieces of a cell are found by the child names given in ItemCell::create, so a name changed
// there has to change at its lookups too. Callers test the result and skip their step when it is
// null.
template <class T>
std::shared_ptr<T> part(const ItemCell& cell, const char* name) {
    return plat::widgetCast<T>(cell.getChildByName(name));
}

plat::TextPtr newLabel(const char* name, float size, bool outline) {
    auto t = plat::Text::create("", config::FONT_NAME, size);
    t->setName(name);
    if (outline) t->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    return t;
}

plat::ImageViewPtr newImage(const char* name, const char* frame, plat::Vec2 anchor, plat::Vec2 at, bool visible) {
    auto image = plat::ImageView::create(frame, plat::TextureResType::PLIST);
    image->setName(name);
    image->setAnchorPoint(anchor);
    image->setPosition(at);
    image->setVisible(visible);
    return image;
}

// A level of zero or below clears the label, which also wipes the text of an earlier item. Level 7
// reads "+7" with plus set and "7" without.
void setLevelText(ItemCell& cell, const char* name, int level, bool plus, plat::Color3B color) {
    auto label = part<plat::Text>(cell, name);
    if (!label) return;
    label->setString(level > 0 ? (plus ? "+" : "") + std::to_string(level) : std::string());
    label->setTextColor(plat::Color4B(color.r, color.g, color.b, 255));
}

// The frame "null" serves as the blank picture: loading it clears an image while the child stays
// in place for the next item.
void setFrame(ItemCell& cell, const char* name, const std::string& frame) {
    if (auto image = part<plat::ImageView>(cell, name)) image->loadTexture(frame, plat::TextureResType::PLIST);
}

void removeEffect(ItemCell& cell) { cell.removeChildByName(kEffectName); }

// Hiding alone would leave the endless action running, and the next start would put a second scale
// action on the same image.
void stopPulse(ItemCell& cell) {
    if (auto pulse = part<plat::ImageView>(cell, "img_use_item")) {
        pulse->stopAllActionsByTag(kPulseTag);
        pulse->setVisible(false);
    }
}

// An empty function becomes a nil value instead of a callback, so whoever receives it can tell
// that none was given. The wrapper holds its own copy of fn and stays usable after the binding is
// replaced.
plat::Value callbackValue(const std::function<void()>& fn) {
    if (!fn) return {};
    return plat::Value(plat::Callback([fn](const plat::ValueList&) {
        fn();
        return plat::Value();
    }));
}

// An absent number travels as nil, which keeps it distinct from a real 0.
plat::Value opt(const std::optional<int>& v) { return v ? plat::Value(*v) : plat::Value(); }

// Works for position bindings only. It sets the visibility both ways, so the arrow also goes away
// when the item stops being the better one.
void updateBetterArrow(ItemCell& cell) {
    auto arrow = part<plat::ImageView>(cell, "img_better_equip");
    if (arrow && cell.binding.itemPos) arrow->setVisible(item_seams::check_better_item(*cell.binding.itemPos));
}

// The blank frame is loaded first so that the early return leaves no old silhouette behind. A
// silhouette needs a negative position, the mShowEquipFlag option and no item at that position; a
// position without a row in equipFlagRes stays blank.
void updateSilhouette(ItemCell& cell) {
    setFrame(cell, "img_equip_flag", "null");
    const auto& b = cell.binding;
    if (!b.itemPos || *b.itemPos >= 0 || !b.param.mShowEquipFlag || item_seams::getNetItem(*b.itemPos)) return;
    auto it = equipFlagRes().find(*b.itemPos);
    if (it != equipFlagRes().end()) setFrame(cell, "img_equip_flag", it->second);
}

// The pulse beats with the client clock, so every pulsing cell is in step.
void runPulse(ItemCell& cell, const item_seams::ItemView& item) {
    // Stopping first makes this a full re-evaluation: when the item no longer qualifies, the old
    // pulse is already gone by the time of the early return.
    stopPulse(cell);
    if (!cell.binding.itemPos || !item_seams::IsPosInBag(*cell.binding.itemPos) ||
        !item_seams::checkItemShowUse(item.mTypeID))
        return;
    auto pulse = part<plat::ImageView>(cell, "img_use_item");
    if (!pulse) return;
    const double t = Game::getTime();
    // m is the millisecond within the second, shifted to run from -500 to 499: the image grows
    // while it is negative and shrinks while it is positive. At t = 12250, m is -250, so the image
    // starts at 1.0 and takes 0.25 s up to 1.1. At t = 12750, m is 250, and it takes 0.25 s from
    // 1.0 down to 0.9.
    const int m = static_cast<int>(std::floor(std::fmod(t, 1000.0) - 500));
    pulse->setScale(pulseStartScale(t));
    pulse->setVisible(true);
    std::shared_ptr<plat::FiniteTimeAction> first, loop;
    // Each loop begins in the direction opposite to its first leg, because that leg ends at a
    // turning point. With the loops swapped, the first half beat would scale to the size already
    // reached and the image would stand still for 0.5 s.
    if (m > 0) {
        first = plat::ScaleTo::create((500 - m) / 1000.0f, 0.9f);
        loop = plat::Sequence::create(plat::ScaleTo::create(0.5f, 1.1f), plat::ScaleTo::create(0.5f, 0.9f));
    } else {
        first = plat::ScaleTo::create(-m / 1000.0f, 1.1f);
        loop = plat::Sequence::create(plat::ScaleTo::create(0.5f, 0.9f), plat::ScaleTo::create(0.5f, 1.1f));
    }
    // The image runs the action that owns this callback, so a strong pointer here would let the
    // image keep itself alive.
    std::weak_ptr<plat::ImageView> weak = pulse;
    // A first leg to the turning point, then the endless beat.
    auto seq = plat::Sequence::create(first, plat::CallFunc::create([weak, loop] {
        if (auto p = weak.lock()) {
            auto beat = plat::RepeatForever::create(std::static_pointer_cast<plat::FiniteTimeAction>(loop->clone()));
            beat->setTag(kPulseTag);
            p->runAction(beat);
        }
    }));
    seq->setTag(kPulseTag);
    pulse->runAction(seq);
}

// With showBg set, no definition, or an mItemBg of zero or less, the background is blanked and
// hidden. Otherwise mItemBg picks the file: 3 loads picicon/iconbg3.png, and the image is shown
// only when that texture has arrived.
void loadQualityBackground(ItemCell& cell, const std::optional<item_seams::ItemDefView>& def) {
    auto bg = part<plat::ImageView>(cell, "img_icon_bg");
    if (!bg) return;
    if (cell.binding.param.showBg || !def || def->mItemBg <= 0) {
        bg->loadTexture("null", plat::TextureResType::PLIST);
        bg->setVisible(false);
        return;
    }
    const std::string file = "picicon/iconbg" + std::to_string(def->mItemBg) + ".png";
    std::weak_ptr<plat::Widget> weakCell = std::static_pointer_cast<plat::Widget>(cell.self());
    // The number is copied at request time and compared when the texture arrives. A load requested
    // at generation 4 finds 6 after getItem has reused the cell, since the reset and the new
    // binding each add one, and its result is dropped.
    const int generation = cell.binding.generation;
    asyncload_callback(file, cell.self(), [weakCell, generation, file](const std::string&, const plat::TexturePtr&) {
        auto c = std::static_pointer_cast<ItemCell>(weakCell.lock());
        // Dropped when the cell was reset or bound again meanwhile.
        if (!c || !c->binding.typeId || c->binding.generation != generation) return;
        if (auto image = part<plat::ImageView>(*c, "img_icon_bg")) {
            image->loadTexture(file);
            image->setScale(1);
            image->setVisible(true);
        }
    });
}

// The sprite gets kEffectName so that removeEffect can find it. An earlier sprite is not removed
// here, so the caller has to do that first, as updateItemIconByTypeId does. Without an animation
// the sprite is added but nothing runs on it.
void playEffect(ItemCell& cell, int effectId) {
    auto sprite = plat::Sprite::create();
    sprite->setName(kEffectName);
    sprite->setPosition({30, -7});
    cell.addChild(sprite);
    if (auto animate = plat::AnimManager::instance().getPlistAnimate(4, effectId, 4, 3))
        sprite->runAction(plat::RepeatForever::create(animate));
}

// The event is filled from the binding as it stands at the tap, so it carries the levels of the
// latest item update and not those of the original request. Without a bus the tap has no effect.
void dispatchTips(ItemCell& cell) {
    if (!AppBus) return;
    const auto& b = cell.binding;
    const auto& p = b.param;
    AppBus->dispatchEvent(EVENT_HANDLE_TIPS, {{"visible", true},
                                              {"itemPos", opt(b.itemPos)},
                                              {"typeId", opt(b.typeId)},
                                              {"mLevel", b.mLevel},
                                              {"mZLevel", b.mZLevel},
                                              {"tipsType", opt(p.tipsType)},
                                              {"customCallFunc", callbackValue(p.customCallFunc)},
                                              {"destoryCallFunc", callbackValue(p.destoryCallFunc)},
                                              {"compare", p.compare},
                                              {"enmuPos", opt(p.enmuPos)},
                                              {"enmuItemType", opt(p.enmuItemType)}});
}

// DEPOT and NOTIP cells do not ask for tips: they run callBack if there is one and stop. Other
// icon types, and cells without an iconType, request the tips, and their callBack is not called
// here.
void onSingleTap(const std::weak_ptr<ItemCell>& weak) {
    auto cell = weak.lock();
    if (!cell) return;
    const auto& p = cell->binding.param;
    if (p.iconType == Const::ICONTYPE::DEPOT || p.iconType == Const::ICONTYPE::NOTIP) {
        if (p.callBack) p.callBack();
        return;
    }
    dispatchTips(*cell);
}

void onDoubleTap(const std::weak_ptr<ItemCell>& weak) {
    auto cell = weak.lock();
    if (!cell) return;
    const auto& b = cell->binding;
    // customCallFunc goes before doubleCall, and either of them replaces the built-in use below.
    // action is a copy, so the function object survives even if the call binds this cell again and
    // overwrites its binding.
    auto action = b.param.customCallFunc ? b.param.customCallFunc : b.param.doubleCall;
    if (action) {
        action();
        return;
    }
    // Only a bag cell bound to a position uses its item without a callback. The item is read again
    // here because it may have gone since the cell was drawn. A stack of 20 is used with count 20
    // when its type allows batch use, otherwise with count 1.
    if (b.param.iconType != Const::ICONTYPE::BAG || !b.itemPos) return;
    auto item = item_seams::getNetItem(*b.itemPos);
    if (!item) return;
    item_seams::BagUseItem(*b.itemPos, item->mTypeID, item_seams::canBatchUse(item->mTypeID) ? item->mNumber : 1);
}

// The taps sit on the container because the cell itself has touch disabled. A strong pointer in
// the listeners would keep a cell alive after it was taken out of its container.
void installTaps(ItemCell& cell, const plat::WidgetPtr& container) {
    std::weak_ptr<ItemCell> weak = std::static_pointer_cast<ItemCell>(cell.self());
    util::addMutilClickListener(container, [weak](plat::Widget*) { onSingleTap(weak); },
                                [weak](plat::Widget*) { onDoubleTap(weak); });
}

// Flag 0 holds back bag positions and flag 1 depot positions, so a bag change during a depot sort
// is still drawn. An empty flag holds back nothing.
bool sortHides(int pos) {
    auto flag = item_seams::mSortFlag();
    return flag && ((*flag == 0 && item_seams::IsPosInBag(pos)) || (*flag == 1 && item_seams::IsPosInDepot(pos)));
}

// The old handlers go first, so a cell that changes from a position to a type does not keep
// reacting to item changes. Position cells follow item and use-limit events; type cells only wait
// for the description of their own type.
void startListeners(ItemCell& cell, bool byPosition) {
    cell.listeners.removeAllEventListeners();
    if (!AppBus) return;
    // A proxy hangs a handler on the cell for good: a cell bound again (grids refill
    // their cells in place) keeps its proxy, or every rebind would add one more.
    if (!cell.listeners.isBound()) cell.listeners = EventProxy(AppBus, cell.self());
    std::weak_ptr<ItemCell> weak = std::static_pointer_cast<ItemCell>(cell.self());
    if (byPosition) {
        cell.listeners.addEventListener(EVENT_ITEM_CHANGE, [weak](const plat::Value& e) {
            if (auto c = weak.lock()) handleItemChange(*c, e);
        });
        cell.listeners.addEventListener(EVENT_ITEM_USELIMIT_CHANGE, [weak](const plat::Value& e) {
            if (auto c = weak.lock()) handleItemUseLimitChange(*c, e);
        });
        return;
    }
    cell.listeners.addEventListener(EVENT_NOTIFY_GETITEMDESP, [weak](const plat::Value& e) {
        auto c = weak.lock();
        // A type cell may have been drawn without a definition, with the fallback icon; a matching
        // event draws it again. The type is read from the binding when the event comes, so a cell
        // that was reset ignores it.
        if (c && c->binding.typeId && e["type_id"].toNumber() && e["type_id"].asInt() == *c->binding.typeId)
            updateItemIconByTypeId(*c, *c->binding.typeId);
    });
}

}  // namespace

// The positions are worked out once from the size given here, and getItem does not lay out a
// reused cell again, so the pieces do not follow a container that is resized later.
std::shared_ptr<ItemCell> ItemCell::create(plat::Size size) {
    auto cell = std::make_shared<ItemCell>();
    cell->setName(kCellName);
    cell->setContentSize(size);
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setTouchEnabled(false);
    const float w = size.width, h = size.height;
    const plat::Vec2 centre{w / 2, h / 2};
    cell->addChild(newImage("img_equip_flag", "null", {0.5f, 0.5f}, centre, true));
    cell->addChild(newImage("img_icon_bg", "null", {0.5f, 0.5f}, centre, false));
    cell->addChild(newImage("img_icon", "null", {0.5f, 0.5f}, centre, true));
    auto upd = newLabel("lbl_upd_level", 16, true);
    upd->setAnchorPoint({1, 1});
    // Cells up to 60 units wide or high put this label nearer the corner: 60 by 60 gives (57, 60),
    // while 80 by 80 gives (72, 72).
    upd->setPosition({w <= 60 ? 0.95f * w : 0.9f * w, h <= 60 ? h : 0.9f * h});
    cell->addChild(upd);
    auto zl = newLabel("lbl_zl_level", 20, false);
    zl->setAnchorPoint({1, 0});
    zl->setPosition({0.9f * w, 0.1f * h});
    cell->addChild(zl);
    auto num = newLabel("lbl_num", 16, true);
    num->setAnchorPoint({1, 0});
    num->setPosition({0.9f * w, 0.1f * h});
    cell->addChild(num);
    cell->addChild(newImage("img_bind_mark", "lock", {0, 0}, {0.1f * w, 0.6f * h}, false));
    cell->addChild(newImage("img_better_equip", "img_arrow_attr_up", {0, 1}, {0.1f * w, 0.9f * h}, false));
    cell->addChild(newImage("img_use_item", "img_red_point", {0.5f, 0.5f}, {0.81f * w, 0.81f * h}, false));
    return cell;
}

// The checked cast also gives null when the child of that name is some other kind of node.
ItemCellPtr cellOf(const plat::NodePtr& container) {
    return container ? std::dynamic_pointer_cast<ItemCell>(container->getChildByName(kCellName)) : nullptr;
}

void getItemOfType(const plat::WidgetPtr& parent, int typeId, plat::Value num) {
    ItemCellParam param;
    param.parent = parent;
    param.typeId = typeId;
    param.num = std::move(num);
    getItem(param);
}

void getItem(const ItemCellParam& param) {
    const auto& container = param.parent;
    if (!container) return;
    ItemCellPtr cell = cellOf(container);
    if (!cell) {
        cell = ItemCell::create(container->getContentSize());
        plat::Size s = container->getContentSize();
        cell->setPosition({s.width / 2, s.height / 2});
        container->addChild(cell);
    } else {
        // Only a reused cell needs this: it blanks the pictures and texts, which the fresh Binding
        // below does not touch.
        resetCell(*cell);
    }
    // A new binding inherits nothing of the earlier one.
    cell->listeners.removeAllEventListeners();
    // The counter is carried over into the fresh Binding. If it began at 0 again, it could come
    // back to the number that an older background load remembers, and that load would then draw
    // the earlier item's background.
    const int generation = cell->binding.generation + 1;
    cell->binding = Binding{};
    cell->binding.generation = generation;
    container->eraseProp("hitTestCall");
    container->eraseProp("itemIcon");
    util::addMutilClickListener(container, nullptr, nullptr);

    Binding& b = cell->binding;
    b.param = param;
    b.param.parent = nullptr;  // the container owns the cell, not the other way round
    b.mLevel = param.mLevel.value_or(0);
    b.mZLevel = param.mZLevel.value_or(0);
    setLevelText(*cell, "lbl_upd_level", b.mLevel, true, kLevelGreen);
    setLevelText(*cell, "lbl_zl_level", b.mZLevel, true, kInfuseCyan);
    // With neither a position nor a type the cell stays blank except for the level texts. The
    // container then has no tap handlers, hit test or itemIcon property, because they were cleared
    // above and are set again only below this point.
    if (!param.pos && !param.typeId) return;

    container->setTouchEnabled(true);
    container->setSwallowTouches(true);
    container->setProp("itemIcon", plat::Value(plat::NodePtr(cell)));
    if (param.hitTest) {
        // The callback is stored as a property of the container itself, so a strong pointer would
        // tie the container to itself and it would never be freed. Once the container is gone the
        // test answers false.
        std::weak_ptr<plat::Widget> weakContainer = container;
        auto test = param.hitTest;
        container->setProp("hitTestCall", plat::Value(plat::Callback([weakContainer, test](const plat::ValueList&) {
            auto c = weakContainer.lock();
            return plat::Value(c && test(*c));
        })));
    }
    // A position takes its count and lock from the live item, so the num and bind of the request
    // count only in the type branch.
    if (param.pos) {
        updateItemIconByPos(*cell, *param.pos);
        startListeners(*cell, true);
    } else {
        updateItemIconByTypeId(*cell, *param.typeId);
        startListeners(*cell, false);
        if (!param.num.isNil()) updateItemNum(*cell, param.num);
        if (param.bind) {
            if (auto lock = part<plat::ImageView>(*cell, "img_bind_mark"))
                lock->setVisible((*param.bind & Const::ITEM_FLAG_BIND) != 0);
        }
    }
    installTaps(*cell, container);
}

void updateItemIconByPos(ItemCell& cell, int pos) {
    // The position is stored before the lookup, so an empty position stays bound too, and an item
    // that arrives there later is drawn through handleItemChange.
    cell.binding.itemPos = pos;
    if (auto item = item_seams::getNetItem(pos)) {
        // The levels have to be in the binding before updateItemIconByTypeId runs, since it passes
        // mLevel to the better-item check.
        cell.binding.mLevel = item->mLevel;
        cell.binding.mZLevel = item->mZLevel;
        updateItemIconByTypeId(cell, item->mTypeID);
        setLevelText(cell, "lbl_upd_level", item->mLevel, true, kLevelGreen);
        setLevelText(cell, "lbl_zl_level", item->mZLevel, false, kInfuseCyan);
        updateItemNum(cell, plat::Value(item->mNumber));
        if (auto lock = part<plat::ImageView>(cell, "img_bind_mark"))
            lock->setVisible((item->mItemFlags & Const::ITEM_FLAG_BIND) != 0);
        runPulse(cell, *item);
    } else {
        resetCell(cell);
    }
    // These steps run for filled and empty positions alike, and have to follow resetCell, which
    // blanks the silhouette and hides the arrow. updateFunc comes last, so it sees the cell with
    // its synchronous drawing done, and it is called for an empty position as well.
    updateBetterArrow(cell);
    updateSilhouette(cell);
    if (cell.binding.param.updateFunc) cell.binding.param.updateFunc(pos);
}

// Without a definition the cell shows the fallback icon and plays no effect. A positive mBagShow
// hides only the icon; background and effect are still handled. An mEffectRes of 90001 plays,
// while 90000 counts as no effect.
void updateItemIconByTypeId(ItemCell& cell, int typeId) {
    auto def = item_seams::getItemDefByID(typeId);
    const std::string iconName = def ? def->mIconID : "10000000";
    const int effect = def && def->mEffectRes > 90000 ? def->mEffectRes : 0;
    const bool hidden = def && def->mBagShow > 0;
    cell.binding.typeId = typeId;
    removeEffect(cell);
    if (auto icon = part<plat::ImageView>(cell, "img_icon")) {
        if (hidden) {
            icon->loadTexture("null", plat::TextureResType::PLIST);
            icon->setVisible(false);
        } else {
            icon->loadTexture(item_seams::iconPath(iconName));
            // Items share icons: without the art the cell names this item, not the icon's first.
            icon->setProp("standInLabel", plat::Value(def ? def->mName : std::string()));
            icon->ignoreContentAdaptWithSize(true);
            icon->setVisible(true);
        }
    }
    loadQualityBackground(cell, def);
    if (effect) playEffect(cell, effect);
    if (def && cell.binding.param.updateDesp) cell.binding.param.updateDesp(*def);
    // The arrow is only switched on here. resetCell hides it, and for a position cell
    // updateBetterArrow runs afterwards and has the last word.
    if (cell.binding.param.showBetter && item_seams::check_better_item(typeId, cell.binding.mLevel)) {
        if (auto arrow = part<plat::ImageView>(cell, "img_better_equip")) arrow->setVisible(true);
    }
}

// Nil clears the label and a text is shown as given. A count of 1 shows as blank, and a number
// below 1 returns without touching the text.
void updateItemNum(ItemCell& cell, const plat::Value& num, std::optional<plat::Color3B> color) {
    auto label = part<plat::Text>(cell, "lbl_num");
    if (!label) return;
    if (color) label->setTextColor(plat::Color4B(color->r, color->g, color->b, 255));
    if (num.isNil()) {
        label->setString("");
        return;
    }
    if (num.isString()) {
        label->setString(num.asString());
        return;
    }
    const long long n = num.asInt64();
    if (n < 1) return;
    if (n == 1) {
        label->setString("");
        return;
    }
    plat::Size s = cell.getContentSize();
    label->setString(std::to_string(n));
    // 9999 still sits at the right edge, while 10000 is centred to make room for its digits. Both
    // branches set anchor and position, because a reused label may still have the other alignment.
    if (n > 9999) {
        label->setAnchorPoint({0.5f, 0});
        label->setPosition({0.5f * s.width, 0.1f * s.height});
    } else {
        label->setAnchorPoint({1, 0});
        label->setPosition({0.9f * s.width, 0.1f * s.height});
    }
}

// A change at another position leaves the picture alone but still refreshes the arrow. An event
// whose pos is not a number counts as no match.
void handleItemChange(ItemCell& cell, const plat::Value& event) {
    if (!cell.binding.itemPos) return;
    const int pos = *cell.binding.itemPos;
    if (sortHides(pos)) return;  // the screen redraws the whole store when the sort ends
    if (event["pos"].toNumber() && event["pos"].asInt() == pos) updateItemIconByPos(cell, pos);
    updateBetterArrow(cell);
}

// A bag cell whose type matches the event has its pulse judged again: runPulse restarts it in step
// with the clock or leaves it stopped. The item is looked up afresh, and an empty position is
// skipped.
void handleItemUseLimitChange(ItemCell& cell, const plat::Value& event) {
    const auto& b = cell.binding;
    if (!b.itemPos || !item_seams::IsPosInBag(*b.itemPos) || !b.typeId) return;
    if (!event["typeId"].toNumber() || event["typeId"].asInt() != *b.typeId) return;
    if (auto item = item_seams::getNetItem(*b.itemPos)) runPulse(cell, *item);
}

void updateItemIcon(ItemCell& cell) {
    if (!cell.binding.itemPos) return;
    if (auto item = item_seams::getNetItem(*cell.binding.itemPos)) item_seams::getItemDefByID(item->mTypeID);
}

// Blanks the pieces without removing them, except for the effect sprite. itemPos is kept, so a
// position cell goes on following its slot, and the raised generation makes a background load
// still under way drop its result.
void resetCell(ItemCell& cell) {
    setFrame(cell, "img_icon", "null");
    if (auto icon = part<plat::ImageView>(cell, "img_icon")) icon->eraseProp("standInLabel");
    setFrame(cell, "img_icon_bg", "null");
    setFrame(cell, "img_equip_flag", "null");
    cell.binding.typeId.reset();
    cell.binding.mLevel = 0;
    cell.binding.param.showBetter = false;
    ++cell.binding.generation;
    for (const char* name : {"lbl_upd_level", "lbl_zl_level", "lbl_num"})
        if (auto label = part<plat::Text>(cell, name)) label->setString("");
    for (const char* name : {"img_bind_mark", "img_better_equip"})
        if (auto image = part<plat::ImageView>(cell, name)) image->setVisible(false);
    stopPulse(cell);
    removeEffect(cell);
}

const std::map<int, std::string>& equipFlagRes() {
    using namespace Const;
    // The table is built on the first call, and later calls return the same map.
    static const std::map<int, std::string> rows = [] {
        std::map<int, std::string> r = {
            {ITEM_WEAPON_POSITION, "equip_flag_weapon"}, {ITEM_CLOTH_POSITION, "equip_flag_cloth"},
            {ITEM_HAT_POSITION, "equip_flag_hat"}, {ITEM_NICKLACE_POSITION, "equip_flag_necklace"},
            {ITEM_BELT_POSITION, "equip_flag_belt"}, {ITEM_BOOT_POSITION, "equip_flag_boot"},
            {ITEM_GLOVE1_POSITION, "equip_flag_glove"}, {ITEM_GLOVE2_POSITION, "equip_flag_glove"},
            {ITEM_RING1_POSITION, "equip_flag_ring"}, {ITEM_RING2_POSITION, "equip_flag_ring"},
            {ITEM_JADE_PENDANT_POSITION, "equip_flag_jade_pendant"}, {ITEM_SHIELD_POSITION, "equip_flag_shield"},
            {ITEM_MIRROR_ARMOUR_POSITION, "equip_flag_douli"}, {ITEM_FACE_CLOTH_POSITION, "img_qinglong"},
            {ITEM_DRAGON_HEART_POSITION, "equip_flag_dragon_heart"}, {ITEM_WOLFANG_POSITION, "equip_flag_wolfang"},
            {ITEM_DRAGON_BONE_POSITION, "img_baihu"}, {ITEM_CATILLA_POSITION, "img_zhuque"},
            {ITEM_TEJIE1_POSITION, "equip_flag_tering"}, {ITEM_TEJIE2_POSITION, "img_xuanwu"},
            {ITEM_DUNPAI_POSITION, "equip_flag_dunpai"},
            {ITEM_SX_SHU_POSITION, "equip_flag_sx_shu"}, {ITEM_SX_NIU_POSITION, "equip_flag_sx_niu"},
            {ITEM_SX_HU_POSITION, "equip_flag_sx_hu"}, {ITEM_SX_TU_POSITION, "equip_flag_sx_tu"},
            {ITEM_SX_LONG_POSITION, "equip_flag_sx_long"}, {ITEM_SX_SHE_POSITION, "equip_flag_sx_she"},
            {ITEM_SX_MA_POSITION, "equip_flag_sx_ma"}, {ITEM_SX_YANG_POSITION, "equip_flag_sx_yang"},
            {ITEM_SX_HOU_POSITION, "equip_flag_sx_hou"}, {ITEM_SX_JI_POSITION, "equip_flag_sx_ji"},
            {ITEM_SX_GOU_POSITION, "equip_flag_sx_gou"}, {ITEM_SX_ZHU_POSITION, "equip_flag_sx_zhu"},
            {ITEM_HUXI_POSITION, "equip_flag_huxi"}, {ITEM_DIAO_POSITION, "equip_flag_diaozhuo"},
            {ITEM_VIPWEAPON_POSITION, "equip_flag1_weap"}, {ITEM_VIPCLOTH_POSITION, "equip_flag1_cloth"},
            {ITEM_VIPHAT_POSITION, "equip_flag1_hat"}, {ITEM_VIPNICKLACE_POSITION, "equip_flag1_necklace"},
            {ITEM_VIPBELT_POSITION, "equip_flag1_belt"}, {ITEM_VIPBOOT_POSITION, "equip_flag1_boot"},
            {ITEM_VIPGLOVE1_POSITION, "equip_flag1_glove"}, {ITEM_VIPGLOVE2_POSITION, "equip_flag1_glove"},
            {ITEM_VIPRING1_POSITION, "equip_flag1_ring"}, {ITEM_VIPRING2_POSITION, "equip_flag1_ring"},
            {ITEM_ACHIEVE_MEDAL_POSITION, "equip_flag_achieve_medal"},
            {ITEM_FS_WEAPON_POSITION, "equip_wj_01"}, {ITEM_FS_CLOTH_POSITION, "equip_wj_02"},
            {ITEM_FS_ZB3_POSITION, "equip_wj_03"}, {ITEM_FS_ZB5_POSITION, "equip_wj_04"},
            {ITEM_FS_ZB6_POSITION, "equip_wj_05"}, {ITEM_FS_ZB1_POSITION, "equip_wj_06"},
            {ITEM_FS_ZB4_POSITION, "equip_wj_07"}, {ITEM_FS_ZB41_POSITION, "equip_wj_07"},
            {ITEM_FS_ZB2_POSITION, "equip_wj_08"}, {ITEM_FS_ZB21_POSITION, "equip_wj_08"},
        };
        const char* signs[] = {"baiyang", "jinniu", "shuangzi", "juexie", "shizi", "chunv",
                               "tianping", "tianxie", "sheshou", "moxie", "shuiping", "shuangyu"};
        // Both loops count on positions that step down by two. The first sign takes
        // ITEM_XZ1_POSITION, the third that value minus 4 and the twelfth minus 22; img_fuwen18
        // lies 34 below ITEM_FUWEN1_POSITION.
        for (int i = 0; i < 12; ++i) r[ITEM_XZ1_POSITION - 2 * i] = std::string("equip_flag_") + signs[i];
        for (int i = 1; i <= 18; ++i) r[ITEM_FUWEN1_POSITION - 2 * (i - 1)] = "img_fuwen" + std::to_string(i);
        return r;
    }();
    return rows;
}

// A clock of 3100 gives m = -400 and a scale of 0.94; a clock of 3600 gives m = 100 and 1.06.
// runPulse derives its first leg from the same m, so a change to the beat has to be made in both
// places or the scale will jump.
float pulseStartScale(double clockMs) {
    const int m = static_cast<int>(std::floor(std::fmod(clockMs, 1000.0) - 500));
    return m >= 0 ? 1.1f - 0.2f * m / 500 : 0.9f + 0.2f * (500 + m) / 500;
}

void reload() {}

}  // namespace app::UIItem
