#pragma once
// The paper tape: the log of the calculator's work, rows of a keystroke
// text and a display text, with its Print, Trace, Copy and Clear buttons.
// The rows are kept between runs in "PaperData.txt" in the data folder.
#include <QString>
#include <QWidget>
#include <optional>

#include "engine/Platform.h"
#include "panels/FileStamp.h"

class QFrame;
class QLabel;
class TapeModel;
class TapeView;
class buToolMaster;

class TapeContainer : public QWidget, public TapeInterface {
    Q_OBJECT
public:
    // The tape holds at most this many rows, in the panel and in its file. A
    // new row on a full tape first drops the oldest kDroppedRows at once:
    // the list takes time in proportion to its length for every removal, so
    // dropping one row per new row would slow a traced program down.
    static constexpr int kMaxRows = 100000;
    static constexpr int kDroppedRows = 1000;
    // The most its file's rows can take: a row's two texts are a key's or a
    // message's and a display line, well within 1 KiB.
    static constexpr qint64 kMaxBytes = qint64{kMaxRows} * 1024;
    // A line of the file longer than this was not written by the tape (the
    // longest message with a file name in it stays under 1 KiB): the file
    // is taken as damaged rather than read on, or shown.
    static constexpr qint64 kMaxLineBytes = 4096;

    explicit TapeContainer(QWidget* parent = nullptr);

    // The single panel of the application, created on the first call.
    static TapeContainer* getInstance();

    // The tape channel: appends a row and brings it into view.
    void PrintKey(const std::string& keystroke, const std::string& display) override;

    // When the main window embeds the panel: loads the tape file and takes
    // the trace state.
    void Event_Open();
    // When the main window closes at quit: writes the tape file anew (unless
    // a damaged one was left in place), then stops printing. The write is
    // left out only when it would change nothing: the rows are still those
    // of the file as read or last written, and the file on disk is still
    // that one, untouched since.
    void Event_Close();

    // Empties the tape (also Edit > Reset Calculator).
    void ClearRows();
    int rowCount() const;
    QString keystrokeAt(int row) const;
    QString displayAt(int row) const;
    // Every row as Copy puts it on the clipboard.
    QString CopyText() const;

    void buPrintDsp_MouseDown();
    void buTrace_MouseDown();
    void buCopy_MouseDown();
    void buClear_MouseDown();

    TapeView* lbList() const { return lbList_; }
    buToolMaster* buTrace() const { return buTrace_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Layout();
    void CreateControls();
    // The frame of every button press: sound, pressed look, then the action.
    void Press(buToolMaster* button, int sound);
    void ShowTrace();
    QString FilePath() const;
    // Moves a damaged tape file aside and tells the user.
    void KeepDamagedFile(const QString& path, const QString& fault);

    QFrame* bckRect_ = nullptr;
    QLabel* lblKeystroke_ = nullptr;
    QLabel* lblDisplay_ = nullptr;
    TapeModel* rows_ = nullptr;
    TapeView* lbList_ = nullptr;
    buToolMaster* buPrintDsp_ = nullptr;
    buToolMaster* buTrace_ = nullptr;
    buToolMaster* buCopy_ = nullptr;
    buToolMaster* buClear_ = nullptr;
    bool fileBlocked_ = false;  // a damaged file stayed in place: never overwrite it
    bool fileCurrent_ = false;  // the file holds what writing the rows would write
    std::optional<FileStamp> fileStamp_;  // of that file, when it was read or written
};
