#pragma once

#include "app/menu/MainMenu.h"
#include "app/shell/MainWindow.h"
#include "app/shell/UiContext.h"
#include "app/state/PreferenceState.h"
#include "app/state/QuorvexState.h"
#include "app/windows/PreferencesWindow.h"
#include "core/input/GamepadInput.h"
#include "core/input/Keybindings.h"
#include "core/state/StateManager.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalTask.h"
#include "editor/editing/ControllerSpeed.h"
#include "editor/editing/Direction.h"
#include "editor/metadata/MetadataEditor.h"
#include "editor/modes/ScriptingMode.h"
#include "editor/simulator/ScriptSimulator.h"
#include "editor/special/SpecialFunctions.h"
#include "editor/timeline/ScriptTimeline.h"
#include "editor/timeline/TimelineEvents.h"
#include "editor/windows/ActionEditorWindow.h"
#include "funscript/project/BackupWriter.h"
#include "funscript/project/Project.h"
#include "funscript/undo/UndoSystem.h"
#include "lua/LuaExtensions.h"
#include "media/controls/PlayerControls.h"
#include "media/ffmpeg/FfmpegDownloadDialog.h"
#include "media/player/MpvLibrary.h"
#include "media/player/VideoPlayer.h"
#include "media/view/VideoPlayerWindow.h"
#include "websocket/WebsocketApi.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct EditTarget;
struct ExportClipForChapter;
struct FunscriptActionsChangedEvent;
struct TimeStep;

/// The application: it builds the components, hands each what it needs, and runs them frame by frame. The rules live in
/// the layers below. Each group of functions here has a source file of its own.
class QuorvexApp
{
public:
    // QuorvexApp.cpp: start-up and shutdown

    QuorvexApp();
    QuorvexApp(const QuorvexApp&) = delete;
    QuorvexApp& operator=(const QuorvexApp&) = delete;
    ~QuorvexApp();

    /// Opens the window, and the file that the command line names. A failure is logged.
    [[nodiscard]] bool Init(int argc, char** argv);
    /// Runs frames until the user exits, and gives the exit code.
    int Run();
    void Shutdown();

private:
    friend class MainMenu;

    bool InitWindow();
    bool InitImGui();
    bool InitPlayback();
    void InitComponents();
    void SaveAppState() const;
    std::string WindowTitle() const;
    void RefreshTitle();
    void SetFullscreen(bool on);

    // Frame.cpp

    void ApplyDefaultLayout();
    void RunFrame();
    void PollEvents();
    void BeginFrame();
    void UpdateComponents();
    void DrawWindows();
    void ShowSimulator();
    void ShowMetadataEditor();
    void RefreshHeatmapIfDue();
    void ShowActionEditor();
    void Present();
    void WakeUp();

    // EventHandlers.cpp

    /// Has `handler` called with every event of its class.
    template <typename Event>
    void Listen(void (QuorvexApp::*handler)(const Event&))
    {
        subscriptions.push_back(QVX_EventBus::Subscribe<Event>(std::bind_front(handler, this)));
    }

    void Listen(SDL_EventType type, void (QuorvexApp::*handler)(const SDL_Event&));

    void SubscribeListeners();
    void OnFunscriptActionsChanged(const FunscriptActionsChangedEvent& event);
    void OnDropFile(const SDL_Event& event);
    void OnControllerAxis(const SDL_Event& event);
    void OnVideoLoaded(const VideoLoadedEvent& event);
    void OnDurationChange(const DurationChangeEvent& event);
    void OnPlayPauseChange(const PlayPauseChangeEvent& event);
    void OnFunscriptActionShouldMove(const FunscriptActionShouldMoveEvent& event);
    void OnFunscriptActionClicked(const FunscriptActionClickedEvent& event);
    void OnFunscriptActionShouldCreate(const FunscriptActionShouldCreateEvent& event);
    void OnShouldSetTime(const ShouldSetTimeEvent& event);
    void OnShouldSelectTime(const FunscriptShouldSelectTimeEvent& event);
    void OnShouldChangeActiveScript(const ShouldChangeActiveScriptEvent& event);
    void OnExportClipForChapter(const ExportClipForChapter& event);

    // ProjectWorkflow.cpp

    struct UnsavedEditsQuestion
    {
        Tr title;
        Tr text;
        /// False when it failed, and has told the user why.
        std::function<bool()> save;
        std::function<void()> proceed;
    };

    void OpenFirstFile(int argc, char** argv);
    void ChooseFileToOpen();
    /// Takes a project, a funscript or a media file. The open project stays if the file is missing or the user cancels.
    void OpenFile(const std::filesystem::path& file);
    void LoadFile(const std::filesystem::path& file);
    void InitProject();
    void CloseProject();
    bool SaveProject();
    void AutoBackup();
    /// Proceeds at once without unsaved edits; otherwise after "No", or after "Yes" and a save that succeeded.
    void AskAboutUnsavedEdits(const UnsavedEditsQuestion& question);
    void CloseWithoutSavingDialog(std::function<void()> continuation);
    void RequestExit();
    std::filesystem::path MediaPath() const;
    /// Goes to the project's saved position once the duration is known.
    void OpenMedia(const std::filesystem::path& path);
    void PickDifferentMedia();
    /// A file dialog's callback that uses each chosen path, unless another project has been opened meanwhile.
    Util::FileDialogCallback ForThisProject(std::function<void(const std::filesystem::path&)> use);
    void RememberFolderOf(const std::filesystem::path& file);

    // ScriptFiles.cpp

    void SetActiveScript(size_t index);
    bool IsScriptFileLoaded(const std::filesystem::path& file) const;
    void AddScript(const std::filesystem::path& file);
    void AddShortcutScript(std::string_view channel);
    void AddNewScript();
    void AddExistingScripts();
    void AskToRemoveScript(std::weak_ptr<Funscript> script);
    void QuickExport();
    void ExportCombined2_0();
    void ExportCombined1_1();
    void SaveActiveScriptAs();
    void ExportAll();
    void AskWhereToExportActiveScript(Tr title, const std::filesystem::path& proposal);
    /// Calls `replace` once the user has agreed, while the same project is open.
    void AskToReplace(const std::filesystem::path& file, std::function<void()> replace);

    // Actions.cpp

    void RegisterActions();

    // HeatmapExport.cpp

    void AskWhereToSaveHeatmap(bool withChapters);
    /// With chapters the image is twice as high.
    void SaveHeatmap(const std::filesystem::path& file, int width, int height, bool withChapters);

    // Editing.cpp

    /// Does nothing when there is no active script.
    void EditActiveScript(const std::function<void(const EditTarget&)>& edit);
    TimeStep OverlayStep(Direction direction);
    void Undo();
    void Redo();
    void AddEditAction(int position);
    void RemoveAction();
    void CopySelection();
    void CutSelection();
    void PasteSelection();
    void PasteExact();
    void SelectAll();
    void DeselectAll();
    void SelectAllLeft();
    void SelectAllRight();
    void MarkSelectionEdge();
    void SelectTopPoints();
    void SelectMiddlePoints();
    void SelectBottomPoints();
    void MoveActionsPosition(int offset);
    void MoveActionsTime(Direction direction);
    /// The player follows the moved action.
    void MoveActionsTimeSnapped(Direction direction);
    void MoveActionToCurrentPos();
    void EqualizeActions();
    void InvertActions();
    void IsolateAction();
    void RepeatStroke();

    // Navigation.cpp

    /// Without a time the player stays where it is.
    void SeekTo(std::optional<float> time);
    void GoToAction(Direction direction);
    void GoToActionOfAnyScript(Direction direction);
    void StepFrame(Direction direction);
    void FastStep(Direction direction);
    void SyncTimeWithPlayer();
    void CycleScripts(Direction direction);
    /// These two, like the edits, do nothing while no project is open.
    void CreateChapter();
    void CreateBookmark();
    void SaveFrameAsImage();
    static void ToggleControllerNavigation();

    /// Null when the project holds no script, and while no project is open: the script that then stands in for one is
    /// not on screen, and an edit of it would be asked about and never saved. Keys, menus and the action editor edit
    /// through here; the timeline is not drawn then, and the recording and the extensions, which look the project up
    /// themselves, find no script either.
    std::shared_ptr<Funscript> ActiveScript() const { return project->IsValid() ? project->ActiveScript() : nullptr; }
    QuorvexState& State() const { return stateHandle.Get(); }
    PreferenceState& Preferences() const { return preferenceHandle.Get(); }

    struct FrameFlags
    {
        bool exitRequested = false;
        bool fullscreen = false;
        bool autoBackup = true;
        bool heatmapRefreshRequested = false;
    };

    QVX_AppStateHandle<QuorvexState> stateHandle = QVX_AppStateHandle<QuorvexState>::Register();
    QVX_AppStateHandle<PreferenceState> preferenceHandle = QVX_AppStateHandle<PreferenceState>::Register();
    FrameFlags frameFlags;
    bool idle = false;
    uint32_t lastInputTicks = 0;
    ControllerSpeed controllerSpeed;
    bool positionRestorePending = false;
    double nextHeatmapTime = 0.0;
    bool metadataEditorOpen = false;
    bool projectWindowOpen = false;
    bool metricsWindowOpen = false;
    bool aboutWindowOpen = false;
    /// Outlasts the project, so that actions can be pasted into another.
    FunscriptArray clipboard;

    std::unique_ptr<Project> project = std::make_unique<Project>();
    const ProjectLookup currentProject = [this]() -> Project& { return *project; };
    UndoSystem undoSystem;
    BackupWriter backups;

    // Each of these may use those above it, and is destroyed before them, also after a failed start. Those held by
    // pointer are made by `Init`, since they need SDL, the GL context or the stored states from the outset.
    MainWindow window;
    std::unique_ptr<QVX_GamepadInput> gamepad;
    UiContext ui;
    MpvLibraryOwner mpvLibrary;
    VideoPlayer player{VideoPlayerKind::Main};
    std::unique_ptr<VideoPlayerWindow> playerWindow;
    std::unique_ptr<PlayerControls> playerControls;
    QVX_Keybindings keybindings;
    ScriptTimeline scriptTimeline;
    ScriptSimulator simulator;
    ScriptingMode scripting{{currentProject, player, undoSystem, simulator}, scriptTimeline};
    std::unique_ptr<SpecialFunctions> specialFunctions;
    MetadataEditor metadataEditor;
    ActionEditorWindow actionEditor;
    QVX_ModalTask modalTask;
    FfmpegDownloadDialog ffmpegDownload;
    QVX_PreferencesWindow preferences;
    std::unique_ptr<QVX_LuaExtensions> extensions;
    std::unique_ptr<WebsocketApi> webApi;
    MainMenu mainMenu{*this};
    std::vector<QVX_Subscription> subscriptions;
};
