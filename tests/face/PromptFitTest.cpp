// Every prompt the keyboard grammar can show fits the prompt label whole,
// underscores included, at every scale of the face, and keeps the labels'
// text size wherever it can lie inside the label at that size.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "face/custLBL.h"
#include "tests/face/FaceFixture.h"

namespace {
constexpr int kMargin = 40;

// The text drawn as the label draws it in the box (centred, then moved
// down by `shift`), with a margin of kMargin around the box, none of its
// ink cut.
QImage Drawn(const QFont& font, const QString& text, const QSize& box, QPoint shift) {
    QImage canvas(box + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter g(&canvas);
    g.setFont(font);
    g.setPen(Qt::black);
    g.drawText(QRect(QPoint(kMargin, kMargin) + shift, box), Qt::AlignCenter | Qt::TextDontClip, text);
    return canvas;
}

// The pixels of the text, drawn as the label draws it, that fall outside
// the box: they would be cut.
int InkOutside(const custLBL::Fitted& fitted, const QString& text, const QSize& box) {
    const QImage canvas = Drawn(fitted.font, text, box, fitted.shift);
    const QRect inside(QPoint(kMargin, kMargin), box);
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) > 0 && !inside.contains(x, y)) ++outside;
    return outside;
}

// The ink's bounds in an image: alpha above 0.
QRect InkBounds(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The size of the text's ink at that font, none of it cut.
QSize InkSize(const QFont& font, const QString& text, const QSize& box) {
    return InkBounds(Drawn(font, text, box, {})).size();
}

class PromptFitTest : public FaceTest {
protected:
    // Plays the keys on a freshly reset calculator, headless.
    void Play(const std::vector<int>& keys) {
        ResetCore();
        Global_Variables::objCalc = &face;
        Global_Variables::objTape = &tape;
        Global_Variables::objPlatform = &platform;
        for (int k : keys) {
            Dispatch::kbdDown(k);
            Dispatch::kbdUp(k);
        }
    }

    // The prompts of every sequence of up to four keys that keeps a prefix
    // pending after each key but the last: all the grammar can show.
    std::set<std::string> AllPrompts() {
        std::set<std::string> prompts{"RCL DIM_"};  // the text until the first refresh
        std::set<std::string> seenStates;
        std::vector<std::vector<int>> frontier{{}};
        for (int depth = 1; depth <= 4; ++depth) {
            std::vector<std::vector<int>> next;
            for (const std::vector<int>& start : frontier) {
                for (int key = 0; key < CalcContainer::kKeys; ++key) {
                    std::vector<int> keys = start;
                    keys.push_back(key);
                    Play(keys);
                    if (!Calculator::lblSeq.empty()) prompts.insert(Calculator::lblSeq);
                    const std::string state = Calculator::LastFn + "/" + Calculator::parVal + "/" + Calculator::lblSeq;
                    if (!Calculator::LastFn.empty() && seenStates.insert(state).second) next.push_back(keys);
                }
            }
            frontier = std::move(next);
        }
        return prompts;
    }
};

TEST_F(PromptFitTest, EveryPromptFitsTheLabelAtEveryScale) {
    const std::set<std::string> prompts = AllPrompts();
    // The long ones and those that end in digits are among them.
    for (const char* p : {"STO MATRIX _", "RCL MATRIX _", "GTO 1__", "FIX_", "STO÷ 1_", "HYP⁻¹ _"})
        EXPECT_TRUE(prompts.count(p)) << p;

    custLBL& label = *calc->lblSequence();
    for (double scale : {0.25, 0.3, 0.5, 1.0}) {
        Global_Variables::scrScale = scale;
        calc->UpdateLayout();
        const QSizeF box(label.contentsRect().size());
        for (const std::string& prompt : prompts) {
            const QString text = QString::fromStdString(prompt);
            const custLBL::Fitted fitted = custLBL::Fit(label.font(), text, box);
            EXPECT_LE(QFontMetricsF(fitted.font).horizontalAdvance(text), box.width()) << prompt << " at " << scale;
            EXPECT_EQ(InkOutside(fitted, text, label.contentsRect().size()), 0) << prompt << " at " << scale;
            // Drawn smaller only where it could not lie inside the label at
            // the labels' size: wider than the label, or its ink wider or
            // taller.
            if (fitted.font != label.font()) {
                const QSize ink = InkSize(label.font(), text, label.contentsRect().size());
                EXPECT_TRUE(QFontMetricsF(label.font()).horizontalAdvance(text) > box.width() ||
                            ink.width() > box.width() || ink.height() > box.height())
                    << prompt << " drawn smaller at " << scale;
            }
        }
    }
    // A text that fits keeps the size the layout gave the label, where it is.
    const custLBL::Fitted roomy = custLBL::Fit(label.font(), QStringLiteral("STO _"), QSizeF(1000, 1000));
    EXPECT_EQ(roomy.font, label.font());
    EXPECT_EQ(roomy.shift, QPoint(0, 0));
}

// The prompts whose ink reaches below the others' (a descender, an
// underscore) are shown at the text size of the others, at the smallest
// face too, whole: moved to lie inside the label instead. An integral
// sign's ink is taller than the label at every scale: that prompt is drawn
// just small enough to fit.
TEST_F(PromptFitTest, TallPromptsKeepTheTextSize) {
    custLBL& label = *calc->lblSequence();
    for (double scale : {0.25, 0.3, 0.5, 1.0}) {
        Global_Variables::scrScale = scale;
        calc->UpdateLayout();
        EXPECT_FLOAT_EQ(label.TextSize(), static_cast<float>(scale * 46));
        const QSize box = label.contentsRect().size();
        for (const char* prompt : {"∫y,x _", "∫y,x 1_", "STO g _", "RCL g _", "STO _", "GTO 1__"}) {
            const QString text = QString::fromUtf8(prompt);
            label.setText(text);
            const QRect shown = InkBounds(label.grab().toImage());
            // The text at the labels' size, none of it cut, wherever it lies.
            const QSize full = InkSize(label.font(), text, box);
            if (full.height() <= box.height()) {
                EXPECT_EQ(shown.size(), full) << prompt << " at " << scale;
            } else {
                // As tall as the label, give or take the hinting, and whole.
                EXPECT_GE(shown.height(), box.height() - 1) << prompt << " at " << scale;
                EXPECT_EQ(shown.size(), InkSize(custLBL::Fit(label.font(), text, QSizeF(box)).font, text, box))
                    << prompt << " at " << scale;
            }
        }
    }
}

TEST_F(PromptFitTest, AnnunciatorsThatFitKeepTheirSize) {
    custLBL& label = *calc->lblSequence();
    for (double scale : {0.25, 0.3, 0.5, 1.0}) {
        Global_Variables::scrScale = scale;
        calc->UpdateLayout();
        const QSizeF box(label.contentsRect().size());
        for (const char* text : {"DEG", "RAD", "GRAD", "USER", "PRGM"})
            EXPECT_EQ(custLBL::Fit(label.font(), QString::fromUtf8(text), box).font, label.font())
                << text << " at " << scale;
    }
}
}  // namespace
