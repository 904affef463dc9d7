#pragma once
// The save-data dialog: which groups of the memory go into a user memory
// file.
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

class WFileData : public QDialog {
    Q_OBJECT
public:
    // The one dialog, created (all boxes ticked) and shown when none is
    // open. It does not wait: callers preset boxes after this.
    static WFileData* Show(QWidget* parent = nullptr);
    // The open dialog, if any.
    static WFileData* Instance();

    QCheckBox* cbStk;
    QCheckBox* cbRegs;
    QCheckBox* cbMtx;
    QCheckBox* cbPrgm;
    QCheckBox* cbPref;
    QPushButton* buCancel;
    QPushButton* buOk;

    void buOk_Action();
    void buCancel_Action();

private:
    explicit WFileData(QWidget* parent);
    static QPointer<WFileData> instance_;
};
