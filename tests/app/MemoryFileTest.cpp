/*
 * Checks that the calculator's memory survives being written as a JSON object and read back, and
 * that a bad file or a failed write leaves the previous state alone. The tests set the static
 * Calculator state, turn it into text or a file with WriteText or Write, blank it with InitMemory
 * and load it with ReadText or Read. Because that state is shared, the blanking has to come before
 * each load, or old values could pass for loaded ones. The last test looks at the file itself:
 * links, permissions and leftovers.
 */
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/MemoryFile.h"
#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "numeric/Matrix_Fns.h"
#include "tests/app/AppFixture.h"

namespace {
using MemoryFile::ReadOutcome;

class MemoryFileTest : public AppTest {
protected:
    // Built anew on each call, so a test may alter its copy: the round trip puts 0.1 + 0.2 into
    // one cell of both the stored and the expected matrix.
    static DblMatrix matrix22() {
        DblMatrix m(2, 2);
        m(0, 0) = 1;
        m(0, 1) = 2;
        m(1, 0) = 3;
        m(1, 1) = 4;
        return m;
    }
};

TEST_F(MemoryFileTest, RoundTripGivesTheMemoryBack) {
    Calculator::Stk[0] = RegStruct::Real(-7.25);
    Calculator::Stk[1] = RegStruct::Real(12.5, -3);
    Calculator::Stk[1].setTag("c");
    Calculator::Stk[2] = RegStruct::Descriptor('B', 2, 3);
    Calculator::Stk[3].setTag("");  // the zeroed tag some complex results carry
    Calculator::Stk[3].re = 4;
    Calculator::Regs[7] = RegStruct::Real(1.0 / 3.0);
    Calculator::Regs[8] = RegStruct::Real(0.1 + 0.2, 2.0 / 3.0);  // 17 and 16 digits, not those rounded to 16
    Calculator::Regs[99] = RegStruct::Real(-1e-300);
    Calculator::IdxReg = RegStruct::Real(42);
    Calculator::bFlag[3] = true;
    Calculator::bFlag[8] = true;
    // Set here but expected to be false after the read: flag 9 is not carried over, while flags 3
    // and 8 are.
    Calculator::bFlag[9] = true;
    Calculator::SetPrgLine(0, "odd top line");
    Calculator::SetPrgLine(1, "42|21|11");
    Calculator::SetPrgLine(999, "43|32");
    Calculator::resultMtx = "C";
    Calculator::Matrix["A"] = matrix22();
    Calculator::Matrix["A"](1, 1) = 0.1 + 0.2;
    Calculator::Matrix["D"] = DblMatrix();  // empty: not written
    // Copies taken before the write, since InitMemory below blanks the originals they are compared
    // with.
    const auto stk = Calculator::Stk;
    const auto regs = Calculator::Regs;
    const auto prg = Calculator::PrgLst;
    ASSERT_TRUE(MemoryFile::Write());

    Calculator::InitMemory();
    ASSERT_EQ(MemoryFile::Read(), ReadOutcome::Read);
    EXPECT_EQ(Calculator::Stk, stk);
    EXPECT_EQ(Calculator::Regs[7].re, regs[7].re);  // 16 digits of 1/3 read back to the same double
    EXPECT_EQ(Calculator::Regs[99], regs[99]);
    EXPECT_EQ(Calculator::Regs[8], regs[8]);
    EXPECT_EQ(Calculator::IdxReg.re, 42);
    EXPECT_TRUE(Calculator::bFlag[3]);
    EXPECT_TRUE(Calculator::bFlag[8]);
    // The flag was true when the memory was written, so this shows that it was dropped on the way,
    // not merely left unset.
    EXPECT_FALSE(Calculator::bFlag[9]);
    EXPECT_EQ(Calculator::PrgLst, prg);
    EXPECT_EQ(Calculator::resultMtx, "C");
    ASSERT_EQ(Calculator::Matrix.count("A"), 1u);
    DblMatrix a = matrix22();
    a(1, 1) = 0.1 + 0.2;
    EXPECT_EQ(Calculator::Matrix["A"], a);
    // Asked with count, because operator[] on a map would create the entry that is being looked
    // for.
    EXPECT_EQ(Calculator::Matrix.count("D"), 0u);
    EXPECT_EQ(Calculator::prgLine, 0);
}

TEST_F(MemoryFileTest, WrittenMembers) {
    Calculator::Stk[1] = RegStruct::Real(12.5);
    Calculator::SetPrgLine(5, "36");
    const QJsonObject o = QJsonDocument::fromJson(MemoryFile::WriteText()).object();
    EXPECT_EQ(o.value("TYPE").toString(), "MEMORY");
    // Stack cells are numbered without padding, registers with two digits and program lines with
    // three. A cell's text is its tag, real part and imaginary part, parted by bars.
    EXPECT_EQ(o.value("Stk-1").toString(), "r|+1.25E+01|+0.0E+00");
    EXPECT_EQ(o.value("REG-00").toString(), "r|+0.0E+00|+0.0E+00");
    EXPECT_TRUE(o.contains("REG-99"));
    EXPECT_TRUE(o.contains("IDX"));
    // The default of true makes a missing member fail as well: flag 9 has to be present and false.
    EXPECT_EQ(o.value("FLG-9").toBool(true), false);
    EXPECT_EQ(o.value("PRG-005").toString(), "36");
    EXPECT_TRUE(o.contains("RAN#"));
    EXPECT_EQ(o.value("RESULT").toString(), "A");
    // TYPE, 5 cells, 100 registers, IDX, 10 flags, one line, RAN#, RESULT.
    EXPECT_EQ(o.size(), 1 + 5 + 100 + 1 + 10 + 1 + 1 + 1);
}

TEST_F(MemoryFileTest, MembersArePickedOneByOne) {
    // The check is a function because it has to look at the calculator after the text is loaded,
    // not when the table is built.
    struct Case {
        const char* json;
        std::function<bool()> holds;
    };
    // Absent members leave their blank value, and names out of range or unknown, such as Stk-5,
    // REG-100 or Mtx-Q, are passed over without making the text damaged. A register number is
    // taken with or without its leading zero. In a matrix the two numbers before the @ are the
    // last row and column, counted from 0: "0|1@+5.0E+00" gives one row of two cells, 5 and the
    // unlisted one as 0.
    const Case cases[] = {
        {"{}", [] { return Calculator::Stk[1] == RegStruct::Real(0) && Calculator::PrgLst[1].empty(); }},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00"})",
         [] { return Calculator::Stk[1].re == 2.5 && Calculator::Stk[0].re == 0 && Calculator::Stk[2].re == 0; }},
        {R"({"REG-7":"r|+7.0E+00|+0.0E+00"})", [] { return Calculator::Regs[7].re == 7; }},
        {R"({"REG-07":"r|+7.0E+00|+0.0E+00"})", [] { return Calculator::Regs[7].re == 7; }},
        {R"({"Stk-5":"r|+1.0E+00|","REG-100":"r|+1.0E+00|","FLG-10":true,"PRG-1000":"36","Stk--1":"r|+1|"})",
         [] { return Calculator::Regs[99].re == 0 && Calculator::Stk[4].re == 0 && !Calculator::bFlag[0]; }},
        {R"({"FLG-9":true,"FLG-8":true})", [] { return !Calculator::bFlag[9] && Calculator::bFlag[8]; }},
        {R"({"TYPE":"OTHER","PRG-002":"36"})", [] { return Calculator::PrgLst[2] == "36"; }},
        {R"({"RESULT":"C"})", [] { return Calculator::resultMtx == "C" && Calculator::Matrix.empty(); }},
        {R"({"RESULT":"Z"})", [] { return Calculator::resultMtx == "A"; }},
        {R"({"Mtx-B":"0|1@+5.0E+00"})",
         [] { return Calculator::Matrix.count("B") == 1 && Calculator::Matrix["B"].cols == 2 &&
                     Calculator::Matrix["B"](0, 0) == 5 && Calculator::Matrix["B"](0, 1) == 0; }},
        {R"({"Mtx-Q":"0|0@+5.0E+00"})", [] { return Calculator::Matrix.empty(); }},
        {R"({"IDX":"r|junk"})", [] { return Calculator::IdxReg.re == 0 && Calculator::IdxReg.tag() == "r"; }},
        {R"({"Stk-1":"mB|+2.0E+00|+3.0E+00"})", [] { return Calculator::Stk[1] == RegStruct::Descriptor('B', 2, 3); }},
        {R"({"Stk-1":"r|-inf|+nan"})",
         [] { return std::isinf(Calculator::Stk[1].re) && Calculator::Stk[1].re < 0 && std::isnan(Calculator::Stk[1].im); }},
    };
    for (const Case& c : cases) {
        // Each case starts blank, so a value loaded by the one before cannot satisfy its check.
        Calculator::InitMemory();
        ASSERT_EQ(MemoryFile::ReadText(c.json), ReadOutcome::Read) << c.json;
        EXPECT_TRUE(c.holds()) << c.json;
    }
}

TEST_F(MemoryFileTest, DamagedTextChangesNothingAndNamesTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Most of these texts put a sound Stk-1 of 2.5 before the faulty member. A reader that stored
    // members as it met them would leave 2.5 behind, so the whole text has to be checked before
    // anything is stored.
    const Case damaged[] = {
        {"not json", "its text is not JSON (illegal value at character 1)"},
        {"[]", "it holds a list where an object belongs"},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","REG-01":5})", "member 'REG-01' holds a number where a value belongs"},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","FLG-1":"true"})", "member 'FLG-1' holds text where true or false belongs"},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","PRG-001":36})", "member 'PRG-001' holds a number where text belongs"},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","Mtx-A":"99|99@+1.0E+00"})",
         "member 'Mtx-A' holds \"99|99@+1.0E+00\" where a matrix belongs"},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","Stk-2":"mZ|+1.0E+00|+1.0E+00"})",
         "member 'Stk-2' holds \"mZ|+1.0E+00|+1.0E+00\" where a value belongs"},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","RESULT":3})", "member 'RESULT' holds a number where text belongs"},
        // Steps no key makes: written back they could outgrow what is read.
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","PRG-001":"36\u0001\u0002"})",
         "member 'PRG-001' holds text with control characters where a program step belongs"},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","PRG-002":"42|21|11\n"})",
         "member 'PRG-002' holds text with control characters where a program step belongs"},
        {R"({"Stk-1":"r|+2.5E+00|+0.0E+00","PRG-003":"123456789012345678901234567890123"})",
         "member 'PRG-003' holds text of 33 bytes where a program step belongs"},
        // A long text is cut short.
        {R"({"Mtx-B":"99|99@+1.0E+00@+2.0E+00@+3.0E+00@+4.0E+00@+5.0E+00"})",
         "member 'Mtx-B' holds \"99|99@+1.0E+00@+2.0E+00@+3.0E+00@+4.0E+0…\" where a matrix belongs"},
    };
    for (const auto& [text, fault] : damaged) {
        Calculator::InitMemory();
        QString found;
        EXPECT_EQ(MemoryFile::ReadText(text, &found), ReadOutcome::Damaged) << text;
        // The fault names the first thing wrong. Text quoted in it is cut after 40 characters and
        // ended with an ellipsis, as the long Mtx-B case shows.
        EXPECT_EQ(found.toStdString(), fault);
        EXPECT_EQ(Calculator::Stk[1], RegStruct::Real(0)) << text;
        EXPECT_TRUE(Calculator::Matrix.empty()) << text;
        EXPECT_TRUE(Calculator::PrgLst[1].empty()) << text;
    }
    // The longest step allowed loads as it is, also one no key makes.
    ASSERT_EQ(MemoryFile::ReadText(R"({"PRG-001":"12345678901234567890123456789012","PRG-002":"\"odd\" step"})"),
              ReadOutcome::Read);
    // This step has 32 bytes, the most a step may have; the 33 bytes of PRG-003 above are refused.
    EXPECT_EQ(Calculator::PrgLst[1], "12345678901234567890123456789012");
    EXPECT_EQ(Calculator::PrgLst[2], "\"odd\" step");
}

// What the readers took before the steps were bounded (a program line of
// three million control characters) is not written as a file that the
// next start refuses: the old file stays, and the writer says it failed.
TEST_F(MemoryFileTest, AFileTheNextStartWouldRefuseIsNotWritten) {
    // A small old file, so that its survival can be told from a new one written in its place.
    writeFile(MemoryFile::kFileName, "{}");
    Calculator::SetPrgLine(0, std::string(3000000, '\x01'));
    ASSERT_GT(MemoryFile::WriteText().size(), MemoryFile::kMaxBytes);
    EXPECT_FALSE(MemoryFile::Write());
    EXPECT_EQ(readFile(MemoryFile::kFileName), "{}");
    // Shortening that one line is enough to make the same memory writable and readable again.
    Calculator::SetPrgLine(0, "36");
    EXPECT_TRUE(MemoryFile::Write());
    EXPECT_EQ(MemoryFile::Read(), ReadOutcome::Read);
}

TEST_F(MemoryFileTest, EmptyProgramWritesNoLines) {
    const QJsonObject o = QJsonDocument::fromJson(MemoryFile::WriteText()).object();
    for (auto it = o.begin(); it != o.end(); ++it) EXPECT_FALSE(it.key().startsWith("PRG")) << it.key().toStdString();
}
}  // namespace

namespace {
// The new file takes the old one's place under its link and with its
// permissions, and no other name is left behind.
TEST_F(MemoryFileTest, AWriteKeepsTheLinkAndThePermissions) {
    QDir(dir.path()).mkdir("elsewhere");
    writeFile("elsewhere/Memory.txt", "{}");
    ASSERT_TRUE(QFile::setPermissions(path("elsewhere/Memory.txt"), QFile::ReadOwner | QFile::WriteOwner));
    // The link is relative, so it has to be resolved from the folder it stands in, not from the
    // working directory.
    ASSERT_TRUE(QFile::link(QStringLiteral("elsewhere/Memory.txt"), path(MemoryFile::kFileName)));
    ASSERT_TRUE(MemoryFile::Write());
    EXPECT_TRUE(QFileInfo(path(MemoryFile::kFileName)).isSymLink());
    EXPECT_EQ(readFile("elsewhere/Memory.txt"), MemoryFile::WriteText());
    // Qt reports the current user's rights beside the owner's, so the User bits appear although
    // only the Owner bits were set.
    EXPECT_EQ(QFile::permissions(path("elsewhere/Memory.txt")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // Hidden and System make the listing show dot files and dangling links too, so a leftover of
    // the write could not go unseen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Memory.txt"});
    EXPECT_EQ(QDir(path("elsewhere")).entryList(QDir::Files | QDir::Hidden), QStringList{"Memory.txt"});

    // A file that may not be written is not replaced.
    ASSERT_TRUE(AsNobody::Give({dir.path(), path("elsewhere")}));
    // Renaming a new file over an old one needs write permission on the folder alone, so a writer
    // that replaces files this way has to ask the old file's own permissions as well.
    ASSERT_TRUE(QFile::setPermissions(path("elsewhere/Memory.txt"), QFile::ReadOwner | QFile::ReadOther));
    {
        const AsNobody asNobody;
        ASSERT_TRUE(asNobody.Plain());
        EXPECT_FALSE(MemoryFile::Write());
    }
    EXPECT_EQ(readFile("elsewhere/Memory.txt"), MemoryFile::WriteText());
    ASSERT_TRUE(QFile::setPermissions(path("elsewhere/Memory.txt"), QFile::ReadOwner | QFile::WriteOwner));
    // Changes the memory, so the write that follows has something new to store once the owner may
    // write again.
    Calculator::Stk[1] = RegStruct::Real(4);
    ASSERT_TRUE(MemoryFile::Write());

    // A link to nowhere yet: the file is made where it leads.
    QFile::remove(path(MemoryFile::kFileName));
    // Its target does not exist yet. The write has to follow the link and create New.txt, not put
    // a regular file in the link's place.
    ASSERT_TRUE(QFile::link(QStringLiteral("elsewhere/New.txt"), path(MemoryFile::kFileName)));
    ASSERT_TRUE(MemoryFile::Write());
    EXPECT_TRUE(QFileInfo(path(MemoryFile::kFileName)).isSymLink());
    EXPECT_EQ(readFile("elsewhere/New.txt"), MemoryFile::WriteText());
}
}  // namespace
