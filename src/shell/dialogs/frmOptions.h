#pragma once

// The shift-start dialog "Cashier's Environment Setting": the cashier's name, the next number
// of each receipt series with its suffix, the collection date and the shift. It is filled
// from the cashier's receipt-terminal row; on confirmation the settings go into the shared
// state and back to the terminal row and the shift's principal-OR row.

#include "shell/helpers/TerminalSettings.h"

#include <QDialog>

#include <array>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // True until the cashier has confirmed and the settings were written.
    bool UnloadAll() const { return unloadAll_; }

    // Cancelling ends the program (the shift start): Cancel's question says so.
    void SetEndsProgram(bool ends) { endsProgram_ = ends; }

    // The input check; sets InputError ("" when valid).
    bool InputsValid();
    QString InputError;

    // The single-series and the dual-series (VAT and non-VAT) layouts.
    void LoadForm();
    void LoadFormNV();

    // Whether no receipt with the number ("OR" and at least seven digits with the OR suffix)
    // is on file.
    bool LoadReceiptNumber(const QString& receiptNumber);

    // Fills the fields from the terminal row and the principal-OR row (EditTerminalSettings).
    void Fill(const TerminalRow& row, const TerminalSettings::PrincipalORInfo& principal);

    // What the fields hold now.
    TerminalEntries Entries() const;

    // The buttons' click handler: index 1 "Proceed", index 0 "Cancel".
    void cmdOR_Click(int index);


    QLabel* lblTitle = nullptr;
    QLineEdit* txtCashier = nullptr;
    QLabel* lblORNumber = nullptr;
    QLineEdit* mskORNumber = nullptr;
    QLineEdit* mskSuffix = nullptr;
    QLabel* lblORNumberV = nullptr;
    QLineEdit* mskORNumberV = nullptr;
    QLabel* lblSuffixV = nullptr;
    QLineEdit* mskSuffixV = nullptr;
    QLineEdit* mskORNumberQuen = nullptr;
    QLineEdit* mskSuffixQuen = nullptr;
    QLineEdit* mskPRNumber = nullptr;
    QLineEdit* mskManualORNumber = nullptr;
    QLineEdit* mskManualSuffix = nullptr;
    QDateEdit* dtpCutOff = nullptr;
    QComboBox* cmbShift = nullptr;
    QLineEdit* MskDiagnosticNumber = nullptr;
    QComboBox* cmbReceipt = nullptr;
    QLineEdit* mskPrincipalOR = nullptr;
    QDateEdit* dtpRemittance = nullptr;
    QRadioButton* optBatch1 = nullptr;
    QRadioButton* optBatch2 = nullptr;
    std::array<QPushButton*, 2> cmdOR{};  // 1 "Proceed", 0 "Cancel"

protected:
    // Esc and the window's close box ask Cancel's question.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Cancel's question: whether to leave (at the shift start, whether to end the program).
    bool ConfirmLeave();
    void PlaceRow(QLabel* label, QWidget* field, QLabel* suffixLabel, QWidget* suffix, int topTwips);
    void LoadReceiptTypes();
    void LoadShifts();
    void LoadServerHour();

    bool unloadAll_ = true;
    bool endsProgram_ = false;
    bool nightShift_ = false;
    QString orFromText_ = QStringLiteral("0");
    QString orToText_ = QStringLiteral("99999999");
    std::vector<ShiftRow> shifts_;
    QLabel* lblCashier_ = nullptr;
    QLabel* lblSuffix_ = nullptr;
    QLabel* lblPRNumber_ = nullptr;
    QLabel* lblManualOR_ = nullptr;
    QLabel* lblManualSuffix_ = nullptr;
    QLabel* lblCutOff_ = nullptr;
    QLabel* lblShift_ = nullptr;
    QFrame* line_ = nullptr;
};

// Fills the dialog from the database, shows it modally and returns whether the cashier
// confirmed (and the settings were written). A terminal row holding a counter its series
// cannot hold is not shown: the message says which, and the answer is False. Raises
// db::DbError when the rows cannot be read. `endsProgram`: the shift start, which a Cancel ends.
bool EditTerminalSettings(QWidget* parent = nullptr, bool endsProgram = false);
