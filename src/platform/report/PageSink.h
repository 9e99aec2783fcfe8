#pragma once

#include "platform/db/Variant.h"
#include "platform/report/ReportDefinition.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace report {

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };

// One element as placed on a page: where (points from the paper's top left corner), the text
// it shows and, for fields, the value before formatting.
struct PlacedItem {
    const ElementDef* element = nullptr;
    QRectF rect;
    QString text;
    db::Variant value;
};

// One section as placed on a page.
struct PlacedSection {
    BandKind kind = BandKind::Detail;
    int groupLevel = 0;     // group headers and footers: 1 = outermost
    int depth = 0;          // 0 the report, 1 a subreport
    int sectionIndex = 0;   // position of the section within its band
    const SectionDef* section = nullptr;
    QRectF area;
    std::vector<PlacedItem> items;
};

// Receives the pages as the layout engine lays them out: the painter (PDF, printer,
// preview), the plain-text, rich-text and workbook exports, and the page count.
class PageSink {
public:
    virtual ~PageSink() = default;
    // False for a sink that only counts pages: elements are then not evaluated.
    virtual bool WantsContent() const { return true; }
    virtual void BeginPage(int pageNumber) { (void)pageNumber; }
    virtual void EndPage() {}
    virtual void Section(const PlacedSection& section) { (void)section; }
    // A group starts: its level, its value as text and the page it starts on.
    virtual void Outline(int level, const QString& text, int pageNumber) {
        (void)level; (void)text; (void)pageNumber;
    }
};

}  // namespace report
