#pragma once

#include "platform/report/PageSink.h"

#include <QHash>
#include <QString>

#include <map>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace report {

// The spreadsheet export, a real workbook written with libxlsxwriter row by row (constant
// memory, so a long report streams). It holds what the pages show: every line of every
// section is a row (group headers, detail lines, group footers with their sums, the report
// footer's totals, the subreports' lines), in the order printed. The columns are the left
// edges of every text and field of the document and its subreports, so each item has a cell
// of its own: a count beside an amount is two cells. The page header is written once (as the
// heading rows) and page footers are left out. Two layouts:
// - page layout: the report header (titles, the hospital) above the heading rows;
// - tabular: the table alone: the heading rows the page shows above the columns, then the
//   lines; the heading rows are written again at the top of a further worksheet.
// Numbers stay numbers (with the field's format when it is a number pattern), dates stay
// dates; everything else is written as the text the page shows.
class WorkbookExportSink : public PageSink {
public:
    WorkbookExportSink(const QString& path, const ReportDefinition& definition, bool tabular);
    ~WorkbookExportSink() override;
    WorkbookExportSink(const WorkbookExportSink&) = delete;
    WorkbookExportSink& operator=(const WorkbookExportSink&) = delete;

    void BeginPage(int pageNumber) override { page_ = pageNumber; }
    void Section(const PlacedSection& section) override;
    // Writes the file; false with the reason in *error.
    bool Close(QString* error);

private:
    void NewSheet();
    void NextRow();
    int ColumnOf(double x) const;
    lxw_format* Format(bool bold, const QString& numberFormat);
    void WriteCell(int column, const PlacedItem& item, bool bold);
    void WriteHeading(int column, const QString& text);
    void CollectColumns(const ReportDefinition& def, double offset, std::vector<double>& xs) const;

    const ReportDefinition& def_;
    bool tabular_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    int sheets_ = 0;
    long row_ = -1;
    int page_ = 0;
    int headerPage_ = -1;
    std::vector<double> columns_;  // column starts (points from the left margin)
    std::vector<double> widths_;
    // Tabular: the heading rows (column, text), written again on a further worksheet.
    std::vector<std::vector<std::pair<int, QString>>> headings_;
    QHash<QString, lxw_format*> formats_;
    bool closed_ = false;
};

}  // namespace report
