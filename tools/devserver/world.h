// What the local test server knows about players: accounts and the roles of each, in
// memory (the roles players make can be kept in a file between runs: account_file.h).
// Each connection authenticates as one account and then sees, creates,
// deletes and enters only that account's roles. Sizes are capped as a real server
// would refuse more, so a long-running devserver never grows without bound.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/net/byte_array.h"
#include "tools/devserver/feature.h"

namespace devserver {

struct Scenario;

struct Role {
    std::string name, seed;
    int job = 100, gender = 200, level = 1;
    bool fresh = false;  // made by a player and not yet entered
    bool made = false;   // made by a player, not given by the server's flags
};

// A role a player made, with its account: what is kept between runs.
struct KeptRole {
    std::string account;
    Role role;
};


class World {
public:
    World();

    static constexpr size_t kMaxAccounts = 512;
    static constexpr size_t kMaxRolesPerAccount = 3;
    static constexpr size_t kMaxAccountBytes = 64;
    static constexpr size_t kMaxRoleNameBytes = 36;

    // Handles one request payload (id, then fields); returns the answer payloads in the
    // order they go out. A short or unknown request, or one before authentication, has
    // no answer.
    std::vector<plat::ByteArray> handle(Session& session, plat::ByteArray& request);

    // Adds a role to an account ahead of any client (the screenshots' fixed data).
    // Returns the creation result code: 100 on success.
    int addRole(const std::string& account, Role role);
    // Gives `account` a scenario's role: every feature checks it first, then the role is
    // made and each feature keeps its part. False (with "FIELD: reason") when a feature
    // cannot use it or the role cannot be made; nothing is kept then.
    bool addScenario(const std::string& account, const Scenario& scenario, std::string* error = nullptr);

    // Time passes for every feature; a closed connection leaves them.
    void tick(double nowMs);
    void leave(Session& session);
    // The feature of that name (scenarios reach the world feature), or null.
    Feature* feature(const std::string& name) const;

    const std::vector<Role>* roles(const std::string& account) const;

    // The roles players made, in the order of their accounts.
    std::vector<KeptRole> madeRoles() const;
    // Gives back roles made on an earlier run, after the flags' roles; a role whose name
    // is taken by now, whose account is full, or past the account cap is left out.
    // Answers how many were left out.
    size_t restoreRoles(const std::vector<KeptRole>& roles);
    // Called after a player made, deleted or first entered a role.
    void setRolesChanged(std::function<void()> changed) { mRolesChanged = std::move(changed); }
    size_t accountCount() const { return mAccounts.size(); }

    // The account a session key names: the test backend's tickets are "ticket-" + the
    // account; the return from a cross-server trip sends the account itself.
    static std::string accountOf(const std::string& sessionKey);

private:
    int authenticate(Session& session, const std::string& sessionKey);
    int createRole(const std::string& account, Role& role);
    bool nameTaken(const std::string& name) const;
    void appendRoleList(plat::ByteArray& out, const std::string& account) const;

    std::map<std::string, std::vector<Role>> mAccounts;
    bool seedTaken(const std::string& seed) const;
    void rolesChanged() const {
        if (mRolesChanged) mRolesChanged();
    }

    int mNextSeed = 1;
    std::function<void()> mRolesChanged;
    std::vector<std::unique_ptr<Feature>> mFeatures;
    std::map<uint16_t, RequestFn> mRequests;
};

}  // namespace devserver
