/*
 * Sends a request to a fake backend four times and changes the fate of the owning node before the
 * reply is handled. Only a node still in the scene gets its listener called; one that is removed,
 * destroyed or never given gets silence. Frames are pumped until the reply or the request count
 * shows up.
 */
#include "src/app/util_http.h"

#include <gtest/gtest.h>

#include "tests/support/app_fixture.h"

namespace app {
namespace {

using testsupport::FakeLoginBackend;

class HttpRequestTest : public test::AppFixture {};

// What happens to the owner between sending and the reply decides whether the
// listener hears it.
TEST_F(HttpRequestTest, ListenerRunsOnlyForAnOwnerStillShown) {
    enum class Owner { Shown, LeftScene, Destroyed, None };
    struct Case {
        const char* name;
        Owner owner;
        bool heard;
    };
    const Case cases[] = {
        {"shown", Owner::Shown, true},
        {"left the scene but kept", Owner::LeftScene, false},
        {"destroyed", Owner::Destroyed, false},
        {"no owner", Owner::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The silent cases wait on the request count, so requests left from an earlier case would
        // end that wait too soon.
        backend().clearRequests();
        auto node = plat::Node::create();
        scene()->addChild(node);
        int calls = 0;
        long status = 0;
        std::string body;
        auto id = util::httpRequest(
            backend().url(FakeLoginBackend::kNoticePath),
            [&](const plat::HttpResponse& r) {
                ++calls;
                status = r.status;
                body = r.body;
            },
            c.owner == Owner::None ? nullptr : node);
        // An id is returned even without an owner: the request is sent, and only its answer is
        // lost.
        EXPECT_NE(id, 0u);
        if (c.owner == Owner::LeftScene) node->removeFromParent();
        if (c.owner == Owner::Destroyed) {
            node->removeFromParent();
            node.reset();
        }
        if (c.heard) {
            ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
            EXPECT_EQ(status, 200);
            EXPECT_NE(body.find("hello"), std::string::npos);
        } else {
            // The request still reaches the server; its answer is dropped.
            ASSERT_TRUE(pumpUntil([&] { return backend().requestCount(FakeLoginBackend::kNoticePath) > 0; }));
            // Checking `calls` while the reply is still on its way would prove nothing, so the
            // client is drained first and two more frames run.
            pumpUntil([&] { return plat::HttpClient::instance().pendingCount() == 0; });
            step(2);
            EXPECT_EQ(calls, 0);
        }
    }
}

}  // namespace
}  // namespace app
