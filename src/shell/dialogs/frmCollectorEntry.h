#pragma once

// "Collector Entry": a user with the right "S" makes another employee the collector for the
// rest of the run (session::Current().CollectorID) and then confirms the shift again in the shift-start
// dialog, which loads the terminal row of the logged-in user. Cancel changes nothing.

#include "shell/dialogs/CollectorCodeDialog.h"

class frmCollectorEntry : public CollectorCodeDialog {
    Q_OBJECT
public:
    explicit frmCollectorEntry(QWidget* parent = nullptr);

protected:
    void Proceed(const QString& code) override;
};
