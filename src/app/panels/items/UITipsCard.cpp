/*
 * Builds the item tip card and fills it from an item, or from a type and level alone. showTips is
 * the way in: it resolves the request, reuses or loads a card, stores the item on it with
 * setFields, adds the compare card if asked, and has updateTips draw the rest. The card's
 * properties carry the data between those steps and on to UITipsButtons, so setFields has to come
 * before updateTips. The build functions turn a definition into rich text and touch no widget.
 * raiseTips is the sending end: it packs a TipsRequest into the event that asks for a card.
 */
#include "src/app/panels/items/UITipsCard.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/items/UITipsButtons.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITips.h"
#include "src/app/ui/item_seams.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_items.h"
#include "src/app/world/game_scoring.h"

namespace app::UITipsCard {

namespace {

using plat::Value;

template <class T>
std::shared_ptr<T> child(const plat::WidgetPtr& card, const std::string& name) {
    if (!card) return nullptr;
    return std::dynamic_pointer_cast<T>(card->findByName(name));
}

const ItemDef* defOf(int typeId) { return NetClient ? NetClient->getItemDefByID(typeId) : nullptr; }
const NetItem* itemAt(std::optional<int> pos) {
    return (NetClient && pos) ? NetClient->getNetItem(*pos) : nullptr;
}

// The card keeps copies rather than the NetItem pointer, so it does not depend on how long the
// item lives. UITipsButtons reads some of these keys back by name, so the names must match there.
Value itemRecord(const NetItem& item) {
    return Value(plat::ValueMap{{"position", item.position},
                                {"mTypeID", item.mTypeID},
                                {"mLevel", item.mLevel},
                                {"mNumber", item.mNumber},
                                {"mItemFlags", item.mItemFlags}});
}

// Text goes in as it is, so markup inside it is kept; the build functions rely on this to nest
// tags and breaks.
std::string fontTag(const std::string& color, const std::string& text) {
    return "<font color=" + color + ">" + text + "</font>";
}

void setText(const plat::WidgetPtr& card, const char* name, const std::string& text,
             std::optional<plat::Color3B> color = std::nullopt) {
    auto label = child<plat::Text>(card, name);
    if (!label) return;
    label->setString(text);
    if (color) label->setTextColor(plat::Color4B(color->r, color->g, color->b, 255));
}

void setRich(const plat::WidgetPtr& card, const char* list, const char* label, const std::string& text,
             float fontSize, const char* context) {
    if (auto rich = child<UIRichLabel>(card, label)) rich->setRichLabel(text, Value(context), fontSize);
    // Refreshed after the text is set, so that the list lays itself out for the new content.
    if (auto l = child<plat::ListView>(card, list)) l->refreshView();
}

void setVisible(const plat::WidgetPtr& card, const char* name, bool on) {
    if (auto w = child<plat::Widget>(card, name)) w->setVisible(on);
}

const plat::Color3B kCyan{0, 255, 255}, kRed{255, 0, 0}, kGreen{48, 255, 0};

int playerAttr(int index) { return mainAvatarAttr(index).asInt(); }

// ---- Icon block and basic information ----

void updateTipsIcon(const plat::WidgetPtr& card, const ItemDef& def) {
    auto frame = child<plat::Widget>(card, "img_icon_frame");
    if (!frame) return;
    // A reused card may still carry the effects of its last item; they go before new ones are
    // added under the same names.
    frame->removeChildByName("iconitemsprite");
    frame->removeChildByName("spriteEffect");
    if (def.mEquipGroup != 0) {
        // Groups 21 to 35 use one effect and other non-zero groups the other: 20 gives 80085, 21
        // gives 80092.
        const int effect = def.mEquipGroup >= 21 && def.mEquipGroup <= 35 ? 80092 : 80085;
        if (auto sprite = util::addEffect(frame, "spriteEffect", 4, effect, util::EffectPos{180, -322}, std::nullopt, true))
            sprite->setProp("effectId", effect);
    }
    auto icon = child<plat::ImageView>(card, "img_icon");
    if (icon) {
        // A positive mBagShow swaps the icon for the empty picture and hides it. The other branch
        // has to show it again, as the card may have been used for such an item before.
        if (def.mBagShow > 0) {
            icon->loadTexture("picicon/null.png");
            icon->setVisible(false);
        } else {
            icon->loadTexture(item_seams::iconPath(std::to_string(def.mIconID)));
            icon->setProp("standInLabel", plat::Value(def.mName));  // icons are shared; the name is this item's
            icon->setVisible(true);
        }
        const float w = icon->getContentSize().width;
        // Scales the icon to 70% of the frame's width whatever its texture: a frame of 100 and an
        // icon of 140 give 0.5. The width is read after loading, and 0 is skipped to avoid
        // dividing by it.
        if (w > 0) icon->setScale(0.7f * frame->getContentSize().width / w);
    }
    if (def.mEffectRes > 90000) {
        util::addEffect(frame, "iconitemsprite", 4, def.mEffectRes, util::EffectPos{30, -7});
    }
    if (auto bg = child<plat::ImageView>(card, "img_icon_bg"))
        bg->loadTexture(def.mItemBg > 0 ? "picicon/iconbg" + std::to_string(def.mItemBg) + ".png" : "picicon/null.png");
}

void updateBasicInfo(const plat::WidgetPtr& card, const ItemDef& def) {
    setText(card, "lbl_name", def.mName, getItemColor(def.mEquipLevel));
    setText(card, "lbl_type", getItemType(def.mEquipType));
    // One requirement is shown, and a positive mNeedZsLevel wins over mNeedParam: 2 and 80 read
    // 2转. Cyan means the player meets it, with equal being enough; red means not.
    if (def.mNeedZsLevel > 0) {
        const bool met = def.mNeedZsLevel <= playerAttr(Const::net_zslevel);
        setText(card, "lbl_level", std::to_string(def.mNeedZsLevel) + "转", met ? kCyan : kRed);
    } else if (def.mNeedParam >= 0) {
        const bool met = def.mNeedParam <= playerAttr(Const::net_level);
        setText(card, "lbl_level", std::to_string(def.mNeedParam) + "级", met ? kCyan : kRed);
    }
}

void updatePropsTips(const plat::WidgetPtr& card, const ItemDef& def) {
    setRich(card, "list_desp", "richLabel_desp", fontTag("#B2A58B", def.mDesp), 16, "tips_desp");
    setRich(card, "list_source", "richLabel_source", fontTag("#B2A58B", def.mSource), 16, "tips_src");
}

// The third pair is optional: c is compared only if cName is given, so the default 0 cannot match
// by accident. A value that fits none gives str_unknown.
std::string restrictionName(int value, int a, const char* aName, int b, const char* bName, int c = 0,
                            const char* cName = nullptr) {
    if (value == a) return aName;
    if (value == b) return bName;
    if (cName && value == c) return cName;
    return Const::str_unknown;
}

void updateEquipTips(const plat::WidgetPtr& card, const ItemDef& def) {
    setText(card, "lbl_bind", "");
    setVisible(card, "img_equip_state", false);
    const int level = card->getProp("mUpdLevel").asInt();
    setText(card, "lbl_upd_level", level > 0 ? "+" + std::to_string(level) : "");
    const Value& item = card->getProp("netItem");
    // Worn items have negative positions, which decides the mark; without an item record it stays
    // hidden.
    if (item.isMap()) setVisible(card, "img_equip_state", item["position"].asInt() < 0);
    const bool vice = IsViceEquipment(def.mTypeID, &def);
    // The star row is hidden only for an item that passes both tests; other vice equipment keeps
    // it.
    if (vice && IsFurnaceEquipment(def.mTypeID, &def)) {
        setVisible(card, "box_upgrade_bg", false);
    } else {
        setVisible(card, "box_upgrade_bg", true);
        updateEquipUpdStar(card, level);
    }
    // 0 means no restriction and is green. A set job, like a set gender below, is green when it is
    // the player's own and red otherwise.
    if (def.mJob == 0) setText(card, "lbl_job", "通用", kGreen);
    else
        setText(card, "lbl_job",
                restrictionName(def.mJob, Const::JOB_ZS, Const::str_zs, Const::JOB_FS, Const::str_fs, Const::JOB_DS,
                                Const::str_ds),
                def.mJob == playerAttr(Const::net_job) ? kGreen : kRed);
    if (def.mGender == 0) setText(card, "lbl_gender", "通用", kGreen);
    else
        setText(card, "lbl_gender",
                restrictionName(def.mGender, Const::GENDER_MALE, Const::str_male, Const::GENDER_FEMALE,
                                Const::str_female),
                def.mGender == playerAttr(Const::net_gender) ? kGreen : kRed);
    setRich(card, "list_base_attr", "richLabel_base_attr", buildEquipBaseAttr(def, level), 14, "tips_base_attr");
    // Vice equipment shows its base attributes only: the other box is hidden and its texts are not
    // built. For the rest the box is shown explicitly, as a reused card may have it hidden.
    if (!vice) {
        setVisible(card, "box_other", true);
        setRich(card, "list_additional_info", "richLabel_additional_info", buildAdditionalInfo(def), 14,
                "tips_additional");
        setRich(card, "list_upd_attr", "richLabel_upd_attr", buildEquipActivateAttr(def), 16, "tips_upd_attr");
    } else {
        setVisible(card, "box_other", false);
    }
}

void setFields(const plat::WidgetPtr& card, const NetItem* item, const ItemDef& def, std::optional<int> pos,
               int typeId, int level, const Value& request) {
    // The properties are overwritten on each call, an absent item or position included, so a
    // reused card does not keep those of the item before. UITipsButtons reads them by these names.
    card->setProp("netItem", item ? itemRecord(*item) : Value());
    card->setProp("itemDef", def.mTypeID);
    card->setProp("itemPos", pos ? Value(*pos) : Value());
    card->setProp("typeId", typeId);
    card->setProp("mUpdLevel", level);
    for (const char* f : {"tipsType", "customCallFunc", "destoryCallFunc", "enmuPos", "enmuItemType"})
        card->setProp(f, request[f]);
}

std::optional<int> optionalInt(const Value& v) {
    if (!v.toNumber()) return std::nullopt;
    return v.asInt();
}

// Compared slots: the main slots, the special slots and the twelve zodiac slots.
bool comparedType(int t) {
    using namespace Const;
    if (t >= EQUIP_TYPE_SX_SHU && t <= EQUIP_TYPE_SX_ZHU) return true;
    switch (t) {
    case EQUIP_TYPE_WEAPON: case EQUIP_TYPE_CLOTH: case EQUIP_TYPE_HAT: case EQUIP_TYPE_NICKLACE:
    case EQUIP_TYPE_GLOVE: case EQUIP_TYPE_RING: case EQUIP_TYPE_BELT: case EQUIP_TYPE_BOOT:
    case EQUIP_TYPE_MIRROR_ARMOUR: case EQUIP_TYPE_DRAGON_BONE: case EQUIP_TYPE_CATILLA:
    case EQUIP_TYPE_DUNPAI: case EQUIP_TYPE_TEJIE1: case EQUIP_TYPE_TEJIE2: return true;
    default: return false;
    }
}

}  // namespace

// Prints a value held in hundredths without trailing zeros: 1250 gives 12.5, 1205 gives 12.05,
// 1200 gives 12 and -5 gives -0.05.
std::string hundredths(long long value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string text = std::to_string(a / 100);
    const unsigned frac = static_cast<unsigned>(a % 100);
    if (frac != 0) {
        text += '.';
        text += static_cast<char>('0' + frac / 10);
        if (frac % 10) text += static_cast<char>('0' + frac % 10);
    }
    return (negative && a != 0 ? "-" : "") + text;
}

std::string scaled(long long value) { return std::to_string(value * Const::STAT_DISPLAY_FACTOR); }

// Either test makes an equipment card: the type id or the definition's SubType. showTips repeats
// the same pair before it reuses a card, so the two places must stay alike.
plat::WidgetPtr newTips(const ItemDef& def) {
    const bool equip = IsEquipment(def.mTypeID) || isEquipMent(def.SubType);
    auto card = UILuaLoader::load(equip ? "uilayout/EquipTips.uif" : "uilayout/PropsTips.uif");
    if (!card) return nullptr;
    card->setProp("isEquipCard", equip);
    // The card is a dialog of its own for the readability check.
    card->setProp("screen", plat::Value(equip ? "UITips.Equip" : "UITips.Props"));
    card->setProp("screenIsDialog", plat::Value(true));
    if (equip) {
        for (const char* l : {"list_base_attr", "list_upd_attr"})
            if (auto list = child<plat::ListView>(card, l)) list->setGravity(plat::ListView::Gravity::LEFT);
        setVisible(card, "lbl_zhuling_pre", false);
        setVisible(card, "img_zhuling_bar_bg", false);
        if (auto list = child<plat::ListView>(card, "list_base_attr"))
            list->setContentSize({list->getContentSize().width, 150});
        for (const char* w : {"lbl_upd_pre", "list_upd_attr", "img_tips_line2"}) setVisible(card, w, true);
    } else {
        for (const char* l : {"list_source", "list_desp"})
            if (auto list = child<plat::ListView>(card, l)) list->setGravity(plat::ListView::Gravity::LEFT);
    }
    // Done here, once per loaded card; a reused card keeps the handlers it has.
    UITipsButtons::initTipsButtons(card);
    return card;
}

void updateTips(const plat::WidgetPtr& card) {
    // Needs the typeId that setFields stores; a card without one, or with a type that has no
    // definition, is left as it is.
    if (!card || !card->getProp("typeId").toNumber()) return;
    const ItemDef* def = defOf(card->getProp("typeId").asInt());
    if (!def) return;
    const Value& item = card->getProp("netItem");
    // Buttons need an item record, or the place 5 (GUILD), where the card gets them without one.
    setVisible(card, "box_buttons", item.isMap() || card->getProp("enmuPos").asInt() == 5);
    std::string bind;
    if (item.isMap()) bind = (item["mItemFlags"].asInt() & Const::ITEM_FLAG_BIND) ? "已绑定" : "未绑定";
    setText(card, "lbl_bind", bind);
    setVisible(card, "img_better_flag", false);
    setVisible(card, "img_worse_flag", false);
    updateTipsIcon(card, *def);
    updateBasicInfo(card, *def);
    UITipsButtons::updateTipsButtons(card);
    if (card->getProp("isEquipCard").truthy()) updateEquipTips(card, *def);
    else updatePropsTips(card, *def);
}

// Ten pictures cover twenty levels: 1 to 10 light stars, and above that a second picture set
// starts again, so 13 lights three yang pictures and leaves seven gray. Level 0 lights none, and
// past 20 all ten stay lit.
void updateEquipUpdStar(const plat::WidgetPtr& card, int level) {
    std::string light = "img_star_light", gray = "img_star_gray";
    if (level > 10) {
        light = "img_yang_light", gray = "img_yang_gray";
        level -= 10;
    }
    for (int i = 1; i <= 10; ++i)
        if (auto star = child<plat::ImageView>(card, "img_upgrade_star" + std::to_string(i)))
            star->loadTexture(i <= level ? light : gray, plat::TextureResType::PLIST);
}

std::string buildEquipBaseAttr(const ItemDef& def, int updLevel) {
    const UpgradeDesp* upd = nullptr;
    // Level 0 needs no upgrade row, so none is looked up. The pointer leads into NetClient's table
    // and is used only within this call.
    if (updLevel > 0 && NetClient) {
        auto it = NetClient->mUpgradeDesp.find(upgradeKey(def.mJob, def.mEquipType, updLevel));
        if (it != NetClient->mUpgradeDesp.end()) upd = &it->second;
    }
    struct RangeRow {
        const char* label;
        int min, max;
        const char* color;
        int updMax;
    };
    const RangeRow ranges[] = {
        {"物理攻击：", def.mDC, def.mDCMax, "#FF00FF", upd ? upd->mDCMax : 0},
        {"魔法攻击：", def.mMC, def.mMCMax, "#FF00FF", upd ? upd->mMCMax : 0},
        {"道士攻击：", def.mSC, def.mSCMax, "#FF00FF", upd ? upd->mSCMax : 0},
        {"物理防御：", def.mAC, def.mACMax, "#FFD700", upd ? upd->mACMax : 0},
        {"魔法防御：", def.mMAC, def.mMACMax, "#CDCD00", upd ? upd->mMACMax : 0},
    };
    std::string text;
    for (const auto& r : ranges) {
        // The maximum alone decides whether a row appears: 0 to 5 gets one, while a maximum of 0
        // gets none whatever the minimum.
        if (r.max <= 0) continue;
        text += fontTag(r.color, std::string(r.label) + scaled(r.min) + "-" + scaled(r.max));
        // The upgrade's maximum only adds this mark; its amount is not added to the numbers shown.
        if (r.updMax > 0) text += fontTag("#BC813A", " 强化加强");
        text += "<br>";
    }
    // An empty string marks an attribute the item lacks, and the loop below skips it. A mBaojiProb
    // of 250 shows as 2.5%.
    const std::pair<const char*, std::string> plain[] = {
        {"生命增加：", def.mMaxHp > 0 ? scaled(def.mMaxHp) : ""},
        {"暴击率：", def.mBaojiProb > 0 ? hundredths(def.mBaojiProb) + "%" : ""},
        {"暴击力：", def.mBaojiPres > 0 ? scaled(def.mBaojiPres) : ""},
        {"护体值：", def.mAddPower > 0 ? std::to_string(def.mAddPower) : ""},
        {"幸运：", def.mLuck > 0 ? std::to_string(def.mLuck) : ""},
    };
    for (const auto& [label, value] : plain)
        if (!value.empty()) text += label + value + "<br>";
    return fontTag("#FF00FF", text);
}

std::string buildAdditionalInfo(const ItemDef& def) {
    std::string text;
    if (!def.mDesp.empty()) text += fontTag("#ff0000", def.mDesp) + "\n";
    // A separated block opens with a break unless it starts the text.
    auto separated = [&text](const std::string& block) {
        // A block already ends with its own break, so this extra one sets it apart from the text
        // before.
        if (!text.empty()) text += "<br>";
        text += fontTag("#CDCD00", block + "<br>");
    };
    if (def.mMabiProb > 0)
        separated("近战物理伤害有" + hundredths(def.mMabiProb) + "%几率麻痹目标<br>麻痹持续时间：" +
                  std::to_string(def.mMabiDura) + "秒");
    if (def.mFuyuanCd > 0) {
        // Has to be chosen before `separated` appends, as it depends on whether the text is still
        // empty. The two wordings differ by one comma.
        const char* head = text.empty() ? "死亡后立即复活不掉落装备" : "死亡后立即复活,不掉落装备";
        separated(std::string(head) + "<br>复活间隔：" + std::to_string(def.mFuyuanCd) + "秒 复活后恢复生命值:" +
                  hundredths(def.mFuyuanPres) + "%");
    }
    if (def.mDixiaoPres > 0)
        separated("一定比例的伤害由魔法值抵消<br>魔法值抵消伤害比例：" + hundredths(def.mDixiaoPres) + "%");
    if (def.mXixueProb > 0)
        separated("攻击有" + hundredths(def.mXixueProb) + "%几率将" + hundredths(def.mXixuePres) +
                  "%伤害转换为自己的生命值");
    if (def.mFantanProb > 0)
        separated("攻击有" + hundredths(def.mFantanProb) + "%几率将" + hundredths(def.mFantanPres) + "%伤害反弹回敌人");
    if (def.mQieGePres > 0)
        text += fontTag("#FF00FF", "攻击有") + hundredths(def.mQieGePres) + fontTag("#ff0000", "%几率切割") +
                hundredths(def.mQieGeProb) + fontTag("#ff0000", "%伤害") + "<br>";
    if (def.mRecycleXuefu > 0) text += "回收可获得：" + std::to_string(def.mRecycleXuefu) + "生肖之力<br>";
    if (def.mEquipContribute > 0) text += "捐献帮会可获得：" + std::to_string(def.mEquipContribute) + "贡献值";
    return fontTag("#88BD07", text);
}

std::string buildEquipActivateAttr(const ItemDef& def) {
    std::string text;
    // The chance alone decides: without it neither line is written and the result is a font tag
    // with no text.
    if (def.mXishouProb > 0) {
        text += fontTag("#00BFFF", "吸收伤害几率：" + hundredths(def.mXishouProb) + "%") + "<br>";
        text += fontTag("#00BFFF", "吸收伤害：" + hundredths(def.mXishouPres) + "%") + "<br>";
    }
    return fontTag("#CDCD00", text);
}

void addComparetips(const plat::WidgetPtr& card, const ItemDef& def, const Value& request) {
    if (!comparedType(def.mEquipType) || !NetClient) return;
    int worn = Const::wornPosition(def.mEquipType);
    const NetItem* wornItem = NetClient->getNetItem(worn);
    if (!wornItem) return;
    const int first = worn;
    // Rings and gloves have a second slot one position lower. The piece with the higher mNeedParam
    // is shown: 40 in the first and 50 in the second shows the second, and a tie keeps the first.
    if (IsRing(wornItem->mTypeID) || IsGlove(wornItem->mTypeID)) {
        const NetItem* second = NetClient->getNetItem(worn - 1);
        const ItemDef* firstDef = defOf(wornItem->mTypeID);
        const ItemDef* secondDef = second ? defOf(second->mTypeID) : nullptr;
        if (firstDef && secondDef && secondDef->mNeedParam > firstDef->mNeedParam) wornItem = second;
    }
    // An item shown by type only is rated as a record of that type and level.
    const std::optional<int> pos = optionalInt(card->getProp("itemPos"));
    NetItem record;
    record.mTypeID = def.mTypeID;
    record.mLevel = card->getProp("mUpdLevel").asInt();
    // An item that really sits at the position is rated by that position; otherwise the local
    // record stands in for it.
    const bool own = pos && NetClient->getNetItem(*pos);
    const BetterInAvatar rating =
        CompareItem(own ? ItemCandidate(*pos) : ItemCandidate(static_cast<const NetItem*>(&record)), first, &def);
    if (rating.code == Const::ITEM_UNUSE_SELF) return;
    const ItemDef* wornDef = defOf(wornItem->mTypeID);
    if (!wornDef) return;
    auto other = newTips(*wornDef);
    if (!other) return;
    // showTips removes the compare card of a reused card by this name.
    other->setName("selfEquiptip");
    setFields(other, wornItem, *wornDef, first, wornItem->mTypeID, wornItem->mLevel, request);
    // setFields copied the request's callbacks, which were given for the item being viewed, not
    // for the worn one.
    other->setProp("customCallFunc", Value());
    other->setProp("destoryCallFunc", Value());
    other->setAnchorPoint({0, 0});
    // A negative x of its own width puts the compare card directly to the left: a width of 300
    // gives -300.
    other->setPosition({-other->getContentSize().width, 0});
    card->addChild(other);
    updateTips(other);
    // Comes after updateTips, which shows the buttons of a card with an item record and would undo
    // an earlier hiding.
    setVisible(other, "box_buttons", false);
}

plat::WidgetPtr showTips(const Value& request) {
    std::optional<int> pos = optionalInt(request["itemPos"]);
    std::optional<int> typeId = optionalInt(request["typeId"]);
    int level = request["mUpdLevel"].asInt();
    // An item found at the position has the last word: its type and level replace those of the
    // request. Without one, a numeric mLevel wins over mUpdLevel.
    const NetItem* item = itemAt(pos);
    if (item) {
        typeId = item->mTypeID;
        level = item->mLevel;
    } else if (request["mLevel"].toNumber()) {
        level = request["mLevel"].asInt();
    }
    if (!typeId) return nullptr;
    const ItemDef* def = defOf(*typeId);
    if (!def) return nullptr;
    const ItemDef defCopy = *def;  // a message handled while the card builds may replace it
    // The request may hand in a card to reuse. It is kept only if it is of the right kind, since
    // equipment and other items load different layouts.
    plat::WidgetPtr card = std::dynamic_pointer_cast<plat::Widget>(request["tips"].asNode());
    const bool equip = IsEquipment(*typeId) || isEquipMent(defCopy.SubType);
    if (card && card->getProp("isEquipCard").truthy() != equip) card = nullptr;
    if (!card) card = newTips(defCopy);
    if (!card) return nullptr;
    setFields(card, item, defCopy, pos, *typeId, level, request);
    // The old compare card goes first, so a reused card neither collects a second one nor keeps
    // one when no comparison is asked for.
    card->removeChildByName("selfEquiptip");
    if (request["compare"].truthy()) addComparetips(card, defCopy, request);
    updateTips(card);
    // Each showing starts with the list folded, which also resets showMore on a reused card.
    if (auto more = child<plat::Widget>(card, "btn_tips_more")) UITipsButtons::handleButtonsListVisible(more, false);
    return card;
}

void raiseTips(const TipsRequest& r) {
    if (!NetClient) return;
    plat::ValueMap m{{"visible", true}};
    // Unset fields are left out of the map rather than sent as 0, which for itemPos would be a
    // real bag cell.
    auto put = [&m](const char* key, const std::optional<int>& v) {
        if (v) m[key] = *v;
    };
    put("itemPos", r.itemPos);
    put("typeId", r.typeId);
    put("mLevel", r.mLevel);
    put("mZLevel", r.mZLevel);
    put("tipsType", r.tipsType);
    put("enmuPos", r.enmuPos);
    put("enmuItemType", r.enmuItemType);
    if (!r.customCallFunc.isNil()) m["customCallFunc"] = r.customCallFunc;
    if (!r.destoryCallFunc.isNil()) m["destoryCallFunc"] = r.destoryCallFunc;
    if (r.compare) m["compare"] = true;
    // The tips layer wants a type: an own item's type is looked up here.
    if (!r.typeId && r.itemPos)
        if (const NetItem* item = itemAt(r.itemPos)) m["typeId"] = item->mTypeID;
    NetClient->dispatchEvent(EVENT_HANDLE_TIPS, std::move(m));
}

// Hands showTips to UITips as its card builder, so this has to run before the first tip that
// should be built here.
void install() { UITips::installCardBuilder([](const Value& request) { return showTips(request); }); }

}  // namespace app::UITipsCard
