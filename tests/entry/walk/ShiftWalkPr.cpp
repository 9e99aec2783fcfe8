// The temporary receipt (PR) window in the walk: members of the walk (Walk.h). The PR window shows
// its receipt before printing it: the paper the viewer shows is kept in the print folder, as a
// printer would have taken it, and judged as every printed receipt is.

#include "Walk.h"

namespace shiftwalk {

// The viewer up: its document written into the print folder as the next paper.
void Walk::KeepViewedPaper() {
    p_->Gui([this] {
        auto* viewer = qobject_cast<frmReportViewervbModal*>(QApplication::activeModalWidget());
        if (viewer && viewer->Document())
            viewer->Document()->ExportTo(printFolder_ + QStringLiteral("/viewed-%1.pdf").arg(++viewed_, 3, 10, QLatin1Char('0')), 0);
        return true;
    });
}

// The line boxes may stand for a line on the receipt (the one chosen after a removal): Next,
// as the cashier presses it, until they stand for a new line. False (and said) when Next
// does not get there.
bool Walk::ToNewLine() {
    const auto shownNew = [this] {
        const QString shown = w_->txtChargeSlip->text().trimmed();
        return shown.isEmpty() || !r_.HasSlip(shown);
    };
    for (std::size_t i = 0; i <= r_.lines.size(); ++i) {
        // A Next just pressed is still on its way (an access key's press comes a moment later).
        if (p_->WaitFor(shownNew, 600)) return true;
        const QString shown = p_->Gui([this] { return w_->txtChargeSlip->text().trimmed(); });
        LeaveEmptyTendered(QString());
        NextKey();
        if (!FocusIs(QStringLiteral("txtChargeSlip"))) {
            const QString said = SaidOnTheWay();
            Fail(QStringLiteral("keyboard"), QStringLiteral("Next from the line of %1 went to %2, not the slip box%3").arg(shown, Focus(), said));
            return false;
        }
    }
    Fail(QStringLiteral("keyboard"), QStringLiteral("Next never reached a new line"));
    return false;
}

// A Cash Tendered empty, or holding an amount refused, refuses to be left forward ("Invalid
// entry for Cash Tendered.", "... must not be lesser than the Cash Amount."): the cashier goes
// back by Shift+Tab before clicking elsewhere (`target`) or pressing Next.
void Walk::LeaveEmptyTendered(const QString& target) {
    if (target == QLatin1String("txtCashAmount")) return;
    const bool tendered = r_.tendered;
    const bool empty = p_->Gui([this, tendered] {
        return QApplication::focusWidget() == w_->txtCashTendered && (!tendered || w_->txtCashTendered->text().trimmed().isEmpty());
    });
    if (!empty) return;
    Key(QStringLiteral("shift+Tab"));
    Settle();
}

}  // namespace shiftwalk
