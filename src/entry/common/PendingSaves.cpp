#include "entry/common/PendingSaves.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/DurableFiles.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>

#include <vector>

namespace entry::pending {

namespace {

thread_local PendingScope* t_scope = nullptr;

// The records RemoveOnceTold keeps until the cashier is told.
struct Untold {
    QString slot, user, connectionString;
};
std::vector<Untold> g_untold;

// The store's folder once it is made and its entry synced into the folders above it (the
// program's folder, and that one's in the user's): a record is trusted to it only then. A press
// whose sync failed leaves the folder there but its entry perhaps not durable: every write
// tries again until the sync has succeeded, in this run (a program started again syncs once).
QString g_durableFolder;

// Records settled (told saved, or read back not saved) whose file could not be removed (a disk
// failing on): the bytes left there are no pending save any more. A later Write replaces them.
struct Settled {
    QString file;
    QByteArray bytes;
};
std::vector<Settled> g_settled;

// A slot's record for a cashier on a database: the slot, then a digest of the cashier and the
// connection string. Only letters and digits of the slot go into the name.
QString FileOf(const QString& slot, const QString& user, const QString& connectionString) {
    const QByteArray digest = QCryptographicHash::hash(
        (user.trimmed().toUpper() + u'\n' + connectionString.trimmed()).toUtf8(), QCryptographicHash::Sha256);
    QString name;
    for (const QChar c : slot)
        if (c.isLetterOrNumber()) name += c;
    return Folder() + u'/' + name + u'_' + QString::fromLatin1(digest.toHex().left(24)) + QStringLiteral(".json");
}

}  // namespace

QString NotKeptText(const QString& reason) {
    return QStringLiteral("Nothing was saved: the record this workstation keeps of a save until it is known to be on "
                          "file could not be written to its disk (%1). The entry stays on the screen; save it again "
                          "once the disk can be written.")
        .arg(reason);
}

QString Folder() {
    // Beside the settings store's file; where the store is the registry, in the program's
    // per-user data folder.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, ui::AppTitle(), ui::AppTitle());
    const QString file = settings.fileName();
    QString base = QFileInfo(file).isAbsolute() && !file.startsWith(QLatin1String("\\"))
                       ? QFileInfo(file).absolutePath()
                       : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + ui::AppTitle();
    return base + QStringLiteral("/PendingSaves");
}

bool Write(const QString& slot, const QString& user, const QString& connectionString, const QJsonObject& record,
           QString* error) {
    const QString folder = Folder();
    if (g_durableFolder != folder || !QFileInfo(folder).isDir()) {
        g_durableFolder.clear();
        if (!rt::MakeFolderDurably(folder, error) || !rt::SyncFolderEntry(folder, error) ||
            !rt::SyncFolderEntry(QFileInfo(folder).absolutePath(), error))
            return false;
        g_durableFolder = folder;
    }
    const QString file = FileOf(slot, user, connectionString);
    if (!rt::WriteFileDurably(file, QJsonDocument(record).toJson(QJsonDocument::Compact), error)) return false;
    std::erase_if(g_settled, [&file](const Settled& s) { return s.file == file; });
    return true;
}

std::optional<QJsonObject> Read(const QString& slot, const QString& user, const QString& connectionString) {
    const QString path = FileOf(slot, user, connectionString);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    for (const Settled& s : g_settled)
        if (s.file == path && s.bytes == bytes) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject()) return std::nullopt;
    return doc.object();
}

bool Remove(const QString& slot, const QString& user, const QString& connectionString) {
    const QString path = FileOf(slot, user, connectionString);
    QByteArray bytes;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    }
    if (rt::RemoveFileDurably(path)) {
        std::erase_if(g_settled, [&path](const Settled& s) { return s.file == path; });
        return true;
    }
    // Settled all the same: what stays on the disk is no longer read as a pending save here.
    bool known = false;
    for (const Settled& s : g_settled) known = known || (s.file == path && s.bytes == bytes);
    if (!known) g_settled.push_back({path, bytes});
    return false;
}

void RemoveOnceTold(const QString& slot, const QString& user, const QString& connectionString) {
    for (const Untold& u : g_untold)
        if (u.slot == slot && u.user == user && u.connectionString == connectionString) return;
    if (g_untold.empty()) ui::WhenNextShown(&Told);
    // A program that ends as it should has told its answers.
    static bool atQuit = false;
    if (!atQuit && QCoreApplication::instance()) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &Told);
        atQuit = true;
    }
    g_untold.push_back({slot, user, connectionString});
}

void Told() {
    std::vector<Untold> told;
    told.swap(g_untold);
    for (const Untold& u : told) Remove(u.slot, u.user, u.connectionString);
}

PendingScope::PendingScope(QString slot, QString user, QString connectionString, QJsonObject prepared)
    : slot_(std::move(slot)), user_(std::move(user)), connectionString_(std::move(connectionString)),
      prepared_(std::move(prepared)), outer_(t_scope) {
    // A new save: the window went on past the answers of those before it.
    Told();
    t_scope = this;
}

PendingScope::~PendingScope() {
    t_scope = outer_;
    if (written_ && committed_) RemoveOnceTold(slot_, user_, connectionString_);
}

void PendingScope::BeforeCommit(const QJsonObject& atCommit) {
    PendingScope* scope = t_scope;
    if (!scope) return;
    QJsonObject record = scope->prepared_;
    for (auto it = atCommit.begin(); it != atCommit.end(); ++it) record.insert(it.key(), it.value());
    record.insert(QStringLiteral("slot"), scope->slot_);
    // When it was keyed, for the cashier to tell it by should it be read back after a restart.
    if (!record.contains(QStringLiteral("at")))
        record.insert(QStringLiteral("at"), rt::Now().toString(Qt::ISODate));
    if (record.value(QStringLiteral("user")).toString().isEmpty()) record.insert(QStringLiteral("user"), scope->user_);
    QString why;
    // A record that may have reached the disk is read back like any other: marked written
    // before the write, so that a failure part-way leaves it for the window's read-back.
    scope->written_ = true;
    scope->committed_ = false;
    if (!Write(scope->slot_, scope->user_, scope->connectionString_, record, &why)) {
        // Best effort: a record left behind reads "not saved" at its window's next read-back.
        if (Remove(scope->slot_, scope->user_, scope->connectionString_)) scope->written_ = false;
        throw db::DbError(kNotKept, QStringLiteral("Pending save"), NotKeptText(why));
    }
}

void PendingScope::Committed() {
    if (t_scope) t_scope->committed_ = true;
}

}  // namespace entry::pending
