/*
 * Packs a list of scripts into bytes and rebuilds the list from them. The reading functions take
 * the fields in the order in which WriteScript and BinarySerialize put them down, so both sides
 * must change together, and a new field belongs at the end of its record. A helper that meets a
 * bad value marks its reader as failed instead of returning an error. BinaryDeserialize checks for
 * failure once, at the end, and then gives nothing rather than part of a list.
 */
#include "funscript/format/ScriptImage.h"

#include "core/util/BinaryReader.h"
#include "core/util/BinaryWriter.h"
#include "funscript/project/ProjectPaths.h"
#include "funscript/script/Funscript.h"

#include <map>

// The image, each script and each action is a record that states its own length, so a reader steps over fields that a
// later version adds. A script is preceded by a reference number; one that was used before stands for the same script.

namespace {

constexpr size_t MinActionRecordSize = 12;
constexpr size_t AbsentScript = 0;

void WriteScript(BinaryWriter& writer, const Funscript& script)
{
    writer.WriteCompactSize(script.Actions().size());
    for (const FunscriptAction& action : script.Actions()) {
        writer.WriteRecord([&] {
            writer.Write(action.at);
            writer.Write(action.pos);
            writer.Write(action.flags);
            writer.Write(action.tag);
        });
    }
    writer.WriteText(script.CurrentPath());
    writer.WriteText(script.Title());
    writer.Write<uint8_t>(script.IsEnabled());
}

FunscriptArray ReadActions(BinaryReader& reader)
{
    // The whole vector is allocated before the first action is read, so its size rests on the
    // count that ReadCount lets through for this record size.
    std::vector<FunscriptAction> actions(reader.ReadCount(MinActionRecordSize));
    for (FunscriptAction& action : actions) {
        reader.ReadRecord([&](BinaryReader& record) {
            action.at = record.Read<float>();
            // Clamping here keeps a position outside the allowed range from entering a script,
            // whatever the image holds.
            action.pos = FunscriptAction::ClampPosition(record.Read<int16_t>());
            action.flags = record.Read<uint8_t>();
            action.tag = record.Read<uint8_t>();
        });
    }
    return FunscriptArray(std::move(actions));
}

std::shared_ptr<Funscript> ReadScript(BinaryReader& reader)
{
    FunscriptArray actions = ReadActions(reader);
    std::string path = ProjectPaths::ScriptFromStored(reader.ReadText());
    std::string title = reader.ReadText();
    const auto enabled = reader.Read<uint8_t>();
    // Only 0 and 1 are valid. Reading goes on after a failure and still builds a script, which
    // BinaryDeserialize then discards with the rest.
    if (enabled > 1) {
        reader.Fail();
    }
    auto script = std::make_shared<Funscript>(std::move(actions), std::move(path), std::move(title));
    script->SetEnabled(enabled == 1);
    return script;
}

ScriptImage::Scripts ReadScripts(BinaryReader& reader, size_t maxScripts)
{
    const size_t count = reader.ReadCompactSize();
    if (count > maxScripts) {
        reader.Fail();
    }
    ScriptImage::Scripts scripts;
    std::map<size_t, std::shared_ptr<Funscript>> byReference;
    // The test for failure also covers the check above: a count beyond `maxScripts` keeps the loop
    // from being entered at all.
    for (size_t i = 0; i < count && !reader.Failed(); ++i) {
        const size_t reference = reader.ReadCompactSize();
        if (reference == AbsentScript) {
            continue;
        }
        // Indexing the map creates a null pointer for a number not met before, and null means that
        // the script's record follows. A known number has no record and shares the earlier object:
        // references 1, 2, 1 give three entries but two scripts.
        std::shared_ptr<Funscript>& script = byReference[reference];
        if (!script) {
            reader.ReadRecord([&](BinaryReader& body) { script = ReadScript(body); });
        }
        scripts.push_back(script);
    }
    return scripts;
}

} // namespace

std::vector<uint8_t> ScriptImage::BinarySerialize(const Scripts& scripts)
{
    BinaryWriter writer;
    writer.WriteRecord([&] {
        writer.WriteCompactSize(scripts.size());
        size_t reference = AbsentScript;
        for (const auto& script : scripts) {
            // Numbers start at 1, since 0 stands for an absent script. None is used twice, so each
            // entry is followed by its record, even when the list holds one script twice. The
            // pointers must not be null.
            writer.WriteCompactSize(++reference);
            writer.WriteRecord([&] { WriteScript(writer, *script); });
        }
    });
    return std::move(writer).Take();
}

std::optional<ScriptImage::Scripts> ScriptImage::BinaryDeserialize(std::span<const uint8_t> image, size_t maxScripts)
{
    Scripts scripts;
    BinaryReader reader(image);
    reader.ReadRecord([&](BinaryReader& content) { scripts = ReadScripts(content, maxScripts); });
    return reader.Failed() ? std::nullopt : std::optional(std::move(scripts));
}
