#pragma once

#include "platform/report/PageSink.h"

#include <QFile>

#include <algorithm>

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

// Measures the character column a text export needs: each text and field placed is given
// one column more than its text, so that no text is cut and none runs into the next box.
class TextColumnMeasure : public PageSink {
public:
    explicit TextColumnMeasure(double widest) : charWidth_(widest) {}
    void Section(const PlacedSection& section) override;
    // The points per character column: the widest asked for, narrowed for the texts, never
    // below `narrowest`.
    double CharWidth(double narrowest) const { return std::max(narrowest, charWidth_); }

private:
    double charWidth_;
};

}  // namespace report
