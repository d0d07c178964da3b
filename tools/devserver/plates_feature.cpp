#include "tools/devserver/plates_feature.h"

#include <chrono>
#include <string>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
namespace wmsg = plat::wmsg;
using namespace plat::world;

namespace {

constexpr uint32_t kFirstId = 950001;  // far above the world's own entity ids
const char kKingGuild[] = "青龙会";
const char kAccountWord[] = "plates";
const char kGuildModeWord[] = "plates_guild";

plat::ByteArray attackMode(int mode) {
    plat::ByteArray b = reply(msg::cResChangeAttackMode);
    b.writeInt(mode);
    return b;
}

plat::ByteArray warInfo() {
    plat::ByteArray b = reply(msg::cNotifyWarInfo);
    b.writeInt(1);
    b.writeString(kKingGuild);
    b.writeString("守城将军");
    return b;
}

plat::ByteArray vipModel(uint32_t id, int value) {
    plat::ByteArray b = reply(msg::cNotifySetModel);
    b.writeUInt(id);
    b.writeInt(5);
    b.writeInt(value);
    return b;
}

plat::ByteArray enter(uint32_t id, int kind, const std::string& name, int x, int y, std::vector<wmsg::Attr> attrs) {
    attrs.push_back({net_name, plat::Value(name)});
    return wmsg::write(wmsg::GhostEnter{id, kind, name, x, y, 4, std::move(attrs)});
}

class PlatesFeature : public Feature {
public:
    const char* name() const override { return "plates"; }
    void addRequests(std::map<uint16_t, RequestFn>&) override {}
    void onEnterGame(Session& session, Answers& out) override {
        // Only accounts that ask for them, so the plain town stays as the world's tests know it.
        if (session.account.find(kAccountWord) == std::string::npos) return;
        long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        // A guild-mode account sees the name colours of that mode; the castle notice after it
        // redraws the own plate.
        if (session.account.find(kGuildModeWord) != std::string::npos) out.push_back(attackMode(103));
        out.push_back(warInfo());
        uint32_t id = kFirstId;
        // South of the arrival square, clear of the town's own NPCs and bots, each a few
        // steps from the next as players stand in a town: a title stack is about six
        // tiles wide and lies level with its owner's feet.
        const int x0 = kPlatesSpot.x, y0 = kPlatesSpot.y;
        out.push_back(enter(id, GHOST_PLAYER, "守城将军", x0 + 4, y0 - 4,
                            {{net_name_pre, plat::Value("ggggggg_6|ganjie_4|guanwei_12|highplay_3|shiwangTime_" +
                                                        std::to_string(now))},
                             {net_guild_name, plat::Value(kKingGuild)},
                             {net_guild_title, 1000},
                             {net_hp, 5000},
                             {net_maxhp, 5000}}));
        out.push_back(vipModel(id, 7));
        out.push_back(enter(++id, GHOST_PLAYER, "散人", x0 - 5, y0 - 4, {{net_hp, 5000}, {net_maxhp, 5000}, {net_pkvalue, 450}}));
        const std::pair<const char*, int> npcs[] = {{"悬赏大使", 0}, {"合成师", 0}, {"任务使者", -10}, {"村长", 10}, {"药店老板", 1}};
        int x = x0 - 9;
        for (const auto& [npcName, show] : npcs)
            out.push_back(enter(++id, GHOST_NPC, npcName, x += 3, y0 + 3, {{net_show, show}}));
        out.push_back(enter(++id, GHOST_MONSTER, "沃玛教主", x0 + 6, y0 - 1, {{net_show_head, 14}, {net_isboss, 1}, {net_hp, 900}, {net_maxhp, 900}}));
        out.push_back(enter(++id, GHOST_NEUTRAL, "矿石", x0 - 6, y0, {{net_collecttime, 3725}}));
        out.push_back(enter(++id, GHOST_DART, "镖车", x0 - 3, y0 - 2, {}));
    }
};

}  // namespace

std::unique_ptr<Feature> makePlatesFeature() { return std::make_unique<PlatesFeature>(); }

}  // namespace devserver
