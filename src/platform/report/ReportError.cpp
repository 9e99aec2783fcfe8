#include "platform/report/ReportError.h"

namespace report {

namespace {

QString Compose(const QString& document, const QString& where, const QString& problem) {
    QString text = QStringLiteral("Report document \"%1\"").arg(document);
    if (!where.isEmpty()) text += QStringLiteral(", ") + where;
    text += QStringLiteral(": ") + problem;
    return text;
}

}  // namespace

ReportError::ReportError(const QString& document, const QString& where, const QString& problem)
    : std::runtime_error(Compose(document, where, problem).toStdString()),
      message_(Compose(document, where, problem)),
      document_(document),
      where_(where) {}

ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

ReportError ReportError::NoPrinter(const QString& document, const QString& detail) {
    ReportError e(document, QStringLiteral("print"), detail);
    e.message_ = QStringLiteral("No printer is ready.");
    e.printerNotReady_ = true;
    return e;
}

QString ReportError::AfterKept(const QString& notPrinted) const {
    if (printerNotReady_) return message_ + QLatin1Char(' ') + notPrinted;
    return notPrinted + QStringLiteral("\n\n") + message_;
}

}  // namespace report
