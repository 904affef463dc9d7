#include "panels/TapeContainer.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSaveFile>
#include <QTableWidget>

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

    lbList_ = new QTableWidget(0, 2, this);
    lbList_->setObjectName("lbList");
    lbList_->horizontalHeader()->hide();
    lbList_->verticalHeader()->hide();
    lbList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbList_->verticalHeader()->setDefaultSectionSize(20);
    lbList_->horizontalHeader()->setStretchLastSection(true);
    lbList_->setShowGrid(false);
    lbList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbList_->setSelectionMode(QAbstractItemView::NoSelection);
    lbList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbList_->setFocusPolicy(Qt::NoFocus);
    lbList_->setItemDelegate(new CellPainter(nullptr, true, lbList_));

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
    lbList_->setColumnWidth(0, static_cast<int>((w - 10) * 0.45));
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

void TapeContainer::AddRow(const QString& keystroke, const QString& display) {
    const int row = lbList_->rowCount();
    lbList_->insertRow(row);
    lbList_->setItem(row, 0, new QTableWidgetItem(keystroke));
    lbList_->setItem(row, 1, new QTableWidgetItem(display));
}

void TapeContainer::PrintKey(const std::string& keystroke, const std::string& display) {
    Global_Methods::PlaySound(6);
    if (lbList_->rowCount() >= kMaxRows) lbList_->model()->removeRows(0, lbList_->rowCount() - kMaxRows + kDroppedRows);
    AddRow(QString::fromStdString(keystroke), QString::fromStdString(display));
    lbList_->doItemsLayout();  // the scroll range must know the new row first
    lbList_->scrollToItem(lbList_->item(lbList_->rowCount() - 1, 0), QAbstractItemView::PositionAtTop);
}

void TapeContainer::ClearRows() {
    lbList_->setRowCount(0);
}

int TapeContainer::rowCount() const {
    return lbList_->rowCount();
}

QString TapeContainer::keystrokeAt(int row) const {
    const QTableWidgetItem* it = lbList_->item(row, 0);
    return it ? it->text() : QString();
}

QString TapeContainer::displayAt(int row) const {
    const QTableWidgetItem* it = lbList_->item(row, 1);
    return it ? it->text() : QString();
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

    ClearRows();
    const QString path = FilePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QByteArray data;
        const bool read = DataFiles::ReadWhole(path, data);
        if (read && data.isValidUtf8()) {
            std::vector<TapeFile::Row> rows = TapeFile::Parse(data);
            // Only the most recent rows are kept, as while printing.
            constexpr auto kept = static_cast<std::size_t>(kMaxRows);
            const std::size_t first = rows.size() > kept ? rows.size() - kept : 0;
            lbList_->setRowCount(static_cast<int>(rows.size() - first));
            for (std::size_t i = first; i < rows.size(); ++i) {
                const int row = static_cast<int>(i - first);
                lbList_->setItem(row, 0, new QTableWidgetItem(rows[i].first));
                lbList_->setItem(row, 1, new QTableWidgetItem(rows[i].second));
            }
        } else {
            KeepDamagedFile(path, read ? QStringLiteral("its text is not UTF-8") : QStringLiteral("it cannot be read"));
        }
        lbList_->scrollToTop();
    }

    Global_Variables::bPrint = Settings_Vars::bTrace;
    ShowTrace();
}

void TapeContainer::Event_Close() {
    const QString path = FilePath();
    if (!fileBlocked_) {
        std::vector<TapeFile::Row> rows;
        rows.reserve(static_cast<std::size_t>(rowCount()));
        for (int r = 0; r < rowCount(); ++r) rows.emplace_back(keystrokeAt(r), displayAt(r));
        const std::unique_ptr<QSaveFile> file = path.isEmpty() ? nullptr : Panels::Files().saveFile(path);
        // The earlier file stays whole when any byte is not taken.
        if (!file || !DataFiles::WriteWhole(*file, TapeFile::Compose(rows)))
            ShowMessage("Error Saving Paper Tape content");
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
    buTrace_->bSelect = Settings_Vars::bTrace;
    buTrace_->buCanvas()->update();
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
