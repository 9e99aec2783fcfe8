#include "shell/helpers/TerminalSettings.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "shell/builders/CommandBuilders.h"
#include "shell/helpers/SharedHelpers.h"
#include "shell/state/Module1.h"

namespace {

const db::Connection& UserConnection() {
    static const db::Connection none;
    return Module1::CurrentUser ? Module1::CurrentUser->SQLConnection() : none;
}

QString UserEmployeeCode() {
    return Module1::CurrentUser ? Module1::CurrentUser->EmployeeCode() : QString();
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
        namespace M = Module1;
        return {M::ORFrom, M::ORTo, M::ORSuffix, M::ManualORSuffix, M::VatORSuffix,
                M::QuenbarORSuffix, M::NextORNumber, M::NextVatORNumber, M::NextQuenbarORNumber,
                M::NextPRNumber, M::NextDiagnosticNumber, M::NextManualORNumber, M::CashierName,
                M::PrincipalOR, M::RemitDate, M::CollectionDate, M::ReceiptType, M::BatchNo,
                M::ShiftNum, M::ShiftName};
    }
    void Restore() const {
        Module1::ORFrom = ORFrom;
        Module1::ORTo = ORTo;
        Module1::ORSuffix = ORSuffix;
        Module1::ManualORSuffix = ManualORSuffix;
        Module1::VatORSuffix = VatORSuffix;
        Module1::QuenbarORSuffix = QuenbarORSuffix;
        Module1::NextORNumber = NextORNumber;
        Module1::NextVatORNumber = NextVatORNumber;
        Module1::NextQuenbarORNumber = NextQuenbarORNumber;
        Module1::NextPRNumber = NextPRNumber;
        Module1::NextDiagnosticNumber = NextDiagnosticNumber;
        Module1::NextManualORNumber = NextManualORNumber;
        Module1::CashierName = CashierName;
        Module1::PrincipalOR = PrincipalOR;
        Module1::RemitDate = RemitDate;
        Module1::CollectionDate = CollectionDate;
        Module1::ReceiptType = ReceiptType;
        Module1::BatchNo = BatchNo;
        Module1::ShiftNum = ShiftNum;
        Module1::ShiftName = ShiftName;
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
            Module1::Db);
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
    if (Module1::isSepORVAT) row.SuffixV = text("SuffixV");
    if (Module1::isQuenbarOR) {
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
    rs.Open(QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"), UserConnection(),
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
            UserConnection());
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
            Module1::Db);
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

    Module1::ORFrom = rt::Val(e.ORFromText);
    Module1::ORTo = rt::Val(e.ORToText);
    Module1::ORSuffix = e.ORSuffix;
    Module1::ManualORSuffix = e.ManualSuffix;
    Module1::VatORSuffix = e.VatSuffix.trimmed();
    Module1::QuenbarORSuffix = e.QuenbarSuffix.trimmed();
    Module1::NextORNumber = SeriesNumber(e.ORNumber, OR);
    Module1::NextVatORNumber = SeriesNumber(e.VatORNumber, OR);
    Module1::NextQuenbarORNumber = SeriesNumber(e.QuenbarORNumber, OR);
    Module1::NextPRNumber = SeriesNumber(e.PRNumber, QStringLiteral("PR"));
    Module1::NextDiagnosticNumber = SeriesNumber(e.DiagnosticNumber, OR);
    Module1::NextManualORNumber = SeriesNumber(e.ManualORNumber, OR);
    Module1::CashierName = e.Cashier;
    Module1::PrincipalOR = e.PrincipalOR;
    Module1::RemitDate = e.RemitDate;
    Module1::ReceiptType = ReceiptTypeCode(e.ReceiptTypeIndex);
    Module1::BatchNo = e.Batch1 ? QStringLiteral("1") : QStringLiteral("2");
    Module1::ShiftNum = shift.Shiftnum;
    Module1::ShiftName = shift.ShiftSched;

    UpdateTerminalArgs t;
    t.ORFrom = rt::Val(e.ORFromText);
    t.ORTo = rt::Val(e.ORToText);
    t.NextORNumber = rt::Val(e.ORNumber);
    t.UserCode = UserEmployeeCode();
    t.ORSuffix = e.ORSuffix;
    t.NextPRNumber = e.PRNumber.isEmpty() ? QStringLiteral("0") : e.PRNumber;
    t.NextDiagnosticNumber = e.DiagnosticNumber.isEmpty() ? QStringLiteral("0") : e.DiagnosticNumber;
    t.NextManualORNumber = rt::Val(e.ManualORNumber);
    t.ManualORSuffix = Module1::ManualORSuffix;
    t.NextVatORNumber = Module1::NextVatORNumber;
    t.VatORSuffix = Module1::VatORSuffix;
    t.Shift = Module1::ShiftNum;
    const QString command = BuildUpdateTerminalCommand(t);

    Module1::CollectionDate = e.CollectionDate;

    db::Connection& dbc = Module1::Db;
    dbc.BeginTrans();
    try {
        db::Connection userConnection = UserConnection();
        userConnection.Execute(command);
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from BILLING..tbCashPrincipalOR where PrincipalOR = ")
                    + db::Quote(e.PrincipalOR),
                dbc, db::CursorType::Dynamic, db::LockType::Optimistic);
        if (rs.Eof()) rs.AddNew();
        rs.SetField(QStringLiteral("PrincipalOR"), e.PrincipalOR);
        rs.SetField(QStringLiteral("ReportDate"), Module1::CollectionDate);
        rs.SetField(QStringLiteral("UserID"), UserEmployeeCode());
        rs.SetField(QStringLiteral("RemitDate"), e.RemitDate);
        rs.SetField(QStringLiteral("Shift"), Module1::ShiftNum);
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
