#pragma once

#include "platform/report/PageSink.h"

#include <QFile>

namespace report {

// The plain-text export: each line of a section becomes a line of text with its fields at
// the character columns of their positions (one column per charWidth points). The page
// header is written once at the top and page footers are left out, so the text runs on
// without page breaks. Lines end with CR LF. Horizontal lines are written as dashes. A number
// or date field whose text is wider than its box refuses the export (ReportError naming the
// field); a text is cut to its box.
class TextExportSink : public PageSink {
public:
    // useReportFormats: fields as the page shows them (on) or as plain values (off).
    TextExportSink(QFile& file, double leftMargin, double charWidth, bool useReportFormats,
                   const QString& documentName = QString());
    void BeginPage(int pageNumber) override { page_ = pageNumber; }
    void Section(const PlacedSection& section) override;

private:
    QFile& file_;
    double left_;
    double charWidth_;
    bool useReportFormats_;
    QString documentName_;
    int page_ = 0;
    int headerPage_ = -1;  // the page whose header is written
};

}  // namespace report
