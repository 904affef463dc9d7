#pragma once
// The About window: the product, its version and two links.
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <functional>

// A label that opens its address when a press on it is released.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QUrl target, QWidget* parent);
    QUrl target;

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class WAbout : public QDialog {
    Q_OBJECT
public:
    // The one About window, created when there is none, shown modal.
    static WAbout* Show(QWidget* parent = nullptr);

    // Opens a web or mail address; tests replace it.
    static std::function<void(const QUrl&)> openUrl;

    inline static const QString kHomeHost = QStringLiteral("www.norviksoftware.example");
    inline static const QString kSupportMail = QStringLiteral("support@norviksoftware.example");

    QLabel* lbTitle;
    LinkLabel* urlHome2;
    LinkLabel* MailSupport;
    QPushButton* buClose;

    void Event_Open();

protected:
    // Escape closes it, as Return does through "Close".
    void keyPressEvent(QKeyEvent* e) override;

private:
    explicit WAbout(QWidget* parent);
    static QPointer<WAbout> instance_;
};
