/*
 * Turns a report document and its query rows into pages, handing placed sections to the sink from
 * top to bottom. Run starts the first page and drives RunRecords, which reads the rows, detects
 * group changes and sends bands through PlaceBand to Place, where page breaks are decided. A
 * subreport element makes Place call RunSubreport, which enters RunRecords again with a run state
 * of its own. The vertical position, page number and pending break belong to the engine and are
 * shared by nested runs, so a subreport continues on its parent's page. Page headers and footers
 * are laid out with the main run, even when a subreport causes the break.
 */
#include "platform/report/LayoutEngine.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/report/RowSource.h"

#include <QHash>

namespace report {

// State of one pass over one document's rows, which also serves as the binder for its expressions.
// It points into the document's definition, so the document must outlive it. The positions
// returned by the look-ups index the vectors that Evaluate puts in the context, so names and
// values must keep the same order.
struct LayoutEngine::RunState : public ExpressionBinder {
    explicit RunState(ReportDocument& document)
        : doc(&document),
          def(&document.Definition()),
          params(document.RunParameterValues()),
          texts(document.TextValues()),
          textNames(document.TextNames()) {
        for (const FormulaDef& f : def->formulas) formulas.push_back(f.expression);
    }

    ReportDocument* doc;
    const ReportDefinition* def;
    std::vector<db::Variant> params;
    std::vector<QString> texts;
    QStringList textNames;
    std::vector<std::shared_ptr<Expression>> formulas;
    std::shared_ptr<RowSource> source;
    QHash<QString, int> columns;
    std::vector<db::Variant> cur;
    std::vector<db::Variant> prev;
    std::vector<db::Variant> groupKeys;
    Aggregates aggregates;
    qint64 recordNumber = 0;
    // 0 for the main report, one more for each subreport level.
    int depth = 0;
    double xOffset = 0;
    // Row of the section placed last. Page bands and subreport links read it; null means no
    // record.
    const std::vector<db::Variant>* lastRow = nullptr;
    // Innermost group level, or 0 (the whole report) when the document has no groups.
    int detailScope() const { return int(def->groups.size()); }

    // ExpressionBinder
    int Column(const QString& name) override { return columns.value(name.toLower(), -1); }
    int Parameter(const QString& name) override {
        for (size_t i = 0; i < def->parameters.size(); ++i)
            if (def->parameters[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }
    int Formula(const QString& name) override {
        for (size_t i = 0; i < def->formulas.size(); ++i)
            if (def->formulas[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }
    int Text(const QString& name) override {
        for (int i = 0; i < textNames.size(); ++i)
            if (textNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    int GroupLevel(const QString& name) override {
        for (size_t i = 0; i < def->groups.size(); ++i)
            if (def->groups[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i) + 1;
        return -1;
    }
    int Aggregate(const ExpressionNode* node, int explicitLevel) override {
        return aggregates.Register(node, explicitLevel);
    }

    void Bind(const std::shared_ptr<Expression>& e, const QString& where) {
        if (!e) return;
        try {
            e->Bind(*this);
        } catch (const ExpressionError& err) {
            throw ReportError(def->documentName, where, err.Message());
        }
    }
    void BindBand(const Band& band) {
        for (const SectionDef& s : band) {
            Bind(s.suppress, s.where + QStringLiteral(" suppress"));
            for (const ElementDef& e : s.elements) {
                Bind(e.value, e.where + QStringLiteral(" value"));
                Bind(e.suppress, e.where + QStringLiteral(" suppress"));
                for (const SubreportLink& link : e.links)
                    Bind(link.value, e.where + QStringLiteral(" link \"%1\"").arg(link.parameter));
            }
        }
    }
    // Resolves every name of the document against the query's columns.
    void BindAll() {
        // Must come before the binding below: it clears the registrations that binding a Sum or
        // Count adds.
        aggregates.SetLevels(int(def->groups.size()));
        for (const FormulaDef& f : def->formulas)
            Bind(f.expression, QStringLiteral("formula \"%1\"").arg(f.name));
        for (const GroupDef& g : def->groups) {
            Bind(g.key, QStringLiteral("group \"%1\" by").arg(g.name));
            BindBand(g.header);
            BindBand(g.footer);
        }
        for (const Band* band : {&def->reportHeader, &def->pageHeader, &def->detail,
                                 &def->reportFooter, &def->pageFooter})
            BindBand(*band);
    }
};

// The total page count is an input handed to expressions; the count this run itself produces is
// the result of Run.
LayoutEngine::LayoutEngine(ReportDocument& document, PageSink& sink, int totalPages,
                           QDateTime printTime)
    : document_(document), sink_(sink), totalPages_(totalPages), printTime_(std::move(printTime)) {}

LayoutEngine::~LayoutEngine() = default;

// Page numbers come from the engine and the record number from the run, so a subreport shows the
// pages of the whole output but counts its own records.
db::Variant LayoutEngine::Evaluate(RunState& run, const Expression& e,
                                   const std::vector<db::Variant>* row, int scope,
                                   const QString& where) {
    EvalContext ctx;
    ctx.row = row;
    ctx.parameters = &run.params;
    ctx.texts = &run.texts;
    ctx.formulas = &run.formulas;
    ctx.aggregates = &run.aggregates;
    ctx.scope = scope;
    ctx.pageNumber = page_;
    ctx.totalPages = totalPages_;
    ctx.recordNumber = run.recordNumber;
    ctx.printTime = printTime_;
    try {
        return e.Evaluate(ctx);
    } catch (const ExpressionError& err) {
        throw ReportError(run.def->documentName, where, err.Message());
    }
}

bool LayoutEngine::Suppressed(RunState& run, const std::shared_ptr<Expression>& condition,
                              const std::vector<db::Variant>* row, int scope,
                              const QString& where) {
    return condition && Evaluate(run, *condition, row, scope, where).toBool();
}

// Adds the heights of the sections that are not suppressed for this row. Lines printed by
// subreports within them are not counted.
double LayoutEngine::BandHeight(RunState& run, const Band& band,
                                const std::vector<db::Variant>* row, int scope) {
    double height = 0;
    for (const SectionDef& s : band)
        if (!Suppressed(run, s.suppress, row, scope, s.where + QStringLiteral(" suppress")))
            height += s.height;
    return height;
}

void LayoutEngine::StartPage() {
    ++page_;
    sink_.BeginPage(page_);
    y_ = document_.Definition().margins.top();
    bodyEmpty_ = true;
}

// Moves to the reserved footer area first, so the footer stands at the same height on a page that
// is only partly filled.
void LayoutEngine::FinishPage() {
    y_ = bodyBottom_;
    PlaceBand(*main_, main_->def->pageFooter, BandKind::PageFooter, 0, main_->lastRow, 0);
    sink_.EndPage();
}

void LayoutEngine::NewPage() {
    const std::vector<db::Variant>* row = main_->lastRow;
    FinishPage();
    StartPage();
    PlaceBand(*main_, main_->def->pageHeader, BandKind::PageHeader, 0, row, 0);
}

// Places one section and then the subreports in it. Page bands skip the break checks: a footer
// starts at bodyBottom_, so checking it would call NewPage again from within NewPage.
void LayoutEngine::Place(RunState& run, const SectionDef& section, BandKind kind, int level,
                         int index, const std::vector<db::Variant>* row, int scope) {
    if (Suppressed(run, section.suppress, row, scope, section.where + QStringLiteral(" suppress")))
        return;
    const bool pageBand = kind == BandKind::PageHeader || kind == BandKind::PageFooter;
    if (!pageBand) {
        // On a page with an empty body neither break applies, so a forced break and an overflow at
        // the same spot give one new page, not two.
        if ((section.newPageBefore || breakPending_) && !bodyEmpty_) {
            // The page footer and the next page header read this row. A subreport's row has the
            // columns of another query, so the main run's own row stays in place there.
            if (&run == main_) main_->lastRow = row;
            NewPage();
        }
        breakPending_ = false;
        // The tolerance absorbs rounding: with a bottom of 700 and y_ at 680, a height of 20 fits
        // and 21 breaks. A section taller than the body is placed on an empty page anyway, as
        // breaking again would gain no room.
        if (y_ + section.height > bodyBottom_ + 1e-6 && !bodyEmpty_) {
            if (&run == main_) main_->lastRow = row;
            NewPage();
        }
    }

    // Page size and margins come from the main report, also for subreports. With a width of 600,
    // margins of 50 and an offset of 100, left is 150 and the width is 600 - 50 - 150 = 400.
    const ReportDefinition& pageDef = *main_->def;
    const double left = pageDef.margins.left() + run.xOffset;
    const double width = pageDef.EffectivePageSize().width() - pageDef.margins.right() - left;
    PlacedSection placed;
    placed.kind = kind;
    placed.groupLevel = level;
    placed.depth = run.depth;
    placed.sectionIndex = index;
    placed.section = &section;
    placed.area = QRectF(left, y_, std::max(0.0, width), section.height);
    // Item values have no effect on heights or breaks, so a sink that needs no content can skip
    // their evaluation and formatting.
    if (sink_.WantsContent()) {
        placed.items.reserve(section.elements.size());
        for (const ElementDef& e : section.elements) {
            if (e.kind == ElementKind::Subreport) continue;
            if (Suppressed(run, e.suppress, row, scope, e.where + QStringLiteral(" suppress")))
                continue;
            PlacedItem item;
            item.element = &e;
            item.rect = QRectF(left + e.x, y_ + e.y, e.width, e.height);
            if (e.kind == ElementKind::Text) {
                item.text = e.text;
                item.value = db::Variant(e.text);
            } else if (e.kind == ElementKind::Field) {
                item.value = Evaluate(run, *e.value, row, scope, e.where);
                item.text = FormatValue(item.value, e.format);
            }
            placed.items.push_back(std::move(item));
        }
    }
    sink_.Section(placed);
    y_ += section.height;
    if (!pageBand) bodyEmpty_ = false;
    // Must be set before the loop below, because RunSubreport takes the row for its links from
    // here.
    run.lastRow = row;

    // Subreports start below the finished section and follow one another downwards; the element's
    // x shifts them, its y is not used.
    for (const ElementDef& e : section.elements) {
        if (e.kind != ElementKind::Subreport) continue;
        if (Suppressed(run, e.suppress, row, scope, e.where + QStringLiteral(" suppress"))) continue;
        if (pageBand)
            throw ReportError(run.def->documentName, e.where,
                              QStringLiteral("a subreport cannot stand in a page header or footer"));
        RunSubreport(run, e);
    }
    // The break waits for the next body section, so a request on the last section of the report
    // leaves no blank page at the end.
    if (section.newPageAfter && !pageBand) breakPending_ = true;
}

void LayoutEngine::PlaceBand(RunState& run, const Band& band, BandKind kind, int level,
                             const std::vector<db::Variant>* row, int scope) {
    for (size_t i = 0; i < band.size(); ++i) Place(run, band[i], kind, level, int(i), row, scope);
}

// Opens the groups from fromLevel inwards. Headers of 20 and 15 with a detail of 12 need 47, so at
// y_ 660 with a bottom of 700 the page breaks before the first header.
void LayoutEngine::OpenGroups(RunState& run, int fromLevel) {
    const auto& groups = run.def->groups;
    const int levels = int(groups.size());
    if (fromLevel > levels) return;
    // Keep the headers on the page of the first detail line.
    double needed = BandHeight(run, run.def->detail, &run.cur, run.detailScope());
    for (int level = fromLevel; level <= levels; ++level)
        needed += BandHeight(run, groups[level - 1].header, &run.cur, level);
    if (y_ + needed > bodyBottom_ + 1e-6 && !bodyEmpty_) {
        if (&run == main_) main_->lastRow = &run.cur;
        NewPage();
    }
    for (int level = fromLevel; level <= levels; ++level) {
        // Runs after CloseGroups has printed the old totals and before the new record is
        // accumulated.
        run.aggregates.ResetFrom(level);
        if (run.depth == 0) sink_.Outline(level, DefaultText(run.groupKeys[level - 1]), page_);
        PlaceBand(run, groups[level - 1].header, BandKind::GroupHeader, level, &run.cur, level);
    }
}

// Closes from the innermost level outwards. The footers read prev, since cur already holds the
// first record of the next group.
void LayoutEngine::CloseGroups(RunState& run, int fromLevel) {
    const auto& groups = run.def->groups;
    for (int level = int(groups.size()); level >= fromLevel; --level)
        PlaceBand(run, groups[level - 1].footer, BandKind::GroupFooter, level, &run.prev, level);
}

// The source must be open before BindAll, which needs its column names, and run.params must be
// final before the source is made.
void LayoutEngine::RunRecords(RunState& run) {
    const ReportDefinition& def = *run.def;
    run.source = run.doc->MakeRowSource(run.params);
    run.source->Open();
    run.columns.clear();
    const QStringList names = run.source->Columns();
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names[i].toLower();
        // When two columns share a name apart from case, the first one is used.
        if (!run.columns.contains(key)) run.columns.insert(key, i);
    }
    run.BindAll();

    const int levels = int(def.groups.size());
    const int detailScope = run.detailScope();
    run.groupKeys.assign(levels, db::Variant());
    run.cur.clear();
    run.prev.clear();
    // The first record is read ahead so that the report header and first page header can show its
    // values.
    bool have = run.source->Next(run.cur);

    PlaceBand(run, def.reportHeader, BandKind::ReportHeader, 0, have ? &run.cur : nullptr, 0);
    // The first page header follows the report header. If that header ran on to page 2, NewPage
    // has already placed the page header there.
    if (&run == main_ && page_ == 1)
        PlaceBand(run, def.pageHeader, BandKind::PageHeader, 0, have ? &run.cur : nullptr, 0);

    bool first = true;
    std::vector<db::Variant> keys(levels);
    while (have) {
        for (int level = 1; level <= levels; ++level)
            keys[level - 1] = Evaluate(run, *def.groups[level - 1].key, &run.cur, detailScope,
                                       QStringLiteral("group \"%1\" by").arg(def.groups[level - 1].name));
        if (first) {
            run.groupKeys = keys;
            OpenGroups(run, 1);
        } else {
            int changed = 0;
            // Finds the outermost changed level; the levels inside it close and reopen too, even
            // with equal keys. From (A, x) to (B, x) changed is 1, from (A, x) to (A, y) it is 2.
            // Only neighbouring records are compared, so a key that comes back later opens a new
            // group.
            for (int level = 1; level <= levels && !changed; ++level)
                if (!(keys[level - 1] == run.groupKeys[level - 1])) changed = level;
            if (changed) {
                CloseGroups(run, changed);
                for (int level = changed; level <= levels; ++level)
                    run.groupKeys[level - 1] = keys[level - 1];
                OpenGroups(run, changed);
            }
        }
        // Counted after the old groups close, so their footers still see the number of their own
        // last record.
        ++run.recordNumber;
        {
            EvalContext ctx;
            ctx.row = &run.cur;
            ctx.parameters = &run.params;
            ctx.texts = &run.texts;
            ctx.formulas = &run.formulas;
            ctx.aggregates = &run.aggregates;
            ctx.scope = detailScope;
            ctx.pageNumber = page_;
            ctx.totalPages = totalPages_;
            ctx.recordNumber = run.recordNumber;
            ctx.printTime = printTime_;
            try {
                // Placed between the group bands and the detail: a closing footer leaves the new
                // record out, while the detail line's running totals include it.
                run.aggregates.Accumulate(ctx);
            } catch (const ExpressionError& err) {
                throw ReportError(def.documentName, QStringLiteral("Sum or Count"), err.Message());
            }
        }
        PlaceBand(run, def.detail, BandKind::Detail, 0, &run.cur, detailScope);
        first = false;
        // Keeps the printed record for the footers, as a group's end shows only once the next
        // record is read.
        run.prev.swap(run.cur);
        have = run.source->Next(run.cur);
    }
    if (!first) CloseGroups(run, 1);
    // The swap moved the last record into prev, so a pointer to cur must follow it before the
    // closing page footer reads it.
    if (run.lastRow == &run.cur) run.lastRow = first ? nullptr : &run.prev;
    PlaceBand(run, def.reportFooter, BandKind::ReportFooter, 0, first ? nullptr : &run.prev, 0);
    run.source->Close();
}

// Runs a subreport for the parent's current row. The links fill the new run's parameters by name
// before its query is made, and a link that matches no parameter has no effect.
void LayoutEngine::RunSubreport(RunState& parent, const ElementDef& element) {
    std::shared_ptr<ReportDocument> sub = parent.doc->OpenSubreport(element.subreport);
    // Declared after sub, so the run state is destroyed before the document it points into can be
    // released.
    RunState run(*sub);
    run.depth = parent.depth + 1;
    run.xOffset = parent.xOffset + element.x;
    const std::vector<db::Variant>* row = parent.lastRow;
    for (const SubreportLink& link : element.links) {
        const db::Variant value = Evaluate(parent, *link.value, row, parent.detailScope(),
                                           element.where + QStringLiteral(" link \"%1\"").arg(link.parameter));
        for (size_t i = 0; i < sub->ParameterFields().size(); ++i) {
            ParameterField field = sub->ParameterFields()[i];
            if (field.Name().compare(link.parameter, Qt::CaseInsensitive) != 0) continue;
            field.AddCurrentValue(value);  // refuses a value of the wrong type, naming the field
            run.params[i] = field.CurrentValue();
        }
    }
    RunRecords(run);
    parent.lastRow = row;
}

// Lays out the whole report and returns the number of pages, at least 1 even without records.
int LayoutEngine::Run() {
    RunState main(document_);
    main_ = &main;
    const ReportDefinition& def = document_.Definition();
    const QSizeF page = def.EffectivePageSize();
    double footer = 0;
    // Suppressed sections count as well, which keeps the body bottom equal on all pages. A height
    // of 800 with a bottom margin of 50 and a footer of 30 gives 720.
    for (const SectionDef& s : def.pageFooter) footer += s.height;
    double header = 0;
    for (const SectionDef& s : def.pageHeader) header += s.height;
    bodyBottom_ = page.height() - def.margins.bottom() - footer;
    if (bodyBottom_ - def.margins.top() - header < 1)
        throw ReportError(def.documentName, QStringLiteral("pageHeader and pageFooter"),
                          QStringLiteral("leave no room for the report's lines"));
    page_ = 0;
    breakPending_ = false;
    // NewPage would not do here: there is no earlier page to finish, and RunRecords places the
    // first page header itself.
    StartPage();
    RunRecords(main);
    // Needs main_ and the rows held by the main run, so it comes before the pointer is cleared.
    FinishPage();
    main_ = nullptr;
    return page_;
}

}  // namespace report
