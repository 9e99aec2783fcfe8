/*
 * Writes placed sections into an xlsx workbook through libxlsxwriter. The constructor derives a
 * fixed set of columns from the report definition before any data arrives; Section then turns each
 * line of texts and fields into a row and picks a column for each item by its left edge. Rows are
 * only ever appended, and NextRow opens a further worksheet when one is full. Close finishes the
 * file and reports whether that worked, so it comes after the last section; the destructor closes
 * a workbook left open, but its error is lost.
 */
#include "platform/report/WorkbookExportSink.h"

#include <xlsxwriter.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr long kMaxRows = 1048576;  // rows of one worksheet

// A runtime number pattern that a spreadsheet reads the same way ("#,##0.00", "0.00",
// "0000000").
bool IsNumberPattern(const QString& pattern) {
    // The whole pattern has to match: digits and commas with a # or 0 last, then optional
    // decimals. "#,##0.00" passes, while "0%" or a pattern with a currency sign does not, and
    // WriteCell then writes the field as text.
    static const QRegularExpression re(QStringLiteral("^[#,0]*[#0](\\.[#0]+)?$"));
    return re.match(pattern).hasMatch();
}

bool IsNumericCell(const db::Variant& v) {
    return v.type() == db::Variant::Type::Integer || v.type() == db::Variant::Type::Double;
}

// Points to the spreadsheet's column width unit (characters of the default font).
double WidthUnits(double points) { return std::clamp(points / 5.6, 2.0, 80.0); }

}  // namespace

WorkbookExportSink::WorkbookExportSink(const QString& path, const ReportDefinition& def, bool tabular)
    : def_(def), tabular_(tabular) {
    lxw_workbook_options options{};
    // In this mode the library holds only the current row in memory, so cells have to be written
    // in row order; a cell for an earlier row would be dropped.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const QByteArray file = path.toUtf8();
    workbook_ = workbook_new_opt(file.constData(), &options);

    std::vector<double> xs;
    CollectColumns(def, 0, xs);
    // Sorted first, because the merge below compares each edge only with the last column kept.
    // Edges within 3 points of it join that column: 0, 2 and 100 give columns at 0 and 100.
    std::sort(xs.begin(), xs.end());
    for (double x : xs)
        if (columns_.empty() || x - columns_.back() > 3) columns_.push_back(x);
    if (columns_.empty()) columns_.push_back(0);
    const double printable = def.EffectivePageSize().width() - def.margins.left() - def.margins.right();
    for (size_t i = 0; i < columns_.size(); ++i) {
        // A column reaches to the next one, and the last to the edge of the printable width but at
        // least 60 points. Columns at 0, 100 and 200 on 540 printable points get 100, 100 and 340.
        const double end = i + 1 < columns_.size() ? columns_[i + 1] : std::max(printable, columns_[i] + 60);
        widths_.push_back(end - columns_[i]);
    }
    if (workbook_) NewSheet();
}

// The left edges of the texts and fields of every band of the document, and of its subreports
// where they stand (offset: the subreport element's left edge).
void WorkbookExportSink::CollectColumns(const ReportDefinition& def, double offset, std::vector<double>& xs) const {
    // Positions are relative to the left margin. A subreport element at 50 holding a field at 20
    // yields an edge at 70. Page footers are left out below because Section writes none of them.
    auto band = [&](const Band& sections) {
        for (const SectionDef& section : sections)
            for (const ElementDef& e : section.elements) {
                if (e.kind == ElementKind::Text || e.kind == ElementKind::Field) xs.push_back(offset + e.x);
                if (e.kind != ElementKind::Subreport) continue;
                for (const auto& sub : def.subreports)
                    if (sub->subreportName.compare(e.subreport, Qt::CaseInsensitive) == 0)
                        CollectColumns(*sub, offset + e.x, xs);
            }
    };
    for (const Band* b : {&def.reportHeader, &def.pageHeader, &def.detail, &def.reportFooter}) band(*b);
    for (const GroupDef& g : def.groups) {
        band(g.header);
        band(g.footer);
    }
}

WorkbookExportSink::~WorkbookExportSink() {
    if (!closed_) Close(nullptr);
}

void WorkbookExportSink::NewSheet() {
    ++sheets_;
    const QByteArray name = sheets_ == 1 ? QByteArray("Report") : "Report " + QByteArray::number(sheets_);
    sheet_ = workbook_add_worksheet(workbook_, name.constData());
    // WidthUnits turns 56 points into 10 units and keeps the result between 2 and 80.
    for (size_t i = 0; i < widths_.size(); ++i)
        worksheet_set_column(sheet_, lxw_col_t(i), lxw_col_t(i), WidthUnits(widths_[i]), nullptr);
    // One before the first row, since rows are counted up before they are written. Repeated
    // headings take the first rows, and NextRow goes on after them.
    row_ = -1;
    for (const auto& heading : headings_) {  // a further worksheet of the table
        ++row_;
        for (const auto& [column, text] : heading) WriteHeading(column, text);
    }
}

void WorkbookExportSink::WriteHeading(int column, const QString& text) {
    worksheet_write_string(sheet_, lxw_row_t(row_), lxw_col_t(column), text.toUtf8().constData(),
                           Format(true, QString()));
}

void WorkbookExportSink::NextRow() {
    ++row_;
    // Row indexes start at 0, so 1048575 is the last that fits. NewSheet leaves row_ on the last
    // heading, or at -1 without headings, and the second increment moves to the first free row.
    if (row_ >= kMaxRows) {
        NewSheet();
        ++row_;
    }
}

// Takes the last column whose edge is at most 3 points right of x, the same tolerance as in the
// constructor. With columns at 0, 100 and 200, x 98 gives column 1 and x 96 gives column 0.
// Anything further left falls into column 0.
int WorkbookExportSink::ColumnOf(double x) const {
    int column = 0;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] <= x + 3) column = int(i);
    return column;
}

lxw_format* WorkbookExportSink::Format(bool bold, const QString& numberFormat) {
    if (!bold && numberFormat.isEmpty()) return nullptr;
    // Formats are shared by key, "B|0.00" for bold and "|0.00" for plain, so the workbook gets one
    // per combination instead of one per cell. They belong to the workbook and stay usable on
    // further worksheets.
    const QString key = (bold ? QStringLiteral("B|") : QStringLiteral("|")) + numberFormat;
    auto it = formats_.find(key);
    if (it != formats_.end()) return *it;
    lxw_format* format = workbook_add_format(workbook_);
    if (bold) format_set_bold(format);
    if (!numberFormat.isEmpty()) format_set_num_format(format, numberFormat.toUtf8().constData());
    formats_.insert(key, format);
    return format;
}

void WorkbookExportSink::WriteCell(int column, const PlacedItem& item, bool bold) {
    const ElementDef& e = *item.element;
    const lxw_row_t r = lxw_row_t(row_);
    const lxw_col_t c = lxw_col_t(column);
    // Written as a real number, so the spreadsheet can calculate with it. This needs an empty
    // format or one the spreadsheet reads alike; otherwise the field falls through to the text
    // shown on the page.
    if (e.kind == ElementKind::Field && IsNumericCell(item.value) &&
        (e.format.isEmpty() || IsNumberPattern(e.format))) {
        worksheet_write_number(sheet_, r, c, item.value.toNumber(), Format(bold, e.format));
        return;
    }
    // The spreadsheet's date count starts in 1900, so an earlier date goes out as its text. The
    // cell uses one of two fixed date formats, not the field's own.
    if (e.kind == ElementKind::Field && item.value.type() == db::Variant::Type::DateTime &&
        item.value.toDateTime().isValid() && item.value.toDateTime().date().year() >= 1900) {
        const QDateTime dt = item.value.toDateTime();
        lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(),
                          dt.time().hour(), dt.time().minute(), double(dt.time().second())};
        const bool timed = dt.time() != QTime(0, 0);
        worksheet_write_datetime(sheet_, r, c, &when,
                                 Format(bold, timed ? QStringLiteral("mm/dd/yyyy hh:mm AM/PM")
                                                    : QStringLiteral("mm/dd/yyyy")));
        return;
    }
    if (item.text.isEmpty()) return;
    worksheet_write_string(sheet_, r, c, item.text.toUtf8().constData(), Format(bold, QString()));
}

void WorkbookExportSink::Section(const PlacedSection& section) {
    if (!workbook_ || !sheet_) return;
    if (section.kind == BandKind::PageFooter) return;
    // The table form leaves out the document's own report header, while one at another depth, as
    // in a subreport, is still written.
    if (tabular_ && section.kind == BandKind::ReportHeader && section.depth == 0) return;
    if (section.kind == BandKind::PageHeader) {
        if (headerPage_ < 0) headerPage_ = page_;
        if (page_ != headerPage_) return;
    }
    const bool heading = tabular_ && section.kind == BandKind::PageHeader;
    std::map<long, std::vector<const PlacedItem*>> lines;
    for (const PlacedItem& item : section.items) {
        const ElementKind kind = item.element->kind;
        if (kind == ElementKind::Text || kind == ElementKind::Field)
            lines[std::lround(item.rect.y() - section.area.y())].push_back(&item);
    }
    for (auto& [y, items] : lines) {
        (void)y;
        std::sort(items.begin(), items.end(),
                  [](const PlacedItem* a, const PlacedItem* b) { return a->rect.x() < b->rect.x(); });
        // Moves on before the heading entry is added: NextRow may open a worksheet that repeats
        // headings_, and an entry still empty would cost it a blank row.
        NextRow();
        if (heading) headings_.emplace_back();
        // Each item in the column of its left edge; two items of one line never share a cell
        // (the later one takes the next column).
        int used = -1;
        for (const PlacedItem* item : items) {
            // With columns at 0 and 100, items at 0 and 2 both belong to column 0, so the second
            // moves to column 1. This relies on the items being sorted from left to right.
            const int column = std::max(ColumnOf(item->rect.x() - def_.margins.left()), used + 1);
            used = column;
            if (heading) {
                if (!item->text.isEmpty()) {
                    headings_.back().push_back({column, item->text});
                    WriteHeading(column, item->text);
                }
                continue;
            }
            WriteCell(column, *item, item->element->font.bold);
        }
    }
}

bool WorkbookExportSink::Close(QString* error) {
    // Set before anything can fail, so that the destructor does not close a second time.
    closed_ = true;
    if (!workbook_) {
        if (error) *error = QStringLiteral("the workbook could not be created");
        return false;
    }
    const lxw_error result = workbook_close(workbook_);
    // workbook_close frees the workbook with its worksheets and formats, even when it returns an
    // error. Clearing the pointer makes a later Section return at once instead of using them.
    workbook_ = nullptr;
    if (result != LXW_NO_ERROR) {
        if (error) *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

}  // namespace report
