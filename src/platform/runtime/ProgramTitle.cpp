/*
 * Supplies the one fixed title text, the same on every call.
 */
#include "platform/runtime/ProgramTitle.h"

namespace rt {

QString ProgramTitle() { return QStringLiteral("Drovanel"); }

}  // namespace rt
