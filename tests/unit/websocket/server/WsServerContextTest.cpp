/*
 * Runs a real WsServerContext on a loopback port and talks to it through TestClient or bare
 * sockets. The fixture starts the server before each test, and Connect pairs a remote end with the
 * WsClient that the server made for it, so that a test can act on one side and look at the other.
 * Outcomes are read from the command queue, the client count and the captured log. Where the
 * server does not tell enough, helpers read /proc: for the web server's inner port, a file lock
 * and a thread's processor time.
 */
#include "websocket/server/WsServerContext.h"

#include "../TestClient.h"
#include "platform/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "websocket/server/WsEventQueue.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ranges>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr size_t Megabyte = 1024 * 1024;
// Port 0 lets the system choose a free one; tests ask the server for the number it got.
constexpr const char* AnyLoopbackPort = "127.0.0.1:0";

WsClient::Text TextOfSize(size_t size)
{
    return std::make_shared<const std::string>(size, 'x');
}

/// A masked frame's header, with its size in eight bytes.
std::string FrameHeader(uint8_t first, uint64_t size)
{
    // The value 127 in the low seven bits says that eight bytes of length follow; the top bit
    // announces the mask that a client's frames must carry.
    constexpr uint8_t MaskedWithEightBytes = 0x80 | 127;
    std::string header{static_cast<char>(first), static_cast<char>(MaskedWithEightBytes)};
    // The most significant byte goes first: a size of 1 MiB, 0x100000, becomes 00 00 00 00 00 10
    // 00 00.
    for (int shift = 56; shift >= 0; shift -= 8) {
        header += static_cast<char>(size >> shift);
    }
    // The mask ends the header, which makes 2 + 8 + 4 = 14 bytes; the caller appends the payload.
    return header + std::string(4, '\0');
}

// The socket is bound but neither listens nor connects yet, which is left to the caller. With port
// 0 the system chooses one, to be read back with LocalPortOf.
Platform::FileDescriptor LoopbackSocket(const char* address, int port)
{
    Platform::FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in local{AF_INET, htons(static_cast<uint16_t>(port)), {}};
    inet_pton(AF_INET, address, &local.sin_addr);
    EXPECT_EQ(bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof(local)), 0) << strerror(errno);
    return socket;
}

/// A client that has sent the first part of its request, and waits.
Platform::FileDescriptor HalfWayThroughItsRequest(int port)
{
    Platform::FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in server{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(socket.Get(), reinterpret_cast<const sockaddr*>(&server), sizeof(server)), 0);
    // The empty line that would end the headers is left out, so the server has to go on waiting
    // for the rest.
    constexpr std::string_view Start = "GET /qvx HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\n";
    EXPECT_EQ(send(socket.Get(), Start.data(), Start.size(), MSG_NOSIGNAL), std::ssize(Start));
    return socket;
}

int LocalPortOf(const Platform::FileDescriptor& socket)
{
    sockaddr_in local{};
    socklen_t size = sizeof(local);
    getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin_port);
}

/// The port of the other socket that this process listens on at 127.0.0.1 besides `known`: the web server's own.
int OtherLoopbackListener(int known)
{
    // A socket's link reads "socket:[inode]". The table below also lists the sockets of other
    // processes, and the inode tells which rows are this process's own.
    std::set<std::string> ours;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a descriptor that is closed during the walk does not throw; it
        // merely adds an empty string to the set.
        std::error_code error;
        ours.insert(std::filesystem::read_symlink(entry.path(), error).string());
    }
    std::ifstream table("/proc/net/tcp");
    // The first line holds the column titles.
    table.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    // The inode is the tenth column; the loop's step skips whatever follows it in the row.
    for (std::string number, local, remote, state, queues, timer, retransmits, user, timeout, inode;
         table >> number >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >> inode;
         table.ignore(std::numeric_limits<std::streamsize>::max(), '\n')) {
        constexpr const char* Listening = "0A";
        const int port = std::stoi(local.substr(local.find(':') + 1), nullptr, 16);
        if (state == Listening && local.starts_with("0100007F:") && port != known &&
            ours.contains("socket:[" + inode + "]")) {
            return port;
        }
    }
    return 0;
}

/// Whether this process holds a record lock on the file, told without opening it: closing any descriptor of the file
/// would give the lock up.
bool IsLocked(const Platform::FileDescriptor& file)
{
    struct stat status = {};
    fstat(file.Get(), &status);
    // A row holds the process and the file as in "1234 08:01:5678 0 EOF". The blanks and the colon
    // around the numbers keep process 123 from matching 1234, and inode 678 from matching 5678.
    const std::string owner = " " + std::to_string(getpid()) + " ";
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (Value(line, AllOf(HasSubstr(" POSIX "), HasSubstr(owner), HasSubstr(inode)))) {
            return true;
        }
    }
    return false;
}

/// The processor time that a thread of this process has used, read through a file opened once, so that it can be read
/// while no descriptor is free.
class ProcessorTime
{
public:
    /// A thread names itself once it runs.
    explicit ProcessorTime(const std::string& threadName)
    {
        // The tasks are searched anew until one bears the name. Linux keeps only 15 characters of
        // a thread's name, so a longer one would never match.
        EXPECT_TRUE(WaitUntil([&] {
            for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
                std::string name;
                std::getline(std::ifstream(task.path() / "comm"), name);
                if (name == threadName) {
                    // The search goes on after a match, so if several threads share the name, the
                    // last one found is measured.
                    status = Platform::FileDescriptor(open((task.path() / "stat").c_str(), O_RDONLY | O_CLOEXEC));
                }
            }
            return static_cast<bool>(status);
        })) << threadName;
    }

    /// In clock ticks.
    long Used() const
    {
        std::array<char, 1024> text{};
        // Reading from offset 0 each time gets the current figures from the same open file,
        // without a seek.
        const ssize_t size = pread(status.Get(), text.data(), text.size() - 1, 0);
        std::string_view fields(text.data(), static_cast<size_t>(std::max<ssize_t>(size, 0)));
        // The fields after the name, from the third on: user time is the 14th, system time the 15th. Read without
        // streams, since the sanitizers' checks of them want a descriptor, and none is free while this is called.
        fields.remove_prefix(fields.rfind(')') + 2);
        std::vector<long> values;
        for (const auto field : std::views::split(fields, ' ')) {
            // A field that is no number, such as the state letter, counts as 0 but still takes its
            // place. Field n is thus at index n - 3, which puts the 14th and 15th at 11 and 12.
            long value = 0;
            std::from_chars(field.data(), field.data() + field.size(), value);
            values.push_back(value);
        }
        return values.at(11) + values.at(12);
    }

private:
    Platform::FileDescriptor status;
};

/// Lowers the process's limit of descriptors, and fills all but one; its end restores both.
class DescriptorsUsedUp
{
public:
    DescriptorsUsedUp()
    {
        constexpr rlim_t Lowered = 512;
        getrlimit(RLIMIT_NOFILE, &saved);
        rlimit lowered = saved;
        // Only the soft limit is lowered, and never raised above what it was. The hard limit
        // stays, so that the destructor may set the old value again without privileges.
        lowered.rlim_cur = std::min(saved.rlim_cur, Lowered);
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0) << strerror(errno);
        // The loop ends with the first open that fails; the check after it makes sure that the
        // process's own limit was the reason.
        while (Platform::FileDescriptor file{open("/dev/null", O_RDONLY | O_CLOEXEC)}) {
            filling.push_back(std::move(file));
        }
        EXPECT_EQ(errno, EMFILE);
        // The one descriptor given back is for the socket of the test's next client, which leaves
        // the server none for its end of the connection.
        filling.pop_back();
    }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;
    ~DescriptorsUsedUp()
    {
        filling.clear();
        setrlimit(RLIMIT_NOFILE, &saved);
    }

private:
    rlimit saved{};
    std::vector<Platform::FileDescriptor> filling;
};

class WsServerContextTest : public Test
{
protected:
    // Twice StallingSize, so that the text which stalls a client stays within the bound, and only
    // later ones can pass it.
    static constexpr size_t MaxBacklog = 32 * Megabyte;
    /// More than the system buffers for one connection.
    static constexpr size_t StallingSize = 16 * Megabyte;

    /// Both ends of a connection whose greeting has been read.
    struct Connection
    {
        TestClient remote;
        std::shared_ptr<WsClient> client;
    };

    void SetUp() override { ASSERT_TRUE(server.Start(AnyLoopbackPort)); }

    // Expects that no earlier client is still waiting to be taken, since at(0) would then pair the
    // remote end with the wrong one. The greeting is read first, so that the server has made the
    // client by the time it is asked for it.
    Connection Connect()
    {
        TestClient remote(server.Port());
        EXPECT_THAT(remote.Receive(), Optional(StartsWith(R"({"connected":"QVX v)")));
        return {std::move(remote), server.TakeNewClients().at(0)};
    }

    /// One whose writer is stuck in the middle of a frame.
    Connection ConnectAndStall()
    {
        Connection stalled = Connect();
        stalled.client->SendSerialized(TextOfSize(StallingSize));
        // Data at the remote end shows that the frame has begun. Nobody reads it, and the text is
        // larger than the system's buffers, so the frame cannot end.
        EXPECT_TRUE(WaitUntil([&] { return stalled.remote.HasData(); }));
        return stalled;
    }

    bool WaitForClientCount(int count)
    {
        return WaitUntil([&] { return server.ClientCount() == count; });
    }

    // Members are destroyed in reverse order: the server goes first, while the command queue it
    // was given and the log capture still exist.
    LogCapture log;
    WsEventQueue events;
    WsCommandQueue commands;
    WsServerContext server{commands, MaxBacklog};
};

TEST_F(WsServerContextTest, AStalledClientHoldsUpNobodyAndIsDroppedPastTheBound)
{
    Connection stalled = ConnectAndStall();
    Connection healthy = Connect();

    // This makes 33 rounds. After 32 of them exactly 32 MiB wait, which is still allowed, and the
    // last one goes past the bound. The 16 MiB text already being written must not count, or the
    // client would be closed after the 17th round.
    for (size_t count = 1; count <= MaxBacklog / Megabyte + 1; ++count) {
        ASSERT_TRUE(stalled.client->IsOpen()) << count;
        const WsClient::Text text = TextOfSize(Megabyte);
        stalled.client->SendSerialized(text);
        healthy.client->SendSerialized(text);
        // Comparing inside ASSERT_TRUE keeps a megabyte of text out of the failure message.
        ASSERT_TRUE(healthy.remote.Receive() == *text);
    }

    EXPECT_TRUE(WaitForClientCount(1));
    EXPECT_FALSE(stalled.remote.Receive().has_value());
    EXPECT_TRUE(healthy.client->IsOpen());
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("does not keep up")));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(WsServerContextTest, AStalledClientThatSaysGoodbyeGivesItsPlaceToTheFifth)
{
    // Four clients take all the places, so the fifth can connect but gets no greeting yet.
    Connection clients[] = {ConnectAndStall(), Connect(), Connect(), Connect()};
    TestClient fifth(server.Port());
    // The round trip shows that the server is at work, so the silence towards the fifth client
    // means that it waits for a place.
    clients[1].client->SendSerialized(TextOfSize(1));
    ASSERT_EQ(clients[1].remote.Receive(), "x");
    EXPECT_FALSE(fifth.HasData());

    // The goodbye arrives while the writer is stuck in a frame that the client never reads, so the
    // server must notice it without finishing that frame.
    clients[0].remote.Send("", TestClient::Close);

    ASSERT_TRUE(WaitUntil([&] { return fifth.HasData(); }));
    EXPECT_THAT(fifth.Receive(), Optional(HasSubstr("connected")));
    EXPECT_EQ(server.ClientCount(), 4);
}

TEST_F(WsServerContextTest, AClientThatSaysGoodbyeIsAnsweredInOrder)
{
    // Whether the answer gets out before the connection ends is a matter of timing, so one round
    // alone would show little.
    for (int count = 0; count < 20; ++count) {
        Connection connection = Connect();
        connection.remote.Send("", TestClient::Close);

        EXPECT_TRUE(connection.remote.EndsInOrder()) << count;
    }
    EXPECT_TRUE(WaitForClientCount(0));
}

TEST_F(WsServerContextTest, AClientThatFindsNoDescriptorFreeWaitsForOneWithoutBusyingTheServer)
{
    // Has to be made before the descriptors run out, as it opens a file.
    const ProcessorTime forwarder("TcpForwarder");
    // Outlives the block below, so that the client is still waiting when descriptors become free
    // again.
    std::optional<TestClient> waiting;
    long used = 0;
    {
        const DescriptorsUsedUp full;
        waiting.emplace(server.Port());
        const long before = forwarder.Used();
        // A measurement over time, not a wait for a condition.
        std::this_thread::sleep_for(500ms);
        used = forwarder.Used() - before;
    }

    // At 100 ticks a second the limit is 100 / 20 = 5 ticks, out of the 50 in half a second. A
    // thread that retried without a pause would use far more.
    EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 20) << "clock ticks in half a second";
    EXPECT_THAT(waiting->Receive(), Optional(HasSubstr("connected")));
}

TEST_F(WsServerContextTest, AClientThatFoundNoDescriptorFreeIsServedThoughAnotherKeepsTheServerBusy)
{
    Connection busy = Connect();
    std::optional<TestClient> waiting;
    {
        const DescriptorsUsedUp full;
        waiting.emplace(server.Port());
        // Long enough for the server to try, and fail, to take the client in. The frames are of a kind that the server
        // leaves alone, so that it does nothing that wants a descriptor, as the sanitizers' checks do.
        for (int message = 0; message < 10; ++message) {
            busy.remote.Send("x", TestClient::Binary);
            std::this_thread::sleep_for(20ms);
        }
    }

    // Each try sends another frame, so the server gets no quiet moment; the waiting client must be
    // taken in all the same.
    EXPECT_TRUE(WaitUntil([&] {
        busy.remote.Send("x", TestClient::Binary);
        return waiting->HasData();
    }));
    EXPECT_THAT(waiting->Receive(), Optional(HasSubstr("connected")));
}

TEST_F(WsServerContextTest, StoppingWaitsForNoClientAndFreesThePort)
{
    Connection stalled = ConnectAndStall();
    Connection idle = Connect();
    const int port = server.Port();
    // These two have not become clients yet, so stopping must end connections in the middle of the
    // handshake as well.
    const Platform::FileDescriptor halfWay[] = {HalfWayThroughItsRequest(port), HalfWayThroughItsRequest(port)};

    const auto start = std::chrono::steady_clock::now();
    server.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "Left alone, CivetWeb takes two seconds";

    EXPECT_FALSE(idle.remote.Receive().has_value());
    EXPECT_EQ(server.ClientCount(), 0);
    // The shared pointer keeps the client alive after the stop, and sending to it then must do no
    // harm.
    stalled.client->SendSerialized(TextOfSize(1));
    // Binding the same port again fails if the stop has left the old listener open.
    ASSERT_TRUE(server.Start("127.0.0.1:" + std::to_string(port)));
    Connect();
}

TEST_F(WsServerContextTest, StoppingLeavesAnotherConnectionFromThePortAlone)
{
    // The system may give an outgoing connection the server's port, on another address.
    const Platform::FileDescriptor listener = LoopbackSocket("127.0.0.1", 0);
    ASSERT_EQ(listen(listener.Get(), 1), 0);
    // Shares the server's port number but not its address, so the number alone does not tell whose
    // connection it is.
    const Platform::FileDescriptor outgoing = LoopbackSocket("127.0.0.2", server.Port());
    const sockaddr_in remote{AF_INET, htons(static_cast<uint16_t>(LocalPortOf(listener))), {htonl(INADDR_LOOPBACK)}};
    // Succeeds before anyone accepts, as the system queues the connection for the listener; one
    // thread can therefore play both ends.
    ASSERT_EQ(connect(outgoing.Get(), reinterpret_cast<const sockaddr*>(&remote), sizeof(remote)), 0);
    const Platform::FileDescriptor incoming(accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    // An ordinary client next to it shows that the stop did end the server's own connections.
    Connection client = Connect();

    server.Stop();

    EXPECT_FALSE(client.remote.Receive().has_value());
    char byte = 'x';
    // One byte each way shows that neither direction was shut down. MSG_NOSIGNAL turns a broken
    // connection into an error instead of a signal that would end the test program.
    EXPECT_EQ(send(outgoing.Get(), &byte, 1, MSG_NOSIGNAL), 1) << strerror(errno);
    EXPECT_EQ(recv(incoming.Get(), &byte, 1, 0), 1);
    EXPECT_EQ(send(incoming.Get(), &byte, 1, MSG_NOSIGNAL), 1) << strerror(errno);
    EXPECT_EQ(recv(outgoing.Get(), &byte, 1, 0), 1);
}

TEST_F(WsServerContextTest, StoppingLeavesTheDescriptorsOfOtherFilesAlone)
{
    const TempFolder folder;
    const Platform::FileDescriptor file(open(folder.Write("locked").c_str(), O_RDWR | O_CLOEXEC));
    // Start and length stay zero, which covers the file to its end however long it is.
    flock whole{};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(file.Get(), F_SETLK, &whole), 0) << strerror(errno);
    ASSERT_TRUE(IsLocked(file));

    // Were the stop to duplicate and close every descriptor in search of its sockets, the lock
    // would be gone even though `file` stayed open.
    server.Stop();

    EXPECT_TRUE(IsLocked(file));
}

TEST_F(WsServerContextTest, AClientThatSendsTooMuchAtOnceIsDroppedWhileTheOthersAreServed)
{
    // The frame claims 1 GiB, of which at most 64 MiB are ever sent, so the server must act on
    // what has arrived without waiting for the frame to end.
    constexpr uint64_t Announced = 1024 * Megabyte;
    constexpr size_t MostToSend = 64 * Megabyte;
    struct Case
    {
        const char* name;
        /// Along with the request, so that it arrives in the same piece as the end of the request.
        std::string early;
        // Gets the index of the megabyte about to be sent. A single frame has its header before
        // number 0 only; in the case of fragments each megabyte is a frame of its own, 0x01 first
        // and then 0x00, none of them final.
        std::function<std::string(size_t number)> headerBeforeMegabyte;
    };
    const Case cases[] = {
        {"one frame", "", [](size_t number) { return number == 0 ? FrameHeader(0x81, Announced) : ""; }},
        {"one frame along with the request", FrameHeader(0x81, Announced), [](size_t) { return ""; }},
        {"fragments", "", [](size_t number) { return FrameHeader(number == 0 ? 0x01 : 0x00, Megabyte); }},
    };
    Connection healthy = Connect();
    const std::string megabyte(Megabyte, 'x');

    for (const Case& test : cases) {
        TestClient greedy(server.Port(), test.early);
        // With an early frame the server may drop the client before the greeting can be read, so
        // none is demanded.
        if (test.early.empty()) {
            ASSERT_THAT(greedy.Receive(), Optional(HasSubstr("connected"))) << test.name;
        }
        size_t sent = 0;
        // Sending fails once the server has closed the connection. Reaching MostToSend instead
        // means that the server went on reading, which the check below reports.
        while (sent < MostToSend && greedy.SendRaw(test.headerBeforeMegabyte(sent / Megabyte) + megabyte)) {
            sent += Megabyte;
        }

        EXPECT_LT(sent, MostToSend) << test.name;
        EXPECT_TRUE(WaitForClientCount(1)) << test.name;
        // A command that still gets through shows that the healthy client is served; taking it
        // also empties the queue for the next case.
        healthy.remote.Send(R"({"type":"command","name":"change_time","data":{"time":1}})");
        EXPECT_TRUE(WaitUntil([&] { return !commands.TakeAll().empty(); })) << test.name;
    }
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("sent more than 4 MiB in one message"),
                                            HasSubstr("sent more than 4 MiB in one message"),
                                            HasSubstr("sent more than 4 MiB in one message")));
    EXPECT_TRUE(healthy.client->IsOpen());
}

TEST_F(WsServerContextTest, MessagesOfTheBoundAreNeverRefusedHoweverManyFollow)
{
    Connection connection = Connect();
    const std::string message =
        FrameHeader(0x81, WsServerContext::MaxMessageSize) + std::string(WsServerContext::MaxMessageSize, 'x');
    // The three messages exceed the bound together, so a count that was not reset after each of
    // them would refuse the second.
    for (int count = 0; count < 3; ++count) {
        ASSERT_TRUE(connection.remote.SendRaw(message)) << count;
    }
    // Follows the large messages on the same connection, so its arrival shows that they were read
    // to their end.
    connection.remote.Send(R"({"type":"command","name":"change_time","data":{"time":1}})");

    EXPECT_TRUE(WaitUntil([&] { return !commands.TakeAll().empty(); }));
    EXPECT_THAT(log.Warnings(), IsEmpty());
    EXPECT_EQ(server.ClientCount(), 1);
}

TEST_F(WsServerContextTest, OnlyWhatComesThroughThePortIsServed)
{
    // The web server listens on a loopback port of its own besides the public one, and any local
    // process could connect to it directly.
    const int ownPortOfTheWebServer = OtherLoopbackListener(server.Port());
    ASSERT_NE(ownPortOfTheWebServer, 0);

    TestClient stranger(ownPortOfTheWebServer);

    EXPECT_FALSE(stranger.Receive().has_value());
    // The count of one is this client, so the stranger was not taken for one.
    const Connection client = Connect();
    EXPECT_EQ(server.ClientCount(), 1);
}

TEST_F(WsServerContextTest, AClientThatResetsAtOnceIsNoError)
{
    for (int count = 0; count < 2000; ++count) {
        TestClient(server.Port()).Vanish();
    }
    // The greeting shows that the server still takes clients in after the resets; the log is read
    // only then.
    Connect();

    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(WsServerContextTest, ClientsMayComeAndVanishDuringSends)
{
    Connection healthy = Connect();
    std::atomic<int> visitorsLeft = 3;
    const auto visit = [&, port = server.Port()] {
        for (int round = 0; round < 40; ++round) {
            TestClient visitor(port);
            // From 0 to 3 frames are read, depending on the round, so visitors vanish at different
            // moments, some before they have read the greeting.
            for (int frames = round % 4; frames > 0; --frames) {
                visitor.Receive();
                visitor.Send(R"({"type":"command","name":"change_time","data":{"time":1}})");
            }
            visitor.Vanish();
        }
        --visitorsLeft;
    };
    // Declared after the counter and the lambda they use, the threads are joined before those go
    // away.
    const std::jthread visitors[] = {std::jthread(visit), std::jthread(visit), std::jthread(visit)};

    // Nobody is removed from the audience, so events are also pushed to visitors who have long
    // vanished.
    WsClients audience{healthy.client};
    for (int number = 0; visitorsLeft > 0; ++number) {
        std::ranges::copy(server.TakeNewClients(), std::back_inserter(audience));
        // The leading number makes each event different, so one that is lost, repeated or out of
        // order fails the comparison below.
        const WsMediaChange event(std::to_string(number) + std::string(200'000, 'x'));
        events.Push(audience, std::make_unique<WsMediaChange>(event));
        EXPECT_TRUE(healthy.remote.Receive() == event.ToText());
        // Drops the visitors' commands, which would otherwise pile up.
        commands.TakeAll();
    }

    EXPECT_TRUE(WaitForClientCount(1));
}

TEST_F(WsServerContextTest, OnlyTextFramesAreCommands)
{
    Connection connection = Connect();
    // The binary frame asks for time 1 and the text frame for time 2, so the value received tells
    // which of them was obeyed.
    connection.remote.Send(R"({"type":"command","name":"change_time","data":{"time":1}})", TestClient::Binary);
    connection.remote.Send("junk");
    connection.remote.Send(R"({"type":"command","name":"change_time","data":{"time":2}})");
    connection.remote.Send("", TestClient::Close);
    // The goodbye is the last frame on the connection, so the ones before it have been dealt with
    // when the client is gone.
    ASSERT_TRUE(WaitForClientCount(0));

    const auto received = commands.TakeAll();
    ASSERT_EQ(received.size(), 1u);
    // The cast to a reference throws if the command is of another type, which fails the test.
    EXPECT_EQ(dynamic_cast<const WsTimeChangeCmd&>(*received[0]).time, 2.f);
    EXPECT_THAT(log.Infos(), Contains(StartsWith("Client connected with subprotocol: (none)")));
}

TEST_F(WsServerContextTest, AFailedStartTellsWhy)
{
    WsServerContext second(commands);

    // The fixture's server already listens on this port.
    EXPECT_FALSE(second.Start("127.0.0.1:" + std::to_string(server.Port())));
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("Address already in use")));
    EXPECT_FALSE(second.Start(""));
    EXPECT_THAT(log.Errors(), Contains(StartsWith(R"(Failed to start the websocket server on port "")")));
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(WsServerContextTest, AChildProcessInheritsNoSocket)
{
    // Stays open while the child starts, so that a connected socket could be inherited as well as
    // the listening ones.
    const Connection connection = Connect();
    // The child lists its own descriptors, and a socket would show up there as a link to
    // "socket:[inode]".
    auto child = Platform::ChildProcess::Start({"ls", "-l", "/dev/fd/"}, {.captureOutput = true});

    ASSERT_EQ(child.value().Wait(), 0);
    EXPECT_THAT(child->Output(), Not(HasSubstr("socket:")));
}

} // namespace
