// The item screens' part of the local test server: the bag's online-recycle request,
// the revive dialog's three choices and its recharge check, and the scenario "dead":
// the role of the account scenario_dead dies a few seconds after entering, and the
// server opens the revive dialog (one free revive, then 20 diamonds each). The
// screenshot accounts (kShotAccounts) get their screen opened the same few seconds
// after entering, once the game scene listens.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "tools/devserver/feature.h"

namespace devserver {

class ItemScreensFeature : public Feature {
public:
    static constexpr const char* kDeadAccount = "scenario_dead";
    static constexpr double kDieAfterMs = 3000;
    static constexpr size_t kMaxRoles = 256;
    static constexpr int kReviveVcoin = 20;
    // Account -> the screen opened after entering ("panel_relive": the role dies first;
    // "panel_relive1": the same dialog with the return button only).
    static const std::map<std::string, std::string>& shotAccounts();

    const char* name() const override { return "item screens"; }
    void addRequests(std::map<uint16_t, RequestFn>& out) override;
    void onEnterGame(Session& session, Answers& out) override;
    void onLeave(Session& session) override;
    void tick(double nowMs) override;

    // What the revive dialog is opened with, for a role with that many free revives.
    static std::string reliveExtend(int freeTimes, bool localButton = true);

private:
    Answers onScript(Session& session, plat::ByteArray& in);
    struct Watch {
        Session* session = nullptr;
        std::string screen;
        double enteredAt = -1;
        bool dead = false;
    };
    std::map<int, Watch> mWatched;           // session id -> the dead scenario's session
    std::map<std::string, int> mFreeRevives;  // role -> free revives left
};

std::unique_ptr<Feature> makeItemScreensFeature();

}  // namespace devserver
