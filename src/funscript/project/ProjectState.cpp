/*
 * Normalises the stored media path with the rules of `ProjectPaths`.
 */
#include "funscript/project/ProjectState.h"

#include "funscript/project/ProjectPaths.h"

void ProjectState::Sanitize()
{
    relativeMediaPath = ProjectPaths::FromStored(std::move(relativeMediaPath));
}
