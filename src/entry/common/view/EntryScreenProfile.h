#pragma once

// What makes one receipt-entry screen differ from another: the optional groups it shows, how
// it shows the account code and the receipt number, its captions, its payment-code table, its
// two column maps and its tab order. The OR, the temporary-receipt and the manual-receipt
// windows are one screen built from three profiles.

#include "entry/common/lines/ColumnMap.h"
#include "entry/common/lines/ItemLine.h"
#include "entry/common/view/PaymentCodes.h"
#include "entry/common/lines/PaymentLine.h"
#include "session/Site.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace entry {

enum class AccountCodeShown { Visible, Disabled, Hidden };

struct EntryScreenProfile {
    QString title;
    QString numberCaption;
    // The receipt number is the series' own: shown locked (read-only, light yellow, red, bold,
    // no tab stop), never typed.
    bool numberLocked = false;

    // The optional groups.
    bool seriesOptions = false;       // Vat / Non-Vat / Quenbar
    bool batchOptions = false;        // Batch 1 / 2
    bool principalOrHeader = false;   // the principal OR and the remittance date
    bool discountOptions = false;     // None / General / Senior Citizen / QFS
    bool temporaryReceipts = false;   // the "TR #" frame of temporary receipts applied
    bool withholdingTax = false;      // the withholding-tax box
    bool quantity = false;            // the quantity box beside the item code
    bool bankList = false;            // the "Deposit to" bank list of the cash frame
    bool perItemDiscount = false;     // the per-item discount box under the item grid
    bool keyLegend = false;           // the shortcut-key legend
    // The screen scrolls inside its window when the window is smaller than it.
    bool scrolls = false;
    AccountCodeShown accountCode = AccountCodeShown::Visible;

    // Boxes (by object name) that only show a value: read-only, reached by the mouse only.
    QStringList shownOnlyBoxes;
    // Boxes (by object name) that start closed.
    QStringList closedBoxes;
    // A fresh receipt (OpeningState): the boxes (by object name) it opens, whatever the last
    // receipt's code or lines left of them, and those it closes until its code, its payor or its
    // discount class opens them; and what its credit limit box shows.
    QStringList freshReceiptOpen;
    QStringList freshReceiptClosed;
    QString freshCreditLimit = QStringLiteral("OPEN");
    // A fresh line after Next (FreshLineState): the boxes it opens and closes.
    QStringList freshLineOpen;
    QStringList freshLineClosed;
    // The tab order, by object name; names the screen lacks are passed over.
    QStringList tabOrder;

    // The payment codes: the list's entries and each entry's field set-up.
    std::function<QStringList()> paymentCodeEntries;
    std::function<PaymentCodeSetup(const QString& entryText)> paymentCodeSetup;
    // The two grids' column maps (the item map by the cash option `Discount`).
    std::function<ColumnMap<PaymentField>()> paymentColumns;
    std::function<ColumnMap<ItemField>(bool discountOption)> itemColumns;
};

// The computerized OR window, on the site's options.
EntryScreenProfile OrScreenProfile(const session::Site& site);
// The temporary-receipt window.
EntryScreenProfile TemporaryScreenProfile();
// The manual-receipt window.
EntryScreenProfile ManualScreenProfile();

}  // namespace entry
