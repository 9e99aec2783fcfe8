/*
 * Builds the exception so that what() reads "[number] source: description" while the separate
 * parts stay available.
 */
#include "platform/db/DbError.h"

namespace db {

namespace {
std::string WhatText(const ErrorInfo& info) {
    // One arg call fills both texts, so a "%3" inside the source stays as it is.
    return QStringLiteral("[%1] %2: %3")
        .arg(info.Number)
        .arg(info.Source, info.Description)
        .toStdString();
}
}  // namespace

DbError::DbError(long number, QString source, QString description)
    : DbError(ErrorInfo{number, std::move(source), std::move(description)}) {}

DbError::DbError(const ErrorInfo& info) : std::runtime_error(WhatText(info)), info_(info) {}

}  // namespace db
