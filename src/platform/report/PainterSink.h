#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/PageSink.h"

#include <QFont>
#include <QHash>

class QPainter;
class QPagedPaintDevice;

namespace report {

// Paints the placed sections with a QPainter on a paged device (QPdfWriter, QPrinter, the
// preview's printer). Positions are in points and scaled to the device's resolution.
class PainterSink : public PageSink {
public:
    PainterSink(QPainter& painter, QPagedPaintDevice& device);

    void BeginPage(int pageNumber) override;
    void Section(const PlacedSection& section) override;
    void Outline(int level, const QString& text, int pageNumber) override;

    const std::vector<OutlineEntry>& Entries() const { return outline_; }

private:
    QRectF ToDevice(const QRectF& points) const;
    const QFont& FontFor(const ElementDef& element);

    QPainter& painter_;
    QPagedPaintDevice& device_;
    double scaleX_;
    double scaleY_;
    QHash<const ElementDef*, QFont> fonts_;
    std::vector<OutlineEntry> outline_;
};

}  // namespace report
