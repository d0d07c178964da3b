// The own second equipment set and its divine-gear page: the look's table of ids, what
// loads a picture and what does not, the tab an opening names on a new and on a kept
// screen, the check box that follows only the server's reply, the attribute rows apart
// from the fight power, the slot taps and the divine-gear page's differences.
#include "src/app/panels/crafting/second_set/PanelWjie.h"

#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "tests/app/panels/crafting/second_set/second_set_fixture.h"

namespace secondset {
namespace {

namespace C = app::Const;
using app::PanelWjie;

// The avatar attributes live in the `attrs` map and the worn items in the network client. Both are
// read again when an event is raised, so a test changes them first and then raises the event.
class SecondSetPage : public SecondSetHost {
protected:
    void SetUp() override {
        SecondSetHost::SetUp();
        // Replaces the whole map, so attributes not named here, such as the cloth and the wing,
        // are absent until a test sets them.
        attrs = {{C::net_name, Value("万界客")}, {C::net_job, Value(C::JOB_ZS)}, {C::net_gender, Value(C::GENDER_MALE)}};
    }
    std::shared_ptr<PanelWjie> openPage(const std::string& open = "main_wjie", plat::ValueMap fields = {}) {
        // `this->` is needed because the parameter has the same name as the host's open() method
        // and hides it.
        this->open(open, std::move(fields));
        return module<PanelWjie>(open);
    }
    std::optional<int> lastId(const std::shared_ptr<PanelWjie>& m, const std::string& layer) {
        const auto* l = m ? m->layer(layer) : nullptr;
        return l ? l->lastId : std::nullopt;
    }
    // Adds up the generations of the three picture layers. A generation also rises when a picture
    // is cleared, so the sum counts changes of either kind. The layers are used unchecked, so the
    // role page must exist first.
    int loads(const std::shared_ptr<PanelWjie>& m) {
        int n = 0;
        for (const char* l : {"img_wing", "img_role", "img_weapon"}) n += m->layer(l)->generation;
        return n;
    }
    // Reads wire(), which uses up what it returns: requests that do not match are dropped here and
    // cannot be checked afterwards.
    std::vector<std::string> lookRequests() {
        std::vector<std::string> out;
        for (const auto& line : wire())
            if (line.find("gui.PanelFashion.onOpenPanel") != std::string::npos) out.push_back(line);
        return out;
    }
    void reply(const std::string& type, const std::string& body) { push(type, body); }
};

TEST_F(SecondSetPage, TheBodyComesFromTheSecondSetsClothOnlyWhileTheClothAttributeIsSet) {
    struct Case {
        const char* what;
        // At 0 the second-set cloth is not drawn even though it is worn, so the first case falls
        // back to 2000001 and not to its icon 4321.
        int netCloth;
        bool secondCloth, mainCloth;
        int gender;
        // The icon of the second-set cloth, 4321, or the fallback 2000001. The main cloth's icon
        // 1234 is never expected, and the fallback is the same for both genders.
        int body;
    } cases[] = {
        {"second-set cloth, cloth attribute 0", 0, true, false, C::GENDER_MALE, 2000001},
        {"main-set cloth only", 7, false, true, C::GENDER_MALE, 2000001},
        {"second-set cloth shown", 7, true, true, C::GENDER_MALE, 4321},
        {"male without a second-set cloth", 0, false, false, C::GENDER_MALE, 2000001},
        {"female without a second-set cloth", 0, false, false, C::GENDER_FEMALE, 2000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The worn items and the screen both outlast a case, so the items are cleared before the
        // next case puts on its own.
        app::NetClient->mItems.clear();
        attrs[C::net_cloth] = Value(c.netCloth);
        attrs[C::net_gender] = Value(c.gender);
        if (c.secondCloth) wear(C::ITEM_FS_CLOTH_POSITION, 15152, 4321);
        if (c.mainCloth) wear(C::ITEM_CLOTH_POSITION, 11002, 1234);
        auto m = openPage();
        ASSERT_TRUE(m && m->rolePage());
        raise(app::EVENT_AVATAR_CHANGE);  // a kept screen evaluates at the next change
        EXPECT_EQ(lastId(m, "img_role"), c.body);
        close("main_wjie");
    }
}

TEST_F(SecondSetPage, PicturesLoadOnlyWhenTheirIdChanges) {
    // The wing id comes from an attribute, while the weapon's is the icon of the worn item: 55
    // from the second set, with 99 in the main set to show a mix-up.
    attrs[C::net_wing] = Value(50003);
    wear(C::ITEM_FS_WEAPON_POSITION, 15151, 55);
    wear(C::ITEM_WEAPON_POSITION, 10002, 99);
    auto m = openPage();
    ASSERT_TRUE(m && m->rolePage());
    EXPECT_EQ(lastId(m, "img_wing"), 50003) << "the wing id is used as it is";
    EXPECT_EQ(lastId(m, "img_weapon"), 55) << "the second set's weapon, never the main set's";
    const int before = loads(m);
    // The srcId differs each time to show that the loads depend on the look's ids and not on the
    // event's fields.
    for (int i = 0; i < 5; ++i) raise(app::EVENT_AVATAR_CHANGE, {{"srcId", 1000 + i}});
    EXPECT_EQ(loads(m), before) << "an unchanged look loads nothing";

    // The wing: 0 is a file too; no value clears it; what is no whole number loads nothing.
    struct Wing {
        Value attr;
        // The cases run in order on one screen. After 7 is loaded, the string "8", 8.5 and 1e12
        // leave 7 in place; 1e12 is whole but too large for a 32-bit id. An absent value is
        // different: it clears the id.
        std::optional<int> id;
        bool visible;
    } wings[] = {{Value(0), 0, true}, {Value(), std::nullopt, false}, {Value(7), 7, true},
                 {Value("8"), 7, true},  {Value(8.5), 7, true},        {Value(1e12), 7, true}};
    auto wingSprite = m->rolePage()->getChildByName("img_wing");
    for (const Wing& w : wings) {
        SCOPED_TRACE(w.attr.toJson());
        attrs[C::net_wing] = w.attr;
        raise(app::EVENT_AVATAR_CHANGE);
        EXPECT_EQ(lastId(m, "img_wing"), w.id);
        if (!w.visible) { EXPECT_FALSE(wingSprite->isVisible()); }
    }

    app::NetClient->mItems.erase(C::ITEM_FS_WEAPON_POSITION);
    // The sprite is fetched by name from the page and must be hidden once its id is gone, so the
    // old picture does not stay on show.
    auto weaponSprite = m->rolePage()->getChildByName("img_weapon");
    raise(app::EVENT_AVATAR_CHANGE);
    EXPECT_EQ(lastId(m, "img_weapon"), std::nullopt) << "a weapon taken off is forgotten";
    EXPECT_FALSE(weaponSprite->isVisible());
}

TEST_F(SecondSetPage, OnlyTabOneShowsThePageAndAKeptScreenAsksNothingAgain) {
    // The module and its frame exist without the role page, so a null page is a normal state and
    // code that uses it must check. The "wanjie" request belongs to showing the page and is not
    // sent here.
    auto m = openPage("main_wjie", {{"tab", 2}});
    ASSERT_TRUE(m);
    EXPECT_TRUE(isOpen("main_wjie")) << "the frame stands";
    EXPECT_EQ(m->rolePage(), nullptr) << "a new screen opened on another tab shows no page";
    EXPECT_TRUE(lookRequests().empty());
    close("main_wjie");

    // This is the same module as above, kept after the close, and the page is built on this second
    // opening. The two tabs disagree on purpose: had the outer 2 won, there would be no page.
    openPage("main_wjie", {{"mParam", plat::ValueMap{{"tab", 1}}}, {"tab", 2}});
    ASSERT_NE(m->rolePage(), nullptr) << "mParam.tab comes first";
    EXPECT_EQ(lookRequests(), std::vector<std::string>{R"(script gui.PanelFashion.onOpenPanel {"actionid":"wanjie"})"});
    auto page = m->rolePage();
    close("main_wjie");
    // Once the page exists the tab no longer matters: tab 3, no field at all and an unrelated
    // field each show the same page object again.
    for (plat::ValueMap fields : {plat::ValueMap{{"tab", 3}}, plat::ValueMap{}, plat::ValueMap{{"index", 1}}}) {
        openPage("main_wjie", fields);
        EXPECT_EQ(m->rolePage(), page) << "the kept page";
        EXPECT_TRUE(page->isVisible());
        close("main_wjie");
    }
    EXPECT_TRUE(lookRequests().empty()) << "no second \"wanjie\"";
}

TEST_F(SecondSetPage, TheCheckBoxFollowsOnlyTheServersReply) {
    auto m = openPage();
    ASSERT_TRUE(m && m->rolePage());
    // Uses up the request sent by the opening, so the check after the tap sees the tap's own
    // request alone.
    lookRequests();
    const std::string before = normalImage("btn_only_career");
    ASSERT_TRUE(tap("btn_only_career"));
    step(2);
    EXPECT_EQ(lookRequests(), std::vector<std::string>{R"(script gui.PanelFashion.onOpenPanel {"actionid":"pbwj"})"});
    EXPECT_EQ(normalImage("btn_only_career"), before) << "a tap changes nothing by itself";
    // One screen takes these replies in order, so an ignored reply is recognised by the image
    // staying as the reply before it left it.
    struct Case {
        const char* type;
        // The number decides: 1 and 2.5 select the box, 0 clears it. The string "1" is not taken
        // as a number and clears it too. Another panel's type, another cmd and an array body are
        // ignored.
        const char* body;
        const char* image;
    } cases[] = {
        {"PanelWjie", R"({"cmd":"getWjieonPreview","wj":1,"Data":{"a":[1,2]}})", "btn_checkbox_big_sel"},
        {"Panelshenzhuang", R"({"cmd":"getWjieonPreview","wj":0})", "btn_checkbox_big_sel"},
        {"PanelWjie", R"({"cmd":"other","wj":0})", "btn_checkbox_big_sel"},
        {"PanelWjie", R"({"cmd":"getWjieonPreview","wj":0,"Data":"kept"})", "btn_checkbox_big"},
        {"PanelWjie", R"({"cmd":"getWjieonPreview","wj":2.5})", "btn_checkbox_big_sel"},
        {"PanelWjie", R"({"cmd":"getWjieonPreview","wj":"1"})", "btn_checkbox_big"},
        {"PanelWjie", R"([1,2])", "btn_checkbox_big"},
    };
    for (const Case& c : cases) {
        reply(c.type, c.body);
        EXPECT_EQ(normalImage("btn_only_career"), c.image) << c.type << " " << c.body;
    }
    // Each handled reply replaces the preview, even when it has no Data: the "kept" text from the
    // fourth reply is gone after the later ones.
    EXPECT_TRUE(m->preview().isNil()) << "the last handled reply had no Data";
    reply("PanelWjie", R"({"cmd":"getWjieonPreview","wj":1,"Data":{"a":[1,2]}})");
    EXPECT_EQ(m->preview().toJson(), R"({"a":[1,2]})");
}

TEST_F(SecondSetPage, AttributeRowsFollowTheirEventAndTheFightPowerOnlyItsOwn) {
    // A reference into the network client, so the assignments further down change what the open
    // screen reads at the next event.
    auto& ch = app::NetClient->mCharacter;
    ch.mMaxDC = 3;
    ch.mMaxMAC = 2;
    ch.mFightPoint = 7;
    // Stored in hundredths of a percent: 1250 reads "12.5%" and 1200 reads "12%", without a
    // trailing ".0".
    ch.xishou_pres = 1250;
    attrs[C::net_guild_name] = Value("");
    auto m = openPage();
    ASSERT_TRUE(m && m->rolePage());
    auto digits = plat::widgetCast<plat::TextAtlas>(m->rolePage()->findByName("powerNum"));
    ASSERT_TRUE(digits);
    EXPECT_EQ(text("lbl_role_name"), "万界客");
    EXPECT_EQ(text("lbl_guild_name"), "暂无帮会");
    // The drawn value is the stored one times 10008, so 3 gives 30024 and 2 gives 20016. The fight
    // power follows the same rule: 7 gives 70056, and 9 gives 90072 later on. A stored 0 stays
    // "0".
    EXPECT_EQ(text("lbl_dc"), "30024");
    EXPECT_EQ(text("lbl_mac"), "20016");
    EXPECT_EQ(text("lbl_mc"), "0");
    EXPECT_EQ(text("lbl_dodge"), "12.5%");
    EXPECT_EQ(digits->getString(), "70056");
    ch.mMaxDC = 4;
    // Changed together with the attributes but not drawn by their event. The digits stay at 70056
    // until EVENT_INNERPOWER_CHANGE is raised, although that event's own fields do not hold the
    // fight power.
    ch.mFightPoint = 9;
    ch.xishou_pres = 1200;
    attrs[C::net_guild_name] = Value("龙腾");
    raise(app::EVENT_ATTRIBUTE_CHANGE);
    EXPECT_EQ(text("lbl_dc"), "40032");
    EXPECT_EQ(text("lbl_dodge"), "12%");
    EXPECT_EQ(text("lbl_guild_name"), "龙腾");
    EXPECT_EQ(digits->getString(), "70056") << "attributes do not rewrite the fight power";
    // An absent guild name must read the same as the empty one at the start; the label is checked
    // after the next attribute event.
    attrs.erase(C::net_guild_name);
    raise(app::EVENT_INNERPOWER_CHANGE, {{"srcId", 1}, {"power", 1}, {"maxPower", 2}});
    EXPECT_EQ(digits->getString(), "90072");
    raise(app::EVENT_ATTRIBUTE_CHANGE);
    EXPECT_EQ(text("lbl_guild_name"), "暂无帮会") << "an absent guild";
}

TEST_F(SecondSetPage, AFilledSlotShowsItsCardAndAnEmptyOneNothing) {
    wear(C::ITEM_FS_WEAPON_POSITION, 15151, 55, 12);
    auto m = openPage();
    ASSERT_TRUE(m && m->rolePage());
    // The empty slot goes first, while no card has been shown yet. singleTap waits out the
    // double-tap time, so a null result means no card came and not that it was still due.
    singleTap("equip_6");
    EXPECT_EQ(shownCard(), nullptr) << "the empty helmet slot";
    singleTap("equip_1");
    EXPECT_NE(shownCard(), nullptr);
    const Value asked = lastTipsRequest();
    // The request names the worn position, so the card describes the item in that slot and not
    // just any item of its type.
    EXPECT_EQ(asked["itemPos"].asInt(), C::ITEM_FS_WEAPON_POSITION);
    EXPECT_EQ(asked["tipsType"].asInt(), C::TIPS_TYPE::GENERAL);
}

TEST_F(SecondSetPage, TheDivineGearPageKeepsTheWeaponClothAndLookOnly) {
    wear(C::ITEM_FS_WEAPON_POSITION, 15151, 55);
    // Worn at a second-set position beyond the page's two rows, so the missing equip_10 below is
    // not due to missing gear.
    wear(C::ITEM_FS_ZB6_POSITION, 15160, 60);
    attrs[C::net_wing] = Value(50003);
    // The same class serves both pages, and the name it is opened under selects the differences:
    // the rows, the fallback body, the picture positions and the reply type.
    auto m = openPage("main_shenzhuang");
    ASSERT_TRUE(m && m->rolePage());
    EXPECT_EQ(lookRequests(), std::vector<std::string>{R"(script gui.PanelFashion.onOpenPanel {"actionid":"wanjie"})"});
    // No cloth is worn and the cloth attribute is absent, so the fallback is drawn: 2000002 here,
    // where the other page uses 2000001.
    EXPECT_EQ(lastId(m, "img_role"), 2000002) << "its own fallback body";
    EXPECT_EQ(lastId(m, "img_weapon"), 55);
    auto page = m->rolePage();
    EXPECT_EQ(page->getChildByName("img_role")->getPosition(), plat::Vec2(230, 380));
    EXPECT_EQ(page->getChildByName("img_wing")->getPosition(), plat::Vec2(356, 370));
    EXPECT_TRUE(app::UIItem::cellOf(find("equip_1"))) << "row 1 filled";
    EXPECT_EQ(page->findByName("equip_10"), nullptr) << "rows 1 and 2 only";
    EXPECT_EQ(page->findByName("powerNum"), nullptr) << "no fight power";
    // Both pages use the same cmd, so the reply's type alone tells whose check box is meant.
    reply("PanelWjie", R"({"cmd":"getWjieonPreview","wj":1})");
    EXPECT_EQ(normalImage("btn_only_career"), "btn_checkbox_big") << "the other page's reply";
    reply("Panelshenzhuang", R"({"cmd":"getWjieonPreview","wj":1})");
    EXPECT_EQ(normalImage("btn_only_career"), "btn_checkbox_big_sel");
    const int before = loads(m);
    app::NetClient->mItems.erase(C::ITEM_FS_WEAPON_POSITION);
    raise(app::EVENT_AVATAR_CHANGE);
    EXPECT_EQ(lastId(m, "img_weapon"), std::nullopt);
    // Clearing a picture counts as one change. A rise of exactly 1 shows that the wing and the
    // body were neither loaded again nor cleared.
    EXPECT_EQ(loads(m), before + 1) << "only the weapon cleared";
}

}  // namespace
}  // namespace secondset
