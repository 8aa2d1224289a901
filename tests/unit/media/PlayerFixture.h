#pragma once

#include "core/util/Bytes.h"
#include "core/util/Format.h"
#include "core/util/Paths.h"
#include "media/player/MpvLibrary.h"
#include "media/player/VideoPlayer.h"
#include "support/GlContext.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <glad/gl.h>
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

/// A video of 96 by 16 pixels whose frames show their number, modulo `Period`, as binary bars.
struct NumberedVideo
{
    static constexpr int Period = 1200;
    static constexpr int BarWidth = 8;

    std::string name = "video.mp4";
    int rateNumerator = 25;
    int rateDenominator = 1;
    /// It lasts at least this long, and a whole number of periods.
    double seconds = 1;
    /// Further arguments for ffmpeg, after the video's input.
    std::vector<std::string> extras;

    double Fps() const { return static_cast<double>(rateNumerator) / rateDenominator; }
    int Periods() const { return static_cast<int>(std::ceil(seconds * Fps() / Period)); }
    int FrameCount() const { return Periods() * Period; }
};

/// The main player on the real libmpv, without a screen or a sound card.
class PlayerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteText(Util::UserDataPath("mpv.conf"), "ao=null\n");
        ASSERT_TRUE(LoadMpvLibrary());
        ASSERT_TRUE(player.Init(false));
    }

    static void Ffmpeg(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"ffmpeg", "-loglevel", "error", "-y"});
        RunProgram(arguments);
    }

    /// Encodes one period and repeats it, so that hours take a second.
    std::filesystem::path Make(const NumberedVideo& video) const
    {
        const std::string period = folder / "period.mp4";
        const std::string bars = Util::Format("color=s=12x2:r=%d/%d,format=gray,geq='255*mod(floor(N/2^X),2)',"
                                              "scale=96:16:flags=neighbor,format=yuv420p",
                                              video.rateNumerator, video.rateDenominator);
        Ffmpeg({"-f", "lavfi", "-i", bars, "-frames:v", std::to_string(video.Period), "-g", "50", "-threads", "1",
                "-c:v", video.name.ends_with(".webm") ? "libvpx-vp9" : "libx264", "-deadline", "realtime", period});

        std::vector<std::string> arguments = {"-stream_loop", std::to_string(video.Periods() - 1), "-i", period};
        arguments.insert(arguments.end(), video.extras.begin(), video.extras.end());
        arguments.insert(arguments.end(), {"-c:v", "copy", folder / video.name});
        Ffmpeg(arguments);
        return folder / video.name;
    }

    template <typename Condition>
    [[nodiscard]] bool UpdateUntil(Condition condition)
    {
        return WaitUntil([&] {
            player.Update();
            player.NotifySwap();
            return condition();
        });
    }

    void Settle()
    {
        ASSERT_TRUE(UpdateUntil([this] { return player.IsSettled(); }));
    }

    void Open(const std::filesystem::path& file)
    {
        player.OpenVideo(file);
        Settle();
    }

    /// The red of each pixel of the player's texture, row by row from the top.
    Bytes ShownRed() const
    {
        Bytes red(static_cast<size_t>(player.VideoWidth() * player.VideoHeight()));
        glBindTexture(GL_TEXTURE_2D, player.FrameTexture()->Name());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, red.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
        return red;
    }

    /// The number in the player's texture, once it has caught up.
    int ShownFrame()
    {
        Settle();
        const Bytes red = ShownRed();
        constexpr int Bar = NumberedVideo::BarWidth;
        int number = 0;
        for (int bit = 0; bit < player.VideoWidth() / Bar; ++bit) {
            number |= (red[static_cast<size_t>(bit * Bar + Bar / 2)] > 127 ? 1 : 0) << bit;
        }
        return number;
    }

    TempFolder folder;
    GlContext gl;
    VideoPlayer player{VideoPlayerKind::Main};
};
