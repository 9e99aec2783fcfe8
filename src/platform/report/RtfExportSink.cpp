/*
 * Turns placed report sections into RTF, written to the file as they arrive. The constructor
 * writes the font table and the page setup, Section writes a paragraph for each line of text it
 * finds, and Finish closes the group that the constructor opened, so it has to come after the last
 * section. The font list gathered at the start supplies the indexes used by the later text runs,
 * and lastBottom_ carries the vertical position from one paragraph to the next.
 */
#include "platform/report/RtfExportSink.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace report {

namespace {

long Twips(double points) { return std::lround(points * 20); }

QByteArray Escape(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Backslash and braces are RTF syntax; unescaped, they would start a control word or
        // unbalance the groups.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\r') {
            continue;
        } else if (u < 128) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

void CollectFonts(const Band& band, QStringList& fonts) {
    for (const SectionDef& s : band)
        for (const ElementDef& e : s.elements)
            if (!fonts.contains(e.font.family)) fonts << e.font.family;
}

void CollectFonts(const ReportDefinition& def, QStringList& fonts) {
    // The document's own font goes in first and so gets index 0, which is both the \deff0 default
    // and what FontIndex returns for an unlisted family.
    if (!fonts.contains(def.font.family)) fonts << def.font.family;
    for (const Band* band : {&def.reportHeader, &def.pageHeader, &def.detail, &def.reportFooter, &def.pageFooter})
        CollectFonts(*band, fonts);
    for (const GroupDef& g : def.groups) {
        CollectFonts(g.header, fonts);
        CollectFonts(g.footer, fonts);
    }
    for (const auto& sub : def.subreports) CollectFonts(*sub, fonts);
}

}  // namespace

RtfExportSink::RtfExportSink(QFile& file, const ReportDefinition& def)
    : file_(file), left_(def.margins.left()), top_(def.margins.top()) {
    CollectFonts(def, fonts_);
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i)
        head += "{\\f" + QByteArray::number(i) + "\\fnil " + Escape(fonts_[i]) + ";}";
    head += "}\n";
    const QSizeF page = def.EffectivePageSize();
    head += "\\paperw" + QByteArray::number(Twips(page.width())) + "\\paperh" +
            QByteArray::number(Twips(page.height())) + "\\margl" +
            QByteArray::number(Twips(def.margins.left())) + "\\margr" +
            QByteArray::number(Twips(def.margins.right())) + "\\margt" +
            QByteArray::number(Twips(def.margins.top())) + "\\margb" +
            QByteArray::number(Twips(def.margins.bottom()));
    if (def.landscape) head += "\\landscape";
    head += "\n";
    Write(head);
}

int RtfExportSink::FontIndex(const QString& family) {
    int i = int(fonts_.indexOf(family));
    return i < 0 ? 0 : i;
}

void RtfExportSink::BeginPage(int pageNumber) {
    lastBottom_ = top_;
    // Only noted here and written with the next paragraph, so a page without text leaves no blank
    // page behind.
    if (pageNumber > 1) pageBreak_ = true;
}

void RtfExportSink::Section(const PlacedSection& section) {
    std::map<long, std::vector<const PlacedItem*>> lines;
    for (const PlacedItem& item : section.items) {
        const ElementKind kind = item.element->kind;
        if ((kind != ElementKind::Text && kind != ElementKind::Field) || item.text.isEmpty()) continue;
        // Keyed in twips (1/20 point): items at y 72 and 72.01 both give 1440 and share a
        // paragraph. The map then yields the lines from top to bottom.
        lines[std::lround(item.rect.y() * 20)].push_back(&item);
    }
    for (auto& [y, items] : lines) {
        (void)y;
        std::sort(items.begin(), items.end(), [](const PlacedItem* a, const PlacedItem* b) {
            return a->rect.x() < b->rect.x();
        });
        double top = items.front()->rect.y();
        double height = 0;
        for (const PlacedItem* item : items) height = std::max(height, item->rect.height());
        QByteArray para;
        if (pageBreak_) {
            para += "\\page\n";
            pageBreak_ = false;
        }
        // The space before is the gap below the previous line: top 100 after a bottom of 90 gives
        // \sb200, and an overlap gives 0. A negative \sl fixes the line height exactly; it is at
        // least 1 because 0 would mean automatic height.
        para += "\\pard\\plain\\sb" + QByteArray::number(Twips(std::max(0.0, top - lastBottom_))) +
                "\\sl-" + QByteArray::number(std::max(1L, Twips(height))) + "\\slmult0";
        // Tab stops in increasing order, one per item that does not start at the margin.
        QByteArray body;
        long lastStop = 0;
        for (const PlacedItem* item : items) {
            const ElementDef& e = *item->element;
            double anchor = item->rect.x();
            QByteArray kind;
            if (e.align == Alignment::Right) {
                anchor = item->rect.right();
                kind = "\\tqr";
            } else if (e.align == Alignment::Center) {
                anchor = item->rect.center().x();
                kind = "\\tqc";
            }
            const long stop = Twips(anchor - left_);
            // With the left margin at 36, a left-aligned item at x 108 gets \tx1440 and one \tab.
            // An item whose anchor is not past the last stop gets a space instead, as a tab would
            // carry it on to a later position.
            if (stop > lastStop || (stop > 0 && lastStop == 0)) {
                para += kind + "\\tx" + QByteArray::number(stop);
                body += "\\tab";
                lastStop = stop;
            } else if (stop > 0) {
                body += " ";
            }
            // \fs counts half points, so 10.5 points become \fs21. The braces keep the font and
            // style from running on into the next item.
            body += "{\\f" + QByteArray::number(FontIndex(e.font.family)) + "\\fs" +
                    QByteArray::number(std::lround(e.font.size * 2));
            if (e.font.bold) body += "\\b";
            if (e.font.italic) body += "\\i";
            if (e.font.underline) body += "\\ul";
            body += " " + Escape(item->text) + "}";
        }
        para += " " + body + "\\par\n";
        Write(para);
        lastBottom_ = top + height;
    }
}

void RtfExportSink::Finish() { Write("}\n"); }

}  // namespace report
