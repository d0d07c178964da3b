// Which widget names each layout file must hold, because its module looks them up.
// Modules add their layouts here; one test sweeps every layout file against the list,
// and screens resolve their names through `resolveLayoutWidgets` in one checked step.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/node.h"

namespace app {

// `layout` is the file's stem as stored under res/uilayout ("AlertHint").
void addLayoutRequirement(const std::string& layout, const std::vector<std::string>& names);
const std::map<std::string, std::vector<std::string>>& layoutRequirements();

// The one registration list: every module that loads a layout adds its call here.
void registerAllLayoutRequirements();
void registerToolkitLayoutRequirements();

// Finds every name below `root`. A missing one logs one line naming the layout and the
// widget, and the whole lookup answers nullopt so the caller builds nothing.
std::optional<std::map<std::string, plat::NodePtr>> resolveLayoutWidgets(const plat::NodePtr& root,
                                                                         const std::string& layout,
                                                                         const std::vector<std::string>& names);

}  // namespace app
