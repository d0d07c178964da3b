#include "tools/devserver/world_map_feature.h"

#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;

namespace {

constexpr const char* kMap = "v001";

// The map requests the world does not answer, and the town's mini-map NPC. The links,
// options, spawn lists, search and collecting are the world's, which knows the maps.
class WorldMapFeature : public Feature {
public:
    const char* name() const override { return "world_map"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        out[msg::cReqTurn] = [](Session&, ByteArray&) { return Answers{}; };
        out[msg::cReqDirectFly] = [](Session&, ByteArray&) { return Answers{}; };
    }

    void onEnterGame(Session&, Answers& out) override {
        ByteArray npc = reply(msg::cNotifyMapMiniNpc);
        npc.writeString(kMap);
        npc.writeString("比奇老兵");
        npc.writeString("老兵");
        for (int v : {12, 9, 1, 1, 1}) npc.writeInt(v);
        out.push_back(npc);
    }
};

}  // namespace

std::unique_ptr<Feature> makeWorldMapFeature() { return std::make_unique<WorldMapFeature>(); }

}  // namespace devserver
