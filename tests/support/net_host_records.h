// What the network client told the user (toasts and alerts), in order, for tests to read.
#pragma once

#include <vector>

#include "src/app/net/host_link.h"

namespace app::net_host {

// Starts recording on first use; clear() between tests.
std::vector<Record>& records();

}  // namespace app::net_host
