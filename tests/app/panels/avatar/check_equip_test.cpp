// The two equipment-view screens: rows per variant, wing ids, glows, the item notice that
// resets the boxes, and drawing only for the viewed name.
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/ui/sprite.h"
#include "src/app/const.h"
#include "tests/app/panels/avatar/avatar_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace test {
namespace {

namespace C = app::Const;

class CheckEquip : public AvatarHost {
protected:
    void SetUp() override {
        AvatarHost::SetUp();
        plat::FileUtils::instance().addSearchPath(writablePath());
    }
    void other(int pos, int typeId, int grade = 0, int icon = 5) {
        app::InfoItem item;
        item.mPosition = pos;
        item.mTypeID = typeId;
        app::NetClient->mOthersItems[pos] = item;
        app::ItemDef def;
        def.mTypeID = typeId;
        def.mIconID = icon;
        def.mItemBg = grade;
        app::NetClient->mItemDesp[typeId] = def;
    }
    void info(const std::string& name, int wingLv, const std::string& guild = "") {
        app::PlayerEquip p;
        p.name = name;
        p.wingLv = wingLv;
        p.gender = C::GENDER_MALE;
        p.job = 101;
        p.guild = guild;
        app::NetClient->m_PlayerEquip[name] = p;
    }
    void viewEquip(const std::string& open, const std::string& name) {
        request(open, {{"pName", name}});
        app::NetClient->dispatchEvent(app::EVENT_PLAYER_INFO);
        step(2);
    }
    std::string texture(const std::string& sprite) {
        auto s = plat::widgetCast<plat::Sprite>(find(sprite));
        return s && s->isVisible() ? s->getImage().name : "";
    }
    bool glows(int row) {
        auto c = find("equip_" + std::to_string(row));
        return c && c->getChildByName("spriteEffect");
    }
};

TEST_F(CheckEquip, TheTwinsDifferInRowsAndWingIds) {
    struct Case {
        const char* open;
        int wingLv;
        const char* wingFile;
    };
    const Case cases[] = {
        {"panel_checkequip", 69001, "stateitem/wing/70001.png"},
        {"panel_checkequip2", 69001, "stateitem/wing/50000.png"},
        {"panel_checkequip2", 69015, "stateitem/wing/70015.png"},
    };
    for (const auto& c : cases) {
        plat::testing::writePng(writablePath() + c.wingFile, 4, 4);
        other(C::ITEM_FS_WEAPON_POSITION, 4001);
        info("Bob", c.wingLv);
        viewEquip(c.open, "Bob");
        step(3);
        EXPECT_EQ(texture("img_wing"), c.wingFile) << c.open;
        const bool full = std::string(c.open) == "panel_checkequip";
        EXPECT_EQ(static_cast<bool>(find("equip_73")), full) << c.open;
        close(c.open);
        step(1);
    }
}

TEST_F(CheckEquip, GlowsFollowTheRuleAndAnItemNoticeResetsTheBoxes) {
    other(C::ITEM_WEAPON_POSITION, 1001, 3);
    other(C::ITEM_CLOTH_POSITION, 1002, 2);
    other(C::ITEM_HUXI_POSITION, 1003, 5);
    other(C::ITEM_FUWEN1_POSITION, 1004, 5);
    info("Bob", 0, "");
    viewEquip("panel_checkequip", "Bob");
    EXPECT_TRUE(glows(1));
    EXPECT_FALSE(glows(2));
    EXPECT_FALSE(glows(17));
    EXPECT_FALSE(glows(33));
    EXPECT_FALSE(visible("equip_gray1"));
    EXPECT_TRUE(visible("equip_gray3"));
    EXPECT_EQ(text("labGuild"), "暂无帮会");
    EXPECT_EQ(text("lbl_role_name"), "Bob");
    ASSERT_TRUE(tap("btn_sx_equips"));
    EXPECT_TRUE(visible("box_sx_equips"));
    EXPECT_EQ(text("btn_sx_equips"), "主装");
    app::NetClient->dispatchEvent(app::EVENT_PLAYEREQUIP_INFO);
    EXPECT_TRUE(visible("box_main_equips"));
    EXPECT_FALSE(visible("box_sx_equips"));
    EXPECT_EQ(text("btn_sx_equips"), "符文");
}

TEST_F(CheckEquip, AnotherPlayersRecordDrawsNothing) {
    info("Eve", 0, "Guild");
    viewEquip("panel_checkequip2", "Bob");
    EXPECT_EQ(text("lbl_role_name"), "");
    info("Bob", 0, "Guild");
    app::NetClient->dispatchEvent(app::EVENT_PLAYER_INFO);
    EXPECT_EQ(text("lbl_role_name"), "Bob");
    EXPECT_EQ(text("labGuild"), "Guild");
}

}  // namespace
}  // namespace test
