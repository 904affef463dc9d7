// Every prompt the keyboard grammar can show fits the prompt label whole,
// underscores included, at every scale of the face.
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
// The pixels of the text, drawn centred in the box as the label draws it,
// that fall outside the box: they would be cut.
int InkOutside(const QFont& font, const QString& text, const QSize& box) {
    constexpr int margin = 40;
    QImage canvas(box + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter g(&canvas);
        g.setFont(font);
        g.setPen(Qt::black);
        g.drawText(QRect(QPoint(margin, margin), box), Qt::AlignCenter, text);
    }
    const QRect inside(QPoint(margin, margin), box);
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) > 0 && !inside.contains(x, y)) ++outside;
    return outside;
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
            const QFont font = custLBL::FittedFont(label.font(), text, box);
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(text), box.width()) << prompt << " at " << scale;
            EXPECT_EQ(InkOutside(font, text, label.contentsRect().size()), 0) << prompt << " at " << scale;
        }
    }
    // A text that fits keeps the size the layout gave the label.
    EXPECT_EQ(custLBL::FittedFont(label.font(), QStringLiteral("STO _"), QSizeF(1000, 1000)), label.font());
}

TEST_F(PromptFitTest, AnnunciatorsThatFitKeepTheirSize) {
    custLBL& label = *calc->lblSequence();
    for (double scale : {0.25, 0.3, 0.5, 1.0}) {
        Global_Variables::scrScale = scale;
        calc->UpdateLayout();
        const QSizeF box(label.contentsRect().size());
        for (const char* text : {"DEG", "RAD", "GRAD", "USER", "PRGM"})
            EXPECT_EQ(custLBL::FittedFont(label.font(), QString::fromUtf8(text), box), label.font())
                << text << " at " << scale;
    }
}
}  // namespace
