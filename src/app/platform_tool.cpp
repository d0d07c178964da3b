/*
 * Defines the global host bridge pointer, which starts out null.
 */
#include "src/app/platform_tool.h"

namespace app {

std::shared_ptr<PlatformBridge> PlatformTool;

}  // namespace app
