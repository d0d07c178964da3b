// The offline idling screen ("extend_offline"): the server's idling maps with their open
// condition and main drops, the start and stop of idling, the simulated battle log with
// its running tally, the record to claim, the experience buff in force, a shortcut shop
// and the VIP claim. Every rule is the server's; the log is for show.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/list_view.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/companions/offline/offline_battle.h"
#include "src/app/panels/kit/reply_router.h"

namespace app {

class PanelOffline : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_offline";
    static constexpr const char* kLayout = "PanelOffline";
    static constexpr const char* kScript = "gui.PanelOffline.onPanelData";
    static constexpr const char* kReplyType = "PanelOffline";
    static constexpr int kLogLines = 10;      // lines the battle log keeps
    static constexpr size_t kMaxShopRows = 30;
    static constexpr size_t kMaxTipsLines = 40;  // lines `listInfo` holds at most
    static constexpr size_t kMaxReplyTips = 10;  // lines one reply may add

    struct Award {
        long long exp = 0, coinbind = 0;
    };
    // The view state, reset at each build; the map list outlives a close.
    struct ViewState {
        int mapSelect = 1;
        std::vector<offline::OfflineMapEntry> mapData;
        std::vector<std::string> skillsDesp;
        long long monNum = 0;
        Award award;
        double multiTimes = 1;
        std::string state;
    };

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;
    std::optional<bool> checkPanelClose() override;

    const ViewState& view() const { return mView; }
    const offline::BattleLog& battle() const { return mLog; }
    // One second of the log: one line made and inserted, the tally redrawn on a kill.
    void logTick();

    // The multiplier a buff's name gives: "双" 2, else "三" 3, else "四" 4, else 1.
    static double multiplierOf(const std::string& name);
    // The player is VIP: model 5 of the avatar's entity above 0.
    static bool isVip();

private:
    void handleFresh(const Reply& r);
    void setState(const std::string& state);
    void redrawMaps();
    void fillMapRow(plat::Widget& cell);
    void fillDrops(const offline::OfflineMapEntry* entry);
    void freshAward(const std::vector<std::pair<int, long long>>& rows, std::optional<long long> monNum);
    void showTally();
    void setVipExpLabel(double exp);
    void buffChange(const plat::Value& event, bool init);
    void lblAction(long long seconds);
    void countdownTick();
    void startOffline();
    void stopLog();
    void fillShop(const plat::Value& rows);
    void appendTips(const std::vector<std::string>& lines);
    void onQuickGet();
    void send(const std::string& action, plat::Value params = plat::ValueList{});

    std::weak_ptr<plat::Node> mRoot;
    std::weak_ptr<plat::ListView> mBattleList;
    ViewState mView;
    offline::BattleLog mLog;
    bool mRowsGrey = false;
    long long mCountdown = 0;  // seconds of the buff left
    plat::ValueList mShop;
};

}  // namespace app
