// A host bridge with no host, for tests that need a platform but no host calls: exit and
// re-login do nothing, there is no account.
#pragma once

#include <string>

#include "src/app/platform_tool.h"

namespace app::test {

class DesktopPlatformBridge : public PlatformBridge {
public:
    PlatformKind platform() const override { return PlatformKind::Desktop; }
    void doSdkExit() override {}
    void doSdkReLogin() override {}
    std::string getAccount() const override { return ""; }
    std::string getToken() const override { return ""; }
};

}  // namespace app::test
