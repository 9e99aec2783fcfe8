/*
 * Exercises the small helpers beneath the windows: stored settings, application identity, form
 * placement, unit conversion, the wait cursor and numbered control groups. The settings round trip
 * runs on a fixture that first points QSettings at a temporary folder, so what one call writes the
 * next reads back from there. The other tests build what they need locally and check the state
 * left behind. Those that show widgets or read the override cursor need a QApplication to exist
 * already.
 */
#include "platform/ui/AppInfo.h"
#include "platform/ui/CenterFormTop.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace ui;

// The folder is a member, so each test starts with an empty store and the files go when the
// fixture does.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, so nothing is stored under an unusable path.
        ASSERT_TRUE(dir.isValid());
        // setPath affects only QSettings objects created afterwards, so it has to come before the
        // first helper call.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    QTemporaryDir dir;
};

TEST_F(SettingsStore, RoundTripOfThePrintingSettings) {
    const QString app = AppTitle();
    EXPECT_EQ(GetSetting(app, "Settings", "Printing", "True"), "True");  // on when absent
    EXPECT_EQ(GetSetting(app, "Settings", "PrinterName"), "");

    SaveSetting(app, "Settings", "Printing", false);
    SaveSetting(app, "Settings", "PrinterName", "EpsonLQ580+");
    EXPECT_EQ(GetSetting(app, "Settings", "Printing", "True"), "False");
    EXPECT_EQ(GetSetting(app, "Settings", "PrinterName"), "EpsonLQ580+");
    // The fallback is true, so a false result can only come from the stored text.
    EXPECT_FALSE(SettingToBool(GetSetting(app, "Settings", "Printing", "True"), true));

    // stored as text, under the application's name and the section
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, app, app);
    EXPECT_EQ(raw.value("Settings/Printing").typeId(), QMetaType::QString);
    EXPECT_EQ(raw.value("Settings/Printing").toString(), "False");
    EXPECT_TRUE(raw.fileName().startsWith(dir.path()));

    // texts with separators survive as they were written
    SaveSetting(app, "Settings", "Note", "a, b; c = d");
    // In INI-style files a comma splits a value into a list and a semicolon can start a comment,
    // so this text must be quoted to come back whole.
    EXPECT_EQ(GetSetting(app, "Settings", "Note"), "a, b; c = d");

    DeleteSetting(app, "Settings", "PrinterName");
    EXPECT_EQ(GetSetting(app, "Settings", "PrinterName", "OtherPrinter"), "OtherPrinter");
    // Without a key the whole section goes, so Printing falls back from the stored "False" to the
    // caller's "True".
    DeleteSetting(app, "Settings");
    EXPECT_EQ(GetSetting(app, "Settings", "Printing", "True"), "True");
}

TEST(SettingToBool, ReadsTheStoredTruthTexts) {
    // The first five cases pass the opposite of the expected result as fallback, so the text
    // decides; the last two get the fallback back.
    EXPECT_TRUE(SettingToBool("True", false));
    EXPECT_TRUE(SettingToBool("true", false));
    EXPECT_FALSE(SettingToBool("False", true));
    EXPECT_TRUE(SettingToBool("-1", false));
    EXPECT_FALSE(SettingToBool("0", true));
    EXPECT_TRUE(SettingToBool("garbage", true));
    EXPECT_FALSE(SettingToBool("", false));
}

TEST(AppInfo, TitleVersionAndFolder) {
    EXPECT_EQ(AppTitle(), "Drovanel");
    const Version v = AppVersion();
    EXPECT_EQ(v.Major, 1);
    EXPECT_EQ(v.Minor, 0);
    EXPECT_EQ(v.Revision, 0);
    EXPECT_EQ(AppVersionText(), "1.0.0");
    EXPECT_EQ(AppPath(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(AppPath().endsWith('/'));
}

TEST(CenterFormTop, CentresHorizontallyAtTheTopOfTheScreen) {
    QWidget form;
    form.resize(400, 200);
    form.show();
    // The frame's size is dependable only once the window is on screen, and the centring is
    // computed from the frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    CenterFormTop(&form);
    const QRect area = form.screen()->availableGeometry();
    EXPECT_EQ(form.frameGeometry().left(), area.left() + (area.width() - form.frameGeometry().width()) / 2);
    EXPECT_EQ(form.frameGeometry().top(), area.top() + 10);
}

// One conversion for every layout: 15 twips to a layout pixel, to the nearest pixel.
TEST(Twips, ConvertToTheNearestPixelAndBack) {
    struct Case { int twips; int pixels; };
    // The half-way point is 7.5 twips: 7 gives 0 and 8 gives 1, and negative values mirror this,
    // so -8 gives -1.
    for (const Case c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{15, 1}, Case{22, 1}, Case{23, 2}, Case{150, 10},
                         Case{315, 21}, Case{1440, 96}, Case{9915, 661}, Case{-7, 0}, Case{-8, -1}, Case{-150, -10}}) {
        EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
    }
    for (int pixels : {0, 1, 10, 661, -3}) EXPECT_EQ(TwipsToPixels(PixelsToTwips(pixels)), pixels);
    static_assert(TwipsToPixels(3345) == 223 && PixelsToTwips(223) == 3345);
}

TEST(WaitCursor, ShowsTheHourglassUntilTheLastOneEnds) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            WaitCursor inner;
            // The second release must do nothing; otherwise it would take away the outer cursor's
            // override.
            inner.release();
            inner.release();
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        // Unwinding destroys the cursor object, which has to restore the pointer before the
        // handler runs.
        WaitCursor during;
        throw std::runtime_error("database failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ControlArray, IndexesNeedNotStartAtZero) {
    QWidget form;
    ControlArray<QLabel> lblLabel;
    auto* first = new QLabel("Printed", &form);
    auto* second = new QLabel("Manual", &form);
    lblLabel.add(0, first);
    lblLabel.add(3, second);
    EXPECT_EQ(lblLabel[0], first);
    EXPECT_EQ(lblLabel(3), second);
    EXPECT_EQ(lblLabel.Count(), 2);
    EXPECT_EQ(lblLabel.LBound(), 0);
    // UBound is the highest index, not Count minus one, so a loop over the bounds meets gaps such
    // as 1, which throw.
    EXPECT_EQ(lblLabel.UBound(), 3);
    EXPECT_EQ(lblLabel.indexOf(second), 3);
    EXPECT_EQ(ControlArray<QLabel>::Index(second), 3);
    EXPECT_THROW(lblLabel[1], std::out_of_range);

    delete second;  // a control destroyed elsewhere drops out
    EXPECT_FALSE(lblLabel.contains(3));
    EXPECT_EQ(lblLabel.Count(), 1);
    // Counts the calls, because the expectations inside the callback would also pass if it never
    // ran.
    int seen = 0;
    lblLabel.forEach([&](int index, QLabel* label) {
        EXPECT_EQ(index, 0);
        EXPECT_EQ(label, first);
        ++seen;
    });
    EXPECT_EQ(seen, 1);
}

}  // namespace
