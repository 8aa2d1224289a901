/*
 * Checks the binary image of a list of scripts byte by byte, then reads images made by hand. Join
 * and Record build those images from nested pieces, so a test can lengthen, reorder or damage one
 * record and leave the rest intact. The reader mends single values that make no sense but refuses
 * an image whose structure is broken.
 */
#include "funscript/format/ScriptImage.h"

#include "core/util/Bytes.h"
#include "funscript/script/Funscript.h"
#include "support/Actions.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t MaxScripts = 100;

Bytes Join(std::initializer_list<Bytes> pieces)
{
    Bytes joined;
    for (const Bytes& piece : pieces) {
        std::ranges::copy(piece, std::back_inserter(joined));
    }
    return joined;
}

// Puts a four-byte length before the content, and the length counts itself: 8 bytes of content
// give 12. Only its lowest byte is filled, so the content may have at most 251 bytes.
Bytes Record(std::initializer_list<Bytes> content)
{
    const Bytes joined = Join(content);
    return Join({{static_cast<uint8_t>(joined.size() + 4), 0, 0, 0}, joined});
}

const Bytes HalfWayAtOneSecond{0x0C, 0, 0, 0, 0, 0, 0x80, 0x3F, 0x32, 0, 0, 0};

TEST(ScriptImage, IsExactToTheByte)
{
    EXPECT_EQ(ScriptImage::BinarySerialize({std::make_shared<Funscript>()}),
              (Bytes{0x0E, 0, 0, 0, 1, 1, 8, 0, 0, 0, 0, 0, 0, 1}));

    const auto script = std::make_shared<Funscript>(FunscriptArray{{1, 50}}, "p", "tt");
    script->SetEnabled(false);
    EXPECT_EQ(
        ScriptImage::BinarySerialize({std::make_shared<Funscript>(), script}),
        Record({{2, 1}, Record({{0, 0, 0, 1}}), {2}, Record({{1}, HalfWayAtOneSecond, {1, 'p', 2, 't', 't', 0}})}));
}

TEST(ScriptImage, StepsOverLongerRecordsAndAbsentScriptsAndMendsActions)
{
    const Bytes tooHighAtTwoSeconds = Record({{0, 0, 0, 0x40, 0xFF, 0x7F, 3, 4, 0xEE, 0xEE}});
    const Bytes notANumber = Record({{0, 0, 0xC0, 0x7F, 1, 0, 0, 0}});
    const Bytes body =
        Record({{4}, tooHighAtTwoSeconds, HalfWayAtOneSecond, notANumber, HalfWayAtOneSecond, {0, 0, 1, 0xEE}});

    // Lists three scripts: one with a body, one absent, and one that refers back to the first.
    // Reading gives two entries, both the same object.
    const auto scripts = ScriptImage::BinaryDeserialize(Record({{3, 1}, body, {0, 1}}), MaxScripts);
    ASSERT_TRUE(scripts);
    ASSERT_EQ(scripts->size(), 2u);
    EXPECT_EQ(scripts->front(), scripts->back());
    // The action at 2 s came first in the image and the one at 1 s came twice, yet the result is
    // sorted and has no duplicate. The time that is not a number is gone.
    EXPECT_EQ(scripts->front()->Actions(), (FunscriptArray{{1, 50}, {2, 100}}));
    EXPECT_EQ(scripts->front()->Actions().back().tag, 4);
    EXPECT_FALSE(scripts->front()->HasUnsavedEdits());
}

TEST(ScriptImage, RefusesAnyDamageAsAWhole)
{
    const std::pair<const char*, Bytes> cases[] = {
        {"no image", {}},
        {"length beyond the end", {9, 0, 0, 0, 0}},
        {"101 scripts", Record({{101}, Bytes(101, 0)})},
        {"a missing script", Record({{2, 1}, Record({{0, 0, 0, 1}})})},
        {"enabled is 2", Record({{1, 1}, Record({{0, 0, 0, 2}})})},
        {"a billion actions", Record({{1, 1}, Record({{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1}})})},
        {"a short action", Record({{1, 1}, Record({{1}, Record({{0, 0, 0, 0}}), Bytes(6, 0), {1}})})},
        {"a record of length 0", Record({{1, 1, 0, 0, 0, 0, 0, 0, 0, 1}})},
        {"a text beyond its record", Record({{1, 1}, Record({{0, 9, 0, 1}}), Bytes(20, 0)})},
    };
    for (const auto& [damage, image] : cases) {
        EXPECT_FALSE(ScriptImage::BinaryDeserialize(image, MaxScripts)) << damage;
    }
}

TEST(ScriptImage, AStoredPathCanOnlyNameAFunscript)
{
    using namespace std::string_literals;
    // Backslashes become slashes, a missing ending is appended and a NUL becomes an underscore.
    // The s suffix keeps the text behind that NUL, where a plain literal would end.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"..\\scripts\\a.funscript", "../scripts/a.funscript"},
        {"../.bashrc", "../.bashrc.funscript"},
        {"notes.txt\0.funscript"s, "notes.txt_.funscript"},
    };
    for (const auto& [stored, loaded] : cases) {
        const Bytes image = ScriptImage::BinarySerialize({std::make_shared<Funscript>(FunscriptArray(), stored)});
        EXPECT_EQ(ScriptImage::BinaryDeserialize(image, MaxScripts).value().front()->CurrentPath(), loaded);
    }
}

} // namespace
