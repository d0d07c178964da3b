// Fuzzes the path a received message takes: the native net client reads it first (world
// messages: map, entities), then the network client's ParseMsg gets what the native
// reader forwards, as the socket routes them, while the game scene, its HUD and the
// screens an input chooses listen. A prefix opens the screens (see
// FuzzGame::openScreens); after it the second byte picks a known message id so random
// bodies reach every reader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_env.h"
#include "platform/native/net_cc.h"
#include "platform/net/byte_array.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "tests/support/fuzz_game.h"

namespace {
std::vector<uint16_t> receivedIds() {
    std::vector<uint16_t> ids;
    for (const auto& k : plat::messageKinds())
        if (k.dir == plat::MsgDir::ToClient) ids.push_back(k.id);
    return ids;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static test::FuzzGame& game = *new test::FuzzGame(fuzzenv::quietEnv());
    static const std::vector<uint16_t> ids = receivedIds();
    game.reset();
    const size_t prefix = game.openScreens(data, size);
    data += prefix;
    size -= prefix;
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
    game.step(data[0] == 0xFF ? 5 : 1);
    if (data[0] == 0xFF) cc.reinit();
    return 0;
}
