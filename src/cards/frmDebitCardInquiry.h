#pragma once

// "Debit Card Inquiry": the holder and balance of a debit card, looked up as the number is
// typed (the debit-card dialog's look-ups), and the debit-card deposits or payments of a
// period ("DebitCardReport.rpt", period and encoder from the date-range dialog). The window
// closes after a report was shown.

#include <QDialog>
#include <QString>

#include <vector>

class QLineEdit;
class QPushButton;
namespace db { class Variant; }

class frmDebitCardInquiry : public QDialog {
    Q_OBJECT
public:
    explicit frmDebitCardInquiry(QWidget* parent = nullptr);

    // The six values of the report: period, "DE" or "PY", encoder, hospital name and address.
    static std::vector<db::Variant> ReportParameters(const QString& startDate, const QString& endDate,
                                                     const QString& revenueID, const QString& encoder,
                                                     const QString& hospitalName, const QString& hospitalAddress);

    QLineEdit* txtCardNum = nullptr;
    QLineEdit* txtCardHolder = nullptr;
    QLineEdit* txtCardBalance = nullptr;
    QPushButton* cdmPrintDeposit = nullptr;
    QPushButton* cdmPrintPayment = nullptr;
    QPushButton* cmdCancel = nullptr;

    void RefreshCardInfo();
    // Print Deposit ("DE") and Print Payment ("PY").
    void PrintReport(bool deposits);
};
