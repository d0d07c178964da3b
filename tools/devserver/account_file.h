// The accounts and the roles players made on them, kept in a file between runs of the
// test server, so a tester's character is still there on the next run. One role a line;
// the file is small (the world caps accounts and roles) and is replaced whole on each
// change through a temporary file, so a crash mid-write leaves the last whole file.
#pragma once

#include <string>
#include <vector>

#include "tools/devserver/world.h"

namespace devserver {

// A file larger than this is no file of ours: 512 accounts of 3 roles fit many times.
inline constexpr size_t kMaxAccountFileBytes = 1 << 20;

// The roles in `path`; none when there is no file. A file that cannot be read or is
// not wholly ours gives none too, with `*problem` saying why (the server then starts
// empty rather than with half a store).
std::vector<KeptRole> readAccountFile(const std::string& path, std::string* problem);
// Writes `roles` to `path` through `path` + ".tmp"; false when it cannot (the old file
// then stays as it was).
bool writeAccountFile(const std::string& path, const std::vector<KeptRole>& roles);

}  // namespace devserver
