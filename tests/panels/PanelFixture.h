/*
 * Brings the calculator, the colours and the panel hooks into a known state for each test, and
 * records what the panels ask of the application. The hooks are lambdas that hold this fixture's
 * address and write into its members, so TearDown() resets them while those members still exist. A
 * test fills choices before it opens a menu.
 */
#pragma once
// A reset calculator, a temporary data folder and scripted pop-up menus and
// application services, so no real menu, dialog or file chooser opens.
#include <deque>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "engine/Global_Variables.h"
#include "panels/PanelHooks.h"
#include "tests/support/CoreFixture.h"

class PanelTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Global_Variables::AppFolder = dir.path().toStdString();
        Global_Variables::colorDsp = 0xA9B170;
        Global_Variables::colorFrm = 0x969696;
        Global_Variables::colorBkgnd = 0x464646;
        Panels::ResetHooks();
        Panels::Ui().popUpMenu = [this](const QStringList& captions) {
            menus.push_back(captions);
            // With no answer queued, the menu returns a null string, as if nothing had been
            // chosen; the captions are recorded either way.
            if (choices.empty()) return QString();
            const QString c = choices.front();
            choices.pop_front();
            return c;
        };
        Panels::App().memoryLoad = [this] { ++loads; };
        Panels::App().showSaveDialog = [this](const Panels::SaveBoxes& b) { saves.push_back(b); };
        Panels::App().focusKeyInput = [this] { ++focusCalls; };
        Panels::App().setMemMenuChecked = [this](bool on) { memMenuChecks.push_back(on); };
        // The clipboard is shared by the whole test run, so text copied by an earlier test is
        // removed.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        Panels::ResetHooks();
        CoreTest::TearDown();
    }

    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    static void SetClipboard(const QString& t) { QGuiApplication::clipboard()->setText(t); }

    QTemporaryDir dir;
    std::deque<QString> choices;     // the captions the menus return, in turn
    std::vector<QStringList> menus;  // every menu popped up
    int loads = 0;
    std::vector<Panels::SaveBoxes> saves;
    int focusCalls = 0;
    std::vector<bool> memMenuChecks;
};
