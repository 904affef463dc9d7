/*
 * Joins the application to its panels through callbacks. Install fetches no panel itself: the
 * lambdas do so when they are called, as when the start-up asks for the face or the memory view is
 * first shown. In the other direction, the panel hooks lead back into App for loading, saving,
 * focus and the menu tick, and the settings dialog reaches the panels through AppSettingsHost.
 * Install has to run before App::Event_Open, which asks for the face.
 */
#include "app/DesktopWiring.h"

#include <QAction>
#include <QCheckBox>

#include "app/App.h"
#include "app/File_Actions.h"
#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "app/WFileData.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "face/CalcContainer.h"
#include "face/FaceCanvas.h"
#include "face/FaceHooks.h"
#include "face/KbdKeyMaster.h"
#include "face/Resources.h"
#include "panels/MemoryContainer.h"
#include "panels/PanelHooks.h"
#include "panels/TapeContainer.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsWindow.h"

namespace DesktopWiring {
namespace {
// What the settings dialog asks of the panels.
class AppSettingsHost : public SettingsHost {
public:
    std::optional<KeyDesignRect> KeyRect(std::int64_t index) const override {
        // The range is tested on the 64-bit index, before the cast: 4294967296 would otherwise
        // narrow to 0 and pass for the first key.
        const KbdKeyMaster* key = index >= 0 && index < CalcContainer::kKeys
                                      ? CalcContainer::getInstance()->Key(static_cast<int>(index))
                                      : nullptr;
        if (!key) return std::nullopt;
        return KeyDesignRect{key->oX, key->oY, key->oW, key->oH};
    }
    void SetKeyTooltip(std::int64_t index, const std::string& text) override {
        if (index < 0 || index >= CalcContainer::kKeys) return;
        if (KbdKeyMaster* key = CalcContainer::getInstance()->Key(static_cast<int>(index)))
            key->setToolTip(QString::fromStdString(text));
    }
    QPixmap KeyboardPicture() override { return QPixmap::fromImage(Resources::KxNxN()); }
    void RedrawBackFrame() override { CalcContainer::getInstance()->backFrame()->update(); }
    void RedrawDisplay() override { CalcContainer::getInstance()->Display()->update(); }
    // A hidden memory view shows the values and colours of the time it is
    // shown again (and is made only then).
    void UpdMemValues() override {
        if (Global_Variables::bWinMem) MemoryContainer::getInstance()->UpdValues();
    }
    void RedrawMemoryPanel() override {
        if (Global_Variables::bWinMem) MemoryContainer::getInstance()->update();
    }
    void RedrawTapePanel() override { TapeContainer::getInstance()->update(); }
};

// Has no fields and lives until the process ends, so the pointer given to SetSettingsHost stays
// valid.
AppSettingsHost settingsHostImpl;
}  // namespace

void Install(App& app) {
    App::Panels& p = app.panels;
    p.face = [] {
        CalcContainer* face = CalcContainer::getInstance();
        // App::Event_Open draws the display through objCalc soon after it calls face(), so the
        // pointer is set here.
        Global_Variables::objCalc = face;
        return face;
    };
    p.updateKeyTooltips = [] { CalcContainer::getInstance()->UpdHelpTagKeyEq(); };
    app.mainWindow()->faceLayout = [] { CalcContainer::getInstance()->UpdateLayout(); };
    FaceHooks::Get().memoryViewUpdValues = [] { MemoryContainer::getInstance()->UpdValues(); };
    MenuCommands::redrawFrame = [] { CalcContainer::getInstance()->backFrame()->update(); };
    // App::openPanels asks for the tape, for a hidden one only after the first paint or when
    // something needs it; objTape is set at that moment.
    p.tape = [] {
        TapeContainer* tape = TapeContainer::getInstance();
        Global_Variables::objTape = tape;
        return tape;
    };
    p.memory = [] { return MemoryContainer::getInstance(); };
    p.showSettings = [] { SettingsWindow::ShowDialog(); };
    p.opened = [] { TapeContainer::getInstance()->Event_Open(); };
    p.closed = [] { TapeContainer::getInstance()->Event_Close(); };
    p.memoryOpened = [] { MemoryContainer::getInstance()->Event_Open(); };
    p.memoryClosed = [] { MemoryContainer::getInstance()->Event_Close(); };
    p.clearTape = [] { TapeContainer::getInstance()->ClearRows(); };
    p.stopRun = [] { CalcContainer::getInstance()->StopRun(); };
    app.mainWindow()->memoryLayout = [] { MemoryContainer::getInstance()->UpdLayout(); };

    Panels::AppHooks& hooks = Panels::App();
    // May return before anything is loaded: while a search is active, ReplaceMemory asks it to
    // stop and tries again later, and once a quit has begun it drops the command.
    hooks.memoryLoad = [&app] {
        app.ReplaceMemory([] {
            File_Actions::MemoryLoad();
            Global_Variables::objCalc->UpdateDisplay();  // when it waited for a search, nobody else does
        });
    };
    hooks.showSaveDialog = [&app](const Panels::SaveBoxes& b) {
        WFileData* d = WFileData::Show(app.mainWindow());
        d->cbStk->setChecked(b.stk);
        d->cbRegs->setChecked(b.regs);
        d->cbMtx->setChecked(b.mtx);
        d->cbPrgm->setChecked(b.prgm);
        d->cbPref->setChecked(b.pref);
    };
    hooks.focusKeyInput = [&app] { app.mainWindow()->efKeyInput()->setFocus(); };
    // setChecked does not emit triggered, so moving the tick does not run App::_mViewMem_Action,
    // which would flip bWinMem.
    hooks.setMemMenuChecked = [&app](bool on) { app.menuBar()->item(QStringLiteral("mViewMem"))->setChecked(on); };
    SetSettingsHost(&settingsHostImpl);
}

// The hooks refer to the App given to Install, so this has to run before that object goes if
// anything may still call them.
void Uninstall() {
    Panels::ResetHooks();
    FaceHooks::Reset();
    MenuCommands::redrawFrame = [] {};
    SetSettingsHost(nullptr);
}
}  // namespace DesktopWiring
