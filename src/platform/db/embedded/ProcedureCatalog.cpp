/*
 * Holds the registered procedures and resolves the names that calls use for them. Registration
 * reduces a name to a lower-case "database..procedure" key and stores the function under the
 * mutex. A look-up tries the thread's last answer, then the map of exact call names, and only then
 * parses the name. Each change clears that map and moves the generation on, which makes the
 * threads' kept answers stale. Functions are held by shared pointer, so one that is replaced or
 * removed lives on while a caller holds its Found.
 */
#include "platform/db/embedded/ProcedureCatalog.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/ProcedureArgs.h"

namespace db::embedded {

namespace {

// Splits "a.b..c" into its parts, brackets and quotes removed; dots inside brackets stay.
QStringList Parts(const QString& name) {
    QStringList parts;
    QString current;
    const QString s = name.trimmed();
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == u'[' || c == u'"') {
            QChar close = c == u'[' ? u']' : u'"';
            ++i;
            while (i < s.size()) {
                if (s[i] == close) {
                    // A doubled closing mark stands for the mark itself: "[a]]b]" reads as "a]b".
                    if (i + 1 < s.size() && s[i + 1] == close) {
                        current.append(close);
                        i += 2;
                        continue;
                    }
                    // i stays on the closing mark, and the outer loop's ++i steps past it.
                    break;
                }
                current.append(s[i++]);
            }
        } else if (c == u'.') {
            parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The last part has no dot after it, so it is added here. "billing..spX" gives three parts,
    // the middle one empty.
    parts.append(current);
    for (QString& p : parts) p = p.trimmed();
    return parts;
}

}  // namespace

// Made once, even when threads race for it, and never destroyed. Registration is handed the new
// catalog because calling Instance() from within it would re-enter the unfinished initialization.
ProcedureCatalog& ProcedureCatalog::Instance() {
    static ProcedureCatalog* catalog = [] {
        auto* c = new ProcedureCatalog;
        RegisterAllProcedures(*c);
        return c;
    }();
    return *catalog;
}

// "[Billing].dbo.spX" and "billing..spx" both give "billing..spx": the owner is ignored, whatever
// it is. "..spX" takes the default database, and four or more parts give an empty key.
QString ProcedureCatalog::Key(const QString& name, const QString& defaultDatabase) {
    const QStringList parts = Parts(name);
    QString database;
    QString procedure;
    switch (parts.size()) {
    case 1: database = defaultDatabase; procedure = parts[0]; break;
    case 2: database = defaultDatabase; procedure = parts[1]; break;  // owner.procedure
    case 3: database = parts[0].isEmpty() ? defaultDatabase : parts[0]; procedure = parts[2]; break;
    default: return QString();
    }
    if (procedure.isEmpty() || database.isEmpty()) return QString();
    return (database + QStringLiteral("..") + procedure).toLower();
}

void ProcedureCatalog::Add(const QString& qualifiedName, ProcedureFn fn) { Put(qualifiedName, std::move(fn), nullptr); }

void ProcedureCatalog::AddInsert(const QString& qualifiedName, InsertProcedure insert) {
    // The function and the Found entry share one description.
    auto described = std::make_shared<const InsertProcedure>(std::move(insert));
    Put(qualifiedName, [described](ProcedureContext& ctx) { args::RunInsert(*described, ctx); }, described);
}

// The name and function are checked before the lock, so a refused registration changes nothing. A
// name already present is replaced.
void ProcedureCatalog::Put(const QString& qualifiedName, ProcedureFn fn,
                           std::shared_ptr<const InsertProcedure> insert) {
    const QString key = Key(qualifiedName, QStringLiteral("billing"));
    if (key.isEmpty() || !fn) {
        throw DbError(errc::kBadArguments, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("\"%1\" is not a procedure name.").arg(qualifiedName));
    }
    std::lock_guard lock(mutex_);
    // Kept call names could still lead to the function being replaced, so they go together with
    // the generation.
    byCallName_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
    procedures_.insert(key, Found{qualifiedName.trimmed(), std::make_shared<const ProcedureFn>(std::move(fn)),
                                  std::move(insert)});
}

bool ProcedureCatalog::Remove(const QString& qualifiedName) {
    std::lock_guard lock(mutex_);
    byCallName_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
    return procedures_.remove(Key(qualifiedName, QStringLiteral("billing"))) > 0;
}

ProcedureCatalog::Found ProcedureCatalog::Find(const QString& name, const QString& defaultDatabase) const {
    return FindKept(name, defaultDatabase);
}

// The reference points into storage of this thread that its next look-up may overwrite; use Find
// for a copy to hold across other look-ups.
const ProcedureCatalog::Found& ProcedureCatalog::FindKept(const QString& name, const QString& defaultDatabase) const {
    // A save calls the same procedure again and again: the thread's last look-up answers it
    // while the catalog has not changed since.
    struct Last {
        quint64 generation = 0;
        QString name, database;
        Found found;
    };
    thread_local Last last;
    // Read before the maps are searched: if the catalog changes in between, the answer is kept
    // under the older number and the next look-up searches again. The count starts at 1 and Last
    // at 0, so a thread's first look-up never matches.
    const quint64 generation = generation_.load(std::memory_order_acquire);
    // Mostly the very texts of the last look-up (the call's kept name, a literal's database).
    auto same = [](const QString& a, const QString& b) {
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    };
    if (last.generation == generation && same(last.name, name) && same(last.database, defaultDatabase))
        return last.found;

    const QString database = defaultDatabase.isEmpty() ? QStringLiteral("billing") : defaultDatabase;
    // The line break keeps name and database apart, so "ab" with "c" cannot pass for "a" with
    // "bc".
    const QString callName = name + u'\n' + database;
    Found found;
    {
        std::lock_guard lock(mutex_);
        auto it = byCallName_.constFind(callName);
        if (it != byCallName_.constEnd()) {
            found = it.value();
        } else {
            // A name that is not one gives an empty key, which Put never stores, so it finds
            // nothing.
            found = procedures_.value(Key(name, database));
            // Only names that were found are kept, so unknown ones do not fill the map. Past 4096
            // entries it is emptied and fills again from later calls.
            if (found.fn) {
                if (byCallName_.size() > 4096) byCallName_.clear();
                byCallName_.insert(callName, found);
            }
        }
    }
    if (!found.fn) {
        // A miss is answered from a separate object, so the thread's last good look-up stays in
        // place.
        thread_local Found none;
        none = Found{};
        return none;
    }
    last = Last{generation, name, defaultDatabase, std::move(found)};
    return last.found;
}

}  // namespace db::embedded
