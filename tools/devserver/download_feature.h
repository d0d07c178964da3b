// The resource pack on the local test server: the pack's files (their bytes made from
// their paths, matching the committed res/pack/filelist.json), which the HTTP side serves
// at the client's download address, and the download screen's script: the reward state
// per role ("fresh", "downall", "get"), the three reward items put into the bag.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

class ItemsFeature;

namespace pack {
inline constexpr const char* kPrefix = "/pack/";  // the download address's path
inline constexpr double kPaceSeconds = 0.3;       // one file at a time, so progress can be watched
// The file that fails once per server run, so a resume is needed to finish the pack.
inline constexpr const char* kFailsOnce = "extra/looks/cloth_2001.dat";
// Every file of the pack, by path, in list order.
const std::vector<std::pair<std::string, std::string>>& files();
// The list text the client ships (res/pack/filelist.json).
std::string listText();
}  // namespace pack

std::unique_ptr<Feature> makeDownloadFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
