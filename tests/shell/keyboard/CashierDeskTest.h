#pragma once

// The demo cashier 1001 at the desk on the demo's day, as the keyboard tests start it: logged
// in, on the demo's shift and receipt series, printing straight into a scratch folder.

#include "../DemoDatabaseFixture.h"
#include "../../entry/PrintedFolder.h"

#include "support/CashierDesk.h"

#include <QTemporaryDir>

class CashierDeskTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        support::SeatDemoCashier(demo_);
        entrytest::PrintIntoFolder(scratch_);
    }
    void TearDown() override {
        entrytest::StopPrintingIntoFolder();
        DemoDatabaseTest::TearDown();
    }

    QTemporaryDir scratch_;
};
