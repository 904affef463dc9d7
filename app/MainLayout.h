#pragma once
// The arithmetic of the main window's size: the face at the size factor,
// the tape to its right and the memory view below it.
#include <QRect>
#include <QSize>

namespace MainLayout {
inline constexpr int kFaceW = 2400;
inline constexpr int kFaceH = 1400;
inline constexpr int kFaceMinW = 600;
inline constexpr int kFaceMinH = 340;
inline constexpr int kTapeW = 250;
inline constexpr int kMemH = 300;
inline constexpr double kMinScale = 0.25;
inline constexpr double kMaxScale = 1.0;
inline constexpr double kScaleStep = 0.05;

struct Placement {
    QRect face;
    QRect tape;    // empty when the tape is hidden
    QRect memory;  // empty when the memory view is hidden
    QSize window;
};

// Where everything goes at that scale with those panels shown.
Placement Compute(double scale, bool tape, bool memory);

// The size factor for a window dragged to width x height: the largest face
// that fits beside the shown panels, kept within 0.25..1.0.
double ScaleForSize(int width, int height, bool tape, bool memory);

// The window's top left corner at start-up (the available left and top
// taken inside the bracket) and after a size command of the View menu.
QPoint StartPosition(const QRect& available, const QSize& window);
QPoint CentredPosition(const QRect& available, const QSize& window);

// The scale of "Maximum Size": the largest face that fits the available
// area beside the shown panels, with `chrome` the room the window itself
// takes around them (its frame and a menu bar inside it); not limited.
double FullScale(const QRect& available, bool tape, bool memory, QSize chrome = QSize(0, 0));

// The scale of "Increase Size": one step up, never above what the window
// draws (a scale already above it, from Maximum Size, is kept).
double IncreasedScale(double scale);
}  // namespace MainLayout
