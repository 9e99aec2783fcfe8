/*
 * Keeps the live log in one shared pointer: a new log saves the old pointer and puts it back when
 * destroyed, so nested logs must end in reverse order of construction.
 */
#include "platform/db/StatementLog.h"

namespace db {

namespace {
StatementLog* current = nullptr;
}  // namespace

StatementLog::StatementLog() : previous_(current) { current = this; }

StatementLog::~StatementLog() { current = previous_; }

void LogStatement(const void* connection, const QString& text) {
    if (!current) return;
    current->texts_.append(text);
    current->entries_.push_back({StatementLog::Entry::Statement, connection, text});
}

void LogTransaction(const void* connection, StatementLog::Entry::Kind kind) {
    if (current) current->entries_.push_back({kind, connection, QString()});
}

}  // namespace db
