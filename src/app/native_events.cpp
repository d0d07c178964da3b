#include "src/app/native_events.h"

#include <algorithm>

#include "platform/core/lua_event_listener.h"
#include "platform/native/net_cc.h"
#include "platform/net/socket_manager.h"
#include "src/app/net/net_client.h"

namespace app {

namespace {
// A message buffer cannot travel as a Value argument, so the socket parks the buffer
// here for the length of its native event.
plat::ByteArray* gRaisedMessage = nullptr;
}  // namespace

void on_message(int, plat::ByteArray& bytearray) {
    if (NetClient) NetClient->ParseMsg(bytearray);
}

void on_socket_error(int code) {
    if (NetClient) NetClient->onSocketError(code);
}

void installNativeEventHooks() {
    auto& events = plat::LuaEventListener::instance();
    events.addLuaEventListener(LUAEVENT_ON_MESSAGE, "on_message", [](const plat::ValueList& args) {
        if (gRaisedMessage) on_message(args.empty() ? 0 : args[0].asInt(), *gRaisedMessage);
        return plat::Value();
    });
    events.addLuaEventListener(LUAEVENT_SOCKET_ERROR, "on_socket_error", [](const plat::ValueList& args) {
        on_socket_error(args.empty() ? 0 : args[0].asInt());
        return plat::Value();
    });
    auto& sock = plat::SocketManager::instance();
    sock.setMessageHandler([](plat::ByteArray& msg) {
        plat::ByteArray* outer = gRaisedMessage;
        gRaisedMessage = &msg;
        plat::LuaEventListener::instance().raise(LUAEVENT_ON_MESSAGE, {0});
        gRaisedMessage = outer;
    });
    sock.setErrorHandler([](int code) { plat::LuaEventListener::instance().raise(LUAEVENT_SOCKET_ERROR, {code}); });
    // The native net client reads its world messages first and forwards those asked for.
    sock.setNativeReader([](const plat::ByteArray& msg) {
        auto& cc = plat::NetCC::instance();
        cc.onMessage(msg);
        uint16_t id = static_cast<uint16_t>(msg.bytes()[0] | (msg.bytes()[1] << 8));
        const auto& world = forwardedWorldMessages();
        bool isWorld = std::find(world.begin(), world.end(), id) != world.end();
        return !isWorld || cc.isNetMsgListen(id);
    });
    sock.attachToDirector();
}

}  // namespace app
