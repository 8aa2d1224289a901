/*
 * Drives the API over real loopback connections, with a headless interface in place of the
 * program's main loop. Each frame updates the project and the API and draws the window, so a test
 * decides when events are taken in and messages go out. Clients learn the port from the drawn
 * window, and what they receive is compared as short summaries. Because messages arrive in order,
 * a marker event sent last can show that nothing else was pending.
 */
#include "websocket/WebsocketApi.h"

#include "../funscript/project/ProjectFixture.h"
#include "TestClient.h"
#include "media/player/VideoPlayer.h"
#include "support/HeadlessUi.h"
#include "support/WaitUntil.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace {

using namespace testing;
using Texts = std::vector<std::string>;

/// The API with its server running and its window open, on a project with the scripts "scene" and "scene.roll" and a
/// player without media.
class WebsocketApiTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        folder.Write("scene.funscript", ScriptText(10));
        folder.Write("scene.roll.funscript", ScriptText(20));
        OpenMedia();
        // Port 0 lets the system choose a free one, which ShownPort then reads from the window.
        State() = {.port = "127.0.0.1:0", .serverActive = true};
        // The interface's callback dereferences `project` and `api`, so no frame may run before
        // both are set.
        api.emplace(player, [this]() -> Project& { return *project; });
        ui.Frames(2);
    }

    static WebsocketApiState& State() { return QVX_AppStateHandle<WebsocketApiState>::Register().Get(); }

    bool WindowShows(const std::string& text) { return ui.DrawnText().find(text) != std::string::npos; }

    int ShownPort()
    {
        const std::string text = ui.DrawnText();
        std::smatch match;
        // Gives 0 when no address is drawn, and connecting to that fails the test in TestClient.
        return std::regex_search(text, match, std::regex(R"(ws://0\.0\.0\.0:(\d+)/qvx)")) ? std::stoi(match[1]) : 0;
    }

    /// Runs no frame once the client is there, so it has been sent only the greeting.
    TestClient Connect()
    {
        TestClient client(ShownPort());
        client.Receive();
        return client;
    }

    TestClient Join()
    {
        TestClient client = Connect();
        // Six messages about the project and the player, then one for each script: eight with the
        // two scripts of SetUp.
        Next(client, 6 + project->Funscripts().size());
        return client;
    }

    /// Runs frames until there are `count` messages, and gives each as its name and values; of a script, its name
    /// and its number of actions.
    Texts Next(TestClient& client, size_t count)
    {
        Texts summaries;
        // A frame runs only while nothing waits to be read, and the comma expression makes that
        // attempt count as false, so HasData is asked again. If WaitUntil gives up, the list stays
        // short and the caller's comparison fails.
        while (summaries.size() < count && WaitUntil([&] { return client.HasData() || (ui.Frames(), false); })) {
            last = nlohmann::json::parse(client.Receive().value());
            std::string summary = last["name"];
            for (const auto& value : last["data"]) {
                // The JSON library goes through an object's keys in sorted order, so "funscript"
                // comes before "name": a script with one action reads `funscript_change 1
                // "scene"`.
                summary += " " + (value.is_object() ? std::to_string(value["actions"].size()) : value.dump());
            }
            summaries.push_back(summary);
        }
        return summaries;
    }

    /// Lets every stamp rest, and shows with a marker that nothing else is on its way.
    void ExpectNothingMore(TestClient& client)
    {
        ui.Frames(2);
        // Sleeps in real time, so that a script stamped by the frames above is due in the next
        // one.
        std::this_thread::sleep_for(ChangeStamps::RestTime);
        ui.Frames();
        // Anything else still pending would arrive before this marker and be taken for the one
        // expected message.
        QVX_EventBus::Enqueue<TimeChangeEvent>(99.f, VideoPlayerKind::Main);
        EXPECT_THAT(Next(client, 1), ElementsAre("time_change 99.0"));
    }

    VideoPlayer player{VideoPlayerKind::Main};
    std::optional<WebsocketApi> api;
    bool windowOpen = true;
    // Declared after the members that its callback uses, so it is destroyed before them.
    HeadlessUi ui{[this] {
        project->Update();
        api->Update();
        api->ShowWindow(&windowOpen);
    }};
    nlohmann::json last;
};

TEST_F(WebsocketApiTest, ANewClientGetsTheFullStateAloneAndThenOnlyWhatIsNewer)
{
    TestClient first = Join();
    TestClient second = Connect();
    player.SetSpeed(2.f);
    player.SetPositionExact(0.5);
    QVX_EventBus::Enqueue<TimeChangeEvent>(0.25f, VideoPlayerKind::Main);
    // Separates the two events. The second client's full state is due with this update and carries
    // the player's own position, 0.5, so the earlier 0.25 is for the first client alone, while
    // 0.75 goes to both.
    api->Update();
    QVX_EventBus::Enqueue<TimeChangeEvent>(0.75f, VideoPlayerKind::Main);

    EXPECT_THAT(Next(second, 9),
                ElementsAre("project_change", R"(media_change "")", "playbackspeed_change 2.0", "play_change true",
                            "duration_change 1.0", "time_change 0.5", R"(funscript_change 1 "scene")",
                            R"(funscript_change 1 "scene.roll")", "time_change 0.75"));
    EXPECT_THAT(Next(first, 2), ElementsAre("time_change 0.25", "time_change 0.75"));
    ExpectNothingMore(first);
}

TEST_F(WebsocketApiTest, OnlyTheMainPlayerIsReported)
{
    TestClient client = Join();
    // The preview player goes first, so a message about it would show up among the five expected
    // ones. The last check covers any that come later.
    for (const auto kind : {VideoPlayerKind::Preview, VideoPlayerKind::Main}) {
        QVX_EventBus::Enqueue<VideoLoadedEvent>("/a.mp4", kind);
        QVX_EventBus::Enqueue<DurationChangeEvent>(8.f, kind);
        QVX_EventBus::Enqueue<PlaybackSpeedChangeEvent>(0.5f, kind);
        QVX_EventBus::Enqueue<PlayPauseChangeEvent>(true, kind);
        QVX_EventBus::Enqueue<TimeChangeEvent>(4.f, kind);
    }

    EXPECT_THAT(Next(client, 5), ElementsAre(R"(media_change "/a.mp4")", "duration_change 8.0",
                                             "playbackspeed_change 0.5", "play_change false", "time_change 4.0"));
    ExpectNothingMore(client);
}

TEST_F(WebsocketApiTest, AnEditOutlivesTheRemovalOfAnotherScriptAndARenameIsToldAtOnce)
{
    TestClient client = Join();
    Script(1).AddAction({2.f, 50});
    // Lets the edit be noticed while the script is still at index 1; the removal then moves it to
    // 0. The removal is told first, since the edit has to rest.
    ui.Frames();
    project->RemoveFunscript(0);
    EXPECT_THAT(Next(client, 2), ElementsAre(R"(funscript_remove "scene")", R"(funscript_change 2 "scene.roll")"));

    Script(0).SetPath("other.funscript");
    QVX_EventBus::Enqueue<TimeChangeEvent>(1.f, VideoPlayerKind::Main);
    // A rename is told as the removal of the old name and the whole script under the new one. Both
    // precede the time event queued after it, so neither waited for a rest.
    EXPECT_THAT(Next(client, 3),
                ElementsAre(R"(funscript_remove "scene.roll")", R"(funscript_change 2 "other")", "time_change 1.0"));
    ExpectNothingMore(client);
}

TEST_F(WebsocketApiTest, MetadataAndChaptersResendEveryScriptAlsoToALaterClient)
{
    const Texts everyScript = {R"(funscript_change 1 "scene")", R"(funscript_change 1 "scene.roll")"};
    QVX_EventBus::Enqueue<MetadataChanged>();
    ui.Frames();
    // The resend falls due before the client joins, so the client gets the eight messages of the
    // full state first and then both scripts once more.
    std::this_thread::sleep_for(ChangeStamps::RestTime);
    TestClient client = Join();
    EXPECT_EQ(Next(client, 2), everyScript);

    project->Chapters().AddBookmark(3.f);
    QVX_EventBus::Enqueue<ChapterStateChanged>();
    EXPECT_EQ(Next(client, 2), everyScript);
    EXPECT_THAT(last["data"]["funscript"]["metadata"]["bookmarks"], SizeIs(1));
}

TEST_F(WebsocketApiTest, CommandsLeftByTheLastClientWaitForTheNext)
{
    TestClient hasty = Connect();
    hasty.Send(R"({"type":"command","name":"change_playbackspeed","data":{"speed":2}})");
    hasty.Send(R"({"type":"command","name":"change_playbackspeed","data":{"speed":10}})");
    hasty.Send("", TestClient::Close);
    // The server takes a connection's frames in order, so once it has answered the close, it has
    // read both commands.
    ASSERT_EQ(hasty.Receive(), std::nullopt);
    api->Update();
    // With no client connected, the update leaves the commands waiting and the speed as it was.
    EXPECT_EQ(player.CurrentSpeed(), 1.f);

    const TestClient next = Connect();
    api->Update();
    // Both commands have run by now, and the later one decides: its 10 ends as MaxSpeed.
    EXPECT_EQ(player.CurrentSpeed(), VideoPlayer::MaxSpeed);
}

TEST_F(WebsocketApiTest, TheCheckboxSwitchesTheServerAndKeepsTheWishWhenItFails)
{
    TestClient client = Join();
    EXPECT_TRUE(WindowShows("Clients connected: 1"));

    ui.Click("Server active");
    EXPECT_EQ(client.Receive(), std::nullopt);
    EXPECT_FALSE(State().serverActive);
    EXPECT_FALSE(WindowShows("ws://"));

    // An empty port makes the start fail. The wish stays true although no address is shown.
    const std::string usablePort = std::exchange(State().port, "");
    ui.Click("Server active");
    EXPECT_TRUE(State().serverActive);
    EXPECT_FALSE(WindowShows("ws://"));

    State().port = usablePort;
    // `serverActive` is still true from the failed start, so this click must switch the server on
    // and not merely clear the wish.
    ui.Click("Server active");
    TestClient later = Join();
    ExpectNothingMore(later);
}

TEST_F(WebsocketApiTest, ThePortFieldTakesOnlyAPort)
{
    State().port.clear();
    ui.Click("Port");
    ui.Type("6a5.5-3 5");
    // Only the digits 6, 5, 5, 3 and 5 are kept, which make the highest port there is.
    EXPECT_EQ(State().port, "65535");

    ui.Type("0");
    ui.Frames(2);
    // After the further 0 the field holds 8080 instead, and that stays editable: Backspace takes
    // off its last digit.
    EXPECT_EQ(State().port, "8080");
    ui.PressKey(ImGuiKey_Backspace);
    EXPECT_EQ(State().port, "808");
}

} // namespace
