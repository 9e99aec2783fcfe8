#pragma once

// The daily cash register's command texts and checks, over the texts of its 26 boxes
// (index as in the window: 0 printed, 1 manual, 2 total A, 3 cash, 4 checks, 5 cards,
// 6 total B, 7 direct to bank, 8 dollars, 9 dollar rate, 10-12 other descriptions, 13-15
// their amounts, 16 dollars in pesos, 17 total of B's deposits, 18 undeposited, 19 reasons,
// 20-23 revolving fund, 24 its total, 25 what patients' debit cards paid of the receipts).
// A payment from a debit card is counted in the printed or manual amount, the receipt's, and
// took no cash, check or card that day: box 25 names it in the breakdown, so that total B
// adds up to total A.

#include "platform/runtime/Currency.h"

#include <QString>

#include <array>
#include <optional>

namespace reportwin {

using RegisterBoxes = std::array<QString, 26>;

// Which register the window shows: report date (month first), collector ("" all), shift ("" all).
struct RegisterKey {
    QString ReportDate;
    QString UserID;
    QString Shift;
    bool operator==(const RegisterKey&) const = default;
};

// billing..spCash_LoadCashRegister with the date as "MM/dd/yyyy", the collector, the shift.
QString LoadCashRegisterCommand(const RegisterKey& key);
// billing..spCash_ReportDailyRegisterSummary with the date twice, the collector, the shift.
QString RegisterSummaryCommand(const RegisterKey& key);
// Billing..spCash_SaveDailyCashRegister with its 26 values, then the debit cards' part (box
// 25): the amounts through ToAmount as plain numbers, the texts quoted (apostrophes doubled).
QString SaveCashRegisterCommand(const RegisterKey& key, const RegisterBoxes& boxes, const QString& printedRange,
                                const QString& manualRange, const QString& employeeCode);

// The amounts are read as the entry windows' strict reader reads them (the dollar rate with up
// to four decimals); a text of another form counts 0.
// The box totals: (2) = (0)+(1); (6) = (3)+(4)+(5)+(25); (16) = (8)x(9); (17) = (7)+(13)+(14)+(15)+(16);
// (24) = (20)+(21)+(22)+(23).
// Summed in the money type, so a total is the exact sum of the amounts shown.
double RegisterAmount(const RegisterBoxes& boxes, int index);
rt::Currency TotalA(const RegisterBoxes& b);
rt::Currency TotalB(const RegisterBoxes& b);
rt::Currency DollarsInPesos(const RegisterBoxes& b);
rt::Currency DepositsTotal(const RegisterBoxes& b);
rt::Currency RevolvingFundTotal(const RegisterBoxes& b);

// A refused save: the message and the box (or -1 for the Close button) to focus.
struct RegisterRefusal {
    QString message;
    int focus = -1;
};
// The checks of "Save & Print" in their order; nothing when the register may be saved. An
// amount box the cashier can type into that the entry windows' strict reader refuses (no
// amount, or beyond 9,999,999,999,999.99) is refused first, then a total beyond that amount.
std::optional<RegisterRefusal> CheckRegister(const RegisterBoxes& boxes);

// The boxes the cashier types amounts into.
bool IsTypedAmountBox(int index);

}  // namespace reportwin
