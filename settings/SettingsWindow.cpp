/*
 * Builds the settings dialog from fixed design coordinates and keeps its pop-ups in step with the
 * global settings. ShowDialog creates the one window, loads it through Open, fits it to the
 * primary screen and shows it. UpdItems carries settings into the pop-ups; a changed item, whether
 * set by the user or by UpdItems, runs its handler, which writes the setting first and then gives
 * any refresh, speech or sound. The settings live outside the dialog, so closing it needs no
 * saving step here.
 */
#include "settings/SettingsWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/FaceColours.h"
#include "face/ScreenFit.h"
#include "settings/KeyEquivContainer.h"
#include "settings/PopUpAccessible.h"
#include "settings/SettingsHost.h"

namespace {
// Turns null by itself when the dialog is destroyed, so ShowDialog can tell an open window from a
// closed one without any clean-up code.
QPointer<SettingsWindow> shown;

// The longest 64-bit value takes 20 characters with its sign, so 24 are enough. to_chars writes no
// terminating zero, hence the string is cut at res.ptr.
std::string Decimal(std::int64_t n) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, res.ptr);
}

// Both ends are included: 10 to 16 gives 7 items. The handlers count on this order, as they
// compute the number from the item's position.
QStringList NumberItems(int from, int to) {
    QStringList items;
    for (int n = from; n <= to; ++n) items << QString::number(n);
    return items;
}

// The flag is read at the moment of the call, so a handler that changes it must store it before
// speaking.
void Speak(const std::string& text) {
    if (Settings_Vars::bSpeak) Global_Variables::objPlatform->Speak(text);
}

// Runs before either refresh draws, so that the line is made with the setting just written.
void RebuildDisplayLine() {
    if (Calculator::bPrgMode)
        Calculator::DisplayPrg();
    else
        Calculator::DisplayX();
}

// Passes the rebuilt line straight to DspNumber, where FullRefresh asks for UpdateDisplay instead.
// The memory view is refilled only while its flag says it is open.
void ShortRefresh() {
    RebuildDisplayLine();
    Global_Variables::objCalc->DspNumber(Calculator::dspLine);
    if (Global_Variables::bWinMem) settingsHost()->UpdMemValues();
}

void FullRefresh() {
    RebuildDisplayLine();
    Global_Variables::objCalc->UpdateDisplay();
    if (Global_Variables::bWinMem) settingsHost()->UpdMemValues();
}

// Selects item `index` from code; an index the pop-up lacks selects none.
void Select(QComboBox* pop, std::int64_t index) {
    // Index -1 clears the pop-up. That too counts as a change if an item was shown, so the handler
    // runs and must cope with -1.
    pop->setCurrentIndex(index >= 0 && index < pop->count() ? static_cast<int>(index) : -1);
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(x, y, w, h);
    return g;
}

// A label and its pop-up at one top; positions are in the window's
// coordinates and land in the group box that holds the row.
QComboBox* MakeRow(QGroupBox* group, int top, const char* labelName, const QString& labelText, int labelLeft,
                   int labelWidth, const char* popName, int popLeft, int popWidth, const QStringList& items,
                   const QString& builtWith, const QString& tooltip) {
    // Children are placed relative to their group, so its position is subtracted: a label at 30,
    // 30 in the group at 20, 5 lands at 10, 25.
    const QPoint origin = group->pos();
    auto* label = new QLabel(labelText, group);
    label->setObjectName(labelName);
    label->setGeometry(labelLeft - origin.x(), top - origin.y(), labelWidth, 20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);

    auto* pop = new QComboBox(group);
    pop->setObjectName(popName);
    // A screen reader names the pop-up by its label.
    pop->setAccessibleName(labelText.trimmed());
    label->setBuddy(pop);
    pop->setGeometry(popLeft - origin.x(), top - origin.y(), popWidth, 20);
    pop->addItems(items);
    // The text must match an item exactly; otherwise indexOf gives -1 and the pop-up starts with
    // no item.
    pop->setCurrentIndex(static_cast<int>(items.indexOf(builtWith)));
    pop->setToolTip(tooltip);
    return pop;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        const QString& tooltip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(left, 650, 80, 20);
    b->setToolTip(tooltip);
    // Without this, a focused button in a dialog becomes the default one, and Enter on another
    // button would no longer mean Close.
    b->setAutoDefault(false);
    return b;
}
}  // namespace

SettingsWindow::SettingsWindow(QWidget* parent) : QDialog(parent) {
    // Comes before the pop-ups are made, so that none of them can get Qt's standard interface
    // first.
    PopUpAccessible::Install();
    setObjectName("SettingsWindow");
    setWindowTitle("Calculator Settings");
    // CustomizeWindowHint drops the system's usual set of title bar buttons; only the hints listed
    // after it are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kDesignSize);
    // The controls lie on a page of the design size, which scrolls in a
    // dialog that a small screen makes smaller (FitTo).
    page_ = new QWidget(this);
    page_->setObjectName("SettingsPage");
    page_->setFixedSize(kDesignSize);
    QWidget* page = page_;

    // Each pop-up gets its items and its built-with item before its handler
    // is attached, so building runs no handler.
    auto attach = [this](QComboBox* pop, void (SettingsWindow::*handler)()) {
        // The signal comes only when the index really changes, and also for changes made by code.
        // UpdItems relies on both. The index it carries is dropped, since the handlers read it
        // from the pop-up.
        connect(pop, &QComboBox::currentIndexChanged, this, [this, handler](int) { (this->*handler)(); });
    };

    gKeyboard = MakeGroup(page, "gKeyboard", "Keyboard Shortcuts", 10, 310, 620, 330);
    kbdEquiv = new KeyEquivContainer(gKeyboard);
    kbdEquiv->setObjectName("kbdEquiv");
    // Written as page position minus the group's position, the same conversion MakeRow does for
    // its rows.
    kbdEquiv->setGeometry(20 - 10, 340 - 310, 600, 280);
    QPalette grey = kbdEquiv->palette();
    grey.setColor(QPalette::Window, QColor(70, 70, 70));
    kbdEquiv->setPalette(grey);
    // A plain child widget does not paint its palette's window colour unless this is on.
    kbdEquiv->setAutoFillBackground(true);

    gNumbers = MakeGroup(page, "gNumbers", "Numbers", 20, 5, 290, 130);
    ppNumFormat = MakeRow(gNumbers, 30, "lblNumFormat", "Number Format", 30, 150, "ppNumFormat", 190, 80,
                          {"FIX", "SCI", "ENG", "ALL"}, "FIX", "Select the display number format");
    attach(ppNumFormat, &SettingsWindow::ppNumFormat_Change);
    ppNdecs = MakeRow(gNumbers, 55, "lblNdecs", "Number of Decimals", 30, 150, "ppNdecs", 190, 80,
                      NumberItems(0, 15), "4", "Select the number of decimals to show");
    attach(ppNdecs, &SettingsWindow::ppNdecs_Change);
    ppDecSep = MakeRow(gNumbers, 80, "lblDecSep", "Decimal Separator", 30, 150, "ppDecSep", 190, 80,
                       {"Dot", "Comma"}, "Dot", "Select comma or period for decimal separation");
    attach(ppDecSep, &SettingsWindow::ppDecSep_Change);
    ppNdigits = MakeRow(gNumbers, 105, "lblNdigits", "Number of Digits", 30, 150, "ppNdigits", 190, 80,
                        NumberItems(10, 16), "10", "Select the number of digits to show in the display");
    attach(ppNdigits, &SettingsWindow::ppNdigits_Change);

    gSounds = MakeGroup(page, "gSounds", "Sounds", 330, 5, 290, 130);
    ppClkSound = MakeRow(gSounds, 30, "lblClkSound", "Click Sound", 340, 150, "ppClkSound", 500, 80,
                         {"ON", "OFF"}, "ON", "Enable Key click feedback sound");
    attach(ppClkSound, &SettingsWindow::ppClkSound_Change);
    // MakeRow returns only the pop-up, so the label is looked up by its object name.
    gSounds->findChild<QLabel*>("lblClkSound")->setToolTip("Key click feedback sound ON or OFF");
    ppClkVol = MakeRow(gSounds, 55, "lblClkVol", "Click Volume", 340, 150, "ppClkVol", 500, 80,
                       NumberItems(0, 10), "10", "Set the Key click volume");
    attach(ppClkVol, &SettingsWindow::ppClkVol_Change);
    ppEffSound = MakeRow(gSounds, 80, "lblEffSound", "Sound Effects", 340, 150, "ppEffSound", 500, 80,
                         {"ON", "OFF"}, "ON", "Enable other feedback sound");
    attach(ppEffSound, &SettingsWindow::ppEffSound_Change);
    ppEffVol = MakeRow(gSounds, 105, "lblEffVol", "Effects Volume", 340, 150, "ppEffVol", 500, 80,
                       NumberItems(0, 10), "10", "Set other sound effects volume");
    attach(ppEffVol, &SettingsWindow::ppEffVol_Change);

    gBehavior = MakeGroup(page, "gBehavior", "Behavior", 20, 210, 600, 80);
    ppInsPrgm = MakeRow(gBehavior, 235, "lblInsPrgm", "Insert Program Line", 30, 130, "ppInsPrgm", 160, 110,
                        {"Insert", "Replace"}, "Insert", "Behavior for entering new key codes In PRGM mode.");
    attach(ppInsPrgm, &SettingsWindow::ppInsPrgm_Change);
    ppExecPrgm = MakeRow(gBehavior, 260, "lblPrgmExec", "Program Execution", 30, 130, "ppExecPrgm", 160, 110,
                         {"Normal", "Fast"}, "Normal", "Select Program execution speed.");
    attach(ppExecPrgm, &SettingsWindow::ppExecPrgm_Change);
    ppOnKey = MakeRow(gBehavior, 260, "lblOPT", "ON Key Function ", 310, 130, "ppOnKey", 440, 140,
                      {"Calculator OFF", "Quit Application"}, "Calculator OFF", "Select ON key behavior");
    attach(ppOnKey, &SettingsWindow::ppOnKey_Change);
    ppSpoken = MakeRow(gBehavior, 235, "lblSpoken", "Spoken Feedback", 310, 150, "ppSpoken", 500, 80,
                       {"ON", "OFF"}, "ON", "Enable key function spoken feedback");
    attach(ppSpoken, &SettingsWindow::ppSpoken_Change);

    buOk = MakeButton(page, "buOk", "Close", 470, "Close the settings window");
    buOk->setDefault(true);
    connect(buOk, &QPushButton::clicked, this, [this] { buOk_Action(); });
    buDefault = MakeButton(page, "buDefault", "Defaults", 90, "Set default factory settings");
    connect(buDefault, &QPushButton::clicked, this, [this] { buDefault_Action(); });

    gInterface = MakeGroup(page, "gInterface", "Interface", 20, 145, 600, 55);
    ppDspBrght = MakeRow(gInterface, 170, "lblDspBrght", "Display Brightness", 30, 150, "ppDspBrght", 190, 80,
                         NumberItems(1, 9), "9", "Set the display brightness");
    attach(ppDspBrght, &SettingsWindow::ppDspBrght_Change);
    ppHighLight = MakeRow(gInterface, 170, "lblHighLight", "Highlight 'f' and 'g'", 340, 150, "ppHighLight", 500,
                          80, {"ON", "OFF"}, "ON", "Enable \"f\" and \"g\" functions highlight");
    attach(ppHighLight, &SettingsWindow::ppHighLight_Change);

    // The tab order is spelled out because it would otherwise follow creation, which starts with
    // the keyboard group.
    QList<QWidget*> order = {ppNumFormat, ppNdecs,   ppDecSep, ppNdigits, ppClkSound, ppClkVol,
                             ppEffSound,  ppEffVol,  ppInsPrgm, ppExecPrgm, ppOnKey,  ppSpoken,
                             buOk,        buDefault};
    for (std::int64_t i = 0; i < KeyEquivContainer::kKeys; ++i) order << kbdEquiv->efT(i);
    order << kbdEquiv->ClrClear() << ppDspBrght << ppHighLight;
    // Each call puts the second widget right after the first, so the pairs are linked from front
    // to back to form one chain.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Shrinks the dialog to the free screen area if needed and centres it there. The window frame is
// taken off first, because the fixed size covers only the contents.
void SettingsWindow::FitTo(const QRect& available) {
    const QSize room = available.size() - ScreenFit::FrameRoom(this);
    // Width and height are limited separately: a screen that is wide but low cuts the height
    // alone.
    QSize fitted = kDesignSize.boundedTo(room);
    // Too low, the page scrolls up and down: its scroll bar widens the
    // dialog where the screen leaves the room, so that it needs no second.
    if (fitted.height() < kDesignSize.height())
        fitted.setWidth(std::min(room.width(), kDesignSize.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    // The scroll area is made at most once and then kept, even if a later call finds room for the
    // full size. setWidget makes it the parent of page_, which keeps its design size inside.
    if (fitted != kDesignSize && !scroll_) {
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName("SettingsScroll");
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidget(page_);
        scroll_->show();
    }
    setFixedSize(fitted);
    if (scroll_) scroll_->resize(fitted);
    const QRect frame(QPoint(0, 0), fitted + ScreenFit::FrameRoom(this));
    // The frame is centred first and then passed to KeptInside. move places the outer frame's
    // corner, which is why the rectangle includes the frame.
    move(ScreenFit::KeptInside(available, frame.translated(available.center() - frame.center())));
}

// A second call while the dialog is open only brings it to the front and does not reload it. On a
// first call, loading and fitting are done before the window is shown, and shown is set after
// them, so Instance still returns null while the loading handlers run.
SettingsWindow* SettingsWindow::ShowDialog() {
    if (!shown) {
        auto* w = new SettingsWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Open();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) w->FitTo(screen->availableGeometry());
        shown = w;
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

// Null before the first opening and again once a closed dialog has been deleted.
SettingsWindow* SettingsWindow::Instance() { return shown; }

// The order matters: the keyboard's Event_Open builds the label table and places the fields, and
// the dialog's own then fills those fields through UpdItems.
void SettingsWindow::Open() {
    kbdEquiv->Event_Open();
    Event_Open();
}

void SettingsWindow::Event_Open() { UpdItems(); }

void SettingsWindow::UpdItems() {
    using namespace Settings_Vars;
    // The handlers stay attached: a pop-up whose item changes writes its
    // setting back and gives its refresh and feedback, as a user's choice.
    Select(ppClkSound, bClickSnd ? 0 : 1);
    // Whole division, the reverse of the handler's 10 * i: 70 selects item 7. A value of 75 also
    // selects item 7 and, if that is a change, is stored back as 70.
    Select(ppClkVol, iClickVol / 10);
    Select(ppEffSound, bEffSnd ? 0 : 1);
    Select(ppEffVol, iEffVol / 10);
    Select(ppSpoken, bSpeak ? 0 : 1);
    static const std::initializer_list<const char*> kFormats = {"FIX", "SCI", "ENG", "ALL"};
    // Stays -1 unless fixMode equals one of the four names exactly.
    std::int64_t format = -1;
    for (std::int64_t i = 0; const char* name : kFormats) {
        if (fixMode == name) format = i;
        ++i;
    }
    // The setting is corrected here and not left to the handler: if the pop-up already shows FIX,
    // selecting it again sends no signal and the unknown text would stay.
    if (format < 0) {
        fixMode = "FIX";
        format = 0;
    }
    Select(ppNumFormat, format);
    Select(ppNdecs, nDecs);
    // Any text other than a dot selects Comma; if that is a change, the handler then stores both
    // separators anew.
    Select(ppDecSep, decSep == "." ? 0 : 1);
    // The items start at 10, so 12 digits select item 2. With 9 the index is -1, no item is shown
    // and the handler leaves the 9 alone.
    Select(ppNdigits, nDigits - 10);
    Select(ppDspBrght, iDspBrth - 1);
    Select(ppHighLight, bHilight ? 0 : 1);
    Select(ppInsPrgm, bPrgIns ? 0 : 1);
    Select(ppExecPrgm, bFast ? 1 : 0);
    Select(ppOnKey, bOnKeyQuit ? 1 : 0);
    // Puts the character codes of the keyboard map back into the editor's fields, so a reset of
    // the settings shows there as well.
    kbdEquiv->BuildCurrentEquiv();
}

// A pop-up that shows no item (its setting lay outside its items when the
// dialog loaded) keeps the setting as it is.

void SettingsWindow::ppNumFormat_Change() {
    const int i = ppNumFormat->currentIndex();
    if (i < 0) return;
    // The item's text is itself the stored value, so renaming an item changes the setting and must
    // be matched in UpdItems.
    Settings_Vars::fixMode = ppNumFormat->itemText(i).toStdString();
    Speak("Display format set to " + Settings_Vars::fixMode);
    ShortRefresh();
}

// The items start at 0, so the index is the number of decimals and needs no conversion.
void SettingsWindow::ppNdecs_Change() {
    const int i = ppNdecs->currentIndex();
    if (i < 0) return;
    Settings_Vars::nDecs = i;
    Speak("Number of decimals set to " + Decimal(Settings_Vars::nDecs));
    FullRefresh();
}

// Both separators are written together, so after a change here they always differ: one is the dot
// and the other the comma.
void SettingsWindow::ppDecSep_Change() {
    const int i = ppDecSep->currentIndex();
    if (i < 0) return;
    Settings_Vars::decSep = i == 0 ? "." : ",";
    Settings_Vars::thSep = i == 0 ? "," : ".";
    FullRefresh();
}

// The item's position plus 10 is the number of digits, so item 6 means 16. It is stored before the
// band is redrawn, because the frame depends on the current number of digits, and the number is
// drawn after its frame.
void SettingsWindow::ppNdigits_Change() {
    const int i = ppNdigits->currentIndex();
    if (i < 0) return;
    // The number of decimals stays as it is.
    Settings_Vars::nDigits = i + 10;
    Speak("Number of digits set to " + Decimal(Settings_Vars::nDigits));
    settingsHost()->RedrawBackFrame();
    ShortRefresh();
}

// The sound is requested for OFF as well as ON, after the flag is stored.
void SettingsWindow::ppClkSound_Change() {
    const int i = ppClkSound->currentIndex();
    if (i < 0) return;
    Settings_Vars::bClickSnd = i == 0;
    Global_Methods::PlaySound(1);
}

// Volumes are kept in steps of ten from 0 to 100: item 7 is stored as 70. The click played
// afterwards lets the user judge the new level.
void SettingsWindow::ppClkVol_Change() {
    const int i = ppClkVol->currentIndex();
    if (i < 0) return;
    Settings_Vars::iClickVol = 10 * i;
    Global_Methods::PlaySound(1);
}

// Works like the click handler, but asks for sound 4 where the click settings ask for sound 1.
void SettingsWindow::ppEffSound_Change() {
    const int i = ppEffSound->currentIndex();
    if (i < 0) return;
    Settings_Vars::bEffSnd = i == 0;
    Global_Methods::PlaySound(4);
}

void SettingsWindow::ppEffVol_Change() {
    const int i = ppEffVol->currentIndex();
    if (i < 0) return;
    Settings_Vars::iEffVol = 10 * i;
    Global_Methods::PlaySound(4);
}

void SettingsWindow::ppInsPrgm_Change() {
    const int i = ppInsPrgm->currentIndex();
    if (i < 0) return;
    Settings_Vars::bPrgIns = i == 0;
    Speak("Program Insert line mode");
}

// Here the second item means true, as with the ON key pop-up; in the ON/OFF pop-ups it is the
// first.
void SettingsWindow::ppExecPrgm_Change() {
    const int i = ppExecPrgm->currentIndex();
    if (i < 0) return;
    Settings_Vars::bFast = i == 1;
    Speak(Settings_Vars::bFast ? "Program execution speed set to fast" : "Program execution speed set to normal");
}

void SettingsWindow::ppOnKey_Change() {
    const int i = ppOnKey->currentIndex();
    if (i < 0) return;
    Settings_Vars::bOnKeyQuit = i == 1;
}

void SettingsWindow::ppSpoken_Change() {
    const int i = ppSpoken->currentIndex();
    if (i < 0) return;
    // Kept because the next line overwrites the flag, and speech is to be stopped only when it
    // goes from on to off.
    const bool wasOn = Settings_Vars::bSpeak;
    Settings_Vars::bSpeak = i == 0;
    // Turned off, the voice stops at once, not after what was still waiting.
    if (wasOn && !Settings_Vars::bSpeak) Global_Variables::objPlatform->StopSpeech();
    // Needs no test of its own: Speak checks the flag just written and stays silent after OFF.
    Speak("Spoken Feedback Enabled");
}

// ShowDialog marks the window for deletion on close, so pointers to it must not be used after
// this.
void SettingsWindow::buOk_Action() { close(); }

// Restores the factory settings and shows them everywhere. The two panel flags must be back in
// place before UpdItems, since the handlers it sets off test them to decide which panels to
// refresh.
void SettingsWindow::buDefault_Action() {
    // The panels on screen stay there, so their flags keep telling so.
    const bool tape = Global_Variables::bWinTape;
    const bool mem = Global_Variables::bWinMem;
    Settings_Vars::InitSettings();
    Global_Variables::bWinTape = tape;
    Global_Variables::bWinMem = mem;
    UpdItems();
    // The face follows the factory map and the reset angle mode at once.
    kbdEquiv->UpdFaceTooltips();
    // Still needed after UpdItems: a pop-up that already showed its factory item runs no handler
    // and so refreshes nothing.
    FullRefresh();
}

void SettingsWindow::ppDspBrght_Change() {
    // No item (a stored brightness of 0) writes back 0.
    Settings_Vars::iDspBrth = ppDspBrght->currentIndex() + 1;
    // The colour is worked out before any repaint is requested. The memory and tape panels are
    // repainted only while their flags say they are open.
    Global_Variables::colorDsp = FaceColours::DisplayColour(Settings_Vars::iDspBrth);
    SettingsHost* host = settingsHost();
    host->RedrawBackFrame();
    host->RedrawDisplay();
    if (Global_Variables::bWinMem) host->RedrawMemoryPanel();
    if (Global_Variables::bWinTape) host->RedrawTapePanel();
}

void SettingsWindow::ppHighLight_Change() {
    const int i = ppHighLight->currentIndex();
    if (i < 0) return;
    // The face reads the flag when it next paints its keys.
    Settings_Vars::bHilight = i == 0;
}
