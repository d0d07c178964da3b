// Per-role state of a feature, in memory and capped: a role beyond the cap pushes out
// the one stored longest ago, so a long-running server keeps a bounded amount.
#pragma once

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

// The role's own entity id on its map (the id its messages carry).
inline constexpr int kRoleGhostId = 100001;

}  // namespace devserver
