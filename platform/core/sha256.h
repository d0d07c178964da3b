// SHA-256 of a block of bytes, as the lower-case hex digest that update manifests and
// the resource pack's file list carry.
#pragma once

#include <string>
#include <string_view>

namespace plat {

std::string sha256Hex(std::string_view data);

}  // namespace plat
