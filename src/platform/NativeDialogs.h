#pragma once

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

/// The desktop's own dialogs. Each call blocks until the user has answered and may be made on any thread.
/// A stop request closes the dialog at once, as if it were cancelled. Texts are UTF-8 and are shown as they stand.
namespace Platform {

/// Which files a dialog lists: {"Fonts", {"*.ttf", "*.otf"}}. Without patterns, all of them.
struct FileFilter
{
    std::string description{};
    std::vector<std::string> patterns{};
};

enum class FileDialogKind
{
    Open,
    OpenSeveral,
    /// Asks before it gives the path of a file that exists.
    Save,
    Folder,
};

struct FileDialog
{
    FileDialogKind kind = FileDialogKind::Open;
    std::string title{};
    /// The folder to show or the file to propose. Empty for the dialog's own default.
    std::filesystem::path startPath{};
    FileFilter filter{};
};

/// The chosen paths, absolute; none if the user cancelled. Nothing if the dialog could not be shown.
[[nodiscard]] std::optional<std::vector<std::filesystem::path>> ChooseFiles(const FileDialog& dialog,
                                                                            const std::stop_token& stop);

enum class Answer
{
    Yes,
    No,
    Cancel,
};

struct Question
{
    std::string title;
    std::string message;
    std::string yesLabel;
    std::string noLabel;
    std::string cancelLabel;
};

/// Yes and No only ever come from their buttons; closing the window is Cancel.
/// Nothing if the question could not be shown.
[[nodiscard]] std::optional<Answer> Ask(const Question& question, const std::stop_token& stop);

/// False if the message could not be shown.
[[nodiscard]] bool Alert(const std::string& title, const std::string& message, const std::stop_token& stop);

} // namespace Platform
