#include "core/util/Format.h"
#include "core/util/Json.h"
#include "funscript/format/FunscriptReader.h"
#include "funscript/script/Funscript.h"
#include "funscript/undo/UndoSystem.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <random>

namespace {

/// A recording: 150 actions a second, at random positions.
FunscriptArray Recording(int64_t count)
{
    std::mt19937 random(1);
    std::vector<FunscriptAction> actions;
    for (int64_t i = 0; i < count; ++i) {
        actions.emplace_back(static_cast<float>(i) / 150.f, static_cast<int>(random() % 101));
    }
    return FunscriptArray(std::move(actions));
}

std::string DocumentText(bool shuffled)
{
    const FunscriptArray recording = Recording(100'000);
    std::vector actions(recording.begin(), recording.end());
    if (shuffled) {
        std::ranges::shuffle(actions, std::mt19937(1));
    }
    std::string text = R"({"actions":[)";
    for (const FunscriptAction& action : actions) {
        text += Util::Format(R"({"at":%.0f,"pos":%d},)", action.at * 1000.0, action.pos);
    }
    text.back() = ']';
    return text + "}";
}

void BareParse(benchmark::State& state, bool shuffled)
{
    const std::string text = DocumentText(shuffled);
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}

void Load(benchmark::State& state, bool shuffled)
{
    const std::string text = DocumentText(shuffled);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FunscriptReader::Deserialize(Util::TryParseJson(text).value()));
    }
}

void SelectAllAnd(benchmark::State& state, void (*operation)(Funscript&))
{
    const FunscriptArray recording = Recording(state.range());
    Funscript script;
    for (auto _ : state) {
        state.PauseTiming();
        script.ClearSelection();
        script.SetActions(recording);
        state.ResumeTiming();
        script.SelectAll();
        operation(script);
    }
}

/// Pastes the selection over the second half of the script and beyond.
void Paste(Funscript& script)
{
    FunscriptArray pasted = script.Selection();
    pasted.Rewrite([offset = pasted.back().at / 2](std::span<FunscriptAction> actions) {
        for (FunscriptAction& action : actions) {
            action.at += offset;
        }
    });
    script.RemoveActionsInInterval(pasted.front().at, pasted.back().at);
    script.AddMultipleActions(pasted);
}

double HeapBytes()
{
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void UndoMemory(benchmark::State& state, bool allSelected)
{
    constexpr int ActionCount = 20'000;
    constexpr int EditCount = 10'000;
    for (auto _ : state) {
        const auto script = std::make_shared<Funscript>(Recording(ActionCount));
        if (allSelected) {
            script->SelectAll();
        }
        const double before = HeapBytes();
        UndoSystem undo;
        std::mt19937 random(1);
        for (int i = 0; i < EditCount; ++i) {
            undo.Snapshot(UndoType::ADD_EDIT_ACTIONS, script);
            script->AddEditAction({script->Actions()[random() % ActionCount].at, i % 101}, 0.001f);
        }
        const double fullCopies = double{EditCount} * ActionCount * sizeof(FunscriptAction);
        state.counters["shareOfFullCopies"] = (HeapBytes() - before) / fullCopies;
    }
}

void BothSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100'000)->Arg(1'000'000);
}

BENCHMARK_CAPTURE(BareParse, sorted, false);
BENCHMARK_CAPTURE(Load, sorted, false);
BENCHMARK_CAPTURE(BareParse, shuffled, true);
BENCHMARK_CAPTURE(Load, shuffled, true);
BENCHMARK_CAPTURE(SelectAllAnd, invert, [](Funscript& script) { script.InvertSelection(); })->Apply(BothSizes);
BENCHMARK_CAPTURE(SelectAllAnd, equalize, [](Funscript& script) { script.EqualizeSelection(); })->Apply(BothSizes);
BENCHMARK_CAPTURE(SelectAllAnd, move, [](Funscript& script) { script.MoveSelectionTime(1, 0); })->Apply(BothSizes);
BENCHMARK_CAPTURE(SelectAllAnd, paste, Paste)->Apply(BothSizes);
BENCHMARK_CAPTURE(SelectAllAnd, midPoints, [](Funscript& script) { script.SelectMidActions(); })->Apply(BothSizes);
BENCHMARK_CAPTURE(UndoMemory, nothingSelected, false);
BENCHMARK_CAPTURE(UndoMemory, allSelected, true);

} // namespace
