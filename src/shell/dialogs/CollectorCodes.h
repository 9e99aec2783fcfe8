#pragma once

// The statements of the collector log-in and head-cashier dialogs: the collector check of a
// typed code and the head-cashier update of the cash options. Typed codes reach the
// statements only through db::Quote.

#include <QString>

class CollectorCodes {
public:
    // "BILLING..spCash_CollectorValidate '<code>'".
    static QString ValidateCommand(const QString& code);
    // Whether the collector check returns a row for the code (on the shared connection).
    // Raises db::DbError when the check cannot run.
    static bool Exists(const QString& code);

    // "update BILLING..tbCashOptions set HeadCashierID = '<code>'": every cash-options row.
    static QString HeadCashierUpdate(const QString& code);
    // Runs the update on the shared connection; db::DbError when it fails.
    static void UpdateHeadCashier(const QString& code);
};
