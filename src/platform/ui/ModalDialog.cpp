#include "platform/ui/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace ui {

namespace {
ModalHook* g_hook = nullptr;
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

int ExecModal(QDialog& dialog) {
    if (g_hook) {
        QPointer<QDialog> guard(&dialog);
        // Posted into the dialog's own modal loop: the hook acts on the dialog as it stands on
        // the screen, and a dialog it opens from there goes through here again.
        QTimer::singleShot(0, &dialog, [guard] {
            if (!guard) return;
            guard->activateWindow();
            QApplication::setActiveWindow(guard);
            if (ModalHook* hook = g_hook) hook->Shown(*guard);
            if (guard && guard->isVisible()) guard->reject();
        });
    }
    return dialog.exec();
}

}  // namespace ui
