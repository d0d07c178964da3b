// Fuzzes the message reader and every registered receive handler while the game scene,
// its HUD and the screens an input chooses listen to what the handlers raise. A prefix
// opens the screens (see FuzzGame::openScreens); after it the first byte picks a handler
// (so random inputs reach them all), the rest is that message's body; the same bytes are
// also parsed as a whole message with their own id. An input led by 0xfe is a session
// instead: the screen named up to a 0 byte opens, then messages led by their length and
// taps (0xfe and a widget's name up to a 0 byte) follow, as a screen gets its state
// (a guild, a friend list) before the player opens the page that shows it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_env.h"
#include "platform/net/byte_array.h"
#include "src/app/net/net_client.h"
#include "tests/support/fuzz_game.h"

namespace {
std::vector<uint16_t> handlerIds() {
    std::vector<uint16_t> ids;
    for (uint16_t id : app::NetClient->NetFunc.ids()) ids.push_back(id);
    return ids;
}
// A screen, then messages and taps in order: as many as a screen's session gets before
// and after the player's taps, each a frame or two.
void session(test::FuzzGame& game, const uint8_t* data, size_t size) {
    size_t used = 0;
    game.open(test::fuzzName(data, size, used), 0);
    for (int n = 0; n < 64 && used < size; ++n) {
        if (data[used] == 0xfe) {
            size_t named = 0;
            game.tap(test::fuzzName(data + used + 1, size - used - 1, named), 0);
            used += 1 + named;
            continue;
        }
        const size_t len = used + 2 <= size ? size_t(data[used]) | size_t(data[used + 1]) << 8 : 0;
        used = std::min(used + 2, size);
        plat::ByteArray msg(data + used, std::min(len, size - used));
        used += std::min(len, size - used);
        app::NetClient->ParseMsg(msg);
        game.step(1);
    }
    game.step(3);  // a list fills its rows a frame or two late
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static test::FuzzGame& game = *new test::FuzzGame(fuzzenv::quietEnv());
    static const std::vector<uint16_t> ids = handlerIds();
    game.reset();
    if (size > 0 && data[0] == 0xfe) {
        session(game, data + 1, size - 1);
        return 0;
    }
    const size_t prefix = game.openScreens(data, size);
    data += prefix;
    size -= prefix;
    if (size == 0 || ids.empty()) return 0;

    std::vector<uint8_t> bytes;
    uint16_t id = ids[data[0] % ids.size()];
    bytes.push_back(static_cast<uint8_t>(id));
    bytes.push_back(static_cast<uint8_t>(id >> 8));
    bytes.insert(bytes.end(), data + 1, data + size);
    plat::ByteArray chosen(std::move(bytes));
    app::NetClient->_reqChar = (data[0] & 0x80) != 0;
    app::NetClient->ParseMsg(chosen);

    plat::ByteArray raw(data, size);
    app::NetClient->ParseMsg(raw);
    // The listeners' deferred work runs; now and then the session-closed delay too.
    game.step(data[0] == 0xFF ? 130 : 1);
    return 0;
}
