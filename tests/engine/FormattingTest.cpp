#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramSupport.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

using Global_Methods::Display;
using Global_Methods::DspReg;
using Global_Methods::toUTF8;
using Global_Methods::xStr;

namespace {
const double kInf = std::numeric_limits<double>::infinity();

struct FormatRow {
    double x;
    const char* fix;
    const char* sci;
    const char* eng;
    const char* all;
};

// Factory settings: 10 digits, 4 decimals, "." and ",".
const std::vector<FormatRow> kFactoryRows = {
    {0.0, "+0.0000", "+0.0000E+00", "+0.0000E+00", "+0."},
    {2.5, "+2.5000", "+2.5000E+00", "+2.5000E+00", "+2.5"},
    {-2.5, "-2.5000", "-2.5000E+00", "-2.5000E+00", "-2.5"},
    {1234.5678, "+1,234.5678", "+1.2346E+03", "+1.2346E+03", "+1,234.5678"},
    {12345.678, "+12,345.6780", "+1.2346E+04", "+12.346E+03", "+12,345.678"},
    {1.23456789123e8, "+123,456,789.1", "+1.2346E+08", "+123.46E+06", "+123,456,789.1"},
    {1.0 / 3.0, "+0.3333", "+3.3333E-01", "+333.33E-03", "+0.3333"},
    {0.000123, "+0.0001", "+1.2300E-04", "+123.00E-06", "+0.0001"},
    {0.00001, "+1.0000E-05", "+1.0000E-05", "+10.000E-06", "+1.0000E-05"},
    {1e10, "+1.0000E+10", "+1.0000E+10", "+10.000E+09", "+1.0000E+10"},
    {1.5e-50, "+1.5000E-50", "+1.5000E-50", "+15.000E-51", "+1.5000E-50"},
    {-1e-120, "-0.0000", "-0.0000E+00", "-0.0000E+00", "-0."},
    // Rounds to 10 digits below E+100, so no overflow; rounded to 5 digits
    // its exponent would pass 99, so the digits are cut.
    {9.999999999e99, "+9.9999E+99", "+9.9999E+99", "+9.9999E+99", "+9.9999E+99"},
    {-9.999999999e99, "-9.9999E+99", "-9.9999E+99", "-9.9999E+99", "-9.9999E+99"},
    {9.99996e99, "+9.9999E+99", "+9.9999E+99", "+9.9999E+99", "+9.9999E+99"},
    {9.99994e99, "+9.9999E+99", "+9.9999E+99", "+9.9999E+99", "+9.9999E+99"},
    {9.99996e98, "+1.0000E+99", "+1.0000E+99", "+1.0000E+99", "+1.0000E+99"},
    {9.99996e97, "+1.0000E+98", "+1.0000E+98", "+100.00E+96", "+1.0000E+98"},
    {-0.0, "+0.0000", "+0.0000E+00", "+0.0000E+00", "+0."},
};

class FormattingTest : public CoreTest {
protected:
    static std::string in(const char* mode, double x) {
        Settings_Vars::fixMode = mode;
        return Display(x);
    }
    static void checkFactoryTable() {
        for (const FormatRow& r : kFactoryRows) {
            SCOPED_TRACE(r.x);
            EXPECT_EQ(in("FIX", r.x), r.fix);
            EXPECT_EQ(in("SCI", r.x), r.sci);
            EXPECT_EQ(in("ENG", r.x), r.eng);
            EXPECT_EQ(in("ALL", r.x), r.all);
            EXPECT_FALSE(Calculator::bFlag[9]);
        }
    }
};

TEST_F(FormattingTest, FactorySettingsTable) {
    checkFactoryTable();
}

TEST_F(FormattingTest, OverflowShowsNinesInEveryFormatAndSetsFlag9) {
    for (const char* mode : {"FIX", "SCI", "ENG", "ALL"}) {
        SCOPED_TRACE(mode);
        Calculator::bFlag[9] = false;
        EXPECT_EQ(in(mode, 9.99999999999e99), "+9.999999E+99");
        EXPECT_TRUE(Calculator::bFlag[9]);
        EXPECT_EQ(in(mode, -1e200), "-9.999999E+99");
    }
    Settings_Vars::nDigits = 16;
    EXPECT_EQ(in("FIX", 1e100), "+9.999999999999E+99");
}

// No text carries an exponent above 99: where rounding to the shown
// digits would reach E+100 they are cut, whatever the decimals and digits.
TEST_F(FormattingTest, NoExponentAboveNinetyNine) {
    const struct {
        int digits, decimals;
        const char* mode;
        double x;
        const char* text;
    } cases[] = {
        {10, 0, "SCI", 9.999999999e99, "+9.E+99"},
        {10, 0, "ENG", 9.999999999e99, "+9.E+99"},
        {10, 2, "ENG", 9.999999999e99, "+9.99E+99"},
        {10, 8, "SCI", 9.999999999e99, "+9.99999999E+99"},
        {10, 9, "FIX", 9.999999999e99, "+9.999999999E+99"},
        {10, 15, "SCI", 9.999999999e99, "+9.999999999000000E+99"},
        {16, 4, "FIX", 9.999999999999999e99, "+9.9999E+99"},
        {16, 11, "ENG", 9.999999999999999e99, "+9.99999999999E+99"},
        {12, 4, "SCI", 9.9999999999e99, "+9.9999E+99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.digits) + "/" + std::to_string(c.decimals));
        Settings_Vars::nDigits = c.digits;
        Settings_Vars::nDecs = c.decimals;
        Calculator::bFlag[9] = false;
        EXPECT_EQ(in(c.mode, c.x), c.text);
        EXPECT_FALSE(Calculator::bFlag[9]);
    }
    // At or above 1e100 it is the overflow, as before.
    Settings_Vars::nDigits = 10;
    Settings_Vars::nDecs = 4;
    EXPECT_EQ(in("SCI", 1e100), "+9.999999E+99");
    EXPECT_TRUE(Calculator::bFlag[9]);
}

TEST_F(FormattingTest, InfinityIsAnOverflowWithItsSign) {
    EXPECT_EQ(in("FIX", kInf), "+9.999999E+99");
    EXPECT_TRUE(Calculator::bFlag[9]);
    EXPECT_EQ(in("ENG", -kInf), "-9.999999E+99");
}

TEST_F(FormattingTest, NotANumberShowsErrorWithoutOverflow) {
    for (const char* mode : {"FIX", "SCI", "ENG", "ALL"}) {
        EXPECT_EQ(in(mode, std::nan("")), "+Error");
        EXPECT_EQ(in(mode, -std::nan("")), "+Error");
    }
    EXPECT_FALSE(Calculator::bFlag[9]);
}

TEST_F(FormattingTest, UnknownFormatIsRepairedToFix) {
    EXPECT_EQ(in("XYZ", 2.5), "+2.5000");
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
}

struct CaseRow {
    const char* mode;
    std::int64_t digits;
    std::int64_t decs;
    const char* decSep;
    double x;
    const char* text;
};

const std::vector<CaseRow> kFurtherRows = {
    {"FIX", 10, 0, ".", 2.5, "+3."},  // raised before rounding, so halves go up
    {"FIX", 10, 0, ".", 0.5, "+5.E-01"},
    {"FIX", 12, 2, ".", 1234.5678, "+1,234.57"},
    {"FIX", 12, 2, ".", 9999999999.4, "+9,999,999,999.40"},
    {"FIX", 10, 4, ".", 9999999999.4, "+9,999,999,999."},
    {"FIX", 10, 4, ",", 1234.5678, "+1.234,5678"},
    {"ENG", 16, 15, ".", 1.0, "+1.00000000000E+00"},
    {"ENG", 10, 0, ".", 12.0, "+10.E+00"},
    {"ENG", 10, 4, ".", 9.99996, "+10.000E+00"},
    {"ENG", 10, 4, ",", 1234567.0, "+1,2346E+06"},
    {"SCI", 10, 0, ".", 0.5, "+5.E-01"},
    {"SCI", 10, 15, ".", 1.0 / 3.0, "+3.333333333333333E-01"},
    {"SCI", 10, 4, ",", -1234.5678, "-1,2346E+03"},
    {"ALL", 10, 4, ",", 1234.5678, "+1.234,5678"},
    {"ALL", 16, 15, ".", 0.1, "+0.1"},
    {"ALL", 10, 9, ".", 1.0 / 3.0, "+0.333333333"},
    {"ALL", 10, 0, ".", 2.5, "+3."},
    {"FIX", 16, 15, ".", 1234567.25, "+1,234,567.250000000"},
    // Just below the 10-digit limit the 11-digit snap rounds the integer
    // part up to eleven digits: no decimals are left, and none is lost.
    {"FIX", 10, 4, ".", 9999999999.99, "+10,000,000,000."},
    // Rounding that carries into a new leading digit.
    {"FIX", 10, 4, ".", 9.99996, "+10.0000"},
    {"SCI", 10, 4, ".", 9.99995, "+1.0000E+01"},
    {"ALL", 10, 4, ".", 0.99999, "+1."},
    {"ALL", 10, 4, ".", 999999.99999, "+1,000,000."},
    // A half goes up in every format, by the digits the value was keyed with.
    {"SCI", 10, 1, ".", 0.125, "+1.3E-01"},
    {"SCI", 10, 4, ".", 1.00005, "+1.0001E+00"},
    {"ENG", 10, 4, ".", 2.00005e4, "+20.001E+03"},
    {"ALL", 10, 2, ".", 2.675, "+2.68"},
};

TEST_F(FormattingTest, FurtherCases) {
    for (const CaseRow& r : kFurtherRows) {
        SCOPED_TRACE(std::string(r.mode) + " " + std::to_string(r.digits) + "/" + std::to_string(r.decs) + " " + r.text);
        Settings_Vars::nDigits = r.digits;
        Settings_Vars::nDecs = r.decs;
        Settings_Vars::decSep = r.decSep;
        Settings_Vars::thSep = std::string(r.decSep) == "," ? "." : ",";
        EXPECT_EQ(in(r.mode, r.x), r.text);
    }
}

// A text made under a format given apart from the settings (a display line
// due earlier) follows that format alone and changes nothing: not the
// settings, not flag 9, not even an unknown format, which reads as FIX.
TEST_F(FormattingTest, AGivenFormatIsTheOneUsedAndNothingChanges) {
    const std::string comma = ",", point = ".";
    for (const CaseRow& r : kFurtherRows) {
        SCOPED_TRACE(std::string(r.mode) + " " + std::to_string(r.digits) + "/" + std::to_string(r.decs) + " " + r.text);
        const std::string mode = r.mode;
        const bool commaDec = std::string(r.decSep) == ",";
        const Global_Methods::NumberFormat f{mode, commaDec ? comma : point, commaDec ? point : comma, r.decs,
                                             r.digits};
        EXPECT_EQ(Global_Methods::NumberText(r.x, f), r.text);
    }
    const std::string odd = "odd";
    const Global_Methods::NumberFormat unknown{odd, point, comma, 2, 12};
    EXPECT_EQ(Global_Methods::NumberText(1e100, unknown), "+9.99999999E+99");
    EXPECT_EQ(Global_Methods::NumberText(1234.5678, unknown), "+1,234.57");
    EXPECT_FALSE(Calculator::bFlag[9]);
    EXPECT_EQ(std::make_tuple(Settings_Vars::fixMode, Settings_Vars::nDigits, Settings_Vars::nDecs,
                              Settings_Vars::decSep, Settings_Vars::thSep),
              std::make_tuple(std::string("FIX"), std::int64_t{10}, std::int64_t{4}, point, comma));
}

TEST_F(FormattingTest, UnderflowKeepsTheSign) {
    EXPECT_EQ(in("FIX", -1e-100), "-0.0000");
    EXPECT_EQ(in("FIX", 9.9999999999e-100), "+1.0000E-99");  // rounds up into range
    EXPECT_EQ(in("SCI", 5e-324), "+0.0000E+00");
}

TEST_F(FormattingTest, DspRegOfNumbersAndDescriptors) {
    RegStruct c;  // a complex result carries the empty tag
    c.re = 1.0;
    c.im = -2.0;
    Calculator::bFlag[8] = true;
    EXPECT_EQ(DspReg(c), "+1.0000-i•2.0000");
    EXPECT_EQ(DspReg(RegStruct::Real(2.5)), "+2.5000+i•0.0000");
    Calculator::bFlag[8] = false;
    EXPECT_EQ(DspReg(c), "+1.0000");

    Calculator::Matrix["A"] = DblMatrix(2, 3);
    // The counts come from the stored array, not from the cell.
    EXPECT_EQ(DspReg(RegStruct::Descriptor('A', 7, 7)), "A 2, 3");
    Calculator::Matrix.erase("C");
    EXPECT_EQ(DspReg(RegStruct::Descriptor('C', 1, 1)), "C 0, 0");
    Calculator::bFlag[8] = true;
    EXPECT_EQ(DspReg(RegStruct::Descriptor('A', 2, 3)), "A 2, 3");
}

TEST_F(FormattingTest, ExchangeText) {
    const std::vector<std::pair<double, const char*>> rows = {
        {0.0, "+0.0E+00"},
        {1.0, "+1.0E+00"},
        {-2.5, "-2.5E+00"},
        {12.5, "+1.25E+01"},
        {1234.5678, "+1.2345678E+03"},
        {1.0 / 3.0, "+3.333333333333333E-01"},
        {1e100, "+1.0E+100"},
        {-1.5e-300, "-1.5E-300"},
        {0.1, "+1.0E-01"},
        {kInf, "+inf"},
        {-kInf, "-inf"},
        {std::nan(""), "+nan"},
    };
    for (const auto& [x, text] : rows) EXPECT_EQ(xStr(x), text);
}

// The exchange text is the shortest that reads back as the same double, so
// a value survives a save. Expected texts: the shortest round-trip decimal
// of each double, as Python's repr() gives it, in the exchange form.
TEST_F(FormattingTest, ExchangeTextReadsBackAsTheSameDouble) {
    const std::vector<std::pair<double, const char*>> rows = {
        {0.1 + 0.2, "+3.0000000000000004E-01"},
        {2.0 / 3.0, "+6.666666666666666E-01"},  // 16 digits rounded would be ...667, another double
        {std::nextafter(1.0, 2.0), "+1.0000000000000002E+00"},
        {123456789.123456789, "+1.2345678912345679E+08"},
        {-1e-300 / 3.0, "-3.3333333333333334E-301"},
        {9007199254740991.0, "+9.007199254740991E+15"},
        {std::numeric_limits<double>::max(), "+1.7976931348623157E+308"},
        {std::numeric_limits<double>::min(), "+2.2250738585072014E-308"},
        {std::numeric_limits<double>::denorm_min(), "+5.0E-324"},
        {1e23, "+1.0E+23"},
        {0.3, "+3.0E-01"},
        {-0.0, "+0.0E+00"},
    };
    for (const auto& [x, text] : rows) EXPECT_EQ(xStr(x), text);

    // Doubles drawn uniformly over their bit patterns: each reads back
    // bit for bit, in at most 17 significant digits.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int n = 0; n < 20000; ++n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t bits = state ^ (state >> 29);
        double x = 0.0;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        const std::string t = xStr(x);
        const std::size_t e = t.find('E');
        ASSERT_NE(e, std::string::npos) << t;
        EXPECT_LE(e - 2, 17u) << t;  // sign and point not counted
        const double back = ProgramSupport::TextValue(t);
        std::uint64_t backBits = 0;
        std::memcpy(&backBits, &back, sizeof back);
        EXPECT_EQ(backBits, bits) << t;
    }
}

TEST_F(FormattingTest, ExchangeTextIgnoresTheSettings) {
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    Settings_Vars::nDigits = 16;
    Settings_Vars::nDecs = 0;
    EXPECT_EQ(xStr(1234.5678), "+1.2345678E+03");
    EXPECT_EQ(toUTF8(RegStruct::Real(2.5)), "r|+2.5E+00|+0.0E+00");
    EXPECT_EQ(toUTF8(RegStruct::Descriptor('B', 2, 3)), "mB|+2.0E+00|+3.0E+00");
    EXPECT_EQ(toUTF8(RegStruct{}), "|+0.0E+00|+0.0E+00");
}

// A process locale that writes "," for the decimal point and "." between
// groups must not reach any value text. The C++ global locale is given a
// comma numpunct; the C locale too when the machine has one with a comma.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class CommaLocaleTest : public FormattingTest {
protected:
    void SetUp() override {
        FormattingTest::SetUp();
        saved_ = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        const char* c = std::setlocale(LC_ALL, nullptr);
        savedC_ = c ? c : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) break;
    }
    void TearDown() override {
        std::setlocale(LC_ALL, savedC_.c_str());
        std::locale::global(saved_);
        FormattingTest::TearDown();
    }

private:
    std::locale saved_;
    std::string savedC_;
};

TEST_F(CommaLocaleTest, TextsKeepTheSettingsSeparators) {
    checkFactoryTable();
    EXPECT_EQ(xStr(1234.5678), "+1.2345678E+03");
    EXPECT_EQ(Global_Methods::roundTo(2.567, 2), 2.57);
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    EXPECT_EQ(in("FIX", 1234.5678), "+1.234,5678");
    EXPECT_EQ(in("ALL", 1.23456789123e8), "+123.456.789,1");
}
}  // namespace
