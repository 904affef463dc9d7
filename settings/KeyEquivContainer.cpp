#include "settings/KeyEquivContainer.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include "io/KeyInput.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/KeyFunctionNames.h"
#include "settings/KeyLabels.h"
#include "settings/SettingsHost.h"

namespace {
// Row (1..4) and column (1..10) of each key index on the face; ENTER
// (index 30) is placed by its lower half, row 4.
struct RowCol {
    int row;
    int col;
};
constexpr std::array<RowCol, KeyEquivContainer::kKeys> kKeyGrid = {{
    {4, 7}, {3, 7}, {3, 8}, {3, 9}, {2, 7}, {2, 8}, {2, 9}, {1, 7}, {1, 8}, {1, 9},
    {1, 10}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 10}, {2, 1}, {2, 2},
    {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 10}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5},
    {4, 6}, {4, 10}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 8}, {4, 9},
}};
constexpr std::int64_t kEnterIndex = 30;

// The keyboard canvas: paints through the editor's handler.
class KeyboardCanvas : public QWidget {
public:
    KeyboardCanvas(KeyEquivContainer* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        owner_->keyboard_Paint(g);
    }

private:
    KeyEquivContainer* owner_;
};

// Key events of the typing keys that carry no text on some platforms.
QString TextOfKey(const QKeyEvent* e) {
    if (!e->text().isEmpty()) return e->text();
    switch (e->key()) {
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(13));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Delete: return QString(QChar(127));
    default: return {};
    }
}

bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_unknown: return true;
    default: return false;
    }
}

// One member of the field set efT: every key press and mouse event goes to
// the editor's handlers with the field's index. A field takes a key only
// once the user has chosen it (a click, or Return or Space while it has the
// focus): until then Tab moves on and Escape closes the dialog, as in any
// other control, and once chosen the next key is assigned, whatever it is,
// so that Tab and Escape stay assignable too.
class KeyField : public QLineEdit {
public:
    KeyField(KeyEquivContainer* owner, std::int64_t index, QWidget* parent)
        : QLineEdit(parent), owner_(owner), index_(index) {}

protected:
    bool event(QEvent* e) override {
        // Once chosen, Tab is a key to assign, not a move to the next control.
        if (e->type() == QEvent::KeyPress && chosen_) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                keyPressEvent(k);
                return true;
            }
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!chosen_) {
            const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
                e->accept();
                owner_->efT_MouseDown(index_, 0, 0);
                chosen_ = true;
                return;
            }
            e->ignore();  // Escape reaches the dialog; nothing is typed
            return;
        }
        e->accept();
        if (IsModifierKey(e->key())) return;  // a modifier alone types nothing yet
        chosen_ = false;  // one key for each choice
        // The main window hands chords with these to its menu bar, so no
        // chord ever presses a calculator key: it types nothing there.
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            owner_->efT_KeyDown(index_, QString());
            return;
        }
        owner_->efT_KeyDown(index_, TextOfKey(e));
    }
    void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
    void focusOutEvent(QFocusEvent* e) override {
        chosen_ = false;
        QLineEdit::focusOutEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A middle click would paste the selection: nothing typed or pasted
        // ever enters a field.
        if (e->button() == Qt::MiddleButton) {
            e->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
    }
    void inputMethodEvent(QInputMethodEvent* e) override { e->ignore(); }
    void mousePressEvent(QMouseEvent* e) override {
        // The field's own handling comes first here: it would otherwise undo
        // the selection of the whole text that the editor makes.
        QLineEdit::mousePressEvent(e);
        const QPoint p = e->position().toPoint();
        owner_->efT_MouseDown(index_, p.x(), p.y());
        chosen_ = true;
    }
    void enterEvent(QEnterEvent* e) override {
        QLineEdit::enterEvent(e);
        owner_->efT_MouseEnter(index_);
    }
    void leaveEvent(QEvent* e) override {
        QLineEdit::leaveEvent(e);
        owner_->efT_MouseExit(index_);
    }

private:
    KeyEquivContainer* owner_;
    std::int64_t index_;
    bool chosen_ = false;
};

}  // namespace

KeyEquivContainer::KeyEquivContainer(QWidget* parent) : QWidget(parent) {
    setObjectName("KeyEquivContainer");
    resize(600, 280);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);

    keyboard_ = new KeyboardCanvas(this, this);
    keyboard_->setObjectName("keyboard");
    keyboard_->setGeometry(0, 0, 600, 240);
    keyboard_->setFocusPolicy(Qt::NoFocus);

    keySelect_ = new QWidget(keyboard_);
    keySelect_->setObjectName("keySelect");
    keySelect_->setGeometry(8, 8, 49, 22);
    QPalette red = keySelect_->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    keySelect_->setPalette(red);
    keySelect_->setAutoFillBackground(true);
    keySelect_->hide();

    QFont font = QApplication::font();
    font.setPixelSize(14);
    font.setBold(true);
    font.setItalic(false);
    font.setUnderline(false);
    QPalette fieldColours;
    fieldColours.setColor(QPalette::Text, QColor(1, 1, 1));
    fieldColours.setColor(QPalette::Base, QColor(255, 255, 169));

    auto makeField = [&](std::int64_t i, QWidget* parentOfField) {
        auto* f = new KeyField(this, i, parentOfField);
        f->setObjectName(QString("efT%1").arg(i));
        f->setAccessibleName(KeyFunctionNames::Name(static_cast<int>(i)));  // the key it lies on
        f->setFont(font);
        f->setAlignment(Qt::AlignCenter);
        f->setPalette(fieldColours);
        f->setAutoFillBackground(true);
        f->setFrame(false);
        f->setAttribute(Qt::WA_MacShowFocusRect, false);
        f->setContextMenuPolicy(Qt::NoContextMenu);  // no paste or undo into a field
        f->setAcceptDrops(false);
        f->setDragEnabled(false);
        const RowCol rc = kKeyGrid[static_cast<std::size_t>(i)];
        f->setGeometry(10 + 60 * (rc.col - 1), 50 + 55 * (rc.row - 1), 45, 20);
        f->setText("Del");
        fields_[static_cast<std::size_t>(i)] = f;
    };

    // ENTER's field lies on the canvas, the others on the panel above it.
    makeField(kEnterIndex, keyboard_);

    clrClear_ = new QPushButton("Clear Key", this);
    clrClear_->setObjectName("ClrClear");
    clrClear_->setGeometry(250, 250, 100, 20);
    QFont verdana("Verdana");
    verdana.setPointSize(12);
    clrClear_->setFont(verdana);
    clrClear_->setAutoDefault(false);
    clrClear_->setDefault(false);
    clrClear_->setToolTip("Clears the selected key equivalence");
    connect(clrClear_, &QPushButton::clicked, this, [this] { ClrClear_Action(); });

    for (std::int64_t i = 0; i < kKeys; ++i)
        if (i != kEnterIndex) makeField(i, this);
}

QLineEdit* KeyEquivContainer::efT(std::int64_t index) const {
    if (index < 0 || index >= kKeys) return nullptr;
    return fields_[static_cast<std::size_t>(index)];
}

void KeyEquivContainer::keyboard_Paint(QPainter& g) {
    const QRect all(0, 0, keyboard_->width(), keyboard_->height());
    g.eraseRect(all);
    // The normal keyboard always, whatever the calculator's mode.
    const QPixmap pic = settingsHost()->KeyboardPicture();
    if (!pic.isNull()) g.drawPixmap(all, pic, pic.rect());
}

bool KeyEquivContainer::efT_KeyDown(std::int64_t index, const QString& key) {
    if (index < 0 || index >= kKeys) return true;
    if (key.isEmpty()) {
        // A key that types no character (an arrow, a function key).
        Global_Variables::objPlatform->ShowMessage("Key not allowed ");
        return true;
    }
    std::int64_t code = key.toUcs4().value(0, 0);
    if (code == 32) {
        // The space bar speaks X in the main window.
        Global_Methods::ShowError("The Space Key is not allowed.",
                                  "It is used for spoken feedback, if it is enabled.");
        return true;
    }
    // Folded exactly as the main window folds what it looks up.
    code = KeyInput::FoldKeyCode(code);
    if (dicAsciiLbl.find(code) == dicAsciiLbl.end()) {
        Global_Variables::objPlatform->ShowMessage("Key not allowed ");
        return true;
    }
    if (keyAscii.size() != static_cast<std::size_t>(kKeys)) return true;  // not opened yet

    // One computer key presses one calculator key: it leaves any other key.
    for (std::int64_t j = 0; j < kKeys; ++j)
        if (j != index && keyAscii[static_cast<std::size_t>(j)] == code) keyAscii[static_cast<std::size_t>(j)] = -1;
    keyAscii[static_cast<std::size_t>(index)] = code;
    UpdKeyEquiv();
    return true;
}

bool KeyEquivContainer::efT_MouseDown(std::int64_t index, int /*x*/, int /*y*/) {
    QLineEdit* f = efT(index);
    if (!f) return false;
    keyIdx = index;
    f->setFocus(Qt::MouseFocusReason);
    f->selectAll();
    const QRect r = f->geometry();
    keySelect_->setGeometry(r.x() - 2, r.y() - 2, r.width() + 4, r.height() + 4);
    keySelect_->show();
    return false;
}

void KeyEquivContainer::efT_MouseEnter(std::int64_t index) {
    if (QLineEdit* f = efT(index)) f->setCursor(Qt::PointingHandCursor);
}

void KeyEquivContainer::efT_MouseExit(std::int64_t index) {
    if (QLineEdit* f = efT(index)) f->setCursor(Qt::ArrowCursor);
}

void KeyEquivContainer::ClrClear_Action() {
    if (keyIdx < 0 || keyIdx >= kKeys || keyAscii.size() != static_cast<std::size_t>(kKeys)) return;
    const std::int64_t code = keyAscii[static_cast<std::size_t>(keyIdx)];
    SetField(keyIdx, "");
    keyAscii[static_cast<std::size_t>(keyIdx)] = -1;
    // A key without a code has nothing to remove (a stray negative code read
    // from the settings file must stay where it is).
    if (code >= 0) Settings_Vars::keyAsciiEquiv.erase(code);
    // The face key no longer has a computer key: its tooltip follows.
    settingsHost()->SetKeyTooltip(keyIdx, "");
}

void KeyEquivContainer::Event_Open() {
    dicAsciiLbl = KeyLabels::AsciiLabelTable();
    if (QWidget* p = parentWidget()) p->setFocus(Qt::OtherFocusReason);

    // Each field sits over its key at a quarter of the design size, its top
    // 15 pixels above the key's bottom edge; the design rectangles make the
    // placement independent of the window's scale.
    for (std::int64_t i = 0; i < kKeys; ++i) {
        QLineEdit* f = fields_[static_cast<std::size_t>(i)];
        if (const auto r = settingsHost()->KeyRect(i)) {
            const auto left = Global_Methods::toInt64(0.25 * static_cast<double>(r->oX));
            const std::int64_t bottom = 240 * (r->oY - 440 + r->oH);
            const auto top = Global_Methods::toInt64(static_cast<double>(bottom) / 960.0 - 15);
            const auto width = Global_Methods::toInt64(0.25 * static_cast<double>(r->oW));
            f->setGeometry(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), 20);
        }
        f->setText("");
    }
    BuildCurrentEquiv();
}

void KeyEquivContainer::UpdKeyEquiv() {
    if (keyAscii.size() != static_cast<std::size_t>(kKeys)) return;
    std::map<std::int64_t, std::int64_t> fresh;
    for (std::int64_t i = 0; i < kKeys; ++i) {
        const std::int64_t code = keyAscii[static_cast<std::size_t>(i)];
        if (code < 0) {
            SetField(i, "");
        } else {
            fresh[code] = i;
            SetField(i, LabelOf(code));
        }
    }
    Settings_Vars::keyAsciiEquiv = std::move(fresh);
    UpdFaceTooltips();
}

void KeyEquivContainer::BuildCurrentEquiv() {
    keyAscii.assign(static_cast<std::size_t>(kKeys), -1);
    for (std::int64_t i = 0; i < kKeys; ++i) SetField(i, "");
    // Entries the editor cannot show (no label, no such key) are skipped;
    // of two codes for one key the later one shows.
    for (const auto& [code, idx] : Settings_Vars::keyAsciiEquiv) {
        if (dicAsciiLbl.find(code) == dicAsciiLbl.end()) continue;
        if (idx < 0 || idx >= kKeys) continue;
        keyAscii[static_cast<std::size_t>(idx)] = code;
        SetField(idx, LabelOf(code));
    }
}

void KeyEquivContainer::UpdFaceTooltips() {
    if (keyAscii.size() != static_cast<std::size_t>(kKeys)) return;
    for (std::int64_t i = 0; i < kKeys; ++i) {
        const std::int64_t code = keyAscii[static_cast<std::size_t>(i)];
        settingsHost()->SetKeyTooltip(i, code < 0 ? std::string() : LabelOf(code));
    }
}

std::string KeyEquivContainer::LabelOf(std::int64_t code) const {
    const auto it = dicAsciiLbl.find(code);
    return it == dicAsciiLbl.end() ? std::string() : it->second;
}

void KeyEquivContainer::SetField(std::int64_t index, const std::string& text) {
    fields_[static_cast<std::size_t>(index)]->setText(QString::fromStdString(text));
}
