/*
 * Turns world messages from bytes into records and back, so a field's place in a reader must match
 * its place in the writer. A reader pulls its fields first, then checks ranges, and ends in
 * finish, which turns an underrun into nullopt. The write overloads put the message id in front
 * through start, while the readers expect it to be consumed already. Attribute lists pass through
 * readAttrs and writeAttrs, which share one set of tags.
 */
#include "platform/native/world_messages.h"
#include <algorithm>

#include "platform/native/world_constants.h"
#include "protocol/message_table.h"

namespace plat::wmsg {

namespace {
// Every attribute at most once, so a count above this is a lie about the bytes.
constexpr int kMaxAttrs = world::net_attr_num;
// The tag decides which read call follows and so how many bytes the value takes. An unknown tag
// therefore cannot be skipped and ends the whole message.
enum AttrTag : int { kTagInt = 0, kTagDouble = 1, kTagString = 2 };

template <class T>
std::optional<T> finish(ByteArray& b, T value, std::string* why) {
    // One test after the last field covers all the reads before it, which relies on the short
    // state staying set once a read has run past the end. Bytes left over after the last field are
    // not an error.
    if (b.isShort()) {
        if (why) *why = "short message";
        return std::nullopt;
    }
    return value;
}

// T appears only in the return type, so callers have to name the record: refuse<GhostStep>(...).
template <class T>
std::optional<T> refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

bool validDir(int d) { return d >= 0 && d < world::kDirCount; }

// The attribute list; false (with the reason) for a bad count, index or tag.
bool readAttrs(ByteArray& b, std::vector<Attr>& out, std::string* why) {
    int count = b.readByte();
    // net_attr_num is 53, so a count of 53 passes and 54 is refused before any entry is read. A
    // count of 0 is valid and leaves the list empty.
    if (count > kMaxAttrs) {
        if (why) *why = "attribute count out of range";
        return false;
    }
    // Stopping at the first underrun keeps a large count from adding entries after the data has
    // run out.
    for (int i = 0; i < count && !b.isShort(); ++i) {
        int index = b.readByte();
        int tag = b.readByte();
        Value v;
        if (tag == kTagInt) v = b.readInt();
        else if (tag == kTagDouble) v = b.readDouble();
        else if (tag == kTagString) v = b.readString();
        else {
            if (why) *why = "unknown attribute tag";
            return false;
        }
        // Valid indices run from 0 to 52. Entries keep their wire order, and a repeated index
        // stays in the list twice.
        if (index >= world::net_attr_num) {
            if (why) *why = "attribute index out of range";
            return false;
        }
        out.emplace_back(index, std::move(v));
    }
    // True does not mean the list is complete: an underrun also ends up here, and the caller's
    // finish then rejects the record along with the partial list.
    return true;
}

void writeAttrs(ByteArray& b, const std::vector<Attr>& attrs) {
    b.writeByte(static_cast<int>(attrs.size()));
    for (const auto& [index, v] : attrs) {
        b.writeByte(index);
        if (v.isString()) {
            b.writeByte(kTagString);
            b.writeString(v.asString());
        } else if (v.isNumber() && v.asNumber() != static_cast<double>(v.asInt())) {
            b.writeByte(kTagDouble);
            b.writeDouble(v.asNumber());
        } else {
            b.writeByte(kTagInt);
            // Booleans have no tag of their own; they travel as 1 or 0 and come back as integers.
            b.writeInt(v.isBool() ? (v.asBool() ? 1 : 0) : v.asInt());
        }
    }
}

ByteArray start(uint16_t id) {
    ByteArray b;
    b.writeShort(id);
    return b;
}
}  // namespace

std::string capName(std::string name) {
    if (name.size() <= kMaxName) return name;
    // name[cut] is the first byte to be dropped, and it exists because the size is above 96. If a
    // three-byte character starts at byte 95, byte 96 is a continuation byte, so cut moves to 95
    // and the whole character goes. A name of exactly 96 bytes is returned unchanged.
    size_t cut = kMaxName;
    // Step back over continuation bytes so the cut never splits a character.
    while (cut > 0 && (static_cast<uint8_t>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    return name;
}

std::optional<GhostEnter> readGhostEnter(ByteArray& b, std::string* why) {
    GhostEnter m;
    m.id = b.readUInt();
    m.kind = b.readShort();
    // The string is read in full and cut afterwards, so the fields behind a long name still line
    // up.
    m.name = capName(b.readString());
    m.x = b.readShort();
    m.y = b.readShort();
    m.dir = b.readByte();
    // readAttrs has already set the reason, so it must not be overwritten here.
    if (!readAttrs(b, m.attrs, why)) return std::nullopt;
    // The range checks are skipped once the buffer is short. A truncated message is then reported
    // as short by finish, not as a bad kind or direction made up from missing bytes.
    if (!b.isShort() && !world::isGhostKind(m.kind)) return refuse<GhostEnter>(why, "unknown entity kind");
    if (!b.isShort() && !validDir(m.dir)) return refuse<GhostEnter>(why, "direction out of range");
    return finish(b, std::move(m), why);
}

std::optional<GhostLeave> readGhostLeave(ByteArray& b, std::string* why) {
    GhostLeave m;
    m.id = b.readUInt();
    return finish(b, m, why);
}

std::optional<GhostStep> readGhostStep(ByteArray& b, std::string* why) {
    GhostStep m;
    m.id = b.readUInt();
    m.mode = b.readByte();
    m.fromX = b.readShort();
    m.fromY = b.readShort();
    m.toX = b.readShort();
    m.toY = b.readShort();
    // Only the mode is checked. Whether the two tiles adjoin is not, so a caller that needs a
    // one-tile step has to test that itself, for instance with world::dirOfStep.
    if (!b.isShort() && m.mode != 1 && m.mode != 2) return refuse<GhostStep>(why, "step mode out of range");
    return finish(b, m, why);
}

std::optional<GhostTurn> readGhostTurn(ByteArray& b, std::string* why) {
    GhostTurn m;
    m.id = b.readUInt();
    m.dir = b.readByte();
    if (!b.isShort() && !validDir(m.dir)) return refuse<GhostTurn>(why, "direction out of range");
    return finish(b, m, why);
}

std::optional<GhostAction> readGhostAction(ByteArray& b, std::string* why) {
    GhostAction m;
    m.id = b.readUInt();
    m.action = b.readByte();
    m.skill = b.readInt();
    m.dir = b.readByte();
    m.target = b.readUInt();
    // Skill and target are passed on as read; only the action and the direction have a fixed range
    // here.
    if (!b.isShort() && m.action != 1 && m.action != 2) return refuse<GhostAction>(why, "action out of range");
    if (!b.isShort() && !validDir(m.dir)) return refuse<GhostAction>(why, "direction out of range");
    return finish(b, m, why);
}

std::optional<GhostDie> readGhostDie(ByteArray& b, std::string* why) {
    GhostDie m;
    m.id = b.readUInt();
    m.killer = b.readUInt();
    return finish(b, m, why);
}

std::optional<GhostAttr> readGhostAttr(ByteArray& b, std::string* why) {
    GhostAttr m;
    m.id = b.readUInt();
    if (!readAttrs(b, m.attrs, why)) return std::nullopt;
    return finish(b, std::move(m), why);
}

std::optional<GroundItem> readGroundItem(ByteArray& b, std::string* why) {
    GroundItem m;
    m.id = b.readUInt();
    m.itemType = b.readInt();
    m.name = capName(b.readString());
    m.x = b.readShort();
    m.y = b.readShort();
    m.owner = b.readUInt();
    return finish(b, std::move(m), why);
}

std::optional<BuffDef> readBuffDef(ByteArray& b, std::string* why) {
    BuffDef m;
    m.id = b.readInt();
    m.name = capName(b.readString());
    m.icon = capName(b.readString());
    // Name and icon are cut to kMaxName, but the longer text is kept whole.
    m.desp = b.readString();
    m.type = b.readInt();
    m.ui = b.readInt();
    m.uisort = b.readInt();
    m.timemax = b.readInt();
    return finish(b, std::move(m), why);
}

std::optional<GhostStatus> readGhostStatus(ByteArray& b, std::string* why) {
    GhostStatus m;
    m.id = b.readUInt();
    m.statusid = b.readInt();
    m.dura = b.readInt();
    m.param = b.readInt();
    return finish(b, m, why);
}

std::optional<WalkStep> readWalkStep(ByteArray& b, std::string* why) {
    WalkStep m;
    m.mode = b.readByte();
    m.dir = b.readByte();
    m.fromX = b.readShort();
    m.fromY = b.readShort();
    // The message carries a start tile and a direction but no destination. The direction has to be
    // valid before it can index kDirDx and kDirDy, which hold 8 entries.
    if (!b.isShort() && !validDir(m.dir)) return refuse<WalkStep>(why, "direction out of range");
    return finish(b, m, why);
}

std::optional<WalkStepResult> readWalkStepResult(ByteArray& b, std::string* why) {
    WalkStepResult m;
    // The layout is the same for a step done and a step refused, so position and direction are
    // read whatever the result is.
    m.result = b.readByte();
    m.x = b.readShort();
    m.y = b.readShort();
    m.dir = b.readByte();
    if (!b.isShort() && !validDir(m.dir)) return refuse<WalkStepResult>(why, "direction out of range");
    return finish(b, m, why);
}

std::optional<MapOption> readMapOption(ByteArray& b, std::string* why) {
    MapOption m;
    m.mapId = b.readString();
    // The array's length sets how many bytes are read. The writer loops over the same array, so
    // resizing it changes the wire format on both sides.
    for (int& f : m.flags) f = b.readByte();
    return finish(b, std::move(m), why);
}

std::optional<MapConn> readMapConn(ByteArray& b, std::string* why) {
    MapConn m;
    m.mapId = b.readString();
    m.destMapId = b.readString();
    m.destName = b.readString();
    // Coordinates are full ints here, unlike the shorts of the entity messages, so the two layouts
    // cannot share code for them.
    m.fromX = b.readInt();
    m.fromY = b.readInt();
    m.desX = b.readInt();
    m.desY = b.readInt();
    m.size = b.readInt();
    return finish(b, std::move(m), why);
}

std::optional<HPMPChange> readHPMPChange(ByteArray& b, std::string* why) {
    HPMPChange m;
    m.id = b.readUInt();
    // Current values are raised to at least 0, so -5 becomes 0. The maxima stay as sent and may be
    // 0, which matters to anyone dividing by them.
    m.hp = std::max(0, b.readInt());
    m.mp = std::max(0, b.readInt());
    m.maxhp = b.readInt();
    m.maxmp = b.readInt();
    return finish(b, m, why);
}

std::optional<Injury> readInjury(ByteArray& b, std::string* why) {
    Injury m;
    m.id = b.readUInt();
    // No clamping here, unlike in readHPMPChange: the numbers keep the sign they were sent with.
    m.hp = b.readInt();
    m.power = b.readInt();
    m.change = b.readInt();
    m.delay = b.readInt();
    m.attacker = b.readUInt();
    m.flags = b.readInt();
    m.powerChange = b.readInt();
    return finish(b, m, why);
}

std::optional<ForceMove> readForceMove(ByteArray& b, std::string* why) {
    ForceMove m;
    m.id = b.readUInt();
    // The position is not compared with any map size, since the reader knows no map.
    m.x = b.readShort();
    m.y = b.readShort();
    m.dir = b.readByte();
    if (!b.isShort() && !validDir(m.dir)) return refuse<ForceMove>(why, "direction out of range");
    return finish(b, m, why);
}

std::optional<AvatarChange> readAvatarChange(ByteArray& b, std::string* why) {
    AvatarChange m;
    m.id = b.readUInt();
    m.cloth = b.readInt();
    m.weapon = b.readInt();
    m.mount = b.readInt();
    // The two strings sit between the integer fields, so moving either one shifts everything read
    // after it.
    m.name = capName(b.readString());
    m.partner = capName(b.readString());
    m.wing = b.readInt();
    m.fabao = b.readInt();
    m.fashion = b.readInt();
    m.zslevel = b.readInt();
    m.bemonster = b.readInt();
    m.low = b.readByte();
    return finish(b, std::move(m), why);
}

std::optional<PowerChange> readPowerChange(ByteArray& b, std::string* why) {
    PowerChange m;
    // This id travels as a signed int, and the cast restores the unsigned value: -1 on the wire
    // becomes 4294967295.
    m.id = static_cast<uint32_t>(b.readInt());
    m.power = b.readInt();
    m.maxPower = b.readInt();
    return finish(b, m, why);
}

// The writers check no ranges and cut no names. A record with direction 9 is written as it stands
// and is refused by readGhostEnter, so bad input can be built with them too.
ByteArray write(const GhostEnter& m) {
    ByteArray b = start(msg::cNotifyGhostEnter);
    b.writeUInt(m.id);
    b.writeShort(m.kind);
    b.writeString(m.name);
    b.writeShort(m.x);
    b.writeShort(m.y);
    b.writeByte(m.dir);
    writeAttrs(b, m.attrs);
    return b;
}

ByteArray write(const GhostLeave& m) {
    ByteArray b = start(msg::cNotifyGhostLeave);
    b.writeUInt(m.id);
    return b;
}

ByteArray write(const GhostStep& m) {
    ByteArray b = start(msg::cNotifyGhostStep);
    b.writeUInt(m.id);
    b.writeByte(m.mode);
    b.writeShort(m.fromX);
    b.writeShort(m.fromY);
    b.writeShort(m.toX);
    b.writeShort(m.toY);
    return b;
}

ByteArray write(const GhostTurn& m) {
    ByteArray b = start(msg::cNotifyGhostTurn);
    b.writeUInt(m.id);
    b.writeByte(m.dir);
    return b;
}

ByteArray write(const GhostAction& m) {
    ByteArray b = start(msg::cNotifyGhostAction);
    b.writeUInt(m.id);
    b.writeByte(m.action);
    b.writeInt(m.skill);
    b.writeByte(m.dir);
    b.writeUInt(m.target);
    return b;
}

ByteArray write(const GhostDie& m) {
    ByteArray b = start(msg::cNotifyGhostDie);
    b.writeUInt(m.id);
    b.writeUInt(m.killer);
    return b;
}

ByteArray write(const GhostAttr& m) {
    ByteArray b = start(msg::cNotifyGhostAttr);
    b.writeUInt(m.id);
    writeAttrs(b, m.attrs);
    return b;
}

ByteArray write(const GroundItem& m) {
    ByteArray b = start(msg::cNotifyGroundItem);
    b.writeUInt(m.id);
    b.writeInt(m.itemType);
    b.writeString(m.name);
    b.writeShort(m.x);
    b.writeShort(m.y);
    b.writeUInt(m.owner);
    return b;
}

ByteArray write(const BuffDef& m) {
    ByteArray b = start(msg::cNotifyBuffDef);
    b.writeInt(m.id);
    b.writeString(m.name);
    b.writeString(m.icon);
    b.writeString(m.desp);
    b.writeInt(m.type);
    b.writeInt(m.ui);
    b.writeInt(m.uisort);
    b.writeInt(m.timemax);
    return b;
}

ByteArray write(const GhostStatus& m) {
    ByteArray b = start(msg::cNotifyGhostStatus);
    b.writeUInt(m.id);
    b.writeInt(m.statusid);
    b.writeInt(m.dura);
    b.writeInt(m.param);
    return b;
}

// The request half of a step, with its own id; WalkStepResult is the answer to it.
ByteArray write(const WalkStep& m) {
    ByteArray b = start(msg::cReqWalkStep);
    b.writeByte(m.mode);
    b.writeByte(m.dir);
    b.writeShort(m.fromX);
    b.writeShort(m.fromY);
    return b;
}

ByteArray write(const WalkStepResult& m) {
    ByteArray b = start(msg::cResWalkStep);
    b.writeByte(m.result);
    b.writeShort(m.x);
    b.writeShort(m.y);
    b.writeByte(m.dir);
    return b;
}

ByteArray write(const MapOption& m) {
    ByteArray b = start(msg::cNotifyMapOption);
    b.writeString(m.mapId);
    for (int f : m.flags) b.writeByte(f);
    return b;
}

ByteArray write(const MapConn& m) {
    ByteArray b = start(msg::cNotifyMapConn);
    b.writeString(m.mapId);
    b.writeString(m.destMapId);
    b.writeString(m.destName);
    b.writeInt(m.fromX);
    b.writeInt(m.fromY);
    b.writeInt(m.desX);
    b.writeInt(m.desY);
    b.writeInt(m.size);
    return b;
}

ByteArray write(const HPMPChange& m) {
    ByteArray b = start(msg::cNotifyHPMPChange);
    b.writeUInt(m.id);
    b.writeInt(m.hp);
    b.writeInt(m.mp);
    b.writeInt(m.maxhp);
    b.writeInt(m.maxmp);
    return b;
}

ByteArray write(const Injury& m) {
    ByteArray b = start(msg::cNotifyInjury);
    b.writeUInt(m.id);
    b.writeInt(m.hp);
    b.writeInt(m.power);
    b.writeInt(m.change);
    b.writeInt(m.delay);
    b.writeUInt(m.attacker);
    b.writeInt(m.flags);
    b.writeInt(m.powerChange);
    return b;
}

ByteArray write(const ForceMove& m) {
    ByteArray b = start(msg::cNotifyForceMove);
    b.writeUInt(m.id);
    b.writeShort(m.x);
    b.writeShort(m.y);
    b.writeByte(m.dir);
    return b;
}

ByteArray write(const AvatarChange& m) {
    ByteArray b = start(msg::cNotifyAvatarChange);
    b.writeUInt(m.id);
    b.writeInt(m.cloth);
    b.writeInt(m.weapon);
    b.writeInt(m.mount);
    b.writeString(m.name);
    b.writeString(m.partner);
    b.writeInt(m.wing);
    b.writeInt(m.fabao);
    b.writeInt(m.fashion);
    b.writeInt(m.zslevel);
    b.writeInt(m.bemonster);
    b.writeByte(m.low);
    return b;
}

ByteArray write(const PowerChange& m) {
    ByteArray b = start(msg::cNotifyPowerChange);
    // Mirrors the cast in readPowerChange: id 4000000000 is written as -294967296 and read back
    // unchanged.
    b.writeInt(static_cast<int32_t>(m.id));
    b.writeInt(m.power);
    b.writeInt(m.maxPower);
    return b;
}

// Unlike the other messages, this one has no record and takes its fields as arguments. The last
// two are both ints, so swapping them compiles without complaint.
ByteArray writeMapEnter(const std::string& mapId, const std::string& mapFile, const std::string& mapName,
                        int miniMapId, int wanderFight) {
    ByteArray b = start(msg::cNotifyMapEnter);
    b.writeString(mapId);
    // These zeros hold the places of three ints. Dropping one would make a reader take the mini
    // map id from the wrong offset and misread the strings behind it.
    for (int i = 0; i < 3; ++i) b.writeInt(0);
    b.writeInt(miniMapId);
    b.writeString(mapFile);
    b.writeString(mapName);
    // Two more placeholder ints, which keep wanderFight in its position as the last field.
    b.writeInt(0);
    b.writeInt(0);
    b.writeInt(wanderFight);
    return b;
}

}  // namespace plat::wmsg
