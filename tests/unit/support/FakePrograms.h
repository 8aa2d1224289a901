#pragma once

#include "support/TempFolder.h"

#include <string>
#include <vector>

/// Shell scripts that stand in for programs, first on PATH for as long as this lives.
class FakePrograms
{
public:
    using Arguments = std::vector<std::string>;

    FakePrograms();
    FakePrograms(const FakePrograms&) = delete;
    FakePrograms& operator=(const FakePrograms&) = delete;
    ~FakePrograms();

    /// From now on, starting `name` records its arguments and then runs `script`.
    void Install(const std::string& name, const std::string& script);

    /// Leaves nothing else on PATH, as on a system without the real programs. Scripts still find them.
    void HideRealPrograms();

    /// The arguments of each start of `name` so far. Once a start shows here, a later Install doesn't affect it.
    std::vector<Arguments> Calls(const std::string& name) const;

    /// `text` as one word of a script.
    static std::string Quote(const std::string& text);

private:
    TempFolder folder;
    std::string realPath;
};
