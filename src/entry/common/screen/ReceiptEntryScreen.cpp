// The receipt-entry screen, laid out in two columns so that everything shows without overlap
// at the main window's default size: on the left the header and shift, the line entry, the
// line grids and the total with Save and Reset; on the right the tender, the temporary
// receipts applied and the key legend.

#include "entry/common/screen/ReceiptEntryScreen.h"

#include "common/XPButton.h"
#include "entry/common/view/EntryControllers.h"
#include "entry/common/save/ReceiptSave.h"
#include "entry/common/screen/ScreenParts.h"
#include "entry/common/screen/SlipField.h"
#include "platform/ui/DateBoxKeys.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace entry::screen {

namespace {

// The object name is the key by which ApplyBoxRules finds a box for the profile's lists; this
// holds for the builders below as well. A name changed on one side alone makes the rule pass over
// the box without a message.
QRadioButton* Option(const QString& text, QWidget* parent, const char* name) {
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

QPushButton* Button(const QString& text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QDateEdit* DateBox(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    ui::DateBoxKeys::install(d);  // one Tab stop, not one per part
    return d;
}

// A null `name` leaves the frame without an object name, so the profile's lists cannot reach it.
QGroupBox* Frame(const QString& title, QWidget* parent, const char* name) {
    auto* f = new QGroupBox(title, parent);
    if (name) f->setObjectName(QLatin1String(name));
    return f;
}

// Caption and field pairs, two to a row, the fields taking the room; a null field is left out.
// The captions, in order.
QList<QLabel*> TwoPerRow(QWidget* frame, const std::vector<std::pair<QString, QWidget*>>& fields) {
    QGridLayout* grid = Grid(frame);
    QList<QLabel*> captions;
    int at = 0;
    for (const auto& [caption, field] : fields) {
        // A skipped field does not advance `at`, so the fields after it close up and leave no hole
        // in the grid.
        if (!field) continue;
        QLabel* label = Caption(caption, frame, field);
        // An even `at` fills columns 0 and 1 of its row, an odd one columns 2 and 3: the third
        // field kept (at 2) goes to row 1, columns 0 and 1, and the fourth (at 3) beside it in
        // columns 2 and 3.
        grid->addWidget(label, at / 2, (at % 2) * 2);
        grid->addWidget(field, at / 2, (at % 2) * 2 + 1);
        captions << label;
        ++at;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return captions;
}

// A box with its "..." button (and whatever else follows it) on one row.
QWidget* WithDots(QWidget* parent, std::initializer_list<QWidget*> parts) {
    // The layout makes the parts children of this row widget, so hiding or disabling the row does
    // the same to its parts. Look-ups by object name still find them, since findChild searches the
    // whole tree below the page.
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    // A null part is passed over, as the quantity box is where the profile has none.
    for (QWidget* p : parts)
        if (p) l->addWidget(p);
    return w;
}

}  // namespace

void ReceiptEntryScreen::BuildEntryScreen(QWidget* host, PaymentLineModel& lines, ItemLineModel& items) {
    // The grids are made by the other overload, so it must run first. A view does not take
    // ownership of its model: `lines` and `items` stay the caller's.
    BuildEntryScreen(host);
    grdSlips->setModel(&lines);
    grdPentry->setModel(&items);
}

// Builds both columns group by group, then applies the profile's rules to the finished page. The
// left column has stretch 1 and takes the spare width; the right one has 0 and keeps its natural
// width. The widget members are set here, so methods that use them without a null check, such as
// SaveCheckInputOfScreen and ApplySaveCheckResult, must not be called before it.
void ReceiptEntryScreen::BuildEntryScreen(QWidget* host) {
    host->setWindowTitle(profile_.title);
    QWidget* page = host;
    if (profile_.scrolls) {
        // The page becomes an inner widget of the scroll area, so what is built below, the status
        // bar too, scrolls with it. Without scrolling the page is the host itself.
        auto* frame = new QVBoxLayout(host);
        frame->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(host);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroller is no field: the window's first focus and Tab go to the entry's boxes.
        scroll->setFocusPolicy(Qt::NoFocus);
        frame->addWidget(scroll);
        page = new QWidget(scroll);
        scroll->setWidget(page);
    }
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->setSpacing(2);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    outer->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    columns->addLayout(left, 1);
    columns->addLayout(right, 0);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(BuildHeader(page), 1);
    top->addWidget(BuildShiftHeader(page), 0);
    left->addLayout(top);
    left->addWidget(BuildLineEntry(page));
    left->addWidget(BuildLines(page), 1);
    left->addWidget(BuildTotalAndActions(page));

    right->addWidget(BuildTender(page));
    // These two groups exist on request of the profile. Where the first is left out, Widget hands
    // on the members of its boxes as they are, and callers take null to mean that the screen has
    // no such field.
    if (profile_.temporaryReceipts) right->addWidget(BuildTemporaryReceipts(page));
    if (profile_.keyLegend) right->addWidget(BuildKeyLegend(page));
    right->addStretch(1);

    sbarMessage = new QStatusBar(page);
    sbarMessage->setObjectName(QStringLiteral("sbarMessage"));
    sbarMessage->setSizeGripEnabled(false);
    outer->addWidget(sbarMessage);

    // Has to come last: the boxes are found by object name among the page's children, so one built
    // after this call would miss its rules and its place in the tab order.
    ApplyBoxRules(page);
}

QWidget* ReceiptEntryScreen::BuildHeader(QWidget* page) {
    auto* header = new QGroupBox(page);
    auto* h = Grid(header);
    txtRefNum = Box(header, "txtRefNum", 130);
    lblORNum = Caption(profile_.numberCaption, header, txtRefNum);
    lblORNum->setObjectName(QStringLiteral("lblORNum"));
    QFont big = txtRefNum->font();
    big.setBold(true);
    txtRefNum->setFont(big);
    if (profile_.numberLocked) {
        // The box is laid out for ten characters, but nothing is typed into it: its number is
        // formed from the series' counter, and one of eight digits with its letter
        // (PR10000000A, eleven characters) is shown whole, never cut to ten.
        txtRefNum->setReadOnly(true);
        // Tab passes the number by, yet a click still puts the focus in it, so the text can be
        // selected and copied.
        txtRefNum->setFocusPolicy(Qt::ClickFocus);
        txtRefNum->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; color: red; }"));
    }
    h->addWidget(lblORNum, 0, 0);
    h->addWidget(txtRefNum, 0, 1);

    if (profile_.batchOptions) {
        // Radio buttons with the same parent exclude one another, so the batch pair and the series
        // options each have a container of their own: choosing Vat must not clear Batch 1.
        auto* batch = new QWidget(header);
        auto* bl = new QHBoxLayout(batch);
        bl->setContentsMargins(0, 0, 0, 0);
        optBatch1 = Option(QStringLiteral("1"), batch, "optBatch1");
        optBatch2 = Option(QStringLiteral("2"), batch, "optBatch2");
        bl->addWidget(new QLabel(QStringLiteral("Batch"), batch));
        bl->addWidget(optBatch1);
        bl->addWidget(optBatch2);
        bl->addStretch(1);
        h->addWidget(batch, 0, 2, 1, 2);
    }
    if (profile_.seriesOptions) {
        fraNV = Frame(QString(), header, "fraNV");
        auto* nv = new QHBoxLayout(fraNV);
        nv->setContentsMargins(4, 0, 4, 0);
        optVat = Option(QStringLiteral("Vat"), fraNV, "optVat");
        optNonVat = Option(QStringLiteral("Non-Vat"), fraNV, "optNonVat");
        optQuenbar = Option(QStringLiteral("Quenbar"), fraNV, "optQuenbar");
        nv->addWidget(optVat);
        nv->addWidget(optNonVat);
        nv->addWidget(optQuenbar);
        h->addWidget(fraNV, 1, 2, 1, 2);
    }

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
    // What the cashier types or pastes stops at what the payor lines print; a name the window
    // fills in from file is left whole (a box's own limit would cut it without a word).
    QObject::connect(txtPatientName, &QLineEdit::textEdited, txtPatientName, [box = txtPatientName](const QString& text) {
        // Runs on textEdited, which setText does not raise, so the trimming below does not call
        // this handler again.
        if (text.size() <= entry::kPayorMaxLength) return;
        // setText moves the caret to the end, so its place is taken first. A letter typed in the
        // middle of a full name leaves the caret behind that letter while the name loses its last
        // one; a paste that runs past the limit leaves the caret at the limit.
        const int caret = std::min<int>(box->cursorPosition(), entry::kPayorMaxLength);
        box->setText(text.left(entry::kPayorMaxLength));
        box->setCursorPosition(caret);
    });
    txtAccountName = Box(header, "txtAccountName");
    txtTotalHospbill = Box(header, "txtTotalHospbill", 120);
    txtCreditLimit = Box(header, "txtCreditLimit", 110);
    txtCreditLimit->setMinimumWidth(90);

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
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    return header;
}

QWidget* ReceiptEntryScreen::BuildShiftHeader(QWidget* page) {
    // The shift fields: shown, not typed.
    auto* shift = new QGroupBox(page);
    auto* sl = new QVBoxLayout(shift);
    sl->setContentsMargins(6, 2, 6, 4);
    sl->setSpacing(0);
    txtCollector = Box(shift, "txtCollector");
    txtCollectionDate = Box(shift, "txtCollectionDate");
    txtShift = Box(shift, "txtShift");
    // The principal OR and the remittance date join this list before the loop below, so they get
    // the same read-only state, click focus and width as the first three.
    std::vector<std::pair<const char*, QLineEdit*>> fields = {
        {"User", txtCollector}, {"Collection Date", txtCollectionDate}, {"Shift", txtShift}};
    if (profile_.principalOrHeader) {
        txtPrincipalOR = Box(shift, "txtPrincipalOR");
        txtRemitDate = Box(shift, "txtRemitDate");
        fields.emplace_back("Principal OR", txtPrincipalOR);
        fields.emplace_back("Remittance Date", txtRemitDate);
    }
    // Wide enough for the longest shift, "10:00 PM - 6:00 AM", with the box's margins.
    const int wide = txtShift->fontMetrics().horizontalAdvance(QStringLiteral("10:00 PM - 6:00 AM")) + 16;
    for (const auto& [caption, b] : fields) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::ClickFocus);
        // 128 pixels is the floor. Where the sample shift text measures 100, `wide` is 116 and the
        // box still gets 128; where it measures 130, `wide` is 146 and that is taken.
        b->setMinimumWidth(std::max(128, wide));
        sl->addWidget(Caption(QLatin1String(caption), shift, b));
        sl->addWidget(b);
    }
    return shift;
}

QWidget* ReceiptEntryScreen::BuildLineEntry(QWidget* page) {
    auto* line = new QGroupBox(page);
    auto* g = Grid(line);
    txtChargeSlip = Box(line, "txtChargeSlip", 120);
    WatchSlipFieldLeaving(txtChargeSlip);
    lblChargeSlip = Caption(QStringLiteral("Charge Slip"), line, txtChargeSlip);
    lblChargeSlip->setObjectName(QStringLiteral("lblChargeSlip"));
    cmdChargeSlip = Dots(line, "cmdChargeSlip");
    txtTransCode = Box(line, "txtTransCode", 70);
    cmdTransactionCode = Dots(line, "cmdTransactionCode");
    txtParticulars = Box(line, "txtParticulars");
    txtItemCode = Box(line, "txtItemCode", ui::TwipsToPixels(1215));
    cmdItemCode = Dots(line, "cmdItemCode");
    // Without a quantity the member is not set here; WithDots and Widget then rely on it being
    // null to treat the box as absent.
    if (profile_.quantity) txtQty = Box(line, "txtQty", 40);
    txtAccountCode = Box(line, "txtAccountCode", 70);
    cmdAccountCode = Dots(line, "cmdAccountCode");
    txtGrossAmount = Box(line, "txtGrossAmount", 110);
    txtTotalDiscount = Box(line, "txtTotalDiscount", 100);
    txtNetAmount = Box(line, "txtNetAmount", 100);
    for (QLineEdit* b : {txtGrossAmount, txtTotalDiscount, txtNetAmount}) b->setAlignment(Qt::AlignRight);
    // The look-up buttons are reached by the mouse, not by Tab or Enter.
    for (QPushButton* b : {cmdChargeSlip, cmdTransactionCode, cmdItemCode, cmdAccountCode})
        b->setFocusPolicy(Qt::ClickFocus);

    g->addWidget(lblChargeSlip, 0, 0);
    g->addWidget(WithDots(line, {txtChargeSlip, cmdChargeSlip}), 0, 1);
    g->addWidget(Caption(QStringLiteral("Trans. Code"), line, txtTransCode), 0, 2);
    g->addWidget(WithDots(line, {txtTransCode, cmdTransactionCode}), 0, 3);
    g->addWidget(Caption(profile_.quantity ? QStringLiteral("Item Code/Qty") : QStringLiteral("Item Code"), line,
                         txtItemCode),
                 0, 4);
    g->addWidget(WithDots(line, {txtItemCode, cmdItemCode, txtQty}), 0, 5);
    g->addWidget(Caption(QStringLiteral("Particulars"), line, txtParticulars), 1, 0);
    g->addWidget(txtParticulars, 1, 1, 1, 3);
    auto* accountCaption = Caption(QStringLiteral("Account Code"), line, txtAccountCode);
    auto* accountCode = WithDots(line, {txtAccountCode, cmdAccountCode});
    g->addWidget(accountCaption, 1, 4);
    g->addWidget(accountCode, 1, 5);
    // In both cases the account-code box is still built, so Has and Text keep working on it.
    // Disabled greys the box and its button in place; Hidden takes away the caption and the whole
    // row widget, and with it both parts.
    if (profile_.accountCode == AccountCodeShown::Disabled) {
        txtAccountCode->setEnabled(false);
        cmdAccountCode->setEnabled(false);
    } else if (profile_.accountCode == AccountCodeShown::Hidden) {
        accountCaption->setVisible(false);
        accountCode->setVisible(false);
    }
    g->addWidget(Caption(QStringLiteral("Item Amount"), line, txtGrossAmount), 2, 0);
    g->addWidget(txtGrossAmount, 2, 1);
    g->addWidget(Caption(QStringLiteral("Total Discount"), line, txtTotalDiscount), 2, 2);
    g->addWidget(txtTotalDiscount, 2, 3);
    g->addWidget(Caption(QStringLiteral("Sub Total"), line, txtNetAmount), 2, 4);
    g->addWidget(txtNetAmount, 2, 5);

    fraDiscounts = Frame(QStringLiteral("Discounts"), line, "fraDiscounts");
    auto* d = new QHBoxLayout(fraDiscounts);
    d->setContentsMargins(4, 0, 4, 2);
    // Without the options the frame still holds the class list and the percent, but the four
    // option members are not set, so code that uses them has to check for them.
    if (profile_.discountOptions) {
        // Alt+S saves and Alt+N goes to the next line: the options that begin with those
        // letters take their second letter (a letter two controls shared only moved the focus
        // between them).
        optNone = Option(QStringLiteral("N&one"), fraDiscounts, "optNone");
        // A group of radio buttons starts with none chosen, so one is set here. From then on the
        // four exclude each other through their shared parent, and one of them stays chosen.
        optNone->setChecked(true);
        optGeneral = Option(QStringLiteral("&General"), fraDiscounts, "optGeneral");
        optSenior = Option(QStringLiteral("S&enior Citizen"), fraDiscounts, "optSenior");
        optQFS = Option(QStringLiteral("&QFS"), fraDiscounts, "optQFS");
        for (QRadioButton* o : {optNone, optGeneral, optSenior, optQFS}) d->addWidget(o);
    }
    cboClass = new QComboBox(fraDiscounts);
    cboClass->setObjectName(QStringLiteral("cboClass"));
    cboClass->setMinimumWidth(120);
    txtPercent = Box(fraDiscounts, "txtPercent", 50);
    d->addWidget(Caption(QStringLiteral("Type"), fraDiscounts, cboClass));
    d->addWidget(cboClass, 1);
    d->addWidget(Caption(QStringLiteral("&Percent"), fraDiscounts, txtPercent));
    d->addWidget(txtPercent);
    g->addWidget(fraDiscounts, 3, 0, 1, 6);

    // The tax caption and box lie in row 4, columns 0 to 3, beside the Next button in column 5, so
    // a profile without them changes no other cell.
    if (profile_.withholdingTax) {
        txtWTax = Box(line, "txtWTax", 80);
        txtWTax->setAlignment(Qt::AlignRight);
        auto* wtax = new QHBoxLayout;
        wtax->setSpacing(6);
        wtax->addWidget(Caption(QStringLiteral("Withholding Tax"), line, txtWTax));
        wtax->addWidget(txtWTax);
        wtax->addStretch(1);
        g->addLayout(wtax, 4, 0, 1, 4);
    }
    cmdNext = Button(QStringLiteral("&Next >>"), line, "cmdNext");
    g->addWidget(cmdNext, 4, 5, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    return line;
}

QWidget* ReceiptEntryScreen::BuildLines(QWidget* page) {
    SSTab1 = new QTabWidget(page);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* slipsTab = new QWidget(SSTab1);
    auto* st = new QGridLayout(slipsTab);
    st->setContentsMargins(4, 4, 4, 4);
    // Made without a model here: the overload of BuildEntryScreen that takes the two models
    // attaches them, and after the other one the caller has to do it.
    grdSlips = LineGrid(slipsTab, "grdSlips");
    txtTotalAmount = Box(slipsTab, "txtTotalAmount", 130);
    txtTotalAmount->setAlignment(Qt::AlignRight);
    cmdEdit = Button(QStringLiteral("E&dit Line"), slipsTab, "cmdEdit");
    // Alt+L is given to the remove button of the other tab as well. The two buttons lie on
    // different tabs, so one at most is visible at a time and the key is not ambiguous.
    cmdRemove = Button(QStringLiteral("Remove &Line"), slipsTab, "cmdRemove");
    st->addWidget(grdSlips, 0, 0, 1, 5);
    st->addWidget(cmdEdit, 1, 0);
    st->addWidget(cmdRemove, 1, 1);
    st->addWidget(Caption(QStringLiteral("Total Amount Of Charges"), slipsTab, txtTotalAmount), 1, 3,
                  Qt::AlignRight);
    st->addWidget(txtTotalAmount, 1, 4);
    st->setColumnStretch(2, 1);
    // The order of the addTab calls fixes the numbers ShowLinesTab takes: 0 for the charge slips,
    // 1 for the detail. A tab put in front would shift both.
    SSTab1->addTab(slipsTab, QStringLiteral("Charge Slips"));

    auto* detailTab = new QWidget(SSTab1);
    auto* dt = new QGridLayout(detailTab);
    dt->setContentsMargins(4, 4, 4, 4);
    grdPentry = LineGrid(detailTab, "grdPentry");
    cmdRemoveDetail = Button(QStringLiteral("Remove &Line"), detailTab, "cmdRemoveDetail");
    dt->addWidget(grdPentry, 0, 0, 1, 6);
    dt->addWidget(cmdRemoveDetail, 1, 0);
    // The colour sample and its legend come with the per-item discount frame, so a profile without
    // that discount shows neither.
    if (profile_.perItemDiscount) {
        frmPerItemDiscount = Frame(QStringLiteral("Per Item Discount Entry"), detailTab, "frmPerItemDiscount");
        auto* pid = new QHBoxLayout(frmPerItemDiscount);
        pid->setContentsMargins(4, 0, 4, 2);
        txtPerItemDiscount = Box(frmPerItemDiscount, "txtPerItemDiscount", 60);
        pid->addWidget(Caption(QStringLiteral("Discount %"), frmPerItemDiscount, txtPerItemDiscount));
        pid->addWidget(txtPerItemDiscount);
        // Starts hidden while its box already exists, so whoever opens the per-item entry has to
        // show the frame and not just the box inside it.
        frmPerItemDiscount->setVisible(false);
        dt->addWidget(frmPerItemDiscount, 1, 1);
        auto* sample = new QLabel(detailTab);
        sample->setFixedSize(18, 12);
        // A plain label does not paint its background by itself; without this the palette colour
        // set below would not show.
        sample->setAutoFillBackground(true);
        QPalette sp = sample->palette();
        sp.setColor(QPalette::Window, QColor(255, 255, 192));
        sample->setPalette(sp);
        dt->addWidget(new QLabel(QStringLiteral("Legend:"), detailTab), 1, 3, Qt::AlignRight);
        dt->addWidget(sample, 1, 4);
        dt->addWidget(new QLabel(QStringLiteral("MDRP Price"), detailTab), 1, 5);
    }
    dt->setColumnStretch(2, 1);
    SSTab1->addTab(detailTab, QStringLiteral("Detail"));
    return SSTab1;
}

QWidget* ReceiptEntryScreen::BuildTotalAndActions(QWidget* page) {
    auto* pay = new QWidget(page);
    auto* pl = new QGridLayout(pay);
    pl->setContentsMargins(4, 0, 4, 0);
    txtTotalPayment = Box(pay, "txtTotalPayment");
    txtTotalPayment->setAlignment(Qt::AlignRight);
    QFont big = txtTotalPayment->font();
    big.setBold(true);
    txtTotalPayment->setFont(big);
    txtTotalPayment->setMaximumWidth(150);
    cmdSave = Button(QStringLiteral("&Save"), pay, "cmdSave");
    cmdReset = Button(QStringLiteral("&Reset"), pay, "cmdReset");
    // The empty column 0 takes all the spare width and so pushes the total and the two buttons to
    // the right edge.
    pl->setColumnStretch(0, 1);
    pl->addWidget(Caption(QStringLiteral("Total Payment"), pay, txtTotalPayment), 0, 1);
    pl->addWidget(txtTotalPayment, 0, 2);
    pl->addWidget(cmdSave, 0, 3);
    pl->addWidget(cmdReset, 0, 4);
    return pay;
}

QWidget* ReceiptEntryScreen::BuildTender(QWidget* page) {
    auto* mode = new QGroupBox(QStringLiteral("Mode Of Payment"), page);
    auto* ml = new QVBoxLayout(mode);
    ml->setContentsMargins(4, 2, 4, 4);
    ml->setSpacing(2);
    FraCheck = Frame(QStringLiteral("Check"), mode, "FraCheck");
    txtDraweeBank = Box(FraCheck, "txtDraweeBank");
    txtCheckNum = Box(FraCheck, "txtCheckNum");
    dtpCheckDate = DateBox(FraCheck, "dtpCheckDate");
    txtCheckAmount = Box(FraCheck, "txtCheckAmount");
    TwoPerRow(FraCheck, {{QStringLiteral("Drawee Bank"), txtDraweeBank},
                         {QStringLiteral("Check No."), txtCheckNum},
                         {QStringLiteral("Check Date"), dtpCheckDate},
                         {QStringLiteral("Check Amount"), txtCheckAmount}});
    FraCreditCard = Frame(QStringLiteral("Credit Card"), mode, "FraCreditCard");
    cboCard = new QComboBox(FraCreditCard);
    cboCard->setObjectName(QStringLiteral("cboCard"));
    txtApproval = Box(FraCreditCard, "txtApproval");
    dtpCardDate = DateBox(FraCreditCard, "dtpCardDate");
    txtCardAmount = Box(FraCreditCard, "txtCardAmount");
    TwoPerRow(FraCreditCard, {{QStringLiteral(" Card"), cboCard},
                              {QStringLiteral(" Approval #"), txtApproval},
                              {QStringLiteral(" Date"), dtpCardDate},
                              {QStringLiteral(" Card Amount"), txtCardAmount}});
    fraCash = Frame(QStringLiteral("Cash"), mode, "fraCash");
    txtCashAmount = Box(fraCash, "txtCashAmount");
    txtCashTendered = Box(fraCash, "txtCashTendered");
    txtChange = Box(fraCash, "txtChange");
    if (profile_.bankList) {
        cboBank = new QComboBox(fraCash);
        cboBank->setObjectName(QStringLiteral("cboBank"));
        cboBank->setMaximumWidth(105);
    }
    // The bank list may be null here; TwoPerRow then leaves out the pair, caption included.
    const std::vector<std::pair<QString, QWidget*>> cash = {{QStringLiteral("Cash Amount"), txtCashAmount},
                                                            {QStringLiteral("Cash Tendered"), txtCashTendered},
                                                            {QStringLiteral("Change"), txtChange},
                                                            {QStringLiteral("Deposit to"), cboBank}};
    // The captions come back in the order of `cash`, so index 3 is "Deposit to". With no bank list
    // there are just three, and value(3) gives null instead of failing as an index would. A pair
    // put in front of it would make lblBank point at the wrong caption.
    lblBank = TwoPerRow(fraCash, cash).value(3);
    for (QLineEdit* b : {txtCheckAmount, txtCardAmount, txtCashAmount, txtCashTendered, txtChange})
        b->setAlignment(Qt::AlignRight);
    for (QLineEdit* b : {txtDraweeBank, txtCheckNum, txtCheckAmount, txtApproval, txtCardAmount, txtCashAmount,
                         txtCashTendered, txtChange})
        b->setMaximumWidth(105);
    // The casts give the braced list one element type; a combo box and date boxes side by side
    // would not compile without them.
    for (QWidget* b : {static_cast<QWidget*>(cboCard), static_cast<QWidget*>(dtpCheckDate),
                       static_cast<QWidget*>(dtpCardDate)})
        b->setMaximumWidth(105);
    ml->addWidget(FraCheck);
    ml->addWidget(FraCreditCard);
    ml->addWidget(fraCash);
    return mode;
}

QWidget* ReceiptEntryScreen::BuildTemporaryReceipts(QWidget* page) {
    auto* tr = new QGroupBox(QStringLiteral("TR #"), page);
    auto* tl = Grid(tr);
    txtSearch = Box(tr, "txtSearch");
    cmdSearch = Button(QStringLiteral("Add"), tr, "cmdSearch");
    // Two columns and no rows at the start. The headers are hidden and editing is off, so the
    // cashier cannot type into the cells: rows come in through code.
    grdTR = new QTableWidget(0, 2, tr);
    grdTR->setObjectName(QStringLiteral("grdTR"));
    grdTR->horizontalHeader()->setVisible(false);
    grdTR->verticalHeader()->setVisible(false);
    grdTR->horizontalHeader()->setStretchLastSection(true);
    grdTR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTR->setMaximumHeight(50);
    txtTRAmount = Box(tr, "txtTRAmount");
    txtTRAmount->setAlignment(Qt::AlignRight);
    tl->addWidget(txtSearch, 0, 0);
    tl->addWidget(cmdSearch, 0, 1);
    tl->addWidget(grdTR, 1, 0, 1, 2);
    tl->addWidget(Caption(QStringLiteral("Total"), tr, txtTRAmount), 2, 0, Qt::AlignRight);
    tl->addWidget(txtTRAmount, 2, 1);
    // A click on the frame's caption ("TR #") puts the focus in its number box.
    tr->setFocusPolicy(Qt::ClickFocus);
    // With the proxy set, a focus request to the frame itself also lands in the number box, not on
    // the frame.
    tr->setFocusProxy(txtSearch);
    return tr;
}

QWidget* ReceiptEntryScreen::BuildKeyLegend(QWidget* page) {
    // Caps that only show the keys.
    auto* keys = new QGroupBox(QStringLiteral("Shortcut Keys"), page);
    auto* kl = new QGridLayout(keys);
    kl->setContentsMargins(6, 2, 6, 4);
    kl->setHorizontalSpacing(6);
    kl->setVerticalSpacing(1);
    // With no focus policy a cap is passed over by Tab and leaves the focus where it is when
    // clicked, so the legend never pulls the cashier out of a field.
    auto cap = [keys](const QString& key) {
        auto* b = new XPButton(key, keys);
        b->setFixedSize(34, 20);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    XPButton6 = cap(QStringLiteral("F1"));
    XPButton1 = cap(QStringLiteral("F2"));
    XPButton2 = cap(QStringLiteral("F3"));
    // The indexes of XPButton5 do not follow the key order: F4 is 1, F5 is 0 and F6 is 2. Code
    // that changes one cap must go by this mapping.
    XPButton5[1] = cap(QStringLiteral("F4"));
    XPButton5[0] = cap(QStringLiteral("F5"));
    XPButton5[2] = cap(QStringLiteral("F6"));
    XPButton4 = cap(QStringLiteral("F9"));
    XPButton3 = cap(QStringLiteral("F12"));
    // The F6 and F9 captions are kept in members, so they can still be reached after the build;
    // the other captions belong to the group and have no handle here.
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
    // Two entries to a row, each with a cap and its caption: F6, entry 5, lands in row 2, columns
    // 2 and 3. The eight entries fill rows 0 to 3, which is why the notes below begin at row 4. An
    // entry added above needs the 8 raised and the notes moved down.
    for (int i = 0; i < 8; ++i) {
        kl->addWidget(entries[i].first, i / 2, (i % 2) * 2);
        kl->addWidget(entries[i].second, i / 2, (i % 2) * 2 + 1);
    }
    kl->addWidget(new QLabel(QStringLiteral("Other Keys:"), keys), 4, 0, 1, 4);
    kl->addWidget(new QLabel(QStringLiteral("   Press ALT + [the underlined letter]"), keys), 5, 0, 1, 4);
    return keys;
}

// Applies the profile's three name lists to the built page. A name that matches nothing is passed
// over, so one list can serve screens that lack some of the boxes, and a misspelt name goes
// unnoticed.
void ReceiptEntryScreen::ApplyBoxRules(QWidget* page) {
    for (const QString& name : profile_.shownOnlyBoxes) {
        // Line edits alone are searched for, so the name of a list or a date box has no effect
        // here. Read-only is used and not disabled, so the text can still be clicked and copied.
        if (auto* b = page->findChild<QLineEdit*>(name)) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::ClickFocus);
        }
    }
    for (const QString& name : profile_.closedBoxes)
        if (auto* w = page->findChild<QWidget*>(name)) w->setEnabled(false);
    // Links each box found to the one found before it. A missing name leaves `previous` as it was:
    // for A, missing, C the link made is A to C. Boxes not named in the list keep the place Qt
    // gave them.
    QWidget* previous = nullptr;
    for (const QString& name : profile_.tabOrder) {
        QWidget* w = page->findChild<QWidget*>(name);
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// The single mapping from a field's name to its widget; the text, state and focus methods below go
// through it. Null means that this screen has no such field, and the callers below then do nothing
// or give an empty or false answer. A new EntryField without a case here would also fall through
// to null and be ignored silently.
QWidget* ReceiptEntryScreen::Widget(EntryField f) const {
    switch (f) {
    case EntryField::Number: return txtRefNum;
    case EntryField::PaymentCode: return cboPaymentCode;
    case EntryField::IDNum: return txtIDNum;
    case EntryField::AccountNumLabel: return lblAccountNum;
    case EntryField::AccountNum: return txtAccountNum;
    case EntryField::PatientName: return txtPatientName;
    case EntryField::AccountName: return txtAccountName;
    case EntryField::ChargeSlip: return txtChargeSlip;
    case EntryField::TransCode: return txtTransCode;
    case EntryField::Particulars: return txtParticulars;
    case EntryField::ItemCode: return txtItemCode;
    case EntryField::Qty: return txtQty;
    case EntryField::AccountCode: return txtAccountCode;
    case EntryField::GrossAmount: return txtGrossAmount;
    case EntryField::TotalDiscount: return txtTotalDiscount;
    case EntryField::Discounts: return fraDiscounts;
    case EntryField::DiscountClass: return cboClass;
    case EntryField::Percent: return txtPercent;
    case EntryField::NetAmount: return txtNetAmount;
    case EntryField::WTax: return txtWTax;
    case EntryField::AdmissionLabel: return lblAdmission;
    case EntryField::ChargeSlipLabel: return lblChargeSlip;
    case EntryField::Next: return cmdNext;
    case EntryField::TotalAmount: return txtTotalAmount;
    case EntryField::CheckAmount: return txtCheckAmount;
    case EntryField::CardAmount: return txtCardAmount;
    case EntryField::CashAmount: return txtCashAmount;
    case EntryField::CashTendered: return txtCashTendered;
    case EntryField::Change: return txtChange;
    case EntryField::TRAmount: return txtTRAmount;
    case EntryField::TotalPayment: return txtTotalPayment;
    case EntryField::CreditLimit: return txtCreditLimit;
    case EntryField::HospitalBill: return txtTotalHospbill;
    case EntryField::DraweeBank: return txtDraweeBank;
    case EntryField::CheckNum: return txtCheckNum;
    case EntryField::Approval: return txtApproval;
    case EntryField::TRSearch: return txtSearch;
    case EntryField::SlipButton: return cmdChargeSlip;
    }
    return nullptr;
}

// Goes from a code field to its entry field first, so both kinds of name end in the same Widget
// mapping; the result can be null as well.
QWidget* ReceiptEntryScreen::FieldOf(CodeField f) const { return Widget(FieldOfCode(f)); }

// Hands this screen to the controller's static Apply, so the rules of a set-up live there and not
// in the view.
void ReceiptEntryScreen::ApplyCodeSetup(const PaymentCodeSetup& setup) { PaymentCodeController::Apply(*this, setup); }

// Tells whether the field was built, not whether it shows: a hidden account code still counts as
// present, so ask IsVisible for that.
bool ReceiptEntryScreen::Has(EntryField f) const { return Widget(f) != nullptr; }

// A list gives the text of its current choice. A field that is missing, or a widget without a text
// of its own such as the discounts frame, gives an empty string, so an empty answer does not prove
// an empty box.
QString ReceiptEntryScreen::Text(EntryField f) const {
    QWidget* w = Widget(f);
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
}

// Narrower than Text: line edits and labels are set, while a list or a button is left as it is.
// Setting a box this way raises textChanged, so whatever listens to the box runs; ShowFigure is
// the quiet way.
void ReceiptEntryScreen::SetText(EntryField f, const QString& text) {
    QWidget* w = Widget(f);
    if (auto* box = qobject_cast<QLineEdit*>(w)) box->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
}

void ReceiptEntryScreen::ShowFigure(EntryField f, const QString& text) {
    auto* box = qobject_cast<QLineEdit*>(Widget(f));
    // The same text is not set again, which would move the caret to the end and drop a selection.
    if (!box || box->text() == text) return;
    // Keeps the box's textChanged from its listeners while the figure is shown, so a computed
    // value does not set off the handling meant for a typed one. The block ends with the method.
    const QSignalBlocker quiet(box);
    box->setText(text);
}

// False as well when an enclosing frame is disabled: with the discounts frame closed, the class
// list and the percent report closed whatever their own setting.
bool ReceiptEntryScreen::IsEnabled(EntryField f) const {
    QWidget* w = Widget(f);
    return w && w->isEnabled();
}

// Disabling a frame closes what lies in it. Enabling a box inside a closed frame does not open it
// until the frame is opened too.
void ReceiptEntryScreen::SetEnabled(EntryField f, bool enabled) {
    if (QWidget* w = Widget(f)) w->setEnabled(enabled);
}

// A locked box still takes the focus and shows its text normally; widgets that are not line edits
// are left alone. Unlocking also lifts the read-only state ApplyBoxRules gave a box, though its
// click-only focus stays.
void ReceiptEntryScreen::SetLocked(EntryField f, bool locked) {
    if (auto* box = qobject_cast<QLineEdit*>(Widget(f))) box->setReadOnly(locked);
}

bool ReceiptEntryScreen::IsVisible(EntryField f) const {
    QWidget* w = Widget(f);
    // Asks whether the field would show once its window does, so the answer is usable before the
    // window is first shown. A box on the tab that is not in front counts as not visible: the
    // charges total does so while the detail tab is open.
    return w && w->isVisibleTo(w->window());
}

void ReceiptEntryScreen::SetVisible(EntryField f, bool visible) {
    if (QWidget* w = Widget(f)) w->setVisible(visible);
}

void ReceiptEntryScreen::Focus(EntryField f) {
    // The Tab reason makes a line edit select its whole text, so typing replaces what is there. A
    // disabled field does not take the focus.
    if (QWidget* w = Widget(f)) w->setFocus(Qt::TabFocusReason);
}

// Takes 0 for the charge slips and 1 for the detail, the order in which BuildLines adds them;
// before the screen is built the call does nothing.
void ReceiptEntryScreen::ShowLinesTab(int tab) {
    if (SSTab1) SSTab1->setCurrentIndex(tab);
}

void ReceiptEntryScreen::Message(const QString& text, MessageKind kind) {
    // An alert has its own title and returns early. The other kinds use the message box's default
    // title, and a kind that is not Exclamation gets the information icon.
    if (kind == MessageKind::Alert) {
        ui::MsgBox(text, ui::vbExclamation, QStringLiteral("Message Alert!"));
        return;
    }
    ui::MsgBox(text, kind == MessageKind::Exclamation ? ui::vbExclamation : ui::vbInformation);
}

void ReceiptEntryScreen::StatusHint(const QString& text) {
    // Shown without a time limit, so the hint stays until another message replaces it or it is
    // cleared.
    if (sbarMessage) sbarMessage->showMessage(text);
}

// Takes the texts as they stand, with no parsing or trimming, so the check sees what the cashier
// sees and has to cope with empty or malformed amounts.
SaveCheckInput ReceiptEntryScreen::SaveCheckInputOfScreen() const {
    SaveCheckInput in;
    in.totalAmount = txtTotalAmount->text();
    in.totalPayment = txtTotalPayment->text();
    in.payor = txtPatientName->text();
    in.cashAmount = txtCashAmount->text();
    in.checkAmount = txtCheckAmount->text();
    in.cardAmount = txtCardAmount->text();
    in.cashTendered = txtCashTendered->text();
    // Uses isVisible, not IsVisible's question: the box must really be on display at this moment,
    // so with the window hidden the cash tendered counts as closed.
    in.cashTenderedOpen = txtCashTendered->isVisible() && txtCashTendered->isEnabled();
    in.paymentCodeText = cboPaymentCode->currentText();
    in.refNum = txtRefNum->text();
    in.idNum = txtIDNum->text();
    return in;
}

void ReceiptEntryScreen::ApplySaveCheckResult(const SaveCheckResult& r) {
    // Done before any focus move, so the focus is not left in a box that closes.
    if (r.totalAmountDisabled) txtTotalAmount->setEnabled(false);
    if (r.focus == SaveFocus::PatientName) {
        // The payor box is opened and unlocked first, as a disabled box would refuse the focus and
        // a read-only one would not let the name be typed. The other targets are not forced open:
        // if they cannot take the focus, it stays where it is.
        txtPatientName->setEnabled(true);
        txtPatientName->setReadOnly(false);
        txtPatientName->setFocus();
    } else if (r.focus == SaveFocus::ChargeSlip && txtChargeSlip->isEnabled()) {
        txtChargeSlip->setFocus();
    } else if (r.focus == SaveFocus::CashTendered && txtCashTendered->isEnabled() && txtCashTendered->isVisible()) {
        // The cashier is taken to the box: the field left on the way is not checked.
        const ui::FocusGuard::Paused paused(ui::FocusGuard::installNear(txtCashTendered));
        txtCashTendered->setFocus(Qt::OtherFocusReason);
    } else if (r.focus == SaveFocus::LineAmount) {
        GoToLineWithoutAmount();
    } else if (r.focus == SaveFocus::CashAmount && txtCashAmount->isEnabled() && txtCashAmount->isVisible()) {
        // The payment is what the message is about: what is typed next is the cash (it went
        // into the box left, an account number or a payor's name).
        const ui::FocusGuard::Paused paused(ui::FocusGuard::installNear(txtCashAmount));
        txtCashAmount->setFocus(Qt::OtherFocusReason);
    }
}

// Puts the focus in the Item Amount box of the line entry. It does not look for the line concerned
// or change the grid's choice, so the fields must already hold that line. A box that is missing,
// closed or hidden leaves the focus alone.
void ReceiptEntryScreen::GoToLineWithoutAmount() {
    if (!txtGrossAmount || !txtGrossAmount->isEnabled() || !txtGrossAmount->isVisible()) return;
    // As with the cash boxes above, the guard is paused for the move, so the field being left
    // cannot hold the focus back.
    const ui::FocusGuard::Paused paused(ui::FocusGuard::installNear(txtGrossAmount));
    txtGrossAmount->setFocus(Qt::OtherFocusReason);
}

}  // namespace entry::screen
