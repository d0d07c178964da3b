/*
 * Adds up the time spent without a connection and turns it into a verdict, starting again from
 * zero whenever the connection is up.
 */
#include "platform/sdl/connection_watch.h"

namespace plat::sdl {

ConnectionWatch::Verdict ConnectionWatch::update(bool connected, double dt) {
    if (connected) {
        mWasConnected = true;
        mWaited = 0;
        return Verdict::Running;
    }
    mWaited += dt;
    if (mWasConnected) return mWaited >= kGoneSeconds ? Verdict::Gone : Verdict::Running;
    return mWaited >= kNeverReachedSeconds ? Verdict::NeverReached : Verdict::Running;
}

}  // namespace plat::sdl
