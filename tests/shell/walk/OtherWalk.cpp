#include "OtherWalk.h"

#include "entry/walk/KeyPlayer.h"
#include "entry/walk/ShrinkWalk.h"

#include "../../entry/PrintedFolder.h"

#include "common/XPButton.h"
#include "common/ctlGrid.h"
#include "platform/db/Recordset.h"
#include "platform/ui/AltKeys.h"
#include "platform/ui/MsgBox.h"
#include "receipts/ReceiptOnFile.h"
#include "session/Session.h"
#include "shell/frmMainCashier.h"
#include "support/CashierDesk.h"
#include "support/DemoDatabase.h"
#include "platform/suite/clsCurrentUser.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace otherwalk {

namespace {

using Snapshot = std::map<QString, QString>;

// ---- The windows --------------------------------------------------------------------------

// A box of the window and the values the walk types there: one the demo has on file (or takes),
// and a number of the box's kind that nothing on file has. The invalid value and the empty one
// are the same for every box.
struct Input {
    const char* box;
    const char* valid;
    const char* notOnFile;
};

// One key of a guided path: the box clicked first ("" where the focus is), the text typed over
// what the box holds ("" none), then the keys.
struct Guided {
    const char* box;
    const char* text;
    const char* keys;
};

struct Spec {
    const char* name;    // the walk's name of the window
    const char* opener;  // the main window's menu item that opens it
    const char* object;  // the window's object name
    std::vector<Input> inputs;
    // The box a record is loaded by, and the boxes the cashier types for the record loaded:
    // another record loaded shows them as the window opened afresh showed them.
    const char* keyBox = "";
    std::vector<const char*> typed = {};
    // The list: the keys that open it (after a guided path to where it opens), left by Esc.
    std::vector<Guided> list = {};
    // The window's close key (Esc unless named) and the keys of its guided save, with the
    // message that says it saved.
    const char* closeKeys = "Escape";
    std::vector<Guided> save = {};
    const char* saved = nullptr;
    // The messages about another box than the one typed into: their beginning, the box.
    std::vector<std::pair<const char*, const char*>> about = {};
    const char* site = "DEMO";
    // The boxes that move on after a save (a next number): not judged fresh.
    std::vector<const char*> moves = {};
    // The figures the window shows: "" when they add up, else what does not.
    std::function<QString(QWidget*)> figures = {};
    // The window closes the OR window as it opens (and opens it again only after a save): once
    // it is closed the keys go to the main window.
    bool closesOrWindow = false;
    // The box that has the keyboard after the guided save, the window still open ("" any).
    const char* afterSave = "";
};

const QString kInvalid = QStringLiteral("x#9");

// A box's amount ("2,538.00"); nothing when empty or no number.
std::optional<qint64> Cents(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return std::llround(v * 100.0);
}

QString Text(QWidget* w, const char* name) {
    auto* e = w ? w->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
    return e ? e->text() : QString();
}

// Petty cash: the net is the amount entered less the commission and the withholding tax.
QString PettyCashFigures(QWidget* w) {
    const auto gross = Cents(Text(w, "txtAmountEntered"));
    const auto net = Cents(Text(w, "txtNetAmount"));
    if (!gross || !net) return {};
    const qint64 less = Cents(Text(w, "txtCommission")).value_or(0) + Cents(Text(w, "txtWTax")).value_or(0);
    if (*net != *gross - less)
        return QStringLiteral("net %1 shown for %2 less %3").arg(Text(w, "txtNetAmount"), Text(w, "txtAmountEntered")).arg(double(less) / 100, 0, 'f', 2);
    return {};
}

// A credit memo's lines: each line's net is its amount less its discount, and no more is
// returned than was received (the columns found by their headings).
QString CreditMemoFigures(QWidget* w) {
    auto* grid = w ? w->findChild<ctlGrid*>(QStringLiteral("grdCreditMemo")) : nullptr;
    if (!grid) return {};
    std::map<QString, int> col;
    for (int c = 0; c < grid->Cols(); ++c) col[grid->GetText(0, c)] = c;
    for (const char* heading : {"QTY. REC.", "QTY. RET.", "AMOUNT", "DISCOUNT", "NET AMOUNT"})
        if (!col.count(QLatin1String(heading))) return QStringLiteral("no column %1").arg(QLatin1String(heading));
    for (int r = 1; r < grid->Rows(); ++r) {
        const auto at = [&](const char* heading) { return grid->GetText(r, col.at(QLatin1String(heading))); };
        const auto amount = Cents(at("AMOUNT")), discount = Cents(at("DISCOUNT")), net = Cents(at("NET AMOUNT"));
        if (amount && net && *net != *amount - discount.value_or(0))
            return QStringLiteral("line %1: net %2 for %3 less %4").arg(r).arg(at("NET AMOUNT"), at("AMOUNT"), at("DISCOUNT"));
        const auto received = Cents(at("QTY. REC.")), returned = Cents(at("QTY. RET."));
        if (received && returned && *returned > *received)
            return QStringLiteral("line %1: %2 returned of %3 received").arg(r).arg(at("QTY. RET."), at("QTY. REC."));
    }
    return {};
}

const std::vector<Spec>& Specs() {
    static const std::vector<Spec> specs = {
        {"cancellation", "mnuCancel", "frmORDisplay",
         {{"txtORNumber", "OR900003A", "OR900999A"}, {"txtReasonForORCancellation", "WRONG PAYOR", "WRONG PAYOR"}},
         "txtORNumber", {"txtReasonForORCancellation"}, {}, "Escape",
         {{"txtORNumber", "OR900003A", "Return"}, {"txtReasonForORCancellation", "WRONG PAYOR", "alt+o"}},
         "OR has been CANCELLED."},
        {"adjustment", "mnuAdjust", "frmReceiptUpdate",
         {{"txtRefNum", "OR900003A", "OR900999A"}, {"txtRemarks", "WRONG DATE", "WRONG DATE"}},
         // The reason stays for the next receipt, as the window's rules say.
         "txtRefNum"},
        {"individual adjustment", "mnuIndividualAdjustment", "frmORDetailedCancellation",
         {{"txtORNumber", "OR900003A", "OR900999A"}}, "txtORNumber", {"chkSelectAll"}},
        {"item refund", "mnuItem", "frmReceiptAdjustment", {{"txtRefNum", "OR900003A", "OR900999A"}}, "txtRefNum"},
        {"over-deposit refund", "mnuOverDepositRefund", "frmRefund",
         {{"txtRefNum", "OR000901D", "OR000999D"}, {"txtIDNum", "24005", "99999"}, {"txtGrossAmount", "8500", "99999999"}},
         "", {}, {}, "Escape",
         {{"txtRefNum", "{OR}", "Return"}, {"", "", "I"}, {"", "24005", "Return"}, {"", "", "Return"},
          {"txtGrossAmount", "8500", "Return"}, {"", "", "alt+s"}},
         "Over Deposit Refund", {{"Please type the OR Number", "txtRefNum"}}},
        {"card maintenance", "mnuCardTrans", "frmCardCancel",
         {{"txtSearch", "CC000001", "CC999999"}, {"txtReason", "DECLINED", "DECLINED"}}, "txtSearch", {"txtReason"}, {},
         "Escape", {{"txtSearch", "CC000001", "Return"}, {"txtReason", "DECLINED", "alt+n"}},
         "Card transaction has been CANCELLED."},
        {"TR posting", "key:TRPosting", "frmTRPosting", {{"txtPRNumber", "PR0000101", "PR0009999"}}, "txtPRNumber", {}, {}, "Escape", {},
         nullptr, {}, "DEMO", {}, {}, true},
        {"credit memo", "mnuCreditMemo", "frmCreditMemo",
         {{"txtORNumber", "OR900541A", "OR900999A"}, {"txtCollectorID", "1001", "9999"}}, "txtORNumber", {},
          // The receipt's first line: its item picked (Enter to ITEMID, Enter there, Enter in the
         // list), three returned; then the item's list opened by its button and left by Esc.
         {{"optOR", "", ""}, {"txtORNumber", "OR900541A", "Return"}, {"", "", "Return Return Return"}, {"", "3", "Return"}, {"cmdEntry", "", ""}},
         "Escape", {{"txtORNumber", "PH0000462", "Return"}, {"txtCollectorID", "1001", "Return"}, {"", "", "alt+p"}},
         "Credit Memo Advise has been processed.", {{"Please select the cashier on-duty", "txtCollectorID"}}, "DEMO", {},
         CreditMemoFigures},
        {"credit memo deposit", "mnuCreditMemoDeposit", "frmCreditMemoDeposit",
         {{"txtORNumber", "OR900542A", "OR900999A"}, {"txtCollectorID", "1001", "9999"}}, "txtORNumber", {}, {}, "Escape", {},
         nullptr, {{"Please select the cashier on-duty", "txtCollectorID"}}},
        {"doctors refund", "mnuRefundtoDoctors", "frmDoctorsRefund",
         {{"txtPatientID", "24001", "99999"}, {"txtDoctorID", "D001", "D999"}}, "", {}, {}, "alt+q", {}, nullptr, {}, "WENTAF"},
        {"DV codes", "mnuDV", "frmBuildDV", {{"txtSearch", "LIM", "ZZZ"}, {"txtRate", "12.5", "150"}}, "", {}, {}, "alt+c"},
        {"advance deposit", "mnuAdvanceDeposit", "frmAdvanceDeposit",
         {{"txtSearch", "24002", "99999"}, {"txtAmount", "1500.50", "99999999"}}, "", {}, {}, "Escape",
         {{"txtSearch", "24002", "Return"}, {"", "CASH", "Return"}, {"txtAmount", "1500.50", "alt+s"}}, "Data Successfully Saved!"},
        {"petty cash", "mnuPettyCashEntry", "frmPettyCashEntry",
         {{"txtAmountEntered", "500", "99999999"}, {"txtPaymentFor", "OFFICE SUPPLIES", "OFFICE SUPPLIES"}}, "", {}, {}, "Escape",
         {}, nullptr, {}, "DEMO", {}, PettyCashFigures},
        {"loyalty inquiry", "key:Card", "frmLoyaltyCardInquiry", {{"txtCardNo", "000101", "999999"}}, "txtCardNo"},
        {"loyalty company", "mnuLoyaltyCompany", "frmLoyaltyCardCompany", {}},
        {"debit-card inquiry", "mnuDebitCardInquiry", "frmDebitCardInquiry", {{"txtCardNum", "DC-000110", "DC-999999"}}, "txtCardNum"},
        {"receipt inquiry", "mnuReceiptInquiry", "frmReceiptInquiry", {{"txtSearch", "OR900003A", "OR900999A"}}, "txtSearch"},
        {"reprinting", "mnuReprint", "frmReceiptEntry", {{"txtReceipt", "OR900003A", "OR900999A"}}, "txtReceipt", {}, {}, "Escape",
         {{"txtReceipt", "OR900003A", "alt+v"}}, nullptr, {}, "DEMO", {}, {}, false, "txtReceipt"},
        {"card report", "mnuCreditCardReport", "frmCCReport", {{"txtCardID", "VISA", "ZZZZ"}}},
        {"collection report", "mnuDailyCollectionAll", "frmReportDateShift", {{"txtCollectorID", "1001", "9999"}}, "", {}, {}, "Escape",
         {{"", "", "alt+v"}}},
        {"shift dialog", "mnuFileSettings", "frmOptions", {}, "", {}, {}, "Escape", {}, nullptr, {}, "DEMO", {}, {}, true},
        {"user settings", "mnuUserSettings", "frmUserSettings", {}},
    };
    return specs;
}

const Spec* SpecOf(const QString& name) {
    for (const Spec& s : Specs())
        if (name == QLatin1String(s.name)) return &s;
    return nullptr;
}

// ---- What the cashier sees ------------------------------------------------------------------

QString NameOf(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    if (!w->objectName().isEmpty()) return w->objectName();
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text().remove(QLatin1Char('&'));
    return QString::fromLatin1(w->metaObject()->className()) + (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
}

bool IsInput(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCheckBox*>(w);
}

// The shown, enabled boxes of `w` (a combo box's own editor is no box of its own), by name.
QList<QWidget*> Boxes(QWidget* w) {
    QList<QWidget*> out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || !c->isEnabled() || !IsInput(c) || c->focusPolicy() == Qt::NoFocus) continue;
        bool part = false;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p)) part = true;
        if (!part) out << c;
    }
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return NameOf(a) < NameOf(b); });
    return out;
}

// The access keys of `w`'s shown controls (buttons, labels with a box, group boxes), in order.
QString AccessKeys(QWidget* w) {
    QString keys;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible()) continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) caption = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy()) caption = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c)) caption = g->title();
        const int at = caption.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (at < 0) continue;
        const QChar k = caption.at(at + 1).toLower();
        if (k.isLetterOrNumber() && !keys.contains(k)) keys += k;
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The caption a key presses in `w` (the button whose access key it is), "" when none.
QString CaptionOfKey(QWidget* w, QChar key) {
    for (auto* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        const QString caption = b->text();
        const int at = caption.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (at >= 0 && caption.at(at + 1).toLower() == key) return QString(caption).remove(QLatin1Char('&'));
    }
    return {};
}

// A button that closes the window (its ways out, and the ones that do the window's job and
// are done: a report viewed or printed, a choice made).
bool ClosingCaption(QString caption) {
    caption = caption.toLower();
    for (const char* word : {"close", "exit", "cancel", "quit", "ignore", "view", "print", "ok", "proceed"})
        if (caption.contains(QLatin1String(word))) return true;
    return false;
}

// What the cashier sees of the window: every named box's text, choice, tick, date and rows.
Snapshot Snap(QWidget* w, const std::vector<const char*>& skip = {}) {
    Snapshot out;
    if (!w) return out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        if (c->window() != w->window()) continue;  // a list or box of its own over the window
        if (std::any_of(skip.begin(), skip.end(), [&name](const char* s) { return name == QLatin1String(s); })) continue;
        QString state;
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            if (qobject_cast<QAbstractSpinBox*>(c->parentWidget()) || qobject_cast<QComboBox*>(c->parentWidget())) continue;
            state = QStringLiteral("\"%1\"").arg(e->text());
        } else if (auto* b = qobject_cast<QComboBox*>(c)) {
            state = QStringLiteral("\"%1\"").arg(b->currentText());
        } else if (auto* d = qobject_cast<QDateTimeEdit*>(c)) {
            state = d->dateTime().toString(Qt::ISODate);
        } else if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable()) {
            state = b->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
        } else if (auto* t = qobject_cast<QTableWidget*>(c)) {
            QStringList cells;
            for (int r = 0; r < t->rowCount(); ++r)
                for (int k = 0; k < t->columnCount(); ++k)
                    if (QTableWidgetItem* i = t->item(r, k); i && !i->text().isEmpty()) cells << QStringLiteral("%1,%2=%3").arg(r).arg(k).arg(i->text());
            state = QStringLiteral("%1 rows [%2]").arg(t->rowCount()).arg(cells.join(QLatin1Char(' ')));
        } else if (auto* t = qobject_cast<QTreeWidget*>(c)) {
            QStringList rows;
            for (int r = 0; r < t->topLevelItemCount(); ++r) {
                QTreeWidgetItem* i = t->topLevelItem(r);
                rows << i->text(0) + (i->checkState(0) == Qt::Checked ? QStringLiteral(" ticked") : QString());
            }
            state = QStringLiteral("%1 rows [%2]").arg(t->topLevelItemCount()).arg(rows.join(QLatin1Char(' ')));
        } else if (auto* v = qobject_cast<QAbstractItemView*>(c)) {
            // A grid of its own model: every cell shown.
            const QAbstractItemModel* m = v->model();
            QStringList cells;
            for (int r = 0; m && r < m->rowCount(); ++r)
                for (int k = 0; k < m->columnCount(); ++k)
                    if (const QString t = m->index(r, k).data().toString(); !t.isEmpty()) cells << QStringLiteral("%1,%2=%3").arg(r).arg(k).arg(t);
            state = QStringLiteral("%1 rows [%2]").arg(m ? m->rowCount() : 0).arg(cells.join(QLatin1Char(' ')));
        } else {
            continue;
        }
        if (!c->isVisibleTo(w)) state += QStringLiteral(" hidden");
        out[name] = state;
    }
    return out;
}

QString Differences(const Snapshot& was, const Snapshot& now, int most = 3) {
    QStringList out;
    for (const auto& [name, state] : was) {
        auto it = now.find(name);
        const QString shown = it == now.end() ? QStringLiteral("(gone)") : it->second;
        if (shown != state) out << QStringLiteral("%1 %2 (was %3)").arg(name, shown, state);
    }
    if (out.size() > most) out = out.mid(0, most) << QStringLiteral("...");
    return out.join(QStringLiteral("; "));
}

// ---- The walk -------------------------------------------------------------------------------

class Walk {
public:
    Walk(const Spec& spec, const std::vector<Step>& steps) : spec_(spec), steps_(steps) {}

    RunResult Run() {
        session::Session session;
        support::DemoDatabase demo;
        demo.ActAsCashier();
        support::SeatDemoCashier(demo);
        session::Session& s = session::Current();
        s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        s.site.SiteCode = QLatin1String(spec_.site);
        // The head cashier logged in as at the desk: his rights are read with the log-in (an
        // identity set without it may not edit the user settings, which his rights allow).
        if (!s.CurrentUser->LogIn(QStringLiteral("2001"), QStringLiteral("supervisor")))
            s.CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"), QStringLiteral("AS"));
        entrytest::PrintIntoFolder(demo.Scratch());
        frmMainCashier main;
        main_ = &main;
        main.SetCurrentUserRights(QStringLiteral("AS"));
        main.resize(1200, 800);
        support::ShowActive(main);
        main.tlbCashier_ButtonClick(QStringLiteral("ENTRY"));
        (void)support::WaitUntil([&main] { return OrWindowHasKeys(main); }, 5000);
        // Once the walk is over, whatever window it left up (a box a check brings as the focus
        // leaves a box, shown after the walk's last look) is closed, however deep, so that the
        // test's loop can end.
        std::atomic<bool> over{false};
        QTimer sweeper;
        QObject::connect(&sweeper, &QTimer::timeout, [&over] {
            if (!over) return;
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(QDialog::Rejected);
        });
        sweeper.start(50);
        ui::ScriptedBoxes* quietEnd = nullptr;
        KeyPlayer().Run([this, &over, &quietEnd](shiftwalk::KeyPlayer& p) {
            p_ = &p;
            if (!Open()) {
                Fail(QStringLiteral("closed"), QStringLiteral("the window did not open from %1 (up: %2, active %3)")
                                                   .arg(QLatin1String(spec_.opener), p.ModalName(),
                                                        p.Gui([] { return NameOf(QApplication::activeWindow()); })));
            } else {
                fresh_ = p.Gui([this] { return Snap(Window()); });
            }
            for (std::size_t i = 0; i < steps_.size() && !result_.violation; ++i) {
                current_ = int(i);
                keys_.clear();
                said_.clear();
                if (trace_) std::fprintf(stderr, "  %s step %d: %s\n", spec_.name, int(i) + 1, qPrintable(Describe(steps_[i])));
                PlayStep(steps_[i]);
                ++result_.stepsRun;
                ++result_.played[steps_[i].kind];
                result_.log << QStringLiteral("%1. %2: %3%4")
                                   .arg(i + 1)
                                   .arg(Describe(steps_[i]), keys_.join(QLatin1Char(' ')),
                                        said_.isEmpty() ? QString() : QStringLiteral("  [said: %1]").arg(said_.join(QStringLiteral(" | "))));
                if (!result_.violation) Judge(steps_[i]);
            }
            // Whatever is left up is closed, so that the main window can go: the boxes its
            // closing brings (a box's check as the focus leaves it) answered at once, unseen.
            auto* quiet = p.Gui([] { return new ui::ScriptedBoxes; });
            for (int i = 0; i < 20; ++i) {
                if (!p.Gui([] {
                        QWidget* m = QApplication::activeModalWidget();
                        if (auto* d = qobject_cast<QDialog*>(m)) d->done(QDialog::Rejected);
                        else if (m) m->close();
                        return m != nullptr;
                    }))
                    break;
                p.CatchUp();
            }
            p.Gui([this] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top != main_ && top->isVisible() && !qobject_cast<QMenu*>(top)) top->close();
                return true;
            });
            quietEnd = quiet;
            over = true;
        });
        delete quietEnd;
        main.mdiArea->closeAllSubWindows();
        entrytest::StopPrintingIntoFolder();
        return result_;
    }

private:
    using KeyPlayer = shiftwalk::KeyPlayer;

    static bool OrWindowHasKeys(frmMainCashier& main) {
        QWidget* f = QApplication::focusWidget();
        return QApplication::activeWindow() == &main && f && main.DataEntryWindow() && main.DataEntryWindow()->isAncestorOf(f);
    }

    // A window of the main window other than the OR window (a report viewed) has the keys.
    bool ReportWindowHasKeys() const {
        QWidget* f = QApplication::focusWidget();
        if (!f || QApplication::activeWindow() != main_ || QApplication::activeModalWidget()) return false;
        for (QWidget* p = f; p && p != main_; p = p->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub != main_->DataEntryWindow();
        return false;
    }

    // The window walked (shown), or null.
    QWidget* Window() const {
        if (auto* w = window_.data(); w && w->isVisible()) return w;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            if (top->objectName() == QLatin1String(spec_.object)) return top;
            for (QWidget* c : top->findChildren<QWidget*>(QLatin1String(spec_.object)))
                if (c->isVisible() && c->isWindow() == false && qobject_cast<QMdiSubWindow*>(c->parentWidget())) return c;
        }
        return nullptr;
    }

    // Opens the window from the main window's item (posted: a modal window's loop runs inside
    // the test thread's loop), and waits until it has the keyboard.
    bool Open() {
        const QString item = QLatin1String(spec_.opener);
        QMetaObject::invokeMethod(
            main_,
            [this, item] {
                if (item.startsWith(QLatin1String("key:")))
                    main_->tlbCashier_ButtonClick(item.mid(4));
                else if (item.startsWith(QLatin1String("drop:")))
                    main_->tlbCashier_ButtonMenuClick(item.mid(5));
                else if (QAction* a = main_->Item(item))
                    a->trigger();
            },
            Qt::QueuedConnection);
        // A password the window asks first (the supervisor's).
        for (int i = 0; i < 3; ++i) {
            p_->CatchUp();
            const QString modal = p_->ModalName();
            if (modal == QLatin1String("frmPassword")) {
                TypeKeys(QStringLiteral("2001"), QStringLiteral("Return"));
                TypeKeys(QStringLiteral("supervisor"), QStringLiteral("Return"));
            } else {
                break;
            }
        }
        window_ = nullptr;
        if (!p_->WaitFor([this] { return Window() != nullptr; }, 8000)) return false;
        window_ = p_->Gui([this] { return Window(); });
        // Active with the display's keyboard once the desktop caught up: the window manager's
        // answers to its showing have all come, so the first key reaches it.
        for (int i = 0; i < 3; ++i) {
            if (!p_->WaitFor([this] { return HasKeys(); }, 8000)) return false;
            p_->CatchUp();
            if (p_->Gui([this] { return HasKeys(); })) return true;
        }
        return false;
    }

    bool HasKeys() const {
        QWidget* w = Window();
        QWidget* f = QApplication::focusWidget();
        return w && QApplication::activeWindow() == w->window() && QGuiApplication::focusWindow() == w->window()->windowHandle() && f &&
               w->isAncestorOf(f) && !QApplication::activePopupWidget() &&
               (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == w->window());
    }

    // ---- keys ----
    void Key(const QString& k) {
        if (trace_) std::fprintf(stderr, "    key %s (focus %s)\n", qPrintable(k), qPrintable(FocusName()));
        keys_ << k;
        p_->Key(k);
    }
    void TypeKeys(const QString& text, const QString& after) {
        keys_ << QStringLiteral("\"%1\" %2").arg(text, after).trimmed();
        // The text, then its keys as keys (Enter pressed, not typed as a character).
        if (!text.isEmpty()) p_->Type(text);
        if (!after.isEmpty()) p_->Key(after);
    }
    bool ClickBox(const QString& name) {
        keys_ << QStringLiteral("click:%1").arg(name);
        return p_->Click([this, name]() -> QWidget* {
            QWidget* w = Window();
            if (!w) return nullptr;
            for (QWidget* c : w->findChildren<QWidget*>(name))
                if (c->isVisible()) return c;
            return nullptr;
        });
    }

    void Fail(const QString& judgment, const QString& what) {
        if (result_.violation) return;
        result_.violation = Violation{current_, judgment, what};
    }
    void Judged(const char* judgment) { ++result_.judged[QLatin1String(judgment)]; }

    // A box up (a message, a question, a dialog over the window): its text, or "[name]" for a
    // dialog; "" when none.
    QString Up() {
        p_->CatchUp();
        return p_->Gui([this]() -> QString {
            if (QWidget* pop = QApplication::activePopupWidget()) return QStringLiteral("[popup %1]").arg(NameOf(pop));
            QWidget* m = QApplication::activeModalWidget();
            QWidget* w = Window();
            if (!m || (w && m == w->window())) {
                // A box shown but not yet the modal window on top is up all the same (the key
                // that answers it waits until it takes the keys).
                m = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (qobject_cast<QMessageBox*>(top) && top->isVisible()) m = top;
                if (!m) return {};
            }
            if (auto* box = qobject_cast<QMessageBox*>(m)) return box->text();
            return QStringLiteral("[%1]").arg(NameOf(m));
        });
    }
    bool IsQuestion() {
        return p_->Gui([] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->button(QMessageBox::No);
        });
    }

    // Answers whatever comes up, as the cashier does: a question Yes or No (`yes`), a message
    // by Enter, the supervisor's access code typed, any other dialog or list left by Esc (which
    // must close it). Notes what was said; a message said twice for one key is a trap.
    void Answer(bool yes, bool leaving = false) {
        QStringList said;  // the messages this key brought
        for (int i = 0; i < 10; ++i) {
            const QString up = Up();
            if (up.isEmpty()) break;
            if (up.startsWith(QLatin1String("[popup"))) {
                Key(QStringLiteral("Escape"));
                continue;
            }
            if (!up.startsWith(QLatin1Char('['))) {
                if (said.contains(up) && !IsQuestion())
                    return Fail(QStringLiteral("trap"), QStringLiteral("\"%1\" said again for one key").arg(up));
                said_ << up;
                if (!IsQuestion()) said << up;
                if (IsQuestion()) {
                    questions_ << up;
                    Key(yes ? QStringLiteral("alt+y") : QStringLiteral("alt+n"));
                } else {
                    Key(QStringLiteral("Return"));
                }
                continue;
            }
            const QString name = up.mid(1, up.size() - 2);
            said_ << up;
            if (name == QLatin1String("frmTransaction_UserValidation")) {
                TypeKeys(QStringLiteral("2001"), QStringLiteral("Return"));
                TypeKeys(QStringLiteral("2468"), QStringLiteral("Return"));
                continue;
            }
            if (name == QLatin1String("frmPassword")) {
                TypeKeys(QStringLiteral("2001"), QStringLiteral("Return"));
                TypeKeys(QStringLiteral("supervisor"), QStringLiteral("Return"));
                continue;
            }
            // A list or a dialog: left by Esc.
            Key(QStringLiteral("Escape"));
            if (Up() == up) return Fail(QStringLiteral("closed"), QStringLiteral("%1 not closed by Esc").arg(name));
        }
        // No trap: a key that always leaves a box (Shift+Tab, Esc) that brings the message the
        // last key brought, the keyboard still in the same box, holds the cashier.
        if (!Window()) {
            keySaid_.clear();
            return;
        }
        const QString focus = FocusName();
        if (leaving) {
            Judged("trap");
            if (!said.isEmpty() && said == keySaid_ && focus == keyFocus_)
                return Fail(QStringLiteral("trap"), QStringLiteral("%1 keeps the keyboard, \"%2\" said again at %3")
                                                        .arg(focus, said.last(), keys_.isEmpty() ? QString() : keys_.last()));
        }
        keySaid_ = said;
        keyFocus_ = focus;
    }

    // ---- the steps ----
    QString FocusName() { return p_->Focus(); }

    void PlayStep(const Step& st) {
        const bool yes = st.b % 2 == 0;
        stepBox_ = FocusName();
        typedBad_ = false;
        saidBeforeTyping_ = 0;
        closedByKey_ = false;
        loaded_ = false;
        switch (st.kind) {
        case StepKind::Type: {
            const std::vector<Input>& inputs = spec_.inputs;
            QString box;
            QString value;
            const int kind = st.a % 4;
            if (!inputs.empty()) {
                const Input& in = inputs[std::size_t(st.a / 4) % inputs.size()];
                box = QLatin1String(in.box);
                value = kind == 0 ? QLatin1String(in.valid) : kind == 1 ? kInvalid : kind == 2 ? QString() : QLatin1String(in.notOnFile);
            } else {
                const QStringList boxes = p_->Gui([this] {
                    QStringList out;
                    if (QWidget* w = Window())
                        for (QWidget* c : Boxes(w))
                            if (qobject_cast<QLineEdit*>(c)) out << NameOf(c);
                    return out;
                });
                if (boxes.isEmpty()) return;
                box = boxes[(st.a / 4) % boxes.size()];
                value = kind == 0 ? QStringLiteral("1") : kind == 1 ? kInvalid : kind == 2 ? QString() : QStringLiteral("99999999");
            }
            if (!ClickBox(box)) return;
            Answer(yes);
            if (result_.violation || !Window()) return;
            // The box the keys go to: the one clicked, or the one that kept the keyboard.
            stepBox_ = FocusName();
            typedBad_ = kind != 0;
            // What the click brought is about the box left (the keyboard kept there is where it
            // stood); the box judged is about what the typing brings.
            saidBeforeTyping_ = int(said_.size());
            loaded_ = box == QLatin1String(spec_.keyBox);
            Key(QStringLiteral("ctrl+a"));
            if (value.isEmpty()) Key(QStringLiteral("BackSpace"));
            TypeKeys(value, st.b / 2 % 2 ? QStringLiteral("Tab") : QStringLiteral("Return"));
            return Answer(yes);
        }
        case StepKind::Tab: Key(QStringLiteral("Tab")); return Answer(yes);
        case StepKind::BackTab: Key(QStringLiteral("shift+Tab")); return Answer(yes, true);
        case StepKind::Enter: {
            const QString caption = p_->Gui([] {
                QWidget* f = QApplication::focusWidget();
                if (auto* b = qobject_cast<QAbstractButton*>(f)) return b->text();
                // The owner-drawn buttons of the older windows.
                if (auto* x = qobject_cast<XPButton*>(f)) return x->Caption();
                return QString();
            });
            closedByKey_ = ClosingCaption(caption);
            Key(QStringLiteral("Return"));
            return Answer(yes);
        }
        case StepKind::Escape:
            closedByKey_ = true;
            Key(QStringLiteral("Escape"));
            return Answer(yes, true);
        case StepKind::Access: {
            const QString keys = p_->Gui([this] { return Window() ? AccessKeys(Window()) : QString(); });
            if (keys.isEmpty()) return;
            const QChar k = keys.at(st.a % keys.size());
            const QString caption = p_->Gui([this, k] { return Window() ? CaptionOfKey(Window(), k) : QString(); });
            closedByKey_ = ClosingCaption(caption);
            Key(QStringLiteral("alt+") + k);
            return Answer(yes);
        }
        case StepKind::Click: {
            const QStringList boxes = p_->Gui([this] {
                QStringList out;
                if (QWidget* w = Window())
                    for (QWidget* c : Boxes(w)) out << NameOf(c);
                return out;
            });
            if (boxes.isEmpty()) return;
            const QString box = boxes[st.a % boxes.size()];
            ClickBox(box);
            stepBox_ = box;
            return Answer(yes);
        }
        case StepKind::List: return ListStep(yes);
        case StepKind::Save: return SaveStep();
        case StepKind::Reopen: return ReopenStep(yes);
        }
    }

    void Guide(const std::vector<Guided>& path, bool yes) {
        for (const Guided& g : path) {
            if (result_.violation || !Window()) return;
            if (*g.box && !ClickBox(QLatin1String(g.box))) return;
            if (*g.box) Answer(yes);
            if (*g.text) {
                // "{OR}": the number the OR window beneath offers.
                const QString text = QLatin1String(g.text) == QLatin1String("{OR}") ? OrNumberOffered() : QLatin1String(g.text);
                Key(QStringLiteral("ctrl+a"));
                TypeKeys(text, QString());
            }
            for (const QString& k : QString::fromLatin1(g.keys).split(QLatin1Char(' '), Qt::SkipEmptyParts)) Key(k);
            Answer(yes);
        }
    }

    void ListStep(bool yes) {
        if (spec_.list.empty()) return;
        const Snapshot before = p_->Gui([this] { return Snap(Window()); });
        Guide(std::vector<Guided>(spec_.list.begin(), spec_.list.end() - 1), yes);
        const Guided& open = spec_.list.back();
        if (*open.box) ClickBox(QLatin1String(open.box));
        const Snapshot shown = p_->Gui([this] { return Snap(Window()); });
        for (const QString& k : QString::fromLatin1(open.keys).split(QLatin1Char(' '), Qt::SkipEmptyParts)) Key(k);
        if (Up().isEmpty()) return;
        const int saidBefore = int(said_.size());
        Key(QStringLiteral("Escape"));
        Answer(yes);
        Judged("fresh");
        // Nothing was chosen: nothing to say either.
        for (int i = saidBefore; i < int(said_.size()); ++i)
            if (!said_[i].startsWith(QLatin1Char('[')))
                return Fail(QStringLiteral("fresh"), QStringLiteral("the list left by Esc says \"%1\"").arg(said_[i]));
        if (trace_)
            std::fprintf(stderr, "    list: before it %s\n    list: after %s\n", qPrintable(Differences(before, shown, 8)),
                         qPrintable(Differences(shown, p_->Gui([this] { return Snap(Window()); }), 8)));
        if (const QString diff = Differences(shown, p_->Gui([this] { return Snap(Window()); })); !diff.isEmpty())
            Fail(QStringLiteral("fresh"), QStringLiteral("the list left by Esc changed: %1").arg(diff));
        (void)before;
    }

    void SaveStep() {
        if (spec_.save.empty()) return;
        const QString number = OrNumberOffered();
        // A path that says no "saved" ends on the window's own button that does its job (a
        // report viewed): the window may close by it.
        closedByKey_ = spec_.saved == nullptr;
        Guide(spec_.save, true);
        if (result_.violation) return;
        // The next receipt's box, once the save is done and the window stays.
        if (*spec_.afterSave && Window() && Up().isEmpty()) {
            Judged("keyboard");
            const QString box = QLatin1String(spec_.afterSave);
            if (!p_->WaitFor([box] { return KeyPlayer::FocusName() == box; }, 2000))
                return Fail(QStringLiteral("keyboard"), QStringLiteral("after the save the focus is in %1, not %2").arg(FocusName(), box));
        }
        if (!spec_.saved) return;
        const bool saved = std::any_of(said_.begin(), said_.end(), [this](const QString& t) { return t.startsWith(QLatin1String(spec_.saved)); });
        if (!saved) return;
        saves_ = true;
        // The OR window beneath offers a number no receipt on file has.
        p_->WaitFor([this] { return !Window() || HasKeys(); }, 3000);
        Judged("figures");
        const QString next = OrNumberOffered();
        if (!next.isEmpty()) {
            const QStringList onFile = p_->Gui([next] { return receipts::ReceiptsOnFile(session::Current().Db, next); });
            if (!onFile.isEmpty())
                Fail(QStringLiteral("figures"), QStringLiteral("after the save the OR window offers %1 (was %2), on file as %3")
                                                    .arg(next, number, onFile.join(QLatin1Char(','))));
        }
    }

    QString OrNumberOffered() {
        return p_->Gui([this] {
            QMdiSubWindow* sub = main_->DataEntryWindow();
            auto* box = sub && sub->widget() ? sub->widget()->findChild<QLineEdit*>(QStringLiteral("txtRefNum")) : nullptr;
            return box ? box->text().trimmed() : QString();
        });
    }

    // The window closed by its close key, judged, and opened again.
    void ReopenStep(bool yes) {
        if (Window()) {
            closedByKey_ = true;
            for (const QString& k : QString::fromLatin1(spec_.closeKeys).split(QLatin1Char(' '), Qt::SkipEmptyParts)) Key(k);
            Answer(yes);
            if (result_.violation) return;
            if (Window() && !questions_.isEmpty() && !yes) return;  // a No kept it
            if (Window()) {
                // Once more: the first Esc may only have left a box's entry.
                Key(QString::fromLatin1(spec_.closeKeys).split(QLatin1Char(' ')).last());
                Answer(true);
                if (Window()) return Fail(QStringLiteral("closed"), QStringLiteral("not closed by %1").arg(QLatin1String(spec_.closeKeys)));
            }
        }
        JudgeClosed();
        if (result_.violation) return;
        if (!Open()) return Fail(QStringLiteral("closed"), QStringLiteral("not opened again"));
        reopened_ = true;
    }

    // ---- the judgments ----
    void JudgeClosed() {
        Judged("closed");
        // A report the window's button viewed opens in the main window over the OR window, with
        // the keys: Esc closes it (its More panel first), and the keys go on to the window beneath.
        for (int i = 0; i < 2 && closedByKey_ && p_->Gui([this] { return ReportWindowHasKeys(); }); ++i) {
            Key(QStringLiteral("Escape"));
            p_->WaitFor([this] { return !ReportWindowHasKeys(); }, 3000);
        }
        const auto beneath = [this] {
            if (!spec_.closesOrWindow || main_->DataEntryWindow()) return OrWindowHasKeys(*main_);
            QWidget* f = QApplication::focusWidget();
            return QApplication::activeWindow() == main_ && f && main_->isAncestorOf(f);
        };
        if (!p_->WaitFor(beneath, 3000))
            Fail(QStringLiteral("closed"), QStringLiteral("once the window closed the keys are not in the OR window beneath (focus in %1, active %2)")
                                               .arg(FocusName(), p_->Gui([] { return NameOf(QApplication::activeWindow()); })));
    }

    void Judge(const Step& st) {
        // A box left up is the walk's own failure to answer it.
        if (const QString up = Up(); !up.isEmpty()) return Fail(QStringLiteral("closed"), QStringLiteral("left up: %1").arg(up));
        if (!Window()) {
            // Closed: by its close key or a button that says so, or by a save or a refusal that
            // said why; never without a word.
            if (!closedByKey_ && said_.isEmpty())
                return Fail(QStringLiteral("closed"), QStringLiteral("the window closed by %1 without a word").arg(keys_.join(QLatin1Char(' '))));
            JudgeClosed();
            if (result_.violation) return;
            if (!Open()) return Fail(QStringLiteral("closed"), QStringLiteral("not opened again"));
            reopened_ = true;
        }
        // The keyboard.
        Judged("keyboard");
        if (!p_->WaitFor([this] { return HasKeys(); }, 2000))
            return Fail(QStringLiteral("keyboard"), QStringLiteral("the window has not the keyboard (focus in %1, active %2)")
                                                        .arg(FocusName(), p_->Gui([] { return NameOf(QApplication::activeWindow()); })));
        const QString focus = FocusName();
        const bool usable = p_->Gui([] {
            QWidget* f = QApplication::focusWidget();
            return f && f->isVisible() && f->isEnabled();
        });
        if (!usable) return Fail(QStringLiteral("keyboard"), QStringLiteral("the focus is in %1, hidden or disabled").arg(focus));
        // After a message, the box it is about.
        QString about;
        const int from = st.kind == StepKind::Type ? saidBeforeTyping_ : 0;
        for (qsizetype i = from; i < said_.size(); ++i) {
            const QString& t = said_.at(i);
            if (t.startsWith(QLatin1Char('[')) || questions_.contains(t)) continue;
            for (const auto& [start, box] : spec_.about)
                if (t.startsWith(QLatin1String(start))) about = QLatin1String(box);
            if (about.isEmpty() && typedBad_ && st.kind == StepKind::Type) about = stepBox_;
        }
        if (!about.isEmpty() && !reopened_) {
            const bool in = p_->Gui([this, about] {
                QWidget* f = QApplication::focusWidget();
                for (QWidget* p = f; p && p != Window(); p = p->parentWidget())
                    if (p->objectName() == about) return true;
                return false;
            });
            if (!in) return Fail(QStringLiteral("keyboard"), QStringLiteral("after \"%1\" the focus is in %2, not %3").arg(said_.last(), focus, about));
        }
        // No trap: Shift+Tab is never held; no message again in the same box at the next key.
        // Going back is never held (a date's Shift+Tab goes back through its parts).
        if (st.kind == StepKind::BackTab && focus == stepBox_ && said_.isEmpty() && !reopened_ && boxesCount() > 1 &&
            !p_->Gui([] { return qobject_cast<QDateTimeEdit*>(QApplication::focusWidget()) != nullptr; }))
            return Fail(QStringLiteral("trap"), QStringLiteral("Shift+Tab held in %1").arg(focus));
        // Fresh: the window opened again as at its first opening; another record loaded shows
        // nothing typed for the last.
        if (reopened_) {
            Judged("fresh");
            const Snapshot now = p_->Gui([this] { return Snap(Window(), spec_.moves); });
            Snapshot was = fresh_;
            for (const char* m : spec_.moves) was.erase(QLatin1String(m));
            if (const QString diff = Differences(was, now); !diff.isEmpty())
                Fail(QStringLiteral("fresh"), QStringLiteral("opened again, it shows %1").arg(diff));
            reopened_ = false;
        } else if (loaded_ && !spec_.typed.empty()) {
            Judged("fresh");
            const Snapshot now = p_->Gui([this] { return Snap(Window()); });
            for (const char* t : spec_.typed) {
                const QString name = QLatin1String(t);
                if (fresh_.count(name) && now.count(name) && now.at(name) != fresh_.at(name))
                    return Fail(QStringLiteral("fresh"), QStringLiteral("another record loaded, %1 still shows %2").arg(name, now.at(name)));
            }
        }
        // The figures.
        if (spec_.figures) {
            Judged("figures");
            if (const QString wrong = p_->Gui([this] { return spec_.figures(Window()); }); !wrong.isEmpty())
                Fail(QStringLiteral("figures"), wrong);
        }
    }

    int boxesCount() {
        return p_->Gui([this] { return Window() ? int(Boxes(Window()).size()) : 0; });
    }

    const Spec& spec_;
    std::vector<Step> steps_;
    RunResult result_;
    KeyPlayer* p_ = nullptr;
    frmMainCashier* main_ = nullptr;
    QPointer<QWidget> window_;
    Snapshot fresh_;
    int current_ = 0;
    QStringList keys_;
    QStringList said_;
    QStringList questions_;
    QStringList keySaid_;
    QString keyFocus_;
    QString stepBox_;
    bool typedBad_ = false;
    int saidBeforeTyping_ = 0;
    bool closedByKey_ = false;
    bool loaded_ = false;
    bool reopened_ = false;
    bool saves_ = false;
    const bool trace_ = qEnvironmentVariableIsSet("DROVANEL_OTHER_WALK_TRACE");
};

}  // namespace

QString Name(StepKind kind) {
    switch (kind) {
    case StepKind::Type: return QStringLiteral("type");
    case StepKind::Tab: return QStringLiteral("Tab");
    case StepKind::BackTab: return QStringLiteral("Shift+Tab");
    case StepKind::Enter: return QStringLiteral("Enter");
    case StepKind::Escape: return QStringLiteral("Esc");
    case StepKind::Access: return QStringLiteral("access key");
    case StepKind::Click: return QStringLiteral("click");
    case StepKind::List: return QStringLiteral("list");
    case StepKind::Save: return QStringLiteral("save");
    case StepKind::Reopen: return QStringLiteral("reopen");
    }
    return {};
}

std::vector<StepKind> AllSteps() {
    return {StepKind::Type,   StepKind::Tab,   StepKind::BackTab, StepKind::Enter, StepKind::Escape,
            StepKind::Access, StepKind::Click, StepKind::List,    StepKind::Save,  StepKind::Reopen};
}

QStringList AllJudgments() {
    return {QStringLiteral("keyboard"), QStringLiteral("trap"), QStringLiteral("closed"), QStringLiteral("fresh"), QStringLiteral("figures")};
}

QStringList Windows() {
    QStringList out;
    for (const Spec& s : Specs()) out << QLatin1String(s.name);
    return out;
}

QString Describe(const Step& st) {
    static const char* kinds[] = {"valid", "invalid", "empty", "not on file"};
    switch (st.kind) {
    case StepKind::Type:
        return QStringLiteral("type %1 into box %2, %3").arg(QLatin1String(kinds[st.a % 4])).arg(st.a / 4).arg(st.b / 2 % 2 ? "Tab" : "Enter");
    case StepKind::Access: return QStringLiteral("access key %1").arg(st.a);
    case StepKind::Click: return QStringLiteral("click on box %1").arg(st.a);
    default: break;
    }
    return Name(st.kind) + (st.b % 2 && st.kind != StepKind::Save ? QStringLiteral(" (No)") : QString());
}

std::vector<Step> Generate(const QString& window, std::uint64_t seed, int steps) {
    // Each window its own walk of a seed: the name mixed in (FNV-1a, the same in every run).
    std::uint64_t mix = 1469598103934665603ull;
    for (const QChar c : window) mix = (mix ^ c.unicode()) * 1099511628211ull;
    std::mt19937_64 rng((seed * 0x9E3779B97F4A7C15ull + 29) ^ mix);
    const std::vector<StepKind> kinds = AllSteps();
    // A cashier types most; the ways out and the save less.
    const std::vector<int> weights = {8, 3, 3, 2, 2, 3, 3, 1, 1, 1};
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> choice(0, 23);
    std::vector<Step> out;
    for (int i = 0; i < steps; ++i) out.push_back({kinds[std::size_t(pick(rng))], choice(rng), choice(rng)});
    return out;
}

RunResult Play(const QString& window, const std::vector<Step>& steps) {
    const Spec* spec = SpecOf(window);
    if (!spec) {
        RunResult r;
        r.violation = Violation{0, QStringLiteral("step"), QStringLiteral("no window ") + window};
        return r;
    }
    return Walk(*spec, steps).Run();
}

std::vector<Step> Shrink(const QString& window, std::vector<Step> steps, RunResult& result) {
    return shiftwalk::ShrinkWalk(std::move(steps), result, [&window](const std::vector<Step>& walk) { return Play(window, walk); });
}

}  // namespace otherwalk
