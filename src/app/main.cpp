#include "app/QuorvexApp.h"
#include "app/StateTypes.h"
#include "core/log/Logger.h"

#include <cstdint>

// Laptop graphics drivers look for these by name, and then run the program on the discrete GPU.
extern "C" {
uint32_t NvOptimusEnablement = 1;
int32_t AmdPowerXpressRequestHighPerformance = 1;
}

namespace {

constexpr int FailedToStart = -1;

int RunEditor(int argc, char** argv)
{
    QuorvexApp app;
    if (!app.Init(argc, argv)) {
        return FailedToStart;
    }
    const int exitCode = app.Run();
    app.Shutdown();
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    QVX_StateRegistry::RegisterUiTypes();
    QVX_StateRegistry::RegisterCoreTypes();

    // The log outlives the application, so it also tells of a failed start and of the last destructor.
    QVX_Logger::Init();
    const int exitCode = RunEditor(argc, argv);
    QVX_Logger::Shutdown();
    return exitCode;
}
