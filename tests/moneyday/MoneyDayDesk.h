#pragma once

// The money day's desk: the program's side of a run. A fresh demo folder with the cashier seated,
// the inputs of a save as the windows give them, and the day's documents and ledgers read back
// from the folder for the judgments.

#include "MoneyDayModel.h"

#include "cards/CardCommands.h"
#include "cards/PettyCash.h"
#include "reports/windows/CashRegister.h"
#include "corrections/ItemAdjustment.h"
#include "corrections/ItemRefund.h"
#include "corrections/ReceiptCancellation.h"
#include "corrections/TRPosting.h"
#include "creditmemo/CreditMemoProcessing.h"
#include "creditmemo/ReturnGrid.h"
#include "doctors/BankCopy.h"
#include "doctors/BankUpload.h"
#include "doctors/RefundVouchers.h"
#include "doctors/VoucherBatch.h"
#include "common/SharedLookups.h"
#include "common/clsMain.h"
#include "corrections/OverDepositRefund.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Clock.h"
#include "platform/report/RowSource.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "common/SharedHelpers.h"
#include "entry/common/discounts/BillLoyalty.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Clock.h"
#include "session/Session.h"
#include "support/CashierDesk.h"
#include "support/DemoDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string_view>

namespace moneyday {

// ---- The program's side ---------------------------------------------------------------------

class Desk {
public:
    Desk() {
        demo_ = std::make_unique<support::DemoDatabase>();
        if (!demo_->ActAsCashier()) throw std::runtime_error("the demo folder did not open");
        day0_ = demo_->Day();
        session::Session& s = session::Current();
        s.site = session::Site{};
        // A site whose collection date is set apart from the clock (the shift dialog's cut-off
        // date is free there): the run plays the clock on another day than the collection day.
        s.site.SiteCode = QStringLiteral("GARPU");
        s.site.IsAllowDebitCard = true;
        s.site.isLoyaltyCard = true;
        s.ORSuffix = QStringLiteral("A");
        s.VatORSuffix = QStringLiteral("V");
        s.ORFrom = 1;
        s.ORTo = 5000;
        s.CashierName = QStringLiteral("Maria S. Dela Cruz");
        s.PrincipalOR = QStringLiteral("PO0000001");
        s.ShiftNum = QStringLiteral("1");
        s.BatchNo = QStringLiteral("1");
        support::LogInDemoCashier(s);
        // Patient 000103, whose visit's bill earns points, holds a card of its own (no points yet).
        s.Db.Execute(QStringLiteral("insert into patient_data..tbCardMaster (HospNum, CardNumber, IssuedDate) "
                                    "values ('000103', 'LC-000103', '2025-01-01')"));
        for (const Slip& slip : Slips()) {
            QStringList ids;
            db::Recordset rs = s.Db.Execute(
                QStringLiteral("select AssessID from billing..tbCashAssessment where RefNum = '%1' order by AssessID")
                    .arg(QLatin1String(slip.number)));
            for (; !rs.Eof(); rs.MoveNext()) ids << rs.Fields(0).Text();
            rs.Close();
            assessIDs_.push_back(ids);
        }
    }

    QDate Day(int d) const { return day0_.addDays(d); }
    // The cashier's shift the saves are taken in.
    QString shift = QStringLiteral("1");
    QString AssessID(int slip, int i) const { return assessIDs_.at(slip).value(i); }
    db::Connection Own() const { return demo_->Open(); }

    static QString Scalar(const QString& sql) { return support::DemoDatabase::Scalar(sql); }
    entry::ReceiptSaveInput Input(const QString& number, int day) const;
    entry::ItemLine SlipItem(int slip, int i) const;
    static QString Summary(int, const QDate& date, DaySummary* out);
    DayReports Ledgers() const;
    DayReports Reports(int d) const;

private:
    using Row = std::map<QString, db::Variant>;
    static ReportInputs Inputs();
    // The rows of a report document, read through its query as a preview would.
    static std::vector<Row> Rows(const QString& path, const std::vector<db::Variant>& values) { return DocumentRows(path, values); }

    std::unique_ptr<support::DemoDatabase> demo_;
    QDate day0_;
    std::vector<QStringList> assessIDs_;
};

}  // namespace moneyday
