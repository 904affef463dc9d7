#pragma once
// A memory view, opened as the main window opens it and shown, behind a
// face that refreshes it the way the real face does.
#include <QTableWidget>

#include "engine/Global_Variables.h"
#include "panels/MemoryContainer.h"
#include "tests/panels/PanelFixture.h"

struct RefreshingFace : RecordingFace {
    MemoryContainer* view = nullptr;
    void UpdateDisplay() override {
        RecordingFace::UpdateDisplay();
        if (view && Global_Variables::bWinMem && !Global_Variables::bOFF) view->UpdValues();
    }
};

class MemoryViewTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        refreshing.view = &view;
        Global_Variables::objCalc = &refreshing;
        Global_Variables::bWinMem = true;
        view.show();  // shown, as while the face refreshes it
        view.Event_Open();
    }

    static QString Cell(QTableWidget* t, int row, int column) {
        const QTableWidgetItem* it = t->item(row, column);
        return it ? it->text() : QStringLiteral("<none>");
    }

    RefreshingFace refreshing;
    MemoryContainer view;
};
