// The contract of a tips dialog: a fresh instance per build, filled by initView from the
// request; closeCall runs when the built dialog is closed by a close request or a tap.
#pragma once

#include <memory>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/ui/screen_registry.h"

namespace app {

struct TipsInstance {
    std::string str;          // the key
    plat::WidgetPtr xmlTips;  // the loaded layout; null when it could not be loaded
    plat::Value request;      // the request it was built from
};

class TipsModule : public ScreenModule {
public:
    virtual void initView(TipsInstance& instance, const plat::Value& request) = 0;
    virtual void closeCall(TipsInstance& instance) {}
};

// Closes the dialog built from `instance`: its own request goes, not the newest of its key.
void closeOwnTips(const TipsInstance& instance);
void closeOwnTips(const std::string& key, const plat::Value& request);

}  // namespace app
