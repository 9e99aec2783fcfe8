#pragma once

#include "platform/db/Connection.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"

using DemoDatabaseTest = support::DemoDatabaseTest;

#include <QCoreApplication>
#include <QEvent>

// Lets closed windows go and pending events run, as the event loop would between two clicks.
inline void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
