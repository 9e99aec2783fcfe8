#pragma once

#include <QString>

namespace report {

// What ReportDocument::Export writes: a disk file, in one of these formats.
struct ExportOptions {
    enum Destination { DestinationDisk = 1 };
    enum Format {
        FormatByFileName = 0,       // chosen by the file name's ending
        FormatRichText = 4,         // ".rtf": the pages as rich text
        FormatText = 8,             // ".txt": the report as plain text lines
        FormatExcel50 = 21,         // a workbook laid out like the pages (as 29)
        FormatExcel80 = 29,         // a workbook laid out like the pages
        FormatExcel80Tabular = 30,  // a workbook of the detail lines only, one row each
        FormatPdf = 31,             // the pages as PDF
    };

    QString DiskFileName;
    int DestinationType = DestinationDisk;
    int FormatType = FormatByFileName;
    // Plain-text export: fields are written with the document's formats (on) or as plain
    // values (off: numbers without grouping, dates as yyyy-MM-dd).
    bool UseReportFormats = true;
};

}  // namespace report
