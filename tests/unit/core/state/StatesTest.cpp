/*
 * Checks how reflected structs turn into JSON and back, and how a collection of named, typed
 * states is stored and restored. The Reflect tests work on a struct directly through two small
 * helpers, while the StateCollection tests go through an index that a registration returns. Types
 * have to be in the static state registry before the collection can rebuild them from a stored
 * type name, so the fixture registers them once for the suite. Captured log output is part of the
 * expected result, because unreadable data is reported there while the defaults stay in place.
 */
#include "core/state/StateCollection.h"
#include "core/state/StateMetadataOf.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using nlohmann::json;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

struct Mark
{
    float time = 0.f;

    QVX_REFLECT(time);
};

struct Sample
{
    static constexpr const char* TypeName = "Sample";

    bool flag = true;
    int32_t count = 7;
    uint64_t size = 0;
    float scale = 1.5f;
    std::string name = "default";
    std::vector<std::string> tags;
    std::vector<Mark> marks;
    Bytes data;
    ImColor color = {0.f, 0.f, 0.f, 0.f};
    // Left out of the QVX_REFLECT list below, so it must not show up in the JSON: the first test
    // sets it to 9 and expects no such key.
    int notStored = 0;

    QVX_REFLECT(flag, count, size, scale, name, tags, marks, data, color);
};

struct Other
{
    static constexpr const char* TypeName = "Other";

    int32_t value = 1;

    QVX_REFLECT(value);
};

// With `binary` true, `data` becomes a JSON binary value; with false it becomes a plain array of
// numbers such as [0,255].
json ToJson(const Sample& sample, bool binary = true)
{
    json result;
    QVX_Reflect::WriteJson(sample, result, binary);
    return result;
}

// Reads with the binary flag set whichever way the source was written; the round trip test relies
// on the array form being accepted too.
Sample FromJson(const json& source)
{
    Sample sample;
    QVX_Reflect::ReadJson(sample, source, true);
    return sample;
}

// Builds the stored form of one collection entry. Both arguments are json rather than strings, so
// that a test can also put a number or null where a name or an object belongs.
json Member(const json& typeName, const json& state)
{
    return {{"TypeName", typeName}, {"State", state}};
}

class StateCollection : public testing::Test
{
protected:
    // Runs once before the first test of the suite, since the registry is static and outlives the
    // single fixtures.
    static void SetUpTestSuite()
    {
        QVX_StateRegistry::Add(StateMetadataOf<Sample>());
        QVX_StateRegistry::Add(StateMetadataOf<Other>());
    }

    uint32_t RegisterOther()
    {
        return states.Register("Mine", Other::TypeName, [] { return std::any(Other()); });
    }
    // The reference cast throws std::bad_any_cast if the slot holds another type, so each use also
    // checks that the state is still an `Other`.
    int32_t& ValueAt(uint32_t index) { return std::any_cast<Other&>(states.Value(index)).value; }

    QVX_StateCollection states;
    LogCapture log;
};

} // namespace

TEST(Reflect, WritesEveryKindOfFieldAndReadsItBack)
{
    const Sample sample{false, -3, UINT64_MAX, 0.1f, "é", {"a", "b"}, {{2.5f}}, {0, 255}, {1.f, 0.5f, 0.f, 1.f}, 9};

    // nlohmann::json sorts object keys, which makes the dump comparable as text. The scale shows
    // the float 0.1f widened to double, and the size shows that 64-bit values do not pass through
    // a double.
    EXPECT_EQ(ToJson(sample, false).dump(),
              R"({"color":{"Value":{"w":1.0,"x":1.0,"y":0.5,"z":0.0}},"count":-3,"data":[0,255],"flag":false,)"
              R"("marks":[{"time":2.5}],"name":"é","scale":0.10000000149011612,"size":18446744073709551615,)"
              R"("tags":["a","b"]})");
    EXPECT_EQ(ToJson(sample)["data"], json::binary({0, 255}));
    EXPECT_EQ(ToJson(FromJson(ToJson(sample, true))), ToJson(sample));
    EXPECT_EQ(ToJson(FromJson(ToJson(sample, false))), ToJson(sample));
}

TEST(Reflect, ConvertsWhatItCanAndKeepsTheDefaultWithAWarningOtherwise)
{
    // Marks the cases in which the stored value must be rejected. A discarded value cannot be
    // confused with null, which is itself one of the stored inputs.
    const json keepsDefault(json::value_t::discarded);
    // Numbers convert when the target can hold them: -2.9 is cut to -2, but 1e10 exceeds int32_t,
    // 18446744073709551616.0 is one more than UINT64_MAX, and 1e39 exceeds the float range. A
    // single string becomes a list of one and null an empty list, yet one wrong element rejects
    // the whole list.
    const std::tuple<std::string, json, json> cases[] = {
        {"count", true, 1},
        {"count", -2.9, -2},
        {"count", 1e10, keepsDefault},
        {"count", "3", keepsDefault},
        {"size", 18446744073709551616.0, keepsDefault},
        {"scale", 2, 2.0},
        {"scale", 1e39, keepsDefault},
        {"scale", NAN, keepsDefault},
        {"flag", 0, keepsDefault},
        {"name", nullptr, keepsDefault},
        {"tags", "one", json::array({"one"})},
        {"tags", nullptr, json::array()},
        {"tags", json::array({"one", 2}), keepsDefault},
    };
    for (const auto& [key, stored, read] : cases) {
        SCOPED_TRACE(key + " = " + stored.dump());
        const LogCapture log;
        // Starts from a complete object, so that the replaced field is the only one that can cause
        // a warning. The extra "unknown" key must be ignored without one.
        json source = ToJson({});
        json expected = source;
        source[key] = stored;
        source["unknown"] = 1;
        if (!read.is_discarded()) {
            expected[key] = read;
        }

        EXPECT_EQ(ToJson(FromJson(source)), expected);
        if (read.is_discarded()) {
            EXPECT_THAT(log.Warnings(), ElementsAre("The field \"" + key + "\" was not found."));
        } else {
            EXPECT_THAT(log.Warnings(), IsEmpty());
        }
    }
}

TEST_F(StateCollection, AHandleFollowsReadsAndResetsAndUnknownNamesAreWrittenBack)
{
    EXPECT_TRUE(states.SerializeStateCollection(true).is_null());
    const uint32_t mine = RegisterOther();
    // "Alien" is not registered by this test; its entry has to survive the read and appear again
    // when the collection is written.
    const json stored = {{"Alien", Member("Sample", ToJson({}))}, {"Mine", Member("Other", {{"value", 5}})}};

    states.DeserializeStateCollection(stored, true);
    // Registering a known name again returns the same index and keeps the value that was read, 5,
    // instead of creating a fresh default.
    EXPECT_EQ(RegisterOther(), mine);
    EXPECT_EQ(ValueAt(mine), 5);
    EXPECT_EQ(states.SerializeStateCollection(true), stored);

    states.Reset();
    EXPECT_EQ(ValueAt(mine), 1);
}

TEST_F(StateCollection, AMemberThatCannotBeReadLeavesTheDefaults)
{
    const std::pair<json, std::string> cases[] = {
        {3, R"(Failed to deserialize expected "TypeName")"},
        {Member(5, {{"value", 5}}), R"(Failed to deserialize expected "TypeName")"},
        {Member("Other", nullptr), R"(Failed to deserialize expected "State")"},
        {Member("Gone", {{"value", 5}}), R"(Didn't find state metadata for "Gone")"},
    };
    const uint32_t mine = RegisterOther();
    for (const auto& [member, error] : cases) {
        const LogCapture caseLog;
        // Differs from both the default 1 and the stored 5, so a result of 1 proves that the
        // failed read put the default back rather than leaving the old value.
        ValueAt(mine) = 9;
        states.DeserializeStateCollection({{"Mine", member}}, true);
        EXPECT_EQ(ValueAt(mine), 1);
        EXPECT_THAT(caseLog.Errors(), ElementsAre(error));
    }
}

TEST_F(StateCollection, AnotherTypeUnderAKnownNameGivesTheDefaultsWhicheverComesFirst)
{
    const json stored = {{"Mine", Member("Sample", ToJson({}))}};
    // Covers both orders: here the stored data arrives before the name is registered, and further
    // down it arrives for a registered one. Each order adds one warning, hence the two at the end.
    states.DeserializeStateCollection(stored, true);
    const uint32_t mine = RegisterOther();
    EXPECT_EQ(ValueAt(mine), 1);

    states.DeserializeStateCollection(stored, true);
    EXPECT_EQ(ValueAt(mine), 1);
    EXPECT_THAT(log.Warnings(), AllOf(SizeIs(2), Contains(HasSubstr(R"("Mine" was stored as "Sample")"))));
}
