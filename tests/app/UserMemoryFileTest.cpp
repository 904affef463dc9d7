/*
 * Drives saving and loading of the calculator's memory as a JSON file, from the dialogs' choice of
 * path to the values that end up in the calculator. The fixture swaps the two file choosers for
 * functions that return a preset path and note what they were offered. Tests set the static state
 * of Calculator, Settings_Vars and Global_Variables, save or load through File_Actions, then
 * compare the file text, that state and the messages gathered in platform.stopMessages. Because
 * this state is static, a test that saves and reloads must overwrite it in between, or the load
 * would prove nothing.
 */
#include <QDir>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include "app/File_Actions.h"
#include "app/MemoryFile.h"
#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "tests/app/AppFixture.h"

namespace {
using File_Actions::Groups;

// Stands in for the user: savePath and openPath are the answers the dialogs will give, and an
// empty string is a cancelled dialog.
class UserMemoryFileTest : public AppTest {
protected:
    // The base set-up runs first because the paths built here lie in its temporary folder.
    void SetUp() override {
        AppTest::SetUp();
        // The hooks are static but capture this test object, so TearDown has to replace them
        // before the object is gone. They read savePath and openPath when called, so a test can
        // change the answer between two calls.
        File_Actions::chooseOpenFile = [this](const FileType& t) {
            offered.push_back(t.filter().toStdString());
            return openPath;
        };
        File_Actions::chooseSaveFile = [this](const FileType& t, const QString& proposed) {
            offered.push_back(t.filter().toStdString() + " " + proposed.toStdString());
            return savePath;
        };
        savePath = path("Mine.qx9");
        // An empty memoryFolder means no folder has been used yet; a value left by an earlier test
        // would change the proposed path.
        openPath = savePath;
        // The user's folders are the temporary folder's.
        File_Actions::memoryFolder.clear();
        // Kept for TearDown, since the environment belongs to the whole process and outlasts the
        // test.
        home = qgetenv("HOME");
        configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", dir.path().toLocal8Bit());
        // On Linux, Qt looks up the Documents folder through the user's configuration folder. With
        // this variable unset, that lookup falls back to HOME, which is now the temporary folder.
        qunsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        // Harmless choosers that capture nothing: after this, a call acts as a cancelled dialog
        // instead of reaching into a destroyed fixture.
        File_Actions::chooseOpenFile = [](const FileType&) { return QString(); };
        File_Actions::chooseSaveFile = [](const FileType&, const QString&) { return QString(); };
        File_Actions::memoryFolder.clear();
        qputenv("HOME", home);
        // qgetenv gives an empty array both for an unset and for an empty variable, so an empty
        // one is put back as unset.
        if (configHome.isEmpty()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", configHome);
        AppTest::TearDown();
    }
    QByteArray home, configHome;
    // Reads Mine.qx9 whatever savePath holds, so it shows the last save only while the tests save
    // under that name.
    QJsonObject saved() const { return QJsonDocument::fromJson(readFile("Mine.qx9")).object(); }
    // Replaces In.qx9 and leaves openPath pointing at it. There is no result to check: the outcome
    // shows in platform.stopMessages and in the calculator's state.
    void load(const QByteArray& json) {
        writeFile("In.qx9", json);
        openPath = path("In.qx9");
        File_Actions::MemoryLoad();
    }
    // The order of the flags must match the members of Groups. A default Groups{} stands for all
    // five, as SavingWritesTheChosenGroups shows.
    static Groups only(bool stack, bool regs, bool mtx, bool prg, bool sett) { return {stack, regs, mtx, prg, sett}; }

    QString savePath;
    QString openPath;
    // One entry per chooser call: the filter alone for opening, the filter, a space and the
    // proposed path for saving.
    std::vector<std::string> offered;
};

TEST_F(UserMemoryFileTest, ANameWithoutExtensionGetsTheFileType) {
    // The chooser returns the bare name, so saved() finds Mine.qx9 only if SaveMemory itself adds
    // the extension.
    savePath = path("Mine");
    ASSERT_TRUE(File_Actions::SaveMemory(Groups{}));
    EXPECT_EQ(saved().value("ID").toString(), "QX9");  // written as Mine.qx9
}

// The save dialog asks before it replaces a file, and its question must be
// about the file that will be written: a name typed without an extension
// is the type's file, so the dialog has to know the extension.
TEST_F(UserMemoryFileTest, TheSaveDialogAsksAboutTheNameThatWillBeWritten) {
    writeFile("foo.qx9", "{}");
    // What the dialog takes as chosen is the name its replace question is about.
    const struct {
        // Null leaves the proposed name untouched. Typed names cover no extension, the right one
        // and a foreign one: only "foo" gains .qx9, while "foo.bak" is kept.
        const char* typed;
        const char* chosen;
    } cases[] = {{nullptr, "Memory.QX9"}, {"foo", "foo.qx9"}, {"foo.qx9", "foo.qx9"}, {"foo.bak", "foo.bak"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const std::unique_ptr<QFileDialog> dialog = File_Actions::SaveDialog(Ftypes::MemType(), path("Memory.QX9"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        if (c.typed) {
            dialog->show();
            // The object name is the one Qt gives the name field of its own widget dialog; a
            // native dialog would have no such child.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(c.typed);
        }
        EXPECT_EQ(dialog->selectedFiles(), QStringList{path(c.chosen)});
    }
}

// Never the working directory: Documents at first, then the folder of the
// memory file last saved or opened.
TEST_F(UserMemoryFileTest, TheSaveDialogOpensInTheFolderLastUsed) {
    // Runs a save just to catch the path it proposes. The search for a space starts at 8 to skip
    // the one at 6 in "Memory (*.qx9) /tmp/x": it finds the space at 14, and the path starts at
    // 15.
    const auto proposed = [this] {
        offered.clear();
        File_Actions::SaveMemory(Groups{});
        return offered.empty() ? std::string() : offered.back().substr(offered.back().find(' ', 8) + 1);
    };
    savePath.clear();  // cancelled: no folder used yet
    EXPECT_EQ(proposed(), path("Memory.QX9").toStdString());  // no Documents folder: home
    ASSERT_TRUE(QDir(dir.path()).mkpath("Documents"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("saved"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("opened"));
    EXPECT_EQ(proposed(), path("Documents/Memory.QX9").toStdString());
    savePath = path("saved/Mine.qx9");
    // The proposal is made before the dialog answers, so this save still offers Documents; its own
    // folder shows up in the next call.
    EXPECT_EQ(proposed(), path("Documents/Memory.QX9").toStdString());
    EXPECT_EQ(proposed(), path("saved/Memory.QX9").toStdString());
    writeFile("opened/In.qx9", R"({"ID":"QX9","TYPE":"MEMORY"})");
    openPath = path("opened/In.qx9");
    File_Actions::MemoryLoad();
    savePath.clear();  // cancelled: the folder stays
    EXPECT_EQ(proposed(), path("opened/Memory.QX9").toStdString());
    EXPECT_EQ(proposed(), path("opened/Memory.QX9").toStdString());
}

TEST_F(UserMemoryFileTest, SavingWritesTheChosenGroups) {
    Calculator::Matrix["B"] = DblMatrix(1, 1, 2.0);
    Calculator::SetPrgLine(3, "42|21|11");
    ASSERT_TRUE(File_Actions::SaveMemory(Groups{}));
    // The proposed name ends in .QX9 although the filter is lower case.
    EXPECT_EQ(offered, (std::vector<std::string>{"Memory (*.qx9) " + path("Memory.QX9").toStdString()}));
    QJsonObject o = saved();
    EXPECT_EQ(o.value("ID").toString(), "QX9");
    EXPECT_EQ(o.value("TYPE").toString(), "MEMORY");
    EXPECT_EQ(o.value("LOGIC").toString(), "RPN");
    // All stack cells and registers are written even when zero, while the program holds just its
    // non-empty lines and a matrix appears only if it exists.
    EXPECT_EQ(o.value("STK").toObject().size(), 5);
    EXPECT_EQ(o.value("STK").toObject().value("Stk1").toString(), "r|+0.0E+00|+0.0E+00");
    EXPECT_EQ(o.value("REG").toObject().size(), 100);
    EXPECT_TRUE(o.value("REG").toObject().contains("R99"));
    EXPECT_TRUE(o.contains("IDX"));
    EXPECT_EQ(o.value("PRG").toObject().value("003").toString(), "42|21|11");
    EXPECT_EQ(o.value("PRG").toObject().size(), 1);
    // The numbers before the @ are the last row and column index, counted from 0, so a 1 by 1
    // matrix starts with 0|0.
    EXPECT_EQ(o.value("Mtx-B").toString(), "0|0@+2.0E+00");
    EXPECT_FALSE(o.contains("Mtx-A"));
    const QJsonObject sett = o.value("SETT").toObject();
    EXPECT_EQ(sett.value("ANGL").toString(), "DEG");
    EXPECT_EQ(sett.value("FIXM").toString(), "FIX");
    EXPECT_EQ(sett.value("DECS").toInteger(), 4);
    EXPECT_EQ(sett.value("NDIG").toInteger(), 10);

    ASSERT_TRUE(File_Actions::SaveMemory(only(false, false, false, false, true)));
    // QJsonObject keeps its keys sorted, so this list is alphabetical. ID, LOGIC and TYPE are
    // written whichever groups are chosen.
    EXPECT_EQ(saved().keys(), (QStringList{"ID", "LOGIC", "SETT", "TYPE"}));
    Calculator::SetPrgLine(3, "");
    ASSERT_TRUE(File_Actions::SaveMemory(only(false, false, false, true, false)));
    // An empty program still writes an empty PRG object. Leaving it out would mean "keep the
    // program" on loading, where an empty one clears it.
    EXPECT_TRUE(saved().value("PRG").isObject());
    EXPECT_TRUE(saved().value("PRG").toObject().isEmpty());
}

TEST_F(UserMemoryFileTest, RoundTrip) {
    Calculator::Stk[1] = RegStruct::Real(-12.5, 2);
    Calculator::Stk[2] = RegStruct::Real(0.1 + 0.2, 2.0 / 3.0);  // 17 and 16 digits, not those rounded to 16
    Calculator::Regs[42] = RegStruct::Real(6.02214076e23);
    // The next double above 1 is about 1.0000000000000002: written with 16 digits it would come
    // back as exactly 1.
    Calculator::Regs[43] = RegStruct::Real(std::nextafter(1.0, 2.0));
    Calculator::IdxReg = RegStruct::Real(3);
    Calculator::SetPrgLine(1, "42|21|11");
    Calculator::Matrix["E"] = DblMatrix(2, 1, 0.5);
    Calculator::Matrix["E"](1, 0) = 0.1 + 0.2;
    Global_Variables::angMode = "RAD";
    Settings_Vars::fixMode = "SCI";
    Settings_Vars::nDecs = 6;
    Settings_Vars::nDigits = 12;
    ASSERT_TRUE(File_Actions::SaveMemory(Groups{}));
    // Copies, taken before InitMemory wipes the originals.
    const auto stk = Calculator::Stk;
    const auto regs = Calculator::Regs;
    Calculator::InitMemory();
    Settings_Vars::InitSettings();
    Calculator::prgLine = 7;
    // SetUp made openPath equal to savePath, so this opens the file just written.
    File_Actions::MemoryLoad();
    EXPECT_TRUE(platform.stopMessages.empty());
    EXPECT_EQ(Calculator::Stk, stk);
    EXPECT_EQ(Calculator::Regs, regs);
    EXPECT_EQ(Calculator::IdxReg.re, 3);
    EXPECT_EQ(Calculator::PrgLst[1], "42|21|11");
    EXPECT_EQ(Calculator::prgLine, 0);
    DblMatrix e(2, 1, 0.5);
    e(1, 0) = 0.1 + 0.2;
    EXPECT_EQ(Calculator::Matrix["E"], e);
    EXPECT_EQ(Global_Variables::angMode, "RAD");
    EXPECT_EQ(Settings_Vars::fixMode, "SCI");
    EXPECT_EQ(Settings_Vars::nDecs, 6);
    EXPECT_EQ(Settings_Vars::nDigits, 12);
}

TEST_F(UserMemoryFileTest, LoadingGroupByGroup) {
    Calculator::Stk[0] = RegStruct::Real(9);
    Calculator::Regs[5] = RegStruct::Real(5);
    Calculator::SetPrgLine(10, "36");
    Calculator::Matrix["A"] = DblMatrix(1, 1, 1.0);
    Calculator::bFlag[2] = true;
    Calculator::resultMtx = "D";

    // Neither ID, TYPE nor LOGIC is given, and the file still loads. Groups it lacks keep their
    // values, and so does Stk0, missing from the STK group it has.
    load(R"({"STK":{"Stk1":"r|+2.0E+00|+0.0E+00"},"IDX":"r|+8.0E+00|+0.0E+00","Mtx-B":""})");
    EXPECT_TRUE(platform.stopMessages.empty());
    EXPECT_EQ(Calculator::Stk[1].re, 2);
    EXPECT_EQ(Calculator::Stk[0].re, 9);
    EXPECT_EQ(Calculator::Regs[5].re, 5);
    EXPECT_EQ(Calculator::IdxReg.re, 8);
    EXPECT_EQ(Calculator::PrgLst[10], "36");
    EXPECT_EQ(Calculator::Matrix["A"], DblMatrix(1, 1, 1.0));
    // Counted first because operator[] on the next line would itself create a missing entry, and
    // an empty matrix would then prove nothing.
    ASSERT_EQ(Calculator::Matrix.count("B"), 1u);
    EXPECT_TRUE(Calculator::Matrix["B"].empty());
    EXPECT_TRUE(Calculator::bFlag[2]);
    EXPECT_EQ(Calculator::resultMtx, "D");

    load(R"({"LOGIC":"RPN","PRG":{}})");
    EXPECT_TRUE(Calculator::PrgLst[10].empty());
    EXPECT_EQ(Calculator::prgLine, 0);

    load("{}");
    EXPECT_TRUE(platform.stopMessages.empty());
}

TEST_F(UserMemoryFileTest, RefusedFiles) {
    // Many cases carry a sound Stk1 of 2 beside the faulty part, so a load that stopped halfway
    // would turn this 1 into 2.
    Calculator::Stk[1] = RegStruct::Real(1);
    struct Case {
        const char* json;
        const char* message;
    };
    // Matrix sizes follow the last-index rule: "50|50@" announces 51 by 51 cells and gives none,
    // and "1|1@" needs four values but gets three. Tabs part the columns and carriage returns the
    // rows.
    const Case cases[] = {
        {R"({"ID":"QX8","STK":{"Stk1":"r|+2.0E+00|"}})", "Wrong calculator File.\nNot for QX9 calculator."},
        {R"({"TYPE":"PROGRAM","STK":{"Stk1":"r|+2.0E+00|"}})", "Wrong File Type\nThe File is not a Memory file.."},
        {"not json at all",
         "File Error\nThe 'In.qx9' file is damaged: its text is not JSON (illegal value at character 1); "
         "nothing was loaded."},
        {"[1]", "File Error\nThe 'In.qx9' file is damaged: it holds a list where an object belongs; nothing was loaded."},
        {R"({"STK":{"Stk1":"r|+2.0E+00|"},"REG":[1,2]})",
         "Damaged File\nThe file holds data this calculator can't use: group 'REG' holds a list where an object "
         "belongs; nothing was loaded."},
        {R"({"STK":{"Stk1":"r|+2.0E+00|"},"SETT":{"NDIG":"12"}})",
         "Damaged File\nThe file holds data this calculator can't use: member 'NDIG' of group 'SETT' holds text "
         "where a number belongs; nothing was loaded."},
        {R"({"STK":{"Stk1":"r|+2.0E+00|"},"Mtx-A":"50|50@"})",
         "Damaged File\nThe file holds data this calculator can't use: member 'Mtx-A' holds \"50|50@\" where a "
         "matrix belongs; nothing was loaded."},
        // A matrix text that does not parse, or does not fill its rows and
        // columns, refuses the file before anything loads.
        {R"({"STK":{"Stk1":"r|+2.0E+00|"},"Mtx-A":"garbage"})",
         "Damaged File\nThe file holds data this calculator can't use: member 'Mtx-A' holds \"garbage\" where a "
         "matrix belongs; nothing was loaded."},
        {R"({"STK":{"Stk1":"r|+2.0E+00|"},"Mtx-B":"0|0@+1.0E+00","Mtx-C":"1|1@+1.0E+00\t+2.0E+00\r+3.0E+00"})",
         "Damaged File\nThe file holds data this calculator can't use: member 'Mtx-C' holds "
         "\"1|1@+1.0E+00\t+2.0E+00\r+3.0E+00\" where a matrix belongs; nothing was loaded."},
        {R"({"STK":{"Stk1":"r|+2.0E+00|"},"Mtx-E":"0|1@+1.0E+00\tx"})",
         "Damaged File\nThe file holds data this calculator can't use: member 'Mtx-E' holds \"0|1@+1.0E+00\tx\" "
         "where a matrix belongs; nothing was loaded."},
        {R"({"STK":{"Stk1":"r|+2.0E+00|"},"SETT":{"ANGL":"\u0007\u0007"}})",
         "Damaged File\nThe file holds data this calculator can't use: member 'ANGL' of group 'SETT' holds text with "
         "control characters where an angle mode belongs; nothing was loaded."},
        // A program step no key makes.
        {R"({"LOGIC":"RPN","STK":{"Stk1":"r|+2.0E+00|"},"PRG":{"001":"36","002":"36\u0001"}})",
         "Damaged File\nThe file holds data this calculator can't use: member '002' of group 'PRG' holds text with "
         "control characters where a program step belongs; nothing was loaded."},
        {R"({"LOGIC":"RPN","PRG":{"001":"123456789012345678901234567890123"}})",
         "Damaged File\nThe file holds data this calculator can't use: member '001' of group 'PRG' holds text of 33 "
         "bytes where a program step belongs; nothing was loaded."},
        {R"({"STK":{"Stk1":5}})",
         "Damaged File\nThe file holds data this calculator can't use: member 'Stk1' of group 'STK' holds a number "
         "where a value belongs; nothing was loaded."},
        // The first group at fault is named, in the order they load.
        {R"({"LOGIC":"RPN","STK":{"Stk1":"mZ|1|2"},"REG":{"R7":"rrr|1|2"},"PRG":{"001":4}})",
         "Damaged File\nThe file holds data this calculator can't use: member 'Stk1' of group 'STK' holds "
         "\"mZ|1|2\" where a value belongs; nothing was loaded."},
        {R"({"LOGIC":"RPN","REG":{"R7":"r|+1.0E+00|+0.0E+00"},"PRG":{"001":4}})",
         "Damaged File\nThe file holds data this calculator can't use: member '001' of group 'PRG' holds a number "
         "where text belongs; nothing was loaded."},
    };
    for (const Case& c : cases) {
        // Messages pile up, and each case must produce exactly one.
        platform.stopMessages.clear();
        load(c.json);
        EXPECT_EQ(platform.stopMessages, (std::vector<std::string>{c.message})) << c.json;
        EXPECT_EQ(Calculator::Stk[1].re, 1) << c.json;
        // The sound Mtx-B beside the broken Mtx-C must not get in either; likewise step 001 beside
        // a bad 002 for the next check.
        EXPECT_TRUE(Calculator::Matrix.empty()) << c.json;
        EXPECT_TRUE(Calculator::PrgLst[1].empty()) << c.json;
        EXPECT_FALSE(Global_Variables::bError);
    }
}

TEST_F(UserMemoryFileTest, ProgramWithoutRpnLogicLoadsTheRest) {
    Calculator::SetPrgLine(1, "36");
    // A missing LOGIC skips only the program, with a message. It is not damage, which would refuse
    // the whole file.
    load(R"({"PRG":{"001":"40"},"STK":{"Stk1":"r|+2.0E+00|"},"SETT":{"FIXM":"ENG"}})");
    EXPECT_EQ(platform.stopMessages, (std::vector<std::string>{"Program Not Loaded .\nNot a program with RPN  logic."}));
    EXPECT_EQ(Calculator::PrgLst[1], "36");
    EXPECT_EQ(Calculator::Stk[1].re, 2);
    EXPECT_EQ(Settings_Vars::fixMode, "ENG");
}

TEST_F(UserMemoryFileTest, HandEditedSettingsAreKeptInBounds) {
    // Values of the right type but out of range are adjusted, not refused: 40 decimals become 15.
    // A wrong type, such as NDIG given as text, refuses the file.
    load(R"({"SETT":{"FIXM":"XYZ","DECS":40,"NDIG":3}})");
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
    EXPECT_EQ(Settings_Vars::nDecs, 15);
    EXPECT_EQ(Settings_Vars::nDigits, 10);
}

TEST_F(UserMemoryFileTest, CancelledDialogs) {
    openPath.clear();
    Calculator::Stk[1] = RegStruct::Real(1);
    File_Actions::MemoryLoad();
    EXPECT_TRUE(platform.stopMessages.empty());
    EXPECT_EQ(Calculator::Stk[1].re, 1);

    savePath.clear();
    // A cancelled save returns true, while a failed write returns false. The message names the
    // proposed file, as none was chosen.
    EXPECT_TRUE(File_Actions::SaveMemory(Groups{}));
    EXPECT_EQ(platform.stopMessages, (std::vector<std::string>{"File Error\nCan't save the 'Memory.QX9' file"}));
}

// A file that Open would refuse as larger than any memory file is not
// written: the file chosen stays as it was.
TEST_F(UserMemoryFileTest, AFileOpenWouldRefuseIsNotWritten) {
    writeFile("Mine.qx9", "{}");
    Calculator::SetPrgLine(0, std::string(3000000, '\x01'));
    EXPECT_FALSE(File_Actions::SaveMemory(only(false, false, false, true, false)));
    EXPECT_EQ(platform.stopMessages,
              (std::vector<std::string>{"File Error\nCan't save the 'Mine.qx9' file\rIt would hold 18000059 bytes, "
                                        "more than the calculator reads back"}));
    EXPECT_EQ(readFile("Mine.qx9"), "{}");
}

TEST_F(UserMemoryFileTest, UnwritableFileIsReported) {
    // The folder does not exist, so opening the file fails. The message gives the file name
    // without its folder, then the system's reason.
    savePath = path("no/such/folder/x.qx9");
    EXPECT_FALSE(File_Actions::SaveMemory(Groups{}));
    EXPECT_EQ(platform.stopMessages,
              (std::vector<std::string>{"File Error\nCan't save the 'x.qx9' file\rNo such file or directory"}));
}
// A file larger than any memory file is refused before it is read whole,
// however sound its JSON: nothing changes.
TEST_F(UserMemoryFileTest, AFileLargerThanAnyMemoryFileIsRefused) {
    Calculator::Stk[1] = RegStruct::Real(1);
    const QByteArray start = R"({"STK":{"Stk1":"r|+2.0E+00|"},"PAD":")";
    // The 2 is the closing quote and brace, which makes the text exactly kMaxBytes long. PAD is no
    // known member and is passed over.
    QByteArray json = start + QByteArray(File_Actions::kMaxBytes - start.size() - 2, 'x') + "\"}";
    load(json);  // the largest that is read
    EXPECT_TRUE(platform.stopMessages.empty());
    EXPECT_EQ(Calculator::Stk[1].re, 2);

    Calculator::Stk[1] = RegStruct::Real(1);
    // Inserted inside the PAD text, so the JSON stays valid and only the size, now one byte over,
    // can be the reason for refusal.
    json.insert(start.size(), 'x');
    load(json);
    EXPECT_EQ(platform.stopMessages,
              (std::vector<std::string>{"File Error\nThe 'In.qx9' file is damaged: it holds 16777217 bytes, more "
                                        "than the calculator ever writes in it; nothing was loaded."}));
    EXPECT_EQ(Calculator::Stk[1].re, 1);
}

// The bound leaves room: the fullest memory there is (every line, register
// and stack cell in use, five matrices as large as any operation makes)
// fits in half of it.
TEST_F(UserMemoryFileTest, TheFullestMemoryFitsWellWithinTheBound) {
    std::array<std::string, Calculator::kProgramLines> lines;
    for (auto& line : lines) line = "45|48|25|4410";
    Calculator::LoadPrgLst(lines);
    // Sign, 16 digits and a three-digit exponent make 23 characters per number, close to the
    // longest a double needs.
    const RegStruct widest = RegStruct::Real(-1.234567890123456e-300, -1.234567890123456e-300);
    Calculator::Stk.fill(widest);
    Calculator::Regs.fill(widest);
    Calculator::IdxReg = widest;
    // In File_Actions' JSON a cell takes 23 characters plus a separator escaped to two, so 25
    // bytes: 65,536 cells make 1,638,400, and five matrices 8,192,000. Half the bound is
    // 8,388,608, which leaves about 196,000 bytes for everything else.
    DblMatrix m(256, 256);
    for (std::size_t i = 0; i < m.rows; ++i)
        for (std::size_t j = 0; j < m.cols; ++j) m(i, j) = -1.234567890123456e-300;
    for (const char* letter : {"A", "B", "C", "D", "E"}) Calculator::Matrix[letter] = m;
    // Two separate writers, each held to its own bound: MemoryFile's text here, the user's memory
    // file below.
    EXPECT_LT(MemoryFile::WriteText().size(), MemoryFile::kMaxBytes / 2);
    EXPECT_LT(QJsonDocument(File_Actions::MemoryObject({})).toJson(QJsonDocument::Compact).size(),
              File_Actions::kMaxBytes / 2);
}
}  // namespace
