#include "platform/ui/SelectOnEntry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace ui {

namespace {

class SelectOnEntry : public QObject {
public:
    explicit SelectOnEntry(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            clicked_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
            // After the box's own focus handling (and after a handler that sets its text).
            QTimer::singleShot(0, box_, [box = box_] {
                if (box->hasFocus()) box->selectAll();
            });
            break;
        case QEvent::MouseButtonRelease:
            // The click that gave the focus placed the caret on its press: the text is selected
            // again once the button is let go.
            if (clicked_) {
                clicked_ = false;
                box_->selectAll();
            }
            break;
        case QEvent::FocusOut:
            clicked_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* box_;
    bool clicked_ = false;
};

}  // namespace

void SelectAllOnEntry(QLineEdit* box) {
    if (box) box->installEventFilter(new SelectOnEntry(box));
}

}  // namespace ui
