/*
 * Asks which refund vouchers to print, for which case type, and whether to preview them or send
 * them straight to the printer. The constructor sets the starting state, the printer check box
 * switches the copies box on and off, and View checks everything before it writes any result
 * field. The opener reads the public fields afterwards; after a cancel the two numbers are empty
 * and direct print is off.
 */
#include "doctors/frmReportRefundByVoucherNo.h"

#include "doctors/DoctorDialogParts.h"
#include "doctors/RefundVouchers.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmReportRefundByVoucherNo::frmReportRefundByVoucherNo(const QString& endNumber, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportRefundByVoucherNo"));
    setWindowTitle(QStringLiteral("Print Doctors Refund Form"));
    auto* layout = new QVBoxLayout(this);
    auto* range = new QGroupBox(QStringLiteral("Voucher No. Range Options"), this);
    auto* rangeGrid = new QGridLayout(range);
    // With both boxes on the same number, pressing the print button at once asks for that single
    // voucher.
    txtStartNumber = new QLineEdit(endNumber, range);
    txtStartNumber->setObjectName(QStringLiteral("txtStartNumber"));
    txtEndNumber = new QLineEdit(endNumber, range);
    txtEndNumber->setObjectName(QStringLiteral("txtEndNumber"));
    rangeGrid->addWidget(new QLabel(QStringLiteral("Start:"), range), 0, 0);
    rangeGrid->addWidget(txtStartNumber, 0, 1);
    rangeGrid->addWidget(new QLabel(QStringLiteral("End:"), range), 1, 0);
    rangeGrid->addWidget(txtEndNumber, 1, 1);
    layout->addWidget(range);
    auto* cases = new QGroupBox(QStringLiteral("Case Type"), this);
    auto* caseRow = new QHBoxLayout(cases);
    OptionCase.add(0, new QRadioButton(QStringLiteral("Private Case"), cases));
    OptionCase.add(1, new QRadioButton(QStringLiteral("House Case"), cases));
    OptionCase[0]->setObjectName(QStringLiteral("OptionCase_0"));
    OptionCase[1]->setObjectName(QStringLiteral("OptionCase_1"));
    caseRow->addWidget(OptionCase[0]);
    caseRow->addWidget(OptionCase[1]);
    layout->addWidget(cases);
    auto* print = new QGroupBox(QStringLiteral("Print Option"), this);
    auto* printRow = new QHBoxLayout(print);
    chkDirectPrint = new QCheckBox(QStringLiteral("Direct to &Printer"), print);
    chkDirectPrint->setObjectName(QStringLiteral("chkDirectPrint"));
    LblNoOfCopies = new QLabel(QStringLiteral("No. of Copies:"), print);
    LblNoOfCopies->setObjectName(QStringLiteral("LblNoOfCopies"));
    txtNoOfCopies = new QLineEdit(print);
    txtNoOfCopies->setObjectName(QStringLiteral("txtNoOfCopies"));
    // The validator holds typing to numbers up to 99 but lets 0 and an empty box through, so View
    // checks the lower limit itself. The line edit is the validator's parent and deletes it.
    txtNoOfCopies->setValidator(new QIntValidator(0, 99, txtNoOfCopies));
    txtNoOfCopies->setMaximumWidth(50);
    printRow->addWidget(chkDirectPrint);
    printRow->addWidget(LblNoOfCopies);
    printRow->addWidget(txtNoOfCopies);
    layout->addWidget(print);
    std::tie(cmdView, cmdCancel) = doctors::AddViewCancelRow(layout, this, QStringLiteral("&Print Report"));
    ui::EnterMovesFocus::install(this);

    chkDirectPrint->setChecked(false);
    OptionCase[0]->setChecked(true);
    txtNoOfCopies->setText(QStringLiteral("4"));
    // The copies box starts disabled to match the unchecked box. The toggled handler is connected
    // further down and does not set this first state.
    txtNoOfCopies->setEnabled(false);
    LblNoOfCopies->setEnabled(false);
    connect(chkDirectPrint, &QCheckBox::toggled, this, [this](bool on) {
        txtNoOfCopies->setEnabled(on);
        LblNoOfCopies->setEnabled(on);
    });
    connect(cmdView, &QPushButton::clicked, this, &frmReportRefundByVoucherNo::View);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReportRefundByVoucherNo::reject);
}

void frmReportRefundByVoucherNo::View() {
    // Trimming and upper-casing come before the range check, so the numbers that are checked are
    // the ones handed to the opener.
    const QString start = txtStartNumber->text().trimmed().toUpper();
    const QString end = txtEndNumber->text().trimmed().toUpper();
    // An empty answer means the range is accepted; otherwise the text is the message to show.
    const QString refusal = doctors::VoucherRangeRefusal(start, end);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation, ui::AppTitle());
        txtStartNumber->setFocus();
        return;
    }
    // toInt gives 0 for an empty box. That is refused for direct print but accepted for a preview,
    // where NoOfCopies may therefore be 0.
    const int copies = txtNoOfCopies->text().trimmed().toInt();
    if (chkDirectPrint->isChecked() && (copies < 1 || copies > 99)) {
        ui::MsgBox(QStringLiteral("The number of copies must be from 1 to 99."), ui::vbExclamation, ui::AppTitle());
        txtNoOfCopies->setFocus();
        return;
    }
    StartNumber = start;
    EndNumber = end;
    CaseType = OptionCase[0]->isChecked() ? QStringLiteral("P") : QStringLiteral("H");
    PrintDirect = chkDirectPrint->isChecked();
    NoOfCopies = static_cast<short>(copies);
    accept();
}

// CaseType and NoOfCopies are left alone, so after a cancel they say nothing about the user's
// choice.
void frmReportRefundByVoucherNo::reject() {
    StartNumber.clear();
    EndNumber.clear();
    PrintDirect = false;
    QDialog::reject();
}
