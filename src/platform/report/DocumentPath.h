#pragma once

#include <QString>

namespace report {

// Report paths are built the desktop way (ReportFolder + "\" + file name) and the sites'
// folders were copied from machines whose file names ignore case. Resolve reads "\" as "/"
// and finds each part of the path in its folder without regard to case.
class DocumentPath {
public:
    // The existing file the path means, or the path with "/" separators when there is none.
    static QString Resolve(const QString& path);
    static bool Exists(const QString& path);
};

}  // namespace report
