#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

class Project;

/// Saves a copy of the open project once a minute, leaving its own file and its unsaved marks alone.
///
/// A run of the program has one folder for each media file, named by the media and the time of the run's first backup.
/// Only the newest backup stays in it.
class BackupWriter
{
public:
    using Timer = std::chrono::steady_clock;
    using Calendar = std::chrono::system_clock;

    static constexpr std::chrono::seconds Interval{60};

    explicit BackupWriter(std::filesystem::path backupFolder) : folder(std::move(backupFolder)) {}

    /// Puts the next backup a whole interval away, as when a project has been opened.
    void RestartTimer(Timer::time_point now = Timer::now()) { lastBackupTime = now; }
    /// Counts down from 60 in whole seconds.
    int SecondsUntilNext(Timer::time_point now = Timer::now()) const;

    /// Writes a backup when one is due and the project is valid. A failure is logged and keeps the previous backup.
    void Update(Project& project, const std::filesystem::path& mediaPath, Timer::time_point now = Timer::now(),
                Calendar::time_point calendarNow = Calendar::now());

private:
    std::filesystem::path folder;
    Timer::time_point lastBackupTime = Timer::now();
    std::optional<Calendar::time_point> firstBackupOfRun;
};
