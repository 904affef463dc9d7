#pragma once
// Stands in for a screen reader: while it lives the face and the panels
// tell it their changes, and it keeps them.
#include <vector>

#include <QAccessible>
#include <QString>

#include "face/ReaderEvents.h"

struct ReaderRecorder {
    struct Told {
        QAccessible::Event type;
        QObject* object;               // nullptr for an event about a cell
        QString text;                  // the new text of a text change, a new cell's name
        QAccessible::State changed{};  // for a state change
    };

    ReaderRecorder() {
        told().clear();
        ReaderEvents::ListenForTests([](QAccessibleEvent& e) { Record(&e); });
    }
    ~ReaderRecorder() { ReaderEvents::ListenForTests(nullptr); }

    static std::vector<Told>& told() {
        static std::vector<Told> all;
        return all;
    }
    // What was told of one object (or of cells, with nullptr).
    std::vector<Told> Of(const QObject* object) const {
        std::vector<Told> of;
        for (const Told& t : told())
            if (t.object == object) of.push_back(t);
        return of;
    }

private:
    static void Record(QAccessibleEvent* e) {
        Told t{e->type(), e->object(), {}, {}};
        switch (e->type()) {
        case QAccessible::TextUpdated: t.text = static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted(); break;
        case QAccessible::StateChanged: t.changed = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates(); break;
        case QAccessible::ObjectCreated:
            if (QAccessibleInterface* iface = e->accessibleInterface()) t.text = iface->text(QAccessible::Name);
            break;
        default: break;
        }
        told().push_back(t);
    }
};
