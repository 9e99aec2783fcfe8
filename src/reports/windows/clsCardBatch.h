#pragma once

// A credit-card report batch by its number: the exact number, else the pick list of all
// batches (newest first), else "Item does not exists.".

#include <QDateTime>
#include <QString>

class clsCardBatch {
public:
    // True when one batch was found; a batch picked from the list replaces the code.
    bool Validate(QString& code);

    QString Batch() const { return Batch_; }
    QDateTime ReportDate() const { return ReportDate_; }

private:
    QString Batch_;
    QDateTime ReportDate_;
};
