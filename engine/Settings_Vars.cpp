/*
 * Holds the settings as plain globals with two ways to reset them. InitSettings installs the
 * factory values, including the key map and a few values in Global_Variables; ResetToLoad restores
 * the initial values of this namespace alone. The initializers above and ResetToLoad have to be
 * kept in step by hand.
 */
#include "engine/Settings_Vars.h"

#include "engine/Global_Variables.h"

namespace Settings_Vars {
bool bClickSnd = true;
bool bEffSnd = true;
bool bFast = false;
bool bHilight = true;
bool bOnKeyQuit = false;
bool bPrgIns = true;
bool bSpeak = false;
bool bTrace = false;
std::string decSep = ".";
std::string thSep = ",";
std::string fixMode = "FIX";
std::int64_t nDecs = 4;
std::int64_t nDigits = 10;
std::int64_t iClickVol = 100;
std::int64_t iEffVol = 9;
std::int64_t iDspBrth = 9;
std::map<std::int64_t, std::int64_t> keyAsciiEquiv;

// Each index 0..38 appears exactly once. Codes are case-sensitive: 67 ("C") gives 21, while 99
// ("c") gives 13.
std::map<std::int64_t, std::int64_t> DefaultKeyMap() {
    return {
        {8, 29},   {9, 28},   {13, 30},  {42, 17},  {43, 31},  {45, 24},  {46, 37},  {47, 10},
        {48, 0},   {49, 1},   {50, 2},   {51, 3},   {52, 4},   {53, 5},   {54, 6},   {55, 7},
        {56, 8},   {57, 9},   {66, 26},  {67, 21},  {68, 27},  {69, 23},  {71, 19},  {82, 25},
        {83, 20},  {84, 22},  {95, 16},  {97, 11},  {98, 12},  {99, 13},  {100, 14}, {101, 15},
        {102, 33}, {103, 34}, {113, 32}, {114, 36}, {115, 35}, {116, 18}, {122, 38},
    };
}

void InitSettings() {
    Global_Variables::angMode = "DEG";
    bClickSnd = true;
    bEffSnd = true;
    bFast = false;
    bHilight = true;
    bOnKeyQuit = false;
    bPrgIns = true;
    bSpeak = false;
    decSep = ".";
    fixMode = "FIX";
    iClickVol = 100;
    iDspBrth = 9;
    // The factory volume differs from the 9 used at program start and in ResetToLoad.
    iEffVol = 50;
    nDecs = 4;
    nDigits = 10;
    thSep = ",";
    Global_Variables::bWinTape = false;
    Global_Variables::bWinMem = false;
    keyAsciiEquiv = DefaultKeyMap();
}

void ResetToLoad() {
    bClickSnd = bEffSnd = bHilight = bPrgIns = true;
    bFast = bOnKeyQuit = bSpeak = bTrace = false;
    decSep = ".";
    thSep = ",";
    fixMode = "FIX";
    nDecs = 4;
    nDigits = 10;
    iClickVol = 100;
    iEffVol = 9;
    iDspBrth = 9;
    // Leaves no typed keys mapped until a map is installed again, for instance by InitSettings.
    keyAsciiEquiv.clear();
}
}  // namespace Settings_Vars
