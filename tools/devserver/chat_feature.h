// The summons of the friends script on the local test server: a summon tells the caller
// it went out and the friend (when in the game) that it is called; the friend's "agree"
// moves it next to the caller, another answer tells the caller so.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeChatFeature();

}  // namespace devserver
