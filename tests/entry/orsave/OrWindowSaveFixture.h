#pragma once

// The OR window's saves on the demo database: the demo hospital, receipts printed at once into
// a folder of the test, the change box reset, and the window opened with the OR save.

#include "OrSaveFixture.h"
#include "../PrintedFolder.h"
#include "../ReceiptWindowTest.h"

#include "common/frmChange.h"
#include "entry/or/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"

#include <memory>

class OrWindowSaveTest : public OrSaveTest {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        SetDemoHospital(s);
        s.DirectPrint = true;
        frmChange::Instance().setCurChange(rt::Currency());
        printFolder_ = entrytest::PrintIntoFolder(dir_);
    }
    void TearDown() override { entrytest::StopPrintingIntoFolder(); }

    std::unique_ptr<frmDataEntry> Open() {
        auto w = entrytest::OpenWindow<frmDataEntry>();
        w->setReceiptSaver(&saver_);
        return w;
    }

    OrReceiptSaver saver_;
    QString printFolder_;
};
