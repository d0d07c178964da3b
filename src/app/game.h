// The run-wide client state `game`: who is logged in, the chosen server and role, the
// frame counter and a handful of screen and download flags, with the shared helpers
// (colours, clock, directions) and the ways back to the login or the role choice.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/native/download_manager.h"

namespace plat {
class NetGhost;
}

namespace app {

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color4F&) const = default;
};

// A map cell (x, y grow right and down).
struct CellPos {
    int x = 0, y = 0;
    bool operator==(const CellPos&) const = default;
};

class Game {
public:
    // --- Fields no reset touches ---
    std::string sku = "vekt";
    std::string gameKey;
    std::string gameTicket;
    std::optional<std::string> loginKey;  // absent until the host reports a login
    std::string accountId;
    std::string gameUserid;
    long long ClockTick = 0;
    bool isPlayVoice = false;
    bool newRole = false;
    plat::Value lastSvr;  // server record; nil
    plat::Value svrRole;  // server id -> role count; nil
    plat::Value annc;     // announcement list of the announcement scene
    std::optional<double> initTime;  // clock reading of the last successful connection

    // --- Fields of initSvrVar ---
    std::string serverIP;
    int serverPort = 0;
    std::string zoneId;
    std::string zoneName;
    std::optional<std::string> giftUrl;
    std::optional<std::string> renameUrl;

    // --- Fields of initVar ---
    std::string job;
    std::string gender;
    std::string level;
    std::string vip;
    std::string chrName;
    std::string seedName;
    bool bagFullFlag = false;
    bool wanderFight = false;
    bool panelTradeOpen = false;
    bool isChatOpen = false;
    bool guiding = false;
    bool disEnterButton = false;
    plat::Value storyIndex;
    std::vector<plat::DownloadEntry> needLoadRes;
    // Every path of needLoadRes, true once it has arrived: a file reported twice, or a
    // name not on the list, counts nothing, and a resumed download queues only the rest.
    std::unordered_map<std::string, bool> loadResArrived;
    int needLoadNum = 0;
    int totalLoadNum = 0;
    bool downLoading = false;
    bool downloadAll = false;
    bool isDownloadAllState = false;
    int isGetLoadAwarded = 0;
    bool isAutoMove = false;
    std::optional<CellPos> aimPos;
    // Pause flags read together by the main-task pause test.
    bool isNewFunc = false;
    bool isNewSkill = false;
    bool equipsTipsOn = false;
    bool isStoryLine = false;
    bool isQiangHua = false;  // nil after a reset; nil and false read the same
    bool rechargeOn = false;

    Game() { initSvrVar(); initVar(); }

    // Takes the list of missing pack files, none of them arrived yet.
    void setNeedLoadRes(std::vector<plat::DownloadEntry> entries);
    // Marks a listed file as arrived; true only the first time for a file of the list.
    bool markLoadResArrived(const std::string& path);

    void initSvrVar();
    void initVar();
    void cleanGame();
    void ExitToRelogin();
    void ExitToRelogin2();
    void ExitToReSelect();
    void ShowExit() {}
    // The player's native avatar; null while none is shown or the main role is frozen.
    const plat::NetGhost* GetMainRole() const;
    bool MainRoleLevelHigherThen(int level) const;

    // Removes every markup tag, then every stray '<' and '>'; second: tags removed.
    static std::pair<std::string, int> clearHtmlText(const std::string& text);

    // --- Colours (0xRRGGBB; bits above 23 ignored) ---
    static plat::Color3B getColor(long long color);
    static plat::Color4B getColor4(long long color);
    static Color4F getColor4f(long long color);
    // Alpha is taken when it is a number, 255 otherwise.
    static plat::Color4B c3b_to_c4b(plat::Color3B c, const plat::Value& a = {});

    // --- Clock ---
    static double getTime();  // the native millisecond clock
    double getSkipTime() const;

    // --- Directions ---
    // Degrees in [0, 360) counter-clockwise from +x with y up; nothing for equal points.
    static std::optional<double> getAngle(plat::Vec2 from, plat::Vec2 to);
    static int getLogicDirection(plat::Vec2 from, plat::Vec2 to);
    static int getPixesDirection(plat::Vec2 from, plat::Vec2 to);
    // The cell `num` steps from (x, y) towards `dir`; nothing for an unknown direction.
    static std::optional<CellPos> getDirectionPoint(int dir, int num, int x, int y);
};

// The one state table, replaced as a whole by a module reload.
extern Game game;
// True while the player is in the game world.
extern bool MAIN_IS_IN_GAME;

// Hooks of later subsystems the relogin flows drive; each stays a no-op until its
// owner installs it (main role, native resource managers, scene switches).
struct GameHooks {
    std::function<void()> releaseNativeCaches;   // animations, sprite frames, unused textures
    std::function<void()> mainRoleInitVar;       // MainRole.initVar()
    std::function<void()> clearJoystickFlag;
    std::function<int()> mainRoleLevel;          // level attribute of the avatar, -1 if none
    // Load a sprite sheet in the background, then run the callback.
    std::function<void(const std::string& sheet, std::function<void()> done)> asyncLoadFrames;
    std::function<void()> showLoginScene;
    std::function<void()> showSelectRoleScene;   // in reconnect mode
    // The HUD's chat strip follows the chat screen's channel (only while the strip exists),
    // and the voice layer plays a tapped voice line; both are installed by the HUD.
    std::function<void(int channel)> changeChatChannel;
    std::function<void(const plat::NodePtr& sender)> playVoice;
    // The game scene's left-centre HUD part (null outside the game), where screens find
    // the event trackers they stop; installed by the game scene.
    std::function<plat::NodePtr()> leftCenterPart;
};
GameHooks& gameHooks();

}  // namespace app
