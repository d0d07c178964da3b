// Raises a flag for a scope and puts back what it was when the scope ends, a throw
// included: a "busy" mark that nested calls see and that outlives no call.
#pragma once

namespace plat {

class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~ScopedFlag() { mFlag = mWas; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& mFlag;
    bool mWas;
};

}  // namespace plat
