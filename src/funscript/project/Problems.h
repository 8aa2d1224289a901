#pragma once

#include "core/text/Localization.h"

#include <string>
#include <string_view>

/// What went wrong in an operation on files, worded for an alert. Empty when all went well.
class [[nodiscard]] Problems
{
public:
    Problems() = default;
    /// One problem: what happened, then the file or name that it concerns, then the system's reason.
    explicit Problems(Tr what, std::string_view subject = {}, std::string_view reason = {});

    bool Any() const { return !text.empty(); }
    /// One paragraph for each problem.
    const std::string& Text() const { return text; }

    Problems& operator+=(const Problems& more);

private:
    std::string text;
};
