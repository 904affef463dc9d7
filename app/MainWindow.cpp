#include "app/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>

#include "io/KeyInput.h"
#include "app/MainMenuBar.h"
#include "face/ScreenFit.h"
#include "engine/Global_Variables.h"

namespace {
// Keys held with these belong to the menu bar: Ctrl and Meta make the
// items' shortcuts, Alt their access keys ("&File").
constexpr Qt::KeyboardModifiers kMenuModifiers = Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier;
// What a held key pressed for the menu bar is remembered as.
constexpr std::int64_t kMenuKey = -1;

// The code of the first character of a key's text; nothing for keys that
// carry no character (arrows, function keys) and for menu keys.
std::optional<std::int64_t> keyCode(const QKeyEvent* e) {
    if (e->modifiers() & kMenuModifiers) return std::nullopt;
    const QList<uint> chars = e->text().toUcs4();
    if (chars.isEmpty()) return std::nullopt;
    return static_cast<std::int64_t>(chars.first());
}

// F10 opens the menu bar, as in other desktop programs; it types no
// character, so it presses no calculator key either.
bool IsMenuBarKey(const QKeyEvent* e) { return e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier; }

// The physical key: with shift let go first, the release of "+" reads "="
// (and of "#" reads "3"), so neither its text nor its key code matches the
// press. Events without a scan code fall back to the key code.
qint64 physicalKey(const QKeyEvent* e) {
    if (e->nativeScanCode() != 0) return static_cast<qint64>(e->nativeScanCode()) << 32;
    return e->key();
}
}  // namespace

KeyField::KeyField(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("efKeyInput"));
    setGeometry(0, -50, 80, 22);
    setFocusPolicy(Qt::StrongFocus);
    // Nothing is ever typed into the field and it lies outside the window:
    // read-only, it keeps no blinking cursor, whose timer would wake the
    // program twice a second at rest.
    setReadOnly(true);
}

bool KeyField::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & kMenuModifiers) || IsMenuBarKey(k)) {
            // A menu shortcut or access key: let the menu bar take it, its
            // items set afresh.
            holdForMenu(k);
            beforeShortcut();
            e->ignore();
            return true;
        }
        e->accept();  // every other key is ours, none is a shortcut of the line edit
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        // Tab too: it is a calculator key, not a focus move.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QLineEdit::event(e);
}

void KeyField::holdForMenu(const QKeyEvent* e) {
    // A calculator key already held (Alt pressed while it repeats) stays
    // owed its release.
    const qint64 key = physicalKey(e);
    if (!held_.contains(key)) held_.insert(key, kMenuKey);
}

void KeyField::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & kMenuModifiers) {
        holdForMenu(e);
        e->ignore();  // no menu took it: it is no calculator key either
        return;
    }
    if (const auto code = keyCode(e)) {
        held_.insert(physicalKey(e), *code);
        KeyInput::KeyDown(*code);
    }
    e->accept();  // nothing typed ever enters the field
}

void KeyField::keyReleaseEvent(QKeyEvent* e) {
    if (const auto it = held_.find(physicalKey(e)); it != held_.end()) {
        const std::int64_t code = *it;
        held_.erase(it);
        // The modifier may be let go first; the key still was the menu's.
        if (code != kMenuKey) KeyInput::KeyUp(code);
    } else if (const auto code = keyCode(e)) {
        KeyInput::KeyUp(*code);
    }
    e->accept();
}

MainWindow::MainWindow(MainMenuBar* menuBar, QWidget* parent) : QMainWindow(parent), menuBar_(menuBar) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Norvik-QX9 Advanced Scientific Calculator"));
    setMenuBar(menuBar_);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("MainArea"));
    area_->setAutoFillBackground(true);
    QPalette pal = area_->palette();
    pal.setColor(QPalette::Window, QColor(50, 50, 50));
    area_->setPalette(pal);
    setCentralWidget(area_);
    keyField_ = new KeyField(area_);
    keyField_->beforeShortcut = [this] { Event_EnableMenuItems(); };
    screenArea = [] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect(0, 0, 1440, 875);
    };
    clipboardHasText = [] {
        const QMimeData* d = QGuiApplication::clipboard()->mimeData();
        return d && d->hasText();
    };
    for (QMenu* m : menuBar_->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        connect(m, &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });
    auto* openMenuBar = new QAction(this);
    openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(openMenuBar);
    connect(openMenuBar, &QAction::triggered, this, [this] { OpenMenuBar(); });
    const int mb = menuBarHeight();
    setMinimumSize(600, 338 + mb);
    setMaximumSize(kMaxSize + QSize(0, mb));
    resize(1200, 675 + mb);
    resized_.setSingleShot(true);
    resized_.setInterval(150);
    connect(&resized_, &QTimer::timeout, this, [this] { Event_Resized(); });
}

MainWindow::~MainWindow() {
    for (QWidget* w : {face_.data(), tape_.data(), memory_.data()}) {
        if (w) {
            w->hide();
            w->setParent(nullptr);
        }
    }
}

int MainWindow::menuBarHeight() const {
    return menuBar_->isNativeMenuBar() ? 0 : menuBar_->sizeHint().height();
}

QSize MainWindow::ContentSize() const { return size() - QSize(0, menuBarHeight()); }

void MainWindow::SetPanels(QWidget* face, QWidget* tape, QWidget* memory) {
    // A panel embedded before keeps its place: the tape and the memory view
    // may come after the face is laid out, each in a call of its own.
    if (face) face_ = face;
    if (tape) tape_ = tape;
    if (memory) memory_ = memory;
    const std::pair<QWidget*, QRect> designs[] = {
        {face, QRect(0, 0, 2400, 1400)}, {tape, QRect(2400, 0, 250, 1400)}, {memory, QRect(0, 1400, 850, 300)}};
    for (const auto& [w, design] : designs) {
        if (!w || w->parentWidget() == area_) continue;
        w->setParent(area_);
        w->setGeometry(design);
    }
    keyField_->raise();
}

void MainWindow::placePanels(const MainLayout::Placement& p) {
    if (tape_ && Global_Variables::bWinTape) tape_->setGeometry(p.tape);
    if (memory_ && Global_Variables::bWinMem) {
        memory_->setGeometry(p.memory);
        memoryLayout();
    }
    if (face_) {
        face_->setGeometry(p.face);
        faceLayout();
    }
    if (tape_) tape_->setVisible(Global_Variables::bWinTape);
    if (memory_) memory_->setVisible(Global_Variables::bWinMem);
}

void MainWindow::UpdateLayout() {
    const auto p = MainLayout::Compute(Global_Variables::scrScale, Global_Variables::bWinTape, Global_Variables::bWinMem);
    wanted_ = p.window;
    wantedScale_ = Global_Variables::scrScale;
    // The window's own limit holds a drag; a face laid out beyond it
    // (Maximum Size on a large screen) widens it, or the window would cut
    // the face short.
    setMaximumSize(kMaxSize.expandedTo(p.window) + QSize(0, menuBarHeight()));
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(p.window.width(), p.window.height() + menuBarHeight());
    placePanels(p);
}

QRect MainWindow::AvailableArea() const { return screenArea(); }

double MainWindow::FullScale() const {
    // The window system's frame (known once the window is shown) and the
    // menu bar, which on Linux lies inside the window, above the panels.
    const QSize chrome = frameGeometry().size() - geometry().size() + QSize(0, menuBarHeight());
    return MainLayout::FullScale(AvailableArea(), Global_Variables::bWinTape, Global_Variables::bWinMem, chrome);
}

// By its frame: move() places the frame's corner.
void MainWindow::Centre() { move(MainLayout::CentredPosition(AvailableArea(), frameGeometry().size())); }

void MainWindow::Event_Open() {
    double& scale = Global_Variables::scrScale;
    scale = std::max(MainLayout::kMinScale, std::min(MainLayout::kMaxScale, scale));
    // A scale kept from a larger screen, or taken beyond this one by
    // Increase Size, opens at the largest face that fits, as Maximum Size
    // gives it.
    const QSize frame = ScreenFit::FrameRoom(this);
    const double fits = MainLayout::FullScale(AvailableArea(), Global_Variables::bWinTape, Global_Variables::bWinMem,
                                              frame + QSize(0, menuBarHeight()));
    scale = std::max(MainLayout::kMinScale, std::min(scale, fits));
    const auto face = MainLayout::Compute(scale, false, false);
    // Sized for the face alone first: that is no drag by the user, which
    // would take a scale from it (and, with panels shown, a smaller one).
    wanted_ = face.window;
    wantedScale_ = scale;
    resize(face.window.width(), face.window.height() + menuBarHeight());
    move(MainLayout::StartPosition(AvailableArea(), size()));
    UpdateLayout();
    // Centred for the face alone, the window extends right and down for
    // its panels: where that leaves the screen, it moves back inside.
    move(ScreenFit::KeptInside(AvailableArea(), QRect(pos(), size() + frame)));
}

void MainWindow::OpenMenuBar() {
    // The first menu shown: while the calculator is off only Format is.
    for (QAction* m : menuBar_->actions()) {
        if (m->isVisible() && m->menu()) {
            menuBar_->setActiveAction(m);
            return;
        }
    }
}

void MainWindow::Event_EnableMenuItems() { menuBar_->EnableMenuItems(clipboardHasText); }

void MainWindow::showEvent(QShowEvent* e) {
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
    QMainWindow::showEvent(e);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Only the window system's resizes can be the user's drag: those the
    // program makes itself (as the window's limits bound them) are not.
    if (!opened_ || !e->spontaneous()) return;
    const QSize content = ContentSize();
    // The size the layout asked for, at its scale: nothing to follow. A
    // drag that comes back to that size is followed all the same.
    if (content == wanted_ && Global_Variables::scrScale == wantedScale_) return;
    Event_Resizing(content);
}

void MainWindow::Event_Resizing(const QSize& content) {
    // The last layout's size stands for that layout's scale: the scale
    // a size gives may lay out a face a pixel off it, and the window would
    // creep away from where the drag ended.
    Global_Variables::scrScale =
        content == wanted_ ? wantedScale_
                           : MainLayout::ScaleForSize(content.width(), content.height(), Global_Variables::bWinTape,
                                                      Global_Variables::bWinMem);
    // The panels follow every step of the drag; the window itself snaps to
    // the face's proportions once the drag pauses.
    placePanels(MainLayout::Compute(Global_Variables::scrScale, Global_Variables::bWinTape, Global_Variables::bWinMem));
    resized_.start();
}

void MainWindow::Event_Resized() { UpdateLayout(); }

void MainWindow::closeEvent(QCloseEvent* e) {
    quit();
    e->accept();
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Whenever the window comes to the front, typing goes to the calculator.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) keyField_->setFocus();
}
