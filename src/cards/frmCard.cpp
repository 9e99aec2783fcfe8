/*
 * Keeps the list of card types in a grid and lets one be added or changed through the boxes below
 * it. The constructor builds the widgets, then lays out and loads the grid. A row click copies the
 * row into the boxes and opens EDIT; ADD NEW or EDIT unlocks the name and status and turns on SAVE
 * and CANCEL; a save writes the card and reads the list again. The text in txtCardID carries the
 * mode from one step to the next: "NEW" for a card being added, otherwise the ID of the card being
 * changed.
 */
#include "cards/frmCard.h"

#include "cards/CardCommands.h"
#include "cards/CardsSession.h"
#include "cards/RecordsetGrid.h"
#include "common/XPButton.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Reads a flag that may arrive as a word or as a number: blank, "0" and "False" in any case are
// false and whatever else is true, so "1", "-1" and " true " all count as set.
bool TruthText(const QString& text) {
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (!t.isEmpty() && t != QLatin1String("0") &&
                                                                           t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0);
}

}  // namespace

frmCard::frmCard(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCard"));
    setWindowTitle(QStringLiteral("Card Build File"));
    grdCard = new QTableWidget(this);
    grdCard->setObjectName(QStringLiteral("grdCard"));
    grdCard->setMinimumSize(460, 200);
    txtCardID = new QLineEdit(this);
    txtCardID->setObjectName(QStringLiteral("txtCardID"));
    txtCardID->setReadOnly(true);
    txtCardID->setFocusPolicy(Qt::NoFocus);
    txtCardName = new QLineEdit(this);
    txtCardName->setObjectName(QStringLiteral("txtCardName"));
    ui::KeyFilter::apply(txtCardName, ui::KeyRules::UpperNoApostrophe());
    chkVat = new QCheckBox(QStringLiteral("WTax Exempted"), this);
    chkVat->setObjectName(QStringLiteral("chkVat"));
    auto* info = new QGroupBox(QStringLiteral("Card Information"), this);
    auto* form = new QFormLayout(info);
    form->addRow(QStringLiteral("Card ID:"), txtCardID);
    form->addRow(QStringLiteral("Card Name:"), txtCardName);
    form->addRow(QString(), chkVat);
    fraStatus = new QGroupBox(QStringLiteral("Status"), this);
    // Sharing fraStatus as parent makes the two radio buttons exclude each other, so the code
    // checks one and never has to uncheck the other; disabling the group locks both.
    optActive = new QRadioButton(QStringLiteral("Active"), fraStatus);
    optActive->setObjectName(QStringLiteral("optActive"));
    optInActive = new QRadioButton(QStringLiteral("InActive"), fraStatus);
    optInActive->setObjectName(QStringLiteral("optInActive"));
    auto* status = new QHBoxLayout(fraStatus);
    status->addWidget(optActive);
    status->addWidget(optInActive);
    auto button = [this](const char* caption, const char* name) {
        return DialogButton(QString::fromLatin1(caption), name, this);
    };
    cmdAdd = button("&ADD NEW", "cmdAdd");
    cmdEdit = button("&EDIT", "cmdEdit");
    cmdSave = button("&SAVE", "cmdSave");
    cmdCancel = button("&CANCEL", "cmdCancel");
    cmdClose = button("&CLOSE", "cmdClose");
    auto* buttons = new QHBoxLayout;
    for (XPButton* b : {cmdAdd, cmdEdit, cmdSave, cmdCancel}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdCard, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(info, 1);
    lower->addWidget(fraStatus);
    layout->addLayout(lower);
    layout->addLayout(buttons);

    connect(grdCard, &QTableWidget::cellClicked, this, [this](int row, int) { grdCard_Click(row); });
    connect(cmdAdd, &XPButton::Click, this, &frmCard::cmdAdd_Click);
    connect(cmdEdit, &XPButton::Click, this, &frmCard::cmdEdit_Click);
    connect(cmdSave, &XPButton::Click, this, &frmCard::cmdSave_Click);
    connect(cmdCancel, &XPButton::Click, this, &frmCard::cmdCancel_Click);
    connect(cmdClose, &XPButton::Click, this, &QDialog::reject);

    // The grid is laid out before it is loaded. The locks follow because LoadCard fills the boxes
    // with the first card but leaves the controls' enabled states alone; EDIT stays off, although
    // a card is shown, until a row is clicked.
    InitGrid();
    LoadCard();
    txtCardName->setEnabled(false);
    fraStatus->setEnabled(false);
    SetButtons(true, false, false, false);
}

// Two sets are passed in: true, false, false, false at rest and false, false, true, true during an
// entry. CLOSE is not among them, so the window can be left in either state.
void frmCard::SetButtons(bool add, bool edit, bool save, bool cancel) {
    cmdAdd->setEnabled(add);
    cmdEdit->setEnabled(edit);
    cmdSave->setEnabled(save);
    cmdCancel->setEnabled(cancel);
}

// The column order is relied on elsewhere: LoadCard, grdCard_Click and cmdSave_Click address ID,
// name, status and exemption by the numbers 1 to 4. Moving a column here means changing those
// numbers too.
void frmCard::InitGrid() {
    cards::LayoutGrid(grdCard, {QString(), QStringLiteral("Card ID"), QStringLiteral("Card Name"), QStringLiteral("Status"),
                                QStringLiteral("WTax Exempted")},
                      {250, 1000, 3000, 1200, 1200});
}

// An empty result returns before the grid or the boxes are touched. A database error is shown and
// goes no further, so the constructor and a finished save carry on after it.
void frmCard::LoadCard() {
    try {
        db::Connection user = cards::UserConnection();
        db::Recordset rs = user.Execute(QStringLiteral("Billing..sp_Billing_LoadCard"));
        if (rs.Eof()) return;
        // The first record's fields are taken before FillGrid gets the recordset, so the boxes do
        // not depend on which record it leaves current.
        const QString firstID = rs.Text(QStringLiteral("Card ID"));
        const QString firstName = rs.Text(QStringLiteral("Card Name"));
        const bool firstActive = rs.Bool(QStringLiteral("Status"));
        const bool firstExempt = rs.Bool(QStringLiteral("WTax Exempted"));
        cards::FillGrid(grdCard, rs);
        // The status and exemption as the texts of true or false values.
        for (int row = 0; row < grdCard->rowCount(); ++row)
            for (int column : {3, 4})
                if (QTableWidgetItem* item = grdCard->item(row, column))
                    item->setText(TruthText(item->text()) ? QStringLiteral("True") : QStringLiteral("False"));
        txtCardID->setText(firstID);
        txtCardName->setText(firstName);
        (firstActive ? optActive : optInActive)->setChecked(true);
        chkVat->setChecked(firstExempt);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

void frmCard::ClearData() {
    txtCardID->setText(QStringLiteral("NEW"));
    txtCardName->clear();
    optActive->setChecked(true);
    chkVat->setChecked(false);
}

// A click also stops an entry from being saved as it stands: the boxes are overwritten and SAVE
// goes off until EDIT is pressed. A row the grid does not have, such as -1, is ignored.
void frmCard::grdCard_Click(int row) {
    if (row < 0 || row >= grdCard->rowCount()) return;
    cmdEdit->setEnabled(true);
    cmdSave->setEnabled(false);
    txtCardID->setText(cards::CellText(grdCard, row, 1));
    txtCardName->setText(cards::CellText(grdCard, row, 2));
    (TruthText(cards::CellText(grdCard, row, 3)) ? optActive : optInActive)->setChecked(true);
    chkVat->setChecked(TruthText(cards::CellText(grdCard, row, 4)));
}

void frmCard::cmdAdd_Click() {
    ClearData();
    txtCardName->setEnabled(true);
    fraStatus->setEnabled(true);
    SetButtons(false, false, true, true);
    txtCardName->setFocus();
}

// The ID stays as the row click set it, which is what makes the save a change to that card and not
// a new one.
void frmCard::cmdEdit_Click() {
    txtCardName->setEnabled(true);
    fraStatus->setEnabled(true);
    SetButtons(false, false, true, true);
    txtCardName->setFocus();
}

void frmCard::cmdSave_Click() {
    const QString id = txtCardID->text().trimmed();
    // The name as the key filter leaves it, whatever reached the box.
    const QString name = ui::KeyRules::UpperNoApostrophe().apply(txtCardName->text()).trimmed();
    // The card's own row is skipped by its ID, so a card can be saved with its name unchanged:
    // with "01" in the box, the name in row "01" is left out and the others are compared. Both IDs
    // are trimmed, since padding would make the card clash with itself.
    QStringList others;
    for (int row = 0; row < grdCard->rowCount(); ++row)
        if (cards::CellText(grdCard, row, 1).trimmed() != id) others << cards::CellText(grdCard, row, 2);
    const QString problem = cards::CardNameProblem(name, others);
    if (!problem.isEmpty()) {
        ui::MsgBox(problem, ui::vbExclamation, QStringLiteral("Warning!"));
        txtCardName->setFocus();
        return;
    }
    try {
        db::Connection user = cards::UserConnection();
        db::Transaction t(user);
        user.Execute(cards::SaveCardCommand(id, name, optActive->isChecked(), chkVat->isChecked()));
        t.Commit();
    } catch (const db::DbError& e) {
        // The boxes and buttons are left as they were, so the same entry can be saved again.
        ui::DbErrorBox(e, QStringLiteral("The card was not saved."));
        return;
    }
    // LoadCard puts the first card into the boxes, so ClearData has to come after it; in the other
    // order that card would be left showing.
    InitGrid();
    LoadCard();
    ClearData();
    SetButtons(true, false, false, false);
    fraStatus->setEnabled(false);
}

// The grid needs no reload, as an entry changes only the boxes. EDIT goes off together with the
// emptied ID, so an edit cannot start before a row click has supplied one.
void frmCard::cmdCancel_Click() {
    txtCardID->clear();
    txtCardName->clear();
    txtCardName->setEnabled(false);
    fraStatus->setEnabled(false);
    SetButtons(true, false, false, false);
}
