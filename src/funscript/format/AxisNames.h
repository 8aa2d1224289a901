#pragma once

#include <string>
#include <string_view>

/// Devices know an axis by a T-Code id ("R1"), files by a channel name ("roll"). An unknown text maps to itself.
namespace AxisNames {

std::string AxisIdToChannelName(std::string_view id);
std::string ChannelNameToAxisId(std::string_view name);

} // namespace AxisNames
