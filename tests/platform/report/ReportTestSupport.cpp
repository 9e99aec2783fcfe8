/*
 * Reads finished report files back so that tests can compare their content. PDF text and page
 * counts come from the shared PDF helper; workbook parts are unpacked by the external unzip
 * program and walked with a stream XML reader. Failures are recorded as test failures at the point
 * of reading, and the functions still return a value, so a test goes on after them.
 */
#include "ReportTestSupport.h"

#include "support/PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace reporttest {

namespace {

// Waits up to 60 seconds and gives the program's standard output. A program that does not start,
// runs too long, crashes or exits with a nonzero code gives an empty result, and also a test
// failure unless mayFail is set.
QByteArray Run(const QString& program, const QStringList& args, bool mayFail = false) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (mayFail) return {};
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

QByteArray ZipEntry(const QString& zip, const QString& entry, bool mayBeMissing = false) {
    // -p writes the bare content of the entry to standard output, so nothing is unpacked to disk.
    return Run(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry}, mayBeMissing);
}

}  // namespace

QString PdfText(const QString& pdfPath) {
    QString text;
    if (!support::ReadPdf(pdfPath, &text)) ADD_FAILURE() << "no PDF to read at " << pdfPath.toStdString();
    return text;
}

int PdfPages(const QString& pdfPath) {
    // The leading :: selects the global helper; without it the function would call itself. A
    // negative count means the file could not be read, and it is passed on to the caller.
    const int pages = ::PdfPages(pdfPath);
    if (pages < 0) ADD_FAILURE() << "no PDF to read at " << pdfPath.toStdString();
    return pages;
}

QMap<QString, QString> SheetCells(const QString& xlsxPath, int sheet) {
    QStringList shared;
    // A workbook without shared texts may lack this part, so its absence is no failure.
    const QByteArray strings = ZipEntry(xlsxPath, QStringLiteral("xl/sharedStrings.xml"), true);
    if (!strings.isEmpty()) {
        QXmlStreamReader xml(strings);
        QString current;
        bool inSi = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inSi) {
                // One item may be split into several runs, each with its own t element: "Total "
                // and "ANA" join to "Total ANA". Exactly one entry is added per si, even an empty
                // one, because cells refer to texts by position.
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
    }
    QMap<QString, QString> cells;
    const QByteArray data = ZipEntry(xlsxPath, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
    QXmlStreamReader xml(data);
    QString ref, type, value;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
            // Cleared at each cell, so that one with a style but no content reads as empty and
            // does not repeat its neighbour's value.
            value.clear();
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            value += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            // Type "s" marks the value as an index into the shared texts: with 2 in the cell, the
            // third text is taken. Other values are kept as written in the file.
            cells.insert(ref, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
        }
    }
    if (xml.hasError()) ADD_FAILURE() << "sheet xml: " << xml.errorString().toStdString();
    return cells;
}

QString CellNumberFormat(const QString& xlsxPath, const QString& cell, int sheet) {
    // The cell's style index, the style's number format id, the id's format code.
    const QByteArray data = ZipEntry(xlsxPath, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
    // A cell that is absent or has no style attribute keeps style 0, the first entry of cellXfs.
    int style = 0;
    {
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("c") &&
                xml.attributes().value(QLatin1String("r")) == cell)
                style = xml.attributes().value(QLatin1String("s")).toInt();
        }
    }
    const QByteArray styles = ZipEntry(xlsxPath, QStringLiteral("xl/styles.xml"));
    QMap<int, QString> codes;
    std::vector<int> xfFormats;
    QXmlStreamReader xml(styles);
    // The styles part also holds xf elements under cellStyleXfs. Counting those would shift the
    // positions that a cell's style index refers to.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                         xml.attributes().value(QLatin1String("formatCode")).toString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            xfFormats.push_back(xml.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    if (style < 0 || style >= int(xfFormats.size())) return {};
    const int id = xfFormats[style];
    if (id == 0) return {};
    if (id == 4) return QStringLiteral("#,##0.00");  // built-in formats the writer uses by id
    if (id == 2) return QStringLiteral("0.00");
    if (id == 3) return QStringLiteral("#,##0");
    if (id == 1) return QStringLiteral("0");
    // Formats defined by the workbook itself: a cell with s="3" takes the fourth xf, and that
    // entry's numFmtId is looked up among the numFmt codes. An id without a code gives an empty
    // string.
    return codes.value(id);
}

// The path is taken relative to a source directory fixed at compile time, so the result does not
// depend on where the tests are started.
QByteArray SourceFile(const QString& relativePath) {
    QFile file(QStringLiteral(DROVANEL_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relativePath.toStdString();
        return {};
    }
    return file.readAll();
}

}  // namespace reporttest
