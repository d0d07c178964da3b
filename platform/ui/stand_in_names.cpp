/*
 * Keeps one replaceable naming function for missing images; with none set, or no image, the name
 * is empty.
 */
#include "platform/ui/stand_in_names.h"

namespace plat {

namespace {
StandInNamer& namer() {
    static StandInNamer n;
    return n;
}
}  // namespace

void setStandInNamer(StandInNamer n) { namer() = std::move(n); }

std::string standInName(const std::string& image) { return namer() && !image.empty() ? namer()(image) : std::string(); }

}  // namespace plat
