// The temporary-receipt window's screen: the receipt header with the batch options, the payor,
// the line fields with the discount options, the two line grids and the tender, in two columns.

#include "entry/common/screen/ScreenParts.h"
#include "entry/pr/frmTemporaryReceipt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using entry::screen::Box;
using entry::screen::Caption;
using entry::screen::Dots;
using entry::screen::Grid;
using entry::screen::LineGrid;

namespace {

// Qt makes auto-exclusive radio buttons rivals when they share a parent, so the parent passed here
// decides the group. The two batch options and the four discount options get different parents,
// and choosing a discount therefore leaves the batch alone.
QRadioButton* Option(const QString& text, QWidget* parent, const char* name) {
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

// The new button belongs to its parent but has no place on the screen until the caller adds it to
// a layout. An ampersand in the text marks the Alt key, so "E&dit Line" answers to Alt+D.
QPushButton* Button(const QString& text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The format is fixed, month first, whatever the machine's locale: 3 July 2024 reads 07/03/2024.
// MM must stay in capitals, since Qt reads mm as minutes. No date is set here, so the widget's own
// default stands until a caller sets one.
QDateEdit* DateBox(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

// Creates the widgets and stores them in the members that the validate, look-up and save methods
// use, so it must run before any of those and once per window. Parents and layouts own what is
// made here. Nothing is connected and no list is filled, so setting a starting value below
// triggers no handler.
void frmTemporaryReceipt::BuildScreen() {
    setWindowTitle(QStringLiteral("Temporary Receipt Entry"));
    // The screen scrolls inside the window when the main window is smaller than it.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // Lets the page follow the viewport's size. Without it the page would keep its own size, and
    // the stretch factors below would have no spare room to share out when the window grows.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    frame->addWidget(scroll);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->setSpacing(2);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    // Stretch 1 gives the two columns the spare height, while the message bar added under them at
    // the end keeps its natural height.
    outer->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The left column takes the spare width. The right one, at stretch 0, stays near the width its
    // boxes ask for.
    columns->addLayout(left, 1);
    columns->addLayout(right, 0);

    // Header: the PR number, the batch, the payment code and the payor.
    auto* header = new QGroupBox(page);
    auto* h = Grid(header);
    txtRefNum = Box(header, "txtRefNum", 130);
    // Read-only stops typing but not setText, which is how txtRefNum_GotFocus, txtRefNum_Validate
    // and the save put a number here.
    txtRefNum->setReadOnly(true);
    // The limit also cuts text set from code: a number of 12 characters would lose its last two
    // without a message. A longer series needs this raised first.
    txtRefNum->setMaxLength(10);
    // Tab passes the box by, but a click can still give it the focus.
    txtRefNum->setFocusPolicy(Qt::ClickFocus);
    // font() returns a copy, so the bold setting has no effect until the copy is handed back with
    // setFont.
    QFont big = txtRefNum->font();
    big.setBold(true);
    txtRefNum->setFont(big);
    txtRefNum->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; color: red; }"));
    // This plain holder gives the batch options a parent of their own and lets them share one grid
    // cell. Neither option is checked here, so the starting batch has to be set elsewhere.
    auto* batch = new QWidget(header);
    auto* bl = new QHBoxLayout(batch);
    bl->setContentsMargins(0, 0, 0, 0);
    optBatch1 = Option(QStringLiteral("1"), batch, "optBatch1");
    optBatch2 = Option(QStringLiteral("2"), batch, "optBatch2");
    bl->addWidget(new QLabel(QStringLiteral("Batch"), batch));
    bl->addWidget(optBatch1);
    bl->addWidget(optBatch2);
    cboPaymentCode = new QComboBox(header);
    cboPaymentCode->setObjectName(QStringLiteral("cboPaymentCode"));
    cboPaymentCode->setMinimumWidth(190);
    txtIDNum = Box(header, "txtIDNum", 120);
    // Caption is given the box it labels, so the box has to be created first. The same order is
    // kept for the other captions.
    lblAdmission = Caption(QStringLiteral("Admission No."), header, txtIDNum);
    lblAdmission->setObjectName(QStringLiteral("lblAdmission"));
    // Stays editable because txtAccountNum_Validate accepts a name as well as a number: text that
    // is not numeric starts a company search, except INDIVIDUAL, which passes as it stands.
    txtAccountNum = Box(header, "txtAccountNum", 110);
    txtPatientName = Box(header, "txtPatientName");
    txtAccountName = Box(header, "txtAccountName");
    // SaveRequest takes the receipt's company from this box when the account is not a personal
    // one, so the name must come from a look-up and not from typing.
    txtAccountName->setReadOnly(true);
    txtAccountName->setFocusPolicy(Qt::ClickFocus);
    txtCreditLimit = Box(header, "txtCreditLimit", 110);
    txtCreditLimit->setReadOnly(true);
    txtCreditLimit->setFocusPolicy(Qt::ClickFocus);
    txtTotalHospbill = Box(header, "txtTotalHospbill", 120);
    // The amount is put here by code: validating the account number sets 0 for a company payment,
    // and otherwise may show the patient's hospital bill.
    txtTotalHospbill->setReadOnly(true);
    h->addWidget(Caption(QStringLiteral("PR Number"), header, txtRefNum), 0, 0);
    h->addWidget(txtRefNum, 0, 1);
    // The header grid is four columns wide, caption and box twice over. The batch holder covers
    // columns 2 and 3, and the payor name further down covers columns 1 to 3.
    h->addWidget(batch, 0, 2, 1, 2);
    h->addWidget(Caption(QStringLiteral("Payment Code"), header, cboPaymentCode), 1, 0);
    h->addWidget(cboPaymentCode, 1, 1);
    h->addWidget(lblAdmission, 2, 0);
    h->addWidget(txtIDNum, 2, 1);
    h->addWidget(Caption(QStringLiteral("Acct  No."), header, txtAccountNum), 2, 2);
    h->addWidget(txtAccountNum, 2, 3);
    h->addWidget(Caption(QStringLiteral("PAYOR"), header, txtPatientName), 3, 0);
    h->addWidget(txtPatientName, 3, 1, 1, 3);
    h->addWidget(Caption(QStringLiteral("Comp."), header, txtAccountName), 4, 0);
    h->addWidget(txtAccountName, 4, 1);
    h->addWidget(Caption(QStringLiteral("Credit Limit"), header, txtCreditLimit), 4, 2);
    h->addWidget(txtCreditLimit, 4, 3);
    h->addWidget(Caption(QStringLiteral("Total Hospital Bills"), header, txtTotalHospbill), 5, 0);
    h->addWidget(txtTotalHospbill, 5, 1);
    left->addWidget(header);

    // The line fields.
    auto* line = new QGroupBox(page);
    auto* g = Grid(line);
    txtChargeSlip = Box(line, "txtChargeSlip", 130);
    lblChargeSlip = Caption(QStringLiteral("Charge Slip"), line, txtChargeSlip);
    lblChargeSlip->setObjectName(QStringLiteral("lblChargeSlip"));
    cmdChargeSlip = Dots(line, "cmdChargeSlip");
    txtTransCode = Box(line, "txtTransCode", 80);
    cmdTransactionCode = Dots(line, "cmdTransactionCode");
    txtItemCode = Box(line, "txtItemCode", 110);
    cmdItemCode = Dots(line, "cmdItemCode");
    txtAccountCode = Box(line, "txtAccountCode", 80);
    // The account code and its button start disabled together. Tab skips a disabled box, so its
    // place in the tab order below counts only once it is enabled.
    txtAccountCode->setEnabled(false);
    cmdAccountCode = Dots(line, "cmdAccountCode");
    cmdAccountCode->setEnabled(false);
    txtParticulars = Box(line, "txtParticulars");
    txtGrossAmount = Box(line, "txtGrossAmount", 120);
    txtNetAmount = Box(line, "txtNetAmount", 120);
    // Left out of the Tab path but not read-only, so a cashier can still click into it and type.
    txtNetAmount->setFocusPolicy(Qt::ClickFocus);
    // A press on one of these buttons leaves the focus where it was, so opening a list does not
    // count as leaving the box being filled.
    for (QPushButton* b : {cmdChargeSlip, cmdTransactionCode, cmdItemCode, cmdAccountCode})
        b->setFocusPolicy(Qt::NoFocus);
    // Puts a box and its button into one grid cell. Adding them to the inner layout moves them
    // from the group box to the new holder, so their direct parent changes here. The trailing
    // stretch keeps the button against its box when the cell is wider than both.
    auto pair = [line](QLineEdit* box, QPushButton* dots) {
        auto* w = new QWidget(line);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(box);
        l->addWidget(dots);
        l->addStretch();
        return w;
    };
    g->addWidget(lblChargeSlip, 0, 0);
    g->addWidget(pair(txtChargeSlip, cmdChargeSlip), 0, 1);
    g->addWidget(Caption(QStringLiteral("Trans. Code"), line, txtTransCode), 0, 2);
    g->addWidget(pair(txtTransCode, cmdTransactionCode), 0, 3);
    g->addWidget(Caption(QStringLiteral("Item Code"), line, txtItemCode), 1, 0);
    g->addWidget(pair(txtItemCode, cmdItemCode), 1, 1);
    g->addWidget(Caption(QStringLiteral("Account Code"), line, txtAccountCode), 1, 2);
    g->addWidget(pair(txtAccountCode, cmdAccountCode), 1, 3);
    g->addWidget(Caption(QStringLiteral("Particulars"), line, txtParticulars), 2, 0);
    g->addWidget(txtParticulars, 2, 1, 1, 3);
    g->addWidget(Caption(QStringLiteral("Item Amount"), line, txtGrossAmount), 3, 0);
    g->addWidget(txtGrossAmount, 3, 1);
    g->addWidget(Caption(QStringLiteral("Sub Total"), line, txtNetAmount), 3, 2);
    g->addWidget(txtNetAmount, 3, 3);

    // Being the parent of the discount options, type, percent and total, this frame can hide or
    // disable them in one call.
    fraDiscounts = new QGroupBox(QStringLiteral("Discounts"), line);
    fraDiscounts->setObjectName(QStringLiteral("fraDiscounts"));
    auto* d = Grid(fraDiscounts);
    optQFS = Option(QStringLiteral("&QFS"), fraDiscounts, "optQFS");
    optSenior = Option(QStringLiteral("&Senior Citizen"), fraDiscounts, "optSenior");
    optGeneral = Option(QStringLiteral("&General"), fraDiscounts, "optGeneral");
    optNone = Option(QStringLiteral("&None"), fraDiscounts, "optNone");
    // Exclusive options cannot be cleared by a click, so starting with None checked means one
    // discount option is chosen from the beginning.
    optNone->setChecked(true);
    cboClass = new QComboBox(fraDiscounts);
    cboClass->setObjectName(QStringLiteral("cboClass"));
    cboClass->setMinimumWidth(180);
    txtPercent = Box(fraDiscounts, "txtPercent", 70);
    txtTotalDiscount = Box(fraDiscounts, "txtTotalDiscount", 110);
    auto* options = new QHBoxLayout;
    for (QRadioButton* o : {optQFS, optSenior, optGeneral, optNone}) options->addWidget(o);
    d->addLayout(options, 0, 0, 1, 4);
    d->addWidget(Caption(QStringLiteral("Type"), fraDiscounts, cboClass), 1, 0);
    d->addWidget(cboClass, 1, 1, 1, 3);
    d->addWidget(Caption(QStringLiteral("&Percent"), fraDiscounts, txtPercent), 2, 0);
    d->addWidget(txtPercent, 2, 1);
    d->addWidget(Caption(QStringLiteral("Total Discount"), fraDiscounts, txtTotalDiscount), 2, 2);
    d->addWidget(txtTotalDiscount, 2, 3);
    g->addWidget(fraDiscounts, 4, 0, 1, 4);
    left->addWidget(line);

    // The lines: charge slips and their items.
    SSTab1 = new QTabWidget(page);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* slips = new QWidget(SSTab1);
    auto* sl = new QVBoxLayout(slips);
    sl->setContentsMargins(2, 2, 2, 2);
    grdSlips = LineGrid(slips, "grdSlips");
    // The grid takes the tab's spare height and the button row beneath keeps its own.
    sl->addWidget(grdSlips, 1);
    auto* buttons = new QHBoxLayout;
    cmdNext = Button(QStringLiteral("&Next >>"), slips, "cmdNext");
    cmdEdit = Button(QStringLiteral("E&dit Line"), slips, "cmdEdit");
    cmdRemove = Button(QStringLiteral("Remove &Line"), slips, "cmdRemove");
    txtTotalAmount = Box(slips, "txtTotalAmount", 140);
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdRemove);
    // The stretch holds the line buttons at the left and pushes the total to the right edge.
    buttons->addStretch();
    buttons->addWidget(Caption(QStringLiteral("Total Amount Of Charges"), slips, txtTotalAmount));
    buttons->addWidget(txtTotalAmount);
    sl->addLayout(buttons);
    // The first tab added becomes the current one, so the window opens on the charge slips. The
    // order of the addTab calls also fixes the indexes: 0 for the slips, 1 for the detail.
    SSTab1->addTab(slips, QStringLiteral("Charge Slips"));
    auto* detail = new QWidget(SSTab1);
    auto* dl = new QVBoxLayout(detail);
    dl->setContentsMargins(2, 2, 2, 2);
    grdPentry = LineGrid(detail, "grdPentry");
    dl->addWidget(grdPentry, 1);
    cmdRemoveDetail = Button(QStringLiteral("Remove &Line"), detail, "cmdRemoveDetail");
    // Without the alignment the button would be stretched across the whole width of the tab.
    dl->addWidget(cmdRemoveDetail, 0, Qt::AlignLeft);
    SSTab1->addTab(detail, QStringLiteral("Detail"));
    // The tabs are the left column's stretching part: a taller window shows more lines, while the
    // header and line fields stay as they are.
    left->addWidget(SSTab1, 1);

    // Right column: the shift header and the tender.
    auto* shift = new QGroupBox(page);
    auto* s = Grid(shift);
    txtCollector = Box(shift, "txtCollector");
    txtCollectionDate = Box(shift, "txtCollectionDate", 110);
    txtShift = Box(shift, "txtShift", 110);
    txtPrincipalOR = Box(shift, "txtPrincipalOR", 110);
    txtRemitDate = Box(shift, "txtRemitDate", 110);
    for (QLineEdit* b : {txtCollector, txtCollectionDate, txtShift, txtPrincipalOR, txtRemitDate}) b->setReadOnly(true);
    // These two are disabled on top of being read-only, so they cannot take the focus. The user,
    // date and shift boxes still can, which lets their text be selected and copied.
    txtPrincipalOR->setEnabled(false);
    txtRemitDate->setEnabled(false);
    s->addWidget(Caption(QStringLiteral("User"), shift, txtCollector), 0, 0);
    s->addWidget(txtCollector, 0, 1);
    s->addWidget(Caption(QStringLiteral("Collection Date"), shift, txtCollectionDate), 1, 0);
    s->addWidget(txtCollectionDate, 1, 1);
    s->addWidget(Caption(QStringLiteral("Shift"), shift, txtShift), 2, 0);
    s->addWidget(txtShift, 2, 1);
    s->addWidget(Caption(QStringLiteral("Principal OR"), shift, txtPrincipalOR), 3, 0);
    s->addWidget(txtPrincipalOR, 3, 1);
    s->addWidget(Caption(QStringLiteral("Remittance Date"), shift, txtRemitDate), 4, 0);
    s->addWidget(txtRemitDate, 4, 1);
    right->addWidget(shift);

    auto* payment = new QGroupBox(QStringLiteral("Mode Of Payment"), page);
    auto* pv = new QVBoxLayout(payment);
    auto* cash = new QGroupBox(QStringLiteral("Cash"), payment);
    // The frame is held in a local variable, so code outside this method can reach it by object
    // name. Such look-ups are case-sensitive: fraCash here, but FraCheck and FraCreditCard for the
    // two frames below.
    cash->setObjectName(QStringLiteral("fraCash"));
    auto* c = Grid(cash);
    txtCashAmount = Box(cash, "txtCashAmount", 140);
    txtCashTendered = Box(cash, "txtCashTendered", 140);
    txtChange = Box(cash, "txtChange", 140);
    // Change is shown, not entered: typing is blocked and Tab passes it by, while code can still
    // set the text.
    txtChange->setReadOnly(true);
    txtChange->setFocusPolicy(Qt::ClickFocus);
    c->addWidget(Caption(QStringLiteral("Cash Amount"), cash, txtCashAmount), 0, 0);
    c->addWidget(txtCashAmount, 0, 1);
    c->addWidget(Caption(QStringLiteral("Cash Tendered"), cash, txtCashTendered), 1, 0);
    c->addWidget(txtCashTendered, 1, 1);
    c->addWidget(Caption(QStringLiteral("Change"), cash, txtChange), 2, 0);
    c->addWidget(txtChange, 2, 1);
    pv->addWidget(cash);
    auto* check = new QGroupBox(QStringLiteral("Check"), payment);
    check->setObjectName(QStringLiteral("FraCheck"));
    auto* k = Grid(check);
    txtDraweeBank = Box(check, "txtDraweeBank");
    txtCheckNum = Box(check, "txtCheckNum", 140);
    dtpCheckDate = DateBox(check, "dtpCheckDate");
    txtCheckAmount = Box(check, "txtCheckAmount", 140);
    k->addWidget(Caption(QStringLiteral("Drawee Bank"), check, txtDraweeBank), 0, 0);
    k->addWidget(txtDraweeBank, 0, 1);
    k->addWidget(Caption(QStringLiteral("Check No."), check, txtCheckNum), 1, 0);
    k->addWidget(txtCheckNum, 1, 1);
    k->addWidget(Caption(QStringLiteral("Check Date"), check, dtpCheckDate), 2, 0);
    k->addWidget(dtpCheckDate, 2, 1);
    k->addWidget(Caption(QStringLiteral("Check Amount"), check, txtCheckAmount), 3, 0);
    k->addWidget(txtCheckAmount, 3, 1);
    pv->addWidget(check);
    auto* card = new QGroupBox(QStringLiteral("Credit Card"), payment);
    card->setObjectName(QStringLiteral("FraCreditCard"));
    auto* r = Grid(card);
    // The card list is created empty, so it has to be filled before a card can be chosen.
    cboCard = new QComboBox(card);
    cboCard->setObjectName(QStringLiteral("cboCard"));
    txtApproval = Box(card, "txtApproval", 140);
    dtpCardDate = DateBox(card, "dtpCardDate");
    txtCardAmount = Box(card, "txtCardAmount", 140);
    r->addWidget(Caption(QStringLiteral(" Card"), card, cboCard), 0, 0);
    r->addWidget(cboCard, 0, 1);
    r->addWidget(Caption(QStringLiteral(" Approval #"), card, txtApproval), 1, 0);
    r->addWidget(txtApproval, 1, 1);
    r->addWidget(Caption(QStringLiteral(" Date"), card, dtpCardDate), 2, 0);
    r->addWidget(dtpCardDate, 2, 1);
    r->addWidget(Caption(QStringLiteral(" Card Amount"), card, txtCardAmount), 3, 0);
    r->addWidget(txtCardAmount, 3, 1);
    pv->addWidget(card);
    auto* total = new QHBoxLayout;
    txtTotalPayment = Box(payment, "txtTotalPayment", 140);
    txtTotalPayment->setReadOnly(true);
    total->addWidget(Caption(QStringLiteral("Total Payment"), payment, txtTotalPayment));
    total->addWidget(txtTotalPayment);
    pv->addLayout(total);
    right->addWidget(payment);
    auto* actions = new QHBoxLayout;
    cmdSave = Button(QStringLiteral("&Save"), page, "cmdSave");
    cmdReset = Button(QStringLiteral("&Reset"), page, "cmdReset");
    actions->addWidget(cmdSave);
    actions->addWidget(cmdReset);
    right->addLayout(actions);
    // Takes up the height left under the buttons, so the right column stays packed at the top.
    right->addStretch();

    sbarMessage = new QStatusBar(page);
    sbarMessage->setObjectName(QStringLiteral("sbarMessage"));
    // The bar sits inside the scrolled page and not at the window's corner, where a size grip
    // would belong.
    sbarMessage->setSizeGripEnabled(false);
    outer->addWidget(sbarMessage);

    // The tab order of the window.
    const QList<QWidget*> order = {
        cboPaymentCode, txtIDNum,      txtAccountNum,   txtPatientName, txtChargeSlip, txtTransCode,
        txtItemCode,    txtParticulars, txtGrossAmount, cboClass,       txtPercent,    txtTotalDiscount,
        cmdNext,        txtCashAmount,  txtCashTendered, cmdSave,       cmdReset,      txtDraweeBank,
        txtCheckNum,    dtpCheckDate,   txtCheckAmount,  cboCard,       txtApproval,   dtpCardDate,
        txtCardAmount,  txtAccountCode, cmdEdit,         cmdRemove};
    // Each call places one widget after the one before it, so the 28 entries need 27 calls, run in
    // list order. This comes last because the widgets must exist and sit in the same window. The
    // chain favours cash: Tab goes from Cash Tendered to Save and Reset, and reaches the check and
    // card boxes after them.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
}
