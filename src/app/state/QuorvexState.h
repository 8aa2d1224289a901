#pragma once

#include "core/state/Reflect.h"

#include <string>
#include <vector>

struct RecentFile
{
    /// The project file's name, with its extension.
    std::string name;
    std::string projectPath;

    QVX_REFLECT(name, projectPath);
};

struct QuorvexState
{
    static constexpr const char* TypeName = "QuorvexState";
    static constexpr const char* InstanceName = "Quorvex";
    static constexpr size_t MaxRecentFiles = 5;

    /// The projects saved last, the newest at the end.
    std::vector<RecentFile> recentFiles;
    /// The folder in which file dialogs start.
    std::string lastPath;
    bool showDebugLog = false;
    bool showVideo = true;
    /// Unused, but part of the file.
    bool alwaysShowBookmarkLabels = false;
    bool showHistory = true;
    bool showSimulator = true;
    bool showSpecialFunctions = false;
    bool showWsApi = false;
    bool showChapterManager = false;

    QVX_REFLECT(recentFiles, lastPath, showDebugLog, showVideo, alwaysShowBookmarkLabels, showHistory, showSimulator,
                showSpecialFunctions, showWsApi, showChapterManager);

    // The rest starts afresh in every run.
    struct HeatmapSettings
    {
        int defaultWidth = 2000;
        int defaultHeight = 50;
        std::string defaultPath = "./";
    };
    HeatmapSettings heatmapSettings;
    bool showActionEditor = false;
    bool showStatistics = true;

    /// Makes the file the newest entry, and its only one.
    void AddRecentFile(RecentFile file);
};
