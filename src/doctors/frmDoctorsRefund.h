#pragma once

// "Doctors Refund Transactions": the professional fees collected on receipts, paid back to
// the doctors on refund vouchers. The first tab lists the fee lines of a date range waiting
// to be refunded (optionally for one doctor and one patient); the cashier tags lines and
// saves them with a process date, which numbers each on a voucher. The second tab lists the
// vouchers issued in a date range with their refund amounts, and a details panel.
//
// The lists are read on the shared connection; the save runs in one transaction on the
// window's own connection.

#include "doctors/DoctorRefund.h"
#include "entry/pending/UnsettledSaves.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/ControlArray.h"

#include <QWidget>

#include <vector>

class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class frmDoctorsRefund : public QWidget {
    Q_OBJECT
public:
    explicit frmDoctorsRefund(QWidget* parent = nullptr);
    ~frmDoctorsRefund() override;

    // The voucher numbers offered to the range dialogs (set by their commands).
    QString StartNumber() const { return startNumber_; }
    QString EndNumber() const { return endNumber_; }

    // What the lists hold: data rows from 1; a list without rows shows one blank row.
    int PendingRows() const;
    int ProcessedRows() const;
    QString PendingText(int row, int col) const;
    QString ProcessedText(int row, int col) const;
    bool PendingEmpty() const { return pendingEmpty_; }
    bool ProcessedEmpty() const { return processedEmpty_; }
    bool PendingTagged(int row) const;
    // The amounts of the voucher row listed, by row (from 1).
    const doctors::RefundAmounts& ProcessedAmounts(int row) const { return processedAmounts_.at(row - 1); }
    rt::Currency RefundNetTotal;

    // Lists and commands (also run by the buttons and menus).
    void LoadPendingRefunds();
    void LoadProcessedRefunds();
    void TagSelected(bool tag);
    void SetAllTagMarks(bool tag);
    void ToggleTag(int row);
    void Save();
    void ShowRefundDetails();
    void SelectPendingRow(int row);
    void SelectProcessedRow(int row);
    // The voucher-range dialog in its mode ("Recall", "Release", "Change") on the selected
    // voucher, or in Recall mode on the last number used; both lists are reloaded after a change.
    void OpenVoucherRange(const QString& mode);
    void RecallLastVoucher();
    // The refund forms and the summaries.
    void PrintRefundFormRange();
    void PrintProcessedRefundForms(bool all);
    void PrintRefundSummary(const QString& document, const QString& kind);
    // The bank copy of a range of voucher dates.
    void MakeBankCopy();

    QLabel* lblBanner = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction* menuUpadateNextVoucherNumber = nullptr;
    QAction* menuRecallVoucherNumber = nullptr;
    QAction* menuReplaceVoucherNumber = nullptr;
    QAction* menuReleaseVoucherNumber = nullptr;
    QAction* menuExit = nullptr;
    QMenu* menuEdit = nullptr;
    QAction* menuPrintDoctorsRefundForm = nullptr;
    QAction* menuPrintRefundSummary = nullptr;
    QAction* menurbank = nullptr;
    QMenu* menuHelp = nullptr;
    QMenu* popMenu = nullptr;
    QAction* menuTag = nullptr;
    QAction* menuUntag = nullptr;
    QAction* menuTagAll = nullptr;
    QAction* menuUntagAll = nullptr;
    QMenu* popMenu2 = nullptr;
    QAction* menuPrint = nullptr;
    QAction* menuPrintAll = nullptr;
    QAction* menuRelease = nullptr;
    QAction* menuRecall2 = nullptr;
    QAction* menuDetails = nullptr;

    QTabWidget* SSTabRefunds = nullptr;
    // "Refund Preparations"
    ui::ControlArray<QRadioButton> OptionPatient;  // 0 In Patient, 1 Out Patient
    QLineEdit* txtPatientID = nullptr;
    QPushButton* cmdPatient = nullptr;
    QLabel* lblPatientName = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLabel* lblDoctorName = nullptr;
    QDateEdit* DTPickerStart = nullptr;
    QDateEdit* DTPickerEnd = nullptr;
    QPushButton* cmdRetrieve = nullptr;
    QTableWidget* flexDocRefundTrans = nullptr;
    QPushButton* cmdTag = nullptr;
    QPushButton* cmdUntag = nullptr;
    QPushButton* cmdTagAll = nullptr;
    QPushButton* cmdUntagAll = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    // "Processed Refunds"
    QLineEdit* TxtDoctorID2 = nullptr;
    QPushButton* cmdDoctor2 = nullptr;
    QLabel* lblDoctorName2 = nullptr;
    QDateEdit* DTPickerStart2 = nullptr;
    QDateEdit* DTPickerEnd2 = nullptr;
    QPushButton* cmdRefresh2 = nullptr;
    QTableWidget* flexProcessedTrans = nullptr;
    QCheckBox* ChkIncludeReleased = nullptr;
    QLabel* lblRelVoucher = nullptr;
    QFrame* ShapeRelVoucher = nullptr;
    QPushButton* cmdChangeDate = nullptr;
    QPushButton* cmdRelease = nullptr;
    QPushButton* cmBankCopy = nullptr;
    QPushButton* cmdRecall = nullptr;
    QPushButton* cmdPrintAll = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdDetails = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdHelp2 = nullptr;
    QFrame* PictureDetails = nullptr;
    QPushButton* cmdFrmDetailOk = nullptr;
    // The details panel's value labels, in the panel's order (doctor, refund number, fee,
    // PHIC, hospital share, gross refund, VAT, net of VAT, withholding tax, net of tax,
    // capital stock, net amount).
    std::vector<QLabel*> lblDetails;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus(QWidget* host);
    QWidget* BuildPendingTab();
    QWidget* BuildProcessedTab();
    void InitRefundGrids();
    void EnableTagButtons();
    void EnableVoucherButtons();
    void UpdateSaveButton();
    bool PendingColumnHasEntry(int col) const;
    bool CheckDates(QDateEdit* from, QDateEdit* to, bool startSide);
    bool ValidateDoctorBox(QLineEdit* box, QLabel* name, bool pending);
    bool ValidateDoctorBox(QLineEdit* box, QLabel* name, bool pending, bool always);
    bool ValidatePatientBox();
    void SearchDoctor(bool pending);
    void SearchPatient();
    bool PatientFound(const QString& criteria);
    void ProcessedSelectionChanged();
    void SetPendingText(int row, int col, const QString& text);
    void SetProcessedText(int row, int col, const QString& text);
    void SetTagMark(int row, bool on);
    void UpdateNextVoucherNumber();
    void RunVoucherRange(const QString& mode, const QString& startNumber);
    void PrintForms(const QString& first, const QString& last, const QString& doctor, const QString& caseLetter,
                    bool direct, short copies);
    QString SelectedVoucher() const;
    bool SelectedReleased() const;

    db::Connection save_;
    // Voucher numbers whose commit failed, until they are read back (kept in the settings
    // store as well).
    entry::PendingSlot unsettled_{QStringLiteral("RefundVouchers")};
    bool pendingEmpty_ = true;
    bool processedEmpty_ = true;
    std::vector<doctors::RefundAmounts> processedAmounts_;
    std::vector<bool> processedReleased_;
    QString startNumber_;
    QString endNumber_;
    // What the last loads were for: a date picker left unchanged does not reload.
    QDate pendingStart_, pendingEnd_, processedStart_, processedEnd_;
    QString pendingDoctor_, processedDoctor_, pendingPatient_;
};
