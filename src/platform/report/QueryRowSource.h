#pragma once

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/report/RowSource.h"

#include <map>
#include <memory>

namespace report {

// The rows each statement gave while one report is made: a report that prints its page count
// is laid out twice (once to count the pages, once to draw them), and the second layout reads
// the rows the first one read instead of running its statements again, so both passes also
// see the same rows. One keeper at a time is the current one, for as long as it lives; a
// statement that gives more than MostRows rows is not kept (it is run again).
class KeptRows {
public:
    struct Rows {
        QStringList columns;
        std::vector<std::vector<db::Variant>> rows;
    };
    static constexpr size_t MostRows = 200000;

    KeptRows();
    ~KeptRows();
    KeptRows(const KeptRows&) = delete;
    KeptRows& operator=(const KeptRows&) = delete;

    static KeptRows* Current();
    std::shared_ptr<const Rows> Find(const QString& key) const;
    void Keep(const QString& key, std::shared_ptr<const Rows> rows);

private:
    std::map<QString, std::shared_ptr<const Rows>> kept_;
    KeptRows* before_;
};

// The rows of a document's data query, streamed forward from the program's connection: one
// row is held at a time, however many the query gives (or taken from the current KeptRows).
class QueryRowSource : public RowSource {
public:
    QueryRowSource(db::Connection connection, QString statement);
    void Open() override;
    QStringList Columns() const override { return columns_; }
    bool Next(std::vector<db::Variant>& row) override;
    void Close() override;

private:
    db::Connection connection_;
    QString statement_;
    db::RowReader reader_;
    QStringList columns_;
    // Replaying kept rows, or recording the rows read for the keeper.
    std::shared_ptr<const KeptRows::Rows> replay_;
    size_t replayAt_ = 0;
    std::shared_ptr<KeptRows::Rows> recording_;
};

}  // namespace report
