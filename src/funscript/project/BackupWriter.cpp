/*
 * Writes a timed copy of the project and then deletes the older copies beside it. `Update` is
 * meant to be called again and again: it returns at once until the interval has passed, then
 * restarts the timer, builds folder and file names from the media's stem and local times, and
 * saves. The steady clock decides when a backup is due, while the calendar clock only supplies
 * names.
 */
#include "funscript/project/BackupWriter.h"

#include "core/log/Logger.h"
#include "core/util/Format.h"
#include "core/util/Paths.h"
#include "funscript/project/Project.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string LocalTimeText(BackupWriter::Calendar::time_point time, const char* format)
{
    const std::time_t seconds = BackupWriter::Calendar::to_time_t(time);
    std::ostringstream text;
    text << std::put_time(std::localtime(&seconds), format);
    return text.str();
}

void RemoveOtherBackups(const fs::path& kept)
{
    for (const fs::path& file : Util::ListFolder(kept.parent_path())) {
        if (file.extension() != ".backup" || file == kept) {
            continue;
        }
        QVX_LOG_INFO("Removing \"%s\"", file.c_str());
        std::error_code error;
        fs::remove(file, error);
        if (error) {
            QVX_LOG_ERROR("%s", error.message().c_str());
        }
    }
}

} // namespace

int BackupWriter::SecondsUntilNext(Timer::time_point now) const
{
    // The elapsed time is rounded down: 0.4 s after a backup 60 are left, and after 59.5 s there
    // is 1.
    const auto left = Interval - std::chrono::floor<std::chrono::seconds>(now - lastBackupTime);
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void BackupWriter::Update(Project& project, const fs::path& mediaPath, Timer::time_point now,
                          Calendar::time_point calendarNow)
{
    if (!project.IsValid() || now - lastBackupTime < Interval) {
        return;
    }
    // Restarted before anything can fail, so a failed attempt is repeated after a whole interval
    // and not on the next call.
    RestartTimer(now);
    if (!firstBackupOfRun) {
        firstBackupOfRun = calendarNow;
    }

    const std::string stem(Util::Trim(Util::FilenameWithoutExtension(mediaPath)));
    const fs::path runFolder = folder / (stem + LocalTimeText(*firstBackupOfRun, "_%Y%m%d_%H%M%S"));
    if (!Util::CreateDirectories(runFolder)) {
        return;
    }
    const fs::path file = runFolder / (stem + LocalTimeText(calendarNow, "_%H-%M-%S.qvxp.backup"));
    QVX_LOG_INFO("Backup at \"%s\"", file.c_str());
    if (!project.Save(file, false).Any()) {
        RemoveOtherBackups(file);
    }
}
