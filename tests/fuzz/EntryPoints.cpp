// What libFuzzer calls.

#include "core/events/EventBus.h"
#include "core/state/StateManager.h"
#include "support/Fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz({data, size});

    QVX_EventBus::Process();
    // A reset would keep the names that this input brought.
    QVX_StateManager::AppStates() = {};
    QVX_StateManager::ProjectStates() = {};
    return 0;
}
