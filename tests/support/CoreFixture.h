#pragma once
// Every core test starts from the calculator as the application opens it:
// values at load, the start-up zeroing, the factory settings and a memory
// reset, with recording fakes installed for the face, tape and platform.
#include <gtest/gtest.h>

#include "tests/support/Fakes.h"

// Puts the whole core state back to its start-up values.
void ResetCore();

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingFace face;
    RecordingTape tape;
    RecordingPlatform platform;
};
