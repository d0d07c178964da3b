/*
 * Keeps the accounts with their roles and answers each client request, from login to play. handle
 * works as a series of gates: authentication first, then listing, creating, deleting and entering
 * roles of the session's account, and last the features' own requests once a role is in the game.
 * Roles enter the store through createRole or restoreRoles, which apply the same limits and keep
 * names unique. The features share one request table and one game world, both handed out in the
 * constructor.
 */
#include "tools/devserver/world.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "protocol/message_table.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
namespace msg = plat::msg;

namespace {

constexpr const char* kTicketPrefix = "ticket-";

// The receiver reads these fields by position, so adding or moving one shifts all that follow.
ByteArray mapEnter() {
    ByteArray b = reply(msg::cNotifyMapEnter);
    b.writeString("v001");
    for (int i = 0; i < 3; ++i) b.writeInt(0);
    b.writeInt(1);
    b.writeString("v001");
    b.writeString("比奇城");
    b.writeInt(0);
    b.writeInt(0);
    b.writeInt(1);
    return b;
}

}  // namespace

// Takes separate passes because the game world may come from any feature: the first non-null one
// wins, and only then do all features get it, including those listed before its owner. With none,
// they all get null.
World::World() : mFeatures(makeFeatures()) {
    for (auto& f : mFeatures) f->addRequests(mRequests);
    GameWorld* shared = nullptr;
    for (auto& f : mFeatures)
        if (!shared) shared = f->world();
    for (auto& f : mFeatures) f->setWorld(shared);
}

void World::tick(double nowMs) {
    for (auto& f : mFeatures) f->tick(nowMs);
}

void World::leave(Session& session) {
    for (auto& f : mFeatures) f->onLeave(session);
}

Feature* World::feature(const std::string& name) const {
    for (auto& f : mFeatures)
        if (name == f->name()) return f.get();
    return nullptr;
}

// Strips the prefix once: "ticket-ann" and "ann" both name the account "ann", and "ticket-" alone
// gives an empty name, which authenticate refuses.
std::string World::accountOf(const std::string& sessionKey) {
    std::string_view key(sessionKey);
    if (key.starts_with(kTicketPrefix)) key.remove_prefix(std::char_traits<char>::length(kTicketPrefix));
    return std::string(key);
}

// Null means the account has no roles. The pointer goes stale when the account's last role is
// deleted, as its entry is erased then.
const std::vector<Role>* World::roles(const std::string& account) const {
    auto it = mAccounts.find(account);
    return it == mAccounts.end() ? nullptr : &it->second;
}

// Clears the session first, so a failed attempt also ends the earlier login, and a successful one
// must enter a role again. Nothing is stored for the account here.
int World::authenticate(Session& session, const std::string& sessionKey) {
    std::string account = accountOf(sessionKey);
    session.account.clear();
    session.role.clear();
    if (account.empty()) return 102;
    if (account.size() > kMaxAccountBytes) return 103;
    session.account = std::move(account);
    return 100;
}

bool World::nameTaken(const std::string& name) const {
    // Role names are unique on the whole server, as players see each other by name; the
    // town's bots hold theirs.
    if (findBot(name)) return true;
    for (const auto& [account, list] : mAccounts)
        for (const Role& r : list)
            if (r.name == name) return true;
    return false;
}

// The order of the checks decides which code is returned when several apply. On success the new
// seed is written into the caller's role, which is how handle can send it back; on failure role is
// unchanged.
int World::createRole(const std::string& account, Role& role) {
    if (role.name.empty() || role.name.size() > kMaxRoleNameBytes) return 104;
    auto it = mAccounts.find(account);
    // An account is stored only once it has a role; the store refuses new ones when full.
    if (it == mAccounts.end() && mAccounts.size() >= kMaxAccounts) return 101;
    if (it != mAccounts.end() && it->second.size() >= kMaxRolesPerAccount) return 102;
    if (nameTaken(role.name)) return 103;
    role.seed = "seed" + std::to_string(mNextSeed++);
    mAccounts[account].push_back(role);
    return 100;
}

bool World::seedTaken(const std::string& seed) const {
    for (const auto& [account, list] : mAccounts)
        for (const Role& r : list)
            if (r.seed == seed) return true;
    return false;
}

std::vector<KeptRole> World::madeRoles() const {
    std::vector<KeptRole> out;
    for (const auto& [account, list] : mAccounts)
        for (const Role& r : list)
            if (r.made) out.push_back({account, r});
    return out;
}

// Each kept role passes the same limits as createRole, tested against what is stored so far, so
// two kept roles with one name leave the second out. Setting made keeps a restored role in
// madeRoles for the next run.
size_t World::restoreRoles(const std::vector<KeptRole>& kept) {
    size_t leftOut = 0;
    for (const KeptRole& k : kept) {
        Role role = k.role;
        role.made = true;
        auto it = mAccounts.find(k.account);
        const bool fits = !k.account.empty() && k.account.size() <= kMaxAccountBytes && !role.name.empty() &&
                          role.name.size() <= kMaxRoleNameBytes &&
                          (it != mAccounts.end() ? it->second.size() < kMaxRolesPerAccount
                                                 : mAccounts.size() < kMaxAccounts);
        if (!fits || nameTaken(role.name)) {
            ++leftOut;
            continue;
        }
        // The client keeps a role's settings by its seed: the seed it had, unless a role of
        // this run's flags holds it by now.
        if (role.seed.empty() || seedTaken(role.seed)) role.seed = "seed" + std::to_string(mNextSeed++);
        // Moves the counter past a restored number, so later roles cannot get the same seed: with
        // mNextSeed at 3, "seed7" moves it to 8, while "seed2" leaves it at 3.
        if (role.seed.starts_with("seed"))
            mNextSeed = std::max(mNextSeed, std::atoi(role.seed.c_str() + 4) + 1);
        mAccounts[k.account].push_back(role);
    }
    return leftOut;
}

// Takes the role by value, so the caller does not see the seed it was given. Code 101 means a bad
// account name here, or a full store from createRole.
int World::addRole(const std::string& account, Role role) {
    if (account.empty() || account.size() > kMaxAccountBytes) return 101;
    return createRole(account, role);
}

// Every check comes before the first change, so a refused scenario leaves neither a role nor any
// feature's part behind. error may be null.
bool World::addScenario(const std::string& account, const Scenario& scenario, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (const auto& f : mFeatures)
        if (std::string why = f->scenarioError(scenario); !why.empty()) return fail(why);
    switch (addRole(account, scenario.role)) {
        case 100: break;
        case 102: return fail("roles: more than " + std::to_string(kMaxRolesPerAccount) + " for the account " + account);
        case 103: return fail("role.name: '" + scenario.role.name + "' is taken");
        default: return fail("account '" + account + "' cannot have roles");
    }
    for (const auto& f : mFeatures) f->useScenario(scenario);
    return true;
}

// The count goes out even for an account without roles, as 0, and must equal the number of role
// records that follow.
void World::appendRoleList(ByteArray& b, const std::string& account) const {
    const std::vector<Role>* list = roles(account);
    b.writeInt(3);
    b.writeInt(list ? int(list->size()) : 0);
    if (!list) return;
    for (const Role& r : *list) {
        for (int v : {r.level, r.job, r.gender, 0, 0}) b.writeInt(v);
        b.writeString(r.name);
        b.writeString(r.seed);
        for (int i = 0; i < 5; ++i) b.writeInt(0);
    }
}

// Fields are read first and isShort is tested after them, before their values are used, so a
// cut-off request changes nothing.
std::vector<ByteArray> World::handle(Session& session, ByteArray& in) {
    unsigned id = in.readUShort();
    if (in.isShort()) return {};
    if (id == msg::cReqAuthenticate) {
        in.readInt();  // type: a fresh login and the return home name the account alike
        std::string key = in.readString();
        if (in.isShort()) return {};
        return {result(msg::cResAuthenticate, authenticate(session, key))};
    }
    if (id == msg::cReqKuafuAuth) {
        in.readString();  // ticket
        std::string loginId = in.readString();
        if (in.isShort()) return {};
        return {result(msg::cResKuafuAuth, authenticate(session, loginId))};
    }
    // Everything else acts on the authenticated account; a real server drops it before.
    if (session.account.empty()) return {};
    if (id == msg::cReqListCharacter) {
        ByteArray b = reply(msg::cResListCharacter);
        appendRoleList(b, session.account);
        return {b};
    }
    if (id == msg::cReqCreateCharacter) {
        Role r;
        r.name = in.readString();
        r.job = in.readInt();
        r.gender = in.readInt();
        r.fresh = true;
        r.made = true;
        // A short request gets the same code as a bad name, and no role is made.
        int code = in.isShort() ? 104 : createRole(session.account, r);
        if (code == 100) rolesChanged();
        ByteArray b = result(msg::cResCreateCharacter, code);
        b.writeString(code == 100 ? r.seed : "");
        return {b};
    }
    if (id == msg::cReqDeleteCharacter) {
        std::string name = in.readString();
        int code = 101;
        auto it = mAccounts.find(session.account);
        if (!in.isShort() && it != mAccounts.end()) {
            auto& list = it->second;
            auto role = std::find_if(list.begin(), list.end(), [&](const Role& r) { return r.name == name; });
            if (role != list.end()) {
                list.erase(role);
                // Removing the empty entry keeps the rule that stored accounts have a role, and
                // frees a place under kMaxAccounts. list refers into that entry and must not be
                // used afterwards.
                if (list.empty()) mAccounts.erase(it);
                code = 100;
                rolesChanged();
            }
        }
        return {result(msg::cResDeleteCharacter, code)};
    }
    if (id == msg::cReqEnterGame) {
        std::string name = in.readString();
        std::string seed = in.readString();
        Role* entered = nullptr;
        // Name and seed must both match, so a role deleted and made again under the same name
        // cannot be entered with its old seed.
        if (auto it = mAccounts.find(session.account); it != mAccounts.end() && !in.isShort())
            for (Role& r : it->second)
                if (r.name == name && r.seed == seed) entered = &r;
        if (!entered) return {result(msg::cResEnterGame, 101)};
        session.job = entered->job;
        session.level = entered->level;
        // Reads and clears the flag in one step, so just the first entry sees true; rolesChanged
        // below then reports the cleared flag.
        session.firstEntry = std::exchange(entered->fresh, false);
        session.role = name;
        if (session.firstEntry) rolesChanged();
        // The features append after the result and the map, and session.role is set by now because
        // they find their own data by it.
        Answers out{result(msg::cResEnterGame, 100), mapEnter()};
        for (auto& f : mFeatures) f->onEnterGame(session, out);
        return out;
    }
    // The features act on the role in the game.
    if (session.role.empty()) return {};
    if (auto it = mRequests.find(static_cast<uint16_t>(id)); it != mRequests.end()) return it->second(session, in);
    return {};
}

}  // namespace devserver
