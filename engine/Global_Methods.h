#pragma once
// Shared procedures of the calculator: value texts, numeric utilities,
// sounds and the error report.
#include <cstdint>
#include <string>

#include "engine/RegStruct.h"

namespace Global_Methods {
// --- Value texts -----------------------------------------------------------
// The settings a number's text is formatted under. It refers to the
// settings it was made of and lives no longer than they do.
struct NumberFormat {
    const std::string& fixMode;
    const std::string& decSep;
    const std::string& thSep;
    std::int64_t nDecs;
    std::int64_t nDigits;
};
// The display settings of the moment.
NumberFormat CurrentFormat();

// Whether the display calls x an overflow: its exponent, once rounded to
// the digit budget, beyond 99 (an infinity is one by itself); under the
// current settings, or under f.
bool Overflows(double x);
bool Overflows(double x, const NumberFormat& f);
// What formatting x under the current settings decides besides its text:
// flag 9 set on an overflow, otherwise an unknown format mended to FIX.
void NumberTextEffects(double x);
// Signed text of a number under the format f, an unknown display format
// read as FIX; it changes nothing.
std::string NumberText(double x, const NumberFormat& f);
// Signed text of a number in the current display format, with its effects
// (NumberTextEffects).
std::string Display(double x);
// Magnitude texts of a value >= 0 in each format.
std::string FormatFIX(double x, const NumberFormat& f = CurrentFormat());
std::string FormatSCI(double x, const NumberFormat& f = CurrentFormat());
std::string FormatENG(double x, const NumberFormat& f = CurrentFormat());
std::string FormatALL(double x, const NumberFormat& f = CurrentFormat());
// Text of a value cell for the display, the tape and the memory view.
std::string DspReg(RegStruct r);
// Exchange text of a number, independent of every setting: the fewest
// digits (17 at most) that read back as the same double.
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
// Raises the error and shows it at once.
void ShowError(const std::string& title, const std::string& msg);
}  // namespace Global_Methods
