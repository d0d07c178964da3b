// The item tip card: icon, name, kind, requirements and, for equipment, attributes,
// enhancement stars, special effects and the card of the worn item it would replace.
// Two layouts, "EquipTips" and "PropsTips"; the caller keeps the cards and hands one
// back for refilling.
#pragma once

#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/net/item_records.h"

namespace app::UITipsCard {

// Fills (or builds) the card of a request: `itemPos`, `typeId`, `mLevel`, `mUpdLevel`,
// `tips` (a card to refill), `tipsType`, `enmuPos`, `enmuItemType`, `customCallFunc`,
// `destoryCallFunc`, `compare`. An own item at `itemPos` beats `typeId` and `mLevel`.
// Null without a type, or while its definition is unknown (it is requested; the given
// card stays untouched). Never shows or places the card: only the tips layer calls it.
plat::WidgetPtr showTips(const plat::Value& request);

// How a screen shows the card of an item, as an item cell's tap does: raises
// EVENT_HANDLE_TIPS with `visible` true and these fields. The tag the buttons follow
// comes from `tipsType`, `enmuPos` and `enmuItemType` (UITipsButtons::getTipsTag);
// `customCallFunc` is the action of a screen's own use button (tags 421 to 1040).
struct TipsRequest {
    std::optional<int> itemPos, typeId, mLevel, mZLevel;
    std::optional<int> tipsType, enmuPos, enmuItemType;
    plat::Value customCallFunc, destoryCallFunc;  // callbacks or nil
    bool compare = false;
};
void raiseTips(const TipsRequest& request);

// Puts showTips behind UITips::showTips of the toolkit, which the tips layer calls.
void install();

// ---- Parts of the card, for the card's own tests and the compare card ----
plat::WidgetPtr newTips(const ItemDef& def);
// The card's enhancement level is its `mUpdLevel` property.
void updateTips(const plat::WidgetPtr& card);
void updateEquipUpdStar(const plat::WidgetPtr& card, int level);
std::string buildEquipBaseAttr(const ItemDef& def, int updLevel);
std::string buildAdditionalInfo(const ItemDef& def);
std::string buildEquipActivateAttr(const ItemDef& def);
void addComparetips(const plat::WidgetPtr& card, const ItemDef& def, const plat::Value& request);

// A value ÷ 100 as the shortest plain decimal (at most 14 significant digits).
std::string hundredths(long long value);
// A value × STAT_DISPLAY_FACTOR, in 64 bits.
std::string scaled(long long value);

}  // namespace app::UITipsCard
