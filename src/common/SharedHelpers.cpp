/*
 * Gives the cashier's windows stateless conversions, tests and database look-ups. A look-up quotes
 * its ID into a statement, opens it through FirstRow, tests Eof, copies the fields it needs and
 * closes the recordset. Overloads without a connection use the session's shared one, while the
 * discharge-notice check reads on the current user's connection.
 */
#include "common/SharedHelpers.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

namespace {

// The first row of a look-up on the shared connection.
db::Recordset FirstRow(const QString& sql, const db::Connection& connection) {
    // Nothing here limits the result to one row; that is up to the statement. With no match the
    // recordset is at Eof, so callers test that before reading a field.
    db::Recordset rs;
    rs.Open(sql, connection);
    return rs;
}

db::Recordset EmployeeRow(const QString& employeeId, db::Connection& db) {
    return FirstRow(QStringLiteral("select top 1 * from PASSWORD..tbPasswordMain where EmployeeID = ")
                        + db::Quote(employeeId),
                    db);
}

db::Recordset EmployeeRow(const QString& employeeId) { return EmployeeRow(employeeId, session::Current().Db); }

}  // namespace

// Text that is not a number gives 0 without reaching the conversion, so a caller cannot tell it
// from a typed zero.
double ToAmount(const QString& text) {
    return rt::IsNumeric(text) ? rt::ToDouble(text) : 0.0;
}

double ToAmountTrimmed(const QString& text) { return ToAmount(text.trimmed()); }

// "12B" passes by its last letter and first digit, whatever stands between; "T123" passes because
// "123" is a number. The letters must be capitals, and a plain "123" is no out-patient ID.
bool IsOutpatientIDNum(const QString& idNum) {
    if (idNum.isEmpty()) return false;
    if (idNum.endsWith(QLatin1Char('B')) && rt::IsNumeric(idNum.left(1))) return true;
    if (idNum.startsWith(QLatin1Char('T')) && rt::IsNumeric(idNum.mid(1))) return true;
    return false;
}

QString GetEmployeeName(const QString& employeeId) { return GetEmployeeName(employeeId, session::Current().Db); }

QString GetEmployeeName(const QString& employeeId, db::Connection& db) {
    db::Recordset rs = EmployeeRow(employeeId, db);
    if (rs.Eof()) return QString();
    // The fields are copied out before Close, as the recordset gives no row afterwards.
    const QString first = rt::ProperCase(rs.Text(QStringLiteral("FirstName")));
    const QString middle = rs.Text(QStringLiteral("MiddleName"));
    const QString last = rt::ProperCase(rs.Text(QStringLiteral("LastName")));
    rs.Close();
    // Without a middle name both the initial and its period are left out: "Alpha Delta", not
    // "Alpha . Delta".
    if (middle.isEmpty()) return first + QLatin1Char(' ') + last;
    return first + QLatin1Char(' ') + middle.left(1).toUpper() + QStringLiteral(". ") + last;
}

QString GetEmployeeInitials(const QString& employeeId) {
    db::Recordset rs = EmployeeRow(employeeId);
    if (rs.Eof()) return QString();
    // An empty name part adds nothing, so Ann Cruz without a middle name gives "AC".
    const QString initials = rs.Text(QStringLiteral("FirstName")).left(1)
                             + rs.Text(QStringLiteral("MiddleName")).left(1)
                             + rs.Text(QStringLiteral("LastName")).left(1);
    rs.Close();
    return initials;
}

QString GetRevenueLocation(const QString& revenueId) { return GetRevenueLocation(revenueId, session::Current().Db); }

QString GetRevenueLocation(const QString& revenueId, const db::Connection& connection) {
    db::Recordset rs = FirstRow(
        QStringLiteral("select isnull(LocationID, '') LocationID from BUILD_FILE..tbCoRevenueCode where RevenueID = ")
            + db::Quote(revenueId),
        connection);
    if (rs.Eof()) return QString();
    const QString location = rs.Text(QStringLiteral("LocationID"));
    rs.Close();
    return location;
}

bool ConfirmCompanyAccount(const QString& idNum, const QString& accountNum) {
    db::Recordset rs = FirstRow(QStringLiteral("Billing..spCash_GetOtherInfo ") + db::Quote(idNum),
                                session::Current().Db);
    if (rs.Eof()) return false;
    const QString account = rs.Text(QStringLiteral("AccountNum"));
    const QString company = rs.Text(QStringLiteral("Company"));
    rs.Close();
    // Equal accounts return without a question. The comparison is exact, so a difference in case
    // or blanks is enough to ask.
    if (account == accountNum) return true;
    const int answer = ui::MsgBox(
        QStringLiteral("Patient account is different from company payment. Do you wish to continue?")
            + QLatin1Char('\n') + QStringLiteral(" (") + company + QLatin1Char(')'),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Message"));
    return answer == ui::vbYes;
}

bool HasDischargeNotice(const QString& idNum) {
    // The query runs on the user's own connection; with no current user the answer is false and
    // nothing is read.
    if (!session::Current().CurrentUser) return false;
    db::Recordset rs = FirstRow(
        QStringLiteral("select * from station..tbnursedischargenotice where IDNum = ")
            + db::Quote(idNum) + QStringLiteral(" and len(NoticeDate) > 0 "),
        session::Current().CurrentUser->SQLConnection());
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

void SetGridSelectionColors(QAbstractItemView* grid, bool highlight) {
    // A grid without rows keeps its colours, so call this after the rows are loaded.
    if (!grid || !grid->model() || grid->model()->rowCount() == 0) return;
    QPalette palette = grid->palette();
    // Colours come from the application's palette, not the grid's, so repeated calls do not build
    // on an earlier change.
    const QPalette system = QGuiApplication::palette();
    palette.setColor(QPalette::Highlight,
                     highlight ? system.color(QPalette::ToolTipBase) : system.color(QPalette::Base));
    palette.setColor(QPalette::HighlightedText, system.color(QPalette::Text));
    grid->setPalette(palette);
}

bool HasCardMaster(const QString& /*hospNum*/) {
    // The card-master check stays switched off for the whole run.
    return true;
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    // A folder at the path gives false.
    return info.exists() && info.isFile();
}

short UpperKeyAscii(short keyAscii) {
    // 'q' is 113, and 113 - 97 + 65 gives 81, 'Q'. Letters outside a to z, such as accented ones,
    // pass unchanged.
    if (keyAscii >= 'a' && keyAscii <= 'z') return static_cast<short>(keyAscii - 'a' + 'A');
    if (keyAscii == '\'') return '`';
    return keyAscii;
}

QString ReceiptTypeCode(short listIndex) {
    switch (listIndex) {
    case 0: return QStringLiteral("A");
    case 1: return QStringLiteral("B");
    default: return QString();
    }
}
