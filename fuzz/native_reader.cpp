// Fuzzes the path a received message takes: the native net client reads it first (world
// messages: map, entities), then the network client's ParseMsg gets what the native
// reader forwards, as the socket routes them. The first byte picks a known message id so
// random bodies reach every reader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/native/net_cc.h"
#include "platform/net/byte_array.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"

namespace {
std::vector<uint16_t> receivedIds() {
    std::vector<uint16_t> ids;
    for (const auto& k : plat::messageKinds())
        if (k.dir == plat::MsgDir::ToClient) ids.push_back(k.id);
    return ids;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        plat::log::setDebugLevel(0);
        app::createNetClient();
        plat::Director::instance().runWithScene(plat::Scene::create());
        return true;
    }();
    (void)ready;
    static const std::vector<uint16_t> ids = receivedIds();
    if (size < 2 || ids.empty()) return 0;
    auto& cc = plat::NetCC::instance();
    // Every forwarded kind is listened for now and then, so both branches run.
    uint16_t id = ids[data[1] % ids.size()];
    cc.setNetMsgListen(id, data[0] & 1);

    std::vector<uint8_t> bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    bytes.insert(bytes.end(), data + 2, data + size);
    plat::ByteArray msg(std::move(bytes));
    cc.onMessage(msg);
    // The scripts get every message too (a world message only when forwarded; ParseMsg
    // has to survive all of them either way).
    msg.rewind();
    app::NetClient->ParseMsg(msg);
    if (data[0] == 0xFF) {
        plat::Director::instance().step(5);
        cc.reinit();
    }
    return 0;
}
