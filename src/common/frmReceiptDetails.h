#pragma once

// The list of the lines of a receipt: returns column 1 of the chosen row (a hidden code),
// shows column 3 in its search box and shows columns 4 to 6 as amounts. It runs its
// statement when it opens; typing in its search box does not narrow the list.

#include "common/PickListWindow.h"

class frmReceiptDetails : public PickListWindow {
    Q_OBJECT
public:
    explicit frmReceiptDetails(QWidget* parent = nullptr);

protected:
    void afterRefresh() override;
};
