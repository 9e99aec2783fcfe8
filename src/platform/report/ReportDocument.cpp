#include "platform/report/ReportDocument.h"
#include "platform/runtime/Clock.h"

#include "platform/db/SqlText.h"
#include "platform/report/DocumentPath.h"
#include "platform/report/DocumentReader.h"
#include "platform/report/LayoutEngine.h"
#include "platform/report/PainterSink.h"
#include "platform/report/PrintSettings.h"
#include "platform/report/QueryRowSource.h"
#include "platform/report/ReportError.h"
#include "platform/report/RtfExportSink.h"
#include "platform/report/TextExportSink.h"
#include "platform/report/WorkbookExportSink.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/ModalDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

std::function<db::Connection()>& Provider() {
    static std::function<db::Connection()> provider;
    return provider;
}

// Lays the report out without painting, to count its pages.
class CountingSink : public PageSink {
public:
    bool WantsContent() const override { return false; }
};

bool BandReadsTotalPages(const Band& band) {
    for (const SectionDef& s : band) {
        if (s.suppress && s.suppress->ReadsTotalPages()) return true;
        for (const ElementDef& e : s.elements) {
            if (e.value && e.value->ReadsTotalPages()) return true;
            if (e.suppress && e.suppress->ReadsTotalPages()) return true;
        }
    }
    return false;
}

bool DefinitionReadsTotalPages(const ReportDefinition& def) {
    for (const FormulaDef& f : def.formulas)
        if (f.expression->ReadsTotalPages()) return true;
    for (const Band* band : {&def.reportHeader, &def.pageHeader, &def.detail, &def.reportFooter, &def.pageFooter})
        if (BandReadsTotalPages(*band)) return true;
    for (const GroupDef& g : def.groups)
        if (BandReadsTotalPages(g.header) || BandReadsTotalPages(g.footer)) return true;
    for (const auto& sub : def.subreports)
        if (DefinitionReadsTotalPages(*sub)) return true;
    return false;
}

// A parameter value as a literal of the data query.
QString Literal(const db::Variant& v) {
    switch (v.type()) {
    case db::Variant::Type::Null: return QStringLiteral("NULL");
    case db::Variant::Type::Integer: return QString::number(v.toInteger());
    case db::Variant::Type::Double: return rt::NumberText(v.toNumber());
    case db::Variant::Type::Text: return db::Quote(v.toText());
    case db::Variant::Type::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return QStringLiteral("NULL");
        if (dt.time() == QTime(0, 0)) return db::Quote(rt::Format(dt, QStringLiteral("MM/dd/yyyy")));
        return db::Quote(dt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
    }
    }
    return QStringLiteral("NULL");
}

}  // namespace

// ---------------------------------------------------------------------------------------

ReportDocument::ReportDocument(std::shared_ptr<const ReportDefinition> def, QString filePath)
    : def_(std::move(def)), filePath_(std::move(filePath)) {
    for (const TableDef& t : def_->tables) tables_.emplace_back(def_->documentName, t.name, t.location);
    for (const ParameterDef& p : def_->parameters) parameters_.emplace_back(def_->documentName, p);
    for (const TextDef& t : def_->texts) {
        textNames_ << t.name;
        textValues_.push_back(t.value);
    }
    for (const auto& sub : def_->subreports)
        subreports_.push_back(std::shared_ptr<ReportDocument>(new ReportDocument(sub, filePath_)));
}

ReportDocument::~ReportDocument() = default;

std::shared_ptr<ReportDocument> ReportDocument::Open(const QString& path) {
    const QString resolved = DocumentPath::Resolve(path);
    const QFileInfo info(resolved);
    if (!info.exists() || !info.isFile()) throw ReportError(DocumentPath::MissingText(path));
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(info.fileName(), QString(),
                          QStringLiteral("cannot be read: %1").arg(file.errorString()));
    // Read once: later changes to the file do not reach an open document.
    const QByteArray text = file.readAll();
    auto def = DocumentReader::Read(text, info.fileName());
    return std::shared_ptr<ReportDocument>(new ReportDocument(def, resolved));
}

std::shared_ptr<ReportDocument> ReportDocument::FromJson(const QByteArray& json,
                                                         const QString& documentName) {
    auto def = DocumentReader::Read(json, documentName);
    return std::shared_ptr<ReportDocument>(new ReportDocument(def, QString()));
}

DatabaseTable* ReportDocument::TableByName(const QString& name) {
    for (DatabaseTable& t : tables_)
        if (t.Name().compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

ParameterField* ReportDocument::ParameterFieldByName(const QString& name) {
    for (ParameterField& p : parameters_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

std::shared_ptr<ReportDocument> ReportDocument::OpenSubreport(const QString& name) {
    for (const auto& sub : subreports_)
        if (sub->def_->subreportName.compare(name, Qt::CaseInsensitive) == 0) return sub;
    throw ReportError(DocumentName(), QStringLiteral("subreport \"%1\"").arg(name),
                      QStringLiteral("the document has no such subreport"));
}

QStringList ReportDocument::SubreportNames() const {
    QStringList names;
    for (const auto& sub : subreports_) names << sub->def_->subreportName;
    return names;
}

void ReportDocument::SetText(const QString& name, const QString& value) {
    for (int i = 0; i < textNames_.size(); ++i) {
        if (textNames_[i].compare(name, Qt::CaseInsensitive) == 0) {
            textValues_[i] = value;
            return;
        }
    }
    textNames_ << name;
    textValues_.push_back(value);
}

QString ReportDocument::Text(const QString& name) const {
    for (int i = 0; i < textNames_.size(); ++i)
        if (textNames_[i].compare(name, Qt::CaseInsensitive) == 0) return textValues_[i];
    return {};
}

QStringList ReportDocument::TextNames() const { return textNames_; }

std::vector<QString> ReportDocument::TextValues() const { return textValues_; }

std::vector<db::Variant> ReportDocument::RunParameterValues() const {
    std::vector<db::Variant> values;
    values.reserve(parameters_.size());
    for (const ParameterField& p : parameters_) {
        if (promptForParameters_ && !p.HasCurrentValue() && !p.HasDefaultValue())
            throw ReportError(DocumentName(), QStringLiteral("parameter field \"%1\"").arg(p.Name()),
                              QStringLiteral("has no value"));
        values.push_back(p.CurrentValue());
    }
    return values;
}

void ReportDocument::SetConnection(const db::Connection& connection) {
    connection_ = connection;
    hasConnection_ = true;
}

void ReportDocument::SetConnectionProvider(std::function<db::Connection()> provider) {
    Provider() = std::move(provider);
}

void ReportDocument::SetDataSource(std::shared_ptr<RowSource> source) {
    dataSource_ = std::move(source);
}

db::Connection ReportDocument::DataConnection() const {
    if (hasConnection_) return connection_;
    if (Provider()) return Provider()();
    throw ReportError(DocumentName(), QString(),
                      QStringLiteral("has no database connection to read its data from"));
}

QString ReportDocument::BuildQuery(const std::vector<db::Variant>& values) const {
    for (const DatabaseTable& t : tables_) {
        const QString where = QStringLiteral("table \"%1\"").arg(t.Name());
        if (t.Location().trimmed().isEmpty())
            throw ReportError(DocumentName(), where, QStringLiteral("has no location (Database.dbo.Table)"));
        if (!t.LoggedOn())
            throw ReportError(DocumentName(), where, QStringLiteral("is not logged on"));
    }
    const QString& q = def_->query;
    QString out;
    out.reserve(q.size() + 64);
    bool inString = false;
    for (qsizetype i = 0; i < q.size(); ++i) {
        const QChar c = q[i];
        if (c == u'\'') {
            inString = !inString;  // a doubled apostrophe closes and opens again
            out += c;
            continue;
        }
        if (inString || c != u'{') {
            out += c;
            continue;
        }
        const qsizetype close = q.indexOf(u'}', i + 1);
        if (close < 0)
            throw ReportError(DocumentName(), QStringLiteral("query"), QStringLiteral("'{' without '}'"));
        const QString name = q.mid(i + 1, close - i - 1).trimmed();
        if (name.startsWith(u'?')) {
            const QString param = name.mid(1).trimmed();
            int index = -1;
            for (size_t p = 0; p < parameters_.size(); ++p)
                if (parameters_[p].Name().compare(param, Qt::CaseInsensitive) == 0) index = int(p);
            if (index < 0)
                throw ReportError(DocumentName(), QStringLiteral("query"),
                                  QStringLiteral("{?%1} is not one of its parameter fields").arg(param));
            out += Literal(index < int(values.size()) ? values[index] : db::Variant());
        } else {
            const DatabaseTable* table = nullptr;
            for (const DatabaseTable& t : tables_)
                if (t.Name().compare(name, Qt::CaseInsensitive) == 0) table = &t;
            if (!table)
                throw ReportError(DocumentName(), QStringLiteral("query"),
                                  QStringLiteral("{%1} is not one of its tables").arg(name));
            out += table->Location();
        }
        i = close;
    }
    return out;
}

QString ReportDocument::QueryText() const { return BuildQuery(RunParameterValues()); }

std::shared_ptr<RowSource> ReportDocument::MakeRowSource(const std::vector<db::Variant>& values) {
    if (dataSource_) return dataSource_;
    if (def_->query.isEmpty()) return std::make_shared<SingleRecordSource>();
    const QString statement = BuildQuery(values);
    return std::make_shared<QueryRowSource>(DataConnection(), statement);
}

bool ReportDocument::ReadsTotalPages() const { return DefinitionReadsTotalPages(*def_); }

QPageLayout ReportDocument::PageLayout() const {
    const QPageSize size(def_->pageSize, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, def_->landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

ReportDocument::RenderResult ReportDocument::Render(QPagedPaintDevice& device) {
    if (IsSubreport())
        throw ReportError(DocumentName(), QString(), QStringLiteral("a subreport is printed with its report"));
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
    device.setPageLayout(PageLayout());
    // The page count's layout and the drawing read the same rows, the statements run once.
    std::optional<KeptRows> kept;
    if (!KeptRows::Current()) kept.emplace();
    int total = 0;
    const QDateTime now = rt::Now();
    if (ReadsTotalPages()) {
        CountingSink counter;
        total = LayoutEngine(*this, counter, 0, now).Run();
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        // A print job (to a print queue, or the folder that stands for the printer) that cannot
        // start is a printer that is not ready, and is told so.
        if (dynamic_cast<QPrinter*>(&device))
            throw ReportError::NoPrinter(DocumentName(), QStringLiteral("the pages cannot be painted on the output"));
        throw ReportError(DocumentName(), QString(), QStringLiteral("the pages cannot be painted on the output"));
    }
    PainterSink sink(painter, device);
    RenderResult result;
    result.pages = LayoutEngine(*this, sink, total, now).Run();
    painter.end();
    result.outline = sink.Entries();
    return result;
}

int ReportDocument::PageCount() {
    CountingSink counter;
    return LayoutEngine(*this, counter, 0).Run();
}

namespace {
// Points per character column below which a text export does not go: a box so narrow that its
// text needs less is cut (a text) or refused (a figure) rather than widening every line.
constexpr double kNarrowestTextColumn = 3.0;
}  // namespace

void ReportDocument::Export() {
    if (exportOptions_.DestinationType != ExportOptions::DestinationDisk)
        throw ReportError(DocumentName(), QStringLiteral("export"),
                          QStringLiteral("destination %1 is not a disk file").arg(exportOptions_.DestinationType));
    if (exportOptions_.DiskFileName.trimmed().isEmpty())
        throw ReportError(DocumentName(), QStringLiteral("export"), QStringLiteral("no file name was given"));
    ExportTo(exportOptions_.DiskFileName, exportOptions_.FormatType);
}

void ReportDocument::ExportTo(const QString& givenPath, int format) {
    if (IsSubreport())
        throw ReportError(DocumentName(), QString(), QStringLiteral("a subreport is exported with its report"));
    QString path = givenPath;
    path.replace(u'\\', u'/');
    if (format == ExportOptions::FormatByFileName) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("pdf")) format = ExportOptions::FormatPdf;
        else if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx")) format = ExportOptions::FormatExcel80;
        else if (suffix == QLatin1String("rtf")) format = ExportOptions::FormatRichText;
        else if (suffix == QLatin1String("txt")) format = ExportOptions::FormatText;
        else
            throw ReportError(DocumentName(), QStringLiteral("export"),
                              QStringLiteral("\"%1\" does not end in .pdf, .xls, .xlsx, .rtf or .txt").arg(path));
    }
    const QDateTime now = rt::Now();
    std::optional<KeptRows> kept;  // the page count's layout and the export read the same rows
    if (!KeptRows::Current()) kept.emplace();
    auto totalPages = [&]() {
        if (!ReadsTotalPages()) return 0;
        CountingSink counter;
        return LayoutEngine(*this, counter, 0, now).Run();
    };
    auto fail = [&](const QString& why) -> ReportError {
        return ReportError(DocumentName(), QStringLiteral("export"),
                           QStringLiteral("\"%1\" could not be written: %2").arg(path, why));
    };
    {
        QFile probe(path);  // a folder that does not exist, a file that is read-only
        if (!probe.open(QIODevice::WriteOnly)) throw fail(probe.errorString());
    }
    try {
        switch (format) {
        case ExportOptions::FormatPdf: {
            QPdfWriter writer(path);
            writer.setResolution(600);
            writer.setCreator(QStringLiteral("Drovanel"));
            writer.setTitle(Title().isEmpty() ? DocumentName() : Title());
            Render(writer);
            break;
        }
        case ExportOptions::FormatExcel50:
        case ExportOptions::FormatExcel80:
        case ExportOptions::FormatExcel80Tabular: {
            const int total = totalPages();
            WorkbookExportSink sink(path, *def_, format == ExportOptions::FormatExcel80Tabular);
            LayoutEngine(*this, sink, total, now).Run();
            QString error;
            if (!sink.Close(&error)) throw fail(error);
            break;
        }
        case ExportOptions::FormatRichText:
        case ExportOptions::FormatText: {
            // A document without a character column of its own gets one narrow enough for its
            // texts as laid out (a time in a small box, a caption in small print), so that the
            // text holds every word and figure of the pages whole. The pass that measures them
            // counts the pages too.
            const bool measure = format == ExportOptions::FormatText && !def_->textCharWidthGiven;
            double charWidth = def_->textCharWidth;
            int total = 0;
            if (measure) {
                TextColumnMeasure measured(charWidth);
                const int pages = LayoutEngine(*this, measured, 0, now).Run();
                total = ReadsTotalPages() ? pages : 0;
                charWidth = measured.CharWidth(kNarrowestTextColumn);
            } else {
                total = totalPages();
            }
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw fail(file.errorString());
            if (format == ExportOptions::FormatRichText) {
                RtfExportSink sink(file, *def_);
                LayoutEngine(*this, sink, total, now).Run();
                sink.Finish();
            } else {
                TextExportSink sink(file, def_->margins.left(), charWidth, exportOptions_.UseReportFormats,
                                    DocumentName());
                LayoutEngine(*this, sink, total, now).Run();
            }
            if (!file.flush() || file.error() != QFile::NoError) throw fail(file.errorString());
            file.close();
            break;
        }
        default:
            throw ReportError(DocumentName(), QStringLiteral("export"),
                              QStringLiteral("format %1 is not one the export writes").arg(format));
        }
    } catch (...) {
        QFile::remove(path);  // no half-written file is left behind
        throw;
    }
}

bool ReportDocument::PrintOut(bool promptUser, int copies) {
    if (copies < 1) return false;
    if (PrintSettings::Redirected()) {
        for (int i = 0; i < copies; ++i) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(PrintSettings::NextJobFile());
            printer.setDocName(Title().isEmpty() ? DocumentName() : Title());
            Render(printer);
        }
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Title().isEmpty() ? DocumentName() : Title());
    printer.setCopyCount(copies);
    printer.setFullPage(true);
    printer.setPageLayout(PageLayout());
    if (promptUser) {
        QPrintDialog dialog(&printer);
        if (ui::ExecModal(dialog) != QDialog::Accepted) return false;
    }
    if (!printer.isValid())
        throw ReportError::NoPrinter(DocumentName(), QStringLiteral("no printer is available"));
    Render(printer);
    return true;
}

}  // namespace report
