// The guild screen's tests: the item screens' host (panel manager, tips, the fake game
// server, the avatar on a small map) with the own guild and title as avatar attributes,
// the guild cache filled through the fake game server's guild answers, the wall clock
// pinned, and the screen's replies raised as the network client raises them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/native/world_messages.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/panels/social/guild/PanelGuild.h"
#include "tests/app/panels/items/item_screens_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace guildtest {

using namespace itemscreens;
using app::PanelGuild;

// The id under which self() delivers the attributes; it has to be the own avatar's id for them to
// count as the player's.
inline constexpr int kSelf = 7;
// In seconds, and exactly one hour after the 1700000000 that members() writes into each row.
inline constexpr int64_t kNow = 1700003600;

// The order of the fields matters, because tests fill them by position: {"龙腾", 20, 1} sets name,
// members and level and leaves the rest at the defaults.
struct ListedGuild {
    std::string name;
    int members = 10, level = 1, entering = 0, warStart = 0;
    std::string leader = "帮主", id = "g";
};
// Also filled by position, with title, online state, level, job and fight after the name.
struct ListedMember {
    std::string name;
    int title = 102, online = 1, level = 30, job = 100, fight = 1, guildpt = 0;
};

class Guild : public ItemScreens {
protected:
    void SetUp() override {
        ItemScreens::SetUp();
        // Pinned after the base is up and before a guild message arrives, so that whatever depends
        // on the wall clock gives the same result in each run.
        plat::Director::instance().getClock().pinWallSeconds(kNow);
        app::game.chrName = "我";
        self(102, "龙腾");
        record(app::EVENT_HIDE_TIPS);
    }
    void TearDown() override {
        // The Director is one shared instance, so a clock left pinned would carry over into other
        // tests. The same goes for the name in app::game.
        plat::Director::instance().getClock().unpinWall();
        app::game.chrName.clear();
        ItemScreens::TearDown();
    }
    // The own avatar's guild, title and level.
    void self(int title, const std::string& guild, int level = 80) {
        namespace w = plat::world;
        // Changes the avatar's attributes alone and sends no guild notice, which guildMsg adds
        // where a test needs it.
        world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{
            kSelf, {{w::net_name, plat::Value("我")}, {w::net_guild_name, plat::Value(guild)},
                    {w::net_guild_title, title}, {w::net_level, level}}}));
    }
    // The server's own-guild notice after the attributes changed.
    void guildMsg(int title, const std::string& guild) {
        // The attributes go first, so that the avatar already has the new title when the screen
        // handles the notice.
        self(title, guild);
        gameServer().send(msg::cNotifyGuildInfo, [=](plat::ByteArray& b) {
            b.writeString(guild);
            b.writeInt(title);
            b.writeString("gid");
        });
        gameServer().pumpScript();
    }
    void listGuilds(const std::vector<ListedGuild>& guilds) {
        auto& s = gameServer();
        // The list travels as a begin message, one message per guild and an end message. The
        // script side is pumped once after the end, when the list is complete.
        s.send(msg::cNotifyListGuildBegin);
        for (const ListedGuild& g : guilds)
            s.send(msg::cNotifyListGuildItem, [g](plat::ByteArray& b) {
                b.writeString(g.name);
                b.writeString(g.id);
                b.writeInt(g.members);
                b.writeString("");
                b.writeInt(50);
                b.writeInt(g.entering);
                b.writeString(g.leader);
                // The third number is a flag derived from the start time: a warStart of 0 writes 0
                // and 0, any positive one writes 1 and the time.
                for (int v : {g.level, 100, g.warStart > 0 ? 1 : 0, g.warStart}) b.writeInt(v);
            });
        s.send(msg::cNotifyListGuildEnd);
        s.pumpScript();
    }
    void members(const std::string& guild, int type, const std::vector<ListedMember>& rows) {
        gameServer().send(msg::cResListGuildMember, [=](plat::ByteArray& b) {
            b.writeString(guild);
            b.writeInt(type);
            b.writeInt(int(rows.size()));
            for (const ListedMember& m : rows) {
                b.writeString(m.name);
                // The first five numbers are shorts and the last three are ints. The bytes carry
                // no names, so a changed width or order would shift everything read after it.
                for (int v : {m.title, m.online, 200, m.job, m.level}) b.writeShort(v);
                for (int v : {m.fight, m.guildpt, 1700000000}) b.writeInt(v);
            }
        });
        gameServer().pumpScript();
    }
    void guildInfo(const std::string& guild, int members, int level, const std::string& notice = "") {
        gameServer().send(msg::cResGetGuildInfo, [=](plat::ByteArray& b) {
            b.writeString(guild);
            b.writeInt(members);
            b.writeString("desp");
            b.writeString(notice);
            b.writeString("龙王");
            b.writeInt(level);
            b.writeInt(500);
            b.writeString("gid");
        });
        gameServer().pumpScript();
    }
    std::shared_ptr<PanelGuild> guild() {
        // Gives null while the panel is not open or is of another type; openGuild checks this
        // before a test goes on.
        return std::dynamic_pointer_cast<PanelGuild>(panels().module("main_guild"));
    }
    void openGuild(plat::ValueMap fields = {}) {
        open("main_guild", std::move(fields));
        step(2);
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on.
        ASSERT_TRUE(guild() && guild()->root());
    }
    void reply(const std::string& json) {
        // Raises the event directly, without the fake server. The data stays JSON text, so the
        // screen's own parsing is part of the test.
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", "PanelGuild"}, {"data", json}});
    }
    // The actionids of the script requests among `bodies` of the kinds `ids`.
    std::vector<std::string> actions(const std::vector<uint16_t>& ids) {
        std::vector<std::string> out;
        for (auto& b : sent(ids)) {
            // Reading moves the position within the bytes, so it is done on a copy.
            plat::ByteArray copy = b;
            if (copy.readString() != "gui.PanelGuild.onPanelData") continue;
            auto v = plat::Value::fromJson(copy.readString());
            // Text that does not parse gives "?" and so keeps its place in the list instead of
            // vanishing from the count.
            out.push_back(v ? (*v)["actionid"].toString() : "?");
        }
        return out;
    }
    std::string text(const plat::NodePtr& root, const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(root ? root->findByName(name) : nullptr);
        // The marker keeps a missing label apart from one that is there but empty.
        return t ? t->getString() : "<none>";
    }
    bool shown(const plat::NodePtr& root, const std::string& name) {
        auto w = root ? root->findByName(name) : nullptr;
        return w && w->isVisible();
    }
    // Taps a widget that a name alone does not single out (a table cell's child).
    void tapNode(const plat::NodePtr& node) {
        ASSERT_TRUE(node);
        // Goes through the screen position and not the handler, so the node must be laid out and
        // reachable by a finger.
        plat::testing::tapAt(plat::testing::centreOf(*node));
    }
    static uint32_t colourOf(const plat::NodePtr& root, const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(root ? root->findByName(name) : nullptr);
        if (!t) return 0;
        auto c = t->getTextColor();
        // Packs the colour as 0xRRGGBB, so red 255, green 219 and blue 0 give 0xffdb00. A missing
        // text gives 0, the same as black.
        return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
};

}  // namespace guildtest
