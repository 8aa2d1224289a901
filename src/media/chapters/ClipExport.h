#pragma once

#include "funscript/project/Project.h"

#include <filesystem>

namespace ClipExport {

/// The chapter's stretch of a script, moved to start at 0, with an action at each end where the script then is.
FunscriptArray CutScript(const Funscript& script, const Chapter& chapter);

/// Writes "CHAPTER_TITLE.funscript" for each script, then has ffmpeg copy the chapter out of the media into
/// "CHAPTER_FILENAME", and waits for it. Files of these names are replaced; whatever the names, all go into `folder`.
/// The clip begins at a key frame, which may lie before the chapter.
Problems ExportClip(const Chapter& chapter, const Project& project, const std::filesystem::path& media,
                    const std::filesystem::path& folder);

} // namespace ClipExport
