// The windows that show a script, drawn without a graphics driver, whose cost would hide their own.

#include "Recording.h"
#include "editor/modes/ScriptingMode.h"
#include "editor/simulator/ScriptSimulator.h"
#include "editor/timeline/ScriptTimeline.h"
#include "editor/timeline/TimelineEdits.h"
#include "editor/windows/StatisticsWindow.h"
#include "funscript/undo/UndoSystem.h"
#include "media/player/VideoPlayer.h"

#include <SDL_timer.h>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// At 150 actions a second this is about 78 minutes of script, against less than 7 seconds for
// `ShortScript`. A cost that grows with the whole script and not with the visible part shows when
// the two are compared.
constexpr int64_t LongScript = 700'000;
constexpr int64_t ShortScript = 1'000;

/// The same `ShortScript` actions around time 0, where a player without media stands, whatever comes before and after.
FunscriptArray AroundThePlayhead(int64_t count, int64_t percentBefore)
{
    const FunscriptArray pattern = Recording(ShortScript);
    // The surplus over `ShortScript` is split by the percentage, and half of `ShortScript` is put
    // before 0. With 700'000 actions, 0 percent gives the indices -500 to 699'499, 50 percent
    // -350'000 to 349'999 and 100 percent -699'500 to 499, so -500 to 499 is in each.
    const int64_t first = -(count - ShortScript) * percentBefore / 100 - ShortScript / 2;
    std::vector<FunscriptAction> actions;
    for (int64_t index = first; index < first + count; ++index) {
        // The position follows from the index alone, not from where the script begins, which keeps
        // the middle the same. `abs` is needed because the remainder of a negative index would be
        // negative: -1 takes `pattern[1]`, as 1 does.
        const int position = pattern[static_cast<size_t>(std::abs(index) % ShortScript)].pos;
        actions.emplace_back(static_cast<float>(index) / RecordedActionsPerSecond, position);
    }
    return FunscriptArray(std::move(actions));
}

/// What happens to the script in each frame.
using Edit = void (*)(const std::shared_ptr<Funscript>& script, UndoSystem& undoSystem, int64_t frame);

// The selection is made once, so the later frames measure drawing alone, with everything selected.
void Watch(const std::shared_ptr<Funscript>& script, UndoSystem&, int64_t frame)
{
    if (frame == 0) {
        script->SelectAll();
    }
}

/// Takes back what the frame before has added, so that the lane does not fill up. That doubles the cost of the edit.
void Record(const std::shared_ptr<Funscript>& script, UndoSystem&, int64_t)
{
    // Lies between the actions at 0 and at 1/150 s, about 0.0067, so it meets neither of them.
    constexpr FunscriptAction Recorded(0.003f, 50);
    script->RemoveAction(Recorded);
    script->AddAction(Recorded);
}

void Drag(const std::shared_ptr<Funscript>& script, UndoSystem& undoSystem, int64_t frame)
{
    if (frame == 0) {
        // There is an action at index 0, which is time 0, in each of the scripts, so the result
        // can be dereferenced.
        script->SetSelection({*script->Actions().GetClosestAction(0.f)});
    }
    // The target alternates between two times, or the action would already be where it is dragged.
    // 0.01 s lies beyond the neighbour at 0.0067 s, 0.003 s before it.
    TimelineEdits::Move({{frame % 2 == 0 ? 0.003f : 0.01f, 50}, script, false}, undoSystem);
}

// Holds the ImGui context and the components for one benchmark. `Draw` builds a whole frame and
// leaves its draw data in the context, so the vertices must be counted while this object lives.
class Windows
{
public:
    explicit Windows(FunscriptArray actions)
    {
        // The members are constructed before this line and destroyed after the context, so neither
        // their constructors nor their destructors may need ImGui.
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // No layout is read or written, so one run cannot influence the next.
        io.IniFilename = nullptr;
        io.DisplaySize = {1920.f, 1080.f};
        // With 16-bit indices, ImGui's default, a draw list can pass 65,535 vertices only if the
        // renderer accepts a vertex offset.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        io.Fonts->Build();
        // The mouse rests inside the area that `Draw` gives to the timeline, 820 to 970 from the
        // top, so that the wheel in `ZoomOutFully` reaches it.
        io.AddMousePosEvent(960.f, 900.f);

        script.SetActions(std::move(actions));
    }

    ~Windows() { ImGui::DestroyContext(); }

    void Draw()
    {
        bool open = true;
        QVX_EventBus::Process();
        ImGui::NewFrame();
        timeline.Update();
        project.Update();
        simulator.ShowSimulator(&open, &script, 0.f, false);
        scripting.DrawScriptingMode();
        // Position and size apply to the next window that begins, so nothing may open one between
        // here and the timeline.
        ImGui::SetNextWindowPos({0.f, 820.f});
        ImGui::SetNextWindowSize({1920.f, 150.f});
        timeline.ShowScriptPositions(player, scripting.Overlay(), project);
        ShowStatisticsWindow(&open, &script, 0.f);
        ImGui::Render();
    }

    void ZoomOutFully()
    {
        QVX_SDL_Event event;
        event.sdl.wheel = {.type = SDL_MOUSEWHEEL, .y = -1000};
        // ImGui finds the hovered window among those of earlier frames, so the timeline must have
        // been drawn before the wheel turns.
        Draw();
        Draw();
        QVX_EventBus::Dispatch(event);
        SDL_Delay(200); // The zoom glides.
        Draw();
    }

    Project project;
    // Refers into `project`, and so has to be declared after it.
    Funscript& script = *project.ActiveScript();
    UndoSystem undoSystem;

private:
    VideoPlayer player{VideoPlayerKind::Main};
    ScriptSimulator simulator;
    ScriptTimeline timeline;
    // Declared last because it takes the members above, which are constructed in the order of
    // declaration. The lambda keeps `this`, so the object must not be copied or moved.
    ScriptingMode scripting{{[this]() -> Project& { return project; }, player, undoSystem, simulator}, timeline};
};

void Frame(benchmark::State& state, Edit edit)
{
    Windows windows(AroundThePlayhead(state.range(0), state.range(1)));
    int64_t frame = 0;
    for (auto _ : state) {
        edit(windows.project.ActiveScript(), windows.undoSystem, frame++);
        windows.Draw();
    }
    state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
}

enum class View
{
    Straight,
    Spline,
    PointsOnly,
    Changing ///< Straight, and changed before every frame as by a recording.
};

/// 400 seconds around time 0, with a stroke up and down in each.
FunscriptArray Strokes(int64_t perSecond)
{
    std::vector<FunscriptAction> actions;
    for (int64_t index = -200 * perSecond; index < 200 * perSecond; ++index) {
        const double time = static_cast<double>(index) / static_cast<double>(perSecond);
        // 6.3 is slightly more than two pi, so a stroke takes just under a second and runs between
        // 0 and 100.
        actions.emplace_back(static_cast<float>(time), static_cast<int>(50.0 + 50.0 * std::sin(time * 6.3)));
    }
    return FunscriptArray(std::move(actions));
}

/// The argument is the number of actions a second.
void ZoomedOut(benchmark::State& state, View view)
{
    Windows windows(Strokes(state.range(0)));
    BaseOverlay::ShowLines = view != View::PointsOnly;
    QVX_AppStateHandle<BaseOverlayState>::Register().Get().SplineMode = view == View::Spline;
    windows.script.SelectAll();
    // Draws its frames before the timed loop, so the first, costly ones are not measured.
    windows.ZoomOutFully();
    for (auto _ : state) {
        if (view == View::Changing) {
            windows.script.AddAction({0.f, 50});
        }
        windows.Draw();
    }
    state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
    // The lines and the spline mode are settings shared by the whole process. Left as they are,
    // they would change the benchmarks that run afterwards.
    BaseOverlay::ShowLines = true;
    QVX_StateManager::AppStates().Reset();
}

void ShortAndLong(benchmark::internal::Benchmark* run)
{
    // One short run and three long ones. The short script has no surplus to split, so its
    // percentage has no effect.
    run->Args({ShortScript, 0})->ArgsProduct({{LongScript}, {0, 50, 100}});
}

BENCHMARK_CAPTURE(Frame, Watching, Watch)->Apply(ShortAndLong);
BENCHMARK_CAPTURE(Frame, Recording, Record)->Apply(ShortAndLong);
BENCHMARK_CAPTURE(Frame, Dragging, Drag)->Apply(ShortAndLong);
// Over 400 seconds that makes 60,000 and 600,000 actions.
BENCHMARK_CAPTURE(ZoomedOut, straight, View::Straight)->Arg(150)->Arg(1500);
BENCHMARK_CAPTURE(ZoomedOut, spline, View::Spline)->Arg(150)->Arg(1500);
BENCHMARK_CAPTURE(ZoomedOut, pointsOnly, View::PointsOnly)->Arg(150)->Arg(1500);
BENCHMARK_CAPTURE(ZoomedOut, changing, View::Changing)->Arg(150)->Arg(1500);

} // namespace
