#include "platform/suite/ScriptedWindows.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace suite {

namespace {
ScriptedWindows* g_current = nullptr;
}

ScriptedWindows::ScriptedWindows() : previous_(g_current) { g_current = this; }

ScriptedWindows::~ScriptedWindows() { g_current = previous_; }

void ScriptedWindows::then(Step step) { steps_.push_back(std::move(step)); }

int ExecModal(QDialog& dialog) {
    if (ScriptedWindows* script = g_current) {
        script->opened_.push_back(dialog.windowTitle());
        ScriptedWindows::Step step;
        if (!script->steps_.empty()) {
            step = std::move(script->steps_.front());
            script->steps_.pop_front();
        }
        QPointer<QDialog> guard(&dialog);
        // Runs inside the dialog's own modal loop, as a cashier's keys would.
        QTimer::singleShot(0, &dialog, [guard, step] {
            if (guard) {
                // The window on the screen is the active one, as it is for the cashier.
                guard->activateWindow();
                QApplication::setActiveWindow(guard);
            }
            if (guard && step) step(*guard);
            if (guard && guard->isVisible()) guard->reject();
        });
    }
    return dialog.exec();
}

}  // namespace suite
