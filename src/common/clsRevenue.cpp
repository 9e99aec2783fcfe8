/*
 * Answers three separate questions about a receipt line: the flags of a revenue code, a doctor's
 * name, and an exam or item with its price. The flags come from a direct query; the other two
 * drive the session's shared code-search component, which leaves the choice in a record that is
 * copied here. Doctor and exam look-ups share Code_, Exam_ and CanEdit_, so each success replaces
 * the other's result. Rate_ is set by exams only and is not cleared by a doctor look-up.
 */
#include "common/clsRevenue.h"

#include "common/modLookup.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/CodeSearch.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

namespace {

// The component's "no current record" error.
constexpr long kNoCurrentRecord = 3021;

// The rate as "#####.00" shows it, read back as a number: two decimals.
double TwoDecimals(double value) { return rt::Val(rt::Format(value, QStringLiteral("#####.00"))); }

// Pairs a revenue code with the component's list for it. A code absent from the table is searched
// under other revenues.
struct ExamDepartment {
    const char* code;
    int list;
};

// In the order they are compared.
constexpr ExamDepartment kDepartments[] = {
    {"HS", suite::CodeSearch::ListHeartStation}, {"LB", suite::CodeSearch::ListLaboratory},
    {"PT", suite::CodeSearch::ListPhysicalTherapy}, {"US", suite::CodeSearch::ListUltrasound},
    {"XR", suite::CodeSearch::ListXRay},         {"CT", suite::CodeSearch::ListCTScan},
    {"NU", suite::CodeSearch::ListNuclear},      {"PA", suite::CodeSearch::ListRespiratory},
    {"AU", suite::CodeSearch::ListAudiometry},
};

// A common shape for the component's differently typed records, so the pricing code need not know
// which list was used.
struct Chosen {
    QString code;
    QString name;
    suite::RoomRates rates;
};

// Reads the record that belongs to the list just searched; the others do not hold this choice. A
// department added to kDepartments needs a case here too, or its result would be read from
// OtherRevenueRecord.
Chosen ChosenRow(const suite::CodeSearch& search, int list) {
    auto take = [](const auto& record, const QString& name) {
        // The cast copies just the RoomRates part that the record types share; the name is passed
        // in because its field differs in each record.
        return Chosen{record.ResultCode, name, static_cast<const suite::RoomRates&>(record)};
    };
    switch (list) {
    case suite::CodeSearch::ListHeartStation: return take(search.HSExamRecord, search.HSExamRecord.hsexam);
    case suite::CodeSearch::ListLaboratory: return take(search.LABExamRecord, search.LABExamRecord.LABEXAM);
    case suite::CodeSearch::ListPhysicalTherapy: return take(search.PTExamRecord, search.PTExamRecord.PTExam);
    case suite::CodeSearch::ListUltrasound: return take(search.UltraSoundRecord, search.UltraSoundRecord.ultraExam);
    case suite::CodeSearch::ListXRay: return take(search.XRayExamRecord, search.XRayExamRecord.XRayExam);
    case suite::CodeSearch::ListCTScan: return take(search.CTExamRecord, search.CTExamRecord.CTExam);
    case suite::CodeSearch::ListNuclear: return take(search.NuclearExamRecord, search.NuclearExamRecord.NuclearExam);
    case suite::CodeSearch::ListRespiratory: return take(search.RTSExamRecord, search.RTSExamRecord.RTSExam);
    case suite::CodeSearch::ListAudiometry: return take(search.AudioExamRecord, search.AudioExamRecord.AudExam);
    default: return take(search.OtherRevenueRecord, search.OtherRevenueRecord.OtherRevenue);
    }
}

}  // namespace

bool clsRevenue::LoadRevenueInfo(const QString& revenueCode) {
    db::Connection connection = modLookup::UserConnection();
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select * from Build_File..tbCoRevenueCode where RevenueID = '") +
        db::Escape(revenueCode) + QStringLiteral("'"));
    // The flags are cleared so that an unknown code cannot leave those of the code loaded before
    // it.
    if (rs.Eof()) {
        WithItems_.clear();
        DRCR_.clear();
        LocationID_.clear();
        return false;
    }
    WithItems_ = rs.Text(QStringLiteral("RWith"));
    DRCR_ = rs.Text(QStringLiteral("DRCR"));
    LocationID_ = rs.Text(QStringLiteral("LocationID"));
    return true;
}

bool clsRevenue::ValidateDoctor(const QString& criteria) {
    // The copy is a non-const lvalue, so the call picks the other overload; passing criteria
    // itself would call this one again without end. Changes the search makes to the text are lost
    // to the caller.
    QString copy = criteria;
    return ValidateDoctor(copy);
}

bool clsRevenue::ValidateDoctor(QString& criteria) {
    // The local shared_ptr keeps the component alive while its list is in use. A session without a
    // component counts as nothing chosen.
    const std::shared_ptr<suite::CodeSearch> search = session::Current().CodeLookup;
    if (!search) return false;
    search->SearchMode = true;
    if (!search->SearchListing(suite::CodeSearch::ListDoctors, criteria)) return false;
    Code_ = search->DoctorRecord.ResultCode;
    // A doctor without a last or first name still gets a name: the missing part reads as "".
    Exam_ = QStringLiteral("DR. ") + search->DoctorRecord.LastName + QStringLiteral(", ") +
            search->DoctorRecord.FirstName;
    CanEdit_ = true;
    return true;
}

bool clsRevenue::ValidateExams(const QString& revenueCode, const QString& criteria,
                               const QString& roomClass) {
    QString copy = criteria;
    return ValidateExams(revenueCode, copy, roomClass);
}

bool clsRevenue::ValidateExams(const QString& revenueCode, QString& criteria, const QString& roomClass) {
    Found_ = false;
    // The room class chooses the rate; one outside A to E has no rate, so nothing is looked up
    // (a line must never take the previous exam's price).
    const QString room = roomClass.trimmed().toUpper();
    // The length test comes first: it guards at(0) against empty text and turns away longer
    // classes such as "AB". The range test also keeps the index into rates below between 0 and 4.
    if (room.size() != 1 || room.at(0) < QLatin1Char('A') || room.at(0) > QLatin1Char('E')) return false;
    try {
        const std::shared_ptr<suite::CodeSearch> search = session::Current().CodeLookup;
        if (!search) return false;
        search->SearchMode = true;

        // Other revenues is the starting value, so it stands when no department code matches.
        int list = suite::CodeSearch::ListOtherRevenues;
        const QString upper = revenueCode.toUpper();
        for (const ExamDepartment& d : kDepartments)
            if (upper == QLatin1String(d.code)) list = d.list;
        const bool exam = list != suite::CodeSearch::ListOtherRevenues;
        // The other-revenues list covers many sections, so it must be told which one before
        // SearchListing runs. The code is passed as the caller wrote it, not in upper case.
        if (!exam) search->OtherSectionID = revenueCode;

        // When nothing is chosen, Code_, Exam_, Rate_ and CanEdit_ still hold the previous result,
        // so read them only after true.
        if (!search->SearchListing(list, criteria)) return false;
        Found_ = true;
        const Chosen chosen = ChosenRow(*search, list);
        Code_ = chosen.code;
        Exam_ = chosen.name;
        // The order must follow the letters, since the class letter is turned into an index.
        const double rates[] = {chosen.rates.RateA, chosen.rates.RateB, chosen.rates.RateC,
                                chosen.rates.RateD, chosen.rates.RateE};
        // Class "b" becomes 'B', and 'B' - 'A' is 1, which selects RateB; a rate of 850.456 is
        // then kept as 850.46.
        Rate_ = TwoDecimals(rates[room.at(0).unicode() - 'A']);
        // An exam's price can be changed only when it has none on file; other items can be changed
        // at any price. The test uses the rounded rate, so 0.004 counts as 0.
        CanEdit_ = exam ? Rate_ == 0 : true;
        return Found_;
    } catch (const db::DbError& e) {
        // This one error number ends quietly, while other database errors are shown to the user.
        if (e.Number() == kNoCurrentRecord) {
            // The chosen row is gone: forget the criteria and report the code as not found,
            // without searching again.
            criteria.clear();
            Found_ = false;
            return false;
        }
        ui::MsgBox(e.Description(), ui::vbCritical);
        return false;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromLocal8Bit(e.what()), ui::vbCritical);
        return false;
    }
}
