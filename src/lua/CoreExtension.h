#pragma once

#include <string_view>

/// The text of Core.lua, embedded when the program is built.
extern const std::string_view CoreExtensionText;
