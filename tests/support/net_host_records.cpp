/*
 * Keeps one process-wide list, filled by an observer installed only when none is set.
 */
#include "tests/support/net_host_records.h"

namespace app::net_host {

std::vector<Record>& records() {
    static std::vector<Record> r;
    if (!observer()) observer() = [](const Record& rec) { r.push_back(rec); };
    return r;
}

}  // namespace app::net_host
