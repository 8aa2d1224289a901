// The windows that show a script, drawn without a graphics driver, whose cost would hide their own.

#include "Recording.h"
#include "editor/modes/ScriptingMode.h"
#include "editor/simulator/ScriptSimulator.h"
#include "editor/timeline/ScriptTimeline.h"
#include "editor/timeline/TimelineEdits.h"
#include "editor/windows/StatisticsWindow.h"
#include "funscript/undo/UndoSystem.h"
#include "media/player/VideoPlayer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t LongScript = 700'000;
constexpr int64_t ShortScript = 1'000;

/// The same `ShortScript` actions around time 0, where a player without media stands, whatever comes before and after.
FunscriptArray AroundThePlayhead(int64_t count, int64_t percentBefore)
{
    const FunscriptArray pattern = Recording(ShortScript);
    const int64_t first = -(count - ShortScript) * percentBefore / 100 - ShortScript / 2;
    std::vector<FunscriptAction> actions;
    for (int64_t index = first; index < first + count; ++index) {
        const int position = pattern[static_cast<size_t>(std::abs(index) % ShortScript)].pos;
        actions.emplace_back(static_cast<float>(index) / RecordedActionsPerSecond, position);
    }
    return FunscriptArray(std::move(actions));
}

/// What happens to the script in each frame.
using Edit = void (*)(const std::shared_ptr<Funscript>& script, UndoSystem& undoSystem, int64_t frame);

void Watch(const std::shared_ptr<Funscript>& script, UndoSystem&, int64_t frame)
{
    if (frame == 0) {
        script->SelectAll();
    }
}

/// Takes back what the frame before has added, so that the lane does not fill up. That doubles the cost of the edit.
void Record(const std::shared_ptr<Funscript>& script, UndoSystem&, int64_t)
{
    constexpr FunscriptAction Recorded(0.003f, 50);
    script->RemoveAction(Recorded);
    script->AddAction(Recorded);
}

void Drag(const std::shared_ptr<Funscript>& script, UndoSystem& undoSystem, int64_t frame)
{
    if (frame == 0) {
        script->SetSelection({*script->Actions().GetClosestAction(0.f)});
    }
    TimelineEdits::Move({{frame % 2 == 0 ? 0.003f : 0.01f, 50}, script, false}, undoSystem);
}

void Frame(benchmark::State& state, Edit edit)
{
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {1920.f, 1080.f};
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.Fonts->Build();

    Project project;
    Funscript& script = *project.ActiveScript();
    script.SetActions(AroundThePlayhead(state.range(0), state.range(1)));
    VideoPlayer player(VideoPlayerKind::Main);
    UndoSystem undoSystem;
    ScriptSimulator simulator;
    ScriptTimeline timeline;
    ScriptingMode scripting({[&]() -> Project& { return project; }, player, undoSystem, simulator}, timeline);

    bool open = true;
    int64_t frame = 0;
    for (auto _ : state) {
        QVX_EventBus::Process();
        ImGui::NewFrame();
        edit(project.ActiveScript(), undoSystem, frame++);
        project.Update();
        simulator.ShowSimulator(&open, &script, 0.f, false);
        scripting.DrawScriptingMode();
        ImGui::SetNextWindowSize({1920.f, 150.f});
        timeline.ShowScriptPositions(player, scripting.Overlay(), project);
        ShowStatisticsWindow(&open, &script, 0.f);
        ImGui::Render();
    }
    state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
    ImGui::DestroyContext();
}

void ShortAndLong(benchmark::internal::Benchmark* run)
{
    run->Args({ShortScript, 0})->ArgsProduct({{LongScript}, {0, 50, 100}});
}

BENCHMARK_CAPTURE(Frame, Watching, Watch)->Apply(ShortAndLong);
BENCHMARK_CAPTURE(Frame, Recording, Record)->Apply(ShortAndLong);
BENCHMARK_CAPTURE(Frame, Dragging, Drag)->Apply(ShortAndLong);

} // namespace
