// Whose draw a spin answers. Wheels that share a server script (the standalone welfare
// wheel and the festival hall's wheel page) all hear its "startRotate" and spin, also
// while kept hidden, but the server is owed one "rotateStop" per spin: the wheel that
// sent the last draw answers, and only while no wheel that drew is still here does the
// wheel on show answer.
//
//   DrawClaim claim(kScript);
//   claim.drew();                                 // "choujiang" sent
//   if (claim.answers(*root)) send("rotateStop");  // a spin ended
#pragma once

#include <memory>
#include <string>

#include "platform/core/node.h"

namespace app {

class DrawClaim {
public:
    explicit DrawClaim(std::string script);

    // This wheel sent a draw: the spins of the script are its to answer from now on.
    void drew();
    // A spin of this wheel ended: true when this wheel sends the acknowledgement (it drew
    // last, or no wheel that drew lives and `node` is on show).
    bool answers(const plat::Node& node) const;

private:
    std::string mScript;
    std::shared_ptr<char> mToken = std::make_shared<char>(0);  // this wheel, while it lives
};

}  // namespace app
