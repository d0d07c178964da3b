// The one list of the client's message groups. A new group adds its line here.
#include "src/app/net/handler_table.h"
#include "src/app/net/login.h"
#include "src/app/net/map.h"

namespace app {

const std::vector<const MessageGroup*>& messageGroups() {
    static const std::vector<const MessageGroup*> groups = {
        &loginGroup(),
        &mapGroup(),
    };
    return groups;
}

}  // namespace app
