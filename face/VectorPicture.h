#pragma once
// A vector picture kept as the paths it is made of, its texts as glyph
// outlines. Drawing an SVG lays out every text anew and hints every glyph
// at the new size, which is most of the time it takes; the keyboard
// pictures hold a hundred texts and are drawn again at each new scale.
// Drawing the recorded paths gives the same picture in a fraction of it.
#include <atomic>
#include <vector>

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSizeF>
#include <QTransform>

class QSvgRenderer;

class VectorPicture {
public:
    // Records what the renderer draws at its own size.
    explicit VectorPicture(QSvgRenderer& svg);

    // Draws the picture stretched over `target` (in the painter's current
    // coordinates, under its clip). Several threads may draw it at once,
    // each with its own painter: drawing only reads the recorded paths.
    // Once `stop` is set, drawing ends before the next path: a picture
    // nobody wants any more takes no longer than one path to give up.
    void Draw(QPainter& g, const QRectF& target, const std::atomic<bool>* stop = nullptr) const;
    // Its own size, in whole pixels.
    QSize Size() const { return size_.toSize(); }

    struct Item {
        QPainterPath path;
        QPen pen;
        QBrush brush;
        QTransform transform;  // onto the picture at its own size
        qreal opacity = 1.0;
        QPainter::RenderHints hints;
    };

private:
    QSizeF size_;
    std::vector<Item> items_;
};
