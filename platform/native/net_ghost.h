// One entity the layer knows (a "ghost"): its numbered net attributes. Its id, kind and
// tile are kept by the net client, which also files the ghost in its spatial index.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/value.h"
#include "platform/native/world_constants.h"

namespace plat {

class NetGhost {
public:
    explicit NetGhost(int id);

    int id() const { return mId; }
    int kind() const { return mAttrs[world::net_type].asInt(); }
    int x() const { return mAttrs[world::net_x].asInt(); }
    int y() const { return mAttrs[world::net_y].asInt(); }
    int dir() const { return mAttrs[world::net_dir].asInt(); }
    // Order in which the ghosts came into view (ties of every query break by it).
    uint64_t enterSeq() const { return mSeq; }
    void setEnterSeq(uint64_t seq) { mSeq = seq; }

    // A number or a text; false when the ghost lacks it or the index is out of range.
    Value NetAttr(int index) const;
    // Overwrites one attribute on the client. The id, kind and tile are the net
    // client's (it keeps its index by them), so those indices are refused here.
    void setNetValue(int index, Value v);
    // The net client's own writer, for every index.
    void setAttr(int index, Value v);

private:
    int mId;
    uint64_t mSeq = 0;
    std::array<Value, world::net_attr_num> mAttrs;
};

}  // namespace plat
