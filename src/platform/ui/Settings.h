#pragma once

// The per-user application settings store: values kept as text under an application name,
// a section and a key (QSettings in the user's scope; the registry on Windows). The program
// keeps its own under AppTitle(), section "Settings": "Printing" (direct print, the text of a
// true or false value) and "PrinterName", each written when the cashier changes it. A value
// saved is on the disk durably once SaveSetting returns (its folder synced after the file's
// rename).

#include <QString>

namespace ui {

// The stored text, or `defaultValue` when the key is not there.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value);
inline void SaveSetting(const QString& appName, const QString& section, const QString& key,
                        const char* value) {
    SaveSetting(appName, section, key, QString::fromUtf8(value));
}
// A truth value is stored as its text: "True" or "False".
void SaveSetting(const QString& appName, const QString& section, const QString& key, bool value);
// Removes a key, or a whole section when `key` is empty.
void DeleteSetting(const QString& appName, const QString& section, const QString& key = QString());

// Reads a stored text as a truth value: "True"/"False" in any case, a number (non-zero is
// true); any other text gives `fallback`.
bool SettingToBool(const QString& text, bool fallback);

}  // namespace ui
