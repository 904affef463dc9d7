#pragma once
// The calculator face: the top band with the display window and the seven
// annunciators, the keyboard with its 39 keys, and the three timers that
// run a program, end a pause and blink an overflow. One panel for the whole
// run, made by getInstance; the main window embeds it and lays it out for
// the current scale. It is the core's face (FaceInterface) and the
// keyboard grammar's host (KeyboardHost).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <QBasicTimer>
#include <QImage>
#include <QString>
#include <QWidget>

#include "dispatch/KeyboardHost.h"
#include "engine/Platform.h"
#include "face/DisplayReduction.h"

class custLBL;
class imgCanvas;
class FaceCanvas;
class KbdKeyMaster;
class QPainter;
class QTimer;

class CalcContainer : public QWidget, public FaceInterface, public KeyboardHost {
    Q_OBJECT
public:
    static constexpr int kKeys = 39;
    static constexpr std::int64_t oW = 2400;  // design size of the face
    static constexpr std::int64_t oH = 1400;
    static inline const std::string kRunning = "  RUNNIN9  ";

    // The single face, created on the first call, and installed as the
    // keyboard grammar's host.
    static CalcContainer* getInstance();
    // Starts reading the pictures of the first frame on a thread of their
    // own (once per run); the start-up calls it as early as it can.
    static void PreparePictures();

    // Builds a face. The application uses getInstance; tests build their own.
    explicit CalcContainer(QWidget* parent = nullptr);
    ~CalcContainer() override;

    // --- The controls ------------------------------------------------------
    FaceCanvas* backFrame() const { return backFrame_; }
    custLBL* lblSequence() const { return lblSequence_; }
    custLBL* lblPrgm() const { return lblPrgm_; }
    custLBL* lblG() const { return lblG_; }
    custLBL* lblF() const { return lblF_; }
    custLBL* lblAngle() const { return lblAngle_; }
    imgCanvas* Display() const { return Display_; }
    custLBL* lblCmpx() const { return lblCmpx_; }
    imgCanvas* kbdNormal() const { return kbdNormal_; }
    // The key control with that index 0..38; nullptr outside.
    KbdKeyMaster* Key(int index) const;
    QTimer* PSETimer() const { return PSETimer_; }
    QTimer* RSTimer() const { return RSTimer_; }
    custLBL* lblUser() const { return lblUser_; }
    QTimer* OverFlowTimer() const { return OverFlowTimer_; }

    // --- Event handlers ----------------------------------------------------
    void backFrame_Paint(QPainter& g);
    void Display_Paint(QPainter& g);
    bool Display_MouseDown();
    void Display_MouseEnter();
    void Display_MouseExit();
    void kbdNormal_Paint(QPainter& g);
    bool Key_MouseDown(int index);
    void Key_MouseUp(int index);
    void PSETimer_Action();
    void RSTimer_Action();
    void OverFlowTimer_Action();
    void Event_Open();
    // Ends a run or its pause at once, with no end-of-run sequence: the
    // application is quitting.
    void StopRun();

    // --- Methods -----------------------------------------------------------
    // Places every control for Global_Variables::scrScale.
    void UpdateLayout();
    // The display line's picture at full size, drawn when asked for; null
    // until the first DspNumber.
    QImage dspPic() const;
    // The text the display shows (empty before the first line).
    QString DisplayText() const;
    // Gives each key the name of the computer key that types it as its
    // tooltip, from the keyboard map.
    void UpdHelpTagKeyEq();
    // The memory the face's own pictures take, in bytes: the composed
    // frame, the display line at the display's size and its kept glyphs
    // (the keyboard's rasters are the picture store's).
    qsizetype HeldBytes() const;

    // FaceInterface
    void UpdateDisplay() override;
    void DspNumber(const std::string& text) override;
    bool DisplayVisible() const override;
    void SetDisplayVisible(bool visible) override;
    void PrgStart() override;

    // KeyboardHost
    void SetKeyDown(int keyIndex, bool down) override;
    void RedrawKeyboard() override;
    void StartRunTimer() override;

    // The window size of a design value at the current scale, cut toward
    // zero (never rounded).
    static int Scaled(std::int64_t designValue);

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CreateControls();
    void CreateKey(int index);
    custLBL* CreateLabel(const QString& text, QWidget* parent, int x, int y, int w, int h);
    void RedrawBandIfChanged();
    void ShowPhase();
    void EndOfRunCheck();
    void FastRun();
    void PauseCheck();

    FaceCanvas* backFrame_ = nullptr;
    custLBL* lblSequence_ = nullptr;
    custLBL* lblPrgm_ = nullptr;
    custLBL* lblG_ = nullptr;
    custLBL* lblF_ = nullptr;
    custLBL* lblAngle_ = nullptr;
    imgCanvas* Display_ = nullptr;
    custLBL* lblCmpx_ = nullptr;
    imgCanvas* kbdNormal_ = nullptr;
    std::array<KbdKeyMaster*, kKeys> Key_{};
    QTimer* PSETimer_ = nullptr;
    QTimer* RSTimer_ = nullptr;
    custLBL* lblUser_ = nullptr;
    QTimer* OverFlowTimer_ = nullptr;

    std::optional<std::string> dspText_;  // the display line, once one is shown
    std::int64_t dspDigits_ = 0;          // the digit count it was shown for
    DisplayRender::Reducer dspReducer_;
    QImage frame_;                   // the composed display frame at the band's size
    std::int64_t frameDigits_ = -1;  // the digit count frame_ was composed for
    std::int64_t frameColour_ = -1;  // the display colour the band was painted in
    QImage dspShown_;                // the line reduced to the display's size, over the display colour
    std::string dspShownText_;       // the line and digit count it was made from
    std::int64_t dspShownDigits_ = -1;
    std::int64_t dspShownColour_ = -1;
    QString shownBackdrop_;          // the keyboard pictures painted last
    QString shownKeyFace_;
    QSize laidOutKeyboard_;          // the keyboard's device pixels at the last layout
    QSize keyboardDrawnAt_;          // the last size the keyboard was shown drawn, not stood in for
    QBasicTimer handBack_;           // hands the freed memory back once the face keeps a new size
    static constexpr int kHandBackDelayMs = 500;
    bool opened_ = false;
    bool inRunTick_ = false;

    static CalcContainer* CalcObj;
};
