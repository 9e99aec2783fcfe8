/*
 * Streams a statement's rows from the connection, or replays them when the current keeper already
 * has them. Open picks the mode: a hit replays, a miss reads and, if there is a keeper, records.
 * The recording reaches the keeper only when Next meets the end of the rows, so a partly read
 * statement is never kept.
 */
#include "platform/report/QueryRowSource.h"

namespace report {

namespace {
KeptRows*& CurrentKeeper() {
    static KeptRows* current = nullptr;
    return current;
}
}  // namespace

// Keepers nest: each remembers the one before and restores it when destroyed, so they must end in
// reverse order of creation.
KeptRows::KeptRows() : before_(CurrentKeeper()) { CurrentKeeper() = this; }

KeptRows::~KeptRows() { CurrentKeeper() = before_; }

KeptRows* KeptRows::Current() { return CurrentKeeper(); }

std::shared_ptr<const KeptRows::Rows> KeptRows::Find(const QString& key) const {
    const auto found = kept_.find(key);
    return found == kept_.end() ? nullptr : found->second;
}

void KeptRows::Keep(const QString& key, std::shared_ptr<const Rows> rows) { kept_[key] = std::move(rows); }

QueryRowSource::QueryRowSource(db::Connection connection, QString statement)
    : connection_(std::move(connection)), statement_(std::move(statement)) {}

namespace {
// The connection is part of the key, so the same statement on two databases does not share rows.
QString KeyOf(const db::Connection& connection, const QString& statement) {
    return connection.ConnectionString() + QChar(u'\n') + statement;
}
}  // namespace

void QueryRowSource::Open() {
    Close();
    KeptRows* keeper = KeptRows::Current();
    if (keeper) {
        if (auto kept = keeper->Find(KeyOf(connection_, statement_))) {
            // Shared ownership keeps the rows alive during the replay, even if the keeper goes
            // first.
            replay_ = std::move(kept);
            replayAt_ = 0;
            columns_ = replay_->columns;
            return;
        }
    }
    reader_.Open(connection_, statement_);
    columns_.clear();
    for (const QString& name : reader_.Columns()) columns_ << name;
    if (keeper) {
        recording_ = std::make_shared<KeptRows::Rows>();
        recording_->columns = columns_;
    }
}

bool QueryRowSource::Next(std::vector<db::Variant>& row) {
    if (replay_) {
        if (replayAt_ >= replay_->rows.size()) return false;
        row = replay_->rows[replayAt_++];
        return true;
    }
    const bool have = reader_.Next(row);
    if (recording_) {
        if (!have) {
            // Read to its end: the statement's rows are whole and can be given again.
            if (KeptRows* keeper = KeptRows::Current())
                keeper->Keep(KeyOf(connection_, statement_), std::move(recording_));
            recording_.reset();
        } else if (recording_->rows.size() >= KeptRows::MostRows) {
            recording_.reset();
        } else {
            recording_->rows.push_back(row);
        }
    }
    return have;
}

// Also run by Open, so a source can be reopened from its first row.
void QueryRowSource::Close() {
    reader_.Close();
    replay_.reset();
    replayAt_ = 0;
    recording_.reset();
}

}  // namespace report
