/*
 * Holds both objects as function-local statics, so every caller shares their state and none may
 * delete them.
 */
#include "common/SharedLookups.h"

#include "common/clsCashier.h"
#include "common/clsMain.h"

clsMain& SharedMain() {
    static clsMain instance;
    return instance;
}

clsCashier& SharedCashier() {
    static clsCashier instance;
    return instance;
}
