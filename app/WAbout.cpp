/*
 * Builds the one About window on demand and opens its two links through a replaceable function.
 * Show creates the window or brings the open one forward; closing deletes it, which empties
 * instance_ and lets the next Show build a fresh one. A link label plays a sound on press and
 * another on release, and the release hands its address to WAbout::openUrl.
 */
#include "app/WAbout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

QPointer<WAbout> WAbout::instance_;
std::function<void(const QUrl&)> WAbout::openUrl = [](const QUrl& u) { QDesktopServices::openUrl(u); };

LinkLabel::LinkLabel(const QString& text, QUrl t, QWidget* parent) : QLabel(text, parent), target(std::move(t)) {
    QFont f = font();
    f.setPixelSize(18);
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0, 127, 255));
    setPalette(pal);
    setAlignment(Qt::AlignCenter);
    // The label's own text handling stays out of the mouse events, which the overrides below deal
    // with.
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void LinkLabel::enterEvent(QEnterEvent*) { setCursor(Qt::PointingHandCursor); }

void LinkLabel::leaveEvent(QEvent*) { setCursor(Qt::ArrowCursor); }

void LinkLabel::mousePressEvent(QMouseEvent* e) {
    Global_Methods::PlaySound(0);
    e->accept();  // the release comes back here, wherever the pointer is then
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    Global_Methods::PlaySound(1);
    WAbout::openUrl(target);
    e->accept();
}

WAbout::WAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);  // no title-bar buttons
    setFixedSize(450, 310);
    setModal(true);
    // Closing deletes the window, and the QPointer then turns null by itself, so no code here has
    // to reset instance_.
    setAttribute(Qt::WA_DeleteOnClose);
    lbTitle = new QLabel(this);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setGeometry(20, 10, 410, 43);
    lbTitle->setAlignment(Qt::AlignCenter);
    QFont tf = lbTitle->font();
    tf.setPixelSize(24);
    tf.setBold(true);
    lbTitle->setFont(tf);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("LinkGroup"));
    group->setGeometry(20, 60, 410, 200);
    // The links are children of the window, not of the group box, so their positions count from
    // the window: 176 and 210 lie inside the frame, which runs from 60 to 260. Made after the box,
    // they lie above it and receive the mouse.
    urlHome2 = new LinkLabel(kHomeHost, QUrl(QString::fromStdString(Global_Variables::appWebPage)), this);
    urlHome2->setObjectName(QStringLiteral("urlHome2"));
    urlHome2->setGeometry(30, 176, 390, 25);
    MailSupport = new LinkLabel(kSupportMail, QUrl(QStringLiteral("mailto:") + kSupportMail), this);
    MailSupport->setObjectName(QStringLiteral("MailSupport"));
    MailSupport->setGeometry(30, 210, 390, 25);
    buClose = new QPushButton(QStringLiteral("Close"), this);
    buClose->setObjectName(QStringLiteral("buClose"));
    buClose->setGeometry(350, 275, 80, 25);
    // The window has no title bar: its one button must answer the keyboard
    // (Tab to it and Space, or Return as the default button).
    buClose->setDefault(true);
    QFont bf = buClose->font();
    bf.setPixelSize(14);
    buClose->setFont(bf);
    connect(buClose, &QPushButton::clicked, this, &QDialog::close);
    // Needs lbTitle, so it comes after the widgets are made.
    Event_Open();
}

void WAbout::Event_Open() {
    // The application version must be set before the window is built; "3.1.1" gives a title ending
    // in " v3.1.1".
    lbTitle->setText(QString::fromStdString(Global_Variables::appName) + QStringLiteral(" v") +
                     QApplication::applicationVersion());
}

void WAbout::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Closed as "Close" closes it, so that the instance goes.
        e->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

WAbout* WAbout::Show(QWidget* parent) {
    // The parent counts only when a window is created; an open one keeps the parent it has.
    if (!instance_) instance_ = new WAbout(parent);
    instance_->show();
    instance_->raise();
    return instance_;
}
