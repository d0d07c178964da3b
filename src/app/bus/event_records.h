// Typed records of the events whose listeners read a few fixed fields: a sender hands its
// record over as it stands (EventBus::dispatchTyped), where a table record would be built,
// filled and read back by key for every event. Listeners of the table still get one.
#pragma once

#include <string>
#include <string_view>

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
class AddAlertRecord {
public:
    static constexpr const EventName& event = EVENT_ADD_ALERT;

    AddAlertRecord() = default;
    AddAlertRecord(std::string msg, std::string type, plat::Value param, plat::Value firstInQueue)
        : msg(std::move(msg)), type(std::move(type)), firstInQueue(std::move(firstInQueue)), mParam(std::move(param)) {}

    std::string msg;   // the text as queued
    std::string type;  // the queue: "right", "alert", "post", ...
    // True when the notice jumps its queue. A table param carries it too; a segment
    // list has no field for it, so listeners read it here.
    plat::Value firstInQueue;

    // Its segments ([[text, colour], ...]) or table.
    const plat::Value& param() const {
        if (mSegmentText != kNoSegment) makeSegment();
        return mParam;
    }
    plat::Value& param() {
        if (mSegmentText != kNoSegment) makeSegment();
        return mParam;
    }
    void setParam(plat::Value param) {
        mSegmentText = kNoSegment;
        mParam = std::move(param);
    }
    // param becomes [[text, colour]], in the last notice's lists where nobody else holds them.
    void setSegment(std::string_view text, std::string_view colour);
    // `msg` is [["text","colour"]] with both standing unescaped between its quotes, the
    // text `textSize` bytes long: the list is only made for a listener that reads it.
    void setPlainSegment(size_t textSize) { mSegmentText = textSize; }
    // Whether param is a list (of segments), without making one.
    bool hasSegments() const { return mSegmentText != kNoSegment || mParam.isList(); }

    // A type that is not a text reads as "", which names no queue.
    static AddAlertRecord fromTable(const plat::Value& table);
    plat::ValueMap table() const;

private:
    static constexpr size_t kNoSegment = static_cast<size_t>(-1);
    void makeSegment() const;

    // A plain segment's list is made from `msg` on first read (most notices are heard by
    // layers that read the queue, not the list), so these change under a const record.
    mutable plat::Value mParam;
    mutable size_t mSegmentText = kNoSegment;
};

}  // namespace app
