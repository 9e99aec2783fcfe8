#include "platform/db/embedded/Schema.h"

#include "platform/db/embedded/DataFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

static void InitSchemaResources() { Q_INIT_RESOURCE(drovanel_schema); }

namespace db::embedded {

namespace {

void EnsureResources() {
    static const bool done = [] {
        ::InitSchemaResources();
        return true;
    }();
    (void)done;
}

QString ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QString TablesSql(const QString& database) {
    EnsureResources();
    return ReadResource(QStringLiteral(":/db/%1/tables.sql").arg(database));
}

std::vector<std::pair<QString, QString>> DemoScripts() {
    EnsureResources();
    std::vector<std::pair<QString, QString>> out;
    QDir dir(QStringLiteral(":/db/demo"));
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names) out.emplace_back(name, ReadResource(dir.filePath(name)));
    return out;
}

QByteArray SchemaFingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : DatabaseNames()) {
        hash.addData(name.toUtf8());
        hash.addData(TablesSql(name).toUtf8());
    }
    for (const auto& [name, text] : DemoScripts()) {
        hash.addData(name.toUtf8());
        hash.addData(text.toUtf8());
    }
    return hash.result().toHex();
}

}  // namespace db::embedded
