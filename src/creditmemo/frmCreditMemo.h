#pragma once

// "Credit Memo": items paid on a posted official receipt (OR-number mode, picked line by line
// through the posted-OR picker) or listed on a pharmacy credit advise (credit-advise mode, all
// its waiting lines loaded) are taken back and posted under one refund voucher ("Print Refund
// Voucher" ticked) or credit memo. The number is checked when the focus leaves its box: not on
// file, cancelled, or already posted is refused with its message; an accepted new number
// clears the grid. The collector (Enter or the search button) brings his current shift.
// "&Process All" posts every line, "Process Individually" the highlighted one; both run every
// check, the postings are one transaction on the window's own connection, the success message
// comes after the commit, then the document is previewed and the window closes.

#include "corrections/CorrectionRules.h"
#include "creditmemo/CreditMemoProcessing.h"
#include "creditmemo/frmPostedOR.h"

#include "platform/ui/ControlArray.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class ctlGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct ReportRequest;

class frmCreditMemo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Caller MEMBER Caller)
    Q_PROPERTY(bool CancelMode MEMBER CancelMode)
public:
    // What the window needs of the main window and of the report viewer.
    struct Services {
        std::function<QString()> userRights;                  // the user's right letters
        std::function<void(frmPostedOR&)> runPicker;          // shows the picker modally
        std::function<bool(const ReportRequest&)> showReport; // previews a document
    };
    explicit frmCreditMemo(Services services, QWidget* parent = nullptr);
    ~frmCreditMemo() override;

    bool CancelMode = false;
    QString Caller, ORNumber, ReceivedFrom, CutOffDate, Query;
    QStringList ShiftNumbers;

    void LoadShifts();
    void GetShift();
    void SearchCollector();
    void Clear_Grid();
    bool txtORNumber_Validate();
    void grdCreditMemo_BrowseClick();
    void grdCreditMemo_EntryCommitted();
    // A processing button: all lines, or the highlighted one.
    void Process(bool all);

    // The window's values as the processing reads them.
    creditmemo::CreditMemoInput Input() const;
    // The deposit variant: the patient the returned amount goes to.
    bool IsDeposit() const { return deposit_; }
    // The document the last processing took ("" before).
    const QString& Document() const { return document_; }

    QGroupBox* fraHeader = nullptr;
    QRadioButton* optOR = nullptr;
    QRadioButton* optCreditAdvise = nullptr;
    QLineEdit* txtORNumber = nullptr;
    QLineEdit* txtReceivedFrom = nullptr;
    ui::ControlArray<QLabel> lblLabel;
    QLineEdit* txtCollectorID = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    QComboBox* cmbShift = nullptr;
    QGroupBox* fraDetails = nullptr;
    ctlGrid* grdCreditMemo = nullptr;
    QCheckBox* chkPrint = nullptr;
    QPushButton* cmdProcessInv = nullptr;
    ui::ControlArray<QPushButton> cmdCancel;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdClose = nullptr;
    frmPostedOR* picker = nullptr;

protected:
    // The deposit variant (frmCreditMemoDeposit): no collector, no shift, pharmacy advises only.
    enum class Kind { PayBack, Deposit };
    frmCreditMemo(Services services, Kind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape while a return cell is edited ends that edit; otherwise it closes the window.
    void reject() override;
    // Tab from the last button goes round to the header (the selected option or the number),
    // Shift+Tab from there to the last button.
    bool focusNextPrevChild(bool next) override;
    // The deposit variant's patient, read by Input().
    virtual creditmemo::DepositTarget DepositPatient() const { return {}; }

    QGroupBox* fraCollector = nullptr;
    QWidget* afterPayor_ = nullptr;  // where Enter in the payor box goes (the grid when none)

private:
    void InitReturnGrid();
    void SetModeLabel();
    void SetOptionStops();
    void WriteRow(int row, const QStringList& cells);
    void LoadAdvise(const QString& number);
    bool IsDuplicate(const QString& item) const;

    Services services_;
    bool deposit_ = false;
    QString accepted_;  // the number whose lines the grid holds
    corrections::UnsettledCorrection unsettled_;  // a post of its lines whose outcome is not known
    // A post whose commit failed, until its read-back by the document's number answers, with
    // what the window does after it.
    corrections::CorrectionReadBack readBack_{QStringLiteral("CreditMemo")};
    creditmemo::CreditMemoInput readBackInput_;
    QString readBackDocument_;
    // After a post on file: the document shown in its report and the window closed.
    void FinishPost(const creditmemo::CreditMemoInput& in, const QString& document);
    QString document_;
};
