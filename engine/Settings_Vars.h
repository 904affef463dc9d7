#pragma once
// The user's settings, with their factory values from InitSettings.
#include <cstdint>
#include <map>
#include <string>

namespace Settings_Vars {
extern bool bClickSnd;
extern bool bEffSnd;
extern bool bFast;
extern bool bHilight;
extern bool bOnKeyQuit;
extern bool bPrgIns;
extern bool bSpeak;
extern bool bTrace;
extern std::string decSep;   // "." or ","
extern std::string thSep;    // always the other of the two
extern std::string fixMode;  // "FIX", "SCI", "ENG" or "ALL"
extern std::int64_t nDecs;   // 0..15
extern std::int64_t nDigits; // 10..16
extern std::int64_t iClickVol;
extern std::int64_t iEffVol;
extern std::int64_t iDspBrth;
// Typed character code -> key index 0..38.
extern std::map<std::int64_t, std::int64_t> keyAsciiEquiv;

// The factory values (bTrace is left as it is).
void InitSettings();
// The map InitSettings installs.
std::map<std::int64_t, std::int64_t> DefaultKeyMap();
// Every setting back to its value at program start.
void ResetToLoad();
}  // namespace Settings_Vars
