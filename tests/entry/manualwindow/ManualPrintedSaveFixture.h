#pragma once

// The manual receipt window's saves on the demo database: the demo hospital, the manual series
// "M" from 1, and every receipt printed at once into a folder of the test.

#include "../orsave/OrSaveFixture.h"
#include "../PrintedFolder.h"

class ManualPrintedSaveTest : public OrSaveTest {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        SetDemoHospital(s);
        s.DirectPrint = true;
        s.NextManualORNumber = 1;
        s.ManualORSuffix = QStringLiteral("M");
        printFolder_ = entrytest::PrintIntoFolder(dir_);
    }
    void TearDown() override { entrytest::StopPrintingIntoFolder(); }

    QString printFolder_;
};
