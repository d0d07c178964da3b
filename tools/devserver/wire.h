// Small builders for the test server's answers.
#pragma once

#include <cstdint>

#include "platform/net/byte_array.h"

namespace devserver {

// An answer that starts with its message id.
inline plat::ByteArray reply(uint16_t id) {
    plat::ByteArray b;
    b.writeShort(id);
    return b;
}

// An answer of a message id and one result code.
inline plat::ByteArray result(uint16_t id, int code) {
    plat::ByteArray b = reply(id);
    b.writeInt(code);
    return b;
}

}  // namespace devserver
