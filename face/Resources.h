#pragma once
// The pictures and sounds the desktop draws and plays, each reached through
// an accessor named after it. A picture accessor loads on first use and
// keeps the picture for the rest of the run, trying again on a later call
// while loading fails; a sound accessor makes one attempt per run. The
// rasters drawn from the pictures at the face's sizes are kept only while
// they are wanted (below).
#include <functional>
#include <string>

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class QSoundEffect;

namespace Resources {
// The picture of that name (":/<name>.svg" or ":/<name>.png", drawn at its
// own size); a null image while it cannot be loaded.
const QImage& Picture(const QString& name);

// The picture of that name drawn from its source at exactly `size` (an SVG
// is rasterised at that size, so small faces stay sharp without a large
// picture in memory). One raster per name is held, until the picture is
// asked for at another size or released. A raster of that size on its way
// (PictureSoon) is waited for; one of another size is no longer wanted and
// is given up, not waited for.
const QImage& PictureAt(const QString& name, QSize size);
// The picture `base` with the picture `inlay` drawn over it inside `where`
// (in the raster's pixels), drawn at exactly `size`; held like PictureAt's
// rasters, under the name "base+inlay", and drawn again when `where`
// changes.
const QImage& InlaidAt(const QString& base, const QString& inlay, const QRegion& where, QSize size);
// As PictureAt and InlaidAt, for a face that paints at once: while the
// raster of that size is still being drawn, the raster held for another
// size, stretched to `size`, stands in for it, and the `whenDrawn` given to
// PictureSoon is called once the real one takes its place.
const QImage& ShownAt(const QString& name, QSize size);
const QImage& InlaidShownAt(const QString& base, const QString& inlay, const QRegion& where, QSize size);
// The name InlaidAt holds that raster under.
QString InlaidName(const QString& base, const QString& inlay);
// Draws the picture of that name from its source into `target` of the
// painter (an SVG as vectors, else the loaded picture scaled smoothly).
void Draw(const QString& name, QPainter& g, const QRectF& target);
// Starts drawing the picture of that name at `size` on the pictures'
// threads, unless a raster of that size is held or on its way; one on its
// way for another size is given up. PictureAt takes it. `whenDrawn` is
// called on this thread if a stand-in was shown meanwhile (ShownAt). The
// face asks for its keyboard so when the scale changes, and draws its
// other parts meanwhile.
void PictureSoon(const QString& name, QSize size, std::function<void()> whenDrawn = {});
// The same for InlaidAt's raster.
void InlaidSoon(const QString& base, const QString& inlay, const QRegion& where, QSize size,
                std::function<void()> whenDrawn = {});
// Lets go of the raster held for that name, and gives up the one on its way.
void ReleaseRaster(const QString& name);
// The names whose rasters are held now, and those on their way.
QStringList HeldRasters();
QStringList PendingRasters();
// Reads the vector sources of these pictures on the pictures' threads,
// while the program starts, so that the first paint finds them ready.
void Prepare(const QStringList& names);
// Gives up the rasters on their way and waits for the pictures' threads to
// end (those work only between paths, so this is short). The face calls it
// when it goes, and so does the end of the application object: the
// threads draw with its fonts.
void FinishPreparing();

// Display glyphs: cells 80 x 120, marks 20 x 36.
const QImage& d00();
const QImage& d01();
const QImage& d02();
const QImage& d03();
const QImage& d04();
const QImage& d05();
const QImage& d06();
const QImage& d07();
const QImage& d08();
const QImage& d09();
const QImage& dminus();
const QImage& cA();
const QImage& cB();
const QImage& cC();
const QImage& cD();
const QImage& cE();
const QImage& ciu();
const QImage& cnu();
const QImage& cP();
const QImage& cru();
const QImage& cuu();
const QImage& ccd();
const QImage& cod();
const QImage& crd();
const QImage& cBlank();
const QImage& dpoint();
const QImage& dcoma();

// Whole keyboards, 2400 x 960: normal (N) or user (U) mode, with no
// highlight (N) or the f (F) or g (G) labels lit.
const QImage& KxNxN();
const QImage& KxUxN();
const QImage& KxNxF();
const QImage& KxUxF();
const QImage& KxNxG();
const QImage& KxUxG();

// The display frame, 2400 x 440, transparent over the display window.
const QImage& DspFrm();

// Tool-button caps, 60 x 60 in three slices of 20.
const QImage& buBlack();
const QImage& buGreen();

// The sound of that name ("Click" plays "Click.wav"); nullptr when it could
// not be opened. The sound lives for the rest of the run.
QSoundEffect* Sound(const std::string& name);
QSoundEffect* Click();
QSoundEffect* ClickUp();
QSoundEffect* Glass();
QSoundEffect* RunStop();
QSoundEffect* StaplerDown();
QSoundEffect* Swift();
QSoundEffect* TypeReturn();
QSoundEffect* Error();
}  // namespace Resources
