#pragma once

// Every modal dialog of the program is shown through ExecModal. While a ModalHook lives (the
// tests install one), each dialog, once its modal loop runs, is handed to the hook, which may
// type into it and press its buttons as a cashier would; a dialog that the hook leaves open is
// cancelled, so nothing ever waits on a modal window and nothing polls for one.

class QDialog;
class QWidget;

namespace ui {

// Shows the dialog modally (QDialog::exec) and returns its result.
int ExecModal(QDialog& dialog);

// Shows the dialog without a modal loop, active over the window beneath, and returns at once:
// the windows beneath still take clicks and keys. While a ModalHook lives the dialog is handed
// to it at once, as ExecModal hands its own, and cancelled when the hook leaves it open.
void ShowModeless(QDialog& dialog);

// The window a box or dialog opened now belongs over: the active window while it is on the
// screen. Just after a modal window closed, the desktop may not yet have handed the activation
// back (the closed window is still the active one, or none is): then the window the keyboard
// is going back to, else the topmost modal window, else the focus's window; null when none is
// on the screen.
QWidget* OwnerForNewWindow();

class ModalHook {
public:
    ModalHook();
    virtual ~ModalHook();
    ModalHook(const ModalHook&) = delete;
    ModalHook& operator=(const ModalHook&) = delete;

protected:
    // Runs inside the dialog's own modal loop, with the dialog shown and active. A dialog
    // still open when this returns is rejected.
    virtual void Shown(QDialog& dialog) = 0;

private:
    friend void HandToHook(QDialog*);
    ModalHook* previous_ = nullptr;
};

}  // namespace ui
