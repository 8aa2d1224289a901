/*
 * Exercises the event bus, which is shared by the whole process: a listener stays registered as
 * long as its subscription object lives, queued events wait for Process, and Dispatch delivers at
 * once. The subscriptions are local to their tests, so no listener outlives the variables it
 * captures.
 */
#include "core/events/EventBus.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

using testing::ElementsAre;

namespace {

struct Ping : QVX_Event<Ping>
{};

struct Pong : QVX_Event<Pong>
{};

} // namespace

TEST(EventBus, DeliversInQueueOrderAndHoldsBackWhatListenersQueue)
{
    std::vector<std::string> heard;
    const QVX_Subscription subscriptions[] = {
        QVX_EventBus::Subscribe<Ping>([&](const Ping&) {
            heard.emplace_back("ping, first listener");
            // Queued while Process runs, so this Pong has to wait for the next call.
            QVX_EventBus::Enqueue<Pong>();
        }),
        QVX_EventBus::Subscribe<Ping>([&](const Ping&) { heard.emplace_back("ping, second listener"); }),
        QVX_EventBus::Subscribe<Pong>([&](const Pong&) { heard.emplace_back("pong"); }),
    };
    // Pong goes in first and is heard first, although the Ping listeners were subscribed earlier.
    QVX_EventBus::Enqueue<Pong>();
    QVX_EventBus::Enqueue<Ping>();

    EXPECT_TRUE(QVX_EventBus::Process());
    EXPECT_THAT(heard, ElementsAre("pong", "ping, first listener", "ping, second listener"));
    EXPECT_TRUE(QVX_EventBus::Process());
    EXPECT_EQ(heard.back(), "pong");
    EXPECT_FALSE(QVX_EventBus::Process());
}

TEST(EventBus, AListenerTakenOffDuringADeliveryIsNotCalled)
{
    QVX_Subscription second;
    // Empties the later subscription in the middle of the Ping delivery that would reach it next.
    const auto first = QVX_EventBus::Subscribe<Ping>([&](const Ping&) { second = {}; });
    second = QVX_EventBus::Subscribe<Ping>([](const Ping&) { ADD_FAILURE(); });
    QVX_EventBus::Dispatch(Ping());
}

TEST(EventBus, AWorkersDeferredFunctionRunsOnTheProcessingThread)
{
    std::thread::id ranOn;
    // Joining first makes sure that the function is queued before Process looks.
    std::jthread([&] { QVX_EventBus::Enqueue<QVX_DeferEvent>([&] { ranOn = std::this_thread::get_id(); }); }).join();
    QVX_EventBus::Process();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(EventBus, SdlEventsReachTheListenersOfTheirType)
{
    int scrolled = 0;
    const auto wheel = QVX_EventBus::SubscribeSdl(SDL_MOUSEWHEEL, [&](const SDL_Event& e) { scrolled += e.wheel.y; });
    QVX_SDL_Event event;
    event.sdl.wheel = {.type = SDL_MOUSEWHEEL, .y = 3};
    QVX_EventBus::Dispatch(event);
    // The wheel data stays in the union, so a wrong delivery would add another 3.
    event.sdl.type = SDL_MOUSEMOTION;
    QVX_EventBus::Dispatch(event);
    EXPECT_EQ(scrolled, 3);
}

// SDL hands the text of a drop over to its receiver; under the leak check a text that nobody frees fails the test.
TEST(EventBus, TheTextOfADropIsFreedAfterItsListenersHadIt)
{
    std::vector<std::string> dropped;
    const auto files =
        QVX_EventBus::SubscribeSdl(SDL_DROPFILE, [&](const SDL_Event& e) { dropped.emplace_back(e.drop.file); });
    for (const auto type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN}) {
        QVX_SDL_Event event;
        // Text that no listener asked for must be freed too; SDL_DROPBEGIN carries none.
        event.sdl.drop = {.type = type, .file = type == SDL_DROPBEGIN ? nullptr : SDL_strdup("/media/scene.mp4")};
        QVX_EventBus::Dispatch(event);
        EXPECT_EQ(event.sdl.drop.file, nullptr);
    }
    EXPECT_THAT(dropped, ElementsAre("/media/scene.mp4"));
}
