#include "tools/devserver/world_map_feature.h"

#include <algorithm>
#include <vector>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;

namespace {

constexpr const char* kMap = "v001";
constexpr int kOreId = 200001;
constexpr int kCollectSeconds = 3;

struct Monster {
    int id, x, y;
};
const std::vector<Monster> kMonsters = {{300001, 20, 14}, {300002, 24, 18}, {300003, 30, 12}};

class WorldMapFeature : public Feature {
public:
    const char* name() const override { return "world_map"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        out[msg::cReqTurn] = [](Session&, ByteArray&) { return Answers{}; };
        out[msg::cReqDirectFly] = [](Session&, ByteArray&) { return Answers{}; };
        // The bar runs on the client; the end follows it in message order (the server
        // keeps no timers).
        out[msg::cReqCollectStart] = [](Session&, ByteArray& in) {
            int ghost = in.readInt();
            if (in.isShort() || ghost != kOreId) return Answers{};
            ByteArray bar = result(msg::cNotifyShowProgressBar, kCollectSeconds);
            bar.writeString("采集中");
            return Answers{bar, result(msg::cNotifyCollectEnd, ghost)};
        };
        out[msg::cReqFindMapGhost] = [](Session&, ByteArray& in) { return search(in); };
    }

    void onEnterGame(Session&, Answers& out) override {
        ByteArray option = reply(msg::cNotifyMapOption);
        option.writeString(kMap);
        for (int v : {0, 1, 1, 0, 0, 1, 0}) option.writeByte(v);
        out.push_back(option);
        // The map links are the world feature's, which knows the maps' link tiles.
        ByteArray graph = reply(msg::cNotifyMiniMapConn);
        graph.writeInt(2);
        for (const char* m : {"v001", "v002", "v002", "v001"}) graph.writeString(m);
        out.push_back(graph);
        ByteArray npc = reply(msg::cNotifyMapMiniNpc);
        npc.writeString(kMap);
        npc.writeString("比奇老兵");
        npc.writeString("老兵");
        for (int v : {12, 9, 1, 1, 1}) npc.writeInt(v);
        out.push_back(npc);
        ByteArray gen = reply(msg::cNotifyMapMonGen);
        gen.writeString(kMap);
        gen.writeShort(int(kMonsters.size()));
        for (const Monster& m : kMonsters) {
            gen.writeString("鸡");
            gen.writeShort(m.x);
            gen.writeShort(m.y);
            gen.writeInt(30);
        }
        out.push_back(gen);
        out.push_back(plat::wmsg::write(plat::wmsg::GhostEnter{
            kOreId, plat::world::GHOST_MONSTER, "矿石", 14, 10, 4, {{plat::world::net_collecttime, kCollectSeconds}}}));
    }

private:
    // Fields: string map id, short count, string name, short type.
    static Answers search(ByteArray& in) {
        std::string mapId = in.readString();
        int count = in.readShort();
        std::string name = in.readString();
        in.readShort();
        if (in.isShort()) return {};
        ByteArray b = reply(msg::cResFindMapGhost);
        b.writeString(mapId);
        b.writeString(name);
        int n = mapId == kMap ? std::min<int>(count < 0 ? 0 : count, int(kMonsters.size())) : 0;
        b.writeShort(n);
        for (int i = 0; i < n; ++i) {
            b.writeInt(kMonsters[size_t(i)].id);
            b.writeShort(kMonsters[size_t(i)].x);
            b.writeShort(kMonsters[size_t(i)].y);
            b.writeShort(plat::world::GHOST_MONSTER);
        }
        return {b};
    }
};

}  // namespace

std::unique_ptr<Feature> makeWorldMapFeature() { return std::make_unique<WorldMapFeature>(); }

}  // namespace devserver
