#include "src/app/platform_tool.h"

#include "platform/core/log.h"

namespace app {

std::shared_ptr<PlatformBridge> PlatformTool;

void DesktopPlatformBridge::doSdkExit() { plat::log::info("PlatformTool: showExit (no host on the desktop)"); }

}  // namespace app
