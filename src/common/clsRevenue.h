#pragma once

// What the receipt windows ask about a line: the flags of a revenue (department) code, the
// exam or item a code names with its price for a room class, and the doctor a code names.
// Exams and doctors are chosen through the code-search component (session::Current().CodeLookup).

#include <QString>

class clsRevenue {
public:
    // Reads the revenue code's RWith, DRCR and LocationID; false (and the three empty) when
    // the code is not on file.
    bool LoadRevenueInfo(const QString& revenueCode);

    // The doctor named by the criteria (through the doctors' list); false when none was chosen.
    bool ValidateDoctor(QString& criteria);
    bool ValidateDoctor(const QString& criteria);

    // The exam or item of the revenue department named by the criteria, with its rate for the
    // room class ("A" to "E", any case; any other class finds nothing and changes nothing, so a
    // line never takes the previous exam's rate). Every failure is caught:
    // the chosen row gone missing (error 3021) empties the criteria and ends the look-up as
    // not found; any other error is shown and the result is false.
    bool ValidateExams(const QString& revenueCode, QString& criteria, const QString& roomClass);
    bool ValidateExams(const QString& revenueCode, const QString& criteria, const QString& roomClass);

    QString Exam() const { return Exam_; }
    QString Code() const { return Code_; }
    double Rate() const { return Rate_; }  // two decimals
    bool CanEdit() const { return CanEdit_; }
    QString WithItems() const { return WithItems_; }
    QString DRCR() const { return DRCR_; }
    QString LocationID() const { return LocationID_; }

private:
    QString WithItems_;
    QString DRCR_;
    QString LocationID_;
    QString Code_;
    QString Exam_;
    double Rate_ = 0;
    bool CanEdit_ = false;
    bool Found_ = false;
};
