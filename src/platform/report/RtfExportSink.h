#pragma once

#include "platform/report/PageSink.h"

#include <QFile>
#include <QStringList>

namespace report {

// The rich-text export: every line of a section becomes a paragraph whose fields sit at tab
// stops at their positions (right-aligned fields at right tab stops), with their fonts;
// paragraphs keep the vertical spacing of the page and each page after the first starts on
// a new page.
class RtfExportSink : public PageSink {
public:
    RtfExportSink(QFile& file, const ReportDefinition& definition);
    void BeginPage(int pageNumber) override;
    void Section(const PlacedSection& section) override;
    void Finish();

private:
    int FontIndex(const QString& family);
    void Write(const QByteArray& bytes) { file_.write(bytes); }

    QFile& file_;
    QStringList fonts_;
    double left_;
    double top_;
    double lastBottom_ = 0;
    bool pageBreak_ = false;
};

}  // namespace report
