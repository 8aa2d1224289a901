#pragma once

#include "core/util/Bytes.h"
#include "support/TempFolder.h"

#include <span>

class Project;

/// Each fuzzer defines this. A fault is a crash, a sanitizer's report or a failed `Require`.
void Fuzz(std::span<const uint8_t> input);

namespace Fuzzing {

/// Registers the state types and gives the program a preference folder of its own.
void SetUp();

/// Where the fuzzer keeps its files. They stay from one input to the next.
const TempFolder& Folder();

/// Ends the program unless `holds`.
void Require(bool holds, const char* claim);

/// Checks the scripts of a project that has just been opened, then samples, edits and saves them.
/// The saved file must open again and hold the same.
void WorkOn(Project& project);

} // namespace Fuzzing
