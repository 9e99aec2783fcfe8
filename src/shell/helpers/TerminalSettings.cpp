#include "shell/helpers/TerminalSettings.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "receipts/commands/CommandBuilders.h"
#include "common/SharedHelpers.h"
#include "session/Session.h"

namespace {

const db::Connection& SettingsConnection() {
    static const db::Connection none;
    return session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : none;
}

QString UserEmployeeCode() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode() : QString();
}

bool IsDigits(const QString& text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

// The shared values the confirmation writes, so that a failed confirmation can put them back.
struct ShiftState {
    double ORFrom, ORTo;
    QString ORSuffix, ManualORSuffix, VatORSuffix, QuenbarORSuffix;
    double NextORNumber, NextVatORNumber, NextQuenbarORNumber, NextPRNumber;
    double NextDiagnosticNumber, NextManualORNumber;
    QString CashierName, PrincipalOR;
    QDate RemitDate, CollectionDate;
    QString ReceiptType, BatchNo, ShiftNum, ShiftName;

    static ShiftState Capture() {
        const session::Session& M = session::Current();
        return {M.ORFrom, M.ORTo, M.ORSuffix, M.ManualORSuffix, M.VatORSuffix,
                M.QuenbarORSuffix, M.NextORNumber, M.NextVatORNumber, M.NextQuenbarORNumber,
                M.NextPRNumber, M.NextDiagnosticNumber, M.NextManualORNumber, M.CashierName,
                M.PrincipalOR, M.RemitDate, M.CollectionDate, M.ReceiptType, M.BatchNo,
                M.ShiftNum, M.ShiftName};
    }
    void Restore() const {
        session::Current().ORFrom = ORFrom;
        session::Current().ORTo = ORTo;
        session::Current().ORSuffix = ORSuffix;
        session::Current().ManualORSuffix = ManualORSuffix;
        session::Current().VatORSuffix = VatORSuffix;
        session::Current().QuenbarORSuffix = QuenbarORSuffix;
        session::Current().NextORNumber = NextORNumber;
        session::Current().NextVatORNumber = NextVatORNumber;
        session::Current().NextQuenbarORNumber = NextQuenbarORNumber;
        session::Current().NextPRNumber = NextPRNumber;
        session::Current().NextDiagnosticNumber = NextDiagnosticNumber;
        session::Current().NextManualORNumber = NextManualORNumber;
        session::Current().CashierName = CashierName;
        session::Current().PrincipalOR = PrincipalOR;
        session::Current().RemitDate = RemitDate;
        session::Current().CollectionDate = CollectionDate;
        session::Current().ReceiptType = ReceiptType;
        session::Current().BatchNo = BatchNo;
        session::Current().ShiftNum = ShiftNum;
        session::Current().ShiftName = ShiftName;
    }
};

}  // namespace

QString TerminalSettings::StripPrefix(const QString& number, const QString& prefix) {
    if (number.startsWith(prefix)) return number.mid(prefix.size(), 15);
    return number;
}

TerminalRow TerminalSettings::LoadTerminalRow(const QString& employeeCode) {
    TerminalRow row;
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbCashReceiptTerminal where TerminalID = ")
                + db::Quote(employeeCode),
            session::Current().Db);
    if (rs.Eof()) {
        rs.Close();
        return row;
    }
    auto text = [&](const char* name) { return rs.Text(QLatin1String(name)); };
    const QString OR = QStringLiteral("OR");
    row.Found = true;
    row.ORFrom = text("ORFrom");
    row.ORTo = text("ORTo");
    row.ORNumber = StripPrefix(text("ORNumber"), OR);
    row.ORNumberV = StripPrefix(text("ORNumberV"), OR);
    row.PRNumber = StripPrefix(text("PRNumber"), QStringLiteral("PR"));
    row.DiagnosticNumber = StripPrefix(text("DiagnosticNumber"), OR);
    if (session::Current().site.isSepORVAT) row.SuffixV = text("SuffixV");
    if (session::Current().site.isQuenbarOR) {
        row.ORNumberQuen = StripPrefix(text("ORNumberQuen"), OR);
        row.suffixQuen = text("suffixQuen");
    }
    row.Suffix = text("Suffix");
    row.ManualSuffix = text("ManualSuffix");
    row.PrinORNumber = text("PrinORNumber");
    row.Batch = text("Batch");
    row.Shift = text("Shift");
    row.ReceiptType = text("ReceiptType");
    row.ManualORNumber = StripPrefix(text("ManualORNumber"), OR);
    rs.Close();
    return row;
}

std::vector<ShiftRow> TerminalSettings::LoadShifts() {
    std::vector<ShiftRow> shifts;
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"), SettingsConnection(),
            db::CursorType::Static);
    while (!rs.Eof()) {
        shifts.push_back({rs.Text(QStringLiteral("Shiftnum")),
                          static_cast<short>(rs.Integer(QStringLiteral("BeginHour"))),
                          rs.Text(QStringLiteral("ShiftSched"))});
        rs.MoveNext();
    }
    rs.Close();
    return shifts;
}

int TerminalSettings::DefaultShiftIndex(const std::vector<short>& beginHours, int serverHour) {
    int choice = static_cast<int>(beginHours.size()) - 1;
    for (int i = 0; i < static_cast<int>(beginHours.size()); ++i) {
        if (serverHour >= beginHours[i]) choice = i;
    }
    return choice;
}

TerminalSettings::ServerClock TerminalSettings::LoadServerHour() {
    ServerClock clock;
    db::Recordset rs;
    rs.Open(QStringLiteral("select getdate() ServerDate, datepart(hour, getdate()) ServerHour"),
            SettingsConnection());
    if (!rs.Eof()) {
        clock.Now = rs.Date(QStringLiteral("ServerDate"));
        clock.Hour = static_cast<int>(rs.Integer(QStringLiteral("ServerHour")));
    }
    rs.Close();
    return clock;
}

TerminalSettings::PrincipalORInfo TerminalSettings::LoadPrincipalOR(const QString& principalOR,
                                                                    const QDate& serverDate) {
    PrincipalORInfo info;
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from BILLING..tbCashPrincipalOR where PrincipalOR = ")
                + db::Quote(principalOR),
            session::Current().Db);
    info.ReportDate = serverDate;
    if (!rs.Eof()) {
        info.Found = true;
        if (!rs.IsNull(QStringLiteral("ReportDate")))
            info.ReportDate = rs.Date(QStringLiteral("ReportDate")).date();
        if (!rs.IsNull(QStringLiteral("RemitDate")))
            info.RemitDate = rs.Date(QStringLiteral("RemitDate")).date();
        info.Shift = rs.Text(QStringLiteral("Shift"));
    }
    rs.Close();
    if (!info.RemitDate.isValid()) info.RemitDate = info.ReportDate.addDays(1);
    return info;
}

QString TerminalSettings::InputsValid(const TerminalEntries& e) {
    const QString& suffix = e.ORSuffix;
    if (!suffix.isEmpty()
        && (QString::compare(suffix, QStringLiteral("A"), Qt::CaseSensitive) < 0
            || QString::compare(suffix, QStringLiteral("Z"), Qt::CaseSensitive) > 0)) {
        return QStringLiteral("Suffix must be a letter or blank.");
    }
    // The terminal row takes these two entries as plain numbers.
    const struct { const QString* text; const char* caption; } numbers[] = {
        {&e.ORNumber, "OR Number"},
        {&e.ManualORNumber, "Manual OR #"},
    };
    for (const auto& n : numbers) {
        const QString t = n.text->trimmed();
        if (t.isEmpty() || IsDigits(t)) continue;
        if (t.startsWith(QStringLiteral("OR"), Qt::CaseInsensitive))
            return QStringLiteral("%1 must be typed without the \"OR\" prefix, digits only.")
                .arg(QLatin1String(n.caption));
        return QStringLiteral("%1 must be a number.").arg(QLatin1String(n.caption));
    }
    if (e.Shifts.empty())
        return QStringLiteral("No shift can be chosen: the shift table (billing..tbCashShift) "
                              "has no rows. Please contact the MIS Department.");
    if (e.ShiftIndex < 0 || e.ShiftIndex >= static_cast<int>(e.Shifts.size()))
        return QStringLiteral("Please choose the shift.");
    return QString();
}

double TerminalSettings::SeriesNumber(const QString& text, const QString& prefix) {
    if (text.left(2) == prefix) return rt::Val(text.mid(2));
    return rt::Val(text);
}

void TerminalSettings::Confirm(const TerminalEntries& e) {
    const ShiftState before = ShiftState::Capture();
    const QString OR = QStringLiteral("OR");
    const ShiftRow& shift = e.Shifts.at(static_cast<std::size_t>(e.ShiftIndex));

    session::Current().ORFrom = rt::Val(e.ORFromText);
    session::Current().ORTo = rt::Val(e.ORToText);
    session::Current().ORSuffix = e.ORSuffix;
    session::Current().ManualORSuffix = e.ManualSuffix;
    session::Current().VatORSuffix = e.VatSuffix.trimmed();
    session::Current().QuenbarORSuffix = e.QuenbarSuffix.trimmed();
    session::Current().NextORNumber = SeriesNumber(e.ORNumber, OR);
    session::Current().NextVatORNumber = SeriesNumber(e.VatORNumber, OR);
    session::Current().NextQuenbarORNumber = SeriesNumber(e.QuenbarORNumber, OR);
    session::Current().NextPRNumber = SeriesNumber(e.PRNumber, QStringLiteral("PR"));
    session::Current().NextDiagnosticNumber = SeriesNumber(e.DiagnosticNumber, OR);
    session::Current().NextManualORNumber = SeriesNumber(e.ManualORNumber, OR);
    session::Current().CashierName = e.Cashier;
    session::Current().PrincipalOR = e.PrincipalOR;
    session::Current().RemitDate = e.RemitDate;
    session::Current().ReceiptType = ReceiptTypeCode(e.ReceiptTypeIndex);
    session::Current().BatchNo = e.Batch1 ? QStringLiteral("1") : QStringLiteral("2");
    session::Current().ShiftNum = shift.Shiftnum;
    session::Current().ShiftName = shift.ShiftSched;

    UpdateTerminalArgs t;
    t.ORFrom = rt::Val(e.ORFromText);
    t.ORTo = rt::Val(e.ORToText);
    t.NextORNumber = rt::Val(e.ORNumber);
    t.UserCode = UserEmployeeCode();
    t.ORSuffix = e.ORSuffix;
    t.NextPRNumber = e.PRNumber.isEmpty() ? QStringLiteral("0") : e.PRNumber;
    t.NextDiagnosticNumber = e.DiagnosticNumber.isEmpty() ? QStringLiteral("0") : e.DiagnosticNumber;
    t.NextManualORNumber = rt::Val(e.ManualORNumber);
    t.ManualORSuffix = session::Current().ManualORSuffix;
    t.NextVatORNumber = session::Current().NextVatORNumber;
    t.VatORSuffix = session::Current().VatORSuffix;
    t.Shift = session::Current().ShiftNum;
    t.EmployeeCode = UserEmployeeCode();
    t.PrincipalOR = session::Current().PrincipalOR;
    t.BatchNo = session::Current().BatchNo;
    t.CashierName = session::Current().CashierName;
    t.ReceiptType = session::Current().ReceiptType;
    const QString command = BuildUpdateTerminalCommand(t);

    session::Current().CollectionDate = e.CollectionDate;

    db::Connection& dbc = session::Current().Db;
    dbc.BeginTrans();
    try {
        db::Connection userConnection = SettingsConnection();
        userConnection.Execute(command);
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from BILLING..tbCashPrincipalOR where PrincipalOR = ")
                    + db::Quote(e.PrincipalOR),
                dbc, db::CursorType::Dynamic, db::LockType::Optimistic);
        if (rs.Eof()) rs.AddNew();
        rs.SetField(QStringLiteral("PrincipalOR"), e.PrincipalOR);
        rs.SetField(QStringLiteral("ReportDate"), session::Current().CollectionDate);
        rs.SetField(QStringLiteral("UserID"), UserEmployeeCode());
        rs.SetField(QStringLiteral("RemitDate"), e.RemitDate);
        rs.SetField(QStringLiteral("Shift"), session::Current().ShiftNum);
        rs.Update();
        rs.Close();
        dbc.CommitTrans();
    } catch (...) {
        try {
            dbc.RollbackTrans();
        } catch (...) {
        }
        before.Restore();
        throw;
    }
}
