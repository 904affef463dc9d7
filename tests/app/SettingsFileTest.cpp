/*
 * Tests the passage of the calculator's settings between the global fields of Settings_Vars and
 * Global_Variables and the JSON object kept in Settings.txt. Read and Write work on the file in
 * the data folder, while ReadText and WriteText work on the text alone, so most rules are checked
 * without a file. A value of the right kind but out of range is adjusted; a value of the wrong
 * kind condemns the whole text, and no field changes. Because the fields are global, a test with
 * several cases calls InitSettings before each reading that a former case could colour.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include "app/SettingsFile.h"
#include "engine/Settings_Vars.h"
#include "tests/app/AppFixture.h"

namespace {
using SettingsFile::ReadOutcome;
using SV = std::map<std::int64_t, std::int64_t>;

// Adds nothing to AppTest, whose path, writeFile and readFile the tests use. The tests count on
// factory settings and an empty data folder at their start, so a change to the base's set-up can
// break them.
class SettingsFileTest : public AppTest {};

TEST_F(SettingsFileTest, NoFileKeepsTheFactorySettings) {
    EXPECT_EQ(SettingsFile::Read(), ReadOutcome::NoFile);
    EXPECT_EQ(Settings_Vars::thSep, ",");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
    EXPECT_EQ(Settings_Vars::nDigits, 10);
}

TEST_F(SettingsFileTest, RoundTripGivesEveryValueBack) {
    // Apart from the angle mode, whose factory value no test here states, each value differs from
    // the factory one, so a member lost on the way shows up as a factory value.
    Global_Variables::angMode = "GRAD";
    Settings_Vars::bClickSnd = false;
    Settings_Vars::bEffSnd = false;
    Settings_Vars::bFast = true;
    Settings_Vars::bHilight = false;
    Settings_Vars::bOnKeyQuit = true;
    Settings_Vars::bPrgIns = false;
    Settings_Vars::bSpeak = true;
    Settings_Vars::bTrace = true;
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    Settings_Vars::fixMode = "ENG";
    Settings_Vars::iClickVol = 30;
    Settings_Vars::iDspBrth = 3;
    Settings_Vars::iEffVol = 70;
    Settings_Vars::nDecs = 12;
    Settings_Vars::nDigits = 14;
    Global_Variables::scrScale = 0.45;
    Global_Variables::bWinTape = true;
    Global_Variables::bWinMem = true;
    Settings_Vars::keyAsciiEquiv = {{43, 31}, {120, 5}};
    ASSERT_TRUE(SettingsFile::Write());

    Settings_Vars::InitSettings();
    // These two are set by hand to something other than the saved true and 0.45, so that only the
    // file can bring the saved values back.
    Settings_Vars::bTrace = false;
    Global_Variables::scrScale = 0.3;
    ASSERT_EQ(SettingsFile::Read(), ReadOutcome::Read);
    EXPECT_EQ(Global_Variables::angMode, "GRAD");
    EXPECT_FALSE(Settings_Vars::bClickSnd);
    EXPECT_FALSE(Settings_Vars::bEffSnd);
    EXPECT_TRUE(Settings_Vars::bFast);
    EXPECT_FALSE(Settings_Vars::bHilight);
    EXPECT_TRUE(Settings_Vars::bOnKeyQuit);
    EXPECT_FALSE(Settings_Vars::bPrgIns);
    EXPECT_TRUE(Settings_Vars::bSpeak);
    EXPECT_TRUE(Settings_Vars::bTrace);
    EXPECT_EQ(Settings_Vars::decSep, ",");
    EXPECT_EQ(Settings_Vars::thSep, ".");
    EXPECT_EQ(Settings_Vars::fixMode, "ENG");
    EXPECT_EQ(Settings_Vars::iClickVol, 30);
    EXPECT_EQ(Settings_Vars::iDspBrth, 3);
    EXPECT_EQ(Settings_Vars::iEffVol, 70);
    EXPECT_EQ(Settings_Vars::nDecs, 12);
    EXPECT_EQ(Settings_Vars::nDigits, 14);
    // Compared exactly, not within a tolerance: the text must carry enough digits to give the same
    // double again.
    EXPECT_EQ(Global_Variables::scrScale, 0.45);
    EXPECT_TRUE(Global_Variables::bWinTape);
    EXPECT_TRUE(Global_Variables::bWinMem);
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, (SV{{43, 31}, {120, 5}}));
}

TEST_F(SettingsFileTest, WrittenTextNamesEveryMemberAndTheKeyMap) {
    Settings_Vars::keyAsciiEquiv = {{43, 31}, {102, 33}};
    const QJsonObject o = QJsonDocument::fromJson(SettingsFile::WriteText()).object();
    for (const char* name : {"ANGL", "BCLK", "BEFX", "FAST", "HIGH", "ONKEY", "PRGIN", "SPEAK", "TRACE", "DSEP",
                             "FIXM", "VCLK", "BRGH", "VEFX", "DECS", "NDIG", "WScale", "WTape", "WMem", "KEQU"})
        EXPECT_TRUE(o.contains(QLatin1String(name))) << name;
    // With the 20 names found above, the exact count rules out any further member. The thousands
    // separator has none of its own, since reading derives it from DSEP.
    EXPECT_EQ(o.size(), 20);
    EXPECT_EQ(o.value("KEQU").toString(), "43=31//102=33");
    EXPECT_EQ(o.value("VCLK").toInteger(), 100);
    Settings_Vars::keyAsciiEquiv.clear();
    EXPECT_EQ(QJsonDocument::fromJson(SettingsFile::WriteText()).object().value("KEQU").toString(), "");
    EXPECT_FALSE(SettingsFile::WriteText().endsWith('\n'));
}

TEST_F(SettingsFileTest, MembersAreWrittenInTheirOrderWithTheMapLast) {
    Global_Variables::scrScale = 0.3;
    // The pairs are given out of order on purpose: the map sorts by key code, so 34=2 is written
    // before 43=31.
    Settings_Vars::keyAsciiEquiv = {{43, 31}, {34, 2}};
    // The quote mark checks the escaping, both in the raw text and when it is read back below.
    Global_Variables::angMode = "D\"G";
    // The raw text is compared because a parsed QJsonObject sorts its keys and would hide the
    // order of writing.
    EXPECT_EQ(SettingsFile::WriteText().toStdString(),
              R"({"ANGL":"D\"G","BCLK":true,"BEFX":true,"FAST":false,"HIGH":true,"ONKEY":false,"PRGIN":true,)"
              R"("SPEAK":false,"TRACE":false,"DSEP":".","FIXM":"FIX","VCLK":100,"BRGH":9,"VEFX":50,"DECS":4,)"
              R"("NDIG":10,"WScale":0.3,"WTape":false,"WMem":false,"KEQU":"34=2//43=31"})");
    ASSERT_EQ(SettingsFile::ReadText(SettingsFile::WriteText()), ReadOutcome::Read);
    EXPECT_EQ(Global_Variables::angMode, "D\"G");
}

TEST_F(SettingsFileTest, MissingMembersKeepTheirValues) {
    ASSERT_EQ(SettingsFile::ReadText(R"({"DSEP":","})"), ReadOutcome::Read);
    EXPECT_EQ(Settings_Vars::decSep, ",");
    // The file names only the decimal separator; the thousands separator moves to the other sign,
    // so the two cannot coincide.
    EXPECT_EQ(Settings_Vars::thSep, ".");
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
    EXPECT_EQ(Settings_Vars::iEffVol, 50);
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
    // An unknown member is passed over and does not count as damage.
    EXPECT_EQ(SettingsFile::ReadText(R"({"XYZ":1})"), ReadOutcome::Read);
}

TEST_F(SettingsFileTest, ValuesAreBroughtIntoRange) {
    struct Case {
        const char* json;
        std::function<bool()> holds;
    };
    // Volumes are held to 0 to 100, brightness to at most 9, digits to 10 to 16 and decimals to at
    // most 15; a fraction is cut, not rounded, so 7.9 gives 7. DECS and NDIG do not limit each
    // other. An unknown angle mode, unlike an unknown FIXM, is taken as it stands.
    const Case cases[] = {
        {R"({"DSEP":";"})", [] { return Settings_Vars::decSep == "." && Settings_Vars::thSep == ","; }},
        {R"({"FIXM":"ENG"})", [] { return Settings_Vars::fixMode == "ENG"; }},
        {R"({"FIXM":"XYZ"})", [] { return Settings_Vars::fixMode == "FIX"; }},
        {R"({"ANGL":"XYZ"})", [] { return Global_Variables::angMode == "XYZ"; }},
        {R"({"VCLK":250})", [] { return Settings_Vars::iClickVol == 100; }},
        {R"({"VCLK":-5})", [] { return Settings_Vars::iClickVol == 0; }},
        {R"({"VEFX":101})", [] { return Settings_Vars::iEffVol == 100; }},
        {R"({"BRGH":12})", [] { return Settings_Vars::iDspBrth == 9; }},
        {R"({"BRGH":0})", [] { return Settings_Vars::iDspBrth == 0; }},
        {R"({"NDIG":8})", [] { return Settings_Vars::nDigits == 10; }},
        {R"({"NDIG":20})", [] { return Settings_Vars::nDigits == 16; }},
        {R"({"DECS":20})", [] { return Settings_Vars::nDecs == 15; }},
        {R"({"DECS":15,"NDIG":10})", [] { return Settings_Vars::nDecs == 15 && Settings_Vars::nDigits == 10; }},
        {R"({"DECS":7.9})", [] { return Settings_Vars::nDecs == 7; }},
        {R"({"WScale":3.0})", [] { return Global_Variables::scrScale == 3.0; }},
    };
    for (const Case& c : cases) {
        // Without this, FIXM "XYZ" would be judged on the "ENG" left by the case before it.
        Settings_Vars::InitSettings();
        ASSERT_EQ(SettingsFile::ReadText(c.json), ReadOutcome::Read) << c.json;
        EXPECT_TRUE(c.holds()) << c.json;
    }
}

TEST_F(SettingsFileTest, KeyMapText) {
    struct Case {
        const char* text;
        SV map;
    };
    // The parser is lenient: the last of two equal keys wins, a missing or unreadable number
    // counts as 0, anything after a second equals sign is dropped, and key numbers such as 99 are
    // not checked for range.
    const Case cases[] = {
        {"43=31//102=33", {{43, 31}, {102, 33}}},
        {"43=31//43=3", {{43, 3}}},
        {"43", {{43, 0}}},
        {"x=3", {{0, 3}}},
        {"43=99", {{43, 99}}},
        {"43=31=7", {{43, 31}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsFile::ParseKeyMap(c.text), c.map) << c.text;
    // Codes are ordered as numbers: 8 and 9 come before 13, which an ordering as text would put
    // first.
    EXPECT_EQ(SettingsFile::KeyMapText(Settings_Vars::DefaultKeyMap()).substr(0, 14), "8=29//9=28//13");
    // The map read replaces the factory map instead of being merged into it: code 8, present
    // there, is gone.
    ASSERT_EQ(SettingsFile::ReadText(R"({"KEQU":"43=31//102=33"})"), ReadOutcome::Read);
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, (SV{{43, 31}, {102, 33}}));
}

TEST_F(SettingsFileTest, DamagedTextChangesNothingAndNamesTheFirstFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Several cases pair the fault with a valid NDIG or BCLK. BCLK precedes NDIG in the table, so
    // the pairs cover a good member on either side of the bad one, and a reader that stored values
    // as it went would be caught.
    const Case damaged[] = {
        {"not json", "its text is not JSON (illegal value at character 1)"},
        {"[1,2]", "it holds a list where an object belongs"},
        {R"({"BCLK":"yes","NDIG":12})", "member 'BCLK' holds text where true or false belongs"},
        {R"({"NDIG":"12","BCLK":false})", "member 'NDIG' holds text where a number belongs"},
        {R"({"DSEP":1})", "member 'DSEP' holds a number where text belongs"},
        {R"({"KEQU":5,"BCLK":false})", "member 'KEQU' holds a number where text belongs"},
        {R"({"WScale":"big"})", "member 'WScale' holds text where a number belongs"},
        {R"({"NDIG":12)", "its text is not JSON (invalid termination by number at character 10)"},
        // The first in the order of the file's table, not of the text.
        {R"({"VCLK":"loud","ANGL":[]})", "member 'ANGL' holds a list where text belongs"},
        {R"({"WMem":null})", "member 'WMem' holds null where true or false belongs"},
        // Angle modes no calculator sets, which written back could outgrow the file.
        {R"({"ANGL":"DEGREES-AND-MORE-X","BCLK":false})", "member 'ANGL' holds text of 18 bytes where an angle mode belongs"},
        {R"({"ANGL":"D\u0000G"})", "member 'ANGL' holds text with control characters where an angle mode belongs"},
    };
    for (const auto& [text, fault] : damaged) {
        Settings_Vars::InitSettings();
        QString found;
        EXPECT_EQ(SettingsFile::ReadText(text, &found), ReadOutcome::Damaged) << text;
        EXPECT_EQ(found.toStdString(), fault);
        // The factory values of the members that the cases try to smuggle in beside a fault: 12
        // digits, click sound off, another key map.
        EXPECT_EQ(Settings_Vars::nDigits, 10) << text;
        EXPECT_TRUE(Settings_Vars::bClickSnd) << text;
        EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap()) << text;
    }
}

// A keyboard map larger than any the calculator makes is damage: written
// back, each entry in full, it could outgrow what the next start reads.
TEST_F(SettingsFileTest, AKeyboardMapOfMoreEntriesThanAnyCalculatorMakesIsDamage) {
    // Codes run from 0 without repeats, so the map has exactly as many entries as asked for; three
    // give "0=0//1=1//2=2". NDIG goes along to show whether anything of a refused text is taken
    // in.
    const auto mapOf = [](int entries) {
        std::string text;
        for (int code = 0; code < entries; ++code) text += (code ? "//" : "") + std::to_string(code) + "=" + std::to_string(code % 39);
        return QJsonDocument(QJsonObject{{"KEQU", QString::fromStdString(text)}, {"NDIG", 12}}).toJson();
    };
    // A map of exactly the permitted size is still read; the limit is inclusive.
    ASSERT_EQ(SettingsFile::ReadText(mapOf(SettingsFile::kMaxKeyMapEntries)), ReadOutcome::Read);
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.size(), SettingsFile::kMaxKeyMapEntries);

    Settings_Vars::InitSettings();
    QString fault;
    const QByteArray large = mapOf(90000);
    // At roughly 866,000 bytes the text stays below the size limit, so the refusal can only come
    // from the number of entries.
    ASSERT_LT(large.size(), SettingsFile::kMaxBytes);
    EXPECT_EQ(SettingsFile::ReadText(large, &fault), ReadOutcome::Damaged);
    EXPECT_EQ(fault.toStdString(), "member 'KEQU' holds a map of 90000 keys where one of at most 1000 belongs");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
    EXPECT_EQ(Settings_Vars::nDigits, 10);
}

// Settings the next start would refuse (a map that an earlier reader took
// in) are not written: the old file stays.
TEST_F(SettingsFileTest, AFileTheNextStartWouldRefuseIsNotWritten) {
    writeFile("Settings.txt", "{}");
    // Each code is 14 characters long, so with its equals sign and separator an entry takes at
    // least 17 bytes besides its value: 90000 of them pass 1.5 million. The map is filled directly
    // because ReadText would refuse so many entries.
    for (std::int64_t code = 0; code < 90000; ++code) Settings_Vars::keyAsciiEquiv[-1000000000000 - code] = code;
    ASSERT_GT(SettingsFile::WriteText().size(), SettingsFile::kMaxBytes);
    EXPECT_FALSE(SettingsFile::Write());
    EXPECT_EQ(readFile("Settings.txt"), "{}");
}

TEST_F(SettingsFileTest, WriteReplacesTheFileWhole) {
    // The old content is long and is no JSON, so any of it left behind the new text would break
    // the comparison below.
    writeFile("Settings.txt", QByteArray(5000, 'x'));
    ASSERT_TRUE(SettingsFile::Write());
    EXPECT_EQ(readFile("Settings.txt"), SettingsFile::WriteText());
}

TEST_F(SettingsFileTest, WriteFailsWhenTheFolderIsGone) {
    // Neither folder of this path exists, and Write must report failure rather than create them.
    Global_Variables::AppFolder = path("missing/deeper").toStdString();
    EXPECT_FALSE(SettingsFile::Write());
}
}  // namespace
