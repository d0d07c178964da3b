// Small builders for the test server's answers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/value.h"
#include "platform/net/byte_array.h"
#include "protocol/message_table.h"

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

// A script-channel push: its type and its JSON text.
inline plat::ByteArray scriptPush(const std::string& type, const std::string& text) {
    plat::ByteArray b = reply(plat::msg::cNotifyPushLuaTable);
    b.writeString(type);
    b.writeInt(0);
    b.writeString(text);
    return b;
}
inline plat::ByteArray scriptPushBody(const std::string& type, const plat::Value& body) {
    return scriptPush(type, body.toJson());
}

// A notice in the centre of the screen.
inline plat::ByteArray notice(const std::string& text) {
    plat::ByteArray b = reply(plat::msg::cNotifyAlert);
    b.writeInt(1);
    b.writeInt(0);
    b.writeString(text);
    return b;
}

}  // namespace devserver
