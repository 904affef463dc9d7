#pragma once
// "Settings.txt": the user's settings, the angle mode, the window scale,
// which panels are shown and the keyboard map, as one JSON object.
#include <QByteArray>
#include <QString>

#include "io/DataFiles.h"
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace SettingsFile {
inline const QString kFileName = QStringLiteral("Settings.txt");

// The largest file the writer makes, with room to spare: 19 members of at
// most 40 bytes each (the longest, WScale, is a double of 24 characters),
// and the keyboard map: one code per key of the 39 from the editor besides
// the 39 of the default map, each item "//" and two 64-bit numbers with
// "=", 43 bytes; even a thousand items are 43 KB. A larger file was not
// written by us and is not read.
inline constexpr qint64 kMaxBytes = 1 << 20;
// The editor gives each of the 39 keys one code, and the default map has 39
// codes: a map of more entries than this was made by no calculator, and
// written back (each entry in full) it could outgrow kMaxBytes.
inline constexpr std::size_t kMaxKeyMapEntries = 1000;

using ReadOutcome = DataFiles::ReadOutcome;

// The keyboard map as "code=index" items joined by "//".
std::string KeyMapText(const std::map<std::int64_t, std::int64_t>& map);
// The map back from that text; a part that is missing or no number reads 0,
// a later item for the same code wins. The empty text gives an empty map.
std::map<std::int64_t, std::int64_t> ParseKeyMap(std::string_view text);

// Applies the settings of the JSON text. Every member is checked first: a
// text that is not a JSON object, a member of the wrong kind, or a keyboard
// map of more than kMaxKeyMapEntries entries changes nothing and gives
// Damaged, with what is wrong in fault (when given).
// Members absent keep their settings.
ReadOutcome ReadText(const QByteArray& text, QString* fault = nullptr);
// The JSON text of the current settings.
QByteArray WriteText();

// Reads the file of the data folder; NoFile when there is none.
ReadOutcome Read(QString* fault = nullptr);
// Writes the file of the data folder; false on an input/output failure,
// with why in fault (when given); a text larger than kMaxBytes, which the
// next start would refuse, is not written and the old file stays.
bool Write(QString* fault = nullptr);
}  // namespace SettingsFile
