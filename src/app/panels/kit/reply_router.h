// The screens' side of the script channel: one subscription to the server's replies of
// a screen's reply types, `data` decoded once, and a table from `cmd` to handler. A screen
// builds one on its root; the table lives with the subscription and ends with the root.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app {

// One reply of the script channel as the screens read it.
struct Reply {
    std::string type;  // the push's reply type
    plat::Value data;  // `data` decoded once into a Value map (a list for `onList`)
    std::string cmd;   // data["cmd"] as text ("" when absent)
    plat::Value event; // the bus record, shared with the push's other listeners
};
using ReplyHandler = std::function<void(const Reply&)>;

class ReplyRouter {
public:
    // Subscribes to EVENT_PUSH_PANEL_DATA through `owner`'s event proxy for the replies
    // whose type is one of `types`. While the owner is off the scene nothing is heard; a
    // screen kept hidden by the panel manager still hears its replies (one instance serves
    // every open name of a module, so none is heard twice); once the owner is destroyed the
    // subscription and the table are gone. `file` is the declaring source, filled in by
    // the compiler.
    ReplyRouter(const plat::NodePtr& owner, std::vector<std::string> types, const char* file = __builtin_FILE());

    // A reply whose data.cmd is `cmd` (a numeric cmd matches its shortest text). A second
    // handler for the same cmd replaces the first.
    ReplyRouter& on(const std::string& cmd, ReplyHandler h);
    // A reply whose data has no cmd.
    ReplyRouter& onNoCmd(ReplyHandler h);
    // Every reply of the types, after the cmd row (or the no-cmd handler) ran.
    ReplyRouter& onAny(ReplyHandler h);
    // A reply whose data is a JSON array, for the reply types whose body is a list rather
    // than an object. Only this handler runs for it; without one such a reply is dropped.
    ReplyRouter& onList(ReplyHandler h);

    // Every type a router subscribed in this process so far with the cmds handled for it,
    // and with the source files that built those routers: the fuzz targets pick push
    // types, cmds and keys from them, and a test checks that opening every screen reaches
    // every file that declares a router.
    static const std::map<std::string, std::set<std::string>>& subscriptions();
    static const std::map<std::string, std::set<std::string>>& declaringFiles();

    struct Table;

private:
    std::shared_ptr<Table> mTable;
};

}  // namespace app
