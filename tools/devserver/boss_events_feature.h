// The boss lists, the chapter challenge and the defence ladder on the local test server:
// three boss lists with map entries and use counts, five chapters with their boxes, and
// twenty floors with the result card, each answered from a small state per role.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeBossEventsFeature();

}  // namespace devserver
