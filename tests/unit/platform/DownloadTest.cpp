/*
 * Downloads from a local server and checks the content, the reported progress and the reasons for
 * failure. The fixture's Get passes its own error and progress members to each download, so a test
 * can inspect both afterwards. Prepared answers cover redirects, missing sizes and broken
 * transfers, while a table checks directly which addresses may be requested. The last test runs a
 * real TLS server with a self-signed certificate.
 */
#include "platform/Download.h"

#include "core/util/Bytes.h"
#include "support/LoopbackServer.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <gmock/gmock.h>

#include <regex>

using namespace testing;

namespace {

class DownloadTest : public Test
{
protected:
    std::optional<std::string> Get(const std::string& url, size_t maxSize = 1 << 20)
    {
        const auto content =
            Platform::Download(url, maxSize, {}, error, [&](float share) { progress.push_back(share); });
        return content ? std::optional<std::string>(Util::AsText(*content)) : std::nullopt;
    }

    LoopbackServer server;
    std::string error;
    std::vector<float> progress;
};

TEST_F(DownloadTest, FollowsRedirectsAndReportsTheProgressOfTheContent)
{
    const std::string content(200'000, 'x');
    server.Serve("/file", content);
    // The redirect leads to the content, yet progress must rise steadily to 1 and not start over
    // after the first answer.
    EXPECT_EQ(Get(server.Redirect("/latest", "/file")), content) << error;
    ASSERT_GT(progress.size(), 1u);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 1.f);
}

TEST_F(DownloadTest, SucceedsWithoutAnAnnouncedSize)
{
    // Without a Content-Length the closing of the connection marks the end, and no share can be
    // worked out to report.
    EXPECT_EQ(Get(server.Answer("/file", "HTTP/1.1 200 OK\r\n\r\ncontent")), "content") << error;
    EXPECT_THAT(progress, IsEmpty());
}

TEST_F(DownloadTest, FailsWithAReasonUnlessAllOfTheContentArrives)
{
    // Nine bytes are announced but four arrive, and the 101 bytes are one more than the limit of
    // 100 passed below.
    for (const std::string& url : {
             server.Url("/missing"),
             server.Answer("/cut-short", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncont"),
             server.Answer("/silent", ""),
             server.Serve("/too-large", std::string(101, 'x')),
             server.Redirect("/loop", "/loop"),
         }) {
        // Otherwise the reason of the previous case would satisfy the check.
        error.clear();
        EXPECT_EQ(Get(url, 100), std::nullopt) << url;
        EXPECT_NE(error, "") << url;
    }
}

TEST(Download, AllowsPlainHttpOnlyOnLoopbackAndNeverAfterHttps)
{
    // "127.0.0.1.example" only begins like a loopback address, and "localhost@" is a user name in
    // front of the real host, so comparing prefixes is not enough. Plain HTTP on localhost is
    // refused once the redirect comes from HTTPS.
    const struct
    {
        const char* url;
        const char* redirectedFrom;
        bool safe;
    } cases[] = {
        {"https://a.example/f", "", true},         {"HTTPS://b.example/f", "https://a.example/f", true},
        {"http://127.0.0.2:81/f", "", true},       {"http://[::1]/f", "http://localhost/f", true},
        {"http://a.example/f", "", false},         {"http://localhost/f", "https://a.example/f", false},
        {"http://127.0.0.1.example/f", "", false}, {"http://localhost@a.example/f", "", false},
        {"file://localhost/f", "", false},         {"a.example/f", "", false},
    };
    for (const auto& [url, redirectedFrom, safe] : cases) {
        EXPECT_EQ(Platform::IsSafeToRequest(url, redirectedFrom), safe) << url;
    }
}

TEST_F(DownloadTest, RequestsNoUnsafeAddressEvenByRedirect)
{
    server.Serve("/file", "content");
    // No loopback address, but one that would reach the server.
    const std::string unsafe = server.Url("/file", "0.0.0.0");
    EXPECT_EQ(Get(unsafe), std::nullopt);
    EXPECT_EQ(Get(server.Redirect("/latest", unsafe)), std::nullopt);
    // Just the redirect itself was requested; neither attempt at the unsafe address reached the
    // server.
    EXPECT_THAT(server.Requests(), ElementsAre("/latest"));
}

TEST_F(DownloadTest, RefusesACertificateThatNobodyVouchesFor)
{
    const TempFolder folder;
    const std::string pem = folder / "server.pem";
    // Key and certificate share one file, and -nodes leaves the key unencrypted so that the server
    // doesn't ask for a passphrase.
    RunProgram({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", pem,
                "-out", pem});
    // Port 0 lets the system choose a free port, which the server's ACCEPT line then tells.
    auto secure = Platform::ChildProcess::Start({"openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-cert", pem},
                                                {.captureOutput = true});
    std::string output;
    std::smatch address;
    // The match refers into the searched string, so the output is kept in a variable that outlives
    // it.
    ASSERT_TRUE(
        WaitUntil([&] { return std::regex_search(output = secure->Output(), address, std::regex("ACCEPT (.*)\n")); }));

    EXPECT_EQ(Get("https://" + address.str(1)), std::nullopt);
    // Shows that the certificate was the reason, and not a failed connection.
    EXPECT_THAT(error, HasSubstr("certificate"));
}

} // namespace
