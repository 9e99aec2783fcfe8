#include "platform/ui/ModalDialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace ui {

namespace {
ModalHook* g_hook = nullptr;
// The window ExecModal last gave the keyboard back to, as a modal window closed over it.
QPointer<QWidget> g_returningTo;
}

QWidget* OwnerForNewWindow() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return active;
    if (g_returningTo && g_returningTo->isVisible()) return g_returningTo;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window()->isVisible()) return focus->window();
    return nullptr;
}

ModalHook::ModalHook() : previous_(g_hook) { g_hook = this; }

ModalHook::~ModalHook() {
    // Hooks end in the reverse order of their start; one ended out of order is unlinked.
    if (g_hook == this) {
        g_hook = previous_;
        return;
    }
    for (ModalHook* h = g_hook; h; h = h->previous_)
        if (h->previous_ == this) {
            h->previous_ = previous_;
            break;
        }
}

// The dialog on the screen handed to the tests' hook once it is the active window; a dialog the
// hook leaves open is cancelled.
void HandToHook(QDialog* dialog) {
    QPointer<QDialog> guard(dialog);
    if (!guard) return;
    guard->activateWindow();
    // On a desktop the window manager makes the dialog active, a moment later: the hook
    // waits for it (the keys it sends go to the focus), so that Qt's active window and
    // the display's stay one. Offscreen, or with no manager answering, it is made
    // active here.
    const QDeadlineTimer deadline(5000);
    while (guard && guard->isVisible() && QApplication::activeWindow() != guard &&
           QGuiApplication::platformName() != QLatin1String("offscreen") && !deadline.hasExpired()) {
        QEventLoop wait;
        QTimer::singleShot(10, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (!guard) return;
    if (QApplication::activeWindow() != guard) QApplication::setActiveWindow(guard);
    if (ModalHook* hook = g_hook) hook->Shown(*guard);
    if (guard && guard->isVisible()) guard->reject();
}

int ExecModal(QDialog& dialog) {
    if (g_hook) {
        QPointer<QDialog> guard(&dialog);
        // Posted into the dialog's own modal loop: the hook acts on the dialog as it stands on
        // the screen, and a dialog it opens from there goes through here again.
        QTimer::singleShot(0, &dialog, [guard] { HandToHook(guard); });
    }
    // The window beneath: the dialog's owner, else the window that was active as it opened.
    QPointer<QWidget> beneath = dialog.parentWidget() ? dialog.parentWidget()->window() : OwnerForNewWindow();
    if (beneath == &dialog) beneath = nullptr;
    const int result = dialog.exec();
    // Closed, by whatever key or button: the keyboard goes back to the window beneath, as soon
    // as nothing modal of its own is still over it. The window manager is told which window is
    // the program's, instead of choosing one as the dialog goes (it chose none after a box
    // closed the window under it).
    if (beneath && beneath->isVisible() && !dialog.isVisible()) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == beneath) {
            beneath->activateWindow();
            g_returningTo = beneath;
        }
    }
    return result;
}

void ShowModeless(QDialog& dialog) {
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    // No loop of its own to post into: the hook has it at once, as the cashier would see it.
    if (g_hook) HandToHook(&dialog);
}

}  // namespace ui
