/*
 * Checks KeyEquivContainer, the editor that assigns computer keys to the 39 calculator keys.
 * Opening it turns Settings_Vars::keyAsciiEquiv, a map from character code to key index, into its
 * own list keyAscii, which holds one code per key or -1 for none. A press on a field selects its
 * key; the next typed character is folded, checked and assigned, after which the map and the
 * tooltips on the calculator face are rewritten. Event_Open must run before edits take effect, so
 * most tests start with Open and then inspect the map, the fields and what the host and platform
 * recorded.
 */
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <map>
#include <tuple>
#include <memory>

#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "settings/KeyEquivContainer.h"
#include "tests/settings/SettingsFixture.h"

namespace {

// Shown for codes without a printable character: this label stands for 13 and 3, the next one for
// 8 and 127.
const std::string kEnterLabel = "\u2B90";
const std::string kBackLabel = "\u2190";
// The line break matters: on the tape the message becomes two rows.
const std::string kSpaceError = "The Space Key is not allowed.\nIt is used for spoken feedback, if it is enabled.";

class KeyEquivTest : public SettingsTest {
protected:
    // An editor opened on the current keyboard map.
    void Open() {
        // A new editor replaces the former one, so the list is read afresh. Tests that need a
        // special map or picture set it before calling this.
        editor = std::make_unique<KeyEquivContainer>();
        editor->Event_Open();
    }
    // The index must be 0 to 38; efT returns null outside that range.
    std::string Field(std::int64_t i) const { return editor->efT(i)->text().toStdString(); }
    // Types one character (given as text) into field i.
    void Type(std::int64_t i, const QString& text) { EXPECT_TRUE(editor->efT_KeyDown(i, text)); }
    // Goes through the real mouse event, so it selects the key and readies the field for one key
    // press. Type calls the handler directly and needs no press first.
    void Press(std::int64_t i) { QTest::mouseClick(editor->efT(i), Qt::LeftButton, {}, QPoint(5, 5)); }

    // Null until Open has run.
    std::unique_ptr<KeyEquivContainer> editor;
};

TEST_F(KeyEquivTest, CreatedWithProvisionalFieldsAndNoSelection) {
    // Created without Event_Open, to see the state before opening. A keyIdx of -1 means that no
    // key is selected.
    KeyEquivContainer e;
    EXPECT_EQ(e.keyIdx, -1);
    EXPECT_TRUE(e.keyAscii.empty());
    EXPECT_TRUE(e.keySelect()->isHidden());
    EXPECT_EQ(e.size(), QSize(600, 280));
    // The keyboard starts at (0,0), so fields placed on it and fields placed on the editor itself
    // share the same coordinates.
    EXPECT_EQ(e.keyboard()->geometry(), QRect(0, 0, 600, 240));
    EXPECT_EQ(e.ClrClear()->text(), "Clear Key");
    EXPECT_EQ(e.ClrClear()->toolTip(), "Clears the selected key equivalence");
    EXPECT_EQ(e.ClrClear()->geometry(), QRect(250, 250, 100, 20));
    // Provisional columns are 60 pixels apart, starting at 10: column 7 begins at 10 + 6 * 60 =
    // 370. Opening moves the fields to their final places.
    EXPECT_EQ(e.efT(11)->geometry(), QRect(10, 50, 45, 20));   // row 1, column 1
    EXPECT_EQ(e.efT(10)->geometry(), QRect(550, 50, 45, 20));  // row 1, column 10
    EXPECT_EQ(e.efT(0)->geometry(), QRect(370, 215, 45, 20));  // row 4, column 7
    EXPECT_EQ(e.efT(30)->geometry(), QRect(310, 215, 45, 20));
    EXPECT_EQ(e.efT(30)->parentWidget(), e.keyboard());
    EXPECT_EQ(e.efT(5)->parentWidget(), &e);
    for (std::int64_t i = 0; i < 39; ++i) {
        EXPECT_EQ(e.efT(i)->text(), "Del");
        EXPECT_EQ(e.efT(i)->objectName(), QString("efT%1").arg(i));
    }
    EXPECT_EQ(e.efT(-1), nullptr);
    EXPECT_EQ(e.efT(39), nullptr);
    // Nothing is changed before the editor has opened.
    EXPECT_TRUE(e.efT_KeyDown(3, "x"));
    e.ClrClear_Action();
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
}

TEST_F(KeyEquivTest, FieldsLieOverTheirKeysAtAQuarterOfTheDesign) {
    Open();
    // The gaps are 59 or 58 pixels across and 58 or 57 down, so no single whole step gives these
    // positions and they are listed one by one.
    const int columnLeft[] = {12, 71, 130, 188, 247, 306, 365, 423, 482, 541};
    const int rowTop[] = {37, 95, 152, 210};
    // An index says nothing about the place on the keyboard: 11 is the first key of row 1, while 0
    // sits in row 4, column 7.
    const struct {
        std::int64_t index;
        int row;
        int column;
    } cases[] = {
        {11, 1, 1}, {16, 1, 6}, {7, 1, 7}, {8, 1, 8}, {10, 1, 10}, {18, 2, 1}, {6, 2, 9}, {17, 2, 10},
        {25, 3, 1}, {29, 3, 5}, {2, 3, 8}, {24, 3, 10}, {32, 4, 1}, {36, 4, 5}, {0, 4, 7}, {38, 4, 9},
        {31, 4, 10}, {30, 4, 6},  // ENTER sits level with the fourth row
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor->efT(c.index)->geometry(), QRect(columnLeft[c.column - 1], rowTop[c.row - 1], 46, 20))
            << "index " << c.index;
    EXPECT_EQ(editor->keyIdx, -1);
    EXPECT_TRUE(editor->keySelect()->isHidden());
}

TEST_F(KeyEquivTest, FactoryMapShowsItsLabelsAndPassesThroughUnchanged) {
    Open();
    ASSERT_EQ(editor->keyAscii.size(), 39u);
    const std::map<std::int64_t, std::string> shown = {
        {30, kEnterLabel}, {29, kBackLabel}, {28, "TAB"}, {0, "0"}, {9, "9"}, {10, "/"},
        {17, "*"},         {31, "+"},        {24, "-"},   {37, "."}, {26, "B"}, {12, "b"},
        {16, "_"},         {33, "f"},        {34, "g"},   {38, "z"}, {32, "q"},
    };
    for (const auto& [i, label] : shown) EXPECT_EQ(Field(i), label) << "index " << i;
    for (std::int64_t i = 0; i < 39; ++i) EXPECT_FALSE(Field(i).empty()) << "index " << i;
    EXPECT_EQ(host.tooltipWrites, 0);  // opening leaves the face alone

    // A round trip without edits: the list is turned back into the map, which must equal the one
    // it came from, and each of the 39 tooltips is written once.
    editor->BuildCurrentEquiv();
    editor->UpdKeyEquiv();
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
    EXPECT_EQ(host.tooltipWrites, 39);
    EXPECT_EQ(host.tooltips[30], kEnterLabel);
    EXPECT_EQ(host.tooltips[28], "TAB");
}

TEST_F(KeyEquivTest, TypedCharactersAreFoldedBeforeTheyAreAssigned) {
    // Comma, colon and semicolon all become the decimal point, 46. The equals sign and the control
    // codes 1, 7 and 10 become Return, 13. Escape and 127 keep their own codes.
    const struct {
        QString typed;
        std::int64_t stored;
        std::string label;
    } cases[] = {
        {",", 46, "."},  {":", 46, "."},  {";", 46, "."}, {"=", 13, kEnterLabel}, {QString(QChar(1)), 13, kEnterLabel},
        {QString(QChar(7)), 13, kEnterLabel}, {QString(QChar(10)), 13, kEnterLabel}, {"x", 120, "x"},
        {QString(QChar(27)), 27, "ESC"}, {QString(QChar(127)), 127, kBackLabel}, {"\\", 92, "\\"},
    };
    for (const auto& c : cases) {
        // Restores the initial settings, so that an assignment from the case before cannot
        // influence this one.
        Settings_Vars::InitSettings();
        Open();
        Type(3, c.typed);
        EXPECT_EQ(Field(3), c.label) << c.typed.toStdString();
        ASSERT_TRUE(Settings_Vars::keyAsciiEquiv.count(c.stored));
        EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(c.stored), 3);
        EXPECT_EQ(host.tooltips[3], c.label);
        // 51 is the code of '3'. A key holds one code at a time, so the new one replaces it.
        EXPECT_FALSE(Settings_Vars::keyAsciiEquiv.count(51)) << "key 3 let go of its old code '3'";
    }
}

TEST_F(KeyEquivTest, AssigningAHeldCodeMovesItFromTheOtherKey) {
    Open();
    Type(11, "5");  // '5' belonged to key 5; key 11 held 'a'
    EXPECT_EQ(Field(5), "");
    EXPECT_EQ(host.tooltips[5], "");
    EXPECT_EQ(Field(11), "5");
    EXPECT_EQ(host.tooltips[11], "5");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(53), 11);
    EXPECT_FALSE(Settings_Vars::keyAsciiEquiv.count(97));
    // Code 53 moved from key 5 to key 11 and code 97 lost its key, so the 39 entries become 38.
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.size(), 38u);
    EXPECT_EQ(editor->keyAscii[5], -1);
    // A single assignment rewrites the tooltips of the whole face, not just those of the two keys
    // involved.
    EXPECT_EQ(host.tooltipWrites, 39);
}

TEST_F(KeyEquivTest, TypingTheCodeAKeyHoldsStillRewritesEverything) {
    Open();
    const auto mirror = editor->keyAscii;
    Type(30, QString(QChar(13)));
    EXPECT_EQ(editor->keyAscii, mirror);
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
    // Key 30 already holds 13, so the data stays equal, but the full rewrite still takes place.
    EXPECT_EQ(host.tooltipWrites, 39);
}

TEST_F(KeyEquivTest, SpaceIsRefusedThroughTheErrorChannel) {
    Open();
    // With the tape on, the error must reach both the stop message and the tape.
    Global_Variables::bPrint = true;
    Type(4, " ");
    ASSERT_EQ(platform.stopMessages.size(), 1u);
    EXPECT_EQ(platform.stopMessages[0], kSpaceError);
    // The refusal must not leave the calculator in its error state.
    EXPECT_FALSE(Global_Variables::bError);
    ASSERT_EQ(tape.rows.size(), 2u);
    EXPECT_EQ(tape.rows[0].first, "The Space Key is not allowed.");
    EXPECT_EQ(tape.rows[1].first, "It is used for spoken feedback, if it is enabled.");
    // Ordinary messages are a separate channel, used for the other refused keys.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.sounds.empty());
    EXPECT_EQ(Field(4), "4");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
    EXPECT_EQ(host.tooltipWrites, 0);
}

TEST_F(KeyEquivTest, KeysWithoutALabelAreNotAllowed) {
    Open();
    // Codes 26 and 28 are refused although 27 between them is accepted, because Escape has a
    // label. Characters beyond ASCII and an empty text are refused too.
    for (const QString& typed : {QString(QChar(14)), QString(QChar(26)), QString(QChar(28)), QString(QChar(31)),
                                 QString("\u00E9"), QString("\u20AC"), QString()}) {
        // Emptied for each key, so that the count of one below belongs to this key alone.
        platform.messages.clear();
        Type(4, typed);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], "Key not allowed ");
    }
    EXPECT_TRUE(platform.stopMessages.empty());
    EXPECT_TRUE(platform.sounds.empty());
    EXPECT_EQ(Field(4), "4");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
    EXPECT_EQ(host.tooltipWrites, 0);
}

// A field takes a key once it has been pressed, and one key for each press.
TEST_F(KeyEquivTest, RealKeyPressesReachTheHandlerAndNeverTheField) {
    Open();
    Press(28);
    QTest::keyClick(editor->efT(28), Qt::Key_Tab);  // Tab is assigned, not a focus move
    EXPECT_EQ(Field(28), "TAB");
    Press(2);
    QTest::keyClick(editor->efT(2), Qt::Key_Backspace);
    EXPECT_EQ(Field(2), kBackLabel);
    // Backspace is code 8 and is assigned like any other key instead of deleting text.
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(8), 2);
    Press(5);
    // Shift produces no message and does not use up the press, so the field still waits for a key.
    QTest::keyClick(editor->efT(5), Qt::Key_Shift);  // a modifier alone types nothing
    EXPECT_TRUE(platform.messages.empty());
    // A refused key does use up the press. That is why the X after it is ignored until the field
    // is pressed again.
    QTest::keyClick(editor->efT(5), Qt::Key_Left);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Key not allowed "});
    QTest::keyClick(editor->efT(5), 'X');  // the Left arrow was the key taken
    EXPECT_EQ(Field(5), "5");
    Press(5);
    QTest::keyClick(editor->efT(5), 'X');
    EXPECT_EQ(Field(5), "X");
    // 88 is the capital X; the case is kept.
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(88), 5);
}

TEST_F(KeyEquivTest, ChordsWithCtrlAltOrMetaAreNotAllowed) {
    Open();
    const auto factory = Settings_Vars::keyAsciiEquiv;
    // The texts the window system gives these chords: Ctrl folds letters
    // to control codes, which would otherwise be assigned as Return.
    const std::tuple<Qt::Key, Qt::KeyboardModifiers, QString> chords[] = {
        {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03")},
        {Qt::Key_M, Qt::ControlModifier, QStringLiteral("\r")},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x01")},
        {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")},
        {Qt::Key_E, Qt::AltModifier, QStringLiteral("e")},
        {Qt::Key_X, Qt::MetaModifier, QStringLiteral("x")},
    };
    for (const auto& [key, modifiers, text] : chords) {
        // Each chord needs its own press, because the refused one before it has used up the last.
        Press(5);
        // Built by hand so that the event carries exactly the text listed above.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(editor->efT(5), &press);
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>(std::size(chords), "Key not allowed "));
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, factory);
    EXPECT_EQ(Field(5), "5");
    EXPECT_EQ(Field(30), kEnterLabel);  // Return still presses ENTER
}

TEST_F(KeyEquivTest, AMiddleClickPastesNothingIntoAField) {
    // Pasting with the middle button uses the selection clipboard, which some platforms do not
    // have.
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this window system has no selection to paste";
    Open();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Selection);
    QTest::mouseClick(editor->efT(5), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(Field(5), "5");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(53), 5);
}

// The labels' symbols need a font that has them, or they show as boxes:
// the fields' own font and the face keys' tooltips.
TEST_F(KeyEquivTest, TheLabelSymbolsHaveAGlyph) {
    Open();
    for (const QFont& font : {editor->efT(30)->font(), QToolTip::font()}) {
        const QFontMetrics metrics(font);
        for (const char32_t symbol : {U'\u2B90', U'\u2190'})
            EXPECT_TRUE(metrics.inFontUcs4(symbol)) << font.family().toStdString() << " U+" << std::hex
                                                    << static_cast<unsigned>(symbol);
    }
}

TEST_F(KeyEquivTest, PressingAFieldSelectsItsKeyWithARedFrame) {
    Open();
    Press(11);
    EXPECT_EQ(editor->keyIdx, 11);
    EXPECT_FALSE(editor->keySelect()->isHidden());
    // The frame is the field enlarged by 2 pixels on each side: a 46 by 20 field at (12,37) gives
    // 50 by 24 at (10,35).
    EXPECT_EQ(editor->keySelect()->geometry(), QRect(10, 35, 50, 24));
    // The press also selects the label text in the field.
    EXPECT_EQ(editor->efT(11)->selectedText(), "a");
    EXPECT_EQ(editor->keySelect()->palette().color(QPalette::Window), QColor(255, 0, 0));
    Press(30);
    EXPECT_EQ(editor->keyIdx, 30);
    EXPECT_EQ(editor->keySelect()->geometry(), QRect(304, 208, 50, 24));
    // Typing and Clear Key leave the selection where it is.
    Type(30, "y");
    editor->ClrClear_Action();
    EXPECT_EQ(editor->keyIdx, 30);
    EXPECT_FALSE(editor->keySelect()->isHidden());
}

TEST_F(KeyEquivTest, ClearKeyRemovesOnlyTheSelectedAssignment) {
    Open();
    // With keyIdx still at -1 the button must do nothing.
    editor->ClrClear()->click();  // no key selected yet
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());

    Press(5);
    editor->ClrClear()->click();
    EXPECT_EQ(Field(5), "");
    EXPECT_EQ(editor->keyAscii[5], -1);
    EXPECT_FALSE(Settings_Vars::keyAsciiEquiv.count(53));
    // One entry fewer than the 39 of the factory map; the neighbouring key 6 is checked to be
    // untouched.
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.size(), 38u);
    EXPECT_EQ(Field(6), "6");
    EXPECT_EQ(host.tooltips[5], "");

    editor->ClrClear()->click();  // a second time changes nothing more
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.size(), 38u);
}

TEST_F(KeyEquivTest, ClearKeyOnAKeyWithoutCodeKeepsStrayMapEntries) {
    // -1 is also the mark for a key without a code. If clearing key 5 erased the map entry for its
    // listed code, it would remove this entry, so a key marked -1 has to be skipped.
    Settings_Vars::keyAsciiEquiv = {{-1, 5}, {97, 11}};
    Open();
    Press(5);
    editor->ClrClear_Action();
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, (std::map<std::int64_t, std::int64_t>{{-1, 5}, {97, 11}}));
}

TEST_F(KeyEquivTest, EntriesTheEditorCannotShowStayUntilTheFirstAssignment) {
    Settings_Vars::keyAsciiEquiv = Settings_Vars::DefaultKeyMap();
    // Code 200 cannot be shown, so it must not displace the '5' that key 5 already has.
    Settings_Vars::keyAsciiEquiv[200] = 5;  // no label
    Settings_Vars::keyAsciiEquiv[65] = 45;  // no such key
    Open();
    EXPECT_EQ(Field(5), "5");
    for (std::int64_t i = 0; i < 39; ++i) EXPECT_NE(Field(i), "A");
    // The 39 factory entries plus the two added ones: opening reads the map but does not tidy it.
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.size(), 41u);
    // Assigning the code that key 6 already holds is enough. The map is rebuilt from the list,
    // which has no place for either stray entry, so both disappear.
    Type(6, "6");
    EXPECT_FALSE(Settings_Vars::keyAsciiEquiv.count(200));
    EXPECT_FALSE(Settings_Vars::keyAsciiEquiv.count(65));
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, Settings_Vars::DefaultKeyMap());
}

TEST_F(KeyEquivTest, LabelsThatOnlyTheSettingsFileCanBringAreShown) {
    // Codes 10 and 32 can be shown but not typed into a field: a typed 10 is folded to 13 and a
    // space is refused. Two codes may share a label, as 8 and 127 do.
    Settings_Vars::keyAsciiEquiv = {{8, 1}, {127, 2}, {3, 3}, {10, 4}, {12, 5}, {32, 6}};
    Open();
    EXPECT_EQ(Field(1), kBackLabel);
    EXPECT_EQ(Field(2), kBackLabel);
    EXPECT_EQ(Field(3), kEnterLabel);
    EXPECT_EQ(Field(4), "LF");
    EXPECT_EQ(Field(5), "FF");
    EXPECT_EQ(Field(6), "SPACE");
    // No code leads to key 0 in this map, so its field is empty.
    EXPECT_EQ(Field(0), "");
}

TEST_F(KeyEquivTest, CaseMattersInTheMap) {
    Open();
    EXPECT_EQ(Field(26), "B");
    EXPECT_EQ(Field(12), "b");
    // Takes code 66 from key 26 and leaves 98, the small b, with key 12.
    Type(0, "B");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(66), 0);
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(98), 12);
}

TEST_F(KeyEquivTest, PointingFingerOverAFieldArrowOutside) {
    Open();
    QLineEdit* f = editor->efT(7);
    // The events are sent directly, so the test does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(f, &enter);
    EXPECT_EQ(f->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f, &leave);
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(KeyEquivTest, KeyboardShowsTheNormalPictureScaledToTheCanvas) {
    QImage pic(2400, 960, QImage::Format_RGB32);
    pic.fill(QColor(0, 0, 255));
    // The left half is red and the right half blue. The temporary painter ends with this
    // statement, so the drawing is finished before the image is converted.
    QPainter(&pic).fillRect(0, 0, 1200, 960, QColor(255, 0, 0));
    host.picture = QPixmap::fromImage(pic);
    Open();
    const QImage shown = editor->keyboard()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(600, 240));
    // At a quarter of the size the colours meet at x = 300, well between the two samples. Both lie
    // at y = 5, above the first row of fields at 37.
    EXPECT_EQ(shown.pixelColor(100, 5), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(500, 5), QColor(0, 0, 255));
}

TEST_F(KeyEquivTest, FieldLooks) {
    Open();
    const QLineEdit* f = editor->efT(12);
    EXPECT_EQ(f->palette().color(QPalette::Base), QColor(255, 255, 169));
    EXPECT_EQ(f->palette().color(QPalette::Text), QColor(1, 1, 1));
    EXPECT_EQ(f->font().pixelSize(), 14);
    EXPECT_TRUE(f->font().bold());
    EXPECT_EQ(f->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(f->hasFrame());
    // The field itself would accept text; it is the key handling that keeps typed characters out
    // of it.
    EXPECT_FALSE(f->isReadOnly());
}

}  // namespace
