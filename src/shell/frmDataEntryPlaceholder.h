#pragma once

// Holds the place of the computerized OR window as the main window's first child window
// until that window is built. It says so, and nothing more.

#include "common/ReceiptEntryWindow.h"

#include <QWidget>

class frmDataEntryPlaceholder : public QWidget, public ReceiptEntryWindow {
    Q_OBJECT
public:
    explicit frmDataEntryPlaceholder(QWidget* parent = nullptr);

    // Nothing is ever entered here.
    bool EntryInProgress() const override { return false; }
};
