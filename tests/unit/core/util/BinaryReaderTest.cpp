/*
 * Checks the byte layout of compact sizes in both directions, and that a reader which has failed
 * once stays failed.
 */
#include "core/util/BinaryReader.h"

#include "core/util/BinaryWriter.h"
#include "core/util/Bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(BinaryReader, ReadsEachFormOfTheCompactSizeAsItIsWritten)
{
    // The top two bits of the first byte tell the form: 300 is 0x012C, written as 0x80 | 0x01,
    // 0x2C.
    const std::pair<size_t, Bytes> cases[] = {
        {127, {0x7F}},
        {128, {0x80, 0x80}},
        {300, {0x81, 0x2C}},
        {16383, {0xBF, 0xFF}},
        {16384, {0xC0, 0x00, 0x00, 0x40}},
        {0x3A2B1C0D, {0xFA, 0x2B, 0x0D, 0x1C}},
    };
    for (const auto& [size, bytes] : cases) {
        BinaryWriter writer;
        writer.WriteCompactSize(size);
        EXPECT_EQ(std::move(writer).Take(), bytes);
        EXPECT_EQ(BinaryReader(bytes).ReadCompactSize(), size);
    }
}

TEST(BinaryReader, RefusesACountThatTheRemainingBytesCannotHold)
{
    // Three items of two bytes need six, but only five follow the count.
    const Bytes bytes{3, 1, 0, 2, 0, 3};
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadCount(2), 0u);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Read<uint8_t>(), 0) << "nothing is read after a failure";
}

} // namespace
