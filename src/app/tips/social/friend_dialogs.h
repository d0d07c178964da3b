// The friend-request dialog (agree or refuse), the summon dialog (call a friend to the
// player's side for a price the server takes, once per cooldown) and the summoned dialog
// (go, decline, or let the 30 seconds run out; the countdown is an action of the dialog's
// own widget, so any close ends it).
#pragma once

#include <string>

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsAddFriend : public TipsModule {
public:
    // The requesting name: the request's `pName`, else its `param`'s (the server's form).
    static std::string requester(const plat::Value& request);
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

class TipsSendCallFriend : public TipsModule {
public:
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

class TipsGotCallFriend : public TipsModule {
public:
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
