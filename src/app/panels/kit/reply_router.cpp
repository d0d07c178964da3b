/*
 * Every reply passes through one table in a fixed order: its type is checked, `data` is decoded,
 * then either the list handler runs alone or the cmd row is followed by the any handler. The bus
 * listener shares the table with the router object, so handlers added after construction are seen
 * by the subscription already made. Building and filling routers also records their types, cmds
 * and source files in two process-wide maps.
 */
#include "src/app/panels/kit/reply_router.h"

#include <utility>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"

namespace app {

namespace {
using Handler = std::shared_ptr<const ReplyHandler>;

// An empty function becomes a null pointer, so the one null test in `run` covers a handler never
// set and one set empty.
Handler held(ReplyHandler h) { return h ? std::make_shared<const ReplyHandler>(std::move(h)) : nullptr; }

// Both hold names from the screens' own code, so they stay small.
std::map<std::string, std::set<std::string>>& typesSeen() {
    static std::map<std::string, std::set<std::string>> seen;
    return seen;
}
std::map<std::string, std::set<std::string>>& filesSeen() {
    static std::map<std::string, std::set<std::string>> seen;
    return seen;
}
}  // namespace

// The owner is held weakly because the listener keeps this table alive; a strong pointer here
// would let the subscription keep the screen's root alive too.
struct ReplyRouter::Table {
    std::weak_ptr<plat::Node> owner;
    std::vector<std::string> types;
    // A screen has a handful of cmds: a short list beats a hash of every reply's cmd.
    std::vector<std::pair<std::string, Handler>> rows;
    Handler noCmd, any, list;

    bool wants(const plat::Value& type) const {
        if (!type.isString()) return false;
        for (const auto& t : types)
            if (t == type.asString()) return true;
        return false;
    }
    // Null means no row, which differs from a row whose handler is null. The pointer reaches into
    // `rows`, so it must not be used after a handler has run, since that handler may add rows.
    const Handler* row(const std::string& cmd) const {
        for (const auto& [c, h] : rows)
            if (c == cmd) return &h;
        return nullptr;
    }
    // Runs `h` while the root lives: a handler may close the screen, and nothing runs
    // for it after that.
    void run(const Handler& h, const Reply& reply) const {
        if (!h || owner.expired()) return;
        Handler keep = h;  // a handler may add rows, moving the one running
        (*keep)(reply);
    }
    void route(const plat::Value& event);
};

void ReplyRouter::Table::route(const plat::Value& event) {
    const plat::Value& type = event["type"];
    if (!wants(type)) return;
    Reply reply{type.asString(), {}, {}, event};
    const plat::Value& raw = event["data"];
    if (raw.isString()) {
        // Text that fails to parse leaves `data` unset, and the map test below then drops the
        // reply.
        if (auto decoded = plat::readJson(raw.asString())) reply.data = std::move(*decoded);
    } else {
        reply.data = raw;  // a reply raised inside the client may come decoded
    }
    if (reply.data.isList() && list) {
        run(list, reply);
        return;
    }
    if (!reply.data.isMap()) {
        plat::log::debug("reply " + reply.type + ": data is not a JSON object, dropped");
        return;
    }
    const plat::Value& cmd = reply.data["cmd"];
    const bool hasCmd = !cmd.isNil();
    // A cmd that is present but neither text nor number, such as true, leaves `reply.cmd` empty.
    // It still counts as a cmd, so it is looked up as "" and does not go to the no-cmd handler.
    if (cmd.isString() || cmd.isNumber()) reply.cmd = cmd.toString();
    // `&noCmd` is never null, so the log below speaks only of a cmd without a row.
    const Handler* first = hasCmd ? row(reply.cmd) : &noCmd;
    if (!first && plat::log::debugLevel() >= 2)
        plat::log::debug("reply " + reply.type + ": cmd \"" + reply.cmd + "\" has no handler", 2);
    if (first) run(*first, reply);
    // `run` tests the owner again, so this is skipped when the cmd's handler destroyed the root.
    run(any, reply);
}

ReplyRouter::ReplyRouter(const plat::NodePtr& owner, std::vector<std::string> types, const char* file)
    : mTable(std::make_shared<Table>()) {
    for (const auto& t : types) {
        // The bare index creates an empty set, so a type is listed even if no cmd is ever handled
        // for it.
        typesSeen()[t];
        filesSeen()[t].insert(file);
    }
    mTable->owner = owner;
    mTable->types = std::move(types);
    if (!owner) return;
    EventProxy(AppBus, owner).addEventListener(EVENT_PUSH_PANEL_DATA, [table = mTable](const plat::Value& e) {
        table->route(e);
    });
}

const std::map<std::string, std::set<std::string>>& ReplyRouter::subscriptions() { return typesSeen(); }
const std::map<std::string, std::set<std::string>>& ReplyRouter::declaringFiles() { return filesSeen(); }

ReplyRouter& ReplyRouter::on(const std::string& cmd, ReplyHandler h) {
    // Rows are matched by cmd alone, whichever type brought the reply, so the cmd is recorded
    // under each of the router's types.
    for (const auto& t : mTable->types) typesSeen()[t].insert(cmd);
    Handler handler = held(std::move(h));
    for (auto& [c, existing] : mTable->rows) {
        if (c != cmd) continue;
        existing = std::move(handler);
        return *this;
    }
    mTable->rows.emplace_back(cmd, std::move(handler));
    return *this;
}

ReplyRouter& ReplyRouter::onNoCmd(ReplyHandler h) {
    mTable->noCmd = held(std::move(h));
    return *this;
}

ReplyRouter& ReplyRouter::onAny(ReplyHandler h) {
    mTable->any = held(std::move(h));
    return *this;
}

ReplyRouter& ReplyRouter::onList(ReplyHandler h) {
    mTable->list = held(std::move(h));
    return *this;
}

}  // namespace app
