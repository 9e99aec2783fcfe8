#include "platform/db/StatementLog.h"

namespace db {

namespace {
StatementLog* current = nullptr;
}  // namespace

StatementLog::StatementLog() : previous_(current) { current = this; }

StatementLog::~StatementLog() { current = previous_; }

void LogStatement(const QString& text) {
    if (current) current->texts_.append(text);
}

}  // namespace db
