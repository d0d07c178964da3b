// The item cell: draws one item (icon, quality background, levels, count, bind lock,
// better-equipment arrow, use pulse, effect, or the silhouette of an empty worn slot)
// inside a container widget, follows it through the item events, and turns taps into a
// tip request or a use.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/bus/event_bus.h"
#include "src/app/ui/item_seams.h"

namespace app::UIItem {

struct ItemCellParam {
    plat::WidgetPtr parent;
    std::optional<int> pos;     // wins over typeId
    std::optional<int> typeId;
    plat::Value num;            // type binding: a number or a text
    std::optional<int> bind;    // type binding: lock shown with the bind bit
    std::optional<int> mLevel;
    std::optional<int> mZLevel;
    bool mShowEquipFlag = false;
    bool showBetter = false;
    bool showBg = false;        // given (any value): no quality background
    std::optional<int> iconType;
    std::optional<int> tipsType;
    std::function<void()> callBack;
    std::function<void()> doubleCall;
    std::function<void()> customCallFunc;
    std::function<void()> destoryCallFunc;
    bool compare = false;
    std::optional<int> enmuPos;
    std::optional<int> enmuItemType;
    std::function<bool(plat::Widget& container)> hitTest;
    std::function<void(const item_seams::ItemDefView& def)> updateDesp;
    std::function<void(int pos)> updateFunc;
};

// The binding a cell remembers.
struct Binding {
    std::optional<int> itemPos;
    std::optional<int> typeId;
    int mLevel = 0;
    int mZLevel = 0;
    ItemCellParam param;  // the record that bound it (parent dropped)
    int generation = 0;   // changes with every binding and reset, so late loads can tell
};

// The "item_icon" widget.
class ItemCell : public plat::Widget {
public:
    static std::shared_ptr<ItemCell> create(plat::Size size);
    const char* kindName() const override { return "ItemCell"; }
    Binding binding;
    EventProxy listeners;
};
using ItemCellPtr = std::shared_ptr<ItemCell>;

inline constexpr const char kCellName[] = "item_icon";
inline constexpr const char kEffectName[] = "mitemsprite";

void getItem(const ItemCellParam& param);
// The plain cell of an item type in `parent`, with its count when `num` is not nil.
void getItemOfType(const plat::WidgetPtr& parent, int typeId, plat::Value num = {});
void updateItemIconByPos(ItemCell& cell, int pos);
void updateItemIconByTypeId(ItemCell& cell, int typeId);
void updateItemNum(ItemCell& cell, const plat::Value& num, std::optional<plat::Color3B> color = std::nullopt);
void handleItemChange(ItemCell& cell, const plat::Value& event);
void handleItemUseLimitChange(ItemCell& cell, const plat::Value& event);
void updateItemIcon(ItemCell& cell);
void resetCell(ItemCell& cell);

// The silhouettes of empty worn slots: 86 rows.
const std::map<int, std::string>& equipFlagRes();
// The cell of a container, or null.
ItemCellPtr cellOf(const plat::NodePtr& container);

// The use pulse's scale at a clock reading (ms): 0.9 at whole seconds, 1.1 at half ones.
float pulseStartScale(double clockMs);

// Module reload: nothing is kept between runs but the constant tables.
void reload();

}  // namespace app::UIItem
