#pragma once

// The parsed form of a report document: what DocumentReader makes of the JSON text, read by
// the layout engine and the exports. Positions and sizes are in points (1/72 inch), relative
// to the section (elements) or to the page's printable area (sections).

#include "platform/db/Variant.h"
#include "platform/report/Expression.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

enum class ParameterType { Text, Number, Date, DateTime };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ElementKind { Text, Field, Line, Box, Subreport };
enum class Alignment { Left, Center, Right };

struct SubreportLink {
    QString parameter;                   // parameter field of the subreport
    std::shared_ptr<Expression> value;   // evaluated in the containing report
};

struct ElementDef {
    ElementKind kind = ElementKind::Text;
    QString name;      // given name, or "element N"
    QString where;     // for messages: "detail, element 2 (\"Amount\")"
    double x = 0, y = 0, width = 0, height = 0;
    QString text;                        // Text
    std::shared_ptr<Expression> value;   // Field
    QString format;                      // Field: runtime Format pattern (resolved)
    FontSpec font;
    Alignment align = Alignment::Left;
    bool wrap = false;
    double lineWidth = 0.5;              // Line, Box
    std::shared_ptr<Expression> suppress;
    QString caption;                     // heading of the column in the tabular workbook
    QString subreport;                   // Subreport: its name
    std::vector<SubreportLink> links;    // Subreport
};

struct SectionDef {
    QString where;     // "detail", "group \"Bank\" header", ...
    double height = 0;
    std::vector<ElementDef> elements;
    std::shared_ptr<Expression> suppress;
    bool newPageBefore = false;
    bool newPageAfter = false;
};

// One band of the layout: its sections, printed one under the other.
using Band = std::vector<SectionDef>;

struct GroupDef {
    QString name;
    std::shared_ptr<Expression> key;
    Band header;
    Band footer;
};

struct TableDef {
    QString name;
    QString location;
};

struct ParameterDef {
    QString name;
    ParameterType type = ParameterType::Text;
    db::Variant defaultValue;  // null when none
};

struct FormulaDef {
    QString name;
    std::shared_ptr<Expression> expression;
};

struct TextDef {
    QString name;
    QString value;
};

struct ReportDefinition {
    QString documentName;   // for messages
    QString title;
    QString subreportName;  // empty for the main report

    QSizeF pageSize{612, 792};  // Letter, portrait
    bool landscape = false;
    QMarginsF margins{36, 36, 36, 36};
    FontSpec font;
    double textCharWidth = 7.2;  // plain-text export: points per character column
    // The document gives its own character column (a bank's fixed-width file): the export
    // keeps it. Otherwise the columns are made narrow enough for every text to fit its box.
    bool textCharWidthGiven = false;

    std::vector<TableDef> tables;
    std::vector<ParameterDef> parameters;
    std::vector<TextDef> texts;
    std::vector<FormulaDef> formulas;
    QString query;

    Band reportHeader;
    Band pageHeader;
    std::vector<GroupDef> groups;
    Band detail;
    Band reportFooter;
    Band pageFooter;

    std::vector<std::shared_ptr<const ReportDefinition>> subreports;

    // Page size after orientation.
    QSizeF EffectivePageSize() const {
        return landscape ? pageSize.transposed() : pageSize;
    }
};

const char* ParameterTypeName(ParameterType type);

}  // namespace report
