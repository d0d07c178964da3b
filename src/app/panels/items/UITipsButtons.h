// The button area of the item tip card: the card's kind (a three-digit tag of screen
// context, place and item kind) picks the use button and the "更多" list, and every
// button sends its item request and closes the card.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace app::UITipsButtons {

// The kinds with buttons: context × 100 + place × 10 + item kind.
namespace TIPS_TAG {
inline constexpr int GENERAL_DRESSED_EQUIP = 111, BAG_BAG_EQUIP = 221, BAG_BAG_DRUG = 222,
    BAG_BAG_OTHER = 223, DEPOT_BAG_EQUIP = 321, DEPOT_BAG_DRUG = 322, DEPOT_BAG_OTHER = 323,
    DEPOT_DEPOT_EQUIP = 331, DEPOT_DEPOT_DRUG = 332, DEPOT_DEPOT_OTHER = 333, TRADE_BAG_EQUIP = 421,
    TRADE_BAG_DRUG = 422, TRADE_BAG_OTHER = 423, CONSIGN_BAG_ALL = 520, GEM_BAG_OTHER = 623,
    UPGRADE_BAG_EQUIP = 721, HUISHOU_GET_OUT = 733, GEM_GET_OUT = 743, UPGRADE_IN_EQUIP = 761,
    HUISHOU_GET_IN = 763, GUILD_BAG_ALL = 920, GUILD_GUILD_ALL = 950, GUILD_GUILD_ALL_ADMIN = 954,
    TREASURE_BAG_ALL = 1040;
}

// Places (the tens of a tag) a screen may give as `enmuPos`; 0 derives it from the position.
namespace TIPS_POS {
inline constexpr int AUTO = 0, DRESSED = 1, BAG = 2, DEPOT = 3, TREASURE = 4, GUILD = 5, OWN_SLOT = 6;
}
// Item kinds (the units) a screen may give as `enmuItemType`.
namespace TIPS_ITEM {
inline constexpr int ALL = 0, EQUIP = 1, DRUG = 2, OTHER = 3, GUILD_ADMIN = 4;
}

enum USE_TYPE : int { NULL_USE = 0, USEITEM = 1, DRESSEQUIP = 2, UNDRESSEQUIP = 3, DEPOTIN = 4, DEPOTOUT = 5,
                      TREASURE = 7, CUSTOM = 10 };

struct ButtonsRow {
    std::string title;
    USE_TYPE useType = NULL_USE;
    std::vector<std::string> more;  // the "更多" list, empty for none
};
// The row of a tag, or nothing (the card then shows neither button).
const ButtonsRow* buttonsConfig(int tag);
// The list button name of a title; "btn_tips_default" for one without a name.
std::string title2Name(const std::string& title);

// What the tag is read from: the request's context, place and kind, the item's position
// and its definition's kind.
struct TagInput {
    std::optional<int> tipsType, enmuPos, enmuItemType, itemPos;
    bool isEquipment = false, isDrug = false;
};
int getTipsTag(const TagInput& in);

// The item-move targets of the store and take-out actions.
struct MoveTarget {
    std::string name;
    int begin = 0;
    int size = 0;  // with the extra cells
};
MoveTarget itemsChangeTab(const std::string& target);  // "depot" or "bag"
// Sends the exchange to the target's first free cell, or shows "<name>空间不足".
void changeItemPosTo(int pos, const std::string& target);

// ---- On a card (the card's fields are its properties, see UITipsCard.h) ----
void initTipsButtons(const plat::WidgetPtr& card);
void updateTipsButtons(const plat::WidgetPtr& card);
void handleButtonsListVisible(const plat::WidgetPtr& moreButton, bool open);
void pushTipsUseButton(const plat::WidgetPtr& card, USE_TYPE useType);
void pushTipsButtons(const plat::WidgetPtr& card, const std::string& buttonName);

// The list's height for n buttons: (34 + 3) × n − 3.
float buttonsListHeight(size_t n);

}  // namespace app::UITipsButtons
