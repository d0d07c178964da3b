// The dress-up window on the local test server: per role the four star tracks (soul
// shield, title, magic treasure, artifact) and the space track with their stars, chips
// and the chips an upgrade costs; the medal track with its level, score and shop; about
// ten achievements (done, activated, previews, one with a go-to) and the bonus rows of
// the achievements in five categories. It answers every request of these screens and
// passes everything else on.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeDressUpFeature();

}  // namespace devserver
