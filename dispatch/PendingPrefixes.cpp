// The pending prefixes a key can leave in Calculator::LastFn and the prompt
// shown beside the display while each one waits for its next key.
#include <utility>

#include "dispatch/KeyActions.h"

namespace Dispatch::detail {
namespace {
constexpr std::pair<std::string_view, std::string_view> kPrompts[] = {
    {"42", ""},  // f and g have their annunciators instead
    {"43", ""},
    {"44", "STO _"},
    {"45", "RCL _"},
    {"22", "GTO _"},
    {"32", "GSB _"},
    {"22|16", "GTO ___"},
    {"42|4", "X⇄ _"},
    {"42|5", "DSE _"},
    {"42|6", "ISG _"},
    {"42|7", "FIX_"},
    {"42|8", "SCI_"},
    {"42|9", "ENG_"},
    {"42|10", "SOLVE _"},
    {"42|16", "MATRIX _"},
    {"42|20", "∫y,x _"},
    {"42|21", "LBL _"},
    {"42|22", "HYP _"},
    {"42|23", "DIM _"},
    {"42|26", "RESULT _"},
    {"43|4", "SF_"},
    {"43|5", "CF_"},
    {"43|6", "FS?_"},
    {"43|22", "HYP⁻¹ _"},
    {"43|30", "TEST _"},
    {"44|10", "STO÷ _"},
    {"44|20", "STOx _"},
    {"44|30", "STO- _"},
    {"44|40", "STO+ _"},
    {"44|16", "STO MATRIX _"},
    {"44|43", "STO g _"},
    {"45|10", "RCL÷ _"},
    {"45|20", "RCLx _"},
    {"45|30", "RCL- _"},
    {"45|40", "RCL+ _"},
    {"45|16", "RCL MATRIX _"},
    {"45|23", "RCL DIM _"},
    {"45|43", "RCL g _"},
};
}  // namespace

std::string PromptOf(std::string_view pending) {
    for (const auto& [value, prompt] : kPrompts)
        if (value == pending) return std::string(prompt);
    return {};
}
}  // namespace Dispatch::detail
