// Key tooltips named after the computer keys of the keyboard map.
#include "face/KbdKeyMaster.h"
#include "face/KeyNames.h"
#include "tests/face/FaceFixture.h"

namespace {
// Checks that the name of a computer key ends up as the tooltip of the calculator key it is mapped
// to. The tests fill the shared Settings_Vars::keyAsciiEquiv with pairs of character code and key
// index, call UpdHelpTagKeyEq to apply them, and read the outcome through Tip. The map has to be
// set before that call.
class TooltipsTest : public FaceTest {
protected:
    QString Tip(int index) const { return calc->Key(index)->toolTip(); }
};

TEST(KeyNames, NamesOfTheCharacterCodes) {
    const std::pair<std::int64_t, const char*> named[] = {
        {8, "←"}, {9, "Tab"}, {10, "LF"}, {12, "FF"}, {13, "⮐"}, {27, "ESC"}, {32, "space"},
        {33, "!"}, {34, "\""}, {65, "A"}, {126, "~"}, {127, "DEL"}};
    for (const auto& [code, name] : named) EXPECT_EQ(KeyNames::Name(code), QString::fromUtf8(name)) << code;
    // Unnamed codes give an empty optional rather than an empty string; -1 and 128 lie just
    // outside the range 0 to 127.
    for (std::int64_t code : {0, 3, 7, 11, 14, 26, 28, 31, 128, 200, -1})
        EXPECT_FALSE(KeyNames::Name(code).has_value()) << code;
}

TEST_F(TooltipsTest, FactoryMapGivesEveryKeyOneName) {
    Settings_Vars::keyAsciiEquiv = Settings_Vars::DefaultKeyMap();
    calc->UpdHelpTagKeyEq();
    EXPECT_EQ(Tip(30), QStringLiteral("⮐"));  // ENTER
    EXPECT_EQ(Tip(29), QStringLiteral("←"));  // back-arrow, from the backspace
    EXPECT_EQ(Tip(28), QStringLiteral("Tab"));  // x⇄y
    EXPECT_EQ(Tip(10), QStringLiteral("/"));  // ÷
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(Tip(d), QString::number(d));
    for (int i = 0; i < CalcContainer::kKeys; ++i) EXPECT_FALSE(Tip(i).isEmpty()) << i;
}

TEST_F(TooltipsTest, OnlyNamedCodesAreWrittenAndNothingIsCleared) {
    calc->Key(5)->setToolTip(QStringLiteral("old"));
    calc->Key(6)->setToolTip(QStringLiteral("kept"));
    // Code 34 writes its name to key 4, but 3 and 11 have no name, so keys 5 and 6 keep their
    // texts. The index -1 names no key and must be passed over.
    Settings_Vars::keyAsciiEquiv = {{34, 4}, {3, 5}, {11, 6}, {99, 40}, {98, -1}};
    calc->UpdHelpTagKeyEq();
    EXPECT_EQ(Tip(4), QStringLiteral("\""));
    EXPECT_EQ(Tip(5), QStringLiteral("old"));
    EXPECT_EQ(Tip(6), QStringLiteral("kept"));
    Settings_Vars::keyAsciiEquiv.clear();
    calc->UpdHelpTagKeyEq();
    EXPECT_EQ(Tip(4), QStringLiteral("\""));
}

TEST_F(TooltipsTest, TwoComputerKeysForOneKeyLeaveOneName) {
    Settings_Vars::keyAsciiEquiv = {{43, 31}, {61, 31}};
    calc->UpdHelpTagKeyEq();
    EXPECT_EQ(Tip(31), QStringLiteral("="));  // visited last
}
}  // namespace
