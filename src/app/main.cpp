#include "app/QuorvexApp.h"
#include "app/StateTypes.h"
#include "core/log/Logger.h"
#include "core/text/Localization.h"
#include "core/util/Paths.h"
#include "platform/Locale.h"
#include "platform/NativeDialogs.h"

#include <cstdint>

// Laptop graphics drivers look for these by name, and then run the program on the discrete GPU.
extern "C" {
uint32_t NvOptimusEnablement = 1;
int32_t AmdPowerXpressRequestHighPerformance = 1;
}

namespace {

constexpr int FailedToStart = -1;

/// Everything that the editor keeps lives in the preference folder, its log too, so the user is told at once: on
/// standard error through SDL's log, and in a message box that waits for an answer.
bool HasPreferenceFolder()
{
    const auto failure = Util::PreferenceFolderFailure();
    if (failure) {
        QVX_LOG_ERROR("%s", failure->c_str());
        // Where no box can be shown, standard error has told it.
        static_cast<void>(Platform::Alert(TrText(Tr::ERROR_STR), *failure, std::stop_token()));
    }
    return !failure;
}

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
    Platform::UseUtf8Text();
    if (!HasPreferenceFolder()) {
        return FailedToStart;
    }
    QVX_StateRegistry::RegisterUiTypes();
    QVX_StateRegistry::RegisterCoreTypes();

    // The log outlives the application, so it also tells of a failed start and of the last destructor.
    QVX_Logger::Init();
    const int exitCode = RunEditor(argc, argv);
    QVX_Logger::Shutdown();
    return exitCode;
}
