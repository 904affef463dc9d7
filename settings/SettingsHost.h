#pragma once
// What the settings dialog and the keyboard editor need of the rest of the
// desktop: the face's keys and pictures, and repaints of the face and the
// panels. The application installs its implementation at start-up; until
// then (and in tests) a do-nothing host stands in, so the dialog never
// depends on the other panels being built.
//
// The display text itself goes through Global_Variables::objCalc
// (DspNumber, UpdateDisplay); sounds, speech and messages through
// Global_Variables::objPlatform.
#include <QPixmap>
#include <cstdint>
#include <optional>
#include <string>

// A face key's rectangle on the 2400 x 1400 design face (KbdKeyMaster's
// oX, oY, oW, oH).
struct KeyDesignRect {
    std::int64_t oX = 0;
    std::int64_t oY = 0;
    std::int64_t oW = 0;
    std::int64_t oH = 0;
};

class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    // The design rectangle of the face key of that index 0..38; none when
    // the face has no such key (the editor then leaves its field where it is).
    virtual std::optional<KeyDesignRect> KeyRect(std::int64_t /*index*/) const { return std::nullopt; }
    // Sets the tooltip of the face key of that index 0..38.
    virtual void SetKeyTooltip(std::int64_t /*index*/, const std::string& /*text*/) {}
    // The keyboard picture in normal mode without highlight ("KxNxN");
    // a null picture leaves the editor's keyboard blank.
    virtual QPixmap KeyboardPicture() { return {}; }

    // Repaints, with erasing, the face's top band (the display frame for
    // the current number of digits) and its display control.
    virtual void RedrawBackFrame() {}
    virtual void RedrawDisplay() {}
    // MemoryContainer::UpdValues: refills the memory view from the calculator.
    virtual void UpdMemValues() {}
    // Repaint, with erasing, of the whole memory view / tape panel.
    virtual void RedrawMemoryPanel() {}
    virtual void RedrawTapePanel() {}
};

// The installed host; never null. SetSettingsHost(nullptr) puts the
// do-nothing host back. The host is not owned.
SettingsHost* settingsHost();
void SetSettingsHost(SettingsHost* host);
