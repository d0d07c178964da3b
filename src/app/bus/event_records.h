// Typed records of the events whose listeners read a few fixed fields: a sender hands its
// record over as it stands (EventBus::dispatchTyped), where a table record would be built,
// filled and read back by key for every event. Listeners of the table still get one.
#pragma once

#include <string>

#include "platform/core/value.h"
#include "src/app/bus/events.h"

namespace app {

// The authentication answer.
struct AuthenticateRecord {
    static constexpr const EventName& event = EVENT_AUTHENTICATE;
    plat::Value result;  // the result code (100 success), or the guest session id as text

    static AuthenticateRecord fromTable(const plat::Value& table);
    plat::ValueMap table() const;
};

// The create-character answer.
struct CreateCharacterRecord {
    static constexpr const EventName& event = EVENT_CREATECHARACTOR;
    int result = 0;  // 100 created
    std::string msg;       // the answer's text
    std::string seedname;  // the new character's seed name

    static CreateCharacterRecord fromTable(const plat::Value& table);
    plat::ValueMap table() const;
};

// The server's call to return to the home server. Its table keeps both texts under `data`.
struct KuafuEnterMainServerRecord {
    static constexpr const EventName& event = EVENT_KUAFU_ENTER_MAIN_SERVER;
    std::string ticket;
    std::string result;

    static KuafuEnterMainServerRecord fromTable(const plat::Value& table);
    plat::ValueMap table() const;
};

// A ghost's inner power: the left-top bar shows the own one.
struct InnerPowerRecord {
    static constexpr const EventName& event = EVENT_INNERPOWER_CHANGE;
    int srcId = 0;  // the ghost
    double power = 0, maxPower = 0;

    static InnerPowerRecord fromTable(const plat::Value& table);
    plat::ValueMap table() const;
};

// A notice queued for the HUD's notice layers, which show the queue's entries: the record
// tells which queue grew, with what.
struct AddAlertRecord {
    static constexpr const EventName& event = EVENT_ADD_ALERT;
    std::string msg;    // the text as queued
    std::string type;   // the queue: "right", "alert", "post", ...
    plat::Value param;  // its segments ([[text, colour], ...]) or table
    // True when the notice jumps its queue. A table param carries it too; a segment
    // list has no field for it, so listeners read it here.
    plat::Value firstInQueue;

    // A type that is not a text reads as "", which names no queue.
    static AddAlertRecord fromTable(const plat::Value& table);
    plat::ValueMap table() const;
};

}  // namespace app
