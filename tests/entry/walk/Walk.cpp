// The walk of one seed (Walk.h): the window opened and each step played, the keys and clicks
// sent, the refusals' messages answered, the core steps (slips, discounts, the cash tender,
// removals, Reset, the save, Shift+Tab, Esc) and the judgments made after every step.

#include "Walk.h"

namespace shiftwalk {

RunResult Walk::Run(const std::function<void()>& onFile) {
    session::Session session;
    support::DemoDatabase demo;
    demo.ActAsCashier();
    support::SeatDemoCashier(demo);
    session::Session& s = session::Current();
    s.NextVatORNumber = 1;
    s.VatORSuffix = QStringLiteral("V");
    s.NextManualORNumber = 1;
    s.ManualORSuffix = QStringLiteral("M");
    printFolder_ = entrytest::PrintIntoFolder(demo.Scratch());
    SetUpSite();
    Open();
    fresh_ = Snap();
    number_ = Number();
    counters_ = Counters();
    TakeCounters();
    KeyPlayer player;
    player.Run([this](KeyPlayer& p) {
        p_ = &p;
        WaitSteadilyActive();
        for (std::size_t i = 0; i < steps_.size() && !result_.violation; ++i) {
            current_ = int(i);
            keys_.clear();
            QElapsedTimer took;
            took.start();
            const StepCount before = result_.counts[steps_[i].kind];
            const std::map<QString, int> judgedBefore = result_.judged;
            const std::map<QString, int> waysBefore = result_.ways;
            PlayStep(steps_[i]);
            ++result_.stepsRun;
            result_.log << QStringLiteral("%1. %2: %3").arg(i + 1).arg(Describe(steps_[i]), keys_.join(QLatin1Char(' ')));
            if (!result_.violation) JudgeAfterStep();
            if (verbose_) {
                // What the step came to and the judgments it brought (beyond the figures and
                // the keyboard, made after every step).
                const StepCount after = result_.counts[steps_[i].kind];
                QStringList came{after.done > before.done ? QStringLiteral("done")
                                 : after.refused > before.refused ? QStringLiteral("refused")
                                                                  : QStringLiteral("nothing to do")};
                for (const auto& [j, n] : result_.judged)
                    if (j != QLatin1String("figures") && j != QLatin1String("keyboard") && n > (judgedBefore.count(j) ? judgedBefore.at(j) : 0))
                        came << j;
                for (const auto& [w, n] : result_.ways)
                    if (n > (waysBefore.count(w) ? waysBefore.at(w) : 0)) came << QStringLiteral("way:") + QString(w).replace(QLatin1Char(' '), QLatin1Char('_'));
                result_.log.last() += QStringLiteral("  [%1 ms, focus %2; %3]").arg(took.elapsed()).arg(Focus(), came.join(QLatin1Char(' ')));
            }
        }
        // Whatever is left up is closed, so that the window can go.
        for (int i = 0; i < 20; ++i)
            if (!p.Gui([] {
                    QWidget* m = QApplication::activeModalWidget();
                    if (m) m->close();
                    return m != nullptr;
                }))
                break;
    });
    delete w_.data();
    entrytest::StopPrintingIntoFolder();
    if (onFile) onFile();
    return result_;
}

// ---- the window ----
void Walk::Open() {
    Window* w = nullptr;
    if (kind_ == WindowKind::Or) {
        auto* o = new frmDataEntry();
        o->setReceiptSaver(&saver_);
        w = o;
    } else if (kind_ == WindowKind::Pr) {
        w = new frmTemporaryReceipt();
    } else {
        w = new frmManualOREntry();
    }
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(1100, 700);
    w_ = w;
    support::ShowActive(*w);
    support::WaitUntil([w] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == w; }, 3000);
}

// The window active with the focus in it once the desktop caught up: the window manager's
// answers to its showing have all come, so the first key reaches it.
void Walk::WaitSteadilyActive() {
    const auto active = [this] {
        return w_ && QApplication::activeWindow() == w_.data() && QGuiApplication::focusWindow() == w_->windowHandle() &&
               QApplication::focusWidget() && QApplication::focusWidget()->window() == w_.data();
    };
    for (int i = 0; i < 3; ++i) {
        p_->WaitFor(active);
        p_->CatchUp();
        if (p_->Gui(active)) return;
    }
}

// The counters of every series, as the session keeps them.
QString Walk::Counters() {
    const session::Session& s = session::Current();
    return QStringLiteral("OR %1, VAT %2, manual %3, PR %4")
        .arg(s.NextORNumber)
        .arg(s.NextVatORNumber)
        .arg(s.NextManualORNumber)
        .arg(s.NextPRNumber);
}

namespace {

// The values one receipt's entry sets beside the boxes (the window's receipt value), each under
// its name: a fresh receipt has them as a window opened afresh has them.
void PutReceiptValues(Snapshot& out, Window* w) {
    const auto put = [&out](const char* name, const QString& value) {
        out[QStringLiteral("value ") + QLatin1String(name)] = value;
    };
    const auto yes = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    if (auto* o = qobject_cast<frmDataEntry*>(w)) {
        const OrReceiptValues& v = *o;
        put("CurrentPaymentRow", QString::number(v.CurrentPaymentRow));
        put("HospitalNumberCashMode", yes(v.HospitalNumberCashMode));
        put("PayorRefused", yes(v.PayorRefused));
        put("CompanyClass", v.CompanyClass);
        put("CurrentRoomID", v.CurrentRoomID);
        put("CurrentHospnum", v.CurrentHospnum);
        put("CurrentAddress", v.CurrentAddress);
        put("CurrentCompany", v.CurrentCompany);
        put("CurrentDcrDate", v.CurrentDcrDate);
        put("HospitalBillOnly", v.HospitalBillOnly);
        put("SlipAccountCode", v.SlipAccountCode);
        put("SlipNumber", v.SlipNumber);
        put("ReceiptDiscountType", v.ReceiptDiscountType);
        put("OverDepositPFReceipt", v.OverDepositPFReceipt);
        put("RevenueAccountCode", v.RevenueAccountCode);
        put("RevenueWithItems", v.RevenueWithItems);
        put("RevenueLocationID", v.RevenueLocationID);
        put("ItemUnitRate", QString::number(v.ItemUnitRate.Cents()));
        put("CurrentWTaxFlag", yes(v.CurrentWTaxFlag));
        put("WithDoctorShare", yes(v.WithDoctorShare));
        put("OtherInfoLoaded", yes(v.OtherInfoLoaded));
        put("OtherChargeName", v.OtherChargeName);
        put("DepositTypeCode", v.DepositTypeCode);
        put("LoyaltyCardNumber", v.LoyaltyCardNumber);
        put("DebitDepositMade", yes(v.DebitDepositMade));
        put("DoctorWTaxFlag", yes(v.DoctorWTaxFlag));
        put("DiscountTypeDisplay", v.DiscountTypeDisplay);
        put("PendingRedeemCardNo", v.PendingRedeemCardNo);
    } else if (auto* p = qobject_cast<frmTemporaryReceipt*>(w)) {
        const PrReceiptValues& v = *p;
        put("CurrentRow", QString::number(v.CurrentRow));
        put("CompanyClass", v.CompanyClass);
        put("CurrentRoomID", v.CurrentRoomID);
        put("CurrentHospnum", v.CurrentHospnum);
        put("CurrentAddress", v.CurrentAddress);
        put("CurrentDcrDate", v.CurrentDcrDate);
        put("CurrentCompany", v.CurrentCompany);
        put("PatientAccepted", yes(v.PatientAccepted));
        put("RevenueAccountCode", v.RevenueAccountCode);
        put("RevenueWithItems", v.RevenueWithItems);
        put("TaxWithheldFlag", yes(v.TaxWithheldFlag));
    } else if (auto* m = qobject_cast<frmManualOREntry*>(w)) {
        const ManualReceiptValues& v = *m;
        put("CurrentRow", QString::number(v.CurrentRow));
        put("PatientRoomID", v.PatientRoomID);
        put("PatientHospnum", v.PatientHospnum);
        put("PatientAddress", v.PatientAddress);
        put("PatientDischargeDate", v.PatientDischargeDate);
        put("CompanyClass", v.CompanyClass);
        put("LineDrCr", v.LineDrCr);
        put("RevenueWithItems", v.RevenueWithItems);
        put("LineWTaxFlag", yes(v.LineWTaxFlag));
        put("LoyaltyCardNo", v.LoyaltyCardNo);
        put("RedeemLineCardNo", v.RedeemLineCardNo);
    }
}

}  // namespace

Snapshot Walk::Snap() const {
    Snapshot out;
    Window* w = w_.data();
    if (!w) return out;
    PutReceiptValues(out, w);
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        QString state = QStringLiteral("%1%2").arg(c->isEnabled() ? "on" : "off", c->isVisibleTo(w) ? "" : " hidden");
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            if (c == w->txtRefNum) continue;  // the number moves on
            state += QStringLiteral(" \"%1\"%2").arg(e->text(), e->isReadOnly() ? " read-only" : "");
        } else if (auto* b = qobject_cast<QComboBox*>(c)) {
            state += QStringLiteral(" \"%1\" of %2").arg(b->currentText()).arg(b->count());
        } else if (auto* d = qobject_cast<QDateEdit*>(c)) {
            state += QStringLiteral(" %1").arg(d->date().toString(Qt::ISODate));
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (b->isCheckable()) state += b->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
        } else if (auto* v = qobject_cast<QTableView*>(c)) {
            state += QStringLiteral(" %1 rows").arg(v->model() ? v->model()->rowCount() : 0);
        } else if (auto* t = qobject_cast<QTabWidget*>(c)) {
            state += QStringLiteral(" tab %1").arg(t->currentIndex());
        }
        out[name] = state;
    }
    return out;
}

// ---- keys ----
void Walk::Key(const QString& k) {
    keys_ << k;
    p_->Key(k);
}

void Walk::Type(const QString& t) {
    keys_ << QStringLiteral("\"%1\"").arg(t);
    p_->Type(t);
}

// Keys, text typed into the box with the focus, then keys.
void Walk::TypeThen(const QString& before, const QString& t, const QString& after) {
    keys_ << QStringLiteral("%1 \"%2\" %3").arg(before, t, after).trimmed();
    p_->TypeThen(before, t, after);
}

void Walk::ClickBox(const QString& name) {
    LeaveEmptyTendered(name);
    keys_ << QStringLiteral("click:%1").arg(name);
    p_->Click([this, name]() -> QWidget* { return w_ ? w_->findChild<QWidget*>(name) : nullptr; });
}

void Walk::ClickTab(int tab) {
    LeaveEmptyTendered(QString());
    keys_ << QStringLiteral("click:tab%1").arg(tab);
    const QPoint pt = p_->Gui([this, tab] {
        if (!w_) return QPoint(-1, -1);
        QTabBar* bar = w_->SSTab1->tabBar();
        return bar->mapToGlobal(bar->tabRect(tab).center());
    });
    if (pt.x() >= 0) p_->ClickAt(pt);
}

void Walk::ClickRow(const QString& grid, int row) {
    keys_ << QStringLiteral("click:%1[%2]").arg(grid).arg(row);
    const QPoint pt = p_->Gui([this, grid, row] {
        auto* g = w_ ? w_->findChild<QTableView*>(grid) : nullptr;
        if (!g || !g->model()) return QPoint(-1, -1);
        // The first shown column of the row.
        int col = 0;
        while (col < g->model()->columnCount() && (g->isColumnHidden(col) || g->columnWidth(col) < 8)) ++col;
        // A cashier clicks the cell where it shows: the grid scrolled to it first (Shift+Tab
        // through the grid may have scrolled it away).
        const QModelIndex cell = g->model()->index(row, col);
        g->scrollTo(cell);
        const QRect r = g->visualRect(cell);
        return r.isValid() ? g->viewport()->mapToGlobal(r.center()) : QPoint(-1, -1);
    });
    if (pt.x() >= 0) p_->ClickAt(pt);
}

bool Walk::FocusIs(const QString& name, int ms) {
    return p_->WaitFor([name] { return KeyPlayer::FocusName() == name; }, ms);
}

// The box or modal window up once the desktop caught up with the keys before (a box they
// bring up is up by then: nothing is waited for); its text or name, "" without one.
QString Walk::WaitModal(int /*ms*/) {
    p_->CatchUp();
    return p_->Gui([] {
        QWidget* m = QApplication::activeModalWidget();
        // The change box after a save holds no key of the next receipt, but is up, active, over
        // it: answered as the boxes are.
        if (!m && qobject_cast<frmChange*>(QApplication::activeWindow())) m = QApplication::activeWindow();
        if (!m) return QString();
        auto* box = qobject_cast<QMessageBox*>(m);
        return box ? box->text() : QStringLiteral("[") + m->objectName() + QStringLiteral("]");
    });
}

// Every box up answered by Enter (at most `limit`); their texts.
QStringList Walk::AnswerBoxes(int limit) {
    QStringList texts;
    for (int i = 0; i < limit; ++i) {
        const QString t = WaitModal(250);
        if (t.isEmpty()) break;
        texts << t;
        Key(QStringLiteral("Return"));
    }
    return texts;
}

void Walk::Fail(const QString& judgment, const QString& what) {
    if (result_.violation) return;
    result_.violation = Violation{current_, judgment, what};
}

// ---- the steps ----
void Walk::PlayStep(const Step& st) {
    r_.FollowCash();
    if (NotOnThisCode(st.kind)) return Count(st.kind, &StepCount::idle);
    switch (st.kind) {
    case StepKind::Slip: return SlipStep(st);
    case StepKind::Discount: return DiscountStep(st);
    case StepKind::Tender: return TenderStep(st);
    case StepKind::RemoveLine: return RemoveLineStep(st);
    case StepKind::RemoveItem: return RemoveItemStep(st);
    case StepKind::Reset: return ResetStep(st);
    case StepKind::Save: return SaveStep(st);
    case StepKind::ShiftTab: return ShiftTabStep(st);
    case StepKind::Escape: return EscapeStep(st);
    case StepKind::EditLine: return EditLineStep(st);
    case StepKind::Check: return CheckStep(st);
    case StepKind::Card: return CardStep(st);
    case StepKind::SlipPicked: return SlipPickedStep(st);
    case StepKind::Series: return SeriesStep(st);
    case StepKind::DebitCard: return DebitCardStep(st);
    case StepKind::TypedLine: return TypedLineStep(st);
    case StepKind::F9: return F9Step(st);
    case StepKind::CompanyLine: return CompanyLineStep(st);
    case StepKind::AppliedTR: return AppliedTRStep(st);
    case StepKind::ClassPercent: return ClassPercentStep(st);
    case StepKind::HospCash: return HospCashStep(st);
    case StepKind::OtherCode: return OtherCodeStep(st);
    case StepKind::SkipClick: return SkipClickStep(st);
    case StepKind::PaidWhole: return PaidWholeStep(st);
    case StepKind::DiscountOption: return DiscountOptionStep(st);
    case StepKind::ListEsc: return ListEscStep(st);
    case StepKind::RefusedSlip: return RefusedSlipStep(st);
    }
}

// The payor box reached from the payment code (or clicked), the slip typed there; with
// lines on the receipt, Next and the slip typed into the next line's slip box.
void Walk::SlipStep(const Step& st) {
    const Slip& slip = WalkSlips()[std::size_t(st.a) % WalkSlips().size()];
    const QString number = QLatin1String(slip.number);
    // The receipt's first slip, typed in the payor box; or, after its only line was removed,
    // in the slip box the removal left the focus in (empty, it refuses to be left forward:
    // "Please enter the Charge Slip").
    const bool emptiedSlipBox = r_.lines.empty() && r_.removedAll &&
                                p_->Gui([this] { return QApplication::focusWidget() == w_->txtChargeSlip && w_->txtChargeSlip->text().isEmpty(); });
    const bool first = r_.lines.empty() && !emptiedSlipBox && !r_.slipHeld;
    if ((r_.tendered && HeldOut::linesAfterTender && !all_) || r_.company) return Count(StepKind::Slip, &StepCount::idle);
    if (r_.HasSlip(number) && HeldOut::slipTwice && !all_) return Count(StepKind::Slip, &StepCount::idle);
    if (first && kind_ == WindowKind::Pr && Unpaid(slip).empty() && HeldOut::prPaidSlipInPayor && !all_)
        return Count(StepKind::Slip, &StepCount::idle);

    // No to the payee question: the payor and the receipt's patient stay as they were.
    const bool payeeNo = st.b % 3 == 2 && (all_ || !HeldOut::payeeNo);
    // Cancel to it first (one slip in six): nothing of the slip is taken, the slip box keeps
    // it and the cashier; Enter there asks again, answered Yes.
    bool payeeCancel = st.b == 1;
    const QString payorBefore = p_->Gui([this] { return w_->txtPatientName->text(); });
    if (overRefused_) {
        // Typed over a slip refused in the box that keeps the focus (RefusedSlipStep).
        if (!first) r_.fieldsLine = -1;
    } else if (first) {
        if (Focus() == QLatin1String("cboPaymentCode")) {
            Key(QStringLiteral("Return"));
            if (kind_ == WindowKind::Or) {
                FocusIs(QStringLiteral("txtAccountNum"));
                Key(QStringLiteral("Return"));
            }
        } else {
            ClickBox(QStringLiteral("txtPatientName"));
        }
        if (!FocusIs(QStringLiteral("txtPatientName"))) {
            const QString focus = Focus();
            return Fail(QStringLiteral("keyboard"), QStringLiteral("the payor box not reached (focus in %1); said: %2")
                                                        .arg(focus, AnswerBoxes().join(QStringLiteral(" | "))));
        }
    } else if (emptiedSlipBox) {
        r_.fieldsLine = -1;
    } else if (!r_.slipHeld) {
        LeaveEmptyTendered(QString());
        if (r_.fieldsLine >= 0) NextKey();
        // Where Next left the focus elsewhere (or no line is in the boxes), a click.
        if (!ToNewLine()) return;
        if (r_.fieldsLine < 0 || !FocusIs(QStringLiteral("txtChargeSlip"), 800)) ClickBox(QStringLiteral("txtChargeSlip"));
        // The boxes now stand for the next line.
        r_.fieldsLine = -1;
        if (!FocusIs(QStringLiteral("txtChargeSlip")))
            return Fail(QStringLiteral("keyboard"), QStringLiteral("the slip box not reached (focus in %1)").arg(Focus()));
    } else if (!FocusIs(QStringLiteral("txtChargeSlip"))) {
        // The slip box holding the slip refused keeps the focus: another is typed over it.
        return Fail(QStringLiteral("keyboard"), QStringLiteral("the slip box holding %1 lost the focus to %2").arg(r_.heldSlip, Focus()));
    }
    Key(QStringLiteral("ctrl+a"));
    Type(number);
    Key(QStringLiteral("Return"));
    r_.slipHeld = false;
    r_.removedAll = false;
    const std::vector<SlipItem> unpaid = Unpaid(slip);
    const bool paid = unpaid.empty();
    const bool twice = r_.HasSlip(number);
    QStringList said;
    bool asked = false;
    for (int i = 0; i < 5; ++i) {
        const QString t = WaitModal(i == 0 ? 700 : 300);
        if (t.isEmpty()) break;
        said << t;
        if (t.startsWith(QLatin1String("Change Payee Name")) && payeeCancel) {
            payeeCancel = false;
            said.removeLast();
            Key(QStringLiteral("Escape"));
            p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
            if (!PayeeCancelled(number, payorBefore)) return;
            Key(QStringLiteral("Return"));
            continue;
        }
        if (t.startsWith(QLatin1String("Change Payee Name"))) {
            asked = true;
            Key(payeeNo ? QStringLiteral("alt+n") : QStringLiteral("alt+y"));
        } else {
            Key(QStringLiteral("Return"));
        }
    }
    Settle();
    const int itemsShown = p_->Gui([this] {
        int n = 0;
        for (const auto& l : w_->ItemLines().lines())
            if (!l.IsBlank()) ++n;
        return n;
    });
    const bool loaded = itemsShown > r_.ItemCount();
    if (paid || twice) {
        Count(StepKind::Slip, &StepCount::refused);
        if (loaded)
            return Fail(QStringLiteral("figures"), QStringLiteral("%1 loaded again (%2)").arg(number, paid ? "paid on an earlier receipt" : "already on this receipt"));
        if (paid && first) {
            // The payor box says it once and keeps nothing held.
            if (!said.value(0).contains(QLatin1String("already marked as paid")))
                return Fail(QStringLiteral("step"), QStringLiteral("%1 paid, typed in the payor box said: %2").arg(number, said.join(QStringLiteral(" | "))));
            return;
        }
        // Refused in the slip box: the box keeps the cashier, its message said on each way out.
        HoldRefusedSlip(number, paid, said, QStringLiteral("typed"));
        return;
    }
    if (!loaded)
        return Fail(QStringLiteral("step"), QStringLiteral("%1 not loaded; said: %2").arg(number, said.join(QStringLiteral(" | "))));
    Count(StepKind::Slip, &StepCount::done);
    MLine line;
    line.slip = number;
    line.idNum = QLatin1String(slip.idNum);
    for (const SlipItem& i : unpaid) {
        line.amount += i.amount;
        line.items.push_back({QLatin1String(i.code), i.amount});
    }
    r_.lines.push_back(line);
    r_.fieldsLine = int(r_.lines.size()) - 1;
    TakeSlipsPatient(number, line.idNum, asked && payeeNo);
    // A slip typed in the payor box makes its payee the payor unasked (the box held its
    // number, which names nobody); a later slip's question answered Yes does the same.
    if (first || (asked && !payeeNo)) {
        r_.payor = QLatin1String(slip.payee);
        r_.idNum = PatientOf(line.idNum).isEmpty() ? QString() : line.idNum;
    }
}

// The payee question cancelled: no line and no item of the slip, the payor as it was, and
// the slip box holding the slip with the focus. False (and said) when not so.
bool Walk::PayeeCancelled(const QString& number, const QString& payorBefore) {
    Settle();
    ++result_.ways[QStringLiteral("payee Cancel")];
    const QStringList said = AnswerBoxes();
    if (!said.isEmpty()) {
        Fail(QStringLiteral("step"), QStringLiteral("Cancel to the payee question said: %1").arg(said.join(" | ")));
        return false;
    }
    const auto shown = p_->Gui([this] {
        int items = 0;
        for (const auto& l : w_->ItemLines().lines())
            if (!l.IsBlank()) ++items;
        return std::make_tuple(items, w_->txtChargeSlip->text().trimmed(), Parse(w_->txtTotalAmount->text()), w_->txtPatientName->text());
    });
    if (std::get<3>(shown) != payorBefore) {
        Fail(QStringLiteral("figures"), QStringLiteral("the payee question cancelled and the payor box holds \"%1\", not \"%2\"").arg(std::get<3>(shown), payorBefore));
        return false;
    }
    const int items = std::get<0>(shown);
    if (items != r_.ItemCount() || std::get<2>(shown).value_or(0) != r_.Total()) {
        Fail(QStringLiteral("figures"), QStringLiteral("the payee question cancelled and %1 items shown, charges %2, not %3 items and %4")
                                            .arg(items).arg(Shown(std::get<2>(shown))).arg(r_.ItemCount()).arg(Amount(r_.Total())));
        return false;
    }
    if (!FocusIs(QStringLiteral("txtChargeSlip"), 1500) || std::get<1>(shown) != number) {
        Fail(QStringLiteral("keyboard"), QStringLiteral("the payee question cancelled: the focus in %1, the slip box holding \"%2\", not %3")
                                             .arg(Focus(), std::get<1>(shown), number));
        return false;
    }
    return true;
}

// Total Discount of the line in the fields: 100.00, 37.25, or one above the line's amount.
void Walk::DiscountStep(const Step& st, Cents typed) {
    if (r_.tendered && HeldOut::linesAfterTender && !all_) return Count(StepKind::Discount, &StepCount::idle);
    const bool open = r_.fieldsLine >= 0 && p_->Gui([this] { return w_->txtTotalDiscount->isEnabled() && w_->txtTotalDiscount->isVisible(); });
    if (!open) return Count(StepKind::Discount, &StepCount::idle);
    MLine& line = r_.lines[std::size_t(r_.fieldsLine)];
    const Cents amounts[] = {10000, 3725, line.amount + 100};
    const bool above = (kind_ != WindowKind::Or || all_ || !HeldOut::orDiscountAboveLine) && (kind_ != WindowKind::Pr || PrDiscountAboveLine());
    const Cents d = typed >= 0 ? typed : amounts[std::size_t(st.a) % (above ? 3 : 2)];
    // The temporary receipts applied would be left above what the discount leaves: refused going
    // on, with their add's words, the line keeping its discount.
    const QString refusal = d <= line.amount ? RemovalRefused(d - line.discount, QStringLiteral("The discount was not taken.")) : QString();
    if (refusal.isEmpty() && d <= line.amount && LeavesPaidAbove(r_.Total() - (d - line.discount)))
        return Count(StepKind::Discount, &StepCount::idle);
    ClickBox(QStringLiteral("txtTotalDiscount"));
    if (!FocusIs(QStringLiteral("txtTotalDiscount"))) {
        // A box before it kept the cashier (its check refused leaving it): said and answered.
        AnswerBoxes();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Total Discount not reached by a click (focus in %1)").arg(Focus()));
    }
    Key(QStringLiteral("ctrl+a"));
    Type(QString::number(double(d) / 100.0, 'f', 2));
    Key(st.b % 2 ? QStringLiteral("Tab") : QStringLiteral("Return"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (d > line.amount) {
        Count(StepKind::Discount, &StepCount::refused);
        if (said.isEmpty()) return Fail(QStringLiteral("figures"), QStringLiteral("a discount above the line's amount taken without a word"));
        if (!FocusIs(QStringLiteral("txtTotalDiscount"), 1500))
            Fail(QStringLiteral("keyboard"), QStringLiteral("after the refused discount the focus is in %1, not Total Discount").arg(Focus()));
        return;
    }
    if (!refusal.isEmpty()) {
        Count(StepKind::Discount, &StepCount::refused);
        if (said != QStringList{refusal})
            return Fail(QStringLiteral("step"), QStringLiteral("a discount of %1 said: %2, not %3").arg(Amount(d), said.join(" | "), refusal));
        if (!FocusIs(QStringLiteral("txtTotalDiscount"), 1500))
            Fail(QStringLiteral("keyboard"), QStringLiteral("after the discount of %1 refused the focus is in %2").arg(Amount(d), Focus()));
        return;
    }
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the discount refused: %1").arg(said.join(" | ")));
    Count(StepKind::Discount, &StepCount::done);
    line.discount = d;
}

// Cash Amount clicked (the cash proposed), Enter, the cash tendered typed: the cash itself,
// above it, or below it (refused); Enter or Tab.
void Walk::TenderStep(const Step& st) {
    if (r_.lines.empty() || r_.Cash() <= 0) return Count(StepKind::Tender, &StepCount::idle);
    if (r_.slipHeld) {
        // The slip box keeps the cashier: the click on Cash Amount is refused, said again.
        ClickBox(QStringLiteral("txtCashAmount"));
        return HeldSlipSaidAgain(StepKind::Tender, QStringLiteral("a click on Cash Amount"));
    }
    ClickBox(QStringLiteral("txtCashAmount"));
    if (!FocusIs(QStringLiteral("txtCashAmount"))) {
        AnswerBoxes();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Cash Amount not reached by a click (focus in %1)").arg(Focus()));
    }
    TypeCashLeft();
    Key(QStringLiteral("Return"));
    if (!FocusIs(QStringLiteral("txtCashTendered"))) {
        AnswerBoxes();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Enter from Cash Amount went to %1, not Cash Tendered").arg(Focus()));
    }
    const Cents total = r_.Cash();
    const Cents rounded = (total / 10000 + 1) * 10000;
    const Cents choices[] = {total, rounded, total - 100};
    const Cents t = choices[std::size_t(st.a) % (HeldOut::tenderBelowCash && !all_ ? 2 : 3)];
    Key(QStringLiteral("ctrl+a"));
    Type(QString::number(double(t) / 100.0, 'f', 2));
    Key(st.b % 2 ? QStringLiteral("Tab") : QStringLiteral("Return"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (t < total) {
        Count(StepKind::Tender, &StepCount::refused);
        if (said.isEmpty()) return Fail(QStringLiteral("figures"), QStringLiteral("a cash tendered below the cash taken without a word"));
        r_.tendered = false;
        // The amount refused stays in its box: once the cash left falls to it, it pays.
        r_.tenderKept = true;
        r_.cashTendered = t;
        return;
    }
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the cash tendered refused: %1").arg(said.join(" | ")));
    Count(StepKind::Tender, &StepCount::done);
    // Typed over the proposal (the cash itself too), the tendered is the cashier's.
    r_.tenderFollows = false;
    r_.tendered = true;
    r_.tenderKept = false;
    r_.cashTendered = t;
    // Change takes no text: a digit typed there.
    if (Focus() == QLatin1String("txtChange") && changeTyping_) {
        const QString before = p_->Gui([this] { return w_->txtChange->text(); });
        Type(QStringLiteral("9"));
        const QString after = p_->Gui([this] { return w_->txtChange->text(); });
        if (after != before) Fail(QStringLiteral("keyboard"), QStringLiteral("Change took \"9\": %1 became %2").arg(before, after));
    }
}

void Walk::RemoveLineStep(const Step& st) {
    if (r_.slipHeld || r_.lines.empty() || (HeldOut::removals && !all_) ||
        (kind_ == WindowKind::Pr && HeldOut::prRemoveLine && !all_))
        return Count(StepKind::RemoveLine, &StepCount::idle);
    const int row = st.a % int(r_.lines.size());
    const Cents off = r_.lines[std::size_t(row)].Net();
    // The temporary receipts applied would be left above what the removal leaves: refused, with
    // their add's words, and the line stays.
    const QString refusal = RemovalRefused(off, QStringLiteral("The line was not removed."));
    if (refusal.isEmpty() && LeavesPaidAbove(r_.Total() - off)) return Count(StepKind::RemoveLine, &StepCount::idle);
    ClickTab(0);
    ClickRow(QStringLiteral("grdSlips"), row);
    Key(QStringLiteral("alt+l"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!refusal.isEmpty()) {
        Count(StepKind::RemoveLine, &StepCount::refused);
        r_.fieldsLine = -1;
        if (said != QStringList{refusal})
            Fail(QStringLiteral("step"), QStringLiteral("Remove Line of line %1 (%2) said: %3, not %4").arg(row + 1).arg(r_.lines[std::size_t(row)].slip, said.join(" | "), refusal));
        return;
    }
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Remove Line said: %1").arg(said.join(" | ")));
    Count(StepKind::RemoveLine, &StepCount::done);
    r_.lines.erase(r_.lines.begin() + row);
    r_.fieldsLine = -1;
    r_.removedAll = r_.lines.empty();
    PrShownAgain(QString());  // the line the removal leaves current, loaded
}

void Walk::RemoveItemStep(const Step& st) {
    // An item of a line that keeps another.
    std::vector<std::pair<int, int>> items;  // (line, item), in the grid's order
    for (int l = 0; l < int(r_.lines.size()); ++l)
        for (int i = 0; i < int(r_.lines[std::size_t(l)].items.size()); ++i) items.push_back({l, i});
    if (r_.slipHeld || items.empty() || (HeldOut::removals && !all_ && !PrItemRemovals())) return Count(StepKind::RemoveItem, &StepCount::idle);
    const int pick = st.a % int(items.size());
    const auto [l, i] = items[std::size_t(pick)];
    if (r_.lines[std::size_t(l)].items.size() < 2) return Count(StepKind::RemoveItem, &StepCount::idle);
    const Cents off = r_.lines[std::size_t(l)].items[std::size_t(i)].amount;
    const QString refusal = RemovalRefused(off, QStringLiteral("The item was not removed."));
    if (refusal.isEmpty() && LeavesPaidAbove(r_.Total() - off)) return Count(StepKind::RemoveItem, &StepCount::idle);
    ClickTab(1);
    ClickRow(QStringLiteral("grdPentry"), pick);
    Key(QStringLiteral("alt+l"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!refusal.isEmpty()) {
        Count(StepKind::RemoveItem, &StepCount::refused);
        r_.fieldsLine = -1;
        if (said != QStringList{refusal})
            Fail(QStringLiteral("step"), QStringLiteral("Remove Line of the item %1 said: %2, not %3").arg(r_.lines[std::size_t(l)].items[std::size_t(i)].code, said.join(" | "), refusal));
        return;
    }
    // Nothing is said, also with the cash amount filled and nothing tendered yet (the cash
    // tendered's check that follows the removal passes over an empty box).
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Remove Line (Detail) said: %1").arg(said.join(" | ")));
    Count(StepKind::RemoveItem, &StepCount::done);
    MLine& line = r_.lines[std::size_t(l)];
    line.amount -= line.items[std::size_t(i)].amount;
    line.items.erase(line.items.begin() + i);
    if (line.discount > line.amount) line.discount = 0;
    r_.fieldsLine = -1;
}

void Walk::ResetStep(const Step& st) {
    Key(QStringLiteral("alt+r"));
    const QString t = WaitModal(800);
    bool reset = true;
    if (!t.isEmpty()) {
        if (t.contains(QLatin1String("ignore"))) {
            reset = st.b % 2 == 0;
            Key(reset ? QStringLiteral("alt+y") : QStringLiteral("alt+n"));
        } else {
            AnswerBoxes();
            return Fail(QStringLiteral("step"), QStringLiteral("Reset said: %1").arg(t));
        }
    }
    p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    Settle();
    if (!reset) return Count(StepKind::Reset, &StepCount::refused);
    Count(StepKind::Reset, &StepCount::done);
    r_ = Receipt{};
    JudgeFresh(QStringLiteral("after Reset"), true);
}

void Walk::SaveStep(const Step& st) {
    r_.FollowCash();
    const QString number = p_->Gui([this] { return Number(); });
    const int printedBefore = Printed().size();
    const Cents total = r_.Total();
    // The slip box refusing its slip refuses the save too (its check said again); a card amount
    // without its card is refused by the save's own checks. A check and a card that pay the
    // whole receipt leave no cash to tender: the save takes it with no cash tendered.
    const bool tenderPasses = r_.Cash() == 0 || (r_.Cash() > 0 && (r_.tendered || r_.tenderKept) && r_.cashTendered >= r_.Cash());
    // A cash tendered typed before a check or card came to pay it all stays in its box: with
    // no cash to pay, the save refuses it (the drawer takes nothing) and takes the cashier
    // to it.
    const bool tenderWithoutCash = r_.Cash() == 0 && (r_.tendered || r_.tenderKept) && r_.cashTendered > 0;
    const bool checksPass = !r_.lines.empty() && total > 0 && tenderPasses && !tenderWithoutCash &&
                            (r_.card == 0 || !r_.cardName.isEmpty()) && !r_.slipHeld;
    // Past the save's checks, the patient's debit card is asked for (Debit Card Info): a
    // payment from it above its balance is refused there, and Cancel stops the save.
    const bool cardAsked = checksPass && DebitCardAsked();
    const bool expected = checksPass && (!cardAsked || DebitCardAccepts(total));
    if (!checksPass || !cardAsked) debitPlan_ = DebitPlan::Without;
    debitSaid_ = false;
    // The number is the chosen series' next one, and the printer prompt names that series.
    printerPrompt_.clear();
    if (kind_ == WindowKind::Or && checksPass) {
        ++result_.judged[QStringLiteral("counter")];
        if (number != ExpectedNumber(r_.vat))
            return Fail(QStringLiteral("counter"), QStringLiteral("the %1 series chosen and the window offers %2, not %3")
                                                       .arg(r_.vat ? "Vat" : "Non-Vat", number, ExpectedNumber(r_.vat)));
    }
    // What the screen shows at the press.
    const auto shown = p_->Gui([this] {
        return std::array<QString, 5>{w_->txtTotalAmount->text(), w_->txtCashAmount->text(), w_->txtCashTendered->text(),
                                      w_->txtChange->text(), w_->txtPatientName->text()};
    });
    atPress_ = shown;
    switch (st.b % 3) {
    case 0: Key(QStringLiteral("alt+s")); break;
    case 1:
        // F2 is the OR window's save key; the manual window has none.
        Key(kind_ == WindowKind::Or ? QStringLiteral("F2") : QStringLiteral("alt+s"));
        break;
    default:
        ClickBox(QStringLiteral("cmdSave"));
        break;
    }
    // The receipt's details and the change (the OR window), the messages of a refusal.
    QStringList said;
    for (int i = 0; i < 12; ++i) {
        const QString t = WaitModal(i == 0 ? 1500 : 500);
        if (t.isEmpty()) break;
        if (!t.startsWith(QLatin1Char('['))) said << t;
        // The temporary receipt is shown before it is printed: its paper kept, the viewer closed.
        if (t == QLatin1String("[frmReportViewervbModal]")) {
            KeepViewedPaper();
            Key(QStringLiteral("Escape"));
            continue;
        }
        if (t == QLatin1String("[frmDebitCardInfo]")) {
            if (!AnswerDebitCard(total)) return;
            // The card's payment accepted: the receipt as the window shows it going on to be
            // written is the one judged on file.
            if (debitPlan_ == DebitPlan::Card) {
                Settle();
                atPress_ = p_->Gui([this] {
                    return std::array<QString, 5>{w_->txtTotalAmount->text(), w_->txtCashAmount->text(), w_->txtCashTendered->text(),
                                                  w_->txtChange->text(), w_->txtPatientName->text()};
                });
            }
            continue;
        }
        if (t == QLatin1String("[frmChange]")) TakePrinterPrompt();
        // A dialog's Enter may only move on to its next box: looked at again.
        Key(QStringLiteral("Return"));
    }
    Settle();
    const bool saved = p_->Gui([number] {
        return !support::DemoDatabase::Scalar(
                    QStringLiteral("select RefNum from billing..tbCashORMaster where RefNum = '%1'").arg(number))
                    .isEmpty();
    });
    ++result_.judged[QStringLiteral("saved")];
    if (saved != expected) {
        AnswerBoxes();
        return Fail(QStringLiteral("saved"),
                    saved ? QStringLiteral("%1 saved where the model refuses it (total %2, tendered %3; on file %4); said: %5")
                                .arg(number, Amount(total), r_.tendered ? Amount(r_.cashTendered) : QStringLiteral("none"),
                                     RowOnFile(number), said.join(QStringLiteral(" | ")))
                          : QStringLiteral("%1 not saved; said: %2").arg(number, said.join(QStringLiteral(" | "))));
    }
    if (!saved) {
        // Debit Card Info stops the save: by Cancel, or its own message (the card's balance).
        if (said.isEmpty() && !(cardAsked && debitPlan_ != DebitPlan::Without))
            Fail(QStringLiteral("saved"), QStringLiteral("the save refused without a word"));
        // Refused for a cash tendered with no cash to pay: the cashier takes it back, the box
        // emptied.
        const QString noCash = QStringLiteral("There is no Cash Amount to pay: Cash Tendered must be 0.00.");
        if (tenderWithoutCash && !r_.lines.empty() && !r_.slipHeld && total > 0 && (r_.card == 0 || !r_.cardName.isEmpty())) {
            if (!said.contains(noCash))
                return Fail(QStringLiteral("saved"), QStringLiteral("%1 tendered with no cash to pay, the save said: %2")
                                                         .arg(Amount(r_.cashTendered), said.join(QStringLiteral(" | "))));
            if (!FocusIs(QStringLiteral("txtCashTendered"), 1500))
                return Fail(QStringLiteral("keyboard"), QStringLiteral("the tendered with no cash refused, the focus is in %1, not Cash Tendered").arg(Focus()));
            Key(QStringLiteral("ctrl+a"));
            Key(QStringLiteral("BackSpace"));
            r_.tendered = r_.tenderKept = false;
            r_.cashTendered = 0;
            return Count(StepKind::Save, &StepCount::refused);
        }
        // Refused for want of a cash tendered, the save takes the cashier to Cash Tendered,
        // which proposes the cash left: the next save pays it.
        if (!r_.tendered && !r_.tenderKept && r_.Cash() > 0 && !r_.lines.empty() && !r_.slipHeld &&
            said.contains(QStringLiteral("Invalid entry for Cash Tendered."))) {
            const QString proposed = p_->Gui([this] {
                return QApplication::focusWidget() == w_->txtCashTendered ? w_->txtCashTendered->text() : QString();
            });
            if (Parse(proposed) == std::optional<Cents>(r_.Cash())) {
                r_.tendered = true;
                r_.cashTendered = r_.Cash();
                r_.tenderFollows = true;
            }
        }
        return Count(StepKind::Save, &StepCount::refused);
    }
    Count(StepKind::Save, &StepCount::done);
    if (cardAsked && !debitSaid_) return Fail(QStringLiteral("saved"), QStringLiteral("%1 saved and Debit Card Info never asked for the card").arg(number));
    if (!cardAsked && debitSaid_) return Fail(QStringLiteral("saved"), QStringLiteral("%1: Debit Card Info asked where the model has no card").arg(number));
    r_.paidByDebit = cardAsked && debitPlan_ == DebitPlan::Card;
    if (r_.paidByDebit) balance_ -= DrawerAtSave().debit;
    JudgePrinterPrompt(number);
    JudgeSaved(number, shown);
    JudgePrinted(number, printedBefore, shown);
    for (const MLine& l : r_.lines) {
        paidSlips_ << l.slip;
        for (const MItem& i : l.items) paidItems_[l.slip] << i.code;
    }
    for (const auto& tr : r_.trs) appliedTRs_ << tr.first;
    TakeSavedOnBill();
    ++saves_;
    ++next_[SeriesSaved()];
    r_ = Receipt{};
    // The next number of its own series (the OR window back on its main series), and no
    // other series moved.
    ++result_.judged[QStringLiteral("counter")];
    const QString next = p_->Gui([this] { return Number(); });
    const QString want = kind_ == WindowKind::Or ? ExpectedNumber(false) : NextNumber(number);
    if (next != want) return Fail(QStringLiteral("counter"), QStringLiteral("after %1 the window offers %2, not %3").arg(number, next, want));
    const QString counters = p_->Gui([] { return Counters(); });
    const QString wantCounters = ExpectedCounters();
    if (counters != wantCounters)
        return Fail(QStringLiteral("counter"), QStringLiteral("the series' counters read %1, not %2").arg(counters, wantCounters));
    JudgeFresh(QStringLiteral("after the save of %1").arg(number), true);
}

// "OR000001A" -> "OR000002A"; "OR00001M" -> "OR00002M".
QString Walk::NextNumber(const QString& n) {
    int i = 2, j = 2;
    while (j < n.size() && n.at(j).isDigit()) ++j;
    const qint64 v = n.mid(i, j - i).toLongLong() + 1;
    return n.left(2) + QStringLiteral("%1").arg(v, j - i, 10, QLatin1Char('0')) + n.mid(j);
}

// The counters as the window opened, each series moved by its own saves (next_).
QString Walk::ExpectedCounters() const {
    return QStringLiteral("OR %1, VAT %2, manual %3, PR %4")
        .arg(next_.at(QStringLiteral("OR")))
        .arg(next_.at(QStringLiteral("VAT")))
        .arg(next_.at(QStringLiteral("manual")))
        .arg(next_.at(QStringLiteral("PR")));
}

// The counters of the session as the window opened.
void Walk::TakeCounters() {
    for (const QString& p : counters_.split(QStringLiteral(", ")))
        next_[p.section(QLatin1Char(' '), 0, 0)] = p.section(QLatin1Char(' '), 1, 1).toLongLong();
}

void Walk::ShiftTabStep(const Step&) {
    const QString before = Focus();
    if (r_.slipHeld) {
        Key(QStringLiteral("shift+Tab"));
        return HeldSlipSaidAgain(StepKind::ShiftTab, QStringLiteral("Shift+Tab"));
    }
    // Back from a loaded slip's particulars into the OR window's Trans. Code: held out with
    // its fault (leaving the box forward again opens the code list).
    if (before == QLatin1String("txtParticulars") && !all_ &&
        (kind_ == WindowKind::Or ? HeldOut::backIntoTransCode : HeldOut::backIntoTransCodeManualPr))
        return Count(StepKind::ShiftTab, &StepCount::idle);
    // A grid, and a date box (Shift+Tab goes back through its day and month first), may keep it.
    const bool inGrid = p_->Gui([] {
        return qobject_cast<QAbstractItemView*>(QApplication::focusWidget()) != nullptr ||
               qobject_cast<QDateEdit*>(QApplication::focusWidget()) != nullptr;
    });
    const bool nothingTendered = p_->Gui([this] { return w_->txtCashTendered->text().trimmed().isEmpty(); });
    Key(QStringLiteral("shift+Tab"));
    const QString t = WaitModal(400);
    if (!t.isEmpty()) {
        AnswerBoxes();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Shift+Tab from %1 said: %2").arg(before, t));
    }
    Settle();
    Count(StepKind::ShiftTab, &StepCount::done);
    if (!inGrid && Focus() == before) Fail(QStringLiteral("keyboard"), QStringLiteral("Shift+Tab held in %1").arg(before));
    if (nothingTendered && Focus() == QLatin1String("txtCashTendered")) TenderedProposedOnTheWay(before);
    if (before == QLatin1String("txtGrossAmount") && r_.fieldsLine >= 0) {
        MLine& line = r_.lines[std::size_t(r_.fieldsLine)];
        if (line.rateUnder >= 0) line.amount = line.rateUnder;
    }
}

// Cash Tendered reached empty on the way back (Shift+Tab from the box that begins the receipt
// goes round to it): it proposes the cash amount (the cash proposed first when its box was
// empty), 0.00 with nothing yet to pay. Not typed over, the proposal follows the cash amount as
// the charges change, and a save takes it as tendered.
void Walk::TenderedProposedOnTheWay(const QString& from) {
    if (r_.tendered || r_.tenderKept) return;
    const auto shown = Parse(p_->Gui([this] { return w_->txtCashTendered->text(); }));
    // The PR window proposes the whole charges whatever a check or card takes (TypeCashLeft).
    if (kind_ == WindowKind::Pr && r_.check + r_.card != 0) return;
    if (shown != std::optional<Cents>(r_.Cash()))
        return Fail(QStringLiteral("figures"), QStringLiteral("Shift+Tab from %1 into the empty Cash Tendered proposed %2, not the cash %3")
                                                   .arg(from, Shown(shown), Amount(r_.Cash())));
    r_.tendered = true;
    r_.cashTendered = r_.Cash();
    r_.tenderFollows = true;
    ++result_.ways[QStringLiteral("tendered proposed going back")];
}

// A slip refused in the slip box (`how`: typed or picked), paid or on the receipt already: its
// message is the one the slip box says again on each way out, and the box keeps the cashier.
void Walk::HoldRefusedSlip(const QString& slip, bool paid, const QStringList& said, const QString& how) {
    r_.heldSlip = slip;
    r_.heldMessage = paid ? said.value(0) : QString();
    const QString want = TwiceMessage();
    if (paid && !want.contains(QLatin1String("already marked as paid")))
        return Fail(QStringLiteral("step"), QStringLiteral("%1 paid, %2 in the slip box said: %3").arg(slip, how, said.join(QStringLiteral(" | "))));
    if (said.value(0) != want)
        return Fail(QStringLiteral("step"), QStringLiteral("%1 %2 again said: %3, not %4").arg(slip, how, said.join(QStringLiteral(" | ")), want));
    r_.slipHeld = true;
    if (!FocusIs(QStringLiteral("txtChargeSlip"), 1500))
        Fail(QStringLiteral("keyboard"), QStringLiteral("after the slip refused the focus is in %1, not the slip box").arg(Focus()));
}

void Walk::EscapeStep(const Step& st) {
    Key(QStringLiteral("Escape"));
    const QString t = WaitModal(800);
    bool closing = true;
    if (!t.isEmpty()) {
        closing = st.b % 2 == 1;
        Key(closing ? QStringLiteral("alt+y") : QStringLiteral("alt+n"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    } else if (!r_.lines.empty()) {
        Settle();
        if (!p_->Gui([this] { return w_ && w_->isVisible(); }))
            return Fail(QStringLiteral("keyboard"), QStringLiteral("Esc closed the window and its lines without asking"));
    }
    ClosedAndOpenedAgain(StepKind::Escape, QStringLiteral("Esc"), closing);
}

// After `key` asked to drop the receipt: answered No (`closing` false), the window stays and the
// step is refused; answered Yes, the window is closed and opened again, as the menu opens it,
// and is judged as opened afresh.
void Walk::ClosedAndOpenedAgain(StepKind k, const QString& key, bool closing) {
    Settle();
    const bool open = p_->Gui([this] { return w_ && w_->isVisible(); });
    if (!closing) {
        Count(k, &StepCount::refused);
        if (!open) Fail(QStringLiteral("keyboard"), QStringLiteral("No to the question and %1 closed the window").arg(key));
        return;
    }
    if (open) return Fail(QStringLiteral("keyboard"), QStringLiteral("%1 held: the window stays (focus in %2)").arg(key, Focus()));
    Count(k, &StepCount::done);
    p_->Gui([this] {
        delete w_.data();
        Open();
        return true;
    });
    WaitSteadilyActive();
    r_ = Receipt{};
    JudgeFresh(QStringLiteral("opened again after ") + key, false);
}

QString Walk::TwiceMessage() const {
    if (!r_.heldMessage.isEmpty()) return r_.heldMessage;
    return QStringLiteral("Charge Slip is already entered at line number %1.").arg(r_.IndexOf(r_.heldSlip) + 1);
}

// A way out of the slip box holding a slip refused: the message said again, the focus kept.
void Walk::HeldSlipSaidAgain(StepKind k, const QString& how) {
    const QString want = TwiceMessage();
    const QStringList said = AnswerBoxes();
    Settle();
    Count(k, &StepCount::refused);
    if (said.value(0) != want)
        return Fail(QStringLiteral("keyboard"), QStringLiteral("%1 from the slip box holding %2 said: %3, not %4")
                                                    .arg(how, r_.heldSlip, said.join(QStringLiteral(" | ")), want));
    if (!FocusIs(QStringLiteral("txtChargeSlip"), 1500))
        Fail(QStringLiteral("keyboard"), QStringLiteral("after %1 was refused the focus is in %2, not the slip box").arg(how, Focus()));
}

// The receipts printed so far, oldest first.
QStringList Walk::Printed() const {
    return QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
}

// The receipt printed is the one saved: its number, the payor shown and the total shown.
void Walk::JudgePrinted(const QString& number, int before, const std::array<QString, 5>& shown) {
    if (result_.violation) return;
    QStringList printed;
    p_->WaitFor([&] {
        printed = Printed();
        return printed.size() > before;
    }, 3000);
    if (printed.size() != before + 1)
        return Fail(QStringLiteral("saved"), QStringLiteral("%1: %2 receipts printed by its save, not one").arg(number).arg(printed.size() - before));
    const QString text = PdfText(printFolder_ + u'/' + printed.last()).simplified();
    QStringList missing;
    for (const QString& want : {number, shown[4], Amount(r_.Total())})
        // The receipt prints the payor's apostrophes as backquotes.
        if (!text.contains(want) && !text.contains(QString(want).replace(QLatin1Char('\''), QLatin1Char('`')))) missing << want;
    missing << PrintedTenderWrong(text);
    missing << PrintedAppliedWrong(text);
    if (!missing.isEmpty())
        Fail(QStringLiteral("saved"), QStringLiteral("%1: the printed receipt lacks %2: %3").arg(number, missing.join(QStringLiteral(", ")), text.left(600)));
}

// ---- the judgments ----
void Walk::JudgeAfterStep() {
    r_.FollowCash();
    // Item Amount left: an amount typed there is the line's, or was put back (ShiftTabStep).
    if (Focus() != QLatin1String("txtGrossAmount"))
        for (MLine& l : r_.lines) l.rateUnder = -1;
    JudgeKeyboard();
    if (!result_.violation) JudgeFigures();
}

void Walk::JudgeKeyboard() {
    ++result_.judged[QStringLiteral("keyboard")];
    const QString problem = p_->Gui([this]() -> QString {
        if (QWidget* m = QApplication::activeModalWidget()) {
            auto* box = qobject_cast<QMessageBox*>(m);
            return QStringLiteral("a window left up: %1").arg(box ? box->text() : m->objectName());
        }
        if (QApplication::activeWindow() != w_.data()) return QStringLiteral("the receipt window is not the active one");
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != w_.data()) return QStringLiteral("no box of the window has the focus");
        if (r_.slipHeld && f != w_->txtChargeSlip)
            return QStringLiteral("the focus is in %1, not the slip box holding the slip refused").arg(f->objectName());
        if (!f->isEnabled() || !f->isVisible()) return QStringLiteral("the focus is in %1, disabled or hidden").arg(f->objectName());
        return {};
    });
    if (!problem.isEmpty()) {
        // Wait a little: the window manager may still be giving the focus back.
        Settle();
        const bool now = p_->Gui([this] {
            QWidget* f = QApplication::focusWidget();
            return !QApplication::activeModalWidget() && f && f->window() == w_.data() && f->isEnabled() && f->isVisible() &&
                   (!r_.slipHeld || f == w_->txtChargeSlip);
        });
        if (!now) {
            AnswerBoxes();
            Fail(QStringLiteral("keyboard"), problem);
        }
    }
}

void Walk::JudgeFigures() {
    ++result_.judged[QStringLiteral("figures")];
    struct Screen {
        QString gross, disc, wtax, net, total, cash, tendered, change, payment, check, card, tr, focus;
        std::vector<std::pair<Cents, Cents>> rows;  // (amount, net) of each line not blank
    };
    const Screen s = p_->Gui([this] {
        Screen s;
        Window* w = w_.data();
        s.focus = KeyPlayer::FocusName();
        s.gross = w->txtGrossAmount->text();
        s.disc = w->txtTotalDiscount->text();
        s.wtax = w->txtWTax && w->txtWTax->isVisible() ? w->txtWTax->text() : QString();
        s.net = w->txtNetAmount->text();
        s.total = w->txtTotalAmount->text();
        s.cash = w->txtCashAmount->text();
        s.tendered = w->txtCashTendered->text();
        s.change = w->txtChange->text();
        s.payment = w->txtTotalPayment->text();
        s.check = w->txtCheckAmount->text();
        s.card = w->txtCardAmount->text();
        s.tr = w->txtTRAmount ? w->txtTRAmount->text() : QString();
        for (const auto& l : w->PaymentLines().lines())
            // A line being typed (its slip number alone, no amount yet) is no line of the receipt yet.
            if (!l.IsBlank() && (l.Amount.Cents() != 0 || l.Net.Cents() != 0)) s.rows.push_back({l.Amount.Cents(), l.Net.Cents()});
        return s;
    });
    const Cents total = r_.Total();
    QStringList wrong;
    // The lines.
    if (s.rows.size() != r_.lines.size())
        wrong << QStringLiteral("%1 lines shown, the receipt has %2").arg(s.rows.size()).arg(r_.lines.size());
    else
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            if (s.rows[i].first != r_.lines[i].amount || s.rows[i].second != Kept(r_.lines[i]))
                wrong << QStringLiteral("line %1 (%2) shows %3 net %4, not %5 net %6")
                             .arg(i + 1)
                             .arg(r_.lines[i].slip, Amount(s.rows[i].first), Amount(s.rows[i].second),
                                  Amount(r_.lines[i].amount), Amount(Kept(r_.lines[i])));
        }
    // Total Amount Of Charges.
    const auto shownTotal = Parse(s.total);
    if (!(r_.lines.empty() && !shownTotal) && shownTotal.value_or(0) != total)
        wrong << QStringLiteral("Total Amount Of Charges %1, not %2").arg(Shown(shownTotal), Amount(total));
    // The line in the boxes: Sub Total = Item Amount - Total Discount; and its amount the line's.
    const auto gross = Parse(s.gross), disc = Parse(s.disc), net = Parse(s.net), wtax = Parse(s.wtax);
    if (gross && net && *net != *gross - disc.value_or(0) - wtax.value_or(0))
        wrong << QStringLiteral("Sub Total %1 for Item Amount %2 less %3 less W/Tax %4")
                     .arg(Amount(*net), Amount(*gross), Amount(disc.value_or(0)), Amount(wtax.value_or(0)));
    if (r_.fieldsLine >= 0 && gross && *gross != r_.lines[std::size_t(r_.fieldsLine)].amount)
        wrong << QStringLiteral("Item Amount %1 for the line of %2").arg(Amount(*gross), Amount(r_.lines[std::size_t(r_.fieldsLine)].amount));
    if (gross && !r_.lines.empty() && r_.fieldsLine < 0) {
        // A line's amount left in the boxes must be a line's still on the receipt.
        bool any = false;
        for (const MLine& l : r_.lines) any = any || l.amount == *gross;
        if (!any) wrong << QStringLiteral("Item Amount %1 is no line's on the receipt").arg(Amount(*gross));
    }
    if (gross && *gross != 0 && r_.lines.empty()) wrong << QStringLiteral("Item Amount %1 with no line on the receipt").arg(Amount(*gross));
    // The tender.
    const Cents applied = Parse(s.tr).value_or(0);
    const Cents others = Parse(s.check).value_or(0) + Parse(s.card).value_or(0) + applied;
    // Temporary receipts applied above what the charges leave after the check and card take
    // nothing more in cash (their money was taken on them): the cash stops at 0.00.
    const Cents left = total - others;
    const Cents wantCash = applied > 0 && left < 0 ? std::min<Cents>(left + applied, 0) : left;
    const auto cash = Parse(s.cash);
    if (cash && *cash != wantCash && !WholeChargesProposed(*cash, total))
        wrong << QStringLiteral("Cash Amount %1 for charges of %2").arg(Amount(*cash), Amount(total));
    const auto payment = Parse(s.payment);
    if (payment && cash && *payment != *cash + others)
        wrong << QStringLiteral("Total Payment %1 for cash %2").arg(Amount(*payment), Amount(*cash));
    // Change: what the cash tendered exceeds the cash amount by. A receipt with no cash (a
    // check or card paying it all) has none, whatever was tendered before; while the cash is
    // not known (Cash Amount empty) it shows none.
    const auto change = Parse(s.change), tendered = Parse(s.tendered);
    if (s.focus != QLatin1String("txtCashTendered") && change && *change != 0) {
        if (!cash)
            wrong << QStringLiteral("Change %1 with Cash Amount empty (%2 tendered)").arg(Amount(*change), Shown(tendered));
        else if (*cash <= 0)
            wrong << QStringLiteral("Change %1 on a receipt with no cash (Cash Amount %2, %3 tendered)").arg(Amount(*change), Amount(*cash), Shown(tendered));
    }
    if (change && tendered && cash && *cash > 0 && s.focus != QLatin1String("txtCashTendered") && *change != *tendered - *cash)
        wrong << QStringLiteral("Change %1 for %2 tendered against cash %3").arg(Amount(*change), Amount(*tendered), Amount(*cash));
    JudgeAppliedFigures(wrong);
    if (!wrong.isEmpty()) Fail(QStringLiteral("figures"), wrong.join(QStringLiteral("; ")));
}

// `reset`: the OR window was made ready for the next receipt (a save, Reset), not opened
// again: its reset closes Trans. Code and the withholding tax (the payment code opens them
// again) and reads the credit limit "OPEN", where the window opened afresh has them open
// and empty.
void Walk::JudgeFresh(const QString& when, bool reset) {
    ++result_.judged[QStringLiteral("fresh")];
    const Snapshot now = p_->Gui([this] { return Snap(); });
    QStringList diff;
    for (auto [name, state] : fresh_) {
        if (kind_ == WindowKind::Manual && HeldOut::manualTRListClosed && !all_ && name == QLatin1String("grdTR")) continue;
        if (kind_ == WindowKind::Or && reset) {
            if ((name == QLatin1String("txtTransCode") || name == QLatin1String("txtWTax")) && state.startsWith(QLatin1String("on")))
                state = QStringLiteral("off") + state.mid(2);
            if (name == QLatin1String("txtCreditLimit")) state.replace(QStringLiteral("\"\""), QStringLiteral("\"OPEN\""));
        }
        // The series options hidden (no separate VAT series) hold what the last manual slip's
        // revenue chose: a Reset leaves them (only the separate series chooses Non-Vat again).
        if (kind_ == WindowKind::Or && (name == QLatin1String("optVat") || name == QLatin1String("optNonVat")) &&
            state.contains(QLatin1String("hidden")) && now.count(name) && now.at(name).contains(QLatin1String("hidden")))
            continue;
        const auto it = now.find(name);
        const QString n = it == now.end() ? QStringLiteral("(gone)") : it->second;
        if (n != state) diff << QStringLiteral("%1: %2 (%3: %4)").arg(name, n, reset && kind_ == WindowKind::Or ? "reset" : "afresh", state);
    }
    if (!diff.isEmpty()) Fail(QStringLiteral("fresh"), when + QStringLiteral(": ") + diff.join(QStringLiteral("; ")));
    const QString focus = Focus();
    if (focus != QLatin1String("cboPaymentCode"))
        Fail(QStringLiteral("fresh"), QStringLiteral("%1: the focus in %2, not the payment code").arg(when, focus));
    // The OR window offers its main series' next number again, whatever series was chosen.
    const QString number = p_->Gui([this] { return Number(); });
    if (kind_ == WindowKind::Or && number != ExpectedNumber(false))
        Fail(QStringLiteral("fresh"), QStringLiteral("%1: the window offers %2, not %3").arg(when, number, ExpectedNumber(false)));
}

Cents Walk::KeptTotal() const {
    Cents t = 0;
    for (const MLine& l : r_.lines) t += Kept(l);
    return t;
}

void Walk::JudgeSaved(const QString& number, const std::array<QString, 5>& shown) {
    const Cents total = KeptTotal();
    const QString master = p_->Gui([number] {
        QStringList out;
        for (const char* column : {"Amount", "CashAmount", "CashTendered", "ChangeAmount", "IDNum", "PaymentFrom"})
            out << support::DemoDatabase::Scalar(
                QStringLiteral("select %1 from billing..tbCashORMaster where RefNum = '%2'").arg(QLatin1String(column), number));
        return out.join(QLatin1Char('|'));
    });
    const QStringList m = master.split(QLatin1Char('|'));
    QStringList wrong;
    auto cents = [](const QString& v) { return std::llround(v.toDouble() * 100.0); };
    if (m.size() < 6) return Fail(QStringLiteral("saved"), QStringLiteral("%1: no master row").arg(number));
    if (cents(m[0]) != total) wrong << QStringLiteral("Amount %1, shown %2").arg(m[0], Amount(total));
    // What the drawer holds: the cash, the cash tendered when there is cash (none on a
    // receipt a check or card paid whole, whatever was tendered before), and the change
    // the tendered exceeds the cash by. A receipt its debit card paid is saved as the
    // window showed it at the press. The cash column carries the applied temporary
    // receipts' cash beside the receipt's own.
    const Drawer d = DrawerAtSave();
    if (cents(m[1]) != d.cash + r_.Applied())
        wrong << QStringLiteral("CashAmount %1, shown %2%3 and %4 applied").arg(m[1], shown[1], r_.paidByDebit ? " (the debit card paid)" : "", Amount(r_.Applied()));
    if (cents(m[2]) != d.tendered) wrong << QStringLiteral("CashTendered %1, the drawer holds %2 (shown %3)").arg(m[2], Amount(d.tendered), shown[2]);
    if (cents(m[3]) != d.tendered - d.cash)
        wrong << QStringLiteral("ChangeAmount %1, the drawer gives %2 (shown %3)").arg(m[3], Amount(d.tendered - d.cash), shown[3]);
    JudgeSavedDebit(number, wrong);
    JudgeSavedTender(number, wrong);
    JudgeSavedApplied(number, wrong);
    JudgeSavedPrClass(number, wrong);
    JudgeSavedCode(number, wrong);
    // The save's statements write the payor's apostrophes as backquotes.
    const QString payor = QString(m[5]).replace(QLatin1Char('`'), QLatin1Char('\''));
    if (payor != shown[4]) wrong << QStringLiteral("PaymentFrom %1, shown %2").arg(m[5], shown[4]);
    // The payor and the ID are one person's: the ID a visit of the payor named, or none;
    // once a payee was taken from a slip, that slip's visit (a No to a later slip's
    // question keeps it, whatever the payor box was typed over with).
    const QString patient = PatientOf(m[4]);
    if (r_.idNum.isEmpty() && !patient.isEmpty() && patient != payor) wrong << QStringLiteral("IDNum %1 (%2) with PaymentFrom %3").arg(m[4], patient, m[5]);
    if (!r_.idNum.isEmpty() && m[4] != r_.idNum) wrong << QStringLiteral("IDNum %1, the payee taken is of %2").arg(m[4], r_.idNum);
    // The lines.
    const QString lines = p_->Gui([number] {
        return support::DemoDatabase::Scalar(
                   QStringLiteral("select count(*) from billing..tbCashChargeSlips where RefNum = '%1'").arg(number)) +
               QLatin1Char('|') +
               support::DemoDatabase::Scalar(
                   QStringLiteral("select sum(NetAmount) from billing..tbCashChargeSlips where RefNum = '%1'").arg(number));
    });
    const QStringList l = lines.split(QLatin1Char('|'));
    if (l.size() == 2 && cents(l[1]) != total)
        wrong << QStringLiteral("its lines net %1, shown %2").arg(l[1], Amount(total));
    if (!wrong.isEmpty()) Fail(QStringLiteral("saved"), QStringLiteral("%1: %2").arg(number, wrong.join(QStringLiteral("; "))));
}

std::vector<SlipItem> Walk::Unpaid(const Slip& slip) const {
    std::vector<SlipItem> out;
    const auto it = paidItems_.find(QLatin1String(slip.number));
    for (const SlipItem& i : slip.items)
        if (it == paidItems_.end() || !it->second.contains(QLatin1String(i.code))) out.push_back(i);
    return out;
}

}  // namespace shiftwalk
