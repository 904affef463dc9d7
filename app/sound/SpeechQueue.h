#pragma once
// The texts that wait while one is spoken. Speech is slow beside typing:
// the queue keeps only the newest few, so that what is heard never lags far
// behind what was asked for.
#include <QStringList>
#include <optional>

class SpeechQueue {
public:
    static constexpr qsizetype kMostWaiting = 4;

    // Waits behind the others; beyond the bound the oldest waiting text goes.
    void Add(const QString& text) {
        waiting_.append(text);
        while (waiting_.size() > kMostWaiting) waiting_.removeFirst();
    }
    // Waits in place of all that waits.
    void Replace(const QString& text) { waiting_ = QStringList{text}; }
    void Clear() { waiting_.clear(); }
    std::optional<QString> Next() {
        if (waiting_.isEmpty()) return std::nullopt;
        return waiting_.takeFirst();
    }
    const QStringList& Waiting() const { return waiting_; }

private:
    QStringList waiting_;
};
