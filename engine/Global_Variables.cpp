/*
 * Defines the state shared across the program and gives it its start values. ResetToLoad assigns
 * the same values again by hand, so a changed default has to be changed in both places.
 */
#include "engine/Global_Variables.h"

namespace Global_Variables {
bool bError = false;
std::string errTitle;
std::string errMsg;
bool bPrint = false;
bool bOFF = false;
bool bWinTape = false;
bool bWinMem = false;
bool buUpEvent = false;
std::string angMode = "DEG";
double scrScale = 0.3;
std::uint32_t colorBkgnd = 0;
std::uint32_t colorDsp = 0;
std::uint32_t colorFrm = 0;
// Filled during static initialisation, so the Default functions cannot rely on globals of other
// source files being constructed yet.
FaceInterface* objCalc = Platform::DefaultFace();
TapeInterface* objTape = Platform::DefaultTape();
PlatformInterface* objPlatform = Platform::DefaultPlatform();
std::string AppFolder;
const std::string appName = "Norvik-QX9";
const std::string appWebPage = "https://www.norviksoftware.example/qx9";

void ResetToLoad() {
    bError = false;
    errTitle.clear();
    errMsg.clear();
    bPrint = bOFF = bWinTape = bWinMem = buUpEvent = false;
    angMode = "DEG";
    scrScale = 0.3;
    colorBkgnd = colorDsp = colorFrm = 0;
    objCalc = Platform::DefaultFace();
    objTape = Platform::DefaultTape();
    objPlatform = Platform::DefaultPlatform();
    AppFolder.clear();
}
}  // namespace Global_Variables
