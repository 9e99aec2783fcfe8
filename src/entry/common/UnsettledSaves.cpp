/*
 * Settles saves whose outcome is in doubt by asking the database whether their rows are on file. A
 * save is held in an UnsettledSave and mirrored as JSON in the application's settings, so a later
 * run can pick it up again. Reading back gives one of three answers: Saved and NotSaved end the
 * matter and remove both copies, while NotKnown leaves both for another try. KeepAndReadBack
 * serves a save just attempted and SettleEarlier one left from before; both tell the cashier the
 * result through TellReadBack.
 */
#include "entry/common/UnsettledSaves.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <exception>

namespace entry {

namespace {

const QString kSection = QStringLiteral("UnsettledSaves");

// The key of a slot's save for a cashier on a database: the slot, then a digest of the
// cashier and the connection string (which may hold a password, so it is not stored as such).
QString StoreKey(const QString& slot, const QString& user, const QString& connectionString) {
    // The user is trimmed and upper-cased, so " ana" and "ANA" reach the same entry; the
    // connection string is only trimmed, so a change of case in it gives another key. The line
    // break keeps the two parts apart in the hashed text.
    const QByteArray digest = QCryptographicHash::hash(
        (user.trimmed().toUpper() + u'\n' + connectionString.trimmed()).toUtf8(), QCryptographicHash::Sha256);
    // 24 hex digits are the first 12 bytes of the digest. Changing the length or the hashed text
    // would leave entries already stored out of reach.
    return slot + u'_' + QString::fromLatin1(digest.toHex().left(24));
}

// The names written here must match those FromJson reads, since a name it does not find reads as
// empty or zero rather than as an error.
QJsonObject ToJson(const KeptSave& s) {
    QJsonArray rows;
    for (const KeptRow& r : s.rows)
        rows.append(QJsonObject{{QStringLiteral("key"), r.key}, {QStringLiteral("amount"), r.amount.ToDouble()}});
    return QJsonObject{{QStringLiteral("kind"), s.kind},
                       {QStringLiteral("table"), s.table},
                       {QStringLiteral("keyColumn"), s.keyColumn},
                       {QStringLiteral("userColumn"), s.userColumn},
                       {QStringLiteral("amountColumn"), s.amountColumn},
                       {QStringLiteral("user"), s.user},
                       {QStringLiteral("rows"), rows},
                       {QStringLiteral("goOn"), s.goOn},
                       {QStringLiteral("shown"), s.shown}};
}

std::optional<KeptSave> FromJson(const QJsonObject& o) {
    KeptSave s;
    s.kind = o.value(QStringLiteral("kind")).toString();
    s.table = o.value(QStringLiteral("table")).toString();
    s.keyColumn = o.value(QStringLiteral("keyColumn")).toString();
    s.userColumn = o.value(QStringLiteral("userColumn")).toString();
    s.amountColumn = o.value(QStringLiteral("amountColumn")).toString();
    s.user = o.value(QStringLiteral("user")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("rows")).toArray()) {
        const QJsonObject r = v.toObject();
        s.rows.push_back({r.value(QStringLiteral("key")).toString(),
                          rt::Currency::FromDouble(r.value(QStringLiteral("amount")).toDouble())});
    }
    s.goOn = o.value(QStringLiteral("goOn")).toObject();
    s.shown = o.value(QStringLiteral("shown")).toString();
    // Without a table, a key column and at least one row there is nothing to look up, so a damaged
    // or empty entry counts as no kept save.
    if (s.table.isEmpty() || s.keyColumn.isEmpty() || s.rows.empty()) return std::nullopt;
    return s;
}

}  // namespace

SaveAnswer ReadBackKept(db::Connection& connection, const KeptSave& save, db::ErrorInfo* error) {
    std::size_t onFile = 0;
    try {
        ReadReopening(connection, [&](db::Connection& c) {
            // The count starts afresh inside the callback, so that a repeated run does not add to
            // the rows counted by an earlier one.
            onFile = 0;
            for (const KeptRow& row : save.rows) {
                // A save without a user or amount column selects a constant under the same alias,
                // which keeps the query's shape; the comparison below then skips that part.
                const QString user = save.userColumn.isEmpty() ? QStringLiteral("''") : save.userColumn;
                const QString amount = save.amountColumn.isEmpty() ? QStringLiteral("0") : save.amountColumn;
                db::Recordset rs = c.Execute(QStringLiteral("select ") + user + QStringLiteral(" as KeptUser, ") + amount +
                                             QStringLiteral(" as KeptAmount from ") + save.table + QStringLiteral(" where ") +
                                             save.keyColumn + QStringLiteral(" = ") + db::Quote(row.key));
                bool ours = false;
                // Several records may carry the key, for instance one issued by another cashier,
                // so the loop goes on until one matches in both user and amount. The amount may
                // differ by less than 0.005: 100.004 matches 100.00, 100.01 does not.
                for (; !rs.Eof() && !ours; rs.MoveNext())
                    ours = (save.userColumn.isEmpty() ||
                            rs.Text(QStringLiteral("KeptUser")).trimmed().compare(save.user.trimmed(), Qt::CaseInsensitive) == 0) &&
                           (save.amountColumn.isEmpty() ||
                            std::fabs(rs.Number(QStringLiteral("KeptAmount")) - row.amount.ToDouble()) < 0.005);
                if (ours) ++onFile;
            }
        });
    } catch (const db::DbError& e) {
        if (error) *error = e.Info();
        return SaveAnswer::NotKnown;
    } catch (const std::exception& e) {
        if (error) *error = {0, QStringLiteral("Read-back"), QString::fromLocal8Bit(e.what())};
        return SaveAnswer::NotKnown;
    }
    // The test for empty rows matters: without it a save of no rows would have 0 of 0 on file and
    // pass as Saved. It answers NotSaved instead.
    if (!save.rows.empty() && onFile == save.rows.size()) return SaveAnswer::Saved;
    if (onFile == 0) return SaveAnswer::NotSaved;
    // Only some rows were found, say 1 of 2, which proves neither outcome, so the counts are
    // handed back as the error text.
    if (error)
        *error = {0, QStringLiteral("Read-back"),
                  QStringLiteral("%1 of the %2 rows of the save are on file.").arg(onFile).arg(save.rows.size())};
    return SaveAnswer::NotKnown;
}

void StoreKept(const QString& slot, const QString& connectionString, const KeptSave& save) {
    ui::SaveSetting(ui::AppTitle(), kSection, StoreKey(slot, save.user, connectionString),
                    QString::fromUtf8(QJsonDocument(ToJson(save)).toJson(QJsonDocument::Compact)));
}

std::optional<KeptSave> StoredKept(const QString& slot, const QString& user, const QString& connectionString) {
    const QString text = ui::GetSetting(ui::AppTitle(), kSection, StoreKey(slot, user, connectionString));
    if (text.isEmpty()) return std::nullopt;
    return FromJson(QJsonDocument::fromJson(text.toUtf8()).object());
}

void DropStored(const QString& slot, const QString& user, const QString& connectionString) {
    ui::DeleteSetting(ui::AppTitle(), kSection, StoreKey(slot, user, connectionString));
}

void UnsettledSave::Keep(const KeptSave& save, const QString& connectionString) {
    save_ = save;
    connectionString_ = connectionString;
    StoreKept(slot_, connectionString, save);
}

bool UnsettledSave::Restore(const QString& user, const QString& connectionString) {
    // A save already in memory wins; the settings are read only when there is none.
    if (save_) return true;
    save_ = StoredKept(slot_, user, connectionString);
    if (save_) connectionString_ = connectionString;
    return save_.has_value();
}

SaveAnswer UnsettledSave::ReadBack(db::Connection& connection, db::ErrorInfo* error) {
    if (!save_) return SaveAnswer::NotSaved;
    const SaveAnswer answer = ReadBackKept(connection, *save_, error);
    // An unanswered read-back returns before anything is dropped, so the save can be asked about
    // again.
    if (answer == SaveAnswer::NotKnown) return answer;
    // The stored entry goes first, because its key is built from the user in save_, which the
    // reset clears.
    DropStored(slot_, save_->user, connectionString_);
    save_.reset();
    return answer;
}

bool TellReadBack(SaveAnswer answer, const QString& kind, const QString& number, const db::ErrorInfo& commitError,
                  const db::ErrorInfo& readError) {
    const QString title = QStringLiteral("Save");
    switch (answer) {
    case SaveAnswer::Saved:
        ui::MsgBox(SavedAfterAllText(kind, number), ui::vbInformation, title);
        return true;
    case SaveAnswer::NotSaved:
        ui::MsgBox(NotSavedAfterAllText(kind, number) + ui::DbErrorPart(commitError), ui::vbCritical, title);
        return false;
    case SaveAnswer::NotKnown:
        ui::MsgBox(SaveNotKnownText(kind, number) + ui::DbErrorPart(commitError) + ui::DbErrorPart(readError), ui::vbCritical,
                   title);
        return false;
    }
    return false;
}

Earlier SettleEarlier(UnsettledSave& unsettled, db::Connection& connection, const QString& user) {
    if (!unsettled.Restore(user, connection.ConnectionString())) return Earlier::None;
    // Kind and number are copied now because a settled ReadBack empties the save, and the message
    // still needs them.
    const QString kind = unsettled.Save().kind;
    const QString number = unsettled.Save().Number();
    db::ErrorInfo readError;
    const SaveAnswer answer = unsettled.ReadBack(connection, &readError);
    return TellReadBack(answer, kind, number, {}, readError) ? Earlier::Saved : Earlier::Stays;
}

bool KeepAndReadBack(UnsettledSave& unsettled, const KeptSave& save, db::Connection& connection,
                     const db::ErrorInfo& commitError) {
    // Storing comes before asking: if the program ends during the read-back, the entry is still
    // there for SettleEarlier.
    unsettled.Keep(save, connection.ConnectionString());
    db::ErrorInfo readError;
    const SaveAnswer answer = unsettled.ReadBack(connection, &readError);
    return TellReadBack(answer, save.kind, save.Number(), commitError, readError);
}

}  // namespace entry
