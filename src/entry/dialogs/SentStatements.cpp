/*
 * Keeps the living recorders as a stack linked through previous_, so they must be destroyed newest
 * first.
 */
#include "entry/dialogs/SentStatements.h"

namespace entrydialogs {

namespace {
SentStatements* current = nullptr;
}

SentStatements::SentStatements() : previous_(current) { current = this; }

SentStatements::~SentStatements() { current = previous_; }

void SentStatements::Record(const QString& text) {
    if (current) current->texts_ << text;
}

}  // namespace entrydialogs
