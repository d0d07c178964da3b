/*
 * Checks the item tips card from two sides. The number and text builders are called directly on
 * hand-made definitions and their exact markup compared. The card itself is driven through
 * showTips: a test puts definitions and items into the network client's stores with cache and
 * place, sends a request map, then finds the returned card's widgets by name. A request may name a
 * bag or worn position, a type, or both, and may hand back an earlier card under "tips" to be
 * filled again. Requirement and compare results also depend on the player that the fixture puts on
 * the map.
 */
#include "src/app/panels/items/UITipsCard.h"

#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/app/panels/items/item_screens_fixture.h"

namespace itemscreens {
namespace {

using app::UITipsCard::buildAdditionalInfo;
using app::UITipsCard::buildEquipActivateAttr;
using app::UITipsCard::buildEquipBaseAttr;
using app::UITipsCard::showTips;
using namespace app::Const;
using plat::Value;

// Null when no widget has that name or when it is of another class, so a renamed widget shows up
// as "<missing>" in text and as false in shown. colour has no such fallback and needs the label to
// exist.
template <class T>
std::shared_ptr<T> at(const plat::WidgetPtr& card, const std::string& name) {
    return std::dynamic_pointer_cast<T>(card->findByName(name));
}
std::string text(const plat::WidgetPtr& card, const std::string& name) {
    auto t = at<plat::Text>(card, name);
    return t ? t->getString() : "<missing>";
}
plat::Color4B colour(const plat::WidgetPtr& card, const std::string& name) {
    return at<plat::Text>(card, name)->getTextColor();
}
bool shown(const plat::WidgetPtr& card, const std::string& name) {
    auto w = at<plat::Widget>(card, name);
    return w && w->isVisible();
}

class TipsCard : public ItemScreens {};

TEST(TipsNumbers, HundredthsAndScaledValues) {
    // Values count in hundredths and lose trailing zeros: 550 gives 5.5 and 1001 gives 10.01.
    // Between -99 and -1 the whole part is 0, which carries no sign, so -5 checks that the minus
    // is still written. The two largest magnitudes are the 32-bit limits.
    const std::pair<long long, const char*> hundredths[] = {
        {500, "5"}, {550, "5.5"}, {5, "0.05"}, {0, "0"}, {-550, "-5.5"}, {-5, "-0.05"},
        {2147483647, "21474836.47"}, {-2147483648LL, "-21474836.48"}, {1001, "10.01"}, {110, "1.1"}};
    for (auto [v, want] : hundredths) EXPECT_EQ(app::UITipsCard::hundredths(v), want) << v;
    // The factor is 10008: 12 * 10008 = 120096. The product has to be formed in 64 bits, as the
    // next case shows.
    EXPECT_EQ(app::UITipsCard::scaled(12), "120096");
    EXPECT_EQ(app::UITipsCard::scaled(2147483647), "21492016339176");  // past 32 bits
    EXPECT_EQ(app::UITipsCard::scaled(-1), "-10008");
}

TEST_F(TipsCard, NothingWithoutATypeOrADefinition) {
    // Nothing was placed at the weapon position, so the request leads to no type and no card is
    // returned.
    EXPECT_FALSE(showTips(Value(plat::ValueMap{{"itemPos", ITEM_WEAPON_POSITION}})));  // empty worn slot
    cache({def(20, ITEM_TYPE_DRUG)});
    auto card = showTips(Value(plat::ValueMap{{"typeId", 20}}));
    ASSERT_TRUE(card);
    // An unknown type leaves the given card as it was.
    EXPECT_FALSE(showTips(Value(plat::ValueMap{{"typeId", 99}, {"tips", Value(plat::NodePtr(card))}})));
    // The failed request for type 99 was given this card to fill, so its typeId property shows
    // whether the lookup came before any change to it.
    EXPECT_EQ(card->getProp("typeId").asInt(), 20);
}

TEST_F(TipsCard, AnOwnItemBeatsTheRequestedTypeAndLevel) {
    cache({equipment(10, EQUIP_TYPE_WEAPON), equipment(11, EQUIP_TYPE_WEAPON)});
    // Position 3 holds type 11 at level 7, which must win over the type 10 and level 2 named in
    // the same request.
    place({item(3, 11, 1, 7)});
    auto card = showTips(Value(plat::ValueMap{{"itemPos", 3}, {"typeId", 10}, {"mLevel", 2}}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getProp("typeId").asInt(), 11);
    EXPECT_EQ(text(card, "lbl_upd_level"), "+7");
    // With no position the request's own values count, and mLevel goes before mUpdLevel: 2 is
    // shown, not 9. The next request leaves mLevel out, so 9 is used.
    card = showTips(Value(plat::ValueMap{{"typeId", 10}, {"mLevel", 2}, {"mUpdLevel", 9}}));
    EXPECT_EQ(text(card, "lbl_upd_level"), "+2");
    card = showTips(Value(plat::ValueMap{{"typeId", 10}, {"mUpdLevel", 9}}));
    EXPECT_EQ(text(card, "lbl_upd_level"), "+9");
}

TEST_F(TipsCard, EnhancementStars) {
    cache({equipment(10, EQUIP_TYPE_WEAPON)});
    struct Case {
        int level;
        const char* upd;
        std::string frames;  // L light, G gray; Y/y the yang frames
    };
    // Up to ten, one star lights per level. Past ten the yang frames take over and count from ten:
    // 13 lights 13 - 10 = 3 and leaves seven unlit. Level 25 would light 15 but is held at the ten
    // stars there are, while the label still says +25. A negative level looks like 0, with an
    // empty label.
    const Case cases[] = {{0, "", "GGGGGGGGGG"},  {7, "+7", "LLLLLLLGGG"}, {13, "+13", "YYYyyyyyyy"},
                          {25, "+25", "YYYYYYYYYY"}, {-3, "", "GGGGGGGGGG"}};
    for (const auto& c : cases) {
        auto card = showTips(Value(plat::ValueMap{{"typeId", 10}, {"mLevel", c.level}}));
        ASSERT_TRUE(card);
        EXPECT_EQ(text(card, "lbl_upd_level"), c.upd) << c.level;
        std::string frames;
        for (int i = 1; i <= 10; ++i) {
            const std::string f = at<plat::ImageView>(card, "img_upgrade_star" + std::to_string(i))->getImage().name;
            // Any name other than the three tested here is recorded as y.
            frames += f == "img_star_light" ? 'L' : f == "img_star_gray" ? 'G' : f == "img_yang_light" ? 'Y' : 'y';
        }
        EXPECT_EQ(frames, c.frames) << c.level;
    }
}

TEST_F(TipsCard, BaseAttributeRows) {
    // A range row needs its maximum, so mDC alone yields nothing. Both ends are scaled: mAC 3 and
    // mACMax 4 become 30024-40032. The critical chance is in hundredths of a percent, 500 giving
    // 5%, and luck is printed as it is.
    auto d = equipment(10, EQUIP_TYPE_WEAPON, [](ItemDef& d) {
        d.mJob = JOB_ZS;
        d.mDC = 12;  // no maximum: no row
        d.mMC = 1, d.mMCMax = 2;
        d.mAC = 3, d.mACMax = 4;
        d.mBaojiProb = 500;
        d.mLuck = 3;
    });
    std::string t = buildEquipBaseAttr(d, 0);
    EXPECT_EQ(t, "<font color=#FF00FF><font color=#FF00FF>魔法攻击：10008-20016</font><br>"
                 "<font color=#FFD700>物理防御：30024-40032</font><br>暴击率：5%<br>幸运：3<br></font>");
    app::UpgradeDesp row;
    row.mACMax = 5;
    // Enhancement rows are looked up by job, equipment type and level together, which is why the
    // definition above sets mJob. Only mACMax is filled in, so just the physical defence row gets
    // the suffix, and its figures stay 30024-40032.
    app::NetClient->mUpgradeDesp[app::upgradeKey(JOB_ZS, EQUIP_TYPE_WEAPON, 7)] = row;
    t = buildEquipBaseAttr(d, 7);
    EXPECT_NE(t.find("40032</font><font color=#BC813A> 强化加强</font><br>"), std::string::npos) << t;
    EXPECT_EQ(t.find("20016</font><font"), std::string::npos) << "only rows with an enhancement maximum";
    EXPECT_EQ(buildEquipBaseAttr(d, 8).find("强化加强"), std::string::npos) << "no row for that level";
}

TEST_F(TipsCard, SpecialEffectsAndAbsorption) {
    // Chances and the restored health are hundredths of a percent: 550 reads 5.5% and 1000 reads
    // 10%. Durations and the contribution are printed unscaled.
    auto d = equipment(10, EQUIP_TYPE_WEAPON, [](ItemDef& d) {
        d.mMabiProb = 550, d.mMabiDura = 2;
        d.mFuyuanCd = 60, d.mFuyuanPres = 1000;
        d.mEquipContribute = 9;
    });
    EXPECT_EQ(buildAdditionalInfo(d),
              "<font color=#88BD07><font color=#CDCD00>近战物理伤害有5.5%几率麻痹目标<br>麻痹持续时间：2秒<br></font>"
              "<br><font color=#CDCD00>死亡后立即复活,不掉落装备<br>复活间隔：60秒 复活后恢复生命值:10%<br></font>"
              "捐献帮会可获得：9贡献值</font>");
    // A zero chance removes the paralysis block although its duration is still set. The revival
    // text then comes first and is worded without the comma it has when it follows another block.
    d.mMabiProb = 0;
    EXPECT_NE(buildAdditionalInfo(d).find("死亡后立即复活不掉落装备"), std::string::npos) << "it starts the text";
    d.mDesp = "desc";
    EXPECT_NE(buildAdditionalInfo(d).find("<font color=#ff0000>desc</font>\n<br>"), std::string::npos);
    // Both absorption fields are still zero here, which leaves the outer font tag with nothing
    // inside.
    EXPECT_EQ(buildEquipActivateAttr(d), "<font color=#CDCD00></font>");
    d.mXishouProb = 1250, d.mXishouPres = 300;
    EXPECT_EQ(buildEquipActivateAttr(d), "<font color=#CDCD00><font color=#00BFFF>吸收伤害几率：12.5%</font><br>"
                                         "<font color=#00BFFF>吸收伤害：3%</font><br></font>");
}

TEST_F(TipsCard, RequirementColoursAndLabels) {
    // The fixture's player is a JOB_ZS at level 50 and rebirth 1. The definitions sit around those
    // values: type 10 asks for one rebirth too many, type 11 for exactly level 50, type 12 for 51.
    const plat::Color4B cyan(0, 255, 255, 255), red(255, 0, 0, 255), green(48, 255, 0, 255);
    cache({equipment(10, EQUIP_TYPE_WEAPON, [](ItemDef& d) { d.mNeedZsLevel = 2, d.mNeedParam = 10; }),
           equipment(11, EQUIP_TYPE_WEAPON, [](ItemDef& d) { d.mNeedParam = 50, d.mJob = JOB_FS, d.mGender = 0; }),
           equipment(12, EQUIP_TYPE_WEAPON, [](ItemDef& d) { d.mNeedParam = 51, d.mJob = JOB_ZS; })});
    auto card = showTips(Value(plat::ValueMap{{"typeId", 10}}));
    // A rebirth requirement is shown in place of the level one, although mNeedParam is set to 10
    // as well.
    EXPECT_EQ(text(card, "lbl_level"), "2转");  // the player is at rebirth 1
    EXPECT_EQ(colour(card, "lbl_level"), red);
    // Refills the card that was just red, so the cyan below also proves that the old colour is
    // replaced. Level 50 against a need of 50 counts as met.
    card = showTips(Value(plat::ValueMap{{"typeId", 11}, {"tips", Value(plat::NodePtr(card))}}));
    EXPECT_EQ(text(card, "lbl_level"), "50级");
    EXPECT_EQ(colour(card, "lbl_level"), cyan);
    EXPECT_EQ(text(card, "lbl_job"), str_fs);
    EXPECT_EQ(colour(card, "lbl_job"), red);
    EXPECT_EQ(text(card, "lbl_gender"), "通用");
    card = showTips(Value(plat::ValueMap{{"typeId", 12}}));
    EXPECT_EQ(colour(card, "lbl_level"), red);
    EXPECT_EQ(colour(card, "lbl_job"), green);
}

TEST_F(TipsCard, SetEffectsByGroup) {
    // Groups 21 to 35 share one effect, tested at both ends; their neighbours 20 and 36 get the
    // other. Group 0 means no set and adds no sprite.
    const std::pair<int, const char*> cases[] = {{0, ""}, {21, "80092"}, {35, "80092"}, {20, "80085"}, {36, "80085"}};
    for (auto [group, effect] : cases) {
        // The copy into g is needed because C++17 lambdas cannot capture a structured binding.
        // Each pass overwrites definition 10 with the next group.
        cache({equipment(10, EQUIP_TYPE_WEAPON, [g = group](ItemDef& d) { d.mEquipGroup = g; })});
        auto card = showTips(Value(plat::ValueMap{{"typeId", 10}}));
        auto frame = at<plat::Widget>(card, "img_icon_frame");
        auto sprite = frame->getChildByName("spriteEffect");
        EXPECT_EQ(sprite != nullptr, std::string(effect) != "") << group;
        if (sprite) {
            EXPECT_EQ(sprite->getProp("effectId").toString(), effect) << group;
        }
    }
}

TEST_F(TipsCard, BindLabelsAndTheButtonArea) {
    cache({def(20, ITEM_TYPE_DRUG), equipment(10, EQUIP_TYPE_WEAPON)});
    place({item(1, 20, 1, 0, ITEM_FLAG_BIND), item(2, 20), item(3, 10, 1, 0, ITEM_FLAG_BIND)});
    struct Case {
        plat::ValueMap request;
        const char* bind;
        bool buttons;
    };
    // The bind label needs an owned item, since the flag belongs to the item and not to its
    // definition; by type alone it stays empty. The buttons need a position or, for the depot,
    // enmuPos.
    const Case cases[] = {{{{"itemPos", 1}}, "已绑定", true},
                          {{{"itemPos", 2}}, "未绑定", true},
                          {{{"typeId", 20}}, "", false},
                          {{{"typeId", 20}, {"enmuPos", 5}}, "", true},  // guild depot
                          {{{"itemPos", 3}}, "", true}};                 // the equipment card never shows it
    for (const auto& c : cases) {
        auto card = showTips(Value(c.request));
        ASSERT_TRUE(card);
        EXPECT_EQ(text(card, "lbl_bind"), c.bind) << Value(c.request).toJson();
        EXPECT_EQ(shown(card, "box_buttons"), c.buttons) << Value(c.request).toJson();
    }
}

TEST_F(TipsCard, ViceFurnaceItemsShowNeitherStarsNorTheLowerBlock) {
    for (int type : {EQUIP_TYPE_JADE_PENDANT, EQUIP_TYPE_SHIELD, EQUIP_TYPE_DRAGON_HEART, EQUIP_TYPE_WOLFANG}) {
        cache({equipment(40, type)});
        auto card = showTips(Value(plat::ValueMap{{"typeId", 40}}));
        EXPECT_FALSE(shown(card, "box_upgrade_bg")) << type;
        EXPECT_FALSE(shown(card, "box_other")) << type;
    }
    // The same type id redefined as a weapon brings both blocks back, so the checks above cannot
    // pass merely because the blocks are hidden for all equipment.
    cache({equipment(40, EQUIP_TYPE_WEAPON)});
    auto card = showTips(Value(plat::ValueMap{{"typeId", 40}}));
    EXPECT_TRUE(shown(card, "box_upgrade_bg"));
    EXPECT_TRUE(shown(card, "box_other"));
}

TEST_F(TipsCard, CompareCard) {
    auto ring = [](int id, int need, int job = 0) {
        return equipment(id, EQUIP_TYPE_RING, [=](ItemDef& d) { d.mNeedParam = need, d.mJob = job; });
    };
    cache({ring(60, 10), ring(61, 30), ring(62, 10), ring(63, 20, JOB_FS), equipment(64, EQUIP_TYPE_JADE_PENDANT),
           equipment(65, EQUIP_TYPE_WEAPON)});
    // Positions 5 to 8 are the candidates to be compared; the other three are worn. The jade
    // pendant is worn on purpose, so its missing compare card comes from its type and not from an
    // empty slot. No weapon is worn yet.
    place({item(5, 60), item(6, 63), item(7, 64), item(8, 65), item(ITEM_JADE_PENDANT_POSITION, 64),
           item(ITEM_RING1_POSITION, 62), item(ITEM_RING2_POSITION, 61)});
    // Returns the type shown on the compare card, or 0 when there is none. On the way it checks
    // that the card sits to the left by its own width and has no buttons.
    auto compared = [](int pos) -> int {
        auto card = showTips(Value(plat::ValueMap{{"itemPos", pos}, {"compare", true}, {"tipsType", TIPS_TYPE::BAG}}));
        auto other = std::dynamic_pointer_cast<plat::Widget>(card->getChildByName("selfEquiptip"));
        if (!other) return 0;
        EXPECT_FLOAT_EQ(other->getPositionX(), -other->getContentSize().width);
        EXPECT_FALSE(shown(other, "box_buttons"));
        return other->getProp("typeId").asInt();
    };
    // Of the two worn rings, 61 needs level 30 and 62 needs 10, so 61 is chosen.
    EXPECT_EQ(compared(5), 61) << "the second ring needs a higher level";
    // Now both worn rings need level 10, which makes a tie between 60 and 62.
    app::NetClient->mItems[ITEM_RING2_POSITION] = item(ITEM_RING2_POSITION, 60);
    EXPECT_EQ(compared(5), 62) << "equal levels keep the first";
    EXPECT_EQ(compared(6), 0) << "another job's ring";
    EXPECT_EQ(compared(7), 0) << "a type outside the compare list";
    EXPECT_EQ(compared(8), 0) << "nothing worn there";
    app::NetClient->mItems.erase(ITEM_RING1_POSITION);
    EXPECT_EQ(compared(5), 0) << "only the second ring worn";
    auto card = showTips(Value(plat::ValueMap{{"itemPos", 5}}));
    EXPECT_FALSE(card->getChildByName("selfEquiptip")) << "a refill drops the old compare card";
    // An item shown by type only (another player's, a link) is compared as well.
    app::NetClient->mItems[ITEM_WEAPON_POSITION] = item(ITEM_WEAPON_POSITION, 65);
    card = showTips(Value(plat::ValueMap{{"typeId", 65}, {"compare", true}}));
    EXPECT_TRUE(card->getChildByName("selfEquiptip"));
    card = showTips(Value(plat::ValueMap{{"typeId", 63}, {"compare", true}}));
    EXPECT_FALSE(card->getChildByName("selfEquiptip")) << "another job's ring by type";
}

TEST_F(TipsCard, PropsCardTexts) {
    // A drug gets the props card, whose img_icon stays hidden even though the definition carries
    // an icon id.
    cache({def(20, ITEM_TYPE_DRUG, [](ItemDef& d) {
        d.mDesp = "heals";
        d.mSource = "shop";
        d.mBagShow = 1;
    })});
    auto card = showTips(Value(plat::ValueMap{{"typeId", 20}}));
    ASSERT_TRUE(card);
    EXPECT_EQ(text(card, "lbl_type"), "道具");
    EXPECT_FALSE(shown(card, "img_icon"));
}

}  // namespace
}  // namespace itemscreens
