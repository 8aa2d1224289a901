#include "platform/ChildProcess.h"
#include "platform/NativeDialogs.h"

#include <iconv.h>

#include <algorithm>
#include <ranges>
#include <string_view>

namespace Platform {
namespace {

constexpr int AcceptedCode = 0;
constexpr int DismissedCode = 1;
constexpr int FailedCode = -1;

/// A file name may hold any byte but '/', so this is all that cannot occur inside a chosen path.
constexpr std::string_view PathSeparator = "//";

/// Our own program around SDL's message box, for systems without zenity. It answers in the same way.
constexpr std::string_view MessageBoxProgram = "quorvex-messagebox";

/// How the user left a dialog.
struct Reply
{
    bool accepted = false;
    std::string output;
};

/// `text` with a '?' for every byte that is not UTF-8, as in a file name: zenity would refuse the whole dialog.
std::string Displayable(std::string text)
{
    const iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
    std::ranges::replace(text, '\0', '?');
    std::string scratch(text.size() * sizeof(char32_t), '\0');
    char* in = text.data();
    char* out = scratch.data();
    size_t inLeft = text.size();
    size_t outLeft = scratch.size();
    while (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
        *in = '?';
    }
    iconv_close(converter);
    return text;
}

/// Name and value in one argument, so that a value that begins with '-' is not taken for an option.
std::string Option(const std::string& name, const std::string& text)
{
    return name + '=' + Displayable(text);
}

/// In a button's label a single underscore would mark the access key.
std::string ButtonLabel(const std::string& text)
{
    std::string label;
    for (const char character : Displayable(text)) {
        label.append(character == '_' ? 2 : 1, character);
    }
    return label;
}

/// Nothing if the program is missing, fails or crashes.
std::optional<Reply> RunDialog(const std::vector<std::string>& arguments, const ChildOptions& options,
                               const std::stop_token& stop)
{
    auto child = ChildProcess::Start(arguments, options);
    const int exitCode = child ? child->Wait(stop).value_or(FailedCode) : FailedCode;
    if (stop.stop_requested()) {
        return Reply{};
    }
    if (exitCode != AcceptedCode && exitCode != DismissedCode) {
        return std::nullopt;
    }
    return Reply{exitCode == AcceptedCode, child->Output()};
}

std::optional<Reply> RunZenity(std::vector<std::string> arguments, const std::stop_token& stop)
{
    arguments.insert(arguments.begin(), "zenity");
    // Under a locale that is not UTF-8, or not installed, zenity would refuse all but ASCII.
    return RunDialog(arguments, {.captureOutput = true, .environment = {"CHARSET=UTF-8"}}, stop);
}

std::optional<Reply> RunMessageBox(const std::string& kind, const std::string& title, const std::string& message,
                                   const std::stop_token& stop)
{
    std::error_code error;
    const auto besideUs = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / MessageBoxProgram;
    const auto program = std::filesystem::exists(besideUs, error) ? besideUs : besideUs.filename();
    // SDL shows the box from a further process, which has to go too.
    return RunDialog({program.string(), kind, Displayable(title), Displayable(message)},
                     {.captureOutput = true, .ownProcessGroup = true}, stop);
}

/// zenity enters a folder only if its path is absolute and ends in '/'.
std::string StartOption(const std::filesystem::path& startPath)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(startPath, error);
    return "--filename=" + (std::filesystem::is_directory(path, error) ? path / "" : path).string();
}

std::string FilterOption(const FileFilter& filter)
{
    std::string text = filter.description;
    std::ranges::replace(text, '|', '/');
    if (!text.empty()) {
        text += " |";
    }
    for (const std::string& pattern : filter.patterns) {
        text += text.empty() ? pattern : ' ' + pattern;
    }
    return Option("--file-filter", text);
}

std::vector<std::string> FileDialogOptions(const FileDialog& dialog)
{
    std::vector<std::string> options{"--file-selection", Option("--title", dialog.title)};
    switch (dialog.kind) {
    case FileDialogKind::Open:
        break;
    case FileDialogKind::OpenSeveral:
        options.insert(options.end(), {"--multiple", Option("--separator", std::string(PathSeparator))});
        break;
    case FileDialogKind::Save:
        options.insert(options.end(), {"--save", "--confirm-overwrite"});
        break;
    case FileDialogKind::Folder:
        options.emplace_back("--directory");
        break;
    }
    if (!dialog.startPath.empty()) {
        options.push_back(StartOption(dialog.startPath));
    }
    if (!dialog.filter.patterns.empty()) {
        options.insert(options.end(), {FilterOption(dialog.filter), FilterOption({.patterns = {"*"}})});
    }
    return options;
}

/// Nothing unless `output` is a line of absolute paths.
std::optional<std::vector<std::filesystem::path>> ParsePaths(std::string_view output, bool several)
{
    if (!output.starts_with('/') || !output.ends_with('\n')) {
        return std::nullopt;
    }
    output.remove_suffix(1);
    if (!several) {
        return std::vector<std::filesystem::path>{output};
    }
    std::vector<std::filesystem::path> paths;
    for (const auto path : std::views::split(output, PathSeparator)) {
        if (!paths.emplace_back(path.begin(), path.end()).is_absolute()) {
            return std::nullopt;
        }
    }
    return paths;
}

/// Yes accepts the dialog. No dismisses it, like Cancel and the close button, but prints its label.
Answer ToAnswer(const Reply& reply, const std::string& noLabel)
{
    if (reply.accepted) {
        return Answer::Yes;
    }
    return reply.output == noLabel + '\n' ? Answer::No : Answer::Cancel;
}

} // namespace

std::optional<std::vector<std::filesystem::path>> ChooseFiles(const FileDialog& dialog, const std::stop_token& stop)
{
    const std::optional<Reply> reply = RunZenity(FileDialogOptions(dialog), stop);
    if (!reply) {
        return std::nullopt;
    }
    if (!reply->accepted) {
        return std::vector<std::filesystem::path>{};
    }
    return ParsePaths(reply->output, dialog.kind == FileDialogKind::OpenSeveral);
}

std::optional<Answer> Ask(const Question& question, const std::stop_token& stop)
{
    const auto& [title, message, yes, no, cancel] = question;
    if (const auto reply = RunZenity({"--question", "--no-markup", Option("--title", title), Option("--text", message),
                                      Option("--ok-label", ButtonLabel(yes)), Option("--extra-button", ButtonLabel(no)),
                                      Option("--cancel-label", ButtonLabel(cancel))},
                                     stop)) {
        return ToAnswer(*reply, ButtonLabel(no));
    }
    if (const auto reply = RunMessageBox("--question", title, message, stop)) {
        return ToAnswer(*reply, "No");
    }
    return std::nullopt;
}

bool Alert(const std::string& title, const std::string& message, const std::stop_token& stop)
{
    return RunZenity({"--info", "--no-markup", Option("--title", title), Option("--text", message)}, stop) ||
           RunMessageBox("--info", title, message, stop);
}

} // namespace Platform
