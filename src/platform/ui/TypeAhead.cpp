#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

namespace ui {

namespace {

// Takes every key of the application while it lives: their text is kept, none is delivered.
class KeyHolder : public QObject {
public:
    KeyHolder(QTimer& rest, int restMs) : rest_(rest), restMs_(restMs) { qApp->installEventFilter(this); }
    ~KeyHolder() override { qApp->removeEventFilter(this); }

    QString text;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken here, so that no shortcut (an access key, a function key) runs.
            event->accept();
            return true;
        case QEvent::KeyRelease:
            return true;
        case QEvent::KeyPress: {
            // Taken at its first receiver (the window it was sent to): it goes no further.
            const auto* press = static_cast<QKeyEvent*>(event);
            rest_.start(restMs_);
            if (press->key() == Qt::Key_Backspace) {
                text.chop(1);
            } else if (!(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                for (QChar c : press->text())
                    if (c.isPrint()) text += c;
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    QTimer& rest_;
    int restMs_;
};

}  // namespace

namespace {

int holds = 0;  // the holds running (on the GUI thread)

// Runs the event loop until the keyboard rests: `firstMs` for the first key, `restMs` after each.
QString HoldKeys(int firstMs, int restMs, int mostMs) {
    struct Counted {
        Counted() { ++holds; }
        ~Counted() { --holds; }
    } counted;
    QEventLoop loop;
    QTimer rest;
    rest.setSingleShot(true);
    QTimer most;
    most.setSingleShot(true);
    QObject::connect(&rest, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&most, &QTimer::timeout, &loop, &QEventLoop::quit);
    KeyHolder holder(rest, restMs);
    rest.start(firstMs);
    most.start(mostMs);
    loop.exec();
    return holder.text;
}

}  // namespace

QString TypeAhead::Hold(int restMs, int mostMs) { return HoldKeys(restMs, restMs, mostMs); }

bool TypeAhead::Holding() { return holds > 0; }

QString TypeAhead::HoldIfTyping(int firstMs, int restMs, int mostMs) { return HoldKeys(firstMs, restMs, mostMs); }

}  // namespace ui
