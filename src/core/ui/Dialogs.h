#pragma once

#include "platform/NativeDialogs.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

/// The desktop's dialogs, without holding up the frame. Every function returns at once, and several dialogs may be
/// open together. A callback runs on the main thread in a later frame, when anything may have changed: it must hold
/// values or weak references, never an address or an index. Main thread only, but for MessageBoxAlert.
namespace Util {

/// The chosen paths, absolute. Empty if the user cancelled, or if the dialog could not be shown (the user is told).
using FileDialogResult = std::vector<std::filesystem::path>;
using FileDialogCallback = std::function<void(const FileDialogResult&)>;

/// {"Fonts (*.ttf, *.otf)", {"*.ttf", "*.otf"}}. Without patterns every file is listed.
using FileFilter = Platform::FileFilter;

/// Yes, No or Cancel. Closing the window is Cancel, and so is any failure.
using YesNoCancel = Platform::Answer;

/// `startPath` is a folder or a file; it is ignored if it does not exist.
void OpenFileDialog(std::string title, std::filesystem::path startPath, FileDialogCallback callback,
                    bool multiple = false, FileFilter filter = {});

/// `defaultPath` is ignored if its folder does not exist. The user confirms the choice of an existing file.
void SaveFileDialog(std::string title, std::filesystem::path defaultPath, FileDialogCallback callback,
                    FileFilter filter = {});

/// `startPath` is ignored if it does not exist.
void OpenDirectoryDialog(std::string title, std::filesystem::path startPath, FileDialogCallback callback);

void YesNoCancelDialog(std::string title, std::string message, std::function<void(YesNoCancel)> callback);

/// From any thread.
void MessageBoxAlert(std::string title, std::string message);

/// A dialog counts as open until its callback is queued.
bool IsAnyDialogOpen();

/// Closes every open dialog at once and joins its thread. No callback of an earlier dialog runs afterwards.
void CloseDialogs();

/// Shows a folder in the file manager. A failure is logged.
bool ShowInExplorer(const std::filesystem::path& folder);

/// Shows a web address in the browser. A failure is logged.
bool OpenInBrowser(const std::string& address);

} // namespace Util
