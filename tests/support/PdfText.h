#pragma once

// The text of a printed PDF, laid out as on the page: what `pdftotext -layout` prints, read by the
// same library inside the test's own process (no program started for each paper read).

#include <gtest/gtest.h>

#include <QString>

namespace support {

// The text of every page of the PDF at `path`, each page ended by a form feed, laid out as on the
// page (none read when `text` is null); and its count of pages. False when the file cannot be
// read as a PDF.
bool ReadPdf(const QString& path, QString* text, int* pages = nullptr);

}  // namespace support

// The text of a printed PDF; empty when it cannot be read.
inline QString PdfText(const QString& path) {
    QString text;
    (void)support::ReadPdf(path, &text);
    return text;
}

// The same with every run of blanks and line breaks made one blank, for finding what a paper
// says; a PDF that cannot be read is a failure of the test.
inline QString FlatPdfText(const QString& path) {
    QString text;
    if (!support::ReadPdf(path, &text)) {
        ADD_FAILURE() << "no PDF to read at " << path.toStdString();
        return {};
    }
    return text.simplified();
}

// The count of pages of a PDF; -1 when it cannot be read.
inline int PdfPages(const QString& path) {
    int pages = -1;
    return support::ReadPdf(path, nullptr, &pages) ? pages : -1;
}
