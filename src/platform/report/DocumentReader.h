#pragma once

#include "platform/report/ReportDefinition.h"

#include <QByteArray>

#include <memory>

namespace report {

// Reads the JSON text of a report document into its definition. Every fault (text that is
// not JSON, an unknown key, a table without a location, a formula that does not parse, a
// reference to an unknown parameter or formula) raises ReportError naming the document and
// the place.
class DocumentReader {
public:
    static std::shared_ptr<const ReportDefinition> Read(const QByteArray& json,
                                                        const QString& documentName);
};

}  // namespace report
