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
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/handler_table.h"
#include "src/app/net/login.h"
#include "src/app/net/net_state.h"

namespace app {

using plat::ByteArray;

class NetClientImpl : public EventBus, public NetTables {
public:
    NetClientImpl();
    ~NetClientImpl();

    // Drops every listener of the bus and recreates every state table below.
    void init();

    // ---- Receive and send ----
    void ParseMsg(ByteArray& msg);
    // Takes the shared send buffer and writes the message id.
    static ByteArray& BuildBA(uint16_t msgid);
    // Sends the shared send buffer (the argument is not read) and arms the ping counter.
    void sendMsg(ByteArray& msg);
    // The script channel's request: the server script path, then the text.
    void PushLuaTable(const std::string& path, const std::string& text);
    // Message id -> handler, built from messageGroups() when the client is made.
    HandlerTable NetFunc;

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

    // ---- Items, bag and shops (items.cpp, bag.cpp, shop.cpp) ----
    // A "right" notice of a signed change of an amount ("获得金币:" / "失去金币:" ...);
    // nothing when the change is 0 or not a number.
    void dispatchChangeAlertMsg(const std::string& gainText, const std::string& lossText,
                                const plat::Value& change);

    // ---- Character, skills, map and combat (character.cpp, skills.cpp, world_map.cpp, combat.cpp) ----

    // ---- Script channel, notices, tasks and unlocks (script.cpp, notices.cpp, tasks.cpp) ----

    // ---- Chat, friends, teams, trade, mail, consignment, guild, other players ----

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
    // The authentication in flight is the return from a cross-server trip (type 103).
    bool mAuthHomeReturn = false;

private:
    void registerHandlers();
    void onConnectResult(bool ok, int connectType);

    plat::ScheduleId socketdelay = 0;
};

// The one instance, reached under its contract name.
extern NetClientImpl* NetClient;

// Module reload: replaces the instance (and its listeners, tables and handlers).
NetClientImpl* createNetClient();
void destroyNetClient();

// Message ids that the native net client forwards to the scripts as well.
const std::vector<uint16_t>& forwardedWorldMessages();

}  // namespace app
