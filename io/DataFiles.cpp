#include "io/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/ValueText.h"
#include "engine/Global_Variables.h"
#include "numeric/Matrix_Fns.h"

namespace DataFiles {
QString MakeAppFolder(const QString& appDataRoot) {
    if (appDataRoot.isEmpty()) return {};
    const QString path = QDir(appDataRoot).filePath(
        QStringLiteral("NorvikSoftware/") + QString::fromStdString(Global_Variables::appName));
    if (!QDir().mkpath(path)) return {};
    return path;
}

QString Path(const QString& name) {
    return QDir(QString::fromStdString(Global_Variables::AppFolder)).filePath(name);
}

Opened OpenRegular(QFile& file, const QString& path) {
    // A device is not even opened: opening some does something. Nor is a
    // FIFO waited for, whose open waits for a writer that may never come,
    // should one take the file's place meanwhile.
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return Opened::NotRegular;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Opened::Unreadable;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISREG(st.st_mode) ? Opened::Unreadable : Opened::NotRegular;
    }
    // A regular file never makes a reader wait: read it the ordinary way.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::Unreadable;
    }
    return Opened::Regular;
}

WholeRead ReadWhole(const QString& path, qint64 maxBytes, QByteArray& text) {
    text.clear();
    QFile f;
    switch (OpenRegular(f, path)) {
    case Opened::Regular: break;
    case Opened::Unreadable: return WholeRead::Unreadable;
    case Opened::NotRegular: return WholeRead::NotRegular;
    }
    const qint64 size = f.size();
    if (size > maxBytes) return WholeRead::TooLarge;
    // Read piece by piece, not trusting the size: the file may have grown
    // since, or be one whose size the system does not know.
    text.reserve(static_cast<qsizetype>(size));
    constexpr qint64 kPiece = 1 << 16;
    char piece[kPiece];
    qint64 n = 0;
    while ((n = f.read(piece, kPiece)) > 0) {
        if (n > maxBytes - text.size()) {
            text.clear();
            return WholeRead::TooLarge;
        }
        text.append(piece, static_cast<qsizetype>(n));
    }
    return n < 0 ? WholeRead::Unreadable : WholeRead::Read;
}

QString TooLargeFault(const QString& path, qint64 maxBytes) {
    const qint64 size = QFileInfo(path).size();
    const QString holds = size > maxBytes ? QString::number(size) : QStringLiteral("more than ") + QString::number(maxBytes);
    return QStringLiteral("it holds ") + holds + QStringLiteral(" bytes, more than the calculator ever writes in it");
}

ReadOutcome ReadFile(const QString& name, qint64 maxBytes,
                     ReadOutcome (*parse)(const QByteArray& text, QString* fault), QString* fault) {
    const QString path = Path(name);
    if (!QFileInfo::exists(path)) return ReadOutcome::NoFile;
    QByteArray text;
    switch (ReadWhole(path, maxBytes, text)) {
    case WholeRead::Read: return parse(text, fault);
    case WholeRead::Unreadable:
        if (fault) *fault = QStringLiteral("it cannot be read");
        break;
    case WholeRead::TooLarge:
        if (fault) *fault = TooLargeFault(path, maxBytes);
        break;
    case WholeRead::NotRegular:
        if (fault) *fault = kNotRegular;
        break;
    }
    return ReadOutcome::Damaged;
}

QString Holds(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String: return QStringLiteral("text");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::Bool: return QStringLiteral("true or false");
    case QJsonValue::Array: return QStringLiteral("a list");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nothing");
}

QString Member(const QString& name, const QString& group) {
    QString what = QStringLiteral("member '") + name + QStringLiteral("'");
    if (!group.isEmpty()) what += QStringLiteral(" of ") + Group(group);
    return what;
}

QString Group(const QString& name) { return QStringLiteral("group '") + name + QStringLiteral("'"); }

QString WrongKind(const QString& what, const QJsonValue& value, const QString& wanted) {
    return what + QStringLiteral(" holds ") + Holds(value) + QStringLiteral(" where ") + wanted +
           QStringLiteral(" belongs");
}

QString WrongText(const QString& what, const QString& text, const QString& wanted) {
    // A matrix text can be long: its start is enough to find it.
    constexpr int kShown = 40;
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text;
    return what + QStringLiteral(" holds \"") + shown + QStringLiteral("\" where ") + wanted +
           QStringLiteral(" belongs");
}

QString NotAnObject(const QJsonParseError& error, const QJsonDocument& doc) {
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("its text is not JSON (") + error.errorString() + QStringLiteral(" at character ") +
               QString::number(error.offset) + QStringLiteral(")");
    return QStringLiteral("it holds ") + (doc.isArray() ? QStringLiteral("a list") : QStringLiteral("nothing")) +
           QStringLiteral(" where an object belongs");
}

bool OfKind(const QString& what, const QJsonValue& value, bool ok, const QString& wanted, QString& fault) {
    if (!ok) fault = WrongKind(what, value, wanted);
    return ok;
}

bool TakeCell(const QString& what, const QJsonValue& value, RegStruct& out, QString& fault) {
    const QString wanted = QStringLiteral("a value");
    if (!OfKind(what, value, value.isString(), wanted, fault)) return false;
    const auto cell = ValueText::Cell(value.toString().toStdString());
    if (!cell) {
        fault = WrongText(what, value.toString(), wanted);
        return false;
    }
    out = *cell;
    return true;
}

bool TakeShortText(const QString& what, std::string_view text, std::size_t maxBytes, const QString& wanted,
                   QString& fault) {
    const std::string wrong = ValueText::ShortTextFault(text, maxBytes);
    if (!wrong.empty())
        fault = what + QStringLiteral(" holds ") + QString::fromStdString(wrong) + QStringLiteral(" where ") + wanted +
                QStringLiteral(" belongs");
    return wrong.empty();
}

std::optional<DblMatrix> TakeMatrix(const QString& what, const QJsonValue& value, QString& fault) {
    const QString wanted = QStringLiteral("a matrix");
    if (!OfKind(what, value, value.isString(), wanted, fault)) return std::nullopt;
    auto m = Matrix_Fns::StringToMtx(value.toString().toStdString());
    if (!m) fault = WrongText(what, value.toString(), wanted);
    return m;
}

namespace {
bool failed(QString* fault, const QString& why) {
    if (fault) *fault = why;
    return false;
}

// Why a step of the save file failed: the system's word for the call that
// failed (err), else the device's own, since a device of the caller's may
// fail without the system having said anything.
QString reason(const QFileDevice& f, int err) { return err != 0 ? qt_error_string(err) : f.errorString(); }
}  // namespace

bool WriteWhole(const QString& path, const QByteArray& text, QString* fault) {
    QSaveFile f(path);
    return WriteWhole(f, text, fault);
}

bool WriteWhole(QSaveFile& f, const QByteArray& text, QString* fault) {
    // The file the name leads to, as the save file would write it: a link
    // to it stays a link.
    QString target = f.fileName();
    constexpr int kMostLinks = 40;
    for (int link = 0; link < kMostLinks && QFileInfo(target).isSymLink(); ++link)
        target = QFileInfo(target).symLinkTarget();
    const QByteArray native = QFile::encodeName(target);
    struct stat st {};
    const bool exists = ::stat(native.constData(), &st) == 0;
    // The move into its place would replace a FIFO or a device node (as
    // root even /dev/null) with a regular file: they stay, as the readers
    // leave them.
    if (exists && !S_ISREG(st.st_mode)) return failed(fault, kNotRegular);
    // The save file refuses to replace a file that may not be written; so
    // does the move into its place.
    if (exists && ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
        return failed(fault, qt_error_string(errno));
    const QString staged = target + kWriting;
    const QByteArray stagedNative = QFile::encodeName(staged);
    // A folder under the staged name would fail every save, since the new
    // file cannot take its place. None of our writers makes one: an empty
    // one goes; one that holds something is the user's and stays.
    if (::lstat(stagedNative.constData(), &st) == 0 && S_ISDIR(st.st_mode) && ::rmdir(stagedNative.constData()) != 0)
        return failed(fault, QStringLiteral("the folder '") + QFileInfo(staged).fileName() +
                                 QStringLiteral("' stands in its way"));
    f.setFileName(staged);
    // Unbuffered, so that each write reaches the file system at once and
    // its count tells whether it was taken: through the device's buffer a
    // short text "succeeds" and the failed flush surfaces nowhere, so commit
    // would put an empty file in place of the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed(fault, reason(f, 0));
    // The new file is as private as the old one, from its first byte.
    if (exists) f.setPermissions(QFile::permissions(target));
    // A short write leaves its count and no error on the device: the
    // system's reason is the errno of the write that was refused.
    errno = 0;
    const qint64 written = f.write(text);
    const int err = written != text.size() ? errno : 0;
    if (written != text.size() || !f.flush() || f.error() != QFileDevice::NoError) {
        const QString why = reason(f, err);
        f.cancelWriting();
        return failed(fault, why);
    }
    if (!f.commit()) return failed(fault, reason(f, 0));
    if (::rename(stagedNative.constData(), native.constData()) != 0) {
        const QString why = qt_error_string(errno);
        QFile::remove(staged);
        return failed(fault, why);
    }
    return true;
}

bool WriteBounded(const QString& path, const QByteArray& text, qint64 maxBytes, QString* fault) {
    if (text.size() > maxBytes)
        return failed(fault, QStringLiteral("it would hold ") + QString::number(text.size()) +
                                 QStringLiteral(" bytes, more than the calculator reads back"));
    return WriteWhole(path, text, fault);
}

std::string SaveFailedText(const std::string& firstLine, const QString& fault) {
    QString line = fault;
    if (!line.isEmpty()) line[0] = line[0].toUpper();
    return firstLine + "\r" + line.toStdString();
}

void RemoveStaleTemporaries(const QStringList& names) {
    const QDir folder(QString::fromStdString(Global_Variables::AppFolder));
    constexpr int kRandomPart = 6;
    for (const QString& name : names) {
        const QString staged = name + kWriting;
        const QStringList candidates =
            folder.entryList({staged, staged + QStringLiteral(".") + QString(kRandomPart, QLatin1Char('?'))},
                             QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
        for (const QString& candidate : candidates) {
            // The save file's own temporary: six ASCII letters after a point.
            const QStringView tail = QStringView(candidate).sliced(staged.size());
            const bool made = tail.isEmpty() || std::all_of(tail.begin() + 1, tail.end(), [](QChar c) {
                return c.unicode() < 128 && c.isLetter();
            });
            if (made) QFile::remove(folder.filePath(candidate));
        }
    }
}

QString KeepAside(const QString& path) {
    QString target = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = path + QStringLiteral(".damaged-") + QString::number(n);
    }
    if (!QFile::rename(path, target)) return {};
    return QFileInfo(target).fileName();
}

QString DamagedText(const QString& fileName, const QString& fault, const QString& keptAs,
                    const QString& consequence) {
    QString text = QStringLiteral("The file '") + fileName + QStringLiteral("' is damaged");
    if (!fault.isEmpty()) text += QStringLiteral(": ") + fault;
    text += QStringLiteral(".\r\r");
    if (keptAs.isEmpty()) {
        text += QStringLiteral("It could not be moved aside and will not be written at quit; ");
    } else {
        text += QStringLiteral("It was kept as '") + keptAs + QStringLiteral("'; ");
    }
    return text + consequence;
}
}  // namespace DataFiles
