#pragma once

// "Loyalty Card": the holder and the redeemable points of a patient loyalty card (the
// toolbar's Card Inquiry). Leaving the card-number box looks the card up; a card not on file
// or without points is refused with its message and the focus stays. Nothing is written.

#include <QDialog>

class QLineEdit;
class XPButton;

class frmLoyaltyCardInquiry : public QDialog {
    Q_OBJECT
public:
    explicit frmLoyaltyCardInquiry(QWidget* parent = nullptr);

    QLineEdit* txtCardNo = nullptr;
    QLineEdit* txtCardHolder = nullptr;
    QLineEdit* txtPoints = nullptr;
    XPButton* cmdReject = nullptr;

    // Leaving the card-number box; false keeps the focus there.
    bool txtCardNo_Validate();
};
