#pragma once

#include "funscript/project/Project.h"

class QVX_Keybindings;
class UndoSystem;
class VideoPlayer;

/// What extensions can reach of the application. All of it must outlive them: their finalizers may use it too.
struct ExtensionHost
{
    ProjectLookup project;
    UndoSystem& undoSystem;
    const FunscriptArray& clipboard;
    VideoPlayer& player;
    QVX_Keybindings& keybindings;
};
