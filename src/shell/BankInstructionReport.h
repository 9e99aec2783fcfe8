#pragma once

// The bank instruction report of one collection date and shift: the report document
// "BankInstruction.rpt" of the report folder, opened on database "Billing" with six
// parameters and shown in a modeless report window captioned "Bank Instruction".

#include "platform/db/Variant.h"

#include <QString>

#include <vector>

class BankInstructionReport {
public:
    // What the report date dialog gives back: the date as "MM/dd/yyyy" (empty after Cancel),
    // the shift number and the shift's name.
    struct DateChoice {
        QString SelectedDate;
        QString Shift;
        QString ShiftName;
    };

    // The parameters in the document's order: the date, the cashier's employee code, the
    // shift, the hospital's address, the shift's name and the cashier's name.
    static std::vector<db::Variant> Parameters(const DateChoice& choice);

    // Opens and shows the report; nothing when no date was chosen. Returns whether it was
    // shown. A missing document or a failing query reaches the caller.
    static bool Show(const DateChoice& choice);
};
