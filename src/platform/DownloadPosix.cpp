/*
 * Fetches a whole resource into memory with libcurl and follows redirects itself. For each address
 * in turn, Download asks IsSafeToRequest and only then makes a fresh Request, whose Perform drives
 * the transfer on the calling thread while OnData and Append collect the body. Status 200 ends the
 * loop with that body, a redirect supplies the next address, and any other outcome ends it with a
 * text in `error`.
 */
#include "platform/Download.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <array>
#include <memory>
#include <utility>

namespace Platform {
namespace {

constexpr int MaxRedirects = 10;
constexpr long StallSeconds = 30;
constexpr int PollMilliseconds = 1000;
constexpr long HttpOk = 200;

/// Empty when the address is malformed.
std::string PartOf(const std::string& url, CURLUPart part)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parser(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parser.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        curl_url_get(parser.get(), part, &text, 0);
    }
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text ? text : "";
}

bool IsOnLoopback(const std::string& url)
{
    const std::string host = PartOf(url, CURLUPART_HOST);
    in_addr address = {};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) {
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    }
    return host == "localhost" || host == "[::1]";
}

/// One request. It follows no redirect, since libcurl could not be told which ones are safe.
class Request
{
public:
    Request(const std::string& url, size_t maxSize, const DownloadStatusCallback& onProgress)
        : maxSize(maxSize), onProgress(onProgress)
    {
        curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, OnData);
        curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, details.data());
        curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT, StallSeconds);
        curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_TIME, StallSeconds);
        curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Or stopping would wait for a name look-up.
        curl_easy_setopt(easy.get(), CURLOPT_QUICK_EXIT, 1L);
        // A proxy from the environment would carry the request, which may be plain HTTP, off this
        // machine.
        if (IsOnLoopback(url)) {
            curl_easy_setopt(easy.get(), CURLOPT_NOPROXY, "*");
        }
        curl_multi_add_handle(multi.get(), easy.get());
    }

    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    // libcurl wants the transfer taken out of the multi handle before either of them is cleaned
    // up.
    ~Request() { curl_multi_remove_handle(multi.get(), easy.get()); }

    /// Whether a whole answer arrived, whatever its status.
    bool Perform(const std::stop_token& stop, std::string& error)
    {
        // curl_multi_wakeup may be called from another thread. It ends the poll below early, which
        // could otherwise last a second.
        const std::stop_callback wakeUp(stop, [this] { curl_multi_wakeup(multi.get()); });
        int running = 0;
        while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0) {
            curl_multi_poll(multi.get(), nullptr, 0, PollMilliseconds, nullptr);
        }
        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
        // No message means that the loop ended before the transfer did, by a stop or a failure of
        // the multi handle.
        const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
        if (result != CURLE_OK) {
            error = details.front() != '\0' ? details.data() : curl_easy_strerror(result);
        }
        return result == CURLE_OK;
    }

    long Status() const { return Info<long>(CURLINFO_RESPONSE_CODE); }
    /// Null unless the answer is a redirect.
    const char* RedirectUrl() const { return Info<const char*>(CURLINFO_REDIRECT_URL); }

    std::vector<uint8_t> content;

private:
    // The pointer passes through variadic arguments, so T must be exactly the type that libcurl
    // documents for `name`.
    template <typename T>
    T Info(CURLINFO name) const
    {
        T value{};
        curl_easy_getinfo(easy.get(), name, &value);
        return value;
    }

    static size_t OnData(char* data, size_t, size_t size, void* self)
    {
        return static_cast<Request*>(self)->Append(data, size) ? size : CURL_WRITEFUNC_ERROR;
    }

    bool Append(const char* data, size_t size)
    {
        // The content never exceeds maxSize, so this subtraction cannot wrap, as a sum could. With
        // a limit of 100 and 90 bytes held, 10 more fit and 11 end the transfer.
        if (size > maxSize - content.size()) {
            return false;
        }
        content.insert(content.end(), data, data + size);
        const auto total = Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
        // The total is -1 when unknown. Testing the status keeps the body of a redirect or an
        // error page from counting as progress.
        if (onProgress && total > 0 && Status() == HttpOk) {
            onProgress(static_cast<float>(content.size()) / static_cast<float>(total));
        }
        return true;
    }

    size_t maxSize;
    const DownloadStatusCallback& onProgress;
    std::array<char, CURL_ERROR_SIZE> details = {};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
};

} // namespace

bool IsSafeToRequest(const std::string& url, const std::string& redirectedFrom)
{
    const std::string scheme = PartOf(url, CURLUPART_SCHEME);
    return scheme == "https" ||
           (scheme == "http" && IsOnLoopback(url) && PartOf(redirectedFrom, CURLUPART_SCHEME) != "https");
}

std::optional<std::vector<uint8_t>> Download(const std::string& url, size_t maxSize, const std::stop_token& stop,
                                             std::string& error, const DownloadStatusCallback& onProgress)
{
    std::string previous;
    std::string next = url;
    // At most 11 requests: the first and ten redirects.
    for (int redirects = 0; redirects <= MaxRedirects; ++redirects) {
        if (!IsSafeToRequest(next, previous)) {
            error = "Not a secure address: " + next;
            return std::nullopt;
        }
        Request request(next, maxSize, onProgress);
        if (!request.Perform(stop, error)) {
            return std::nullopt;
        }
        if (request.Status() == HttpOk) {
            return std::move(request.content);
        }
        if (!request.RedirectUrl()) {
            error = "HTTP status " + std::to_string(request.Status());
            return std::nullopt;
        }
        // The redirect's text belongs to the request, so it is copied into `next` before the
        // request is destroyed at the end of this round.
        previous = std::exchange(next, request.RedirectUrl());
    }
    error = "Too many redirects";
    return std::nullopt;
}

} // namespace Platform
