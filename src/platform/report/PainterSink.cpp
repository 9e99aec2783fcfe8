/*
 * Draws placed sections as they arrive, scaling their point rectangles to device units and
 * choosing the painter calls by element kind. BeginPage has to come before the sections of its
 * page, because it moves the device on. Fonts are cached per element, and group starts are only
 * collected, to be read through Entries.
 */
#include "platform/report/PainterSink.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace report {

// At 600 dpi the scale is 600 / 72 = 8.33, so a 36 point margin becomes 300 device units.
PainterSink::PainterSink(QPainter& painter, QPagedPaintDevice& device)
    : painter_(painter),
      device_(device),
      scaleX_(device.logicalDpiX() / 72.0),
      scaleY_(device.logicalDpiY() / 72.0) {}

void PainterSink::BeginPage(int pageNumber) {
    // A paged device already stands on its first page when painting begins; a call for page 1
    // would leave a blank sheet.
    if (pageNumber > 1) device_.newPage();
}

QRectF PainterSink::ToDevice(const QRectF& r) const {
    return QRectF(r.x() * scaleX_, r.y() * scaleY_, r.width() * scaleX_, r.height() * scaleY_);
}

const QFont& PainterSink::FontFor(const ElementDef& e) {
    auto it = fonts_.find(&e);
    // The key is the element's address, so the report definition must outlive this sink.
    if (it != fonts_.end()) return *it;
    QFont font(e.font.family);
    font.setPointSizeF(e.font.size);
    font.setBold(e.font.bold);
    font.setItalic(e.font.italic);
    font.setUnderline(e.font.underline);
    return *fonts_.insert(&e, font);
}

void PainterSink::Section(const PlacedSection& section) {
    for (const PlacedItem& item : section.items) {
        const ElementDef& e = *item.element;
        const QRectF r = ToDevice(item.rect);
        switch (e.kind) {
        case ElementKind::Text:
        case ElementKind::Field: {
            if (item.text.isEmpty()) break;
            const QFont& font = FontFor(e);
            painter_.setFont(font);
            painter_.setPen(Qt::black);
            int flags = Qt::AlignVCenter;
            flags |= e.align == Alignment::Right    ? Qt::AlignRight
                     : e.align == Alignment::Center ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
            if (e.wrap) {
                flags |= Qt::TextWordWrap;
                painter_.drawText(r, flags, item.text);
                break;
            }
            flags |= Qt::TextSingleLine;
            // Clip only what does not fit: a clip per text would slow long reports down.
            const QFontMetricsF metrics(font, &device_);
            if (metrics.horizontalAdvance(item.text) <= r.width()) flags |= Qt::TextDontClip;
            painter_.drawText(r, flags, item.text);
            break;
        }
        case ElementKind::Line: {
            // A zero-width QPen draws one pixel wide whatever the resolution; the 0.1 point
            // minimum keeps thin lines scaled.
            painter_.setPen(QPen(Qt::black, std::max(0.1, e.lineWidth) * scaleY_));
            // The line is the rectangle's diagonal: height 0 gives a horizontal rule, width 0 a
            // vertical one.
            painter_.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ElementKind::Box: {
            painter_.setPen(QPen(Qt::black, std::max(0.1, e.lineWidth) * scaleY_));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(r);
            break;
        }
        case ElementKind::Subreport: break;
        }
    }
}

void PainterSink::Outline(int level, const QString& text, int pageNumber) {
    outline_.push_back({level, text, pageNumber});
}

}  // namespace report
