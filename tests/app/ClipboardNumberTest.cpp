// The one reader behind every Paste: the form Copy writes, then the
// locale's own, and nothing else.
#include <QLocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "io/ClipboardNumber.h"
#include "app/MenuCommands.h"
#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Settings_Vars.h"
#include "tests/app/AppFixture.h"

namespace {
// The two clipboard hooks are replaced by ones that write and read a plain string member, so Copy
// and Paste meet there and the tests neither read nor disturb the system clipboard.
class ClipboardNumberTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MenuCommands::setClipboardText = [this](const QString& t) { clipboard = t; };
        MenuCommands::clipboardText = [this] { return clipboard; };
    }
    void TearDown() override {
        // The default locale belongs to the whole process. Left changed, it would decide how
        // numbers are read and written in the tests that run after this one.
        QLocale::setDefault(saved);
        AppTest::TearDown();
    }
    // A default-constructed QLocale takes the default in force at that moment. As a member it is
    // built before the test body runs, so it holds the locale from before the first change.
    const QLocale saved;
    QString clipboard;
};

// The locales differ in their separators: "C" and "en_US" have a decimal point, "de_DE" a decimal
// comma with points between groups, "fr_FR" a decimal comma with a narrow no-break space between
// groups.
const char* const kLocales[] = {"C", "en_US", "de_DE", "fr_FR"};

TEST_F(ClipboardNumberTest, CopyThenPasteGivesTheSameDouble) {
    // Values that a text with too few digits would change: 0.1 + 0.2 is 0.30000000000000004 and
    // needs 17 significant digits, 5e-324 is the smallest positive double, and max() leaves no
    // room for rounding up. The comparison below is exact, so one lost bit fails.
    const double values[] = {1.234, 0.001, 1234.5, -1234567.25, 0.1 + 0.2, 1e300, -2.5e-300, 5e-324,
                             std::numeric_limits<double>::max(), 123456789012345680.0, 0.0, 42.0};
    for (const char* name : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const double x : values) {
            Calculator::Stk[1] = RegStruct::Real(x);
            MenuCommands::Copy();
            // Overwrites X with a number that is not among the values, so that a Paste which does
            // nothing cannot pass by finding the copied number still there.
            Calculator::Stk[1] = RegStruct::Real(-1);
            Calculator::bLift = false;
            MenuCommands::Paste();
            EXPECT_EQ(Calculator::Stk[1].re, x) << name << " " << clipboard.toStdString();
        }
    }
    // Covers all 48 rounds (4 locales by 12 values): no Paste may have complained, even if X came
    // out right.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ClipboardNumberTest, ReadsTheLocalesOwnForm) {
    struct Case {
        const char* locale;
        QString text;
        double value;
    };
    // The same sign changes its role with the locale: in "1.234,5" the German point groups and the
    // comma starts the decimals, while "1,234.5" is the American reverse. "0,001" must give 0.001,
    // not 1 with the comma taken for a group mark. Blanks and a line end around the number are
    // ignored, and a leading plus is accepted.
    const Case cases[] = {
        {"de_DE", "1.234,5", 1234.5},
        {"de_DE", "0,001", 0.001},
        {"de_DE", " -2,5\n", -2.5},
        {"en_US", "1,234.5", 1234.5},
        {"fr_FR", QString::fromUtf8("1\u202f234,5"), 1234.5},
        {"fr_FR", "0,25", 0.25},
        {"C", "+7", 7.0},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        const std::optional<double> v = ClipboardNumber::Read(c.text);
        // Stops the test before the optional is dereferenced, which is undefined when it is empty.
        ASSERT_TRUE(v) << c.locale << " " << c.text.toStdString();
        EXPECT_EQ(*v, c.value) << c.locale << " " << c.text.toStdString();
    }
}

TEST_F(ClipboardNumberTest, RefusesWhatIsNoFiniteNumber) {
    // Must be refused in each of the locales. Qt's own conversion accepts "inf" and "nan", so
    // success there is not enough. 1e400 would become infinity and 1e-400 zero, and both are
    // refused instead of being pasted as such. A number followed by other text, as in "12abc", is
    // not read up to the first bad character.
    const char* const texts[] = {"", "  ", "abc", "12abc", "1.2.3", "nan", "NaN", "-nan", "inf", "-inf",
                                 "infinity", "1e400", "-1e400", "1e-400", "1 2", "0x10", "1,5abc"};
    for (const char* name : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const char* text : texts)
            EXPECT_FALSE(ClipboardNumber::Read(QString::fromLatin1(text))) << name << " \"" << text << "\"";
    }
}

// Take returns what Read would, but reports a refusal itself: a good text adds no message, a bad
// one exactly one. A caller therefore must not add its own.
TEST_F(ClipboardNumberTest, TakeTellsTheUserOnce) {
    EXPECT_EQ(ClipboardNumber::Take("2.5"), 2.5);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(ClipboardNumber::Take("x"));
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"Can't paste: the clipboard holds no number."}));
}
}  // namespace

namespace {
// Every text the display, and so the tape and its Copy, shows for a number
// is read back as a number the display shows alike: the display's own text
// in each format, both separator settings and each locale.
TEST_F(ClipboardNumberTest, ReadsTheDisplaysOwnTextInEveryFormatAndLocale) {
    const double values[] = {2.5,     -2.5,   0.0,    12345.67, -1234567.891, 1e5,       0.000123,
                             1.25e-7, 9.87e42, -3e-99, 1e99,    9.99999e99,   123456789.0, 0.5};
    const char* const modes[] = {"FIX", "SCI", "ENG", "ALL"};
    for (const char* name : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // The two separators are swapped together, so they always differ. They are set apart from
        // the locale, which brings in mixed cases such as a German locale with a decimal point on
        // the display.
        for (const bool pointFirst : {true, false}) {
            Settings_Vars::decSep = pointFirst ? "." : ",";
            Settings_Vars::thSep = pointFirst ? "," : ".";
            for (const char* mode : modes) {
                Settings_Vars::fixMode = mode;
                for (const std::int64_t decs : {0, 4, 9}) {
                    Settings_Vars::nDecs = decs;
                    for (const double x : values) {
                        const std::string shown = Global_Methods::Display(x);
                        const std::optional<double> v = ClipboardNumber::Read(QString::fromStdString(shown));
                        ASSERT_TRUE(v) << name << " " << mode << " " << decs << " " << shown;
                        // Compares the displayed texts, not the doubles: the display rounds, so
                        // -1234567.891 shown with no decimals cannot give back its .891. What must
                        // hold is that the number read shows the same text again.
                        EXPECT_EQ(Global_Methods::Display(*v), shown) << name << " " << mode << " " << decs;
                    }
                }
            }
        }
    }
}

TEST_F(ClipboardNumberTest, ReadsTheCalculatorsTextsAsTheirNumbers) {
    struct Case {
        const char* locale;
        const char* decSep;
        QString text;
        double value;
    };
    // The calculator's separators take precedence over the locale's for its own texts: with decSep
    // "." the text "+12,345.6700" is 12345.67 even under "de_DE". A decimal sign may stand without
    // digits after it, as in "+1.E+05". In the tape, rows end with \r and a tab precedes the
    // value; the final error row has an empty value, so the 5.0 of the row before it is taken.
    const Case cases[] = {
        {"de_DE", ".", "+2.5", 2.5},
        {"de_DE", ".", "2.5", 2.5},
        {"de_DE", ".", "+1.000000E+05", 1e5},
        {"de_DE", ".", "+12,345.6700", 12345.67},
        {"de_DE", ".", "-9.999999E+99", -9.999999e99},
        {"de_DE", ",", "+12.345,6700", 12345.67},
        {"en_US", ",", "+1,000000E-05", 1e-5},
        {"C", ".", "+12,345.", 12345.0},
        {"C", ".", "+1.E+05", 1e5},
        {"C", ".", "+1,234,567.5", 1234567.5},
        // A complex X: its real part.
        {"C", ".", QString::fromUtf8("+1.5000-i\u20222.0000"), 1.5},
        // A paper tape as its Copy gives it: the last row's value.
        {"de_DE", ".", "ENTER\t+2.0000\r3\t\r+\t+5.0000\rERROR: [√x] function.\t", 5.0},
        {"C", ".", "X = \t+7.2500", 7.25},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        Settings_Vars::decSep = c.decSep;
        Settings_Vars::thSep = std::string(c.decSep) == "." ? "," : ".";
        const std::optional<double> v = ClipboardNumber::Read(c.text);
        ASSERT_TRUE(v) << c.locale << " " << c.text.toStdString();
        EXPECT_EQ(*v, c.value) << c.locale << " " << c.text.toStdString();
    }
}

TEST_F(ClipboardNumberTest, RefusesBadlyGroupedAndDoubleSignedTexts) {
    // A group must have three digits, which rules out "1,2,3" and "12,34.5", and the leading group
    // at most three, which rules out "1234,567.5". The rest have two signs, no digit before the
    // exponent, an exponent without digits, or a tape row whose value is empty or no number.
    const char* const texts[] = {"+-5", "++5", "-+5", "1,2,3", "12,34.5", "1234,567.5", "+.E+05",
                                 "1.5E", "1.5E+", "+Error", "ENTER\t", "\t+abc"};
    for (const char* name : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const char* text : texts)
            EXPECT_FALSE(ClipboardNumber::Read(QString::fromUtf8(text))) << name << " \"" << text << "\"";
    }
}

TEST_F(ClipboardNumberTest, ANumberBeyondTheDoublesSaysSo) {
    // Well-formed numbers that no finite, nonzero double can stand for get their own message
    // instead of "holds no number". The last text lies just over the limit: the largest double is
    // about 1.7976931348623157e308, and ...159e308 is past the point where rounding would still
    // lead back to it.
    for (const char* text : {"1e400", "-1e400", "1e-400", "+1.0E+400", "1.7976931348623159e308"}) {
        platform.messages.clear();
        EXPECT_FALSE(ClipboardNumber::Take(QString::fromLatin1(text))) << text;
        EXPECT_EQ(platform.messages, (std::vector<std::string>{ClipboardNumber::kOutOfRange})) << text;
    }
    // Either side of the range stays a number.
    EXPECT_EQ(ClipboardNumber::Read("1.7976931348623157e308"), std::numeric_limits<double>::max());
    // The smallest positive double is subnormal, and must not be mistaken for an underflow to
    // zero.
    EXPECT_EQ(ClipboardNumber::Read("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
}
}  // namespace
