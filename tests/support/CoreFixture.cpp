/*
 * Resets the engine's global state around each test and points the globals at the fixture's own
 * fakes.
 */
#include "tests/support/CoreFixture.h"

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"

void ResetCore() {
    Calculator::ResetToLoad();
    Settings_Vars::ResetToLoad();
    Global_Variables::ResetToLoad();
    Settings_Vars::InitSettings();
    Calculator::InitMemory();
}

void CoreTest::SetUp() {
    ResetCore();
    Global_Variables::objCalc = &face;
    Global_Variables::objTape = &tape;
    Global_Variables::objPlatform = &platform;
}

void CoreTest::TearDown() {
    // Runs while the fakes, members of the fixture, are still alive.
    Global_Variables::ResetToLoad();
}
