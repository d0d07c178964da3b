// Fuzzes the message reader and every registered receive handler. The first byte picks a
// handler (so random inputs reach them all), the rest is that message's body; the same
// bytes are also parsed as a whole message with their own id.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/net/byte_array.h"
#include "src/app/net/net_client.h"

namespace {
std::vector<uint16_t> handlerIds() {
    std::vector<uint16_t> ids;
    for (uint16_t id : app::NetClient->NetFunc.ids()) ids.push_back(id);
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
    static const std::vector<uint16_t> ids = handlerIds();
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
    // Let deferred work (the session-closed delay) run now and then.
    if (data[0] == 0xFF) plat::Director::instance().step(130);
    return 0;
}
