/*
 * Passes each noted text to the innermost live recorder, found through a chain of saved pointers,
 * so recorders must end in reverse order; with none alive the text is dropped.
 */
#include "platform/db/StatementObserver.h"

namespace db {
namespace {
StatementRecorder* current = nullptr;
}  // namespace

StatementRecorder::StatementRecorder() : previous_(current) { current = this; }

StatementRecorder::~StatementRecorder() { current = previous_; }

QStringList StatementRecorder::startingWith(const QString& prefix) const {
    QStringList found;
    for (const QString& text : texts_)
        if (text.startsWith(prefix, Qt::CaseInsensitive)) found << text;
    return found;
}

void NoteStatement(const QString& text) {
    if (current) current->texts_ << text;
}

}  // namespace db
