#pragma once

#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

/// Runs a real program to its end and gives what it printed. Fails the test unless it succeeds.
inline std::string RunProgram(const std::vector<std::string>& arguments)
{
    auto program = Platform::ChildProcess::Start(arguments, {.captureOutput = true, .captureErrors = true}).value();
    const std::optional<int> exitCode = program.Wait();
    EXPECT_EQ(exitCode, 0) << program.Output();
    return program.Output();
}
