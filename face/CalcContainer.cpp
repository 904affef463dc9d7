#include "face/CalcContainer.h"

#include <QTimer>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "face/FaceAccessible.h"
#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "face/KeyboardPictures.h"
#include "face/Resources.h"
#include "face/custLBL.h"

namespace {
// The keys by index: key code and place on the ten-column, four-row grid.
struct KeyDesign {
    int code;
    int row;
    int column;
};
constexpr std::array<KeyDesign, CalcContainer::kKeys> kKeyDesign = {{
    {0, 4, 7},   {1, 3, 7},   {2, 3, 8},   {3, 3, 9},   {4, 2, 7},   {5, 2, 8},   {6, 2, 9},
    {7, 1, 7},   {8, 1, 8},   {9, 1, 9},   {10, 1, 10}, {11, 1, 1},  {12, 1, 2},  {13, 1, 3},
    {14, 1, 4},  {15, 1, 5},  {16, 1, 6},  {20, 2, 10}, {21, 2, 1},  {22, 2, 2},  {23, 2, 3},
    {24, 2, 4},  {25, 2, 5},  {26, 2, 6},  {30, 3, 10}, {31, 3, 1},  {32, 3, 2},  {33, 3, 3},
    {34, 3, 4},  {35, 3, 5},  {36, 3, 6},  {40, 4, 10}, {41, 4, 1},  {42, 4, 2},  {43, 4, 3},
    {44, 4, 4},  {45, 4, 5},  {48, 4, 8},  {49, 4, 9},
}};
constexpr int kEnterCode = 36;

// The order in which the keys are made (later ones lie above earlier ones).
constexpr std::array<int, CalcContainer::kKeys> kKeyCreationOrder = {
    0,  32, 33, 34, 35, 36, 37, 38, 31, 30, 25, 26, 27, 28, 29, 8,  1,  2,  3, 4,
    5,  6,  7,  9,  14, 10, 11, 12, 13, 15, 16, 17, 18, 19, 24, 20, 21, 22, 23};
}  // namespace

CalcContainer* CalcContainer::CalcObj = nullptr;

CalcContainer* CalcContainer::getInstance() {
    if (!CalcObj) {
        CalcObj = new CalcContainer();
        Dispatch::SetHost(CalcObj);
    }
    return CalcObj;
}

CalcContainer::CalcContainer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CalcContainer"));
    setGeometry(0, 0, static_cast<int>(oW), static_cast<int>(oH));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    FaceAccessible::Install();
    CreateControls();
    PreparePictures();
}

void CalcContainer::PreparePictures() {
    // The frame is painted first, the keyboard last.
    Resources::Prepare({QStringLiteral("DspFrm"), QStringLiteral("cBlank"), QStringLiteral("d00"),
                        QStringLiteral("dpoint"), QStringLiteral("KxNxN")});
}

CalcContainer::~CalcContainer() {
    Resources::FinishPreparing();
    if (CalcObj == this) {
        CalcObj = nullptr;
        Dispatch::SetHost(nullptr);
    }
}

custLBL* CalcContainer::CreateLabel(const QString& text, QWidget* parent, int x, int y, int w, int h) {
    auto* label = new custLBL(text, parent);
    label->oX = x;
    label->oY = y;
    label->oW = w;
    label->oH = h;
    label->FontSize = 46.0f;
    label->SetTextSize(label->FontSize);
    label->setGeometry(x, y, w, h);
    return label;
}

void CalcContainer::CreateKey(int index) {
    const KeyDesign& d = kKeyDesign[static_cast<std::size_t>(index)];
    auto* key = new KbdKeyMaster(index, this);
    key->setObjectName(QStringLiteral("Key%1").arg(index));
    key->oX = 50 + 235 * (d.column - 1);
    key->oY = 510 + 230 * (d.row - 1);
    key->oW = 185;
    key->oH = d.code == kEnterCode ? 370 : 140;
    key->Code = d.code;
    key->onKeyboard = QPoint(static_cast<int>(key->oX), static_cast<int>(key->oY) - 440);
    key->down = false;
    key->onMouseDown = [this](int i) { return Key_MouseDown(i); };
    key->onMouseUp = [this](int i) { Key_MouseUp(i); };
    Key_[static_cast<std::size_t>(index)] = key;
}

void CalcContainer::CreateControls() {
    backFrame_ = new FaceCanvas(this);
    backFrame_->setObjectName(QStringLiteral("backFrame"));
    backFrame_->setGeometry(0, 0, 2400, 440);
    backFrame_->onPaint = [this](QPainter& g) { backFrame_Paint(g); };
    // The band, the keyboard and the keys each cover their rectangle with
    // opaque pixels: what lies below them is never painted for them.
    backFrame_->setAttribute(Qt::WA_OpaquePaintEvent);

    lblSequence_ = CreateLabel(QStringLiteral("RCL DIM_"), backFrame_, 680, 295, 240, 50);
    lblSequence_->setObjectName(QStringLiteral("lblSequence"));
    lblSequence_->resize(300, 50);
    lblPrgm_ = CreateLabel(QStringLiteral("PRGM"), backFrame_, 1090, 295, 160, 50);
    lblPrgm_->setObjectName(QStringLiteral("lblPrgm"));
    lblG_ = CreateLabel(QStringLiteral("G"), backFrame_, 380, 295, 70, 50);
    lblG_->setObjectName(QStringLiteral("lblG"));
    lblG_->move(379, 295);
    lblF_ = CreateLabel(QStringLiteral("F"), backFrame_, 280, 295, 70, 50);
    lblF_->setObjectName(QStringLiteral("lblF"));
    lblAngle_ = CreateLabel(QStringLiteral("DEG"), backFrame_, 500, 295, 180, 50);
    lblAngle_->setObjectName(QStringLiteral("lblAngle"));

    Display_ = new imgCanvas(backFrame_);
    Display_->setObjectName(QStringLiteral("Display"));
    Display_->oX = 90;
    Display_->oY = 120;
    Display_->oW = 1160;
    Display_->oH = 160;
    Display_->setGeometry(90, 120, 1160, 160);
    Display_->onPaint = [this](QPainter& g) { Display_Paint(g); };
    Display_->onMouseDown = [this](QMouseEvent*) { return Display_MouseDown(); };
    Display_->onMouseEnter = [this] { Display_MouseEnter(); };
    Display_->onMouseExit = [this] { Display_MouseExit(); };

    lblCmpx_ = CreateLabel(QStringLiteral("C"), backFrame_, 980, 295, 70, 50);
    lblCmpx_->setObjectName(QStringLiteral("lblCmpx"));

    kbdNormal_ = new imgCanvas(this);
    kbdNormal_->setObjectName(QStringLiteral("kbdNormal"));
    kbdNormal_->oX = 0;
    kbdNormal_->oY = 440;
    kbdNormal_->oW = 2400;
    kbdNormal_->oH = 960;
    kbdNormal_->setGeometry(0, 440, 2400, 960);
    kbdNormal_->onPaint = [this](QPainter& g) { kbdNormal_Paint(g); };
    kbdNormal_->setAttribute(Qt::WA_OpaquePaintEvent);

    for (int index : kKeyCreationOrder) CreateKey(index);
    QRegion keys;  // at design size until the first layout
    for (const KbdKeyMaster* key : Key_)
        keys += QRect(key->onKeyboard, QSize(static_cast<int>(key->oW), static_cast<int>(key->oH)));
    KeyboardPictures::SetKeyRegion(keys);

    PSETimer_ = new QTimer(this);
    PSETimer_->setObjectName(QStringLiteral("PSETimer"));
    PSETimer_->setInterval(2000);
    // Coarse timers may fire up to 5 % early or late: a pause would last
    // 1.9 s instead of 2.
    PSETimer_->setTimerType(Qt::PreciseTimer);
    PSETimer_->setSingleShot(true);
    connect(PSETimer_, &QTimer::timeout, this, [this] { PSETimer_Action(); });

    RSTimer_ = new QTimer(this);
    RSTimer_->setObjectName(QStringLiteral("RSTimer"));
    RSTimer_->setInterval(100);
    RSTimer_->setTimerType(Qt::PreciseTimer);
    connect(RSTimer_, &QTimer::timeout, this, [this] { RSTimer_Action(); });

    lblUser_ = CreateLabel(QStringLiteral("USER"), this, 90, 295, 160, 50);
    lblUser_->setObjectName(QStringLiteral("lblUser"));

    OverFlowTimer_ = new QTimer(this);
    OverFlowTimer_->setObjectName(QStringLiteral("OverFlowTimer"));
    OverFlowTimer_->setInterval(250);
    OverFlowTimer_->setTimerType(Qt::PreciseTimer);
    connect(OverFlowTimer_, &QTimer::timeout, this, [this] { OverFlowTimer_Action(); });
}

KbdKeyMaster* CalcContainer::Key(int index) const {
    if (index < 0 || index >= kKeys) return nullptr;
    return Key_[static_cast<std::size_t>(index)];
}

bool CalcContainer::Key_MouseDown(int index) {
    Dispatch::kbdDown(index);
    return true;
}

void CalcContainer::Key_MouseUp(int index) { Dispatch::kbdUp(index); }

void CalcContainer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
}

void CalcContainer::Event_Open() {
    backFrame_->repaint();
    DspNumber(Calculator::dspLine);
    kbdNormal_->repaint();
}

void CalcContainer::SetKeyDown(int keyIndex, bool down) {
    KbdKeyMaster* key = Key(keyIndex);
    if (!key) return;
    key->down = down;
    // Painted with whatever else the press or release changes, in one pass:
    // a typed key, pressed and released at once, is painted once.
    key->update();
}

void CalcContainer::RedrawKeyboard() {
    // Only a change of picture (f or g lit, user mode) needs the whole
    // keyboard again.
    const QString keyFace = KeyboardPictures::KeyFaceName();
    if (KeyboardPictures::BackdropName() != shownBackdrop_ || keyFace != shownKeyFace_) kbdNormal_->update();
    // The keys lie above the keyboard and cover their rectangles, so its
    // repaint does not reach them: each key whose face on screen is not the
    // one of the pending key, user mode and its pressed flag is asked on its
    // own, and the others are left as they are.
    for (KbdKeyMaster* key : Key_)
        if (!key->Shows(keyFace)) key->update();
}
