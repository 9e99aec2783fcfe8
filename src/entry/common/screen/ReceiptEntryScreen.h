#pragma once

// The receipt-entry screen: the one form the OR, temporary-receipt and manual-receipt windows
// are laid out with, built from the window's profile. A window derives from it to own its
// controls by the names the entry code knows them by; a group the profile leaves out is not
// built and its controls stay null. It is the EntryView the plain controllers work on.

#include "entry/common/view/EntryScreenProfile.h"
#include "entry/common/view/EntryView.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/view/PaymentCodes.h"
#include "entry/common/save/SaveChecks.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTableWidget;
class QWidget;
class XPButton;

namespace entry::screen {

class ReceiptEntryScreen : public EntryView {
public:
    explicit ReceiptEntryScreen(EntryScreenProfile profile) : profile_(std::move(profile)) {}
    ~ReceiptEntryScreen() override = default;
    ReceiptEntryScreen(const ReceiptEntryScreen&) = delete;
    ReceiptEntryScreen& operator=(const ReceiptEntryScreen&) = delete;

    const EntryScreenProfile& Profile() const { return profile_; }

    // The screen's field a payment code's set-up speaks of; null when the screen lacks it.
    QWidget* FieldOf(CodeField field) const;
    // A payment code's set-up applied to the screen's fields (and its tab of lines).
    void ApplyCodeSetup(const PaymentCodeSetup& setup);

    // The save checks' input read off the screen's totals, payor, tender, code and number
    // boxes; the window adds the lines it checks.
    SaveCheckInput SaveCheckInputOfScreen() const;
    // What the save checks say of the screen: the total box closed, the focus on the payor
    // or the slip field.
    void ApplySaveCheckResult(const SaveCheckResult& r);
    // The save stopped at a line without an amount: the window shows that line in the fields
    // (where another is shown) and puts the focus in its amount box, checking nothing on the
    // way. The screen alone has no lines: it goes to the amount box.
    virtual void GoToLineWithoutAmount();
    // The control of a field; null when the screen lacks it.
    QWidget* Widget(EntryField field) const;

    // EntryView.
    bool Has(EntryField field) const override;
    QString Text(EntryField field) const override;
    void SetText(EntryField field, const QString& text) override;
    void ShowFigure(EntryField field, const QString& text) override;
    bool IsEnabled(EntryField field) const override;
    void SetEnabled(EntryField field, bool enabled) override;
    void SetLocked(EntryField field, bool locked) override;
    bool IsVisible(EntryField field) const override;
    void SetVisible(EntryField field, bool visible) override;
    void Focus(EntryField field) override;
    void ShowLinesTab(int tab) override;
    void Message(const QString& text, MessageKind kind) override;
    void StatusHint(const QString& text) override;

    // Header.
    QLineEdit* txtRefNum = nullptr;
    QLabel* lblORNum = nullptr;
    QGroupBox* fraNV = nullptr;
    QRadioButton* optVat = nullptr;
    QRadioButton* optNonVat = nullptr;
    QRadioButton* optQuenbar = nullptr;
    QRadioButton* optBatch1 = nullptr;
    QRadioButton* optBatch2 = nullptr;
    QComboBox* cboPaymentCode = nullptr;
    QLabel* lblAdmission = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLabel* lblAccountNum = nullptr;
    QLineEdit* txtAccountNum = nullptr;
    QLineEdit* txtAccountName = nullptr;
    QLineEdit* txtTotalHospbill = nullptr;
    QLineEdit* txtCreditLimit = nullptr;
    QLineEdit* txtCollector = nullptr;
    QLineEdit* txtCollectionDate = nullptr;
    QLineEdit* txtShift = nullptr;
    QLineEdit* txtPrincipalOR = nullptr;
    QLineEdit* txtRemitDate = nullptr;

    // Line entry.
    QLabel* lblChargeSlip = nullptr;
    QLineEdit* txtChargeSlip = nullptr;
    QPushButton* cmdChargeSlip = nullptr;
    QLineEdit* txtTransCode = nullptr;
    QPushButton* cmdTransactionCode = nullptr;
    QLineEdit* txtParticulars = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QPushButton* cmdItemCode = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtAccountCode = nullptr;
    QPushButton* cmdAccountCode = nullptr;
    QLineEdit* txtGrossAmount = nullptr;
    QLineEdit* txtTotalDiscount = nullptr;
    QLineEdit* txtNetAmount = nullptr;
    QLineEdit* txtWTax = nullptr;
    QGroupBox* fraDiscounts = nullptr;
    QRadioButton* optNone = nullptr;
    QRadioButton* optGeneral = nullptr;
    QRadioButton* optSenior = nullptr;
    QRadioButton* optQFS = nullptr;
    QComboBox* cboClass = nullptr;
    QLineEdit* txtPercent = nullptr;
    QPushButton* cmdNext = nullptr;

    // Lines.
    QTabWidget* SSTab1 = nullptr;
    QTableView* grdSlips = nullptr;
    QLineEdit* txtTotalAmount = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdRemove = nullptr;
    QTableView* grdPentry = nullptr;
    QPushButton* cmdRemoveDetail = nullptr;
    QGroupBox* frmPerItemDiscount = nullptr;
    QLineEdit* txtPerItemDiscount = nullptr;

    // Tender.
    QGroupBox* FraCheck = nullptr;
    QLineEdit* txtDraweeBank = nullptr;
    QLineEdit* txtCheckNum = nullptr;
    QDateEdit* dtpCheckDate = nullptr;
    QLineEdit* txtCheckAmount = nullptr;
    QGroupBox* FraCreditCard = nullptr;
    QComboBox* cboCard = nullptr;
    QLineEdit* txtApproval = nullptr;
    QDateEdit* dtpCardDate = nullptr;
    QLineEdit* txtCardAmount = nullptr;
    QGroupBox* fraCash = nullptr;
    QLineEdit* txtCashAmount = nullptr;
    QLineEdit* txtCashTendered = nullptr;
    QLineEdit* txtChange = nullptr;
    QLabel* lblBank = nullptr;
    QComboBox* cboBank = nullptr;

    // Temporary receipts applied.
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableWidget* grdTR = nullptr;
    QLineEdit* txtTRAmount = nullptr;

    QLineEdit* txtTotalPayment = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;

    // Key legend.
    XPButton* XPButton1 = nullptr;  // F2
    XPButton* XPButton2 = nullptr;  // F3
    XPButton* XPButton3 = nullptr;  // F12
    XPButton* XPButton4 = nullptr;  // F9
    XPButton* XPButton6 = nullptr;  // F1
    XPButton* XPButton5[3] = {nullptr, nullptr, nullptr};  // F5, F4, F6
    QLabel* lblF9 = nullptr;
    QLabel* lblF6 = nullptr;

    QStatusBar* sbarMessage = nullptr;

protected:
    // Lays the screen out on `host` (the window) by the profile.
    void BuildEntryScreen(QWidget* host);
    // The same, with the payment and item grids on the window's line models.
    void BuildEntryScreen(QWidget* host, PaymentLineModel& lines, ItemLineModel& items);

private:
    QWidget* BuildHeader(QWidget* page);
    QWidget* BuildShiftHeader(QWidget* page);
    QWidget* BuildLineEntry(QWidget* page);
    QWidget* BuildLines(QWidget* page);
    QWidget* BuildTotalAndActions(QWidget* page);
    QWidget* BuildTender(QWidget* page);
    QWidget* BuildTemporaryReceipts(QWidget* page);
    QWidget* BuildKeyLegend(QWidget* page);
    void ApplyBoxRules(QWidget* host);

    EntryScreenProfile profile_;
};

}  // namespace entry::screen
