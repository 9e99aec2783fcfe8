/*
 * Both functions ask session::Current() afresh at each call, falling back without a user component
 * to the shared connection or an empty code.
 */
#include "cards/CardsSession.h"

#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

namespace cards {

db::Connection UserConnection() {
    session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->SQLConnection() : s.Db;
}

QString EmployeeCode() {
    session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->EmployeeCode() : QString();
}

}  // namespace cards
