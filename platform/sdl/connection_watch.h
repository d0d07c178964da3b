// When an unwatched (headless) run is over for want of its game server: the server was
// never reached in a set time, or a connection it had stayed closed for longer than the
// client's own reconnection takes to bring it back. The reconnection's timing is the
// game's; the host is told it. Header-only, so the game's tests can run it beside the
// reconnection they measure it against.
#pragma once

namespace plat::sdl {

class ConnectionWatch {
public:
    enum class Verdict { Running, NeverReached, Gone };
    // Long enough for a scripted login and a resource download before the first connect.
    static constexpr double kNeverReachedSeconds = 30;

    // `reconnectSeconds`: from a lost connection to the reconnection giving up.
    explicit ConnectionWatch(double reconnectSeconds) : mReconnectSeconds(reconnectSeconds) {}

    // One frame of `dt` seconds, connected or not at its end.
    Verdict update(bool connected, double dt) {
        if (connected) {
            mWasConnected = true;
            mLossSeen = false;
            mWaited = 0;
            return Verdict::Running;
        }
        if (!mWasConnected) {
            mWaited += dt;
            return mWaited >= kNeverReachedSeconds ? Verdict::NeverReached : Verdict::Running;
        }
        // The reconnection's timer starts with the frame after the one that saw the loss.
        if (!mLossSeen) {
            mLossSeen = true;
            return Verdict::Running;
        }
        mWaited += dt;
        return mWaited >= mReconnectSeconds ? Verdict::Gone : Verdict::Running;
    }

private:
    double mReconnectSeconds;
    bool mWasConnected = false;
    bool mLossSeen = false;
    double mWaited = 0;
};

}  // namespace plat::sdl
