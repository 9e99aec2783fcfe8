#pragma once

#include "platform/db/Connection.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"

using DemoDatabaseTest = support::DemoDatabaseTest;
