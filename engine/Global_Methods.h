#pragma once
// Shared procedures of the calculator: value texts, numeric utilities,
// sounds and the error report.
#include <cstdint>
#include <string>

#include "engine/RegStruct.h"

namespace Global_Methods {
// --- Value texts -----------------------------------------------------------
// Signed text of a number in the current display format.
std::string Display(double x);
// Magnitude texts of a value >= 0 in each format.
std::string FormatFIX(double x);
std::string FormatSCI(double x);
std::string FormatENG(double x);
std::string FormatALL(double x);
// Text of a value cell for the display, the tape and the memory view.
std::string DspReg(RegStruct r);
// Exchange text of a number, independent of every setting.
std::string xStr(double x);
// Exchange text of a value cell: tag|re|im.
std::string toUTF8(RegStruct r);

// --- Numeric utilities -----------------------------------------------------
double divideBy(double a, double b);
double raiseTo(double a, double b);
double intPart(double x);
double fracPart(double x);
double hypFn(double x, const std::string& name);
double roundTo(double x, std::int64_t n);
double sqRoot(double x);

// Truncates toward zero into an integer, saturating at the ends of the
// range; NaN gives 0. Every double-to-integer conversion goes through it.
std::int64_t toInt64(double x);

// --- Sounds and errors -----------------------------------------------------
// 0 click, 1 click release, 2..6 effects, anything else the error sound.
void PlaySound(std::int64_t type);
// Raises an error: sets bError with the title and the message that
// ShowErrorMessage reports.
void RaiseError(const std::string& title, const std::string& msg);
// Reports the pending error (tape, speech, stop dialog) and clears bError.
void ShowErrorMessage();
}  // namespace Global_Methods
