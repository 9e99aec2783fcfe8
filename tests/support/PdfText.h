#pragma once

// The text of a printed PDF, laid out as on the page (pdftotext -layout).

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

inline QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}
