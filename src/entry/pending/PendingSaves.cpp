#include "entry/pending/PendingSaves.h"

#include "platform/runtime/AfterAnswer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DurableFiles.h"
#include "platform/runtime/LiveMarks.h"
#include "platform/runtime/ProgramTitle.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace entry::pending {

namespace {

thread_local PendingScope* t_scope = nullptr;

// The record files RemoveOnceTold keeps until the cashier is told.
std::vector<QString> g_untold;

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

// What names a slot's records for a cashier on a database: the slot, then a digest of the
// cashier and the connection string. Only letters and digits of the slot go into the name.
QString StemOf(const QString& slot, const QString& user, const QString& connectionString) {
    const QByteArray digest = QCryptographicHash::hash(
        (user.trimmed().toUpper() + u'\n' + connectionString.trimmed()).toUtf8(), QCryptographicHash::Sha256);
    QString name;
    for (const QChar c : slot)
        if (c.isLetterOrNumber()) name += c;
    return name + u'_' + QString::fromLatin1(digest.toHex().left(24));
}

QString OwnersFolder() { return Folder() + QStringLiteral("/Owners"); }
QString KeptAsideFolder() { return Folder() + QStringLiteral("/KeptAside"); }

// This program's mark in the store ("" when it cannot be made: nothing is kept then).
QString OwnToken(QString* error = nullptr) {
    const QString token = rt::OwnMark(OwnersFolder(), error);
    static QString cleared;
    if (!token.isEmpty() && cleared != OwnersFolder()) {
        // The marks of programs gone whose records are all settled are of no more use.
        cleared = OwnersFolder();
        QStringList named;
        for (const QString& name : QDir(Folder()).entryList({QStringLiteral("*.json")}, QDir::Files))
            named << name.chopped(5).section(u'_', 2);
        rt::ClearGoneMarks(OwnersFolder(), named);
    }
    return token;
}

// This program's record file of a slot for a cashier on a database.
QString FileOf(const QString& slot, const QString& user, const QString& connectionString, QString* error = nullptr) {
    const QString token = OwnToken(error);
    if (token.isEmpty()) return {};
    return Folder() + u'/' + StemOf(slot, user, connectionString) + u'_' + token + QStringLiteral(".json");
}

// Records moved over from a program gone, in this run: told as keyed elsewhere.
std::vector<QString> g_takenOver;

bool RemoveFile(const QString& path) {
    if (path.isEmpty()) return true;
    QByteArray bytes;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    }
    if (rt::RemoveFileDurably(path)) {
        std::erase_if(g_settled, [&path](const Settled& s) { return s.file == path; });
        std::erase(g_takenOver, path);
        return true;
    }
    // Settled all the same: what stays on the disk is no longer read as a pending save here.
    bool known = false;
    for (const Settled& s : g_settled) known = known || (s.file == path && s.bytes == bytes);
    if (!known) g_settled.push_back({path, bytes});
    return false;
}

// The whole top-level entries of a record cut short or partly overwritten: each "name": value
// of the outermost object that parses, up to the first that does not.
QJsonObject Salvage(const QByteArray& bytes) {
    QJsonObject best;
    const qsizetype open = bytes.indexOf('{');
    if (open < 0) return best;
    int depth = 0;
    bool inString = false, escaped = false;
    for (qsizetype i = open; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') --depth;
        // The end of an entry of the outermost object: what is before it, closed, is a record.
        if ((c == ',' && depth == 1) || (c == '}' && depth == 0)) {
            const QJsonDocument doc = QJsonDocument::fromJson(bytes.mid(open, i - open) + '}');
            if (!doc.isObject()) break;
            best = doc.object();
            if (depth == 0) break;
        }
    }
    return best;
}

// " of DELA CRUZ, JUAN, keyed at 10:42 AM," of what a damaged record still holds ("" when
// neither can be read).
QString SeenOf(const QJsonObject& record) {
    QString text;
    const QString payor = record.value(QStringLiteral("payor")).toString().trimmed();
    if (!payor.isEmpty()) text += QStringLiteral(" of ") + payor;
    const QDateTime at = QDateTime::fromString(record.value(QStringLiteral("at")).toString(), Qt::ISODate);
    if (at.isValid()) {
        text += QStringLiteral(", keyed at ") + at.toString(QStringLiteral("hh:mm AP"));
        if (at.date() != rt::Now().date()) text += QStringLiteral(" on ") + at.toString(QStringLiteral("MM/dd/yyyy"));
    }
    return text.isEmpty() ? text : text + u',';
}

}  // namespace

QString NotWrittenText(const QString& reason) {
    return QStringLiteral("Nothing was saved: the record this workstation keeps of a save until it is known to be on "
                          "file could not be written to its disk (%1). The entry stays on the screen; save it again "
                          "once the disk can be written.")
        .arg(reason);
}

QString Folder() {
    // Beside the settings store's file; where the store is the registry, in the program's
    // per-user data folder.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, rt::ProgramTitle(), rt::ProgramTitle());
    const QString file = settings.fileName();
    QString base = QFileInfo(file).isAbsolute() && !file.startsWith(QLatin1String("\\"))
                       ? QFileInfo(file).absolutePath()
                       : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + rt::ProgramTitle();
    return base + QStringLiteral("/PendingSaves");
}

QString SlotWords(const QString& slot) {
    static const struct {
        const char* slot;
        const char* words;
    } kWords[] = {{"OR", "official receipt"},
                  {"PR", "temporary receipt"},
                  {"Manual", "manual receipt"},
                  {"AdvanceDeposit", "advance deposit"},
                  {"PettyCash", "petty cash voucher"},
                  {"DVBatch", "DV batch"},
                  {"RefundVouchers", "doctors' refund voucher"},
                  {"ORCancellation", "OR cancellation"},
                  {"ItemAdjustment", "item adjustment"},
                  {"ItemRefund", "item refund"},
                  {"CardCancel", "card cancellation"},
                  {"OverDepositRefund", "over-deposit refund"},
                  {"CreditMemo", "credit memo"},
                  {"TRPosting", "TR posting"}};
    for (const auto& w : kWords)
        if (slot == QLatin1String(w.slot)) return QString::fromLatin1(w.words);
    return QStringLiteral("save or correction");
}

QString DamagedText(const QString& slot, const QString& user, const QString& seen, const QString& keptAs) {
    const QString kind = SlotWords(slot);
    return QStringLiteral("The record this workstation kept of the last %1%2 saved by cashier %3 is damaged and cannot "
                          "be read, so it is not known whether that %1 is on file. Check the last %1 of cashier %3 "
                          "before keying it again: it may already be saved. The damaged record was kept aside as %4.")
        .arg(kind, seen, user.trimmed(), QDir::toNativeSeparators(keptAs));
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
    const QString file = FileOf(slot, user, connectionString, error);
    if (file.isEmpty()) return false;
    if (!rt::WriteFileDurably(file, QJsonDocument(record).toJson(QJsonDocument::Compact), error)) return false;
    std::erase_if(g_settled, [&file](const Settled& s) { return s.file == file; });
    return true;
}

std::optional<QJsonObject> Read(const QString& slot, const QString& user, const QString& connectionString) {
    const QString path = FileOf(slot, user, connectionString);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    for (const Settled& s : g_settled)
        if (s.file == path && s.bytes == bytes) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject()) return std::nullopt;
    return doc.object();
}

bool Remove(const QString& slot, const QString& user, const QString& connectionString) {
    return RemoveFile(FileOf(slot, user, connectionString));
}

std::optional<QJsonObject> Take(const QString& slot, const QString& user, const QString& connectionString,
                                const std::function<bool(const QJsonObject&)>& usable, QStringList& toTell) {
    const QString own = FileOf(slot, user, connectionString);
    if (own.isEmpty()) return std::nullopt;
    const QString stem = StemOf(slot, user, connectionString);
    // This program's own record first, then those of programs gone (a record of an earlier
    // version has no mark in its name: its program is gone).
    QStringList candidates;
    if (QFileInfo::exists(own)) candidates << own;
    else
        for (const QString& name : QDir(Folder()).entryList({stem + QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            const QString rest = name.mid(stem.size()).chopped(5);
            if (!rest.isEmpty() && !rest.startsWith(u'_')) continue;
            const QString token = rest.mid(1);
            if (!token.isEmpty() && rt::MarkHeld(OwnersFolder(), token)) continue;
            candidates << Folder() + u'/' + name;
        }
    for (const QString& path : candidates) {
        QByteArray bytes;
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            bytes = file.readAll();
        }
        bool settled = false;
        for (const Settled& s : g_settled) settled = settled || (s.file == path && s.bytes == bytes);
        if (settled) continue;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        if (doc.isObject()) {
            if (path != own) {
                // Moved under this program's mark: a copy of the program that looks at the same
                // moment finds it gone and leaves it to this one.
                if (!rt::MoveFileDurably(path, own)) continue;
                g_takenOver.push_back(own);
            }
            QJsonObject record = doc.object();
            if (std::find(g_takenOver.begin(), g_takenOver.end(), own) != g_takenOver.end())
                record.insert(QStringLiteral("elsewhere"), true);
            return record;
        }
        // Damaged: kept aside, whatever can be read of it taken.
        QJsonObject salvaged = Salvage(bytes);
        const QString stamp = KeptAsideFolder() + u'/' + QFileInfo(path).completeBaseName() + u'-' +
                              rt::Now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        QString aside = stamp + QStringLiteral(".damaged");
        for (int n = 2; QFileInfo::exists(aside); ++n) aside = stamp + u'-' + QString::number(n) + QStringLiteral(".damaged");
        QString why;
        if (!rt::MakeFolderDurably(KeptAsideFolder(), &why) || !rt::MoveFileDurably(path, aside, &why)) continue;
        if (path == own) std::erase(g_takenOver, own);
        const bool elsewhere = path != own;
        salvaged.insert(QStringLiteral("damaged"), true);
        // The file is named by its cashier: the one asking.
        if (salvaged.value(QStringLiteral("user")).toString().isEmpty()) salvaged.insert(QStringLiteral("user"), user.trimmed());
        if (usable(salvaged) && Write(slot, user, connectionString, salvaged)) {
            if (elsewhere) {
                g_takenOver.push_back(own);
                salvaged.insert(QStringLiteral("elsewhere"), true);
            }
            return salvaged;
        }
        toTell.push_back(DamagedText(slot, user, SeenOf(salvaged), aside));
    }
    return std::nullopt;
}

void RemoveOnceTold(const QString& slot, const QString& user, const QString& connectionString) {
    const QString path = FileOf(slot, user, connectionString);
    if (std::find(g_untold.begin(), g_untold.end(), path) != g_untold.end()) return;
    if (g_untold.empty()) rt::AfterNextAnswer(&Told);
    // A program that ends as it should has told its answers.
    static bool atQuit = false;
    if (!atQuit && QCoreApplication::instance()) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &Told);
        atQuit = true;
    }
    g_untold.push_back(path);
}

void Told() {
    std::vector<QString> told;
    told.swap(g_untold);
    for (const QString& path : told) RemoveFile(path);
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
        throw db::DbError(kNotWritten, QStringLiteral("Pending save"), NotWrittenText(why));
    }
}

void PendingScope::Committed() {
    if (t_scope) t_scope->committed_ = true;
}

}  // namespace entry::pending
