#pragma once

// The data side of the shift-start dialog: the cashier's receipt-terminal row, the shifts,
// the server's clock, the principal-OR row, the input check and the confirmation that
// copies the settings into the shared state and writes them back.
//
// The confirmation runs its writes (the terminal command and the principal-OR row) in one
// transaction, and the shared state takes the new settings only after the commit: a failure
// leaves neither the rows nor the shared state half-written.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "session/ReceiptCounter.h"

#include <vector>

// The cashier's row of billing..tbCashReceiptTerminal, every value as text.
struct TerminalRow {
    bool Found = false;
    QString ORFrom, ORTo;
    QString ORNumber, ORNumberV, PRNumber, DiagnosticNumber;
    QString SuffixV;                 // read only when isSepORVAT is on
    QString ORNumberQuen, suffixQuen;  // read only when isQuenbarOR is on
    QString Suffix, ManualSuffix, PrinORNumber, Batch, Shift, ReceiptType, ManualORNumber;
};

struct ShiftRow {
    QString Shiftnum;
    short BeginHour = 0;
    QString ShiftSched;
};

// What the dialog holds when the cashier confirms.
struct TerminalEntries {
    QString ORFromText = QStringLiteral("0");
    QString ORToText = QStringLiteral("99999999");
    QString Cashier;
    QString ORNumber, ORSuffix;
    QString VatORNumber, VatSuffix;
    QString QuenbarORNumber, QuenbarSuffix;
    QString PRNumber;
    QString ManualORNumber, ManualSuffix;
    QString DiagnosticNumber;
    QString PrincipalOR;
    QDate CollectionDate;
    QDate RemitDate;
    short ReceiptTypeIndex = 0;
    bool Batch1 = true;
    int ShiftIndex = -1;
    std::vector<ShiftRow> Shifts;
};

class TerminalSettings {
public:
    // The terminal row of the employee (on the shared connection). Numbers that carry their
    // series prefix lose it ("OR" for the OR, VAT OR, manual OR and diagnostic numbers, "PR"
    // for the PR number) and keep at most the next 15 characters.
    static TerminalRow LoadTerminalRow(const QString& employeeCode);
    static QString StripPrefix(const QString& number, const QString& prefix);

    // The shifts in Shiftnum order (on the user component's connection).
    static std::vector<ShiftRow> LoadShifts();

    // The position of the default shift for the server's hour: the last shift, in list order,
    // whose begin hour is not after the hour; the last shift when every shift begins later
    // (a night shift that began the evening before); -1 without shifts.
    static int DefaultShiftIndex(const std::vector<short>& beginHours, int serverHour);

    struct ServerClock {
        QDateTime Now;
        int Hour = 0;
    };
    static ServerClock LoadServerHour();

    // The principal-OR row: its report date (else serverDate), its remittance date (else the
    // report date plus one day) and its shift.
    struct PrincipalORInfo {
        bool Found = false;
        QDate ReportDate;
        QDate RemitDate;
        QString Shift;
    };
    static PrincipalORInfo LoadPrincipalOR(const QString& principalOR, const QDate& serverDate);

    // The collection date the dialog starts on. Where the cashier may change it (the site
    // allows it), the day the shift's principal-OR row keeps is kept across a restart: a day
    // ahead of the server's, the server's own, or the day before while the night shift that
    // began the evening before goes on (`nightShift`); any other day (an earlier shift's) gives
    // way to the server's date, which is the date everywhere else.
    static QDate StartingCollectionDate(const PrincipalORInfo& principal, const QDate& serverDate, bool nightShift,
                                        bool dateChangeable);

    // The shift the dialog starts on: where the day may be set and the dialog starts on the day
    // the shift's principal-OR row keeps (a restart in the middle of that shift), the row's own
    // shift when the list has it, so that the rest of the shift's receipts keep it; else
    // `defaultIndex`, the shift of the server's hour.
    static int StartingShiftIndex(const PrincipalORInfo& principal, const QDate& startDay,
                                  const std::vector<ShiftRow>& shifts, int defaultIndex, bool dateChangeable);

    // What the cashier is told when the dialog starts on another day than the shift's: where the
    // day may be set, a principal-OR row of another day that receipts carry ("" otherwise). The
    // day is not moved (its receipts keep it); the note names it and the day offered instead.
    static QString DayNotKeptNote(const PrincipalORInfo& principal, const QDate& offered, bool dateChangeable,
                                  bool dayHoldsReceipts);
    // Whether receipts carry the principal OR (read on the shared connection).
    static bool PrincipalORHoldsReceipts(const QString& principalOR);

    // The principal OR the shift is confirmed under for `day`: the terminal's own, unless its
    // row is of another day that already has receipts (a day's row is never dated again once
    // receipts carry it); then the next number after it that no principal-OR row nor receipt
    // holds (PO0000001 gives PO0000002; an empty one, with its row of another day that
    // receipts carry, the first free PO number). Read on the shared connection.
    static QString PrincipalORForDay(const QString& principalOR, const QDate& day);

    // The input check; "" when the entries are valid, else the message to show.
    static QString InputsValid(const TerminalEntries& e);

    // The value of a series entry, read by session::ReadReceiptNumber (the series prefix in
    // front optional); 0 when the text is empty or no number of the series (the input check
    // refuses such a text first).
    static session::ReceiptCounter SeriesNumber(const QString& text, const QString& prefix);

    // "" when every counter the terminal row holds (range, next numbers) is empty or a number
    // its series holds; else the message that stops the shift start, naming the column.
    static QString RowProblem(const TerminalRow& row, const QString& employeeCode);

    // Copies the entries into the shared state and writes the terminal row and the
    // principal-OR row in one transaction. Raises db::DbError when a write fails; the rows
    // and the shared state are then as they were.
    static void Confirm(const TerminalEntries& e);
};
