// The event screens on the local test server: the material dungeons, the demon-hunting
// task, the escort, the wave-event reward and the event score ranking's callback, each
// answered from a small state per role.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeEventScreensFeature();

}  // namespace devserver
