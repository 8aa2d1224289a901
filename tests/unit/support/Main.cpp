#include "core/events/EventBus.h"
#include "core/state/StateManager.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace {

/// Lets no test see the events and states that another left behind.
class CleanSlate : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        while (QVX_EventBus::Process()) {
        }
        QVX_StateManager::AppStates().Reset();
        QVX_StateManager::ResetProjectStates();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Keeps the tests away from the user's own preference folder.
    const TempFolder dataHome;
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), true);

    // SDL sets up its log here, which threads that log at once would otherwise race to do. The program logs first from
    // its one thread.
    SDL_Init(0);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CleanSlate);
    return RUN_ALL_TESTS();
}
