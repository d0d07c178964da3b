// Per-role state of a feature, in memory and capped: a role beyond the cap pushes out
// the one stored longest ago, so a long-running server keeps a bounded amount.
#pragma once

#include "tools/devserver/feature.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace devserver {

template <class T>
class RoleStore {
public:
    static constexpr size_t kMaxRoles = 256;

    T& of(const std::string& role) {
        auto it = mRoles.find(role);
        if (it != mRoles.end()) return it->second;
        if (mRoles.size() >= kMaxRoles) {
            mRoles.erase(mOrder.front());
            mOrder.pop_front();
        }
        mOrder.push_back(role);
        return mRoles[role];
    }
    size_t size() const { return mRoles.size(); }

private:
    std::map<std::string, T> mRoles;
    std::deque<std::string> mOrder;
};

// Per-role state of a feature that refuses a new role once full (and a session without a
// role), forgotten when its role leaves.
template <class T>
class LeavingRoles {
public:
    static constexpr size_t kMaxRoles = 256;

    T* of(const Session& s) {
        if (s.role.empty()) return nullptr;
        if (!mRoles.count(s.role) && mRoles.size() >= kMaxRoles) return nullptr;
        return &mRoles[s.role];
    }
    void forget(const Session& s) { mRoles.erase(s.role); }

private:
    std::map<std::string, T> mRoles;
};

// The role's own entity id on its map (the id its messages carry): one per connection,
// numbered as the world numbers its players, so a second client's messages name its own
// avatar and not the first client's.
inline uint32_t roleGhostId(const Session& s) { return 100000 + uint32_t(s.id % 100000); }

}  // namespace devserver
