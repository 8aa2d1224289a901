/*
 * Feeds a reader an HTTP request followed by WebSocket frames, and checks the verdict that each
 * call gives. One bound limits the request, the other the payload of a message summed over its
 * fragments. The reader carries its state from call to call, so each case starts with a fresh one
 * and sends the request first. The same stream is also cut into pieces of many sizes, since the
 * verdicts must not depend on how the bytes arrive.
 */
#include "websocket/server/WsFrameReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Verdict = WsFrameReader::Verdict;

// Small enough for short streams, yet above 125, so a message of the bound needs the longer form
// of size.
constexpr uint64_t Bound = 1000;
constexpr size_t RequestBound = 200;
constexpr uint8_t Text = 0x1;
constexpr uint8_t Continuation = 0x0;
constexpr uint8_t Ping = 0x9;
// The top bit of a frame's first byte, combined with the opcode: Final | Text is 0x81.
constexpr uint8_t Final = 0x80;

const std::string Request = "GET /qvx HTTP/1.1\r\nUpgrade: websocket\r\n\r\n";

/// A masked frame's header, its size in as few bytes as the protocol allows.
std::string Header(uint8_t first, uint64_t size)
{
    std::string header{static_cast<char>(first)};
    const int sizeBytes = size < 126 ? 0 : (size <= 0xFFFF ? 2 : 8);
    // The mask flag shares this byte with the size itself, or with 126 or 127 to announce two or
    // eight size bytes.
    header += static_cast<char>(0x80 | (sizeBytes == 0 ? size : (sizeBytes == 2 ? 126 : 127)));
    // Highest byte first: 1000 is 0x03E8, so the shifts 8 and 0 give 0x03 and 0xE8. Without size
    // bytes the shift starts at -8 and the loop does nothing.
    for (int shift = 8 * (sizeBytes - 1); shift >= 0; shift -= 8) {
        header += static_cast<char>(size >> shift);
    }
    return header + std::string(4, '\0');
}

std::string Frame(uint8_t first, uint64_t size)
{
    // Builds the whole payload in memory, so huge sizes are tested with Header alone.
    return Header(first, size) + std::string(size, 'x');
}

/// Every verdict of feeding `bytes` in pieces of at most `piece` bytes.
std::vector<Verdict> Feed(WsFrameReader& reader, const std::string& bytes, size_t piece)
{
    std::vector<Verdict> verdicts;
    for (size_t done = 0; done < bytes.size(); done += piece) {
        // The last piece is cut to what is left. Feeding goes on after a refusal, so there is a
        // verdict for each piece.
        verdicts.push_back(reader.Read(std::span(bytes).subspan(done, std::min(piece, bytes.size() - done))));
    }
    return verdicts;
}

TEST(WsFrameReader, AddsUpTheFragmentsOfAMessageAlone)
{
    struct Sent
    {
        uint8_t first;
        uint64_t size;
        Verdict verdict;
    };
    constexpr Verdict Admitted = Verdict::Admitted;
    constexpr Verdict TooLarge = Verdict::MessageTooLarge;
    struct Case
    {
        const char* name;
        std::vector<Sent> frames;
    };
    // 600 + 300 + 100 reaches the bound of 1000, and 101 at the end is one too many. A ping's 125
    // bytes don't count, so 600 + 400 still fits around it. A new message starts from zero even if
    // the last was never finished, but continuations without a start add up, so 600 + 600 is
    // refused. Control frames may not exceed 125 bytes or be fragmented, and UINT64_MAX must not
    // wrap the sum.
    const Case cases[] = {
        {"whole messages of the bound", {{Final | Text, Bound, Admitted}, {Final | Text, Bound, Admitted}}},
        {"one past the bound", {{Final | Text, Bound + 1, TooLarge}}},
        {"fragments up to the bound",
         {{Text, 600, Admitted}, {Continuation, 300, Admitted}, {Final | Continuation, 100, Admitted}}},
        {"fragments past it",
         {{Text, 600, Admitted}, {Continuation, 300, Admitted}, {Final | Continuation, 101, TooLarge}}},
        {"pings between fragments",
         {{Text, 600, Admitted}, {Final | Ping, 125, Admitted}, {Final | Continuation, 400, Admitted}}},
        {"a new message after a final fragment",
         {{Text, 600, Admitted}, {Final | Continuation, 400, Admitted}, {Text, 600, Admitted}}},
        {"a new message that cuts one off", {{Text, 600, Admitted}, {Final | Text, 600, Admitted}}},
        {"fragments without a start", {{Continuation, 600, Admitted}, {Continuation, 600, TooLarge}}},
        {"a long ping", {{Final | Ping, 126, Verdict::InvalidControlFrame}}},
        {"a ping in fragments", {{Ping, 1, Verdict::InvalidControlFrame}}},
        {"the most that eight bytes can announce", {{Final | Text, UINT64_MAX, TooLarge}}},
    };
    for (const Case& test : cases) {
        WsFrameReader reader(Bound, RequestBound);
        // The reader expects the request first; without it, the frames would be read as part of
        // one.
        ASSERT_EQ(reader.Read(Request), Admitted);
        for (size_t index = 0; index < test.frames.size(); ++index) {
            const Sent& sent = test.frames[index];
            // Refused by its header alone, before any of its payload.
            const Verdict verdict = reader.Read(Header(sent.first, sent.size));
            EXPECT_EQ(verdict, sent.verdict) << test.name << ", frame " << index;
            if (verdict == Admitted) {
                // An admitted payload has to follow, or the next header would be taken for part of
                // it.
                EXPECT_EQ(reader.Read(std::string(sent.size, 'x')), Admitted) << test.name << ", frame " << index;
            }
        }
    }
}

TEST(WsFrameReader, AdmitsMessagesWithinTheBoundHoweverTheBytesArrive)
{
    // Every form of size, pings between fragments, and frames of the bound back to back.
    std::string stream = Request;
    for (int round = 0; round < 3; ++round) {
        stream +=
            Frame(Final | Text, Bound) + Frame(Final | Text, 0) + Frame(Final | Text, 125) + Frame(Final | Ping, 0);
        // One message of exactly the bound, 126 + 500 + 374 = 1000, with a ping inside that must
        // not count.
        stream +=
            Frame(Text, 126) + Frame(Final | Ping, 125) + Frame(Continuation, 500) + Frame(Final | Continuation, 374);
    }
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(17);
    // From the whole stream at once down to single bytes, which split each header at every
    // position.
    for (const size_t piece : {stream.size(), size_t{1}, size_t{2}, size_t{3}, size_t{13}, size_t{14}, size_t{999}}) {
        WsFrameReader reader(Bound, RequestBound);
        for (const Verdict verdict : Feed(reader, stream, piece)) {
            ASSERT_EQ(verdict, Verdict::Admitted) << "in pieces of " << piece;
        }
    }
    for (int round = 0; round < 100; ++round) {
        WsFrameReader reader(Bound, RequestBound);
        for (size_t done = 0; done < stream.size();) {
            // The piece can be empty, since the remainder may be 0. The reader must admit that
            // too, and the loop draws again.
            const size_t piece = std::min<size_t>(random() % 40, stream.size() - done);
            ASSERT_EQ(reader.Read(std::span(stream).subspan(done, piece)), Verdict::Admitted) << round;
            done += piece;
        }
    }
}

TEST(WsFrameReader, RefusesAHugeFrameAtTheLastByteOfItsHeader)
{
    constexpr uint64_t Gibibyte = uint64_t{1} << 30;
    const std::string stream = Request + Frame(Final | Text, 10) + Header(Final | Text, Gibibyte);

    WsFrameReader reader(Bound, RequestBound);
    const std::vector<Verdict> verdicts = Feed(reader, stream, 1);

    // Fed singly, each byte has its verdict: all are admitted but the last of the header, which
    // completes the size and mask before any payload is sent.
    EXPECT_EQ(std::ranges::count(verdicts, Verdict::Admitted), stream.size() - 1);
    EXPECT_EQ(verdicts.back(), Verdict::MessageTooLarge);
    EXPECT_EQ(reader.Read(std::string(1000, 'x')), Verdict::MessageTooLarge) << "Refused for good";
}

TEST(WsFrameReader, BoundsTheRequestAndFindsTheFramesSentAlongWithIt)
{
    // The server ends a request at a blank line, also one without carriage returns.
    for (const std::string& request : {Request, std::string("GET /qvx HTTP/1.1\nUpgrade: websocket\n\n")}) {
        WsFrameReader reader(Bound, RequestBound);
        // The request and a header that announces 1001 bytes come in one call, so this verdict
        // shows that the reader found the blank line inside the piece and read on behind it.
        EXPECT_EQ(reader.Read(request + Header(Final | Text, Bound + 1)), Verdict::MessageTooLarge) << request;
    }

    const std::string longest = "GET /" + std::string(RequestBound - 9, 'x') + "\r\n\r\n";
    ASSERT_EQ(longest.size(), RequestBound);
    WsFrameReader withinTheBound(Bound, RequestBound);
    EXPECT_EQ(withinTheBound.Read(longest + Frame(Final | Text, Bound)), Verdict::Admitted);

    const std::string tooLong = "GET /" + std::string(RequestBound, 'x') + "\r\n\r\n";
    WsFrameReader byteByByte(Bound, RequestBound);
    const std::vector<Verdict> verdicts = Feed(byteByByte, tooLong, 1);
    // The request has 209 bytes. The first 200 are admitted although its end hasn't come, and the
    // next, at index 200, is refused.
    EXPECT_EQ(std::ranges::count(verdicts, Verdict::Admitted), RequestBound);
    EXPECT_EQ(verdicts[RequestBound], Verdict::RequestTooLong);
    // Also when its end comes in the same piece.
    WsFrameReader atOnce(Bound, RequestBound);
    EXPECT_EQ(atOnce.Read(tooLong), Verdict::RequestTooLong);
}

} // namespace
