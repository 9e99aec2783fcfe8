#pragma once

// Holds the place of the computerized OR window as the main window's first child window
// until that window is built. It says so, and nothing more.

#include <QWidget>

class frmDataEntryPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit frmDataEntryPlaceholder(QWidget* parent = nullptr);
};
