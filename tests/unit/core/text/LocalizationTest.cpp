/*
 * Checks loading, merging and installing translation files against the process-wide table of
 * texts. A test writes CSV content into the user's folder or into a temporary folder of shipped
 * files, runs the operation, and then looks at the texts, the files on disk and the log. The table
 * and the user's folder outlive a single test, so the fixture resets the one and deletes the
 * other. Bad rows cost only themselves in a load, whereas a row with too few cells makes a merge
 * fail as a whole.
 */
#include "core/text/Localization.h"

#include "core/text/Csv.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

const std::string Columns = "Key,Default,Translation\n";
// The row after the column names is not read as a translation, so tests put INVALID_TR there and
// start their own rows below it.
const std::string Head = Columns + "INVALID_TR,,\n";

class Localization : public testing::Test
{
protected:
    // Runs before the members are destroyed, so `userFolder` is still valid here. Without it,
    // texts and files would leak into the next test.
    ~Localization() override
    {
        QVX_Localization::ResetToDefault();
        fs::remove_all(userFolder);
    }

    // Overwrites the user's file and loads it by its bare name, which LoadCsv looks up in the
    // user's folder.
    bool Load(const std::string& content)
    {
        WriteText(userFile, content);
        return QVX_Localization::LoadCsv("German.csv");
    }

    /// The translation that the user's file has in the row where `key` belongs.
    std::string Stored(Tr key) const { return Csv::Parse(ReadText(userFile)).at(1 + static_cast<size_t>(key)).at(2); }

    // Returns the path of the shipped file, whose existence afterwards tells whether it was taken
    // over (gone) or left behind.
    fs::path Ship(const std::string& content)
    {
        const fs::path file = shipped.Write("German.csv", content);
        QVX_Localization::MoveShippedTranslations(shipped.Path());
        return file;
    }

    const fs::path userFolder = QVX_Localization::EnsureFolder();
    const fs::path userFile = userFolder / "German.csv";
    TempFolder shipped;
    LogCapture log;
};

TEST_F(Localization, LoadsTheSoundRowsAndSkipsTheRestSilently)
{
    // The UNDO row stands directly below the column names and is therefore skipped. For EDIT the
    // last text that is not blank wins, so the empty third row does not erase "Bearbeiten". Cell
    // text is trimmed, but a padded key or a fourth cell invalidates the row.
    ASSERT_TRUE(Load(Columns + "UNDO,,first row\n"
                               "FILE,ignored,\" \tDatei\r\n\"\n"
                               "EDIT,,earlier\nEDIT,,Bearbeiten\nEDIT,,\n"
                               "CUT,,   \n"
                               "COPY,,four,cells\n"
                               "\n"
                               " PASTE,,padded key\n"
                               "NO_SUCH_KEY,,text\n"));

    EXPECT_EQ(TrLabel(Tr::FILE, "ID"), "Datei###ID");
    EXPECT_STREQ(TrText(Tr::EDIT), "Bearbeiten");
    EXPECT_STREQ(TrText(Tr::UNDO), "Undo");
    EXPECT_STREQ(TrText(Tr::CUT), "Cut");
    EXPECT_STREQ(TrText(Tr::COPY), "Copy");
    EXPECT_STREQ(TrText(Tr::PASTE), "Paste");
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Localization, ALoadOrAResetReplacesTheWholeTable)
{
    ASSERT_TRUE(Load(Head + "FILE,,Datei"));
    // This file has no FILE row, so FILE must fall back to its built-in text instead of keeping
    // "Datei" from the first load.
    ASSERT_TRUE(Load(Head + "EDIT,,Bearbeiten"));
    EXPECT_STREQ(TrText(Tr::FILE), "File");

    QVX_Localization::ResetToDefault();
    EXPECT_STREQ(TrText(Tr::EDIT), "Edit");
}

TEST_F(Localization, AFailedLoadKeepsTheCurrentTexts)
{
    ASSERT_TRUE(Load(Head + "FILE,,Datei"));

    EXPECT_FALSE(Load(""));
    EXPECT_FALSE(Load(Columns));
    // The first row below the column names has two cells instead of three, which fails the load
    // before "Fichier" can take effect.
    EXPECT_FALSE(Load(Columns + "INVALID_TR,\nFILE,,Fichier"));
    EXPECT_FALSE(QVX_Localization::LoadCsv("Missing.csv"));

    EXPECT_STREQ(TrText(Tr::FILE), "Datei");
    const std::string mismatch = "Translation column count mismatch.";
    EXPECT_THAT(log.Errors(), ElementsAre(mismatch, mismatch, mismatch, HasSubstr("Missing.csv")));
}

TEST_F(Localization, RefusesAFormatWithOtherConversions)
{
    // The last entry is built with an explicit length of 3, because the embedded zero would
    // otherwise end the string after the percent sign.
    const std::string refused[] = {"%s",  "none", "%d %d", "%d%n",   "%*d",
                                   "%ld", "%%d",  "%d %",  "%d % s", std::string("%\0d", 3)};
    for (const std::string& text : refused) {
        const LogCapture warned;
        // A refused format does not fail the load: the row falls back to the built-in text with a
        // warning, and the FILE row next to it still applies.
        ASSERT_TRUE(Load(Head + "MIN_INT_FMT,," + text + "\nFILE,,Datei"));
        EXPECT_EQ(TrFormat(Tr::MIN_INT_FMT, 5), "Min: 5") << text;
        EXPECT_STREQ(TrText(Tr::FILE), "Datei");
        EXPECT_THAT(warned.Warnings(), ElementsAre(HasSubstr("MIN_INT_FMT"))) << text;
    }

    // Only one argument is passed to these formats, so "%s%s" would read one that does not exist.
    // A single "%s" is accepted below even though the built-in text does not print the argument.
    ASSERT_TRUE(Load(Head + "SHOW_WINDOW,,%s%s\nOPEN_DIRECTORY,,%n"));
    EXPECT_EQ(TrFormat(Tr::SHOW_WINDOW, "Core"), "Show window");
    EXPECT_EQ(TrFormat(Tr::OPEN_DIRECTORY, "Core"), "Open directory");

    ASSERT_TRUE(Load(Head + "SHOW_WINDOW,,Show %s\nOPEN_DIRECTORY,,Open 100%%"));
    EXPECT_EQ(TrFormat(Tr::SHOW_WINDOW, "Core"), "Show Core");
    EXPECT_EQ(TrFormat(Tr::OPEN_DIRECTORY, "Core"), "Open 100%");
}

TEST_F(Localization, AcceptsAPercentSignWhereItIsHarmless)
{
    // The second text is fetched with TrText, not used as a format, so its bare "%l" is kept as it
    // stands.
    ASSERT_TRUE(Load(Head + "MIN_INT_FMT,,ab %d%%\nACTION_REDUCE_PLAYBACK_SPEED,,10%langsamer"));

    EXPECT_EQ(TrFormat(Tr::MIN_INT_FMT, 5), "ab 5%");
    EXPECT_STREQ(TrText(Tr::ACTION_REDUCE_PLAYBACK_SPEED), "10%langsamer");
}

TEST_F(Localization, MergesIntoACompleteFileInWhichTheFirstInputWins)
{
    const fs::path first = shipped.Write("first.csv", Head + "FILE,,Datei\nEDIT,,\nCOPY,, Kopieren ,fourth\n");
    // Used here mainly to write the second input. For FILE "Datei" from the first input beats
    // "Akte"; EDIT is empty there, so the second input fills it.
    ASSERT_TRUE(Load(Head + "FILE,,Akte\nEDIT,,\"\"\"a\"\"\nb\"\nNO_SUCH_KEY,,text\nABOUT,,Info"));

    ASSERT_TRUE(QVX_Localization::MergeCsv(first, userFile, userFile));

    const std::string merged = ReadText(userFile);
    EXPECT_THAT(merged, StartsWith("\"Key (do not touch)\",Default,Translation\r\n"
                                   "INVALID_TR,\"%%this should not be displayed%%\",\r\n"
                                   "ABOUT,Info,Info\r\n"
                                   "LATEST_RELEASE,\"Latest release\",\r\n"));
    // One row for the column names plus one per key, so NO_SUCH_KEY is dropped and untranslated
    // keys are still listed.
    EXPECT_EQ(Csv::Parse(merged).size(), 1 + QVX_DefaultStrings::Default.size());
    EXPECT_EQ(Stored(Tr::FILE), "Datei");
    EXPECT_EQ(Stored(Tr::EDIT), "\"a\"\nb");
    EXPECT_EQ(Stored(Tr::COPY), " Kopieren ");
}

TEST_F(Localization, AFailedMergeWritesNothing)
{
    const fs::path sound = shipped.Write("sound.csv", Head);
    const fs::path shortRow = shipped.Write("short.csv", Head + "FILE,Datei\nEDIT,,Bearbeiten\n");

    EXPECT_FALSE(QVX_Localization::MergeCsv(shortRow, sound, userFile));
    EXPECT_FALSE(QVX_Localization::MergeCsv(sound, shortRow, userFile));
    // After the short rows in either position come a missing input and, at the end, an output in a
    // folder that does not exist. The user's file was not there before and must not appear.
    EXPECT_FALSE(QVX_Localization::MergeCsv(sound, shipped / "missing.csv", userFile));
    EXPECT_FALSE(fs::exists(userFile));
    EXPECT_FALSE(QVX_Localization::MergeCsv(sound, sound, shipped / "missing/out.csv"));
}

TEST_F(Localization, MovesTheShippedTranslationsToTheUsersFolder)
{
    const fs::path other = shipped.Write("Notes.CSV", Head);
    WriteText(userFolder / "Zulu.csv", Head);
    WriteText(userFolder / "readme.txt", "");

    // With no user's file yet, the shipped one arrives byte for byte; a merge would have rewritten
    // the column names. "Notes.CSV" stays because its extension is in capitals.
    EXPECT_FALSE(fs::exists(Ship(Head + "FILE,,Datei\n")));

    EXPECT_EQ(ReadText(userFile), Head + "FILE,,Datei\n");
    EXPECT_TRUE(fs::exists(other));
    EXPECT_THAT(QVX_Localization::ListTranslations(), ElementsAre("German.csv", "Zulu.csv"));
}

TEST_F(Localization, AShippedFileThatDoesNotMergeStaysBehind)
{
    WriteText(userFile, Head);

    EXPECT_TRUE(fs::exists(Ship(Head + "FILE,Datei\n")));
    // Shipping the same broken file again must fail again: a failed merge may not be remembered as
    // a version already handled.
    EXPECT_TRUE(fs::exists(Ship(Head + "FILE,Datei\n")));
    EXPECT_EQ(ReadText(userFile), Head);
}

TEST_F(Localization, ABlankLineIsSkippedByAMergeInEitherFile)
{
    WriteText(userFile, Head + "\nEDIT,,Bearbeiten\n\n");

    EXPECT_FALSE(fs::exists(Ship(Head + "\n\nFILE,,Datei\n")));
    EXPECT_EQ(Stored(Tr::FILE), "Datei");
    EXPECT_EQ(Stored(Tr::EDIT), "Bearbeiten");
}

TEST_F(Localization, OnlyANewVersionOfAShippedFileOverridesTheUsersEdits)
{
    Ship(Head + "FILE,,Datei\n");
    const std::string edited = Head + "FILE,,Akte\nEDIT,,Bearbeiten\n";
    WriteText(userFile, edited);

    // The content equals what was shipped before, so the user's "Akte" stands. The changed
    // "Ablage" then overrides FILE but leaves the EDIT row, which it does not contain.
    Ship(Head + "FILE,,Datei\n");
    EXPECT_EQ(ReadText(userFile), edited);

    EXPECT_FALSE(fs::exists(Ship(Head + "FILE,,Ablage\n")));
    EXPECT_EQ(Stored(Tr::FILE), "Ablage");
    EXPECT_EQ(Stored(Tr::EDIT), "Bearbeiten");

    // A version already handled is installed again if the user's file has gone.
    fs::remove(userFile);
    Ship(Head + "FILE,,Ablage\n");
    EXPECT_EQ(ReadText(userFile), Head + "FILE,,Ablage\n");
}

TEST_F(Localization, JapaneseTranslatesEveryKeyWithMatchingConversions)
{
    const std::string japanese = ReadText(SourcePath("data/lang/Japanese.csv"));
    ASSERT_TRUE(Load(japanese));
    EXPECT_THAT(log.Warnings(), IsEmpty());

    // A copy of the key table from which each row takes its key out. An unknown or repeated key
    // yields nothing to extract, and whatever remains at the end has no translation.
    auto untranslated = QVX_DefaultStrings::KeyMapping;
    const std::vector<Csv::Row> rows = Csv::Parse(japanese);
    for (const Csv::Row& row : std::span{rows}.subspan(1)) {
        ASSERT_EQ(row.size(), 3u) << row.front();
        const auto key = untranslated.extract(row[0]);
        ASSERT_TRUE(key) << row[0] << " is unknown, or there twice";
        EXPECT_NE(Util::Trim(row[2]), "") << row[0];
    }
    EXPECT_THAT(untranslated, IsEmpty());
}

} // namespace
