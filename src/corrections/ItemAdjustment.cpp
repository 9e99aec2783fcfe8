/*
 * Looks up an official receipt, loads its lines, and posts the reversal of the tagged ones. The
 * command functions build the SQL text apart from running it, and the functions beside them
 * execute that text and read the rows. A loaded line carries its cells by position, and that same
 * order feeds the command that reverses it. Post checks that something is to be posted, then sends
 * one command for each such line through RunCorrection and finally stamps the supervisor on the
 * new reversal rows.
 */
#include "corrections/ItemAdjustment.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

namespace corrections {

namespace {

// The position of each name must match AdjustmentLine::Column, as cells are read back by that
// index. The three null entries stand at NetFP, VatFP and DoctorID, which are not read from the
// result.
const char* const kLineColumns[] = {"IDNum",        "RevenueID", "ItemID",   "Description", "Amount",
                                    "UserID",       "RoomID",    "TransType", "Hospnum",    "DiscountType",
                                    "GroupCode",    nullptr,     nullptr,    nullptr,       "Quantity",
                                    "ChargeSlip",   "CashIDNum", "TaxWithHeld", "PFTaken"};

// Refusal and Post share this test, so they agree on what counts. A null amount is loaded as empty
// text, so such a line is passed over even when tagged.
bool IsPosted(const AdjustmentLine& line) { return line.tagged && !line.Cell(AdjustmentLine::Amount).isEmpty(); }

}  // namespace

QStringList ItemAdjustment::Headings() {
    return {QStringLiteral("Adm #"),      QStringLiteral("Revenue Code"), QStringLiteral("Code"),
            QStringLiteral("Description"), QStringLiteral("Amount"),      QStringLiteral("User"),
            QStringLiteral("Room #"),     QStringLiteral("Trans. Type"),  QStringLiteral("Hosp #"),
            QStringLiteral("Disc. Type"), QStringLiteral("Group Code"),   QStringLiteral("Net FP"),
            QStringLiteral("Vat FP"),     QStringLiteral("Doctor ID"),    QStringLiteral("Quantity"),
            QStringLiteral("ChargeSlip"), QStringLiteral("CashID #"),     QStringLiteral("Tax Withheld"),
            QStringLiteral("PF Taken")};
}

QString ItemAdjustment::CheckCommand(const QString& typed) {
    return QStringLiteral("billing..spcashcheckrefnum'") + db::Escape(typed) + QLatin1Char('\'');
}

bool ItemAdjustment::IsCancelled(db::Connection connection, const QString& typed) {
    db::Recordset rs = connection.Execute(CheckCommand(typed));
    const bool cancelled = rs.Eof();
    rs.Close();
    return cancelled;
}

QString ItemAdjustment::LookupCommand(const QString& typed) {
    return QStringLiteral("billing..sp_Cash_LoadORNumber '") + db::Escape(typed) + QLatin1Char('\'');
}

bool ItemAdjustment::Lookup(db::Connection connection, const QString& typed, QString& paymentFrom) {
    db::Recordset rs = connection.Execute(LookupCommand(typed));
    const bool found = !rs.Eof();
    // When the receipt is not found, paymentFrom keeps whatever the caller had in it.
    if (found) paymentFrom = rs.Text(QStringLiteral("PaymentFrom"));
    rs.Close();
    return found;
}

QString ItemAdjustment::LinesCommand(const QString& typed) {
    return QStringLiteral("billing..sp_Cash_OR_Detail '") + db::Escape(typed) + QLatin1Char('\'');
}

std::vector<AdjustmentLine> ItemAdjustment::LoadLines(db::Connection connection, const QString& typed) {
    std::vector<AdjustmentLine> lines;
    db::Recordset rs = connection.Execute(LinesCommand(typed));
    for (; !rs.Eof(); rs.MoveNext()) {
        AdjustmentLine line;
        for (const char* column : kLineColumns) {
            if (!column) {
                // An empty cell holds the place, so that Quantity and the columns after it keep
                // their index.
                line.cells << QString();
                continue;
            }
            const db::Field f = rs.Fields(QString::fromLatin1(column));
            QString text = f.IsNull() ? QString() : f.Text();
            // These two are rewritten as plain numbers because DetailCommand later parses their
            // text with rt::Val.
            if (!f.IsNull() && (qstrcmp(column, "Amount") == 0 || qstrcmp(column, "Quantity") == 0))
                text = PlainNumber(f.Number());
            line.cells << text;
        }
        const db::Field vat = rs.Fields(QStringLiteral("VTax"));
        line.vTax = vat.IsNull() ? QString() : vat.Text();
        lines.push_back(line);
    }
    rs.Close();
    return lines;
}

QString ItemAdjustment::RevenueCommand(const QString& revenue) {
    return QStringLiteral("select * from build_file..tbcorevenuecode where revenueid = '") + db::Escape(revenue) +
           QLatin1Char('\'');
}

QString ItemAdjustment::DrCr(db::Connection connection, const QString& revenue) {
    db::Recordset rs = connection.Execute(RevenueCommand(revenue));
    QString drCr;
    if (!rs.Eof()) drCr = rs.Text(QStringLiteral("DRCR"));
    rs.Close();
    return drCr;
}

QString ItemAdjustment::DetailCommand(const QString& number, const AdjustmentLine& line, const QString& employeeCode,
                                      const QString& drCr, const QDate& adjustmentDate) {
    using C = AdjustmentLine;
    auto e = [](const QString& v) { return db::Escape(v); };
    // Cells sent as text pass through here to be escaped; amount and quantity are turned into
    // numbers instead.
    auto c = [&](int column) { return e(line.Cell(column)); };
    const QString ab = QStringLiteral("', '");  // apostrophe, comma, blank, apostrophe
    const QString a = QStringLiteral("','");
    // The VAT flag goes bare: a number, 0 when the line has none.
    const QString vTax = line.vTax.trimmed().isEmpty() ? QStringLiteral("0") : PlainNumber(rt::Val(line.vTax));
    // The procedure takes its values by position, so order and count matter. Two separators in a
    // row send an empty value: TransType, ab, ab, RoomID gives 'T', '', 'R'. This happens at the
    // 9th, 15th and 17th of the 23 values. An amount of 1500 goes out as -1500.
    return QStringLiteral("billing..sp_Cash_CancelORDetail_Detailed '") + c(C::RevenueID) + ab + e(number) + ab +
           c(C::IDNum) + ab + c(C::Hospnum) + ab + PlainNumber(-rt::Val(line.Cell(C::Amount))) + ab + e(employeeCode) +
           ab + e(drCr) + ab + c(C::TransType) + ab + ab + c(C::RoomID) + ab + c(C::DiscountType) + ab +
           adjustmentDate.toString(QStringLiteral("MM/dd/yyyy")) + ab + c(C::ItemID) + a + c(C::DoctorID) + ab + a +
           c(C::GroupCode) + a + ab + PlainNumber(rt::Val(line.Cell(C::Quantity))) + ab + c(C::ChargeSlip) + ab +
           c(C::CashIDNum) + ab + c(C::TaxWithHeld) + ab + c(C::PFTaken) + QStringLiteral("', ") + vTax;
}

QString ItemAdjustment::Refusal(const Posting& posting) {
    for (const AdjustmentLine& line : posting.lines)
        if (IsPosted(line)) return QString();
    return QStringLiteral("No item is tagged for adjustment.");
}

CorrectionOutcome ItemAdjustment::Post(const Posting& p, db::Connection own) {
    const QString refusal = Refusal(p);
    // Refused before RunCorrection is entered, so nothing has been sent to the database; the
    // reason travels in the outcome's error.
    if (!refusal.isEmpty()) {
        CorrectionOutcome refused;
        refused.error = {0, QStringLiteral("Adjustment"), refusal};
        return refused;
    }
    return RunCorrection(own, [&p](db::Connection& save, CorrectionOutcome&) {
        // The reversal rows on file before this adjustment: the supervisor goes on the later ones.
        db::Recordset before = save.Execute(QStringLiteral("select isnull(max(ReversalID), 0) as LastID from BILLING..tbCashReversal"));
        // Must be read before the loop adds rows. With 120 as the last ID, the update below
        // touches rows from 121 on; an empty table gives 0.
        const QString lastID = PlainNumber(before.Number(QStringLiteral("LastID")));
        before.Close();
        for (const AdjustmentLine& line : p.lines) {
            if (!IsPosted(line)) continue;
            // Looked up for each line, since lines of one receipt can belong to different
            // revenues.
            const QString drCr = DrCr(save, line.Cell(AdjustmentLine::RevenueID));
            save.Execute(DetailCommand(p.number, line, p.employeeCode, drCr, p.collectionDate));
        }
        // Who allowed it, on the rows of this adjustment.
        save.Execute(QStringLiteral("update BILLING..tbCashReversal set SupervisorID = ") + db::Quote(p.supervisorID) +
                     QStringLiteral(" where RefNum = ") + db::Quote(p.number) +
                     QStringLiteral(" and DocType = 'ITEM ADJUSTMENT' and ReversalID > ") + lastID);
    });
}

}  // namespace corrections
