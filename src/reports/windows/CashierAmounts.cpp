/*
 * Builds the cashier's amount form, checks what was typed and turns it into named report values.
 * The struct returned by MakeCashierAmounts is handed to the check, the blank warnings and
 * CashierReportValues, which read the boxes at the moment of the call. The form and the button row
 * are returned without a parent, so the caller has to put them in a layout.
 */
#include "reports/windows/CashierAmounts.h"

#include "platform/ui/MsgBox.h"
#include "reports/windows/AmountBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reportwin {

CashierAmountBoxes MakeCashierAmounts(QWidget* window, const session::Site& site, ui::ControlArray<QLabel>& labels) {
    CashierAmountBoxes b;
    b.balance = MakeAmountBox(QStringLiteral("mskBalance"), window, true);
    b.uncollectedCC = MakeAmountBox(QStringLiteral("mskUncollectedCC"), window, false);
    b.collectedCC = MakeAmountBox(QStringLiteral("mskCollectedCC"), window, false);
    b.deposit = MakeAmountBox(QStringLiteral("mskDeposit"), window, true);
    // The index names the label, not its row: 1 is the deposit, in the last row. Each label must
    // be added before addRow looks it up below.
    labels.add(0, new QLabel(QStringLiteral("Beginning Balance"), window));
    labels.add(3, new QLabel(QStringLiteral("Uncollected C.C."), window));
    labels.add(4, new QLabel(QStringLiteral("Collected C.C."), window));
    labels.add(1, new QLabel(QStringLiteral("For Deposit"), window));
    b.form = new QFormLayout;
    b.form->addRow(labels[0], b.balance);
    b.form->addRow(labels[3], b.uncollectedCC);
    b.form->addRow(labels[4], b.collectedCC);
    b.form->addRow(labels[1], b.deposit);
    // Only the display changes at this site. The hidden deposit box is still checked and sent as
    // "DEPOSITS", and the renamed boxes still go out as "UNCOLLECTEDCC" and "COLLECTEDCC".
    if (site.Is("AZU")) {
        labels[1]->hide();
        b.deposit->hide();
        labels[3]->setText(QStringLiteral("Credit Card"));
        labels[4]->setText(QStringLiteral("Check Payments"));
    }
    return b;
}

QGroupBox* MakeEncoderFrame(QWidget* window, const QString& employeeName, QLineEdit*& encoder) {
    auto* frame = new QGroupBox(QStringLiteral("Encoder"), window);
    encoder = new QLineEdit(employeeName, frame);
    encoder->setObjectName(QStringLiteral("txtEncoder"));
    encoder->setReadOnly(true);
    (new QHBoxLayout(frame))->addWidget(encoder);
    return frame;
}

bool CheckCashierAmounts(QWidget* window, const CashierAmountBoxes& b) {
    // Same order as the rows of the form, so the first amount refused is the topmost one.
    return CheckAmountBoxes(window, {b.balance, b.uncollectedCC, b.collectedCC, b.deposit});
}

void WarnBlankAmounts(QWidget* window, const CashierAmountBoxes& b) {
    // The text is tested, not the amount: a box showing "0.00" gives no warning.
    if (b.balance->text().isEmpty())
        ui::MsgBox(QStringLiteral("Beginning balance has been left blank!"), ui::vbExclamation, window->windowTitle());
    if (b.deposit->text().isEmpty())
        ui::MsgBox(QStringLiteral("Deposit has been left blank!"), ui::vbExclamation, window->windowTitle());
}

std::map<QString, db::Variant> CashierReportValues(const CashierAmountBoxes& b, const QString& reportDate,
                                                   rt::Currency inpatient, const QString& hospitalName,
                                                   const QString& hospitalAddress, const QString& encoder) {
    // Keys stay in capitals because SetParametersByName looks up the capitalised field name; a key
    // in mixed case would match no field.
    return {
        {QStringLiteral("@REPORTDATE"), db::Variant(reportDate)},
        {QStringLiteral("HOSPITAL"), db::Variant(hospitalName)},
        {QStringLiteral("ADDRESS"), db::Variant(hospitalAddress)},
        {QStringLiteral("CASHONHAND"), AmountValue(AmountOfBox(b.balance))},
        {QStringLiteral("DEPOSITS"), AmountValue(AmountOfBox(b.deposit))},
        {QStringLiteral("UNCOLLECTEDCC"), AmountValue(AmountOfBox(b.uncollectedCC))},
        {QStringLiteral("COLLECTEDCC"), AmountValue(AmountOfBox(b.collectedCC))},
        {QStringLiteral("INPATIENT"), AmountValue(inpatient)},
        {QStringLiteral("ENCODER"), db::Variant(encoder)},
    };
}

QHBoxLayout* MakeShowExitButtons(QWidget* window, ui::ControlArray<QPushButton>& buttons) {
    buttons.add(0, new QPushButton(QStringLiteral("&Show"), window));
    buttons.add(1, new QPushButton(QStringLiteral("E&xit"), window));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons[0]);
    row->addWidget(buttons[1]);
    return row;
}

}  // namespace reportwin
