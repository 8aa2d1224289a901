#include "websocket/server/WsInboundLimit.h"

namespace {

constexpr int Final = 0x80;
constexpr int OpcodeBits = 0x0F;
constexpr int Continuation = 0x0;
constexpr int FirstControl = 0x8;

} // namespace

bool WsInboundLimit::Admit(size_t size)
{
    return unhandled.fetch_add(size) + size <= maxMessageSize + Slack;
}

bool WsInboundLimit::Handled(int flags, size_t size)
{
    // What the relay passes on from here belongs to the next frame. Some of it may have passed already and be
    // forgotten now, but no more than the socket pair buffers.
    unhandled = 0;
    // Control frames may come between the fragments of a message, and are no part of it.
    if (const int opcode = flags & OpcodeBits; opcode < FirstControl) {
        messageSize = (opcode == Continuation ? messageSize : 0) + size;
        if (messageSize > maxMessageSize) {
            return false;
        }
        if ((flags & Final) != 0) {
            messageSize = 0;
        }
    }
    return true;
}
