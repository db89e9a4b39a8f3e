/*
 * Checks the register table two ways: rows of one kind must not share an address, and a lookup
 * must return the row covering an address, or null in a gap.
 */
#include "RecorderMap.h"

#include <gtest/gtest.h>

namespace {

using RecorderMap::Entry;

TEST(RecorderMap, RowsDoNotOverlapExceptTheSensorTotal) {
    const auto table = RecorderMap::Table();
    for (size_t a = 0; a < table.size(); ++a) {
        for (size_t b = a + 1; b < table.size(); ++b) {
            if (table[a].kind != table[b].kind) continue;
            // Rows are half-open ranges, so touching rows pass: one of 20 registers from 0 and one
            // from 20 give 20 < 0 + 20, which is false.
            const bool overlap = table[a].first < table[b].first + table[b].count &&
                                 table[b].first < table[a].first + table[a].count;
            EXPECT_FALSE(overlap) << table[a].meaning << " / " << table[b].meaning;
        }
    }
}

TEST(RecorderMap, FindsTheRowOfEveryAddressTheProgramSends) {
    EXPECT_STREQ(RecorderMap::Find(Entry::Kind::Holding, 104)->writtenBy, "cmdWriteP(80)");
    EXPECT_EQ(RecorderMap::Find(Entry::Kind::Holding, 149)->first, RecorderMap::kDataLengths);
    EXPECT_EQ(RecorderMap::Find(Entry::Kind::Holding, 0x0A05)->first, 0x0A01);
    EXPECT_EQ(RecorderMap::Find(Entry::Kind::Holding, 0x0A00), nullptr);
    EXPECT_EQ(RecorderMap::Find(Entry::Kind::Holding, 105), nullptr);
    EXPECT_EQ(RecorderMap::Find(Entry::Kind::Coil, 7), nullptr);
    EXPECT_STREQ(RecorderMap::Find(Entry::Kind::Coil, 6)->writtenBy, "cmdWriteEEp(4)");
}

}  // namespace
