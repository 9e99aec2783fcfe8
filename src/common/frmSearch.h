#pragma once

// The general pick list: returns column 2 of the chosen row and shows column 1 in its
// search box; every change of the typed text runs the statement again.

#include "common/PickListWindow.h"

class frmSearch : public PickListWindow {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);
};
