/*
 * Sessions nest like a stack: each one remembers the session before it and puts it back when
 * destroyed, so they must end in reverse order of creation.
 */
#include "session/Session.h"

#include <QtGlobal>

namespace session {

namespace {
Session* current = nullptr;
}  // namespace

Session::Session() : previous_(current) { current = this; }

Session::~Session() {
    CurrentReport.reset();
    PatientLookup.reset();
    CodeLookup.reset();
    Db = db::Connection();
    CurrentUser.reset();
    current = previous_;
}

Session& Current() {
    if (!current) qFatal("No session: the program's state was read before start-up or after exit");
    return *current;
}

bool HasCurrent() { return current != nullptr; }

}  // namespace session
