#pragma once

#include "core/ui/Dialogs.h"
#include "support/FakePrograms.h"

/// Plays the user of the native dialogs. Say what they will do, open the dialog, then Settle:
///
///     dialogs.Answer(Util::YesNoCancel::No);
///     CloseProject();
///     dialogs.Settle();
///
/// Until it is told otherwise it cancels. It closes what is still open when it goes.
class FakeDialogs
{
public:
    struct Shown
    {
        std::string title;
        std::string message;
        std::string startPath;
        FakePrograms::Arguments arguments;
    };

    FakeDialogs();
    ~FakeDialogs();

    /// For the file and folder dialogs from now on. No path is Cancel.
    void Choose(const Util::FileDialogResult& paths);

    /// For the questions from now on.
    void Answer(Util::YesNoCancel answer);

    /// Delivers the bus's events until no dialog is open and no callback waits, those opened by callbacks included.
    void Settle();

    /// Every dialog so far, alerts too, in their order.
    std::vector<Shown> ShownSoFar() const;

    FakePrograms programs;

private:
    void InstallZenity();

    Util::FileDialogResult chosenPaths;
    Util::YesNoCancel chosenAnswer = Util::YesNoCancel::Cancel;
};
