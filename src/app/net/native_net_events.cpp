#include "src/app/net/native_net_events.h"

#include "platform/core/lua_event_listener.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/net_cc.h"
#include "platform/net/socket_manager.h"
#include "protocol/message_table.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"

namespace app {

using namespace plat::native_event;

namespace {
// A message buffer cannot travel as a Value argument, so the socket parks the buffer
// here for the length of its native event.
plat::ByteArray* gRaisedMessage = nullptr;

const plat::Value& arg(const plat::ValueList& args, size_t i) {
    static const plat::Value nil;
    return i < args.size() ? args[i] : nil;
}

void registerHandlers() {
    auto& events = plat::LuaEventListener::instance();
    events.addLuaEventListener(LUAEVENT_ON_MESSAGE, "on_message", [](const plat::ValueList& args) {
        if (gRaisedMessage) on_message(arg(args, 0).asInt(), *gRaisedMessage);
        return plat::Value();
    });
    events.addLuaEventListener(LUAEVENT_SOCKET_ERROR, "on_socket_error", [](const plat::ValueList& args) {
        on_socket_error(arg(args, 0).asInt());
        return plat::Value();
    });
    events.addLuaEventListener(LUAEVENT_DOWNLOAD_SUCCESS, "downFileSuccess", [](const plat::ValueList& args) {
        downFileSuccess(arg(args, 0));
        return plat::Value();
    });
}

void routeSocket() {
    auto& sock = plat::SocketManager::instance();
    sock.setMessageHandler([](plat::ByteArray& msg) {
        plat::ByteArray* outer = gRaisedMessage;
        gRaisedMessage = &msg;
        plat::LuaEventListener::instance().raise(LUAEVENT_ON_MESSAGE, {0});
        gRaisedMessage = outer;
    });
    sock.setErrorHandler([](int code) { plat::LuaEventListener::instance().raise(LUAEVENT_SOCKET_ERROR, {code}); });
    // The native net client reads its world messages first; every message then goes on
    // to ParseMsg as well.
    sock.setNativeReader([](const plat::ByteArray& msg) {
        if (msg.size() >= 2) plat::NetCC::instance().onMessage(msg);
        return true;
    });
    sock.attachToDirector();
}
}  // namespace

void installNetEventHooks() {
    registerHandlers();
    routeSocket();
}

void on_message(int, plat::ByteArray& bytearray) {
    if (NetClient) NetClient->ParseMsg(bytearray);
}

void on_socket_error(int code) {
    if (NetClient) NetClient->onSocketError(code);
}

void downFileSuccess(const plat::Value& filename) {
    if (!filename.isString() || filename.asString().empty()) return;
    bool underWay = game.totalLoadNum > 0 || game.isDownloadAllState;
    if (!underWay || game.downloadAll) return;
    // Only the first report of a listed file counts: a file fetched again after a resume,
    // or a name the list does not hold, would otherwise announce a pack still incomplete.
    if (game.markLoadResArrived(filename.asString()) && game.needLoadNum > 0) --game.needLoadNum;
    if (game.totalLoadNum > 0 && game.needLoadNum <= 0) game.downloadAll = true;
    if (!NetClient) return;
    NetClient->dispatchEvent(EVENT_DOWNLOAD_SUCCESS, {{"file", filename}});
    if (game.isGetLoadAwarded <= 0 && game.downloadAll && MAIN_IS_IN_GAME)
        NetClient->PushLuaTable("gui.PanelDownLoad.handlePanelData", "downall");
}

}  // namespace app
