#pragma once
// The keyboard-equivalents editor: a quarter-size picture of the keyboard
// with one field over each of the 39 keys, showing the computer key that
// presses it. Clicking a field selects its key; typing a character assigns
// it; "Clear Key" removes the selected key's assignment. Every change goes
// into Settings_Vars::keyAsciiEquiv at once.
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QLineEdit;
class QPainter;
class QPushButton;

class KeyEquivContainer : public QWidget {
    Q_OBJECT

public:
    static constexpr std::int64_t kKeys = 39;

    explicit KeyEquivContainer(QWidget* parent = nullptr);

    // Controls.
    QWidget* keyboard() const { return keyboard_; }
    QWidget* keySelect() const { return keySelect_; }
    QLineEdit* efT(std::int64_t index) const;
    QPushButton* ClrClear() const { return clrClear_; }

    // Handlers of the controls.
    void keyboard_Paint(QPainter& g);
    // A key typed into field `index`; always handled, so the character never
    // enters the field. An empty text stands for a key that types nothing.
    bool efT_KeyDown(std::int64_t index, const QString& key);
    bool efT_MouseDown(std::int64_t index, int x, int y);
    void efT_MouseEnter(std::int64_t index);
    void efT_MouseExit(std::int64_t index);
    void ClrClear_Action();

    // Builds the label table, places the fields over the face's keys and
    // fills them from the keyboard map. Run once, before the panel shows.
    void Event_Open();
    // Mirror -> keyboard map, fields and face tooltips.
    void UpdKeyEquiv();
    // Keyboard map -> mirror and fields.
    void BuildCurrentEquiv();
    // Rewrites the 39 face tooltips from the mirror.
    void UpdFaceTooltips();

    // The key whose field was pressed last, -1 before any.
    std::int64_t keyIdx = -1;
    // Character code assigned to each key index, -1 for none (39 entries
    // once BuildCurrentEquiv has run).
    std::vector<std::int64_t> keyAscii;
    // Character code -> label, built by Event_Open.
    std::map<std::int64_t, std::string> dicAsciiLbl;

private:
    std::string LabelOf(std::int64_t code) const;
    void SetField(std::int64_t index, const std::string& text);

    QWidget* keyboard_ = nullptr;
    QWidget* keySelect_ = nullptr;
    QPushButton* clrClear_ = nullptr;
    std::array<QLineEdit*, kKeys> fields_{};
};
