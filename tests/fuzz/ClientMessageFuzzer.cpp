/*
 * Parses the input as a client's command and requires any time or speed in it to be finite; a null
 * command passes, since dynamic_cast of null gives null.
 */
#include "support/Fuzzing.h"
#include "websocket/messages/WsCommands.h"

#include <cmath>

using Fuzzing::Require;

void Fuzz(std::span<const uint8_t> input)
{
    const auto command = WsCmd::FromText(Util::AsText(input));
    if (const auto* seek = dynamic_cast<const WsTimeChangeCmd*>(command.get())) {
        Require(std::isfinite(seek->time), "a time is finite");
    }
    if (const auto* change = dynamic_cast<const WsPlaybackSpeedChangeCmd*>(command.get())) {
        Require(std::isfinite(change->speed), "a speed is finite");
    }
}
