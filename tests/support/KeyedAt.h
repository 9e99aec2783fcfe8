#pragma once

// A save read back after its window was gone is told by the time it was keyed (", keyed at
// 10:42 AM,"), which a test cannot know to the minute beforehand: KeyedAt puts "<time>" in its
// place once the time told is seen to lie between `from` (taken before the save) and now, and
// "<elsewhen>" when it does not.

#include "platform/runtime/Clock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

namespace support {

inline QString KeyedAt(QString text, const QDateTime& from) {
    static const QRegularExpression at(QStringLiteral(", keyed at (\\d\\d:\\d\\d [AP]M)[, ]"));
    const QRegularExpressionMatch m = at.match(text);
    if (!m.hasMatch()) return text;
    const QTime told = QTime::fromString(m.captured(1), QStringLiteral("hh:mm AP"));
    const bool within =
        told.isValid() && told >= QTime(from.time().hour(), from.time().minute()) && told <= rt::Now().time();
    return text.replace(m.capturedStart(1), m.capturedLength(1), within ? QStringLiteral("<time>") : QStringLiteral("<elsewhen>"));
}

}  // namespace support
