// Norvik-QX9: the program entry.
#include <QApplication>
#include <QStandardPaths>
#include <exception>

#include "app/App.h"
#include "app/DesktopWiring.h"
#include "app/QuitSignals.h"
#include "app/Warmup.h"
#include "face/CalcContainer.h"

namespace {
// The toolkit's application object; every error that reaches the event
// loop goes to the application's last-stop handler and the run goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::exception& ex) {
            report(QString::fromUtf8(ex.what()));
        } catch (...) {
            report(QStringLiteral("Unknown error"));
        }
        return true;
    }

private:
    static void report(const QString& message) {
        if (App* app = App::Instance()) app->Event_UnhandledException(QStringLiteral("Unexpected error"), message);
    }
};
}  // namespace

int main(int argc, char** argv) {
    const Warmup fonts(Warmup::FontConfiguration);
    Application qapp(argc, argv);
    const Warmup imageFormats(Warmup::ImageFormats);  // done before the application goes
    CalcContainer::PreparePictures();
    QApplication::setOrganizationName(QStringLiteral("NorvikSoftware"));
    QApplication::setApplicationName(QStringLiteral("Norvik-QX9 Scientific Calculator"));
    QApplication::setApplicationVersion(QStringLiteral("3.1.1"));
    App app;
    DesktopWiring::Install(app);
    // A logout, `kill` or Ctrl+C in the terminal quits like the Quit command.
    QuitSignals quitSignals([&app] { app.SignalQuit(); });
    bool started = true;
    try {
        started = app.Event_Open(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    } catch (const std::exception& ex) {
        app.Event_UnhandledException(QStringLiteral("Start-up error"), QString::fromUtf8(ex.what()));
    }
    if (!started) return 1;  // another instance works on the data folder
    const int rc = qapp.exec();
    app.RequestQuit();  // a quit the platform asked for directly
    app.FinishQuit();   // the event loop ended before a quit's files were written
    return rc;
}
