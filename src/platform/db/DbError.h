#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// Number, source and description of one database failure, as the connection's error list
// reports it.
struct ErrorInfo {
    long Number = 0;
    QString Source;
    QString Description;
};

// Raised by every failing call of the data layer. Callers decide what the cashier sees.
class DbError : public std::runtime_error {
public:
    DbError(long number, QString source, QString description);
    explicit DbError(const ErrorInfo& info);

    long Number() const { return info_.Number; }
    const QString& Source() const { return info_.Source; }
    const QString& Description() const { return info_.Description; }
    const ErrorInfo& Info() const { return info_; }

private:
    ErrorInfo info_;
};

}  // namespace db
