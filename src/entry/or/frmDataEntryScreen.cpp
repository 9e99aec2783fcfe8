// The OR window's screen: its controls, laid out in two columns so that everything shows
// without overlap at the main window's default size.

#include "common/XPButton.h"
#include "entry/common/OrColumnMaps.h"
#include "entry/common/screen/ScreenParts.h"
#include "entry/or/frmDataEntry.h"
#include "platform/ui/CenterFormTop.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using entry::screen::Box;
using entry::screen::Caption;
using entry::screen::Dots;
using entry::screen::Grid;
using entry::screen::LineGrid;

// Creates the window's controls once, parents them so that Qt deletes them with the window, and
// keeps the ones other methods use in members. The left column runs from the receipt header
// through line entry and the line grids to the total and buttons; the right one holds tender,
// temporary receipts and the key legend, with the status bar below both. The two line models must
// exist beforehand, because the grids are attached to them here. cmdSave_Click and SaveRequest
// later read these same boxes, radio buttons and models, so what stands on the screen is what gets
// saved.
void frmDataEntry::BuildScreen() {
    setWindowTitle(QStringLiteral("OR Data Entry"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->setSpacing(2);
    // Made without a parent because the window already has its layout in outer, and a widget takes
    // just one. Adding it to outer hands over ownership; the two column layouts below get their
    // parent the same way.
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    outer->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    // Stretch 1 against 0: extra width goes to the left column with its grids, while the right
    // column keeps the width its contents ask for.
    columns->addLayout(left, 1);
    columns->addLayout(right, 0);

    // Receipt header.
    auto* header = new QGroupBox(this);
    auto* h = Grid(header);
    txtRefNum = Box(header, "txtRefNum", 130);
    lblORNum = Caption(QStringLiteral("OR Number"), header, txtRefNum);
    lblORNum->setObjectName(QStringLiteral("lblORNum"));
    // A copy of the box's font, so making it bold changes nothing on screen until it is set back.
    // The same copy is used again for txtTotalPayment, which keeps the receipt number and the
    // total in one style.
    QFont big = txtRefNum->font();
    big.setBold(true);
    txtRefNum->setFont(big);
    // Radio buttons exclude one another within the same parent widget. These three therefore need
    // a parent of their own, or choosing a batch would clear the choice made here. None is checked
    // at this point; SaveRequest tests Quenbar, then Vat, and labels anything else NV, so no
    // choice at all is also sent as NV.
    fraNV = new QGroupBox(header);
    fraNV->setObjectName(QStringLiteral("fraNV"));
    auto* nv = new QHBoxLayout(fraNV);
    nv->setContentsMargins(4, 0, 4, 0);
    optVat = new QRadioButton(QStringLiteral("Vat"), fraNV);
    optNonVat = new QRadioButton(QStringLiteral("Non-Vat"), fraNV);
    optQuenbar = new QRadioButton(QStringLiteral("Quenbar"), fraNV);
    optVat->setObjectName(QStringLiteral("optVat"));
    optNonVat->setObjectName(QStringLiteral("optNonVat"));
    optQuenbar->setObjectName(QStringLiteral("optQuenbar"));
    nv->addWidget(optVat);
    nv->addWidget(optNonVat);
    nv->addWidget(optQuenbar);
    // A plain widget as parent makes the two batch buttons a group of their own, apart from the
    // three in fraNV.
    auto* batch = new QWidget(header);
    auto* bl = new QHBoxLayout(batch);
    bl->setContentsMargins(0, 0, 0, 0);
    optBatch1 = new QRadioButton(QStringLiteral("1"), batch);
    optBatch2 = new QRadioButton(QStringLiteral("2"), batch);
    optBatch1->setObjectName(QStringLiteral("optBatch1"));
    optBatch2->setObjectName(QStringLiteral("optBatch2"));
    bl->addWidget(new QLabel(QStringLiteral("Batch"), batch));
    bl->addWidget(optBatch1);
    bl->addWidget(optBatch2);

    cboPaymentCode = new QComboBox(header);
    cboPaymentCode->setObjectName(QStringLiteral("cboPaymentCode"));
    cboPaymentCode->setMinimumWidth(170);
    txtIDNum = Box(header, "txtIDNum", 120);
    lblAdmission = Caption(QStringLiteral("Admission No."), header, txtIDNum);
    lblAdmission->setObjectName(QStringLiteral("lblAdmission"));
    txtAccountNum = Box(header, "txtAccountNum", 110);
    txtAccountNum->setMinimumWidth(90);
    lblAccountNum = Caption(QStringLiteral("Acct  No."), header, txtAccountNum);
    lblAccountNum->setObjectName(QStringLiteral("lblAccountNum"));
    txtPatientName = Box(header, "txtPatientName");
    txtAccountName = Box(header, "txtAccountName");
    txtTotalHospbill = Box(header, "txtTotalHospbill", 120);
    txtCreditLimit = Box(header, "txtCreditLimit", 110);
    txtCreditLimit->setMinimumWidth(90);

    // The header grid has four columns: captions in 0 and 2, fields in 1 and 3. The last two
    // numbers of a longer call are the row and column spans, so txtPatientName at 3, 1, 1, 3 fills
    // columns 1 to 3 of row 3.
    h->addWidget(lblORNum, 0, 0);
    h->addWidget(txtRefNum, 0, 1);
    h->addWidget(batch, 0, 2, 1, 2);
    h->addWidget(fraNV, 1, 2, 1, 2);
    h->addWidget(Caption(QStringLiteral("Payment Code"), header, cboPaymentCode), 1, 0);
    h->addWidget(cboPaymentCode, 1, 1);
    h->addWidget(lblAdmission, 2, 0);
    h->addWidget(txtIDNum, 2, 1);
    h->addWidget(lblAccountNum, 2, 2);
    h->addWidget(txtAccountNum, 2, 3);
    h->addWidget(Caption(QStringLiteral("PAYOR"), header, txtPatientName), 3, 0);
    h->addWidget(txtPatientName, 3, 1, 1, 3);
    h->addWidget(Caption(QStringLiteral("Comp."), header, txtAccountName), 4, 0);
    h->addWidget(txtAccountName, 4, 1, 1, 3);
    h->addWidget(Caption(QStringLiteral("Total Hospital Bills"), header, txtTotalHospbill), 5, 0);
    h->addWidget(txtTotalHospbill, 5, 1);
    h->addWidget(Caption(QStringLiteral("Credit Limit"), header, txtCreditLimit), 5, 2);
    h->addWidget(txtCreditLimit, 5, 3);
    // The two field columns share spare width equally, and the caption columns stay as wide as
    // their text.
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);

    // The shift fields: shown, not typed.
    auto* shift = new QGroupBox(this);
    auto* sl = new QVBoxLayout(shift);
    sl->setContentsMargins(6, 2, 6, 4);
    sl->setSpacing(0);
    txtCollector = Box(shift, "txtCollector");
    txtCollectionDate = Box(shift, "txtCollectionDate");
    txtShift = Box(shift, "txtShift");
    txtPrincipalOR = Box(shift, "txtPrincipalOR");
    txtRemitDate = Box(shift, "txtRemitDate");
    // The table copies the pointers, so the boxes have to be created before it. Its order is the
    // order from top to bottom, each caption standing above its box.
    const std::pair<const char*, QLineEdit*> shiftFields[] = {
        {"User", txtCollector}, {"Collection Date", txtCollectionDate}, {"Shift", txtShift},
        {"Principal OR", txtPrincipalOR}, {"Remittance Date", txtRemitDate}};
    for (const auto& [caption, b] : shiftFields) {
        // Read-only with click focus: the text can still be selected and copied with the mouse,
        // but Tab passes these boxes by on its way through the entry fields.
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setMinimumWidth(128);
        sl->addWidget(Caption(QLatin1String(caption), shift, b));
        sl->addWidget(b);
    }
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(header, 1);
    top->addWidget(shift, 0);
    left->addLayout(top);

    // Line entry.
    auto* line = new QGroupBox(this);
    auto* g = Grid(line);
    txtChargeSlip = Box(line, "txtChargeSlip", 120);
    lblChargeSlip = Caption(QStringLiteral("Charge Slip"), line, txtChargeSlip);
    lblChargeSlip->setObjectName(QStringLiteral("lblChargeSlip"));
    cmdChargeSlip = Dots(line, "cmdChargeSlip");
    txtTransCode = Box(line, "txtTransCode", 70);
    cmdTransactionCode = Dots(line, "cmdTransactionCode");
    txtParticulars = Box(line, "txtParticulars");
    // The width is given in twips, 1440 to the inch: 1215 twips come to 81 pixels at 96 dots per
    // inch.
    txtItemCode = Box(line, "txtItemCode", ui::TwipsToPixels(1215));
    cmdItemCode = Dots(line, "cmdItemCode");
    txtQty = Box(line, "txtQty", 40);
    txtAccountCode = Box(line, "txtAccountCode", 70);
    cmdAccountCode = Dots(line, "cmdAccountCode");
    txtGrossAmount = Box(line, "txtGrossAmount", 110);
    txtTotalDiscount = Box(line, "txtTotalDiscount", 100);
    txtNetAmount = Box(line, "txtNetAmount", 100);
    txtWTax = Box(line, "txtWTax", 80);
    for (QLineEdit* b : {txtGrossAmount, txtTotalDiscount, txtNetAmount, txtWTax})
        b->setAlignment(Qt::AlignRight);

    // Puts a box and its look-up button into one widget, so that the pair fills a single grid
    // cell. Adding them to the inner layout moves both from line to the new widget, so afterwards
    // their parent is that widget and no longer the group box.
    auto pair = [line](QLineEdit* box, QPushButton* dots) {
        auto* w = new QWidget(line);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(box);
        l->addWidget(dots);
        return w;
    };
    auto* itemPair = pair(txtItemCode, cmdItemCode);
    // The quantity box joins the item code's pair as a third control in the same cell. The cast
    // relies on pair giving its widget a QHBoxLayout; if the layout type there changes, this line
    // has to change with it.
    static_cast<QHBoxLayout*>(itemPair->layout())->addWidget(txtQty);
    g->addWidget(lblChargeSlip, 0, 0);
    g->addWidget(pair(txtChargeSlip, cmdChargeSlip), 0, 1);
    g->addWidget(Caption(QStringLiteral("Trans. Code"), line, txtTransCode), 0, 2);
    g->addWidget(pair(txtTransCode, cmdTransactionCode), 0, 3);
    g->addWidget(Caption(QStringLiteral("Item Code/Qty"), line, txtItemCode), 0, 4);
    g->addWidget(itemPair, 0, 5);
    g->addWidget(Caption(QStringLiteral("Particulars"), line, txtParticulars), 1, 0);
    g->addWidget(txtParticulars, 1, 1, 1, 3);
    g->addWidget(Caption(QStringLiteral("Account Code"), line, txtAccountCode), 1, 4);
    g->addWidget(pair(txtAccountCode, cmdAccountCode), 1, 5);
    g->addWidget(Caption(QStringLiteral("Item Amount"), line, txtGrossAmount), 2, 0);
    g->addWidget(txtGrossAmount, 2, 1);
    g->addWidget(Caption(QStringLiteral("Total Discount"), line, txtTotalDiscount), 2, 2);
    g->addWidget(txtTotalDiscount, 2, 3);
    g->addWidget(Caption(QStringLiteral("Sub Total"), line, txtNetAmount), 2, 4);
    g->addWidget(txtNetAmount, 2, 5);

    // The discount choices have this box as their parent and so exclude one another without
    // touching the radio buttons of the header. None starts checked, which gives the group a
    // definite choice from the beginning.
    fraDiscounts = new QGroupBox(QStringLiteral("Discounts"), line);
    fraDiscounts->setObjectName(QStringLiteral("fraDiscounts"));
    auto* d = new QHBoxLayout(fraDiscounts);
    d->setContentsMargins(4, 0, 4, 2);
    optNone = new QRadioButton(QStringLiteral("&None"), fraDiscounts);
    optNone->setChecked(true);
    optGeneral = new QRadioButton(QStringLiteral("&General"), fraDiscounts);
    optSenior = new QRadioButton(QStringLiteral("&Senior Citizen"), fraDiscounts);
    optQFS = new QRadioButton(QStringLiteral("&QFS"), fraDiscounts);
    cboClass = new QComboBox(fraDiscounts);
    cboClass->setObjectName(QStringLiteral("cboClass"));
    cboClass->setMinimumWidth(120);
    txtPercent = Box(fraDiscounts, "txtPercent", 50);
    for (QWidget* w : {static_cast<QWidget*>(optNone), static_cast<QWidget*>(optGeneral),
                       static_cast<QWidget*>(optSenior), static_cast<QWidget*>(optQFS)})
        d->addWidget(w);
    d->addWidget(Caption(QStringLiteral("Type"), fraDiscounts, cboClass));
    d->addWidget(cboClass, 1);
    d->addWidget(Caption(QStringLiteral("&Percent"), fraDiscounts, txtPercent));
    d->addWidget(txtPercent);

    g->addWidget(fraDiscounts, 3, 0, 1, 6);
    // The withholding tax gets a row layout of its own, because in the grid's columns its box
    // would be stretched like the others. The stretch at the end takes the spare width and keeps
    // the box next to its caption.
    auto* wtax = new QHBoxLayout;
    wtax->setSpacing(6);
    wtax->addWidget(Caption(QStringLiteral("Withholding Tax"), line, txtWTax));
    wtax->addWidget(txtWTax);
    wtax->addStretch(1);
    g->addLayout(wtax, 4, 0, 1, 4);
    cmdNext = new QPushButton(QStringLiteral("&Next >>"), line);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    g->addWidget(cmdNext, 4, 5, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    left->addWidget(line);

    // The line grids.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* slipsTab = new QWidget(SSTab1);
    auto* st = new QGridLayout(slipsTab);
    st->setContentsMargins(4, 4, 4, 4);
    grdSlips = LineGrid(slipsTab, "grdSlips");
    txtTotalAmount = Box(slipsTab, "txtTotalAmount", 130);
    txtTotalAmount->setAlignment(Qt::AlignRight);
    cmdEdit = new QPushButton(QStringLiteral("E&dit Line"), slipsTab);
    // Alt+L is also the key of the Detail tab's remove button. The two do not compete, as a button
    // on a hidden tab page does not answer its shortcut: the key acts on the tab that is showing.
    cmdRemove = new QPushButton(QStringLiteral("Remove &Line"), slipsTab);
    st->addWidget(grdSlips, 0, 0, 1, 5);
    st->addWidget(cmdEdit, 1, 0);
    st->addWidget(cmdRemove, 1, 1);
    st->addWidget(Caption(QStringLiteral("Total Amount Of Charges"), slipsTab, txtTotalAmount), 1, 3,
                  Qt::AlignRight);
    st->addWidget(txtTotalAmount, 1, 4);
    // Column 2 holds nothing but the stretch. It pushes the two buttons to the left and the total
    // with its caption to the right, under the grid that spans all five columns.
    st->setColumnStretch(2, 1);
    SSTab1->addTab(slipsTab, QStringLiteral("Charge Slips"));

    auto* detailTab = new QWidget(SSTab1);
    auto* dt = new QGridLayout(detailTab);
    dt->setContentsMargins(4, 4, 4, 4);
    grdPentry = LineGrid(detailTab, "grdPentry");
    cmdRemoveDetail = new QPushButton(QStringLiteral("Remove &Line"), detailTab);
    frmPerItemDiscount = new QGroupBox(QStringLiteral("Per Item Discount Entry"), detailTab);
    auto* pid = new QHBoxLayout(frmPerItemDiscount);
    pid->setContentsMargins(4, 0, 4, 2);
    txtPerItemDiscount = Box(frmPerItemDiscount, "txtPerItemDiscount", 60);
    pid->addWidget(Caption(QStringLiteral("Discount %"), frmPerItemDiscount, txtPerItemDiscount));
    pid->addWidget(txtPerItemDiscount);
    // Hidden explicitly, so showing the window or the tab does not bring it up; it appears when
    // code makes it visible. While hidden it takes no room in the row.
    frmPerItemDiscount->setVisible(false);
    auto* legend = new QLabel(QStringLiteral("Legend:"), detailTab);
    auto* sample = new QLabel(detailTab);
    sample->setFixedSize(18, 12);
    // Without this the label would not paint its own background, and the colour sample of the
    // legend would stay invisible. The palette is changed in a copy and set back, since palette()
    // does not hand out one that can be edited.
    sample->setAutoFillBackground(true);
    QPalette sp = sample->palette();
    sp.setColor(QPalette::Window, QColor(255, 255, 192));
    sample->setPalette(sp);
    dt->addWidget(grdPentry, 0, 0, 1, 6);
    dt->addWidget(cmdRemoveDetail, 1, 0);
    dt->addWidget(frmPerItemDiscount, 1, 1);
    dt->addWidget(legend, 1, 3, Qt::AlignRight);
    dt->addWidget(sample, 1, 4);
    dt->addWidget(new QLabel(QStringLiteral("MDRP Price"), detailTab), 1, 5);
    dt->setColumnStretch(2, 1);
    SSTab1->addTab(detailTab, QStringLiteral("Detail"));
    // The one item in the left column with a stretch, so all extra height of the window goes to
    // the line grids and the rows above and below keep theirs.
    left->addWidget(SSTab1, 1);

    // The views do not take ownership: the models stay with the window's own pointers and must
    // already be there, or the grids would show nothing. cmdSave_Click takes its lines from these
    // same models, so a line added to or removed from them changes both the grid and the next
    // save.
    grdSlips->setModel(paymentLines_.get());
    grdPentry->setModel(itemLines_.get());

    // Total payment and the two buttons.
    auto* pay = new QWidget(this);
    auto* pl = new QGridLayout(pay);
    pl->setContentsMargins(4, 0, 4, 0);
    txtTotalPayment = Box(pay, "txtTotalPayment");
    txtTotalPayment->setAlignment(Qt::AlignRight);
    txtTotalPayment->setFont(big);
    cmdSave = new QPushButton(QStringLiteral("&Save"), pay);
    cmdReset = new QPushButton(QStringLiteral("&Reset"), pay);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    txtTotalPayment->setMaximumWidth(150);
    // The empty first column takes the spare width, so the total and the two buttons sit at the
    // right edge.
    pl->setColumnStretch(0, 1);
    pl->addWidget(Caption(QStringLiteral("Total Payment"), pay, txtTotalPayment), 0, 1);
    pl->addWidget(txtTotalPayment, 0, 2);
    pl->addWidget(cmdSave, 0, 3);
    pl->addWidget(cmdReset, 0, 4);
    left->addWidget(pay);

    // Tender.
    auto* mode = new QGroupBox(QStringLiteral("Mode Of Payment"), this);
    auto* ml = new QVBoxLayout(mode);
    ml->setContentsMargins(4, 2, 4, 4);
    ml->setSpacing(2);
    FraCheck = new QGroupBox(QStringLiteral("Check"), mode);
    auto* ck = Grid(FraCheck);
    txtDraweeBank = Box(FraCheck, "txtDraweeBank");
    txtCheckNum = Box(FraCheck, "txtCheckNum");
    dtpCheckDate = new QDateEdit(FraCheck);
    dtpCheckDate->setObjectName(QStringLiteral("dtpCheckDate"));
    // The format rules typing as well as display: month first, so 03/04/2020 is the fourth of
    // March. The card date below uses the same one, which keeps the two from being read
    // differently.
    dtpCheckDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpCheckDate->setCalendarPopup(true);
    txtCheckAmount = Box(FraCheck, "txtCheckAmount");
    ck->addWidget(Caption(QStringLiteral("Drawee Bank"), FraCheck, txtDraweeBank), 0, 0);
    ck->addWidget(txtDraweeBank, 0, 1);
    ck->addWidget(Caption(QStringLiteral("Check No."), FraCheck, txtCheckNum), 0, 2);
    ck->addWidget(txtCheckNum, 0, 3);
    ck->addWidget(Caption(QStringLiteral("Check Date"), FraCheck, dtpCheckDate), 1, 0);
    ck->addWidget(dtpCheckDate, 1, 1);
    ck->addWidget(Caption(QStringLiteral("Check Amount"), FraCheck, txtCheckAmount), 1, 2);
    ck->addWidget(txtCheckAmount, 1, 3);
    FraCreditCard = new QGroupBox(QStringLiteral("Credit Card"), mode);
    auto* cc = Grid(FraCreditCard);
    cboCard = new QComboBox(FraCreditCard);
    cboCard->setObjectName(QStringLiteral("cboCard"));
    txtApproval = Box(FraCreditCard, "txtApproval");
    dtpCardDate = new QDateEdit(FraCreditCard);
    dtpCardDate->setObjectName(QStringLiteral("dtpCardDate"));
    dtpCardDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpCardDate->setCalendarPopup(true);
    txtCardAmount = Box(FraCreditCard, "txtCardAmount");
    cc->addWidget(Caption(QStringLiteral(" Card"), FraCreditCard, cboCard), 0, 0);
    cc->addWidget(cboCard, 0, 1);
    cc->addWidget(Caption(QStringLiteral(" Approval #"), FraCreditCard, txtApproval), 0, 2);
    cc->addWidget(txtApproval, 0, 3);
    cc->addWidget(Caption(QStringLiteral(" Date"), FraCreditCard, dtpCardDate), 1, 0);
    cc->addWidget(dtpCardDate, 1, 1);
    cc->addWidget(Caption(QStringLiteral(" Card Amount"), FraCreditCard, txtCardAmount), 1, 2);
    cc->addWidget(txtCardAmount, 1, 3);
    fraCash = new QGroupBox(QStringLiteral("Cash"), mode);
    fraCash->setObjectName(QStringLiteral("fraCash"));
    auto* ca = Grid(fraCash);
    txtCashAmount = Box(fraCash, "txtCashAmount");
    txtCashTendered = Box(fraCash, "txtCashTendered");
    txtChange = Box(fraCash, "txtChange");
    cboBank = new QComboBox(fraCash);
    cboBank->setObjectName(QStringLiteral("cboBank"));
    lblBank = Caption(QStringLiteral("Deposit to"), fraCash, cboBank);
    ca->addWidget(Caption(QStringLiteral("Cash Amount"), fraCash, txtCashAmount), 0, 0);
    ca->addWidget(txtCashAmount, 0, 1);
    ca->addWidget(Caption(QStringLiteral("Cash Tendered"), fraCash, txtCashTendered), 0, 2);
    ca->addWidget(txtCashTendered, 0, 3);
    ca->addWidget(Caption(QStringLiteral("Change"), fraCash, txtChange), 1, 0);
    ca->addWidget(txtChange, 1, 1);
    ca->addWidget(lblBank, 1, 2);
    ca->addWidget(cboBank, 1, 3);
    for (QLineEdit* b : {txtCheckAmount, txtCardAmount, txtCashAmount, txtCashTendered, txtChange})
        b->setAlignment(Qt::AlignRight);
    // The caps on this row of boxes and on the combo and date boxes after it keep the tender
    // frames narrow. The right column is as wide as its contents ask, so a wider field here would
    // take room from the line grids.
    for (QLineEdit* b : {txtDraweeBank, txtCheckNum, txtCheckAmount, txtApproval, txtCardAmount,
                         txtCashAmount, txtCashTendered, txtChange})
        b->setMaximumWidth(105);
    // The casts are needed because a braced list in a loop must hold a single type, and combo
    // boxes and date boxes share QWidget as their base.
    for (QWidget* b : {static_cast<QWidget*>(cboCard), static_cast<QWidget*>(cboBank),
                       static_cast<QWidget*>(dtpCheckDate), static_cast<QWidget*>(dtpCardDate)})
        b->setMaximumWidth(105);
    for (QGridLayout* lay : {ck, cc, ca}) {
        lay->setColumnStretch(1, 1);
        lay->setColumnStretch(3, 1);
    }
    ml->addWidget(FraCheck);
    ml->addWidget(FraCreditCard);
    ml->addWidget(fraCash);
    right->addWidget(mode);

    // Temporary receipts applied.
    auto* tr = new QGroupBox(QStringLiteral("TR #"), this);
    auto* tl = Grid(tr);
    txtSearch = Box(tr, "txtSearch");
    cmdSearch = new QPushButton(QStringLiteral("Add"), tr);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // Starts with no rows. SaveRequest reads the applied temporary receipts out of this table, so
    // its cells are data for the save and not just display; a change of its columns has to be
    // matched there.
    grdTR = new QTableWidget(0, 2, tr);
    grdTR->setObjectName(QStringLiteral("grdTR"));
    grdTR->horizontalHeader()->setVisible(false);
    grdTR->verticalHeader()->setVisible(false);
    grdTR->horizontalHeader()->setStretchLastSection(true);
    // The cells cannot be edited in place, which keeps the user from altering by typing what the
    // save will read.
    grdTR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTR->setMaximumHeight(50);
    txtTRAmount = Box(tr, "txtTRAmount");
    txtTRAmount->setAlignment(Qt::AlignRight);
    tl->addWidget(txtSearch, 0, 0);
    tl->addWidget(cmdSearch, 0, 1);
    tl->addWidget(grdTR, 1, 0, 1, 2);
    tl->addWidget(Caption(QStringLiteral("Total"), tr, txtTRAmount), 2, 0, Qt::AlignRight);
    tl->addWidget(txtTRAmount, 2, 1);
    right->addWidget(tr);

    // The key legend: caps that only show the keys.
    auto* keys = new QGroupBox(QStringLiteral("Shortcut Keys"), this);
    auto* kl = new QGridLayout(keys);
    kl->setContentsMargins(6, 2, 6, 4);
    kl->setHorizontalSpacing(6);
    kl->setVerticalSpacing(2);
    // Makes a cap of fixed size that takes no focus, so clicking one leaves the cursor in the
    // field being typed in.
    auto cap = [keys](const QString& key) {
        auto* b = new XPButton(key, keys);
        b->setFixedSize(34, 20);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    XPButton6 = cap(QStringLiteral("F1"));
    XPButton1 = cap(QStringLiteral("F2"));
    XPButton2 = cap(QStringLiteral("F3"));
    // The indexes of this array do not follow the keys: 1 is F4, 0 is F5 and 2 is F6. Code that
    // reaches a cap by index has to go by this mapping.
    XPButton5[1] = cap(QStringLiteral("F4"));
    XPButton5[0] = cap(QStringLiteral("F5"));
    XPButton5[2] = cap(QStringLiteral("F6"));
    XPButton4 = cap(QStringLiteral("F9"));
    XPButton3 = cap(QStringLiteral("F12"));
    // These two captions are kept in members, unlike the others of the legend, so code elsewhere
    // in the window can reach them.
    lblF6 = new QLabel(QStringLiteral("DEBIT CARD INQUIRY"), keys);
    lblF9 = new QLabel(QStringLiteral("Switch OR Sequence"), keys);
    const std::pair<XPButton*, QLabel*> entries[] = {
        {XPButton6, new QLabel(QStringLiteral("List of Assesment"), keys)},
        {XPButton1, new QLabel(QStringLiteral("SAVE"), keys)},
        {XPButton2, new QLabel(QStringLiteral("CALCULATOR"), keys)},
        {XPButton5[1], new QLabel(QStringLiteral("PRICE INQUIRY"), keys)},
        {XPButton5[0], new QLabel(QStringLiteral("VIEW COMPANY"), keys)},
        {XPButton5[2], lblF6},
        {XPButton4, lblF9},
        {XPButton3, new QLabel(QStringLiteral("EXIT"), keys)},
    };
    // Two entries to a row, each taking a cap column and a text column. For F6, i is 5: row 5 / 2
    // = 2, cap in column 2, text in column 3. The 8 must match the number of entries, and they
    // fill rows 0 to 3; a ninth would land in row 4, where the line about other keys stands.
    for (int i = 0; i < 8; ++i) {
        kl->addWidget(entries[i].first, i / 2, (i % 2) * 2);
        kl->addWidget(entries[i].second, i / 2, (i % 2) * 2 + 1);
    }
    kl->addWidget(new QLabel(QStringLiteral("Other Keys:"), keys), 4, 0, 1, 4);
    kl->addWidget(new QLabel(QStringLiteral("   Press ALT + [the underlined letter]"), keys), 5, 0, 1, 4);
    // Replaces the spacing of 2 set earlier; the last value holds for the whole grid, including
    // rows already added.
    kl->setVerticalSpacing(1);
    right->addWidget(keys);
    // Takes up the height left over, so the boxes of the right column stay together at the top
    // instead of spreading out.
    right->addStretch(1);

    sbarMessage = new QStatusBar(this);
    sbarMessage->setObjectName(QStringLiteral("sbarMessage"));
    sbarMessage->setSizeGripEnabled(false);
    // Added to the outer layout and not to a column, so it runs the full width below both. The
    // outer layout's bottom margin of 0 lets it sit on the window's edge.
    outer->addWidget(sbarMessage);

    // Tab order: the header, the line entry, the lines, the temporary receipts, the tender,
    // save and reset.
    QWidget* order[] = {txtRefNum, cboPaymentCode, txtIDNum, txtAccountNum, txtPatientName,
                        txtAccountName, txtChargeSlip, cmdChargeSlip, txtTransCode, cmdTransactionCode,
                        txtParticulars, txtItemCode, cmdItemCode, txtQty, txtAccountCode, cmdAccountCode,
                        txtGrossAmount, txtTotalDiscount, optNone, optGeneral, optSenior, optQFS, cboClass,
                        txtPercent, txtNetAmount, txtWTax, cmdNext, txtTotalAmount, txtSearch, cmdSearch,
                        cboCard, txtApproval, dtpCardDate, txtCardAmount, txtDraweeBank, txtCheckNum,
                        dtpCheckDate, txtCheckAmount, txtCashAmount, txtCashTendered, txtChange, cmdSave,
                        cmdReset};
    // Each call places one control directly after the one before it, so the chain has to be built
    // from front to back: first cboPaymentCode after txtRefNum, then txtIDNum after
    // cboPaymentCode. It comes last because every control listed must exist and belong to this
    // window. The card fields come before the check fields here, although the check frame stands
    // above on the screen.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // The look-up buttons are reached by the mouse, not by Tab or Enter.
    for (QPushButton* b : {cmdChargeSlip, cmdTransactionCode, cmdItemCode, cmdAccountCode})
        b->setFocusPolicy(Qt::ClickFocus);
}
