#pragma once

// Holds the place of a window or command whose own code is not built yet: a small window,
// named after the window it stands for, that says so and closes on OK. The main window shows
// it where it would show the missing window, modally or without waiting, so the menus and
// toolbar can be used before every window exists.

#include <QDialog>

class QLabel;
class QPushButton;

class frmNotBuilt : public QDialog {
    Q_OBJECT
public:
    // windowName: the name of the window (or menu item) it stands for; caption: its caption.
    frmNotBuilt(const QString& windowName, const QString& caption, QWidget* parent = nullptr);

    // The text it shows: the caption (access-key marks removed) and that it is not built yet.
    static QString Message(const QString& caption);

    // Shows a new one modally; returns when it closes.
    static void ShowModal(QWidget* parent, const QString& windowName, const QString& caption);
    // Shows a new one without waiting; it deletes itself when closed.
    static frmNotBuilt* ShowModeless(QWidget* parent, const QString& windowName, const QString& caption);

    QLabel* lblNotBuilt = nullptr;
    QPushButton* cmdOK = nullptr;
};
