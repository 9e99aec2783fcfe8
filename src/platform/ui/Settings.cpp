#include "platform/ui/Settings.h"

#include "platform/runtime/DurableFiles.h"
#include "platform/runtime/Runtime.h"

#include <QFileInfo>

#include <QSettings>

namespace ui {

namespace {
// Each application name has its own store in the user's scope (organisation and application
// both the name); the section is a group of it.
QString path(const QString& section, const QString& key) { return section + u'/' + key; }

// The store written as it is changed is kept through a power cut: its file is written anew,
// synced and renamed over the old one (by QSettings), and its folder synced here so that the
// rename lasts. A registry keeps its own.
void KeepDurably(const QSettings& s) {
    const QString file = s.fileName();
    if (s.status() == QSettings::NoError && QFileInfo(file).isAbsolute() && QFileInfo::exists(file))
        rt::SyncFolderEntry(file);
}
}  // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const QSettings s(QSettings::NativeFormat, QSettings::UserScope, appName, appName);
    const QVariant v = s.value(path(section, key));
    if (!v.isValid()) return defaultValue;
    return v.toString();
}

void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, appName, appName);
    s.setValue(path(section, key), value);
    s.sync();
    KeepDurably(s);
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, bool value) {
    SaveSetting(appName, section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, appName, appName);
    s.remove(key.isEmpty() ? section : path(section, key));
    s.sync();
    KeepDurably(s);
}

bool SettingToBool(const QString& text, bool fallback) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double n = rt::ToDouble(t, &ok);
    if (ok) return n != 0;
    return fallback;
}

}  // namespace ui
