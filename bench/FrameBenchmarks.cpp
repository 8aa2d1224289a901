// The windows that show a script, drawn without a graphics driver, whose cost would hide their own.

#include "Recording.h"
#include "editor/modes/ScriptingMode.h"
#include "editor/simulator/ScriptSimulator.h"
#include "editor/timeline/ScriptTimeline.h"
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

void Frame(benchmark::State& state)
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
    script.SelectAll();
    VideoPlayer player(VideoPlayerKind::Main);
    UndoSystem undoSystem;
    ScriptSimulator simulator;
    ScriptTimeline timeline;
    ScriptingMode scripting({[&]() -> Project& { return project; }, player, undoSystem, simulator}, timeline);

    bool open = true;
    for (auto _ : state) {
        QVX_EventBus::Process();
        ImGui::NewFrame();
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

BENCHMARK(Frame)->Args({ShortScript, 0})->ArgsProduct({{LongScript}, {0, 50, 100}});

} // namespace
