/*
 * Lists step codes as strings, with a bar between fields, so that a loop can go through them.
 * One-field steps and complete pairs are stored whole. Longer steps are stored as a two-field head
 * plus a pointer to a shared parameter list, so a nested loop over heads and their parameters
 * yields them. No pair appears both as a complete step and as a head.
 */
#pragma once
// Every kind of step the dispatcher runs, with the parameters each takes.
#include <string>
#include <vector>

namespace StepKinds {
inline const std::vector<std::string> kLabels = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                          ".0", ".1", ".5", ".9", "11", "12", "13", "14", "15", "25"};
// The dotted entries are a sample: .3 is here but .1 is not.
inline const std::vector<std::string> kRegisters = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                             ".0", ".3", ".9", "24", "25", "11", "12", "13", "14", "15"};
inline const std::vector<std::string> kMatrices = {"11", "12", "13", "14", "15", "24", "25"};
// Includes 25, so an entry is not always a single character.
inline const std::vector<std::string> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "25"};

// 42 to 45 are absent because in these tables they only occur inside longer steps.
inline const std::vector<std::string> kOneField = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                            "11", "12", "13", "14", "15", "16", "20", "23", "24", "25",
                                            "26", "30", "31", "33", "34", "36", "40", "48", "49"};
inline const std::vector<std::string> kShifted = {
    "42|0", "42|1", "42|2", "42|3", "42|25", "42|30", "42|31", "42|32", "42|34", "42|36", "42|40",
    "42|44", "42|48", "42|49", "43|0", "43|1", "43|2", "43|3", "43|7", "43|8", "43|9", "43|10",
    "43|11", "43|12", "43|13", "43|14", "43|15", "43|16", "43|20", "43|23", "43|24", "43|25",
    "43|26", "43|32", "43|33", "43|34", "43|35", "43|36", "43|40", "43|44", "43|48", "43|49",
    "44|26", "44|36", "45|26", "45|36", "45|49"};

// Three-field heads with the parameters they take.
struct Head {
    const char* head;
    // Points to a list above, so an entry added there reaches every head sharing it.
    const std::vector<std::string>* params;
};
// The first entry covers 20 steps, one per kRegisters element, such as 42|4 with .3.
inline const std::vector<Head> kHeads = {
    {"42|4", &kRegisters},  {"42|5", &kRegisters},  {"42|6", &kRegisters},  {"42|7", &kDigits},
    {"42|8", &kDigits},     {"42|9", &kDigits},     {"42|10", &kLabels},    {"42|16", &kDigits},
    {"42|20", &kLabels},    {"42|21", &kLabels},    {"42|22", &kMatrices},  {"42|23", &kMatrices},
    {"42|26", &kMatrices},  {"43|4", &kDigits},     {"43|5", &kDigits},     {"43|6", &kDigits},
    {"43|22", &kMatrices},  {"43|30", &kDigits},    {"44|10", &kRegisters}, {"44|16", &kMatrices},
    {"44|20", &kRegisters}, {"44|30", &kRegisters}, {"44|40", &kRegisters}, {"44|43", &kMatrices},
    {"45|10", &kRegisters}, {"45|16", &kMatrices},  {"45|20", &kRegisters}, {"45|23", &kMatrices},
    {"45|30", &kRegisters}, {"45|40", &kRegisters}, {"45|43", &kMatrices},  {"U|44", &kMatrices},
    {"U|45", &kMatrices}};

}  // namespace StepKinds
