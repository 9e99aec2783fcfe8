#pragma once

// A report document opened from its file (our own JSON format, see reports/README.md): its
// database tables with their locations and log-on, its parameter fields with their current
// values, its subreports, its text properties, and its output: pages on any paged device
// (PDF, the print queue, the viewer), exports to a file, and printing without a dialog.

#include "platform/db/Connection.h"
#include "platform/report/DatabaseTable.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ParameterField.h"
#include "platform/report/ReportDefinition.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace report {

class RowSource;

// A group of the report as the viewer's group tree lists it.
struct OutlineEntry {
    int level = 1;
    QString text;
    int page = 1;
};

class ReportDocument {
public:
    // Reads the document at path. A path written with "\" is read with "/", and a file whose
    // name differs only in case is found. Raises ReportError: DocumentPath::MissingText for
    // a missing file, or a message naming the document and the field for a faulty one.
    static std::shared_ptr<ReportDocument> Open(const QString& path);
    // The same from the document's text (documentName names it in messages).
    static std::shared_ptr<ReportDocument> FromJson(const QByteArray& json,
                                                    const QString& documentName);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    const QString& FilePath() const { return filePath_; }
    // The file name, "<file> / <subreport>" for a subreport; used in every message.
    const QString& DocumentName() const { return def_->documentName; }
    const QString& Title() const { return def_->title; }
    bool IsSubreport() const { return !def_->subreportName.isEmpty(); }

    // Tables, in the document's order.
    std::vector<DatabaseTable>& Tables() { return tables_; }
    DatabaseTable* TableByName(const QString& name);

    // Parameter fields, in the document's order.
    std::vector<ParameterField>& ParameterFields() { return parameters_; }
    ParameterField* ParameterFieldByName(const QString& name);

    // The named subreport (names compared without regard to case); the same object on
    // every call, so values set on it stay. Raises ReportError when there is none.
    std::shared_ptr<ReportDocument> OpenSubreport(const QString& name);
    QStringList SubreportNames() const;

    // Text properties by name (the hospital's name and address, ...). Setting a name the
    // document does not declare adds it.
    void SetText(const QString& name, const QString& value);
    QString Text(const QString& name) const;
    QStringList TextNames() const;

    // On: a parameter field without a value and without a default stops the report with a
    // message naming it. Off (the default): such a field reads as no value.
    bool EnableParameterPrompting() const { return promptForParameters_; }
    void SetEnableParameterPrompting(bool on) { promptForParameters_ = on; }

    // Where the rows come from: the document's connection, else the one the program's
    // provider gives (the program's shared connection); a data source set here (fixtures,
    // tools) replaces the query.
    void SetConnection(const db::Connection& connection);
    static void SetConnectionProvider(std::function<db::Connection()> provider);
    void SetDataSource(std::shared_ptr<RowSource> source);
    // The data query as it runs: table locations and parameter values put in. Raises
    // ReportError for a table without a location or not logged on.
    QString QueryText() const;

    // Pages
    QPageLayout PageLayout() const;
    struct RenderResult {
        int pages = 0;
        std::vector<OutlineEntry> outline;
    };
    // Paints every page on the device (a QPdfWriter, a QPrinter, the preview's printer);
    // sets the device's page layout first. Raises ReportError (or db::DbError from the
    // query) on failure.
    RenderResult Render(QPagedPaintDevice& device);
    int PageCount();

    // Export: the options, then Export() writes the file they name. A format type of 0
    // chooses by the file name's ending (".pdf", ".xls"/".xlsx", ".rtf", ".txt").
    ExportOptions& GetExportOptions() { return exportOptions_; }
    void Export();
    void ExportTo(const QString& path, int formatType);

    // Prints on the default printer (or as PDF files when printing is redirected, see
    // PrintSettings). With promptUser the print dialog is shown first. False when nothing was
    // printed: the dialog cancelled, or no copy asked for.
    bool PrintOut(bool promptUser = false, int copies = 1);

    // For the layout engine.
    const ReportDefinition& Definition() const { return *def_; }
    std::vector<db::Variant> RunParameterValues() const;
    std::vector<QString> TextValues() const;
    std::shared_ptr<RowSource> MakeRowSource(const std::vector<db::Variant>& parameterValues);
    bool ReadsTotalPages() const;

private:
    ReportDocument(std::shared_ptr<const ReportDefinition> def, QString filePath);
    QString BuildQuery(const std::vector<db::Variant>& parameterValues) const;
    db::Connection DataConnection() const;

    std::shared_ptr<const ReportDefinition> def_;
    QString filePath_;
    std::vector<DatabaseTable> tables_;
    std::vector<ParameterField> parameters_;
    QStringList textNames_;
    std::vector<QString> textValues_;
    std::vector<std::shared_ptr<ReportDocument>> subreports_;
    bool promptForParameters_ = false;
    bool hasConnection_ = false;
    db::Connection connection_;
    std::shared_ptr<RowSource> dataSource_;
    ExportOptions exportOptions_;
};

}  // namespace report
