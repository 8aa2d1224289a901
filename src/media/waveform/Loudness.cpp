/*
 * Turns the sound of a media file into a normalized loudness curve. `FromMedia` lets ffmpeg write
 * a mono FLAC file while `GrowingFile` feeds the bytes already there to libFLAC through
 * `FromFlac`. The decoded blocks go to a `CurveBuilder`, which sums them into bins and scales the
 * result at the end. A stop request ends the byte source, so decoding finishes early and
 * `FromMedia` drops what it got.
 */
#include "media/waveform/Loudness.h"

#include "core/log/Logger.h"
#include "core/util/Paths.h"
#include "media/ffmpeg/FileArgument.h"
#include "platform/ChildProcess.h"

#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

// With samples cut to 16 bits, a bin sums to at most 300 * 32768 = 9,830,400, which fits an
// `int32_t` and converts to `float` exactly. A much larger bin would break both.
constexpr uint32_t FramesPerBin = 300;
constexpr auto PollInterval = std::chrono::milliseconds(5);

class CurveBuilder
{
public:
    // A bin may span calls: a block of 4096 frames closes 13 bins and leaves 196 frames for the
    // next block to complete.
    void Add(std::span<const int32_t> frames, uint32_t bitsPerSample)
    {
        // Whatever their size, samples count by their upper 16 bits.
        const uint32_t unusedBits = 32 - bitsPerSample;
        for (const int32_t frame : frames) {
            // A 24-bit sample of 1,000,000 moves up 8 bits and down 16, giving 3906; an 8-bit
            // sample of 100 becomes 25,600.
            sum += std::abs(frame << unusedBits >> 16);
            if (++framesInBin == FramesPerBin) {
                CloseBin();
            }
        }
    }

    /// A last, shorter bin counts as if silence followed.
    std::vector<float> Finish() &&
    {
        if (framesInBin > 0) {
            CloseBin();
        }
        // Sums serve as well as means, since the division by the peak cancels the bin size: 600,
        // 1200 and 300 become 0.5, 1 and 0.25. An empty or silent curve has a peak of 0 and is
        // left undivided.
        if (const float peak = curve.empty() ? 0.f : std::ranges::max(curve); peak > 0.f) {
            for (float& value : curve) {
                value /= peak;
            }
        }
        curve.shrink_to_fit();
        return std::move(curve);
    }

private:
    void CloseBin()
    {
        curve.push_back(static_cast<float>(sum));
        sum = 0;
        framesInBin = 0;
    }

    std::vector<float> curve;
    int32_t sum = 0;
    uint32_t framesInBin = 0;
};

/// What libFLAC's callbacks share.
struct Decoding
{
    const Loudness::ByteSource& source;
    CurveBuilder builder;
    bool damaged = false;
};

FLAC__StreamDecoderReadStatus OnRead(const FLAC__StreamDecoder*, FLAC__byte* buffer, size_t* size, void* data)
{
    *size = static_cast<Decoding*>(data)->source({buffer, *size});
    // `size` holds the buffer's capacity on entry and the number of bytes delivered on return.
    return *size > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
}

FLAC__StreamDecoderWriteStatus OnFrames(const FLAC__StreamDecoder*, const FLAC__Frame* block,
                                        const FLAC__int32* const* channels, void* data)
{
    // Reads the first channel only, which is why `FromMedia` asks ffmpeg for a single one.
    static_cast<Decoding*>(data)->builder.Add({channels[0], block->header.blocksize}, block->header.bits_per_sample);
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void OnError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data)
{
    // libFLAC can report an error, find the next frame and go on to a successful end, so the flag
    // is needed besides its return values.
    static_cast<Decoding*>(data)->damaged = true;
}

/// Reads a file while a program is still writing it, so that decoding adds next to nothing to the program's time.
class GrowingFile
{
public:
    GrowingFile(fs::path path, Platform::ChildProcess& writer) : path(std::move(path)), writer(writer) {}

    /// Waits for more bytes. Gives 0 once the program has ended and all are read, or on a stop request.
    size_t Read(std::span<uint8_t> buffer, const std::stop_token& stop)
    {
        while (!stop.stop_requested()) {
            // Asked first, or the last bytes could arrive between the read and the question.
            const bool complete = !writer.IsRunning();
            if (const size_t count = ReadAvailable(buffer); count > 0 || complete) {
                return count;
            }
            std::this_thread::sleep_for(PollInterval);
        }
        return 0;
    }

private:
    size_t ReadAvailable(std::span<uint8_t> buffer)
    {
        // Until ffmpeg has created the file, opening fails, the read gives 0 bytes and the next
        // poll tries again.
        if (!file.is_open()) {
            file.open(path, std::ios::binary);
        }
        // A read that reaches the present end sets the stream's end and fail bits; left set, they
        // would block later reads even after the file has grown.
        file.clear();
        return static_cast<size_t>(file.read(reinterpret_cast<char*>(buffer.data()), std::ssize(buffer)).gcount());
    }

    fs::path path;
    Platform::ChildProcess& writer;
    std::ifstream file;
};

/// What an earlier extraction left there must not pass for this one's.
bool MakeRoomFor(const fs::path& file)
{
    if (!Util::CreateDirectories(file.parent_path())) {
        return false;
    }
    std::error_code error;
    fs::remove(file, error);
    if (error) {
        QVX_LOG_ERROR("Failed to remove \"%s\": %s", file.c_str(), error.message().c_str());
    }
    return !error;
}

} // namespace

std::optional<std::vector<float>> Loudness::FromFlac(const ByteSource& source)
{
    // Declared before the decoder, which holds a pointer to it, and so destroyed after it.
    Decoding decoding{source};
    const std::unique_ptr<FLAC__StreamDecoder, decltype(&FLAC__stream_decoder_delete)> decoder(
        FLAC__stream_decoder_new(), FLAC__stream_decoder_delete);
    const bool decoded =
        FLAC__stream_decoder_init_stream(decoder.get(), OnRead, nullptr, nullptr, nullptr, nullptr, OnFrames, nullptr,
                                         OnError, &decoding) == FLAC__STREAM_DECODER_INIT_STATUS_OK &&
        FLAC__stream_decoder_process_until_end_of_metadata(decoder.get()) &&
        FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
    if (!decoded || decoding.damaged) {
        return std::nullopt;
    }
    return std::move(decoding.builder).Finish();
}

std::optional<std::vector<float>> Loudness::FromMedia(const fs::path& ffmpeg, const fs::path& media,
                                                      const fs::path& flacFile, const std::stop_token& stop)
{
    // Must precede the start of ffmpeg, or `GrowingFile` could open the old file and decode that.
    if (!MakeRoomFor(flacFile)) {
        return std::nullopt;
    }
    auto process = Platform::ChildProcess::Start({ffmpeg.string(), "-y", "-loglevel", "quiet", "-i",
                                                  FileArgument(media), "-vn", "-ac", "1", FileArgument(flacFile)});
    if (!process) {
        QVX_LOG_ERROR("Failed to start \"%s\".", ffmpeg.c_str());
        return std::nullopt;
    }

    GrowingFile file(flacFile, *process);
    auto curve = FromFlac([&](std::span<uint8_t> buffer) { return file.Read(buffer, stop); });
    const std::optional<int> exitCode = process->Wait(stop);
    // Checked before the results, so that a stop is not logged as a failure.
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    // An empty `exitCode` also differs from 0. The code counts even when there is a curve, since a
    // file that ffmpeg left short may still decode.
    if (exitCode != 0 || !curve) {
        QVX_LOG_ERROR("Failed to extract the audio of \"%s\".", media.c_str());
        return std::nullopt;
    }
    return curve;
}
