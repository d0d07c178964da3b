// The network client: game-protocol client, owner of the cached server state and the
// application event bus. Its one instance is `NetClient`, re-created by module reload.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"
#include "platform/net/byte_array.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/event_records.h"
#include "src/app/bus/events.h"
#include "src/app/net/handler_table.h"
#include "src/app/net/login.h"
#include "src/app/net/net_state.h"

namespace app {

using plat::ByteArray;

// A text of the program's own that reads the same between JSON quotes: printable ASCII
// but the quote and the backslash, and the common three-byte characters. Checked when
// compiled, so a notice built from such texts is written as JSON without looking at them.
struct PlainLiteral {
    consteval PlainLiteral(const char* s) : text(s) {
        if (!isPlain(text)) throw "a notice text that JSON would escape";  // fails the build
    }
    static constexpr bool isPlain(std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                if (c < 0x20 || c == '"' || c == '\\' || c == 0x7F) return false;
                ++i;
                continue;
            }
            if (i + 3 > s.size() || (c & 0xF0) != 0xE0 || c == 0xE0 || c == 0xED) return false;
            for (size_t k = 1; k < 3; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
            i += 3;
        }
        return true;
    }
    std::string_view text;
};

class NetClientImpl : public EventBus, public NetTables {
public:
    NetClientImpl();
    ~NetClientImpl();

    // Drops every listener of the bus and recreates every state table below.
    void init();

    // ---- Receive and send ----
    void ParseMsg(ByteArray& msg);
    // A new message of its own with the id written: two requests can be built at once.
    static ByteArray BuildBA(uint16_t msgid);
    // Sends `msg` and arms the ping counter.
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
    // The same for a list of segments built here ([[text, colour], ...]).
    void alertLocalLine(const plat::Value& line, const std::string& mtype);
    // A line of one segment, [[text, colour]], queued as alertLocalLine would.
    void alertLocalSegment(std::string_view text, std::string_view colour, std::string_view mtype);
    // A "right" notice of one segment: `head`, then the amount as formatNumber writes it.
    void alertRightAmount(PlainLiteral head, double amount, PlainLiteral colour);
    // The queue of a placement ("alert", "mid", ...), or null for an unknown one.
    plat::Value* alertQueue(std::string_view mtype);
    void queueAlert(std::string&& text, std::string_view mtype, plat::Value&& param, const plat::Value& firstInQueue);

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
    // Definitions: a miss sends one request per call (nothing remembers it) and answers
    // null. A hit is the stored record; callers must not keep it across a message.
    void GetItemDesp(int typeId, const std::string& itemName);
    const ItemDef* getItemDefByID(int typeId);
    const ItemDef* getItemDefByPos(int pos);
    const ItemDef* getItemDefByName(const std::string& name);
    // A bag position (0 to 149) holding the type, or -999.
    int getItemPosByType(int typeId);
    bool hasItem(const std::string& name);

    // Bag queries; the bag is positions 0 to ITEM_BAG_SIZE + mBagSlotAdd - 1.
    const NetItem* getNetItem(int pos) const;
    std::optional<int> getNetItemById(int typeId) const;
    int getTypeItemNum(int typeId) const;
    int getBagCount() const;
    bool isBagFull() const;
    bool isPosInBag(int pos) const;
    int getLeftBagNum() const;
    void checkBagFull(int pos);
    void checkBagRedDot();
    bool canItemUse(int typeId) const;
    const NetItem* getQiangHuaItem(int pos) const;
    // The rename card's name: sent to the server when valid, else a notice or an alert.
    void checkAndCreate(const std::string& str);

    // Bag actions.
    void BagUseItem(int position, int type_id, int num = 1);
    bool BagUseItemByType(int type_id);
    void UndressItem(int position);
    void ItemPositionExchange(int from, int to);
    void SplitItem(int pos, int id, int num);
    void DropItem(int pos, int type_id, int number);
    void DestoryItem(int pos, int id);
    void SortItem(int flag);
    void AddBagSlot();
    void AddDepotSlot();
    void PickUp(int itemid, int x = 0, int y = 0);
    bool takeItemFromLottory(int itemPos);

    // Better-item check and shops. check_better_item: the worn positions the candidate
    // would replace when it is better, else nothing.
    std::optional<WornSlots> check_better_item(int position, bool skiplevel = false);
    std::optional<WornSlots> check_better_item(const NetItem& record, bool skiplevel = false);
    void NpcShop(int npc_id, int page);
    void VcoinShopList(int shop_id, int flags);
    // `id` counts the entries of the page from 1.
    void NpcBuy(int id, int num);
    void VcoinShopBuy(int id, int num);
    void NPCSell(int npc_id, int pos, int type_id, int number, int flag);

    // A "right" notice of a signed change of an amount ("获得金币:" / "失去金币:" ...);
    // nothing when the change is 0 or not a number.
    void dispatchChangeAlertMsg(PlainLiteral gainText, PlainLiteral lossText, const plat::Value& change);
    void dispatchChangeAlertMsg(PlainLiteral gainText, PlainLiteral lossText, double change);

    // ---- Character, skills, map and combat (character.cpp, skills.cpp, world_map.cpp, combat.cpp) ----
    void freshHPMP();
    // The one request without the cReq prefix.
    void CountDownFinish();
    // The value of cNotifySetModel, 0 when the ghost or the model id has none.
    int getPlayerModel(int ghostId, int modelId) const;
    // The experience holder of a monster, or null.
    const MonsterOwner* getMonsterOwner(int monsterId) const;

    // Sends at most one cReqUseSkill after the collect, MP and cooldown checks; plays the
    // cast on the own avatar at once and stamps the cooldown clocks.
    void UseSkill(int skillId, int x, int y, int targetId);
    // Recomputes skillRed and the skill red dot (2022, index 1).
    void checkSkillRedPoint();

    void Turn(int direction);
    void DirectFly(int flyId);
    void StartCollect(int ghostId);
    void reqFindMapGhost(const std::string& mapId, int count, const std::string& name = "", int type = 0);
    // The in-game map change: clears the old map's state, cleans the native scene, tells the HUD.
    void GameEnterMap();
    // A collect request is waiting for its progress bar (and has not lapsed).
    bool collectRequestWaiting() const;

    // Writes every non-empty slot 1..16; raises EVENT_SET_SHORTCUT unless `noEvent`.
    void SaveShortcut(bool noEvent = false);
    void ChangeAttackMode(int mode);
    void Relive(int kind);
    void ChangeMount();
    void setExtendState(const std::string& name, plat::Value state);
    void addExtendHalo(const std::string& name);
    // 1-based position of the name in mExtendHalos.
    std::optional<int> checkExtendHalo(const std::string& name) const;
    // The own ghost's buffs, or null.
    const std::map<int, NetBuff>* buffsOf(int ghostId) const;

    // Kept by init. The attribute floaters' queue: nil until the second attribute block
    // of this client object creates it.
    plat::Value msgMid;
    // Skill id -> upgradable; overwritten by the next red-dot computation only.
    std::map<int, bool> skillRed;

    // ---- Script channel, notices, tasks and unlocks (script.cpp, notices.cpp, tasks.cpp) ----
    // A server command as one text (the task links' action clicks).
    void ServerScript(const std::string& command);
    // The dialog requests. NpcTalk forgets the current dialog first, so an answer with
    // an empty text leaves no stale partner behind.
    void NpcTalk(uint32_t npcId, const std::string& choice);
    void PlayerTalk(int seed, const std::string& choice);
    void ItemTalk(int itemId, int seed, const std::string& choice);
    // Replaces the record of its id (a new id beyond the cap is dropped); for the main
    // quest it also sets the target monster from the record's description.
    void storeTask(NetTask task);
    // Rebuilds the unlock tables from "allGuiButtons" and raises EVENT_GUI_BUTTON.
    void rebuildGuiButtons(const plat::Value& allFuncs, const plat::Value& extend, const plat::Value& basic);
    // Step and sub-state (remainder with the sign of the state) of a known task.
    std::optional<std::pair<int, int>> checkTaskState(int taskId) const;
    // True when the extend button may show ("btn_main_boss" never in the review build).
    bool checkGuiButton(const std::string& name) const;
    // An unknown function counts as open (level and name then absent): after a
    // reconnection everything is open until the server pushes the tables again.
    struct FuncOpen {
        bool opened = true;
        std::optional<int> level;
        std::optional<std::string> funcname;
    };
    FuncOpen checkFuncOpenedByID(const plat::Value& funcId) const;
    // "main_x" is looked up as "btn_main_x".
    FuncOpen checkFuncOpened(const std::string& name) const;
    // The server blackboard; kept by init (the last values received stay shown).
    std::optional<int> mBlackBoardFlags;
    std::optional<std::string> mBlackBoardTitle, mBlackBoardMsg;
    // Server notices (cNotifyAlert) read whole since this client object was made: a
    // request the server refuses learns of it only by a notice.
    uint64_t mServerNotices = 0;

    // ---- Chat, friends, teams, trade, mail, consignment, guild, other players ----
    // Chat (chat.cpp). Each sender checks length, characters, then records the channel
    // and sends; a refusal is an "alert" notice and nothing is sent.
    void NormalChat(const std::string& text);
    void MapChat(const std::string& text);
    void PrivateChat(const std::string& target, const std::string& text);
    void WorldChat(const std::string& text);
    void HornChat(const std::string& text);
    void GuildChat(const std::string& text);
    void GroupChat(const std::string& text);
    void sendChatToLastChannel(const std::string& text);
    void privateChatTo(const std::string& name);
    // Appends to the history (blacklisted senders dropped) and raises EVENT_CHAT_MSG.
    void addToMsgHistory(NetChat record);
    // The same for a record refilled in place: once the history is full, `line` comes back
    // holding the oldest line, dropped, whose room the next line is read into.
    void keepChatLine(NetChat& line);
    struct VoiceParts {
        std::string text;
        std::optional<std::string> localPath, httpPath;
        double duration = 0;
        plat::Value flag = 0;
    };
    // Another player's device path and address are kept only when safe (see chat.cpp).
    static VoiceParts SeparateVipAndMsg(const std::string& text);

    // Relations and recent contacts (friends.cpp).
    void FriendChange(const std::string& name, int relation);
    void FriendApplyAgree(const std::string& name, int agree);
    void FriendFresh();
    int getRelation(const std::string& name) const;
    // The entry, or a stranger entry made from a visible player; null when neither.
    FriendPtr getPlayerInfo(const std::string& name);
    void addChatRecentPlayer(const std::string& name);
    void removeChatRecentPlayer(const std::string& name);

    // Teams (team.cpp).
    void CreateGroup(int flags);
    void LeaveGroup();
    void InviteGroup(const std::string& name);
    void JoinGroup(int groupId);
    void GroupKickMember(const std::string& name);
    void GroupSetLeader(const std::string& name);
    void AgreeInviteGroup(const std::string& leader, int groupId);
    void AgreeJoinGroup(const std::string& applicant);
    bool isGroupMember(const std::string& name) const;

    // Player trade (trade.cpp).
    void TradeInvite(const std::string& name);
    void AgreeTradeInvite(const std::string& inviter);
    void TradeAddItem(int pos, int typeId, int price, int flag);
    void TradeSubItem(int pos, int typeId) { TradeAddItem(pos, typeId, 0, 2); }
    void TradeBuyItem(const std::string& chrName, int pos, int typeId, int lock, int flag);
    void TradeAddVcoin(int num);
    void TradeAddGameMoney(int num);
    void TradeSubmit();
    void CloseTrade();
    // Stores the history under "tradeRecord" + name; the name defaults to the seed name
    // while the own avatar exists. False when nothing was stored.
    bool storeTradeRecord(std::optional<std::string> name = std::nullopt);

    // Mail (mail.cpp).
    void getMails();
    void readMail(const std::string& mailId);
    void getMailAward(const std::string& mailId);
    void deleteMail(const std::string& mailId);
    void checkMailRedPoint();
    // The previous account's mailbox goes with a relogin (not with a reconnection).
    void clearMailbox();

    // Consignment market (consignment.cpp).
    void consignItem(int pos, int num, int price, int time);
    void reqConsignableItems(int type, int index, int job, int level, const std::string& filter);
    void reqBuyConsignItem(int seedId);
    void reqTakeBackConsignableItem(int seedId);
    void reqTakeBackVcoin();

    // Guild (guild.cpp).
    void ListGuild(int tag);
    void GetGuildInfo(const std::string& guildName, int flags);
    bool SetGuildInfo(const std::string& guildName, const std::string& desp, const std::string& notice);
    bool CreateGuild(const std::string& guildName, int flags);
    void JoinGuild(const std::string& guildName, int flags);
    void LeaveGuild(const std::string& guildName);
    void ListGuildMember(const std::string& guildName, int listType);
    void ChangeGuildMemberTitle(const std::string& guildName, const std::string& nickName, int dir);
    void GuildReperotry();
    void reqGuildRedPacketLog();
    void reqGuildItemLog();
    NetGuild* getGuildByName(const std::string& name);

    // Other players and rankings (others.cpp).
    // `quiet`: the answer fills the caches and raises the events but opens no inspection
    // screen (a screen that shows the player itself asks this way).
    void CheckPlayerEquip(const std::string& name, bool quiet = false);
    void CheckPlayerEquip2(const std::string& name) { CheckPlayerEquip(name); }
    void InfoPlayer(const std::string& name);
    void GetChartInfo(int chartType, int page);

    // Bottom-tip queues (bottom_tips.cpp): each key keeps its own order and uniqueness,
    // then EVENT_SHOW_BOTTOM {str = key} is raised.
    void addTipsMsg(const std::string& key, plat::Value entry);
    void clearTipsMsg(const std::string& key);
    // The queue of a key, created empty on first use.
    plat::Value& tipsQueue(const std::string& key);

    // ---- Construction-only fields (kept by init) ----
    std::vector<NetChar> _netChars;
    bool _reqChar = false;
    bool _connected = false;
    // Nearby players' teams by entity id; made with the client, capped.
    std::map<int, NearByGroup> nearByGroupInfo;
    plat::Value PKMapIds = plat::Value(plat::ValueList{plat::Value("chiwooBattle")});
    // The mailbox in display order and the previous list's count (unset until the first
    // list); kept by init, emptied by game.cleanGame.
    std::vector<NetMail> mails;
    std::optional<int> mailCount;
    plat::Value guideTab = plat::Value::map();
    // Created by handlers, kept by init.
    std::optional<KuaFuInfo> kuaFuInfo;
    bool kuaFuState = false;
    // The channel label of the last message sent (unset at start) and the clock second
    // of the last world message.
    std::optional<std::string> lastChatChannel;
    double WorldChatTime = 0;
    // The player whose inspection screen is to open, and the robbery count last
    // announced for the own escort cart.
    std::string checkTargetName;
    bool checkTargetQuiet = false;
    int stolenTimes = 0;
    // The authentication in flight is the return from a cross-server trip (type 103).
    bool mAuthHomeReturn = false;
    // The game was entered on the open connection (cResEnterGame 100 or 103); false from
    // each connect until then. Before it, in-game handlers send nothing. No connection
    // yet: nothing to hold back.
    bool mGameEntered = true;

private:
    // The table holds the handlers callFrequentHandler calls (checked when it is built).
    bool mFrequentDirect = false;
    void registerHandlers();
    void onConnectResult(bool ok, int connectType);
    // ParseMsg's path for a message before the game is entered or while logging.
    [[gnu::noinline]] void handleHeldOrLogged(uint16_t id, MsgHandler handler, ByteArray& msg);
    void deliverAlert(AddAlertRecord& record, std::string_view placement, const plat::Value& firstInQueue);
    // deliverAlert for a placement already looked up.
    void deliverAlert(AddAlertRecord& record, std::string_view placement, plat::Value& queue,
                      const plat::Value& firstInQueue);
    // A "right" notice of one plain segment whose JSON `json` was written here, its text
    // `textSize` bytes long.
    void alertRightPlain(std::string_view json, size_t textSize);

    plat::ScheduleId socketdelay = 0;
    // Above zero while an in-game handler runs before the game is entered.
    int mSendsHeld = 0;
};

// The one instance, reached under its contract name.
extern NetClientImpl* NetClient;

// Module reload: replaces the instance (and its listeners, tables and handlers).
NetClientImpl* createNetClient();
void destroyNetClient();

// Message ids that the native net client forwards to the scripts as well.
const std::vector<uint16_t>& forwardedWorldMessages();

}  // namespace app
