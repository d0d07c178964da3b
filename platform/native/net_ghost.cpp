/*
 * Keeps one entity's attributes in a fixed array; a slot that is still nil reads back as false,
 * the same answer a bad index gets, so callers need only one test for a missing value.
 */
#include "platform/native/net_ghost.h"

#include "platform/core/log.h"

namespace plat {

NetGhost::NetGhost(int id) : mId(id) { mAttrs[world::net_id] = id; }

Value NetGhost::NetAttr(int index) const {
    if (index < 0 || index >= world::net_attr_num) return Value(false);
    const Value& v = mAttrs[static_cast<size_t>(index)];
    return v.isNil() ? Value(false) : v;
}

void NetGhost::setNetValue(int index, Value v) {
    if (index == world::net_id || index == world::net_type || index == world::net_x || index == world::net_y) {
        log::debug("NetGhost: the id, kind and tile are not written by setNetValue");
        return;
    }
    setAttr(index, std::move(v));
}

// A bad index is dropped silently.
void NetGhost::setAttr(int index, Value v) {
    if (index < 0 || index >= world::net_attr_num) return;
    mAttrs[static_cast<size_t>(index)] = std::move(v);
}

}  // namespace plat
