#pragma once

#include "editor/modes/ScriptingModeBase.h"
#include "editor/modes/Sticks.h"

#include <vector>

/// Writes an action for every frame while the video plays, from the mouse or a game controller. From play to pause is
/// one undo step.
class RecordingMode final : public ScriptingModeBase
{
public:
    enum class Input
    {
        Mouse,
        Controller
    };

    explicit RecordingMode(ScriptingContext context);

    void DrawModeSettings() override;
    /// The step that was undone may be the take's own, so the rest of the take gets a new one.
    void Undo() override { tracks.clear(); }
    void Update() override;
    void Finish() override;

    /// Another input ends the take, since it may record other scripts.
    void SetInput(Input input);

private:
    enum class Axis
    {
        X,
        Y
    };

    /// A script that is being recorded, and what is written to it.
    struct Track
    {
        std::weak_ptr<Funscript> script;
        Axis axis;
    };

    bool IsRecording() const { return !tracks.empty(); }
    int Position(Axis axis) const;
    std::vector<Track> FindTracks() const;
    bool TracksAreInProject() const;
    void Start();
    void Record();

    void DrawInputCombo();
    void DrawControllerSettings();
    void DrawPositions() const;
    /// Whether it records, and why not, where that is not plain.
    void DrawStatus() const;

    ScriptingContext context;
    Sticks sticks;
    Input inputMode = Input::Mouse;
    bool center = true; ///< A stick at rest is position 50. Otherwise it is 0, and every direction is up.
    bool recordOnPlay = true;
    bool invert = false;
    bool twoAxes = false;

    std::vector<Track> tracks;
    /// A recorded script left the project. Nothing more is recorded until the video has paused, or the take would run
    /// on over whichever script became active.
    bool interrupted = false;

    QVX_Subscription axisSubscription;
};
