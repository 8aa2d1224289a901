/*
 * Plays the user by installing a shell script as zenity, rewritten whenever the planned choice or
 * answer changes. The script picks its reply by the kind of dialog in its first argument, and the
 * recorded calls are later turned into the list of dialogs shown.
 */
#include "support/FakeDialogs.h"

#include "core/events/EventBus.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

// Paths a and b become 'a'"$separator"'b', a single word whose separator is filled in when the
// script runs.
std::string ChoosingScript(const Util::FileDialogResult& paths)
{
    std::string line;
    for (const std::filesystem::path& path : paths) {
        line += (line.empty() ? "" : "\"$separator\"") + FakePrograms::Quote(path.string());
    }
    return paths.empty() ? "exit 1" : "printf '%s\\n' " + line;
}

// No and Cancel both exit with 1; the printed label of the extra button tells them apart.
std::string AnsweringScript(Util::YesNoCancel answer)
{
    if (answer == Util::YesNoCancel::No) {
        return "printf '%s\\n' \"$extra\"; exit 1";
    }
    return answer == Util::YesNoCancel::Yes ? "exit 0" : "exit 1";
}

std::string ValueOf(const FakePrograms::Arguments& arguments, const std::string& option)
{
    for (const std::string& argument : arguments) {
        if (argument.starts_with(option)) {
            return argument.substr(option.size());
        }
    }
    return {};
}

} // namespace

FakeDialogs::FakeDialogs()
{
    InstallZenity();
}

FakeDialogs::~FakeDialogs()
{
    // Runs before the member programs is destroyed, so the script is still installed while dialogs
    // close.
    Util::CloseDialogs();
}

void FakeDialogs::Choose(const Util::FileDialogResult& paths)
{
    chosenPaths = paths;
    InstallZenity();
}

void FakeDialogs::Answer(Util::YesNoCancel answer)
{
    chosenAnswer = answer;
    InstallZenity();
}

void FakeDialogs::Settle()
{
    const auto settled = [] {
        // Read before the events are processed. The other way round, a dialog that closed in
        // between could leave its result undelivered.
        const bool wasOpen = Util::IsAnyDialogOpen();
        return !QVX_EventBus::Process() && !wasOpen;
    };
    EXPECT_TRUE(WaitUntil(settled)) << "A dialog is still open";
}

std::vector<FakeDialogs::Shown> FakeDialogs::ShownSoFar() const
{
    std::vector<Shown> shown;
    for (const FakePrograms::Arguments& call : programs.Calls("zenity")) {
        shown.push_back({ValueOf(call, "--title="), ValueOf(call, "--text="), ValueOf(call, "--filename="), call});
    }
    return shown;
}

void FakeDialogs::InstallZenity()
{
    // A "for" without a list walks the arguments without consuming them, so $1 is still the kind
    // of dialog afterwards.
    const std::string readOptions = R"(separator='|'
for option; do
    case $option in
    --separator=*) separator=${option#*=} ;;
    --extra-button=*) extra=${option#*=} ;;
    esac
done
)";
    programs.Install("zenity", readOptions + "case $1 in\n--file-selection) " + ChoosingScript(chosenPaths) +
                                   " ;;\n--question) " + AnsweringScript(chosenAnswer) + " ;;\nesac");
}
