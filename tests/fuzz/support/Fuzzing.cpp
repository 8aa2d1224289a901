/*
 * Sets up what the fuzzers share: the data folder is redirected before the state types are
 * registered, and a false claim aborts, which libFuzzer reports as a crash.
 */
#include "support/Fuzzing.h"

#include "app/StateTypes.h"

#include <cstdio>
#include <cstdlib>

void Fuzzing::SetUp()
{
    setenv("XDG_DATA_HOME", Folder().Path().c_str(), true);
    QVX_StateRegistry::RegisterUiTypes();
    QVX_StateRegistry::RegisterCoreTypes();
}

const TempFolder& Fuzzing::Folder()
{
    static const TempFolder folder;
    return folder;
}

void Fuzzing::Require(bool holds, const char* claim)
{
    if (!holds) {
        std::fprintf(stderr, "It is not true that %s.\n", claim);
        std::abort();
    }
}
