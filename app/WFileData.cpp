/*
 * Shows the dialog that picks memory groups for saving and passes the choice to
 * File_Actions::SaveMemory. Show returns at once, so the result is not handed back to its caller:
 * the Ok handler does the saving itself. The dialog goes after a successful save or a cancel, and
 * stays open otherwise.
 */
#include "app/WFileData.h"

#include <QFrame>
#include <QLabel>

#include "app/File_Actions.h"
#include "engine/Global_Variables.h"

// Does not own the dialog; it turns null when the dialog is deleted.
QPointer<WFileData> WFileData::instance_;

namespace {
// The parent owns the box, so the returned pointer is valid only as long as the dialog lives.
// Boxes start ticked, which makes a plain Ok save all five groups.
QCheckBox* box(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(30, top, 150, 20);
    QFont f = b->font();
    f.setPixelSize(14);
    b->setFont(f);
    b->setChecked(true);
    return b;
}

void line(QWidget* parent, const char* name, int top) {
    auto* l = new QFrame(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::HLine);
    l->setGeometry(0, top, 200, 1);
}
}  // namespace

WFileData::WFileData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WFileData"));
    setWindowTitle(QStringLiteral("Untitled"));
    setFixedSize(200, 280);
    setModal(true);
    // accept() and reject() both end in QDialog::done, which deletes a dialog with this attribute.
    // Ticks are therefore not remembered: the next Show starts with a new dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* title = new QLabel(QStringLiteral("Select the data to Save"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setGeometry(0, 0, 200, 30);
    title->setAlignment(Qt::AlignCenter);
    QFont tf = title->font();
    tf.setPixelSize(16);
    title->setFont(tf);
    line(this, "Line1", 30);
    cbStk = box(this, "cbStk", QStringLiteral("Stack Registers"), 40);
    cbRegs = box(this, "cbRegs", QStringLiteral("Storage Registers"), 70);
    cbMtx = box(this, "cbMtx", QStringLiteral("Matrix Registers"), 100);
    line(this, "Line2", 140);
    cbPrgm = box(this, "cbPrgm", QStringLiteral("Program Memory"), 150);
    line(this, "Line3", 180);
    cbPref = box(this, "cbPref", QStringLiteral("Settings Data"), 190);
    line(this, "Line4", 220);
    buCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    buCancel->setGeometry(10, 240, 80, 20);
    buOk = new QPushButton(QStringLiteral("Ok"), this);
    buOk->setObjectName(QStringLiteral("buOk"));
    buOk->setGeometry(110, 240, 80, 20);
    buOk->setDefault(true);
    // With this as the context object, the connection ends with the dialog, so the lambda cannot
    // run on a deleted one.
    connect(buOk, &QPushButton::clicked, this, [this] { buOk_Action(); });
    connect(buCancel, &QPushButton::clicked, this, [this] { buCancel_Action(); });
}

WFileData* WFileData::Show(QWidget* parent) {
    // An open dialog is reused with its ticks as they are, and the parent argument is then
    // ignored.
    if (!instance_) instance_ = new WFileData(parent);
    instance_->show();
    instance_->raise();
    return instance_;
}

// Null when no dialog exists, so callers must test it.
WFileData* WFileData::Instance() { return instance_; }

void WFileData::buOk_Action() {
    File_Actions::Groups g;
    g.stack = cbStk->isChecked();
    g.registers = cbRegs->isChecked();
    g.matrices = cbMtx->isChecked();
    g.program = cbPrgm->isChecked();
    g.settings = cbPref->isChecked();
    // With nothing ticked, the file would hold only its identifying marks; the dialog stays open
    // for another choice.
    if (!g.stack && !g.registers && !g.matrices && !g.program && !g.settings) {
        Global_Variables::objPlatform->ShowMessage("At least One data type should be selected");
        return;
    }
    // A file that could not be written keeps the dialog open for another try.
    if (File_Actions::SaveMemory(g)) accept();
}

// Escape reaches reject() too, as the Cancel button.
void WFileData::buCancel_Action() { reject(); }
