#pragma once

// What the OR-save benchmark and the OR-save stress tool share: a demo data folder, a fresh
// out-patient assessment of n laboratory items, and the cash receipt that pays it as the OR
// window hands it to the save (series suffix "S", demo cashier 1001).

#include "entry/common/save/ReceiptSave.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace orsave {

// Builds (or brings up to date) a demo data folder at `folder`; its connection string.
QString DemoFolder(const QString& folder);

struct Assessment {
    QString refNum;
    QStringList assessIDs;
};
// Adds an unpaid assessment of `items` items of 100.00 each.
Assessment AddAssessment(db::Connection& connection, const QString& refNum, int items);

// The receipt paying the assessment, numbered OR<counter, six digits>S.
entry::ReceiptSaveInput ReceiptFor(const Assessment& assessment, double counter);
QString ReceiptNumber(double counter);
// The temporary receipt PR<counter, seven digits>S and the manual receipt OR<counter, five
// digits>M.
QString TemporaryNumber(double counter);
QString ManualNumber(double counter);

// The first number not on file from `counter` on (the counter moves past the used ones).
QString NextFreeNumber(db::Connection& connection, double& counter);
// The same in the series `numberOf` writes (ReceiptNumber, TemporaryNumber, ManualNumber).
QString NextFreeNumberOf(db::Connection& connection, double& counter, QString (*numberOf)(double));

// A company's payment of `lines` hospital bills (ACME CORPORATION, account C001) of in-patient
// 24001 and out-patient 000102B by turns, line i of 1,000.00 + i x 10.01, paid in cash, as the
// OR window hands it to the save under OR<counter>S: the save cuts it into receipts of ten
// lines each under the next numbers.
entry::ReceiptSaveInput CompanyPaymentFor(double counter, int lines);

// A receipt of the assessment as a temporary receipt (PR<counter>S, the PR counter at
// `counter`) or a manual receipt (OR<counter>M, the manual counter at `counter`).
entry::ReceiptSaveInput AsTemporaryReceipt(entry::ReceiptSaveInput in, double counter);
entry::ReceiptSaveInput AsManualReceipt(entry::ReceiptSaveInput in, double counter);

}  // namespace orsave
