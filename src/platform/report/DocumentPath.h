#pragma once

#include <QString>
#include <QStringList>

namespace report {

// Report paths are built the desktop way (ReportFolder + "\" + file name) and the sites'
// folders were copied from machines whose file names ignore case. Resolve reads "\" as "/"
// and finds each part of the path in its folder without regard to case.
//
// A site's folder ("Reports_<site>") holds the documents the site has of its own: a document it
// has not is taken from the demo hospital's folder beside it ("Reports_DEMO"), so a site that
// the program names prints with the demo's documents until it writes its own.
class DocumentPath {
public:
    // The existing file the path means (in the site's folder, else in the demo's), or the path
    // with "/" separators when there is none.
    static QString Resolve(const QString& path);
    static bool Exists(const QString& path);
    // The folders a document is looked for in, in order: the path's own folder, then the
    // demo's when the path's folder is another site's.
    static QStringList Folders(const QString& path);
    // What the cashier reads when the document is in none of them: "The report document
    // OR.rpt was not found. It was looked for in <site folder> and in <demo folder>."
    static QString MissingText(const QString& path);
    // The demo hospital's folder name.
    static QString DemoFolderName();
};

}  // namespace report
