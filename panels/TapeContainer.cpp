#include "panels/TapeContainer.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QSaveFile>

#include "io/DataFiles.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/FaceCanvas.h"
#include "face/Resources.h"
#include "face/buToolMaster.h"
#include "panels/CellPainter.h"
#include "panels/PanelHooks.h"
#include "panels/TapeFile.h"
#include "panels/TapeModel.h"
#include "panels/TapeView.h"

namespace {
constexpr int kDesignW = 250;
constexpr int kDesignH = 500;
const char* const kFileName = "PaperData.txt";

QColor FrameColour() {
    return QColor::fromRgb(Global_Variables::colorFrm);
}

// A style sheet that draws the border also decides the fill (the palette's
// is then not drawn), so the fill colour goes into the sheet as well.
void SetFill(QFrame* f, const QColor& c) {
    f->setStyleSheet(QString("QFrame#%1 { background-color: %2; border: 1px solid black; }")
                         .arg(f->objectName(), c.name()));
}

void ShowMessage(const QString& text) {
    Global_Variables::objPlatform->ShowMessage(text.toStdString());
}
}  // namespace

TapeContainer::TapeContainer(QWidget* parent) : QWidget(parent) {
    Layout();
    CreateControls();
    hide();
}

TapeContainer* TapeContainer::getInstance() {
    static TapeContainer* TapeObj = new TapeContainer;
    return TapeObj;
}

void TapeContainer::Layout() {
    setObjectName("TapeContainer");
    resize(kDesignW, kDesignH);
}

void TapeContainer::CreateControls() {
    bckRect_ = new QFrame(this);
    bckRect_->setObjectName("bckRect");
    SetFill(bckRect_, Qt::white);  // until the panel opens

    auto makeLabel = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(12);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(1, 1, 1));
        l->setPalette(pal);
        return l;
    };
    lblKeystroke_ = makeLabel("lblKeystroke", "Keystroke");
    lblDisplay_ = makeLabel("lblDisplay", "Display");

    rows_ = new TapeModel(this);
    lbList_ = new TapeView(rows_, new CellPainter(nullptr, true), this);
    lbList_->setObjectName("lbList");
    lbList_->setAccessibleName("Paper Tape");
    lbList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbList_->setFocusPolicy(Qt::NoFocus);

    auto makeButton = [this](const char* name, const char* title, const QImage& selected, void (TapeContainer::*action)()) {
        auto* b = new buToolMaster(this);
        b->setObjectName(name);
        b->TitleNormal = b->TitleSelected = QString::fromUtf8(title);
        b->oFontSize = 14;
        b->TitleColorNormal = b->TitleColorSelected = QColor(250, 250, 250);
        b->pNormal = Resources::buBlack();
        b->pSelected = selected;
        b->onMouseDown = [this, action] {
            (this->*action)();
            return true;  // the release comes back to the button
        };
        return b;
    };
    buPrintDsp_ = makeButton("buPrintDsp", "Print", Resources::buBlack(), &TapeContainer::buPrintDsp_MouseDown);
    buTrace_ = makeButton("buTrace", "Trace", Resources::buGreen(), &TapeContainer::buTrace_MouseDown);
    buTrace_->Toggles = true;
    buCopy_ = makeButton("buCopy", "Copy", Resources::buBlack(), &TapeContainer::buCopy_MouseDown);
    buClear_ = makeButton("buClear", "Clear", Resources::buBlack(), &TapeContainer::buClear_MouseDown);
}

// The controls keep their distances to the panel edges they are anchored to.
void TapeContainer::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    bckRect_->setGeometry(0, -1, w, h + 1);
    lblKeystroke_->setGeometry(5, 0, 120, 20);
    lblDisplay_->setGeometry(125, 0, 120, 20);
    lbList_->setGeometry(5, 20, w - 10, h - 70);
    lbList_->setFirstColumnWidth(static_cast<int>((w - 10) * 0.45));
    buPrintDsp_->setGeometry(10, h - 40, 50, 30);
    buTrace_->setGeometry(70, h - 40, 50, 30);
    buCopy_->setGeometry(w - 120, h - 40, 50, 30);
    buClear_->setGeometry(w - 60, h - 40, 50, 30);
}

// A repaint of the panel (a new display brightness) repaints the list too,
// whose cells take the display colour; the list covers its area with its own
// background, so the panel's repaint does not reach it by itself.
void TapeContainer::paintEvent(QPaintEvent*) {
    lbList_->viewport()->update();
}

namespace {
// The texts are kept as UTF-8; one that is not comes in as a string would
// take it, with its faulty bytes replaced.
QByteArray Utf8(const std::string& text) {
    const QByteArrayView bytes(text);
    return bytes.isValidUtf8() ? bytes.toByteArray() : QString::fromStdString(text).toUtf8();
}
}  // namespace

void TapeContainer::PrintKey(const std::string& keystroke, const std::string& display) {
    Global_Methods::PlaySound(6);
    if (rowCount() >= kMaxRows) rows_->DropFirst(rowCount() - kMaxRows + kDroppedRows);
    rows_->Append(Utf8(keystroke), Utf8(display));
    fileCurrent_ = false;
    lbList_->scrollToBottom();
}

void TapeContainer::ClearRows() {
    if (rowCount() > 0) fileCurrent_ = false;
    rows_->Clear();
}

int TapeContainer::rowCount() const {
    return rows_->rowCount();
}

QString TapeContainer::keystrokeAt(int row) const {
    return rows_->Keystroke(row);
}

QString TapeContainer::displayAt(int row) const {
    return rows_->Display(row);
}

QString TapeContainer::CopyText() const {
    QString text;
    for (int r = 0; r < rowCount(); ++r) {
        if (r > 0) text += QChar(13);
        text += keystrokeAt(r) + '\t' + displayAt(r);
    }
    return text;
}

QString TapeContainer::FilePath() const {
    // Without a data folder there is no tape file (never one in the working folder).
    if (Global_Variables::AppFolder.empty()) return {};
    return QDir(QString::fromStdString(Global_Variables::AppFolder)).filePath(kFileName);
}

void TapeContainer::Event_Open() {
    SetFill(bckRect_, FrameColour());
    for (buToolMaster* b : {buPrintDsp_, buTrace_, buCopy_, buClear_}) {
        b->frameColor = FrameColour();
        b->update();
    }

    rows_->Clear();
    fileCurrent_ = false;
    fileStamp_.reset();
    const QString path = FilePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const std::optional<FileStamp> before = FileStamp::Of(path);
        // Only the most recent rows are kept, as while printing.
        TapeFile::Tail tail = TapeFile::ReadLastLines(path, kMaxRows, kMaxLineBytes, kMaxBytes);
        if (tail.outcome == TapeFile::Tail::Read) {
            // A file in another form than the writer's (rows dropped, CRLF
            // line ends, a second TAB) is written anew at quit.
            fileCurrent_ = rows_->Load(std::move(tail.text)) && tail.whole;
            // What was read is that file only when it did not change meanwhile,
            // and a later change would show.
            if (before && before->Settled() && FileStamp::Of(path) == before) fileStamp_ = before;
        } else {
            KeepDamagedFile(path, tail.outcome == TapeFile::Tail::NotUtf8    ? QStringLiteral("its text is not UTF-8")
                                  : tail.outcome == TapeFile::Tail::TooLarge ? DataFiles::TooLargeFault(path, kMaxBytes)
                                  : tail.outcome == TapeFile::Tail::LineTooLong
                                      ? QStringLiteral("a line of it holds more than %1 bytes, more than the "
                                                       "calculator ever writes in a row").arg(kMaxLineBytes)
                                  : tail.outcome == TapeFile::Tail::NotRegular ? DataFiles::kNotRegular
                                                                             : QStringLiteral("it cannot be read"));
        }
        lbList_->scrollToTop();
    }

    Global_Variables::bPrint = Settings_Vars::bTrace;
    ShowTrace();
}

void TapeContainer::Event_Close() {
    const QString path = FilePath();
    // A file deleted, replaced or edited since is no longer what the rows
    // were compared with.
    const bool onDisk = fileCurrent_ && fileStamp_ && FileStamp::Of(path) == fileStamp_;
    // An empty tape with no file in its place keeps nothing: no empty file
    // is made for it, nor is a folder that may not be written reported.
    const QFileInfo named(path);
    const bool nothingToKeep = rowCount() == 0 && !named.exists() && !named.isSymLink();
    if (!fileBlocked_ && !onDisk && !nothingToKeep) {
        const std::unique_ptr<QSaveFile> file = path.isEmpty() ? nullptr : Panels::Files().saveFile(path);
        // The earlier file stays whole when any byte is not taken, and when
        // the next start would refuse the new one.
        const QByteArray text = rows_->FileText();
        const bool readable = text.size() <= kMaxBytes && rows_->LongestLine() <= kMaxLineBytes;
        fileCurrent_ = file && readable && DataFiles::WriteWhole(*file, text);
        fileStamp_ = fileCurrent_ ? FileStamp::Of(path) : std::nullopt;
        if (!fileCurrent_) ShowMessage("Error Saving Paper Tape content");
    }
    Global_Variables::bPrint = false;
}

// A tape file that cannot be read, or is no UTF-8 text, is not overwritten
// at quit: it is renamed so that the user may still recover it.
void TapeContainer::KeepDamagedFile(const QString& path, const QString& fault) {
    const QString kept = DataFiles::KeepAside(path);
    fileBlocked_ = kept.isEmpty();
    ShowMessage(DataFiles::DamagedText(kFileName, fault, kept, "the paper tape starts empty."));
}

// The Trace button shows its selected cap while tracing is on.
void TapeContainer::ShowTrace() {
    buTrace_->Select(Settings_Vars::bTrace);
}

void TapeContainer::Press(buToolMaster* button, int sound) {
    Global_Methods::PlaySound(sound);
    button->down = true;
    button->buCanvas()->repaint();
}

void TapeContainer::buPrintDsp_MouseDown() {
    Press(buPrintDsp_, 6);
    if (!Calculator::bPrgMode) {
        Calculator::EndOfEditing();
        PrintKey("X = " + Global_Methods::DspReg(Calculator::Stk[1]), "L");
        Global_Variables::objCalc->UpdateDisplay();  // the display shows the ended entry as X
    } else {
        PrintKey(Calculator::dspLine, "L");
    }
}

void TapeContainer::buTrace_MouseDown() {
    Press(buTrace_, 0);
    Settings_Vars::bTrace = !Settings_Vars::bTrace;
    ShowTrace();
    Global_Variables::bPrint = Settings_Vars::bTrace;
}

void TapeContainer::buCopy_MouseDown() {
    Press(buCopy_, 0);
    QGuiApplication::clipboard()->setText(CopyText());
}

void TapeContainer::buClear_MouseDown() {
    Press(buClear_, 0);
    ClearRows();
}
