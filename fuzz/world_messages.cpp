// Fuzzes the world layer's message readers and what they drive: the ghost table, the
// displayed ghosts and the own walk. An input is a run of chunks [op, length, bytes]:
// op 1 hands the bytes over as a whole message, op 2 prefixes them with the id of a
// kind the layer reads (picked by the op's upper bits), op 3 starts a walk to the tile
// the bytes name, op 0 runs frames. A length of 0xff is followed by the real one in two
// bytes (low first), so a chunk can hold a name as long as the wire allows. Each input
// starts on a fresh 32 x 32 map.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"
#include "platform/core/scene.h"

namespace {

plat::MapGrid fuzzMap() {
    plat::MapGrid g(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) g.setFlags(x, y, (x * 7 + y * 3) % 11 == 0 ? 0 : plat::MapGrid::kWalkable);
    return g;
}

void freshWorld() {
    auto& cc = plat::NetCC::instance();
    cc.initClient();
    cc.onMessage(plat::wmsg::writeMapEnter("fuzz", "fuzz", "fuzz"));
    cc.setMapGridForTest(fuzzMap());
    cc.onMessage(plat::wmsg::write(plat::wmsg::GhostEnter{1, plat::world::GHOST_THIS, "me", 5, 5, 0, {}}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        plat::log::setDebugLevel(0);
        plat::log::setSink([](std::string_view) {});
        plat::Director::instance().runWithScene(plat::Scene::create());
        plat::NetCC::instance().setRequestSender([](const plat::ByteArray&) {});
        return true;
    }();
    (void)ready;
    static const std::vector<uint16_t> kinds = plat::NetCC::instance().readKinds();
    freshWorld();
    auto& cc = plat::NetCC::instance();
    size_t pos = 0;
    while (pos + 2 <= size) {
        uint8_t op = data[pos];
        size_t head = 2, len = data[pos + 1];
        if (len == 0xff && pos + 4 <= size) {  // a long chunk: its length in the next two bytes
            len = size_t(data[pos + 2]) | size_t(data[pos + 3]) << 8;
            head = 4;
        }
        len = std::min(len, size - pos - head);
        const uint8_t* body = data + pos + head;
        pos += head + len;
        switch (op & 3) {
        case 0: plat::Director::instance().step(1 + (op >> 2) % 40); break;
        case 1: cc.onMessage(plat::ByteArray(body, len)); break;
        case 2: {
            std::vector<uint8_t> bytes;
            uint16_t id = kinds[(op >> 2) % kinds.size()];
            bytes.push_back(static_cast<uint8_t>(id));
            bytes.push_back(static_cast<uint8_t>(id >> 8));
            bytes.insert(bytes.end(), body, body + len);
            cc.onMessage(plat::ByteArray(std::move(bytes)));
            break;
        }
        default:
            if (auto* me = plat::CCGhostManager::instance().getMainAvatar(); me && len >= 3)
                me->startAutoMoveToPos(body[0] % 40 - 4, body[1] % 40 - 4, body[2] % 4);
            break;
        }
    }
    plat::Director::instance().step(2);
    return 0;
}
