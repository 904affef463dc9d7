#pragma once
// A recording host for the dialog's seam, with the face's key geometry, and
// the fixture that installs it over the core's recording fakes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsHost.h"
#include "tests/support/CoreFixture.h"

// Rectangles are x, y, width and height, with rows 230 apart. Key 30 is the tall one: it starts at
// 970 and is 370 high, so it ends at 1340, level with the row at 1200 + 140.
struct RecordingHost : SettingsHost {
    // The face's key design rectangles by key index.
    static constexpr std::array<KeyDesignRect, 39> kKeys = {{
        {1460, 1200, 185, 140}, {1460, 970, 185, 140}, {1695, 970, 185, 140}, {1930, 970, 185, 140},
        {1460, 740, 185, 140},  {1695, 740, 185, 140}, {1930, 740, 185, 140}, {1460, 510, 185, 140},
        {1695, 510, 185, 140},  {1930, 510, 185, 140}, {2165, 510, 185, 140}, {50, 510, 185, 140},
        {285, 510, 185, 140},   {520, 510, 185, 140},  {755, 510, 185, 140},  {990, 510, 185, 140},
        {1225, 510, 185, 140},  {2165, 740, 185, 140}, {50, 740, 185, 140},   {285, 740, 185, 140},
        {520, 740, 185, 140},   {755, 740, 185, 140},  {990, 740, 185, 140},  {1225, 740, 185, 140},
        {2165, 970, 185, 140},  {50, 970, 185, 140},   {285, 970, 185, 140},  {520, 970, 185, 140},
        {755, 970, 185, 140},   {990, 970, 185, 140},  {1225, 970, 185, 370}, {2165, 1200, 185, 140},
        {50, 1200, 185, 140},   {285, 1200, 185, 140}, {520, 1200, 185, 140}, {755, 1200, 185, 140},
        {990, 1200, 185, 140},  {1695, 1200, 185, 140}, {1930, 1200, 185, 140},
    }};

    std::array<std::string, 39> tooltips;
    int tooltipWrites = 0;
    // "backFrame", "display", "memValues", "memPanel", "tapePanel".
    std::vector<std::string> calls;
    QPixmap picture;

    // An index outside 0 to 38 gives no rectangle, so the cast below only sees values that fit the
    // array.
    std::optional<KeyDesignRect> KeyRect(std::int64_t index) const override {
        if (index < 0 || index >= 39) return std::nullopt;
        return kKeys[static_cast<std::size_t>(index)];
    }
    void SetKeyTooltip(std::int64_t index, const std::string& text) override {
        // A bad index throws here: a negative one becomes a huge unsigned value, which at()
        // rejects too.
        tooltips.at(static_cast<std::size_t>(index)) = text;
        ++tooltipWrites;
    }
    QPixmap KeyboardPicture() override { return picture; }
    void RedrawBackFrame() override { calls.push_back("backFrame"); }
    void RedrawDisplay() override { calls.push_back("display"); }
    void UpdMemValues() override { calls.push_back("memValues"); }
    void RedrawMemoryPanel() override { calls.push_back("memPanel"); }
    void RedrawTapePanel() override { calls.push_back("tapePanel"); }
};

class SettingsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The host is a member of the fixture, so the registered pointer must be withdrawn in
        // TearDown, before the fixture is destroyed.
        SetSettingsHost(&host);
    }
    void TearDown() override {
        SetSettingsHost(nullptr);
        CoreTest::TearDown();
    }
    // Forgets what the host and the fakes recorded so far.
    void ClearRecords() {
        // The tooltip texts and the picture are kept; only the count of tooltip writes starts
        // again.
        host.calls.clear();
        host.tooltipWrites = 0;
        platform.sounds.clear();
        platform.spoken.clear();
        platform.stopMessages.clear();
        platform.messages.clear();
        platform.calls.clear();
        face.numbers.clear();
        face.updates = 0;
    }

    RecordingHost host;
};
