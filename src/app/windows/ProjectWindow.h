#pragma once

#include "funscript/project/Project.h"

/// Draws, while `*open` is set, the modal that tells of the project and lets the user choose each script's file.
void ShowProjectWindow(const ProjectLookup& project, bool* open);
