#pragma once

#include "platform/report/PageSink.h"
#include "platform/runtime/Clock.h"

#include <QDateTime>

namespace report {

class ReportDocument;

// Lays a report document out on pages and hands each placed section to a sink. Sections
// have fixed heights, so the layout needs no text measuring: pages are cut where the next
// section does not fit above the page footer. Records are read one at a time from the
// document's row source; only the current and the previous record are kept (the previous
// one for the group footers). A group header is kept on the page of its first detail line.
class LayoutEngine {
public:
    // totalPages: what TotalPages reads (0 when it was not counted).
    LayoutEngine(ReportDocument& document, PageSink& sink, int totalPages,
                 QDateTime printTime = rt::Now());
    ~LayoutEngine();
    // Returns the number of pages. Raises ReportError (or db::DbError from the query).
    int Run();

private:
    struct RunState;
    void Place(RunState& run, const SectionDef& section, BandKind kind, int level, int index,
               const std::vector<db::Variant>* row, int scope);
    void PlaceBand(RunState& run, const Band& band, BandKind kind, int level,
                   const std::vector<db::Variant>* row, int scope);
    void RunRecords(RunState& run);
    void RunSubreport(RunState& parent, const ElementDef& element);
    void OpenGroups(RunState& run, int fromLevel);
    void CloseGroups(RunState& run, int fromLevel);
    double BandHeight(RunState& run, const Band& band, const std::vector<db::Variant>* row, int scope);
    void StartPage();
    void FinishPage();
    void NewPage();
    bool Suppressed(RunState& run, const std::shared_ptr<Expression>& condition,
                    const std::vector<db::Variant>* row, int scope, const QString& where);
    db::Variant Evaluate(RunState& run, const Expression& e, const std::vector<db::Variant>* row,
                         int scope, const QString& where);

    ReportDocument& document_;
    PageSink& sink_;
    int totalPages_;
    QDateTime printTime_;
    int page_ = 0;
    double y_ = 0;
    double bodyBottom_ = 0;
    bool bodyEmpty_ = true;
    bool breakPending_ = false;
    RunState* main_ = nullptr;
};

}  // namespace report
