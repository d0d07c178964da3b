// The network client: game-protocol client, owner of the cached server state and the
// application event bus. Its one instance is `NetClient`, re-created by module reload.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"
#include "platform/net/byte_array.h"
#include "src/app/net/event_bus.h"
#include "src/app/net/events.h"
#include "src/app/net/net_state.h"

namespace app {

using plat::ByteArray;
using NetHandler = std::function<void(ByteArray&)>;

class NetClientImpl : public EventBus, public NetTables {
public:
    NetClientImpl();
    ~NetClientImpl();

    // Drops every listener of the bus and recreates every state table below.
    void init();

    // ---- Receive and send ----
    void ParseMsg(ByteArray& msg);
    void onMessage(ByteArray& msg) { ParseMsg(msg); }
    // A new message of its own with the id written: two requests can be built at once.
    static ByteArray BuildBA(uint16_t msgid);
    // Sends `msg` and arms the ping counter.
    void sendMsg(ByteArray& msg);
    // Message id -> handler; message groups add their entries in registerHandlers.
    std::map<uint16_t, NetHandler> NetFunc;

    // ---- Connection ----
    // connectType 1: cross-server (sends KuafuAuth), 2: back home (Authenticate 103),
    // anything else: plain. Ignored while a previous attempt is guarded (5 s).
    void connect(const plat::Value& host, const plat::Value& port, int connectType = 0);
    // reinit true keeps the native net client's map and entity state.
    void disconnect(bool reinit = false);
    bool connectGuarded() const { return socketdelay != 0; }
    // Native socket error (event 3).
    void onSocketError(int code);

    // ---- Local notices (shown by the HUD through EVENT_ADD_ALERT) ----
    // A text that decodes as a JSON object or list becomes `param` (its "msg" the text).
    // An unknown placement queues nothing.
    void alertLocalMsg(const std::string& msg, const std::string& mtype = "alert", plat::Value param = {},
                       plat::Value firstInQueue = {});
    // The queue of a placement ("alert", "mid", ...), or null for an unknown one.
    plat::Value* alertQueue(const std::string& mtype);

    // ---- Login, characters, cross-server ----
    void Authenticate(int type, const std::string& session, int seed);
    void ListCharacter();
    void DeleteCharacter(const std::string& charname);
    void EnterGame(const std::string& charname, const std::string& sessionid);
    // Refuses a name that fails the character check (alert, nothing sent).
    bool CreateCharacter(const std::string& chrname, int job, int gender, int svrid,
                         const std::string& youke = "");
    void KuafuAuth(const KuaFuInfo& result);
    void UpdateTicket();
    // Ends a cross-server trip: forgets the ticket so later logins do not enter the game
    // by themselves. Runs on the return home and on any fresh login (type other than 103:
    // logout, relogin, reselect and reconnection all authenticate anew).
    void clearKuaFu();
    // The server's order to go home: clears kuaFuState and enters the cross-server scene,
    // which then connects home in mode 2. Does nothing when no trip is under way.
    void returnHome();

    // ---- Construction-only fields (kept by init) ----
    std::vector<NetChar> _netChars;
    bool _reqChar = false;
    bool _connected = false;
    plat::Value nearByGroupInfo = plat::Value::map();
    plat::Value PKMapIds = plat::Value(plat::ValueList{plat::Value("chiwooBattle")});
    plat::Value mails = plat::Value::list();
    plat::Value guideTab = plat::Value::map();
    plat::Value skillRed = plat::Value::map();
    // Created by handlers, kept by init.
    std::optional<KuaFuInfo> kuaFuInfo;
    bool kuaFuState = false;

private:
    void registerHandlers();
    void registerLoginHandlers();
    void onConnectResult(bool ok, int connectType);

    plat::ScheduleId socketdelay = 0;
    // The authentication in flight is the return from a cross-server trip (type 103).
    bool mAuthHomeReturn = false;
};

// The one instance, reached under its contract name.
extern NetClientImpl* NetClient;

// Module reload: replaces the instance (and its listeners, tables and handlers).
NetClientImpl* createNetClient();
void destroyNetClient();

// Entered when the server hands over a cross-server ticket and when it orders the return
// home (the pre-game flow installs the cross-server scene here; kuaFuState picks its mode).
std::function<void()>& kuaFuSceneEntry();

// Message ids that the native net client forwards to the scripts as well.
const std::vector<uint16_t>& forwardedWorldMessages();

}  // namespace app
