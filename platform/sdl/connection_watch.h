// When an unwatched (headless) run is over for want of its game server: the server was
// never reached in a set time, or a connection it had stayed closed for a while.
#pragma once

namespace plat::sdl {

class ConnectionWatch {
public:
    enum class Verdict { Running, NeverReached, Gone };
    // Long enough for a scripted login and a resource download before the first connect.
    static constexpr double kNeverReachedSeconds = 30;
    // The client's own reconnection has this long to bring a lost connection back.
    static constexpr double kGoneSeconds = 5;

    // One frame of `dt` seconds, connected or not at its end.
    Verdict update(bool connected, double dt);

private:
    bool mWasConnected = false;
    double mWaited = 0;
};

}  // namespace plat::sdl
