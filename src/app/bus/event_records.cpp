#include "src/app/bus/event_records.h"

namespace app {

AuthenticateRecord AuthenticateRecord::fromTable(const plat::Value& table) { return {table.get("result")}; }

plat::ValueMap AuthenticateRecord::table() const { return {{"result", result}}; }

// A field of the wrong kind reads as a listener of the table would read it: 0, or "".
CreateCharacterRecord CreateCharacterRecord::fromTable(const plat::Value& table) {
    return {table.get("result").asInt(), table.get("msg").toString(), table.get("seedname").toString()};
}

plat::ValueMap CreateCharacterRecord::table() const {
    return {{"result", result}, {"msg", msg}, {"seedname", seedname}};
}

KuafuEnterMainServerRecord KuafuEnterMainServerRecord::fromTable(const plat::Value& table) {
    const plat::Value& data = table.get("data");
    return {data.get("ticket").toString(), data.get("result").toString()};
}

plat::ValueMap KuafuEnterMainServerRecord::table() const {
    return {{"data", plat::Value(plat::ValueMap{{"result", result}, {"ticket", ticket}})}};
}

InnerPowerRecord InnerPowerRecord::fromTable(const plat::Value& table) {
    return {table.get("srcId").asInt(), table.get("power").asNumber(), table.get("maxPower").asNumber()};
}

plat::ValueMap InnerPowerRecord::table() const {
    return {{"srcId", srcId}, {"power", power}, {"maxPower", maxPower}};
}

namespace {
// [[text, colour]] written into `line` where it has that shape and nobody else holds its
// lists, so that a notice reuses the room of the one before; a new list otherwise.
void writeSegmentLine(plat::Value& line, std::string_view text, std::string_view colour) {
    if (plat::ValueList* segments = line.soleList(); segments && segments->size() == 1) {
        if (plat::ValueList* segment = (*segments)[0].soleList(); segment && segment->size() == 2) {
            // Notices of one kind share a colour, and often a text.
            (*segment)[0].assignString(text);
            (*segment)[1].assignString(colour);
            return;
        }
    }
    line = plat::Value(plat::ValueList{plat::Value(plat::ValueList{plat::Value(text), plat::Value(colour)})});
}
}  // namespace

void AddAlertRecord::setSegment(std::string_view text, std::string_view colour) {
    mSegmentText = kNoSegment;
    writeSegmentLine(mParam, text, colour);
}

void AddAlertRecord::makeSegment() const {
    constexpr size_t open = 3, middle = 3, close = 3;  // [[" "," "]]
    const size_t textSize = mSegmentText;
    mSegmentText = kNoSegment;
    if (msg.size() < open + textSize + middle + close) {
        mParam = plat::Value();  // msg changed after setPlainSegment: no list rather than a wrong one
        return;
    }
    const std::string_view all(msg);
    writeSegmentLine(mParam, all.substr(open, textSize),
                     all.substr(open + textSize + middle, msg.size() - open - textSize - middle - close));
}

AddAlertRecord AddAlertRecord::fromTable(const plat::Value& table) {
    const plat::Value& type = table.get("type");
    const plat::Value& param = table.get("param");
    plat::Value first = table.get("firstInQueue");
    if (first.isNil() && param.isMap()) first = param.get("firstInQueue");
    return {table.get("msg").toString(), type.isString() ? type.asString() : std::string(), param, first};
}

plat::ValueMap AddAlertRecord::table() const {
    plat::ValueMap out{{"msg", msg}, {"type", type}, {"param", param()}};
    if (!firstInQueue.isNil()) out["firstInQueue"] = firstInQueue;
    return out;
}

}  // namespace app
