#pragma once

// The code-search component (CodeLookup): modal pick lists of doctors, companies, the
// departments' exams and the other revenues of a section, each exam and revenue with its rates
// for the room classes A to E. A search leaves the chosen row in the list's record.
//
// With SearchMode on, a criteria that is exactly one code is taken at once; anything else opens
// the search window on the matches (part of a code or of a name; "LAST, FIRST" for doctors).
// With SearchMode off, only an exact code is taken and no window opens.

#include "platform/db/Connection.h"

#include <QString>

namespace suite {

// Rates of an exam or revenue item for the room classes A to E.
struct RoomRates {
    double RateA = 0;
    double RateB = 0;
    double RateC = 0;
    double RateD = 0;
    double RateE = 0;
};

struct DoctorRecordType {
    QString ResultCode;
    QString LastName;
    QString FirstName;
};
struct CompanyRecordType {
    QString ResultCode;
    QString CompanyName;
    QString Class;
};
struct OtherRevenueRecordType : RoomRates {
    QString ResultCode;
    QString OtherRevenue;
};
struct HSExamRecordType : RoomRates {
    QString ResultCode;
    QString hsexam;
};
struct LABExamRecordType : RoomRates {
    QString ResultCode;
    QString LABEXAM;
};
struct PTExamRecordType : RoomRates {
    QString ResultCode;
    QString PTExam;
};
struct UltraSoundRecordType : RoomRates {
    QString ResultCode;
    QString ultraExam;
};
struct XRayExamRecordType : RoomRates {
    QString ResultCode;
    QString XRayExam;
};
struct CTExamRecordType : RoomRates {
    QString ResultCode;
    QString CTExam;
};
struct NuclearExamRecordType : RoomRates {
    QString ResultCode;
    QString NuclearExam;
};
struct RTSExamRecordType : RoomRates {
    QString ResultCode;
    QString RTSExam;
};
struct AudioExamRecordType : RoomRates {
    QString ResultCode;
    QString AudExam;
};

class CodeSearch {
public:
    // List numbers.
    enum : int {
        ListDoctors = 1,
        ListCompanies = 3,
        ListAudiometry = 12,
        ListCTScan = 14,
        ListHeartStation = 17,
        ListLaboratory = 18,
        ListNuclear = 20,
        ListOtherRevenues = 21,
        ListPhysicalTherapy = 23,
        ListRespiratory = 25,
        ListUltrasound = 27,
        ListXRay = 29,
    };

    CodeSearch();
    virtual ~CodeSearch();

    // Configuration, set at start-up.
    QString MTS_Server;
    QString CompanyName;  // the hospital's name, shown in the search windows
    bool SearchMode = true;
    db::Connection Connection;
    QString OtherSectionID;  // the revenue code whose other revenues list 21 offers

    void Initialize_Classes();

    // Lets the cashier choose a row of the list; true when one was chosen, which is then in
    // the list's record. Raises DbError when the database fails (3021 when the chosen row is
    // gone by the time it is read).
    virtual bool SearchListing(int list, QString& criteria);
    bool SearchListing(int list, const QString& criteria);

    DoctorRecordType DoctorRecord;
    CompanyRecordType CompanyRecord;
    OtherRevenueRecordType OtherRevenueRecord;
    HSExamRecordType HSExamRecord;
    LABExamRecordType LABExamRecord;
    PTExamRecordType PTExamRecord;
    UltraSoundRecordType UltraSoundRecord;
    XRayExamRecordType XRayExamRecord;
    CTExamRecordType CTExamRecord;
    NuclearExamRecordType NuclearExamRecord;
    RTSExamRecordType RTSExamRecord;
    AudioExamRecordType AudioExamRecord;

    // The revenue (department) code of an exam list, "" for the other lists.
    static QString ExamDepartment(int list);

private:
    bool Initialized_ = false;
};

}  // namespace suite
