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

AddAlertRecord AddAlertRecord::fromTable(const plat::Value& table) {
    const plat::Value& type = table.get("type");
    const plat::Value& param = table.get("param");
    plat::Value first = table.get("firstInQueue");
    if (first.isNil() && param.isMap()) first = param.get("firstInQueue");
    return {table.get("msg").toString(), type.isString() ? type.asString() : std::string(), param, first};
}

plat::ValueMap AddAlertRecord::table() const {
    plat::ValueMap out{{"msg", msg}, {"type", type}, {"param", param}};
    if (!firstInQueue.isNil()) out["firstInQueue"] = firstInQueue;
    return out;
}

}  // namespace app
