#pragma once

#include <QString>

namespace report {

// One database table of a report document. Its location ("Database.dbo.Table") is what the
// document's data query reads wherever it names the table as {TableName}; relocating a
// table points the query at another database. The log-on records the server, database,
// user and password the table is read with; a document runs its query only when every
// table it declares is logged on.
class DatabaseTable {
public:
    DatabaseTable() = default;
    DatabaseTable(QString document, QString name, QString location)
        : document_(std::move(document)), name_(std::move(name)), location_(std::move(location)) {}

    // The document the table belongs to, for messages.
    const QString& DocumentName() const { return document_; }
    const QString& Name() const { return name_; }
    const QString& Location() const { return location_; }
    void SetLocation(const QString& location) { location_ = location; }

    void SetLogOnInfo(const QString& serverName, const QString& databaseName,
                      const QString& userId, const QString& password);
    bool LoggedOn() const { return loggedOn_; }
    const QString& LogOnServerName() const { return server_; }
    const QString& LogOnDatabaseName() const { return database_; }
    const QString& LogOnUserID() const { return user_; }
    const QString& LogOnPassword() const { return password_; }

private:
    QString document_;
    QString name_;
    QString location_;
    bool loggedOn_ = false;
    QString server_;
    QString database_;
    QString user_;
    QString password_;
};

}  // namespace report
