/*
 * Turns the JSON text of a report document into a ReportDefinition, or throws a ReportError that
 * says where in the document the problem is. Reading goes in two passes: the first builds the main
 * report and then its subreports, parsing formulas but not resolving their names, and the second
 * binds the formulas against the finished definitions and looks for formulas that go round in a
 * circle. The order matters because formulas, links and subreport elements may name things
 * declared later in the text. Finished definitions are kept per thread and handed out again for
 * the same name and text.
 */
#include "platform/report/DocumentReader.h"

#include "platform/report/ReportError.h"
#include "platform/runtime/Runtime.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <cmath>
#include <functional>

namespace report {

namespace {

// Width and height are in upright order; orientation is read apart from the size, as a flag of the
// definition.
struct NamedSize {
    const char* name;
    double width;
    double height;
};

// Paper sizes by name, in points.
constexpr NamedSize kPaperSizes[] = {
    {"Letter", 612, 792},     {"Legal", 612, 1008},        {"A4", 595.28, 841.89},
    {"A5", 419.53, 595.28},   {"Folio", 612, 936},         {"Executive", 522, 756},
    {"HalfLetter", 396, 612},
};

// Holds nothing but the document name used in errors, so its methods are const and what they read
// goes into the definition. A subreport gets a Reader of its own, so that its errors carry its own
// name.
class Reader {
public:
    explicit Reader(QString document) : document_(std::move(document)) {}

    // The only way the reader reports a problem: the first one ends the reading. Being noreturn,
    // it lets methods such as String and Type end in a Fail without a return value. An empty place
    // means the document as a whole.
    [[noreturn]] void Fail(const QString& where, const QString& problem) const {
        throw ReportError(document_, where, problem);
    }

    // A misspelt key is an error rather than a setting silently left at its default. Keys are
    // compared with regard to case. Objects whose keys are names chosen in the document (texts,
    // formats, formulas, links) are not passed through here.
    void CheckKeys(const QJsonObject& object, const QStringList& allowed,
                   const QString& where) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == QLatin1String("comment") || it.key().startsWith(QLatin1String("//")))
                continue;
            if (!allowed.contains(it.key()))
                Fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
    }

    QJsonObject Object(const QJsonValue& value, const QString& where) const {
        if (!value.isObject()) Fail(where, QStringLiteral("must be an object { ... }"));
        return value.toObject();
    }

    QJsonArray Array(const QJsonValue& value, const QString& where) const {
        if (!value.isArray()) Fail(where, QStringLiteral("must be a list [ ... ]"));
        return value.toArray();
    }

    // A missing value is neither a text nor a list and so fails; for an optional key the caller
    // must test that it is there first. An empty list gives an empty text.
    QString String(const QJsonValue& value, const QString& where) const {
        if (value.isString()) return value.toString();
        if (value.isArray()) {  // a long text may be written as a list of lines
            QStringList lines;
            for (const QJsonValue& line : value.toArray()) {
                if (!line.isString()) Fail(where, QStringLiteral("must be a text or a list of texts"));
                lines << line.toString();
            }
            return lines.join(u'\n');
        }
        Fail(where, QStringLiteral("must be a text"));
    }

    // Missing and null both mean the fallback, so a caller can pass an optional key straight in. A
    // number written in quotes, such as "12", is an error and is not converted.
    double Number(const QJsonValue& value, const QString& where, double fallback) const {
        if (value.isUndefined() || value.isNull()) return fallback;
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            Fail(where, QStringLiteral("must be a number"));
        return value.toDouble();
    }

    bool Bool(const QJsonValue& value, const QString& where, bool fallback) const {
        if (value.isUndefined() || value.isNull()) return fallback;
        if (!value.isBool()) Fail(where, QStringLiteral("must be true or false"));
        return value.toBool();
    }

    // Only the syntax is checked here; whether the names in the formula exist is found out later
    // by Check. The parser's error is caught and thrown again as a ReportError, so that it carries
    // the place in the document.
    std::shared_ptr<Expression> Formula(const QJsonValue& value, const QString& where) const {
        const QString text = String(value, where);
        try {
            return Expression::Parse(text);
        } catch (const ExpressionError& e) {
            Fail(where, e.Message());
        }
    }

    // Starts from the base font and changes only the keys given. With a document size of 10, a
    // section that says bold and an element that says size 8, the element ends up bold at size 8,
    // because each level's result is the base of the next.
    FontSpec Font(const QJsonValue& value, const FontSpec& base, const QString& where) const {
        if (value.isUndefined()) return base;
        const QJsonObject o = Object(value, where);
        CheckKeys(o, {"family", "size", "bold", "italic", "underline"}, where);
        FontSpec font = base;
        if (o.contains(QLatin1String("family"))) font.family = String(o.value("family"), where + QStringLiteral(" family"));
        font.size = Number(o.value("size"), where + QStringLiteral(" size"), font.size);
        // Checked after the fallback is applied. The size must be above 0 because the default
        // height of a text or field is worked out from it.
        if (font.size <= 0) Fail(where, QStringLiteral("size must be above 0"));
        font.bold = Bool(o.value("bold"), where + QStringLiteral(" bold"), font.bold);
        font.italic = Bool(o.value("italic"), where + QStringLiteral(" italic"), font.italic);
        font.underline = Bool(o.value("underline"), where + QStringLiteral(" underline"), font.underline);
        return font;
    }

    // A parameter without a type is a text. The name is lowered first, so "Date" and "date" are
    // the same, and two spellings are taken for text and for date-time.
    ParameterType Type(const QJsonValue& value, const QString& where) const {
        if (value.isUndefined()) return ParameterType::Text;
        const QString t = String(value, where).toLower();
        if (t == QLatin1String("text") || t == QLatin1String("string")) return ParameterType::Text;
        if (t == QLatin1String("number")) return ParameterType::Number;
        if (t == QLatin1String("date")) return ParameterType::Date;
        if (t == QLatin1String("date-time") || t == QLatin1String("datetime"))
            return ParameterType::DateTime;
        Fail(where, QStringLiteral("type \"%1\" is not text, number, date or date-time").arg(t));
    }

    // Works in a fixed order: size, orientation, then margins, because the last check measures the
    // margins against the page that the first two have set. Without a page key the definition
    // keeps its defaults and no check is run.
    void ReadPage(const QJsonValue& value, ReportDefinition& def) const {
        if (value.isUndefined()) return;
        const QString where = QStringLiteral("page");
        const QJsonObject o = Object(value, where);
        CheckKeys(o, {"size", "orientation", "margins"}, where);
        const QJsonValue size = o.value("size");
        if (size.isString()) {
            bool found = false;
            for (const NamedSize& s : kPaperSizes) {
                if (size.toString().compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
                    def.pageSize = QSizeF(s.width, s.height);
                    found = true;
                }
            }
            if (!found) Fail(QStringLiteral("page size"), QStringLiteral("\"%1\" is not a known paper size").arg(size.toString()));
        } else if (size.isObject()) {
            const QJsonObject s = size.toObject();
            CheckKeys(s, {"width", "height"}, QStringLiteral("page size"));
            // A side left out counts as 0 and is then refused by the minimum below, so a custom
            // size needs both width and height.
            def.pageSize = QSizeF(Number(s.value("width"), QStringLiteral("page size width"), 0),
                                  Number(s.value("height"), QStringLiteral("page size height"), 0));
        } else if (!size.isUndefined()) {
            Fail(QStringLiteral("page size"), QStringLiteral("must be a paper name or { \"width\", \"height\" }"));
        }
        // Sizes are in points, 72 to the inch. The check also runs when no size was given, on the
        // definition's default.
        if (def.pageSize.width() < 72 || def.pageSize.height() < 72)
            Fail(QStringLiteral("page size"), QStringLiteral("is smaller than one inch"));
        if (o.contains(QLatin1String("orientation"))) {
            const QString orientation = String(o.value("orientation"), QStringLiteral("page orientation")).toLower();
            if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
                Fail(QStringLiteral("page orientation"), QStringLiteral("must be \"portrait\" or \"landscape\""));
            def.landscape = orientation == QLatin1String("landscape");
        }
        const QJsonValue margins = o.value("margins");
        // A single number sets all four margins; an object sets the sides it names and leaves the
        // others at the definition's defaults.
        if (margins.isDouble()) {
            const double m = margins.toDouble();
            def.margins = QMarginsF(m, m, m, m);
        } else if (margins.isObject()) {
            const QJsonObject m = margins.toObject();
            const QString mw = QStringLiteral("page margins");
            CheckKeys(m, {"left", "top", "right", "bottom"}, mw);
            def.margins = QMarginsF(Number(m.value("left"), mw, def.margins.left()),
                                    Number(m.value("top"), mw, def.margins.top()),
                                    Number(m.value("right"), mw, def.margins.right()),
                                    Number(m.value("bottom"), mw, def.margins.bottom()));
        } else if (!margins.isUndefined()) {
            Fail(QStringLiteral("page margins"), QStringLiteral("must be a number or { \"left\", \"top\", \"right\", \"bottom\" }"));
        }
        // Taken only now that the size and the orientation are both known. With left and right at
        // 200 each, the 400 together are refused on an effective width of 396 and accepted on one
        // of 612. Margins that exactly fill the page are refused as well.
        const QSizeF page = def.EffectivePageSize();
        if (def.margins.left() < 0 || def.margins.top() < 0 || def.margins.right() < 0 ||
            def.margins.bottom() < 0 ||
            def.margins.left() + def.margins.right() >= page.width() ||
            def.margins.top() + def.margins.bottom() >= page.height())
            Fail(QStringLiteral("page margins"), QStringLiteral("leave no room on the page"));
    }

    // Reads one element of a section. The base font is the section's, and the formats are those of
    // the same report. The number counts from 1 and is used for messages and for the name of an
    // element that has none.
    ElementDef ReadElement(const QJsonValue& value, const FontSpec& baseFont,
                           const QMap<QString, QString>& formats, const QString& sectionWhere,
                           int number) const {
        QString where = QStringLiteral("%1, element %2").arg(sectionWhere).arg(number);
        const QJsonObject o = Object(value, where);
        ElementDef e;
        if (o.contains(QLatin1String("name"))) {
            // From here on messages give the name too, as in: detail, element 3 ("Total"). The
            // place is also stored in the element, because the later checks on its formulas need
            // it when the JSON is no longer at hand.
            e.name = String(o.value("name"), where + QStringLiteral(" name"));
            where += QStringLiteral(" (\"%1\")").arg(e.name);
        } else {
            e.name = QStringLiteral("element %1").arg(number);
        }
        e.where = where;
        QString type;
        // The kind is inferred only between field and text: a "value" makes a field, and otherwise
        // it is a text. Lines, boxes and subreports must give their type; an element with only a
        // "subreport" key is taken as a text and fails on that key.
        if (o.contains(QLatin1String("type"))) type = String(o.value("type"), where + QStringLiteral(" type")).toLower();
        else if (o.contains(QLatin1String("value"))) type = QStringLiteral("field");
        else type = QStringLiteral("text");
        const QStringList common = {"type", "name", "x", "y", "width", "height", "suppress"};
        if (type == QLatin1String("text") || type == QLatin1String("field")) {
            e.kind = type == QLatin1String("text") ? ElementKind::Text : ElementKind::Field;
            // Both "text" and "value" are let through for both kinds, so that the checks below can
            // say which one belongs here instead of calling it an unknown key.
            CheckKeys(o, common + QStringList{"text", "value", "format", "font", "align", "wrap", "caption"}, where);
            if (e.kind == ElementKind::Text) {
                if (o.contains(QLatin1String("value"))) Fail(where, QStringLiteral("a text element has \"text\", not \"value\""));
                e.text = String(o.value("text"), where + QStringLiteral(" text"));
            } else {
                if (!o.contains(QLatin1String("value"))) Fail(where, QStringLiteral("a field needs a \"value\""));
                if (o.contains(QLatin1String("text"))) Fail(where, QStringLiteral("a field has \"value\", not \"text\""));
                e.value = Formula(o.value("value"), where + QStringLiteral(" value"));
            }
            if (o.contains(QLatin1String("format"))) {
                const QString f = String(o.value("format"), where + QStringLiteral(" format"));
                // A name declared under "formats" goes before a pattern, so a name that could also
                // be read as a pattern means the declared one. The element stores the pattern
                // itself, not the name.
                if (formats.contains(f)) e.format = formats.value(f);
                else if (rt::IsFormatPattern(f)) e.format = f;
                else
                    Fail(where + QStringLiteral(" format"),
                         QStringLiteral("\"%1\" is neither a format named under \"formats\" here nor a number or "
                                        "date pattern")
                             .arg(f));
            }
            e.font = Font(o.value("font"), baseFont, where + QStringLiteral(" font"));
            if (o.contains(QLatin1String("align"))) {
                const QString a = String(o.value("align"), where + QStringLiteral(" align")).toLower();
                if (a == QLatin1String("left")) e.align = Alignment::Left;
                else if (a == QLatin1String("center") || a == QLatin1String("centre")) e.align = Alignment::Center;
                else if (a == QLatin1String("right")) e.align = Alignment::Right;
                else Fail(where, QStringLiteral("align \"%1\" is not left, center or right").arg(a));
            }
            e.wrap = Bool(o.value("wrap"), where + QStringLiteral(" wrap"), false);
            if (o.contains(QLatin1String("caption"))) e.caption = String(o.value("caption"), where + QStringLiteral(" caption"));
            // Default size, replaced below by a given width or height. It must follow the font,
            // since the height comes from its size: a font of 9 gives 12.6, rounded up to 13.
            e.height = std::ceil(e.font.size * 1.4);
            e.width = 100;
        } else if (type == QLatin1String("line") || type == QLatin1String("box")) {
            e.kind = type == QLatin1String("line") ? ElementKind::Line : ElementKind::Box;
            CheckKeys(o, common + QStringList{"lineWidth"}, where);
            e.lineWidth = Number(o.value("lineWidth"), where + QStringLiteral(" lineWidth"), 0.5);
            // A line or box has no size of its own, so a line that gives only a width keeps a
            // height of 0.
            e.height = 0;
            e.width = 0;
        } else if (type == QLatin1String("subreport")) {
            e.kind = ElementKind::Subreport;
            CheckKeys(o, common + QStringList{"subreport", "links"}, where);
            e.subreport = String(o.value("subreport"), where + QStringLiteral(" subreport"));
            if (o.contains(QLatin1String("links"))) {
                // The key is a parameter of the subreport and the value is a formula of the report
                // that holds the element. CheckBand tests both sides once the subreports have been
                // read.
                const QJsonObject links = Object(o.value("links"), where + QStringLiteral(" links"));
                for (auto it = links.begin(); it != links.end(); ++it) {
                    SubreportLink link;
                    link.parameter = it.key();
                    link.value = Formula(it.value(), where + QStringLiteral(" link \"%1\"").arg(it.key()));
                    e.links.push_back(std::move(link));
                }
            }
        } else {
            Fail(where, QStringLiteral("type \"%1\" is not text, field, line, box or subreport").arg(type));
        }
        // Read after the branches, because the fallbacks for width and height depend on the kind
        // of element. The position may be negative; the size may not.
        e.x = Number(o.value("x"), where + QStringLiteral(" x"), 0);
        e.y = Number(o.value("y"), where + QStringLiteral(" y"), 0);
        e.width = Number(o.value("width"), where + QStringLiteral(" width"), e.width);
        e.height = Number(o.value("height"), where + QStringLiteral(" height"), e.height);
        if (e.width < 0 || e.height < 0) Fail(where, QStringLiteral("width and height cannot be negative"));
        if (o.contains(QLatin1String("suppress"))) e.suppress = Formula(o.value("suppress"), where + QStringLiteral(" suppress"));
        return e;
    }

    // Reads one section with its elements. The section's own font, laid over the document's, is
    // the base for its elements, so it must be read before them.
    SectionDef ReadSection(const QJsonValue& value, const FontSpec& baseFont,
                           const QMap<QString, QString>& formats, const QString& where) const {
        const QJsonObject o = Object(value, where);
        CheckKeys(o, {"height", "elements", "suppress", "newPageBefore", "newPageAfter", "font"}, where);
        SectionDef s;
        s.where = where;
        const FontSpec font = Font(o.value("font"), baseFont, where + QStringLiteral(" font"));
        if (o.contains(QLatin1String("elements"))) {
            const QJsonArray elements = Array(o.value("elements"), where + QStringLiteral(" elements"));
            int number = 0;
            for (const QJsonValue& element : elements)
                s.elements.push_back(ReadElement(element, font, formats, where, ++number));
        }
        // Without a given height, the section reaches down to its lowest element. Elements ending
        // at 14 and at 29.5 give a height of 30. Subreport elements do not count here, so a
        // section that holds nothing else gets 0 unless it says otherwise.
        double needed = 0;
        for (const ElementDef& e : s.elements)
            if (e.kind != ElementKind::Subreport) needed = std::max(needed, e.y + e.height);
        // A height that is given wins even when it is less than the elements need.
        s.height = Number(o.value("height"), where + QStringLiteral(" height"), std::ceil(needed));
        if (s.height < 0) Fail(where, QStringLiteral("height cannot be negative"));
        if (o.contains(QLatin1String("suppress"))) s.suppress = Formula(o.value("suppress"), where + QStringLiteral(" suppress"));
        s.newPageBefore = Bool(o.value("newPageBefore"), where + QStringLiteral(" newPageBefore"), false);
        s.newPageAfter = Bool(o.value("newPageAfter"), where + QStringLiteral(" newPageAfter"), false);
        return s;
    }

    // A band is written as one section or as a list of them, and both come out as a list. A
    // missing or null band and an empty list all give a band with no sections.
    Band ReadBand(const QJsonValue& value, const FontSpec& baseFont,
                  const QMap<QString, QString>& formats, const QString& where) const {
        Band band;
        if (value.isUndefined() || value.isNull()) return band;
        if (value.isArray()) {
            int number = 0;
            for (const QJsonValue& section : value.toArray()) {
                ++number;
                // The number appears in messages only when there are several sections, so a list
                // of one reads the same as a single object.
                band.push_back(ReadSection(section, baseFont, formats,
                                           value.toArray().size() > 1
                                               ? QStringLiteral("%1 %2").arg(where).arg(number)
                                               : where));
            }
        } else {
            band.push_back(ReadSection(value, baseFont, formats, where));
        }
        return band;
    }

    // Reads everything a report declares for itself and is used for the main report and for each
    // subreport; an empty subreport name means the main one. It checks form and duplicates, while
    // names used in formulas wait for CheckReport.
    std::shared_ptr<ReportDefinition> ReadReport(const QJsonObject& root, const QString& subreport) const {
        auto def = std::make_shared<ReportDefinition>();
        def->documentName = document_;  // "<file> / <subreport>" for a subreport
        def->subreportName = subreport;
        const QString prefix;
        const QString rootWhere = subreport.isEmpty() ? QStringLiteral("document") : QStringLiteral("subreport \"%1\"").arg(subreport);
        // The allowed keys differ by kind: page, subreports and textExport belong to the main
        // report only, and name to a subreport only. A subreport that declares subreports of its
        // own is therefore stopped here as having an unknown key.
        QStringList keys = {"title", "font", "tables", "parameters", "texts", "formulas", "formats",
                            "query", "reportHeader", "pageHeader", "groups", "detail",
                            "reportFooter", "pageFooter"};
        if (subreport.isEmpty()) keys << "page" << "subreports" << "textExport";
        else keys << "name";
        CheckKeys(root, keys, rootWhere);

        if (root.contains(QLatin1String("title"))) def->title = String(root.value("title"), prefix + QStringLiteral("title"));
        if (subreport.isEmpty()) {
            ReadPage(root.value("page"), *def);
            if (root.contains(QLatin1String("textExport"))) {
                const QJsonObject t = Object(root.value("textExport"), QStringLiteral("textExport"));
                CheckKeys(t, {"charWidth"}, QStringLiteral("textExport"));
                def->textCharWidth = Number(t.value("charWidth"), QStringLiteral("textExport charWidth"), def->textCharWidth);
                if (def->textCharWidth <= 0) Fail(QStringLiteral("textExport charWidth"), QStringLiteral("must be above 0"));
                def->textCharWidthGiven = true;
            }
        }
        // Must come before the bands, which take it as their base font.
        def->font = Font(root.value("font"), FontSpec{}, prefix + QStringLiteral("font"));

        // Tables
        if (root.contains(QLatin1String("tables"))) {
            const QJsonArray tables = Array(root.value("tables"), prefix + QStringLiteral("tables"));
            int number = 0;
            QSet<QString> seen;
            for (const QJsonValue& t : tables) {
                ++number;
                // The number serves in messages until the name is known; after that the name takes
                // its place. Parameters and groups are handled in the same way.
                QString where = prefix + QStringLiteral("table %1").arg(number);
                const QJsonObject o = Object(t, where);
                CheckKeys(o, {"name", "location"}, where);
                TableDef table;
                table.location = o.contains(QLatin1String("location")) ? String(o.value("location"), where).trimmed() : QString();
                table.name = o.contains(QLatin1String("name")) ? String(o.value("name"), where).trimmed() : QString();
                // A table without a name takes the last part of its location:
                // "Billing.dbo.Invoice" becomes "Invoice". The duplicate check below then sees
                // that name, so two databases' tables of the same name need names of their own.
                if (table.name.isEmpty() && !table.location.isEmpty())
                    table.name = table.location.section(u'.', -1);
                if (table.name.isEmpty()) Fail(where, QStringLiteral("has neither a name nor a location"));
                where = prefix + QStringLiteral("table \"%1\"").arg(table.name);
                if (table.location.isEmpty()) Fail(where, QStringLiteral("has no location (Database.dbo.Table)"));
                if (!table.location.contains(u'.'))
                    Fail(where, QStringLiteral("location \"%1\" is not of the form Database.dbo.Table").arg(table.location));
                // Compared in lower case, so "Invoice" and "invoice" count as one table.
                if (seen.contains(table.name.toLower())) Fail(where, QStringLiteral("is declared twice"));
                seen.insert(table.name.toLower());
                def->tables.push_back(table);
            }
        }

        // Parameters, in their order
        if (root.contains(QLatin1String("parameters"))) {
            // The list keeps the document's order, and a parameter's place in it is the index that
            // StaticBinder returns for its name.
            const QJsonArray params = Array(root.value("parameters"), prefix + QStringLiteral("parameters"));
            int number = 0;
            QSet<QString> seen;
            for (const QJsonValue& p : params) {
                ++number;
                QString where = prefix + QStringLiteral("parameter %1").arg(number);
                const QJsonObject o = Object(p, where);
                CheckKeys(o, {"name", "type", "default"}, where);
                ParameterDef param;
                param.name = String(o.value("name"), where + QStringLiteral(" name")).trimmed();
                if (param.name.isEmpty()) Fail(where, QStringLiteral("has no name"));
                where = prefix + QStringLiteral("parameter field \"%1\"").arg(param.name);
                if (seen.contains(param.name.toLower())) Fail(where, QStringLiteral("is declared twice"));
                seen.insert(param.name.toLower());
                param.type = Type(o.value("type"), where + QStringLiteral(" type"));
                const QJsonValue d = o.value("default");
                // The default is kept as written, a text or a number, and is not compared with the
                // declared type; a date's default is therefore still a text here. Without a
                // default, or with null, the value stays as ParameterDef sets it.
                if (d.isString()) param.defaultValue = db::Variant(d.toString());
                else if (d.isDouble()) param.defaultValue = db::Variant(d.toDouble());
                else if (!d.isUndefined() && !d.isNull()) Fail(where, QStringLiteral("default must be a text or a number"));
                def->parameters.push_back(param);
            }
        }

        if (root.contains(QLatin1String("texts"))) {
            // The names are the object's keys, and QJsonObject goes through them in key order, so
            // the list does not follow the order of the text. Formulas are read in the same way.
            const QJsonObject texts = Object(root.value("texts"), prefix + QStringLiteral("texts"));
            for (auto it = texts.begin(); it != texts.end(); ++it)
                def->texts.push_back({it.key(), String(it.value(), prefix + QStringLiteral("text \"%1\"").arg(it.key()))});
        }

        // Needed only while reading: elements copy the pattern they name, and the map is not put
        // in the definition. It must be filled before the bands and groups are read. Names are
        // matched with regard to case, unlike those of formulas and parameters.
        QMap<QString, QString> formats;
        if (root.contains(QLatin1String("formats"))) {
            const QJsonObject f = Object(root.value("formats"), prefix + QStringLiteral("formats"));
            for (auto it = f.begin(); it != f.end(); ++it) {
                const QString where = prefix + QStringLiteral("format \"%1\"").arg(it.key());
                const QString pattern = String(it.value(), where);
                if (!rt::IsFormatPattern(pattern))
                    Fail(where, QStringLiteral("\"%1\" is not a number or date pattern").arg(pattern));
                formats.insert(it.key(), pattern);
            }
        }

        if (root.contains(QLatin1String("formulas"))) {
            const QJsonObject f = Object(root.value("formulas"), prefix + QStringLiteral("formulas"));
            // Parsed but not bound, so a formula may refer to another that comes after it.
            for (auto it = f.begin(); it != f.end(); ++it)
                def->formulas.push_back({it.key(), Formula(it.value(), prefix + QStringLiteral("formula \"%1\"").arg(it.key()))});
        }

        if (root.contains(QLatin1String("query"))) def->query = String(root.value("query"), prefix + QStringLiteral("query")).trimmed();

        def->reportHeader = ReadBand(root.value("reportHeader"), def->font, formats, prefix + QStringLiteral("reportHeader"));
        def->pageHeader = ReadBand(root.value("pageHeader"), def->font, formats, prefix + QStringLiteral("pageHeader"));
        def->detail = ReadBand(root.value("detail"), def->font, formats, prefix + QStringLiteral("detail"));
        def->reportFooter = ReadBand(root.value("reportFooter"), def->font, formats, prefix + QStringLiteral("reportFooter"));
        def->pageFooter = ReadBand(root.value("pageFooter"), def->font, formats, prefix + QStringLiteral("pageFooter"));

        if (root.contains(QLatin1String("groups"))) {
            // The order of the list gives the levels: the first group is level 1, as
            // StaticBinder::GroupLevel counts them.
            const QJsonArray groups = Array(root.value("groups"), prefix + QStringLiteral("groups"));
            int number = 0;
            for (const QJsonValue& g : groups) {
                ++number;
                QString where = prefix + QStringLiteral("group %1").arg(number);
                const QJsonObject o = Object(g, where);
                CheckKeys(o, {"name", "by", "header", "footer"}, where);
                GroupDef group;
                // A group without a name is called after its place, so the second becomes
                // "Group2".
                group.name = o.contains(QLatin1String("name")) ? String(o.value("name"), where) : QStringLiteral("Group%1").arg(number);
                where = prefix + QStringLiteral("group \"%1\"").arg(group.name);
                if (!o.contains(QLatin1String("by"))) Fail(where, QStringLiteral("needs \"by\", the value it groups by"));
                group.key = Formula(o.value("by"), where + QStringLiteral(" by"));
                group.header = ReadBand(o.value("header"), def->font, formats, where + QStringLiteral(" header"));
                group.footer = ReadBand(o.value("footer"), def->font, formats, where + QStringLiteral(" footer"));
                def->groups.push_back(std::move(group));
            }
        }
        return def;
    }

    // Every name a formula uses must exist (columns are checked when the query has run).
    class StaticBinder : public ExpressionBinder {
    public:
        // Answers with the place of a name in the definition's lists, without regard to case, and
        // with -1 for a name that is not there. It holds only a reference, so it must not outlive
        // the definition.
        explicit StaticBinder(const ReportDefinition& def) : def_(def) {}
        int Column(const QString&) override { return 0; }
        int Parameter(const QString& name) override {
            for (size_t i = 0; i < def_.parameters.size(); ++i)
                if (def_.parameters[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
            return -1;
        }
        int Formula(const QString& name) override {
            for (size_t i = 0; i < def_.formulas.size(); ++i)
                if (def_.formulas[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
            return -1;
        }
        int Text(const QString& name) override {
            for (size_t i = 0; i < def_.texts.size(); ++i)
                if (def_.texts[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
            return -1;
        }
        int GroupLevel(const QString& name) override {
            // Levels count from 1, one more than the place in the list.
            for (size_t i = 0; i < def_.groups.size(); ++i)
                if (def_.groups[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i) + 1;
            return -1;
        }
        // No totals are worked out in this check, so one fixed answer serves for them all.
        int Aggregate(const ExpressionNode*, int) override { return 0; }

    private:
        const ReportDefinition& def_;
    };

    // An empty pointer means that the optional formula was not given, which is fine. What Bind
    // resolves here serves only for the check, as names are resolved again at the start of a run.
    void Check(const std::shared_ptr<Expression>& e, const QString& where, StaticBinder& binder) const {
        if (!e) return;
        try {
            e->Bind(binder);
        } catch (const ExpressionError& err) {
            Fail(where, err.Message());
        }
    }

    // Checks the formulas of a band and the subreports it places. The parent is null for the main
    // report; otherwise the band belongs to a subreport, and a subreport element in it is refused.
    void CheckBand(const Band& band, StaticBinder& binder, const ReportDefinition& def,
                   const ReportDefinition* parent) const {
        for (const SectionDef& s : band) {
            Check(s.suppress, s.where + QStringLiteral(" suppress"), binder);
            for (const ElementDef& e : s.elements) {
                Check(e.value, e.where + QStringLiteral(" value"), binder);
                Check(e.suppress, e.where + QStringLiteral(" suppress"), binder);
                if (e.kind == ElementKind::Subreport) {
                    if (parent) Fail(e.where, QStringLiteral("a subreport cannot hold another subreport"));
                    const ReportDefinition* sub = nullptr;
                    // Names are unique without regard to case, as Read has made sure, so at most
                    // one candidate matches.
                    for (const auto& candidate : def.subreports)
                        if (candidate->subreportName.compare(e.subreport, Qt::CaseInsensitive) == 0) sub = candidate.get();
                    if (!sub) Fail(e.where, QStringLiteral("subreport \"%1\" is not declared in \"subreports\"").arg(e.subreport));
                    for (const SubreportLink& link : e.links) {
                        // The link's value is bound with the binder of the report that holds the
                        // element, while its key is looked up among the parameters of the
                        // subreport. A parameter of the subreport that has no link is not an error
                        // here.
                        Check(link.value, e.where + QStringLiteral(" link \"%1\"").arg(link.parameter), binder);
                        bool found = false;
                        for (const ParameterDef& p : sub->parameters)
                            if (p.name.compare(link.parameter, Qt::CaseInsensitive) == 0) found = true;
                        if (!found)
                            Fail(e.where, QStringLiteral("link \"%1\" is not a parameter field of subreport \"%2\"")
                                              .arg(link.parameter, e.subreport));
                    }
                }
            }
        }
    }

    // Second pass over a finished report. Formulas are bound first, so an unknown name is reported
    // there; the search for cycles that follows passes over names it cannot match.
    void CheckReport(const ReportDefinition& def, const ReportDefinition* parent) const {
        StaticBinder binder(def);
        for (const FormulaDef& f : def.formulas)
            Check(f.expression, QStringLiteral("formula \"%1\"").arg(f.name), binder);
        CheckFormulaCycles(def);
        for (const GroupDef& g : def.groups) {
            Check(g.key, QStringLiteral("group \"%1\" by").arg(g.name), binder);
            CheckBand(g.header, binder, def, parent);
            CheckBand(g.footer, binder, def, parent);
        }
        for (const Band* band : {&def.reportHeader, &def.pageHeader, &def.detail, &def.reportFooter, &def.pageFooter})
            CheckBand(*band, binder, def, parent);
    }

    // Walks the formulas depth first, following the names each one uses. Meeting a formula that is
    // still in progress means the path has come back to it. If a uses b and b uses a, the walk
    // goes from a to b, finds a in progress, and reports that formula "b" refers to itself through
    // {@a}.
    void CheckFormulaCycles(const ReportDefinition& def) const {
        // 0 not visited, 1 in progress, 2 done
        std::vector<int> state(def.formulas.size(), 0);
        // A std::function, because the lambda has to call itself by name.
        std::function<void(size_t)> visit = [&](size_t i) {
            state[i] = 1;
            for (const QString& name : def.formulas[i].expression->FormulaNames()) {
                for (size_t j = 0; j < def.formulas.size(); ++j) {
                    if (def.formulas[j].name.compare(name, Qt::CaseInsensitive) != 0) continue;
                    if (state[j] == 1)
                        Fail(QStringLiteral("formula \"%1\"").arg(def.formulas[i].name),
                             QStringLiteral("refers to itself through {@%1}").arg(def.formulas[j].name));
                    // A finished formula is not walked again, so two formulas that share a third
                    // are no cycle, and each formula is visited once.
                    if (state[j] == 0) visit(j);
                }
            }
            state[i] = 2;
        };
        for (size_t i = 0; i < def.formulas.size(); ++i)
            if (state[i] == 0) visit(i);
    }

    // Runs both passes for the whole document. The main report is read first, because the
    // subreports take their page settings from it, and nothing is checked by name until the last
    // subreport has been added.
    std::shared_ptr<const ReportDefinition> Read(const QByteArray& json) const {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError) {
            int line = 1, column = 1;
            for (int i = 0; i < error.offset && i < json.size(); ++i) {
                if (json[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            Fail(QString(), QStringLiteral("is not a valid report document: %1 at line %2, column %3")
                                .arg(error.errorString())
                                .arg(line)
                                .arg(column));
        }
        if (!doc.isObject()) Fail(QString(), QStringLiteral("is not a valid report document: the text must be one object { ... }"));
        const QJsonObject root = doc.object();
        std::shared_ptr<ReportDefinition> def = ReadReport(root, QString());
        if (root.contains(QLatin1String("subreports"))) {
            const QJsonArray subs = Array(root.value("subreports"), QStringLiteral("subreports"));
            int number = 0;
            for (const QJsonValue& s : subs) {
                ++number;
                const QString where = QStringLiteral("subreport %1").arg(number);
                const QJsonObject o = Object(s, where);
                // Read before the subreport itself, because the name goes into its document name
                // and so into its error messages.
                const QString name = String(o.value("name"), where + QStringLiteral(" name")).trimmed();
                if (name.isEmpty()) Fail(where, QStringLiteral("has no name"));
                // Without regard to case, as in the lookup in CheckBand; otherwise an element
                // could mean either of two subreports.
                for (const auto& existing : def->subreports)
                    if (existing->subreportName.compare(name, Qt::CaseInsensitive) == 0)
                        Fail(QStringLiteral("subreport \"%1\"").arg(name), QStringLiteral("is declared twice"));
                std::shared_ptr<ReportDefinition> sub =
                    Reader(document_ + QStringLiteral(" / ") + name).ReadReport(o, name);
                // A subreport cannot set these itself, since ReadReport refuses its page and
                // textExport keys, so it takes the main report's. A new page setting in the
                // definition has to be copied here too.
                sub->pageSize = def->pageSize;
                sub->landscape = def->landscape;
                sub->margins = def->margins;
                sub->textCharWidth = def->textCharWidth;
                sub->textCharWidthGiven = def->textCharWidthGiven;
                if (!sub->pageHeader.empty() || !sub->pageFooter.empty())
                    Fail(QStringLiteral("subreport \"%1\"").arg(name), QStringLiteral("cannot have a page header or footer"));
                def->subreports.push_back(sub);
            }
        }
        // Only now is the list of subreports complete, which the check of the main report's
        // subreport elements and links relies on.
        CheckReport(*def, nullptr);
        for (const auto& sub : def->subreports) {
            // A Reader with the subreport's name, so that errors found in this pass name it as in
            // the first. Passing the main definition as parent is what marks the report as a
            // subreport.
            Reader subReader(sub->documentName);
            subReader.CheckReport(*sub, def.get());
        }
        return def;
    }

private:
    QString document_;
};

}  // namespace

// Gives the kept definition when name and text both match, and otherwise reads the document and
// keeps the result. When reading throws, nothing is stored: an earlier definition under that name
// stays, and the faulty text is read again at the next call.
std::shared_ptr<const ReportDefinition> DocumentReader::Read(const QByteArray& json,
                                                             const QString& documentName) {
    // A document opened again with the same text is read once: a day's reports are opened
    // many times over, and reading one (its JSON, every formula parsed and checked) cost more
    // than running it on a day's rows. A definition is never changed once read; the names its
    // formulas use are resolved afresh at the start of every run, and a run ends before the
    // next begins, so the documents of one thread share it. The key is the whole text, so a
    // file changed on disk is read again. Each thread keeps its own.
    struct Kept {
        QByteArray text;
        std::shared_ptr<const ReportDefinition> definition;
    };
    // One per thread, so no lock is needed around it.
    thread_local QHash<QString, Kept> kept;
    const auto found = kept.constFind(documentName);
    // The name only finds the entry; the text decides. The same name with another text is read
    // anew and replaces what was kept.
    if (found != kept.cend() && found->text == json) return found->definition;
    auto definition = Reader(documentName).Read(json);
    constexpr qsizetype kMostKept = 64;
    // When a 65th name arrives, everything kept is dropped at once instead of the oldest entry.
    // Replacing a name already there does not clear the rest. Callers that still hold a dropped
    // definition keep it alive through their shared pointer.
    if (kept.size() >= kMostKept && !kept.contains(documentName)) kept.clear();
    kept.insert(documentName, Kept{json, definition});
    return definition;
}

}  // namespace report
