// Opening, saving and closing projects, and the questions that keep work from being lost on the way.

#include "app/QuorvexApp.h"
#include "app/windows/Alerts.h"
#include "core/ui/FontAtlasBuilder.h"
#include "core/util/Paths.h"
#include "funscript/project/ProjectPaths.h"

namespace fs = std::filesystem;

// The command line wins over the list of recent files. If the path can't be made absolute, it is
// tried as given; with neither source, no file is opened.
void QuorvexApp::OpenFirstFile(int argc, char** argv)
{
    if (argc > 1) {
        std::error_code error;
        const fs::path absolute = fs::absolute(argv[1], error);
        OpenFile(error ? fs::path(argv[1]) : absolute);
    } else if (!State().recentFiles.empty() && !State().recentFiles.back().projectPath.empty()) {
        OpenFile(State().recentFiles.back().projectPath);
    }
}

void QuorvexApp::ChooseFileToOpen()
{
    Util::OpenFileDialog(TrText(Tr::GENERIC_OPEN), State().lastPath, [this](const Util::FileDialogResult& paths) {
        if (!paths.empty()) {
            OpenFile(paths.front());
        }
    });
}

void QuorvexApp::OpenFile(const fs::path& file)
{
    if (!Util::FileExists(file)) {
        Util::MessageBoxAlert(TrText(Tr::FILE_NOT_FOUND), Problems(Tr::COULDNT_FIND_FILE, file.string()).Text());
        return;
    }
    // The project beside a script or a video holds the newer work. The answer "Yes" may be what creates it.
    CloseWithoutSavingDialog([this, file] {
        // For "clip.mp4" this looks for a file "clip" with the project extension in the same
        // folder. The lambda holds its own copy of the path, since it may run long after
        // `OpenFile` has returned.
        const fs::path projectFile = fs::path(file).replace_extension(ProjectPaths::ProjectExtension);
        LoadFile(Util::FileExists(projectFile) ? projectFile : file);
    });
}

// Closes the old project first, so unsaved edits must have been dealt with before the call. The
// extension picks the loader, and anything that is neither a project nor a script is imported as
// media. If that fails, the fresh, empty project stays.
void QuorvexApp::LoadFile(const fs::path& file)
{
    CloseProject();
    const fs::path extension = file.extension();
    const FunscriptMetadata& defaults = metadataEditor.Template();
    const bool opened = extension == ProjectPaths::ProjectExtension  ? project->Load(file)
                        : extension == ProjectPaths::ScriptExtension ? project->ImportFromFunscript(file)
                                                                     : project->ImportFromMedia(file, defaults);
    // A project can open and still report an error, for example when only part of it was readable.
    // The title of the message tells the two cases apart.
    if (!project->ErrorText().empty()) {
        Util::MessageBoxAlert(TrText(opened ? Tr::OPENED_IN_PART : Tr::OPEN_FAILED), project->ErrorText());
    }
    if (opened) {
        InitProject();
    }
}

void QuorvexApp::InitProject()
{
    // The exchange stands on the left of `&&`, so the nudge is used up even when the preference
    // keeps the editor closed.
    if (std::exchange(project->State().nudgeMetadata, false) && Preferences().showMetaOnNew) {
        metadataEditorOpen = true;
    }
    if (const fs::path media = MediaPath(); Util::FileExists(media)) {
        OpenMedia(media);
    } else {
        PickDifferentMedia();
    }
    RefreshTitle();
    RememberFolderOf(project->Path());
    backups.RestartTimer();
    QVX_EventBus::Enqueue<ProjectLoadedEvent>();
}

// Replaces the project object rather than emptying it, so references into the old one end here.
// Components that ask `currentProject` get the new one. The pending restore is dropped too, or the
// next media could inherit it.
void QuorvexApp::CloseProject()
{
    // A text field that kept the keyboard would write its text into the next project.
    ui.AbandonEditing();
    project = std::make_unique<Project>();
    player.CloseVideo();
    positionRestorePending = false;
    SetActiveScript(0);
}

bool QuorvexApp::SaveProject()
{
    // Without its media the player stands at 0, which is not where the user left off.
    if (player.VideoLoaded() && !positionRestorePending) {
        // While a restore is pending, the player hasn't reached the saved position yet. With 95 s
        // stored, a save during loading would otherwise overwrite it with the player's momentary
        // time.
        project->State().lastPlayerPosition = static_cast<float>(player.CurrentTime());
    }
    if (!Alerts::Report(Tr::SAVE_FAILED, project->Save())) {
        return false;
    }
    State().AddRecentFile({project->Path().filename().string(), project->Path().string()});
    return true;
}

void QuorvexApp::AutoBackup()
{
    backups.Update(*project, player.VideoPath());
}

void QuorvexApp::AskAboutUnsavedEdits(const UnsavedEditsQuestion& question)
{
    if (!project->HasUnsavedEdits()) {
        question.proceed();
        return;
    }
    // The question is copied, because the caller's object may be gone when the answer comes. The
    // id is taken now, to be compared with the project open at that time.
    const auto onAnswer = [this, question, askedAbout = project->Id()](Util::YesNoCancel answer) {
        if (answer == Util::YesNoCancel::Cancel) {
            return;
        }
        // The dialog doesn't block the editor, and an answer about one project says nothing about the next.
        if (project->Id() != askedAbout) {
            AskAboutUnsavedEdits(question);
        } else if (answer == Util::YesNoCancel::No || question.save()) {
            // After "No" the save is never called; after "Yes" it must return true. A failed save
            // thus leaves the project open with its edits.
            question.proceed();
        }
    };
    Util::YesNoCancelDialog(TrText(question.title), TrText(question.text), onAnswer);
}

void QuorvexApp::CloseWithoutSavingDialog(std::function<void()> continuation)
{
    AskAboutUnsavedEdits({
        .title = Tr::PROJECT_HAS_UNSAVED_EDITS,
        .text = Tr::CLOSE_WITHOUT_SAVING_MSG,
        .save = [this] { return Alerts::Report(Tr::SAVE_FAILED, project->Save()); },
        .proceed = std::move(continuation),
    });
}

void QuorvexApp::RequestExit()
{
    AskAboutUnsavedEdits({
        .title = Tr::UNSAVED_CHANGES,
        .text = Tr::UNSAVED_CHANGES_MSG,
        .save = [this] { return SaveProject(); },
        .proceed = [this] { frameFlags.exitRequested = true; },
    });
}

fs::path QuorvexApp::MediaPath() const
{
    return project->MakePathAbsolute(project->State().relativeMediaPath);
}

void QuorvexApp::OpenMedia(const std::filesystem::path& path)
{
    player.OpenVideo(path);
    // `OnDurationChange` clears this and seeks. Until then `SaveProject` leaves the stored
    // position untouched.
    positionRestorePending = true;
}

void QuorvexApp::PickDifferentMedia()
{
    if (!project->IsValid()) {
        return;
    }
    const auto useMedia = [this](const fs::path& media) {
        if (Util::FileExists(media)) {
            // The path is stored relative to the project, and `MediaPath` turns it back into an
            // absolute one for the player.
            project->State().relativeMediaPath = project->MakePathRelative(media).string();
            QVX_FontAtlasBuilder::AddText(project->State().relativeMediaPath);
            OpenMedia(MediaPath());
        }
    };
    Util::OpenFileDialog(TrText(Tr::PICK_DIFFERENT_MEDIA), MediaPath(), ForThisProject(useMedia));
}

Util::FileDialogCallback QuorvexApp::ForThisProject(std::function<void(const fs::path&)> use)
{
    // The project's id is captured when the dialog is opened, not when it answers. An empty list
    // of paths calls nothing.
    return [this, use = std::move(use), askedFor = project->Id()](const Util::FileDialogResult& paths) {
        if (project->Id() == askedFor) {
            std::ranges::for_each(paths, use);
        }
    };
}

void QuorvexApp::RememberFolderOf(const fs::path& file)
{
    State().lastPath = fs::path(file).remove_filename().string();
}
