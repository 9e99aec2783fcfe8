#pragma once

#include <QString>

#include <stdexcept>

namespace report {

// A failure of a report document: one that cannot be read, a value a parameter field cannot
// take, a table without a location, a formula that does not compile, an export or print that
// cannot be done. The message names the document and the field concerned, ready to show.
class ReportError : public std::runtime_error {
public:
    // document: the document's file name (or "<document> / <subreport>"); where: the field,
    // table, formula or element concerned (may be empty); problem: what is wrong.
    ReportError(const QString& document, const QString& where, const QString& problem);
    // A message that stands on its own (e.g. a missing document's, DocumentPath::MissingText).
    explicit ReportError(const QString& message);
    // A print that no printer took (none set up, or the one chosen cannot take the pages): the
    // message is the cashier's "No printer is ready."; what() keeps the document and the
    // technical detail.
    static ReportError NoPrinter(const QString& document, const QString& detail);

    bool PrinterNotReady() const { return printerNotReady_; }
    // What the cashier is told of a print that failed after what it prints was kept, where
    // `notPrinted` says what was kept and where to print it again: with no printer ready,
    // "No printer is ready." before it and the technical detail left out; any other failure's
    // message after it.
    QString AfterKept(const QString& notPrinted) const;

    const QString& Message() const { return message_; }
    const QString& Document() const { return document_; }
    const QString& Where() const { return where_; }

private:
    QString message_;
    QString document_;
    QString where_;
    bool printerNotReady_ = false;
};

}  // namespace report
