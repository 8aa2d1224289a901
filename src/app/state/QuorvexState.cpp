/*
 * Keeps the recent projects unique by path and drops the oldest from the front: with five entries,
 * a sixth path pushes out the first.
 */
#include "app/state/QuorvexState.h"

void QuorvexState::AddRecentFile(RecentFile file)
{
    std::erase_if(recentFiles, [&](const RecentFile& entry) { return entry.projectPath == file.projectPath; });
    recentFiles.push_back(std::move(file));
    if (recentFiles.size() > MaxRecentFiles) {
        recentFiles.erase(recentFiles.begin(), recentFiles.end() - MaxRecentFiles);
    }
}
