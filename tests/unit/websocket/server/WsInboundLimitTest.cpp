/*
 * Feeds WsInboundLimit made-up frame flags and sizes, without a socket, and checks what it admits
 * against a bound of 1000 bytes. One test calls Handled alone, to see which frames are added up;
 * the other pairs it with Admit, which counts bytes as they arrive.
 */
#include "websocket/server/WsInboundLimit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t Bound = 1000;
constexpr int Text = 0x1;
constexpr int Continuation = 0x0;
constexpr int Ping = 0x9;
constexpr int Final = 0x80;

struct Frame
{
    int flags;
    size_t size;
};

TEST(WsInboundLimit, AddsUpTheFragmentsOfAMessageAlone)
{
    struct Case
    {
        const char* name;
        std::vector<Frame> frames;
        bool admitted;
    };
    // In the case with the ping, 600 + 400 reach the bound exactly; counting the ping's 125 bytes
    // would make 1125 and refuse it.
    const Case cases[] = {
        {"whole messages of the bound", {{Final | Text, Bound}, {Final | Text, Bound}}, true},
        {"fragments up to the bound", {{Text, 600}, {Continuation, 300}, {Final | Continuation, 100}}, true},
        {"fragments past it", {{Text, 600}, {Continuation, 300}, {Final | Continuation, 101}}, false},
        {"pings between fragments", {{Text, 600}, {Final | Ping, 125}, {Final | Continuation, 400}}, true},
        {"a new message after a final fragment", {{Text, 600}, {Final | Continuation, 400}, {Text, 600}}, true},
        {"fragments without an end", {{Continuation, 600}, {Continuation, 600}}, false},
    };
    for (const Case& test : cases) {
        WsInboundLimit limit(Bound);
        bool admitted = true;
        for (const Frame& frame : test.frames) {
            // Only the verdict on the last frame is kept, so the frame that decides a case has to
            // end its list.
            admitted = limit.Handled(frame.flags, frame.size);
        }
        EXPECT_EQ(admitted, test.admitted) << test.name;
    }
}

TEST(WsInboundLimit, CountsTheBytesThatArriveBeforeTheServerHandsAFrameOver)
{
    WsInboundLimit limit(Bound);
    // Handled must take off what Admit added: the rounds bring 100,000 bytes in all.
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(limit.Admit(Bound));
        ASSERT_TRUE(limit.Handled(Final | Text, Bound));
    }
    // A header, and what the server reads ahead, come on top of a frame.
    EXPECT_TRUE(limit.Admit(Bound + 14));
    EXPECT_FALSE(limit.Admit(64 * 1024));
}

} // namespace
