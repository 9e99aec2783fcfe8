#pragma once

// "Receipt Inquiry": the receipts of the collection date (or also earlier ones) whose number
// or payor matches the search text, and the lines of the one chosen. Nothing is changed.
// The main window shows it modally; it reads the shared connection and the collection date of
// the session.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmReceiptInquiry : public QDialog {
    Q_OBJECT
public:
    explicit frmReceiptInquiry(QWidget* parent = nullptr);

    void cmdSearch_Click();
    // The lines of the receipt selected in the list; nothing without a selection.
    void ShowReceiptDetails();

    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkPast = nullptr;
    QTreeWidget* lvwIssued = nullptr;
    QGroupBox* fraReceiptDetails = nullptr;
    QTreeWidget* lvwDetails = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
