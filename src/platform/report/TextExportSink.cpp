/*
 * Lays placed sections out as lines of characters, turning positions in points into columns by
 * dividing by a fixed character width. TextExportSink sorts a section's items into lines, puts
 * each text into a line buffer and writes the finished section as UTF-8. TextColumnMeasure goes
 * over placed sections without writing and narrows the width to suit their texts; since the export
 * takes its width at construction, measuring has to be finished before that.
 */
#include "platform/report/TextExportSink.h"

#include "platform/report/ReportError.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace report {

namespace {

// Numbers and dates are rebuilt from the value, without the report's format. A date at midnight
// loses its time part: 2024-03-05 00:00 gives 2024-03-05. Other types keep the text the page
// shows.
QString PlainValue(const PlacedItem& item) {
    const db::Variant& v = item.value;
    switch (v.type()) {
    case db::Variant::Type::Integer: return QString::number(v.toInteger());
    case db::Variant::Type::Double: return rt::NumberText(v.toNumber());
    case db::Variant::Type::DateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default: return item.text;
    }
}

// Pads the line with spaces up to the end of the text, then overwrites in place, so a later item
// replaces what an earlier one left in the same columns. A negative column, from an item left of
// the margin, becomes 0.
void Put(QString& line, int column, const QString& text) {
    if (column < 0) column = 0;
    if (line.size() < column + text.size()) line.resize(column + text.size(), u' ');
    line.replace(column, text.size(), text);
}

}  // namespace

TextExportSink::TextExportSink(QFile& file, double leftMargin, double charWidth, bool useReportFormats,
                               const QString& documentName)
    : file_(file), left_(leftMargin), charWidth_(charWidth), useReportFormats_(useReportFormats),
      documentName_(documentName) {}

void TextExportSink::Section(const PlacedSection& section) {
    if (section.kind == BandKind::PageFooter) return;
    if (section.kind == BandKind::PageHeader) {
        // The first page that brings a header is remembered by number rather than by a flag, so
        // that several header sections on that page are all written.
        if (headerPage_ < 0) headerPage_ = page_;
        if (page_ != headerPage_) return;
    }
    if (section.items.empty()) return;

    // The section's lines, by the items' vertical positions.
    std::map<long, std::vector<const PlacedItem*>> lines;
    for (const PlacedItem& item : section.items) {
        const long y = std::lround(item.rect.y() - section.area.y());
        lines[y].push_back(&item);
    }
    QByteArray out;
    for (auto& [y, items] : lines) {
        (void)y;
        std::sort(items.begin(), items.end(),
                  [](const PlacedItem* a, const PlacedItem* b) { return a->rect.x() < b->rect.x(); });
        QString line;
        for (const PlacedItem* item : items) {
            const ElementDef& e = *item->element;
            const int start = int(std::lround((item->rect.x() - left_) / charWidth_));
            // The 0.01 keeps a box of 9.995 columns from being counted as 9 through rounding in
            // the division. A box narrower than one column still counts as 1.
            const int width = std::max(1, int(std::floor(item->rect.width() / charWidth_ + 0.01)));
            if (e.kind == ElementKind::Line) {
                if (item->rect.height() < 0.01) Put(line, start, QString(width, u'-'));
                continue;
            }
            if (e.kind != ElementKind::Text && e.kind != ElementKind::Field) continue;
            QString text = (e.kind == ElementKind::Field && !useReportFormats_) ? PlainValue(*item) : item->text;
            text.replace(u'\n', u' ').replace(u'\r', u' ');
            if (text.isEmpty()) continue;
            if (text.size() > width) {
                // A number or date cut to its box would be another value (in a bank file, another
                // amount): the export is refused, naming the field and what did not fit. A text
                // (a name, a caption) is cut to its column as before.
                const db::Variant::Type type = item->value.type();
                // The throw comes before this section's write, so none of its lines reach the
                // file, though earlier sections have already been passed to it.
                if (e.kind == ElementKind::Field &&
                    (type == db::Variant::Type::Integer || type == db::Variant::Type::Double ||
                     type == db::Variant::Type::DateTime))
                    throw ReportError(documentName_, e.where,
                                      QStringLiteral("\"%1\" (%2 characters) does not fit its box of %3 in the text export")
                                          .arg(text)
                                          .arg(text.size())
                                          .arg(width));
                text.truncate(width);
            }
            int column = start;
            // A box starting at column 10 and 10 wide puts the right-aligned "12.50" at 10 + 10 -
            // 5 = 15; centered, it starts at 10 + 5 / 2 = 12.
            if (e.align == Alignment::Right) column = start + width - int(text.size());
            else if (e.align == Alignment::Center) column = start + (width - int(text.size())) / 2;
            Put(line, column, text);
        }
        while (line.endsWith(u' ')) line.chop(1);
        out += line.toUtf8();
        out += "\r\n";
    }
    file_.write(out);
}

void TextColumnMeasure::Section(const PlacedSection& section) {
    if (section.kind == BandKind::PageFooter) return;
    for (const PlacedItem& item : section.items) {
        const ElementKind kind = item.element->kind;
        if (kind != ElementKind::Text && kind != ElementKind::Field) continue;
        QString text = item.text;
        text.replace(u'\n', u' ').replace(u'\r', u' ');
        if (text.isEmpty() || item.rect.width() <= 0) continue;
        // The narrowest result over the texts wins: 9 characters in a box of 60 points ask for 60
        // / 10 = 6 points per column. Boxes without width are skipped above, as they would pull
        // the result down to 0.
        charWidth_ = std::min(charWidth_, item.rect.width() / double(text.size() + 1));
    }
}

}  // namespace report
