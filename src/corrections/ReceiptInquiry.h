#pragma once

// The receipt inquiry's two look-ups, as plain functions over a connection: the receipts of
// the collection date (or up to it) by search text, and the lines of one receipt. Nothing is
// changed.

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QDate>
#include <QString>

#include <vector>

namespace corrections {

class ReceiptInquiry {
public:
    struct Issued {
        QString receipt, paymentFrom, reportDate, status, cashier, shift;
    };
    struct Line {
        QString code, description;
        rt::Currency amount;
    };

    // "BILLING..spCash_InquiryList 'MM/dd/yyyy','<search>','1'" ('0' without past issuances).
    static QString ListCommand(const QDate& collectionDate, const QString& search, bool includePast);
    // "BILLING..spCash_InquiryDetail '<receipt>'".
    static QString DetailCommand(const QString& receipt);

    static std::vector<Issued> Search(db::Connection connection, const QDate& collectionDate, const QString& search,
                                      bool includePast);
    static std::vector<Line> Details(db::Connection connection, const QString& receipt);
};

}  // namespace corrections
