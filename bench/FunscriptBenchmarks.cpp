/*
 * Measures loading a script from JSON, editing a fully selected script, and the memory that undo
 * steps hold. `BareParse` and `Load` take the same text, so the difference between them is roughly
 * what the reader adds to parsing. The edits get a new script and undo history for each pass. The
 * data comes from seeded generators and is the same in each run.
 */
#include "Recording.h"
#include "core/util/Format.h"
#include "core/util/Json.h"
#include "editor/editing/Edits.h"
#include "funscript/format/FunscriptReader.h"
#include "funscript/script/Funscript.h"
#include "funscript/undo/UndoSystem.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <random>

namespace {

std::string DocumentText(bool shuffled)
{
    const FunscriptArray recording = Recording(100'000);
    std::vector actions(recording.begin(), recording.end());
    if (shuffled) {
        std::ranges::shuffle(actions, std::mt19937(1));
    }
    std::string text = R"({"actions":[)";
    for (const FunscriptAction& action : actions) {
        // Times are written as whole milliseconds: the second action, at 1/150 s, becomes 7.
        text += Util::Format(R"({"at":%.0f,"pos":%d},)", action.at * 1000.0, action.pos);
    }
    // Each entry ends in a comma, and the last one becomes the closing bracket. With no actions
    // this would overwrite the opening bracket instead, so the recording must not be empty.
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

void SelectAllAnd(benchmark::State& state, void (*operation)(const EditTarget&))
{
    const FunscriptArray recording = Recording(state.range());
    for (auto _ : state) {
        state.PauseTiming();
        // Created anew in each pass, or an edit would start from the result of the one before.
        // Both are destroyed at the end of the pass, while the clock runs.
        UndoSystem undo;
        const EditTarget target = {std::make_shared<Funscript>(recording), undo, recording.back().at / 2};
        // An undo step takes fresh pages from the system. Left alone, the allocator would spare only the small size
        // that.
        malloc_trim(0);
        state.ResumeTiming();
        target.script->SelectAll();
        operation(target);
    }
}

void Move(const EditTarget& target)
{
    Edits::MoveTime(target, {[](float) { return 1.f; }, 0.f});
}

/// Over the second half of the script and beyond.
void CopyAndPaste(const EditTarget& target)
{
    FunscriptArray clipboard;
    Edits::Copy(*target.script, clipboard);
    Edits::Paste(target, clipboard);
}

// Large blocks are mapped directly by glibc and are missing from `uordblks`, so `hblkhd` is added.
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
        // Taken after the script and its selection exist, so that they do not count as undo
        // memory.
        const double before = HeapBytes();
        UndoSystem undo;
        std::mt19937 random(1);
        for (int i = 0; i < EditCount; ++i) {
            undo.Snapshot(UndoType::ADD_EDIT_ACTIONS, script);
            // The time is that of an existing action, and 0.001 s is far less than the 0.0067 s
            // between neighbours.
            script->AddEditAction({script->Actions()[random() % ActionCount].at, i % 101}, 0.001f);
        }
        // What 10,000 steps would take if each copied all 20,000 actions: room for 200 million.
        // The heap is read while `undo` still holds its steps.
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
BENCHMARK_CAPTURE(SelectAllAnd, invert, Edits::Invert)->Apply(BothSizes);
BENCHMARK_CAPTURE(SelectAllAnd, equalize, Edits::Equalize)->Apply(BothSizes);
BENCHMARK_CAPTURE(SelectAllAnd, move, Move)->Apply(BothSizes);
BENCHMARK_CAPTURE(SelectAllAnd, paste, CopyAndPaste)->Apply(BothSizes);
BENCHMARK_CAPTURE(SelectAllAnd, midPoints, Edits::SelectMiddlePoints)->Apply(BothSizes);
BENCHMARK_CAPTURE(UndoMemory, nothingSelected, false);
BENCHMARK_CAPTURE(UndoMemory, allSelected, true);

} // namespace
