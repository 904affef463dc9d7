/*
 * Checks the mapping from a key's index on the face to its key code, including the -1 given just
 * outside the range 0 to 38.
 */
#include <gtest/gtest.h>

#include "dispatch/Dispatch.h"

TEST(KeyCode, FollowsTheFaceLayout) {
    EXPECT_EQ(Dispatch::KeyCode(0), 0);
    EXPECT_EQ(Dispatch::KeyCode(10), 10);
    EXPECT_EQ(Dispatch::KeyCode(17), 20);
    EXPECT_EQ(Dispatch::KeyCode(22), 25);
    EXPECT_EQ(Dispatch::KeyCode(30), 36);
    EXPECT_EQ(Dispatch::KeyCode(32), 41);
    EXPECT_EQ(Dispatch::KeyCode(37), 48);
    EXPECT_EQ(Dispatch::KeyCode(38), 49);
    EXPECT_EQ(Dispatch::KeyCode(-1), -1);
    EXPECT_EQ(Dispatch::KeyCode(39), -1);
}
