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
    static const QRegularExpression re(QStringLiteral("^[#,0]*[#0](\\.[#0]+)?$"));
    return re.match(pattern).hasMatch();
}

bool IsNumericCell(const db::Variant& v) {
    return v.type() == db::Variant::Type::Integer || v.type() == db::Variant::Type::Double;
}

void CollectColumns(const Band& band, std::vector<double>& xs) {
    for (const SectionDef& s : band)
        for (const ElementDef& e : s.elements)
            if (e.kind == ElementKind::Text || e.kind == ElementKind::Field) xs.push_back(e.x);
}

// Points to the spreadsheet's column width unit (characters of the default font).
double WidthUnits(double points) { return std::clamp(points / 5.6, 2.0, 80.0); }

}  // namespace

WorkbookExportSink::WorkbookExportSink(const QString& path, const ReportDefinition& def, bool tabular)
    : def_(def), tabular_(tabular) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const QByteArray file = path.toUtf8();
    workbook_ = workbook_new_opt(file.constData(), &options);

    if (tabular_) {
        // The detail fields, in reading order.
        std::vector<std::pair<std::pair<int, double>, const ElementDef*>> fields;
        for (size_t s = 0; s < def.detail.size(); ++s)
            for (const ElementDef& e : def.detail[s].elements)
                if (e.kind == ElementKind::Field) fields.push_back({{int(s), e.x}, &e});
        std::stable_sort(fields.begin(), fields.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [pos, e] : fields) {
            (void)pos;
            tabularColumns_[e] = int(captions_.size());
            QString caption = e->caption;
            if (caption.isEmpty() && e->value) caption = e->value->SingleColumn();
            if (caption.isEmpty()) caption = e->name;
            captions_.push_back(caption);
            widths_.push_back(std::max(e->width, 40.0));
        }
    } else {
        std::vector<double> xs;
        CollectColumns(def.detail, xs);
        if (xs.empty()) {
            for (const Band* band : {&def.reportHeader, &def.pageHeader, &def.reportFooter})
                CollectColumns(*band, xs);
            for (const GroupDef& g : def.groups) {
                CollectColumns(g.header, xs);
                CollectColumns(g.footer, xs);
            }
        }
        std::sort(xs.begin(), xs.end());
        for (double x : xs)
            if (columns_.empty() || x - columns_.back() > 3) columns_.push_back(x);
        if (columns_.empty()) columns_.push_back(0);
        const double printable = def.EffectivePageSize().width() - def.margins.left() - def.margins.right();
        for (size_t i = 0; i < columns_.size(); ++i) {
            const double end = i + 1 < columns_.size() ? columns_[i + 1] : std::max(printable, columns_[i] + 60);
            widths_.push_back(end - columns_[i]);
        }
    }
    if (workbook_) NewSheet();
}

WorkbookExportSink::~WorkbookExportSink() {
    if (!closed_) Close(nullptr);
}

void WorkbookExportSink::NewSheet() {
    ++sheets_;
    const QByteArray name = sheets_ == 1 ? QByteArray("Report") : "Report " + QByteArray::number(sheets_);
    sheet_ = workbook_add_worksheet(workbook_, name.constData());
    for (size_t i = 0; i < widths_.size(); ++i)
        worksheet_set_column(sheet_, lxw_col_t(i), lxw_col_t(i), WidthUnits(widths_[i]), nullptr);
    row_ = -1;
    if (tabular_) {
        NextRow();
        for (size_t i = 0; i < captions_.size(); ++i)
            worksheet_write_string(sheet_, lxw_row_t(row_), lxw_col_t(i),
                                   captions_[i].toUtf8().constData(), Format(true, QString()));
    }
}

void WorkbookExportSink::NextRow() {
    ++row_;
    if (row_ >= kMaxRows) NewSheet(), ++row_;
}

int WorkbookExportSink::ColumnOf(double x) const {
    int column = 0;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] <= x + 3) column = int(i);
    return column;
}

lxw_format* WorkbookExportSink::Format(bool bold, const QString& numberFormat) {
    if (!bold && numberFormat.isEmpty()) return nullptr;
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
    if (e.kind == ElementKind::Field && IsNumericCell(item.value) &&
        (e.format.isEmpty() || IsNumberPattern(e.format))) {
        worksheet_write_number(sheet_, r, c, item.value.toNumber(), Format(bold, e.format));
        return;
    }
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

void WorkbookExportSink::WriteTabular(const PlacedSection& section) {
    if (section.kind != BandKind::Detail || section.depth != 0) return;
    if (section.sectionIndex == 0) NextRow();
    for (const PlacedItem& item : section.items) {
        auto it = tabularColumns_.find(item.element);
        if (it != tabularColumns_.end()) WriteCell(it->second, item, item.element->font.bold);
    }
}

void WorkbookExportSink::Section(const PlacedSection& section) {
    if (!workbook_ || !sheet_) return;
    if (tabular_) {
        WriteTabular(section);
        return;
    }
    if (section.kind == BandKind::PageFooter) return;
    if (section.kind == BandKind::PageHeader) {
        if (headerPage_ < 0) headerPage_ = page_;
        if (page_ != headerPage_) return;
    }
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
        NextRow();
        // Two items of one line in the same column share the cell as text.
        std::map<int, std::vector<const PlacedItem*>> cells;
        for (const PlacedItem* item : items)
            cells[ColumnOf(item->rect.x() - def_.margins.left())].push_back(item);
        for (const auto& [column, parts] : cells) {
            if (parts.size() == 1) {
                WriteCell(column, *parts[0], parts[0]->element->font.bold);
                continue;
            }
            QStringList texts;
            for (const PlacedItem* part : parts)
                if (!part->text.isEmpty()) texts << part->text;
            worksheet_write_string(sheet_, lxw_row_t(row_), lxw_col_t(column),
                                   texts.join(u' ').toUtf8().constData(),
                                   Format(parts[0]->element->font.bold, QString()));
        }
    }
}

bool WorkbookExportSink::Close(QString* error) {
    closed_ = true;
    if (!workbook_) {
        if (error) *error = QStringLiteral("the workbook could not be created");
        return false;
    }
    const lxw_error result = workbook_close(workbook_);
    workbook_ = nullptr;
    if (result != LXW_NO_ERROR) {
        if (error) *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

}  // namespace report
