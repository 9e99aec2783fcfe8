/*
 * Chooses the document of a per-doctor dialog and lists its values. The three outcomes give six,
 * six or eight values, which carry no names, so their order is what tells them apart and must
 * match the document. The first two leave the subreport lists empty, and OpenReportOrSay then sets
 * no subreport values.
 */
#include "doctors/PerDoctorReports.h"

namespace doctors {

namespace {

db::Variant V(const QString& text) { return db::Variant(text); }

}  // namespace

PerDoctorRequest BuildPerDoctorRequest(PerDoctorDialog dialog, const PerDoctorChoice& c, const QString& hospitalName,
                                       const QString& hospitalAddress, const QString& employeeName, double share2) {
    PerDoctorRequest r;
    if (dialog == PerDoctorDialog::SortedPerOR) {
        // A form type other than exactly "A", also an empty one, gives the by-doctor document.
        r.file = c.formType == QLatin1String("A") ? QStringLiteral("PerORDoctorsReport.rpt")
                                                  : QStringLiteral("PerORDoctorsReport_ByDoctor.rpt");
        r.values = {V(c.startDate), V(c.endDate), V(c.collector), V(hospitalName), V(hospitalAddress), V(c.taxCriterion)};
        r.caption = QStringLiteral("Per OR Doctor's Report");
        return r;
    }
    // With share2 zero the Doctor's Copy falls through to the payment list below, caption
    // included.
    if (dialog == PerDoctorDialog::DoctorsCopy && share2 != 0) {
        r.file = QStringLiteral("DoctorsCopyReport.rpt");
        r.values = {V(c.startDate), V(c.endDate),      V(c.collector),
                    V(hospitalName), V(hospitalAddress), V(employeeName.toUpper())};
        r.caption = QStringLiteral("Doctor's Copy");
        r.groupTree = true;
        return r;
    }
    r.file = c.perDoctor ? QStringLiteral("PerDoctors.rpt") : QStringLiteral("PerDoctorsReport.rpt");
    r.values = {V(c.startDate),      V(c.endDate),      V(c.collector),     V(hospitalName),
                V(hospitalAddress), V(employeeName), V(c.taxCriterion), V(c.doctor)};
    std::vector<db::Variant> sub = {V(c.startDate),      V(c.endDate),      V(c.collector), V(hospitalName),
                                    V(hospitalAddress), V(employeeName), V(QString()),   V(QString()),
                                    V(c.taxCriterion)};
    // Nine values, or ten with the doctor; the main list has a place for the doctor in both cases,
    // empty when none was chosen.
    if (c.perDoctor) sub.push_back(V(c.doctor));
    r.withoutBankAccount = sub;
    r.withBankAccount = sub;
    r.caption = QStringLiteral("List of Payments - Per Doctor");
    return r;
}

}  // namespace doctors
