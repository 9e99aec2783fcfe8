#include "platform/ui/DateBoxKeys.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

DateBoxKeys* DateBoxKeys::install(QDateTimeEdit* box, bool stayInPart) {
    if (!box) return nullptr;
    if (auto* existing = box->findChild<DateBoxKeys*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new DateBoxKeys(box, stayInPart);
}

DateBoxKeys::DateBoxKeys(QDateTimeEdit* box, bool stayInPart) : QObject(box), box_(box), stayInPart_(stayInPart) {
    box->installEventFilter(this);
}

namespace {

bool HasSelection(QDateTimeEdit* box) {
    auto* edit = box->findChild<QLineEdit*>();
    return edit && edit->hasSelectedText();
}

// Whether the part holds as many digits as it takes (four for the year, two for the others).
bool PartFull(QDateTimeEdit* box, int part) {
    const QDateTimeEdit::Section section = box->sectionAt(part);
    const int digits = section == QDateTimeEdit::YearSection ? 4 : 2;
    return box->sectionText(section).size() >= digits;
}

}  // namespace

// The next (or previous) field of the window's tab order after the box, as a Tab would find it.
void DateBoxKeys::leave(bool forward) {
    QWidget* w = box_;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == box_) return;
        if (box_->isAncestorOf(w)) continue;  // the box's own text field
        if (w->window() == box_->window() && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool DateBoxKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || event->type() != QEvent::KeyPress || typing_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const bool backtab =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (key->key() == Qt::Key_Tab || backtab) {
        leave(!backtab);
        return true;
    }
    if (!stayInPart_ || key->text().size() != 1 || !key->text().at(0).isDigit()) {
        filledPart_ = -1;
        return false;
    }
    int part = box_->currentSectionIndex();
    if (part >= 0 && part == filledPart_ && part + 1 < box_->sectionCount()) {
        // The digit after a part the cashier filled goes to the next part, typed afresh: the
        // month's "12" then "15" is the 15th (the day's digits were dropped).
        ++part;
        box_->setCurrentSectionIndex(part);
        box_->setSelectedSection(box_->sectionAt(part));
    } else if (part >= 0 && !HasSelection(box_) && PartFull(box_, part)) {
        // A full part with the caret in it is typed afresh: the digits at the start of the day
        // were refused by the full part.
        box_->setSelectedSection(box_->sectionAt(part));
    }
    filledPart_ = -1;
    typing_ = true;
    QCoreApplication::sendEvent(box_, event);
    typing_ = false;
    if (box_->currentSectionIndex() != part && part >= 0) {
        // The part is full and the box moved on: back to the end of the part typed, where a
        // Tab leaves the box and a further digit goes on to the next part.
        box_->setCurrentSectionIndex(part);
        if (auto* edit = box_->findChild<QLineEdit*>()) {
            const int start = edit->cursorPosition();
            edit->setCursorPosition(start + box_->sectionText(box_->sectionAt(part)).size());
        }
        filledPart_ = part;
    }
    return true;
}

}  // namespace ui
