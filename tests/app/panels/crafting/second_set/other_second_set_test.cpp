// Another player's second set: the slots from the inspected items, the look and lines
// from the player's record as records arrive, and the quiet fetch that opens no
// inspection screen over it.
#include "src/app/panels/crafting/second_set/PanelWjEquip.h"

#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "tests/app/panels/crafting/second_set/second_set_fixture.h"

namespace secondset {
namespace {

namespace C = app::Const;
namespace msg = plat::msg;
using app::PanelWjEquip;

// The tests put a player's record and items straight into the network client's stores, or let the
// fake server send a record, then raise the event that makes the screen read them again.
class OtherSecondSet : public SecondSetHost {
protected:
    std::shared_ptr<PanelWjEquip> openFor(plat::ValueMap fields) {
        open("panel_wjequip", std::move(fields));
        return module<PanelWjEquip>("panel_wjequip");
    }
    // Stores the record and also makes this player the one last asked about. Both matter to the
    // screen's decision to fetch, so a test of the fetch must start without this call.
    void known(const std::string& name, int wingLv, const std::string& guild, int job) {
        app::PlayerEquip p;
        p.name = name;
        p.wingLv = wingLv;
        p.guild = guild;
        p.job = job;
        app::NetClient->m_PlayerEquip[name] = p;
        app::NetClient->checkTargetName = name;
    }
    // Fills the other player's item store under the item's own position, replacing what was there.
    // It raises no event, so an open screen shows the change after the next raise().
    void inspected(int pos, int type, int level = 0, int zlevel = 0) {
        app::InfoItem i;
        i.mPosition = pos;
        i.mTypeID = type;
        i.mLevel = level;
        i.mZLevel = zlevel;
        app::NetClient->mOthersItems[pos] = i;
    }
    // No screen, no such layer and a layer without a picture all give an empty result. Tests that
    // expect nothing therefore assert first that the screen is open.
    std::optional<int> lastId(const std::string& layer) {
        auto m = module<PanelWjEquip>("panel_wjequip");
        return m && m->layer(layer) ? m->layer(layer)->lastId : std::nullopt;
    }
    // An empty name stands for a silhouette that is hidden as well as for one that is missing.
    std::string grayImage(int row) {
        auto g = plat::widgetCast<plat::ImageView>(find("equip_gray" + std::to_string(row)));
        return g && g->isVisible() ? g->getImage().name : "";
    }
    // The player-info requests the fake server received since the last call.
    std::vector<std::string> infoRequests() {
        auto& server = gameServer();
        // The ticket request serves as an end mark. It is sent after whatever the screen asked
        // for, so once the server has read up to it, an empty result means nothing was asked and
        // not that a request is still on its way.
        server.readUntil(msg::cReqUpdateTicket);
        app::NetClient->UpdateTicket();
        EXPECT_TRUE(server.pumpScript());
        std::vector<std::string> out;
        auto all = server.received();
        // received() holds the whole history, so reading goes on from where the last call stopped.
        for (size_t i = mSeen; i < all.size(); ++i)
            if (all[i].id == msg::cReqInfoPlayer) out.push_back(all[i].body().readString());
        mSeen = all.size();
        return out;
    }
    // The body has no field names, so the order of the writes is the format: an integer, the name,
    // a string, the guild, then seven integers starting with the job and ending with the wing
    // level. A write out of place shifts the ones after it.
    void recordArrives(const std::string& name, int wingLv, const std::string& guild, int job) {
        gameServer().send(msg::cResInfoPlayer, [&](plat::ByteArray& b) {
            b.writeInt(7);
            b.writeString(name);
            b.writeString("");
            b.writeString(guild);
            for (int v : {job, C::GENDER_MALE, 100, 50, 0, 0, wingLv}) b.writeInt(v);
        });
        EXPECT_TRUE(gameServer().pumpScript());
        step(2);
    }

private:
    // How many of the server's received messages earlier infoRequests() calls have already gone
    // through.
    size_t mSeen = 0;
};

TEST_F(OtherSecondSet, SlotsFollowTheInspectedItemsOfTheSecondSetOnly) {
    known("龙王", 3, "龙腾", C::JOB_ZS);
    openFor({{"pName", "龙王"}});
    ASSERT_TRUE(isOpen("panel_wjequip"));
    // Rows 1 to 10 in order. Rows 3 and 8 share equip_wj_08, and rows 4 and 9 share equip_wj_07,
    // so a silhouette's name does not identify its row.
    const char* empty[] = {"equip_wj_01", "equip_wj_02", "equip_wj_08", "equip_wj_07", "equip_wj_04",
                           "equip_wj_06", "equip_wj_03", "equip_wj_08", "equip_wj_07", "equip_wj_05"};
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(grayImage(row), empty[row - 1]) << row;
        EXPECT_EQ(cellType("equip_" + std::to_string(row)), 0) << row;
    }
    cache({itemscreens::def(15154, C::ITEM_TYPE_EQUIP)});
    inspected(C::ITEM_FS_ZB2_POSITION, 15154, 0, 2);
    // A main-set weapon worn by the same player. No row may draw it, which the loop over the other
    // nine rows checks.
    inspected(C::ITEM_WEAPON_POSITION, 10002, 5);
    raise(app::EVENT_PLAYEREQUIP_INFO);
    EXPECT_EQ(cellType("equip_3"), 15154);
    EXPECT_EQ(grayImage(3), "") << "the silhouette goes";
    auto cell = app::UIItem::cellOf(find("equip_3"));
    ASSERT_TRUE(cell);
    // The level has to arrive as 0 and not be left unset or replaced, while the second level, 2,
    // comes from the same inspected item.
    EXPECT_EQ(cell->binding.mLevel, 0) << "level 0 passed on as it is";
    EXPECT_EQ(cell->binding.mZLevel, 2);
    EXPECT_TRUE(cell->binding.param.compare);
    for (int row : {1, 2, 4, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(cellType("equip_" + std::to_string(row)), 0) << row;
    // Taking the item from the store is not enough by itself; the raise that follows makes the
    // rows be drawn again, and the silhouette must come back with the cell emptied.
    app::NetClient->mOthersItems.erase(C::ITEM_FS_ZB2_POSITION);
    raise(app::EVENT_PLAYEREQUIP_INFO);
    EXPECT_EQ(cellType("equip_3"), 0) << "an item that went empties its cell";
    EXPECT_EQ(grayImage(3), "equip_wj_08");
}

// Despite being the second set's screen, it draws body and weapon from the main set's positions.
// The icons 321, 654 and 88 differ so that each expected id points to one source.
TEST_F(OtherSecondSet, TheLookAndLinesWaitForARecordAndDrawFromTheMainSet) {
    known("龙王", 0, "", 0);
    cache({itemscreens::def(11002, C::ITEM_TYPE_EQUIP, [](app::ItemDef& d) { d.mIconID = 321; }),
           itemscreens::def(15152, C::ITEM_TYPE_EQUIP, [](app::ItemDef& d) { d.mIconID = 654; }),
           itemscreens::def(10002, C::ITEM_TYPE_EQUIP, [](app::ItemDef& d) { d.mIconID = 88; })});
    inspected(C::ITEM_FS_CLOTH_POSITION, 15152);
    // Here the name is nested in mParam, while the other tests pass it at the top level; both must
    // reach the screen.
    openFor({{"mParam", plat::ValueMap{{"pName", "龙王"}}}});
    ASSERT_TRUE(isOpen("panel_wjequip"));
    // The record is already in the store from known(), yet nothing is drawn from it: the look and
    // lines wait for EVENT_PLAYER_INFO, not for the opening.
    EXPECT_EQ(lastId("img_wing"), std::nullopt) << "nothing before a record arrives";
    EXPECT_EQ(lastId("img_role"), std::nullopt);
    EXPECT_EQ(text("lbl_role_name"), "暂无数据");
    EXPECT_EQ(text("labGuild"), "暂无帮会");
    struct Case {
        const char* what;
        int wingLv;
        std::optional<int> cloth, weapon;  // main-set pieces
        // The wing is 1000 plus the wing level, so level 4 gives 1004 and level 0 still gives
        // 1000. The body is the main cloth's icon, 321 for 11002, or 2000001 without one; the
        // second-set cloth's 654 never appears.
        int wing, body;
        // This is the item's type and not its icon: 10002 is expected, not 88. That is why 19999
        // is remembered although it has no definition to take an icon from.
        std::optional<int> weaponId;  // the remembered weapon type
    } cases[] = {
        {"only a second-set cloth", 0, std::nullopt, std::nullopt, 1000, 2000001, std::nullopt},
        {"a main-set cloth and weapon", 4, 11002, 10002, 1004, 321, 10002},
        {"a weapon whose definition is missing", 4, 11002, 19999, 1004, 321, 19999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::NetClient->m_PlayerEquip["龙王"]->wingLv = c.wingLv;
        // Both main-set pieces are removed first, since the cases share one screen and one store,
        // and a piece from the case before would otherwise stay worn.
        app::NetClient->mOthersItems.erase(C::ITEM_CLOTH_POSITION);
        app::NetClient->mOthersItems.erase(C::ITEM_WEAPON_POSITION);
        if (c.cloth) inspected(C::ITEM_CLOTH_POSITION, *c.cloth);
        if (c.weapon) inspected(C::ITEM_WEAPON_POSITION, *c.weapon);
        raise(app::EVENT_PLAYER_INFO);
        EXPECT_EQ(lastId("img_wing"), c.wing);
        EXPECT_EQ(lastId("img_role"), c.body);
        EXPECT_EQ(lastId("img_weapon"), c.weaponId);
    }
    EXPECT_EQ(text("lbl_role_name"), "龙王");
    // An empty guild in an arrived record reads the same as no record at all.
    EXPECT_EQ(text("labGuild"), "暂无帮会");
    auto job = plat::widgetCast<plat::ImageView>(find("img_Job"));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->getImage().name, "img_role_zhan") << "job 100 without one";
    app::NetClient->m_PlayerEquip["龙王"]->guild = "龙腾";
    app::NetClient->m_PlayerEquip["龙王"]->job = C::JOB_DS;
    raise(app::EVENT_PLAYER_INFO);
    EXPECT_EQ(text("labGuild"), "龙腾");
    EXPECT_EQ(job->getImage().name, "img_role_dao");
}

TEST_F(OtherSecondSet, AnUnknownPlayerIsFetchedQuietlyAndNoInspectionOpens) {
    // No record was put in the store, so the opening has to ask the server for this player.
    openFor({{"pName", "龙王"}});
    ASSERT_TRUE(isOpen("panel_wjequip"));
    EXPECT_EQ(infoRequests(), std::vector<std::string>{"龙王"});
    EXPECT_EQ(app::NetClient->checkTargetName, "龙王");
    recordArrives("龙王", 2, "龙腾", C::JOB_FS);
    // The arriving record could open the inspection screen, which would close this one; the quiet
    // fetch must fill the screen without that.
    EXPECT_TRUE(isOpen("panel_wjequip")) << "not closed by an inspection screen";
    // rfind with position 0 returns 0 exactly when the string starts with the given text, so
    // whatever follows the panel's name does not matter.
    for (const auto& e : events(app::EVENT_OPEN_PANEL)) EXPECT_NE(e["str"].toString().rfind("panel_checkequip", 0), 0u);
    EXPECT_EQ(text("labGuild"), "龙腾");
    EXPECT_EQ(lastId("img_wing"), 1002);
    close("panel_wjequip");

    struct Case {
        const char* what;
        plat::ValueMap fields;
        // The order matters. The first case relies on the record that arrived above and on that
        // player still being the last one asked about; the third names a player without a record
        // and so sends a request.
        std::vector<std::string> asked;
    } cases[] = {
        {"a known player last asked about", {{"pName", "龙王"}}, {}},
        {"no name", {}, {}},
        {"another player", {{"pName", "青龙"}}, {"青龙"}},
    };
    for (const Case& c : cases) {
        openFor(c.fields);
        EXPECT_EQ(infoRequests(), c.asked) << c.what;
        close("panel_wjequip");
    }
    // The inspection of the player menu still opens its screen.
    app::NetClient->CheckPlayerEquip("青龙");
    // The same name is asked for again, although the panel's own request for it above was never
    // answered. The inspection sends its request regardless.
    EXPECT_EQ(infoRequests(), std::vector<std::string>{"青龙"});
    record(app::EVENT_OPEN_PANEL);
    // The same kind of message as in the quiet fetch now does open panel_checkequip. What differs
    // is the call that asked, not the reply.
    recordArrives("青龙", 0, "", C::JOB_FS);
    auto opened = events(app::EVENT_OPEN_PANEL);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back()["str"].toString().rfind("panel_checkequip", 0), 0u);
}

}  // namespace
}  // namespace secondset
