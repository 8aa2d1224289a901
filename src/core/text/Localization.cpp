#include "core/text/Localization.h"

#include "core/log/Logger.h"
#include "core/text/Csv.h"
#include "core/text/FormatText.h"
#include "core/util/Bytes.h"

#include <optional>

namespace {

constexpr size_t KeyCount = static_cast<size_t>(Tr::MAX_STRING_COUNT);

constexpr size_t KeyColumn = 0;
constexpr size_t TranslationColumn = 2;
constexpr size_t ColumnCount = 3;

/// Inside the user's folder: a copy of each shipped file as it was last moved there.
constexpr const char* MovedFolderName = ".shipped";

/// A text for each key; an empty one is not translated.
using Translation = std::array<std::string, KeyCount>;

Translation loaded;

std::optional<size_t> FindKey(const std::string& name)
{
    const auto entry = QVX_DefaultStrings::KeyMapping.find(name);
    if (entry == QVX_DefaultStrings::KeyMapping.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(entry->second);
}

/// The rows below the header.
std::optional<std::vector<Csv::Row>> ReadCsvDocument(const std::filesystem::path& path)
{
    std::error_code reason;
    const auto bytes = Util::ReadBytes(path, &reason);
    if (!bytes) {
        QVX_LOG_ERROR("Failed to read the translation \"%s\": %s", path.string().c_str(), reason.message().c_str());
        return std::nullopt;
    }
    std::vector<Csv::Row> rows = Csv::Parse(Util::AsText(*bytes));
    if (!rows.empty()) {
        rows.erase(rows.begin());
    }
    return rows;
}

/// These two are formatted with an extension's name, which their built-in texts leave out and a translation may show.
bool TakesAName(size_t key)
{
    return key == static_cast<size_t>(Tr::SHOW_WINDOW) || key == static_cast<size_t>(Tr::OPEN_DIRECTORY);
}

/// A format with other conversions than its callers expect would read arguments that aren't there.
bool CanStandFor(size_t key, const char* text)
{
    const std::vector<std::string_view> conversions = ListConversions(text);
    if (TakesAName(key)) {
        return conversions.empty() || conversions == std::vector<std::string_view>{"%s"};
    }
    const char* builtIn = QVX_DefaultStrings::Default[key];
    return !HasConversions(builtIn) || conversions == ListConversions(builtIn);
}

void ApplyRow(const Csv::Row& row, Translation& translation)
{
    const std::optional<size_t> key = row.size() == ColumnCount ? FindKey(row[KeyColumn]) : std::nullopt;
    if (!key) {
        return;
    }
    std::string text(Util::Trim(row[TranslationColumn]));
    if (text.empty()) {
        return;
    }
    if (!CanStandFor(*key, text.c_str())) {
        QVX_LOG_WARN("The translation of %s is ignored: its conversions differ from those of \"%s\".",
                     row[KeyColumn].c_str(), QVX_DefaultStrings::Default[*key]);
        return;
    }
    translation[*key] = std::move(text);
}

bool IsBlankLine(const Csv::Row& row)
{
    return row.size() == 1 && row.front().empty();
}

/// Unlike a load, a merge takes the texts as they stand and gives up at a short row rather than drop it. A blank line
/// holds no text to lose.
std::optional<Translation> ReadForMerge(const std::filesystem::path& path)
{
    const auto rows = ReadCsvDocument(path);
    if (!rows) {
        return std::nullopt;
    }
    Translation translation;
    for (const Csv::Row& row : *rows) {
        if (IsBlankLine(row)) {
            continue;
        }
        if (row.size() < ColumnCount) {
            return std::nullopt;
        }
        if (const auto key = FindKey(row[KeyColumn])) {
            translation[*key] = row[TranslationColumn];
        }
    }
    return translation;
}

std::vector<std::string> ListCsvFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const std::filesystem::path& entry : Util::ListFolder(folder)) {
        if (entry.extension() == ".csv") {
            names.push_back(entry.filename().string());
        }
    }
    return names;
}

/// Returns whether `target` has had the contents of `shipped`, now or earlier.
bool InstallShipped(const std::filesystem::path& shipped, const std::filesystem::path& target)
{
    const auto contents = Util::ReadBytes(shipped);
    if (!contents) {
        return false;
    }
    const std::filesystem::path record = target.parent_path() / MovedFolderName / target.filename();
    const bool targetExists = Util::FileExists(target);
    if (targetExists && Util::ReadBytes(record) == contents) {
        return true;
    }

    const bool installed =
        targetExists ? QVX_Localization::MergeCsv(shipped, target, target) : !Util::WriteBytes(target, *contents);
    if (installed && Util::CreateDirectories(record.parent_path())) {
        // Without the record the file is merely merged once more.
        Util::WriteBytes(record, *contents);
    }
    return installed;
}

} // namespace

const char* QVX_Localization::Get(Tr key)
{
    const auto index = static_cast<size_t>(key);
    return loaded[index].empty() ? QVX_DefaultStrings::Default[index] : loaded[index].c_str();
}

std::filesystem::path QVX_Localization::EnsureFolder()
{
    std::filesystem::path folder = Util::UserDataPath("lang");
    Util::CreateDirectories(folder);
    return folder;
}

bool QVX_Localization::LoadCsv(const std::string& fileName)
{
    const auto rows = ReadCsvDocument(EnsureFolder() / fileName);
    if (!rows) {
        return false;
    }
    // The first row, that of INVALID_TR, only shows the file's shape.
    if (rows->empty() || rows->front().size() != ColumnCount) {
        QVX_LOG_ERROR("Translation column count mismatch.");
        return false;
    }
    ResetToDefault();
    for (const Csv::Row& row : std::span{*rows}.subspan(1)) {
        ApplyRow(row, loaded);
    }
    return true;
}

void QVX_Localization::ResetToDefault()
{
    loaded = {};
}

bool QVX_Localization::MergeCsv(const std::filesystem::path& first, const std::filesystem::path& second,
                                const std::filesystem::path& out)
{
    const auto preferred = ReadForMerge(first);
    const auto fallback = ReadForMerge(second);
    if (!preferred || !fallback) {
        return false;
    }

    std::vector<Csv::Row> rows(1 + KeyCount);
    rows.front() = {"Key (do not touch)", "Default", "Translation"};
    for (const auto& [name, key] : QVX_DefaultStrings::KeyMapping) {
        const auto index = static_cast<size_t>(key);
        const std::string& text = (*preferred)[index];
        rows[1 + index] = {name, Get(key), text.empty() ? (*fallback)[index] : text};
    }
    return !Util::WriteBytes(out, Util::AsBytes(Csv::Serialize(rows)));
}

void QVX_Localization::MoveShippedTranslations(const std::filesystem::path& shippedFolder)
{
    const std::filesystem::path userFolder = EnsureFolder();
    for (const std::string& name : ListCsvFiles(shippedFolder)) {
        if (InstallShipped(shippedFolder / name, userFolder / name)) {
            std::error_code ignored;
            std::filesystem::remove(shippedFolder / name, ignored);
        }
    }
}

std::vector<std::string> QVX_Localization::ListTranslations()
{
    return ListCsvFiles(EnsureFolder());
}
