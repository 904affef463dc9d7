#pragma once
// Application-wide variables shared by the engine, the panels and the shell.
#include <cstdint>
#include <string>

#include "engine/Platform.h"

namespace Global_Variables {
// The error channel: an operation that refuses sets bError and its texts.
extern bool bError;
extern std::string errTitle;
extern std::string errMsg;

extern bool bPrint;      // tape printing is on
extern bool bOFF;        // calculator switched off
extern bool bWinTape;    // tape panel shown
extern bool bWinMem;     // memory-view panel shown
extern bool buUpEvent;   // the pressed key finishes its work on release
extern std::string angMode;  // "DEG", "RAD" or "GRAD"
extern double scrScale;

// Colours as 0xRRGGBB.
extern std::uint32_t colorBkgnd;
extern std::uint32_t colorDsp;
extern std::uint32_t colorFrm;

extern FaceInterface* objCalc;
extern TapeInterface* objTape;
extern PlatformInterface* objPlatform;

extern std::string AppFolder;
extern const std::string appName;
extern const std::string appWebPage;

// Puts every variable back to its value at program start (the panels back
// to the do-nothing defaults).
void ResetToLoad();
}  // namespace Global_Variables
