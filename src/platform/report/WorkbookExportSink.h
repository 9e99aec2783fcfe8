#pragma once

#include "platform/report/PageSink.h"

#include <QHash>
#include <QString>

#include <map>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace report {

// The spreadsheet export, a real workbook written with libxlsxwriter row by row (constant
// memory, so a long report streams). Two layouts:
// - page layout: every line of every section becomes a row; the columns are the left
//   positions of the detail line's fields; the page header is written once and page footers
//   are left out;
// - tabular: a heading row of the detail fields' captions, then one row per record.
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
    void WriteTabular(const PlacedSection& section);

    const ReportDefinition& def_;
    bool tabular_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    int sheets_ = 0;
    long row_ = -1;
    int page_ = 0;
    int headerPage_ = -1;
    std::vector<double> columns_;                      // page layout: column starts (points)
    std::map<const ElementDef*, int> tabularColumns_;  // tabular: field -> column
    std::vector<QString> captions_;
    std::vector<double> widths_;
    QHash<QString, lxw_format*> formats_;
    bool closed_ = false;
};

}  // namespace report
