// The one reader behind every Paste: the form Copy writes, then the
// locale's own, and nothing else.
#include <QLocale>
#include <cmath>
#include <limits>

#include "io/ClipboardNumber.h"
#include "app/MenuCommands.h"
#include "engine/Calculator.h"
#include "tests/app/AppFixture.h"

namespace {
class ClipboardNumberTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MenuCommands::setClipboardText = [this](const QString& t) { clipboard = t; };
        MenuCommands::clipboardText = [this] { return clipboard; };
    }
    void TearDown() override {
        QLocale::setDefault(saved);
        AppTest::TearDown();
    }
    const QLocale saved;
    QString clipboard;
};

const char* const kLocales[] = {"C", "en_US", "de_DE", "fr_FR"};

TEST_F(ClipboardNumberTest, CopyThenPasteGivesTheSameDouble) {
    const double values[] = {1.234, 0.001, 1234.5, -1234567.25, 0.1 + 0.2, 1e300, -2.5e-300, 5e-324,
                             std::numeric_limits<double>::max(), 123456789012345680.0, 0.0, 42.0};
    for (const char* name : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const double x : values) {
            Calculator::Stk[1] = RegStruct::Real(x);
            MenuCommands::Copy();
            Calculator::Stk[1] = RegStruct::Real(-1);
            Calculator::bLift = false;
            MenuCommands::Paste();
            EXPECT_EQ(Calculator::Stk[1].re, x) << name << " " << clipboard.toStdString();
        }
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ClipboardNumberTest, ReadsTheLocalesOwnForm) {
    struct Case {
        const char* locale;
        QString text;
        double value;
    };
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
        ASSERT_TRUE(v) << c.locale << " " << c.text.toStdString();
        EXPECT_EQ(*v, c.value) << c.locale << " " << c.text.toStdString();
    }
}

TEST_F(ClipboardNumberTest, RefusesWhatIsNoFiniteNumber) {
    const char* const texts[] = {"", "  ", "abc", "12abc", "1.2.3", "nan", "NaN", "-nan", "inf", "-inf",
                                 "infinity", "1e400", "-1e400", "1e-400", "1 2", "0x10", "1,5abc"};
    for (const char* name : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const char* text : texts)
            EXPECT_FALSE(ClipboardNumber::Read(QString::fromLatin1(text))) << name << " \"" << text << "\"";
    }
}

TEST_F(ClipboardNumberTest, TakeTellsTheUserOnce) {
    EXPECT_EQ(ClipboardNumber::Take("2.5"), 2.5);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(ClipboardNumber::Take("x"));
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"Can't paste: the clipboard holds no number."}));
}
}  // namespace
