/*
 * Checks the table that maps key codes to the labels the key fields show: its size, sample entries
 * and codes that must be absent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "settings/KeyLabels.h"

namespace {

TEST(KeyLabelsTest, TableHoldsTheEditorsNamesExactly) {
    const auto table = KeyLabels::AsciiLabelTable();
    // 5 codes share U+2B90, 2 share U+2190, and TAB, LF, FF and ESC make 11; the other 95 match
    // the codes 32 to 126.
    EXPECT_EQ(table.size(), 106u);
    const struct {
        std::int64_t code;
        const char* label;
    } cases[] = {
        {1, "\u2B90"}, {2, "\u2B90"}, {3, "\u2B90"}, {11, "\u2B90"}, {13, "\u2B90"},
        {8, "\u2190"}, {127, "\u2190"}, {9, "TAB"}, {10, "LF"}, {12, "FF"}, {27, "ESC"},
        {32, "SPACE"}, {33, "!"}, {34, "\""}, {65, "A"}, {92, "\\"}, {97, "a"}, {126, "~"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(table.count(c.code)) << c.code;
        EXPECT_EQ(table.at(c.code), c.label) << c.code;
    }
    for (std::int64_t code : {-1, 0, 4, 7, 14, 26, 28, 31, 128, 200, 0x2190})
        EXPECT_FALSE(table.count(code)) << code;
}

}  // namespace
