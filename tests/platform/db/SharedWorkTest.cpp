// The engine's work for statements that come again: a look-up with a new key takes the
// translation and the prepared statement of the keys before it.
#include "DbTestSupport.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/embedded/EmbeddedDatabase.h"

#include <gtest/gtest.h>

namespace {

using dbtest::TestFolder;

db::embedded::EmbeddedDatabase& Engine(const db::Connection& connection) {
    auto* backend = dynamic_cast<db::embedded::EmbeddedConnection*>(connection.impl()->backend.get());
    EXPECT_NE(backend, nullptr);
    return *backend->Database();
}

TEST(SharedWork, ALookUpWithANewKeyTakesTheTranslationAndThePreparedStatementOfTheKeysBefore) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    const QStringList notes = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("it's third"),
                               QStringLiteral("fourth")};
    for (int i = 0; i < notes.size(); ++i) {
        conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note, Posted) values ('w', %1, %2, "
                                    "'12/1%1/2026')")
                         .arg(i + 1)
                         .arg(db::Quote(notes[i])));
    }
    // The row's number and day, or nothing.
    auto lookUp = [&](const QString& note, qint64 seq = 0) {
        QString text = QStringLiteral("select Seq, Posted from billing..tbTestRows where Note = ") + db::Quote(note) +
                       QStringLiteral(" and Writer = 'w'");
        if (seq > 0) text += QStringLiteral(" and Seq = %1").arg(seq);
        db::Recordset rs = conn.Execute(text);
        return rs.Eof() ? QString() : rs.Text(QStringLiteral("Seq")) + u' ' + rs.Date(QStringLiteral("Posted")).toString(u"yyyy-MM-dd");
    };
    EXPECT_EQ(lookUp(QStringLiteral("first")), QStringLiteral("1 2026-12-11"));   // translated; prepared once
    EXPECT_EQ(lookUp(QStringLiteral("second")), QStringLiteral("2 2026-12-12"));  // shares it; prepared and kept

    db::embedded::EmbeddedDatabase& engine = Engine(conn);
    const auto before = engine.WorkCounts();
    EXPECT_EQ(lookUp(QStringLiteral("it's third")), QStringLiteral("3 2026-12-13"));
    EXPECT_EQ(lookUp(QStringLiteral("FOURTH")), QStringLiteral("4 2026-12-14"));  // the column's own collation
    EXPECT_EQ(lookUp(QStringLiteral("none")), QString());
    const auto after = engine.WorkCounts();
    EXPECT_EQ(after.translated, before.translated);
    EXPECT_EQ(after.prepared, before.prepared);
    EXPECT_EQ(after.sharedTranslations, before.sharedTranslations + 3);

    // Another shape (one more compared value) is translated once, then shared in its turn.
    EXPECT_EQ(lookUp(QStringLiteral("first"), 1), QStringLiteral("1 2026-12-11"));
    EXPECT_EQ(lookUp(QStringLiteral("first"), 2), QString());
    EXPECT_EQ(lookUp(QStringLiteral("second"), 2), QStringLiteral("2 2026-12-12"));
    const auto last = engine.WorkCounts();
    EXPECT_EQ(last.translated, after.translated + 1);
    EXPECT_EQ(last.sharedTranslations, after.sharedTranslations + 2);
}

// A folder of the same schema opened after another takes the texts the other translated: its
// own rows are read without a translation of its own.
TEST(SharedWork, AFolderOfTheSameSchemaTakesTheTranslationsOfOneOpenedBefore) {
    const QString text = QStringLiteral("select Seq, Note from billing..tbTestRows where Writer = 'shared-w' and Seq > 1");
    auto read = [&](db::Connection& conn) {
        db::Recordset rs = conn.Execute(text);
        return rs.Eof() ? QString() : rs.Text(QStringLiteral("Seq")) + u' ' + rs.Text(QStringLiteral("Note"));
    };
    TestFolder first;
    db::Connection one = first.Open();
    one.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('shared-w', 2, 'first folder')"));
    EXPECT_EQ(read(one), QStringLiteral("2 first folder"));

    TestFolder second;
    db::Connection two = second.Open();
    two.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq, Note) values ('shared-w', 7, 'second folder')"));
    db::embedded::EmbeddedDatabase& engine = Engine(two);
    const auto before = engine.WorkCounts();
    EXPECT_EQ(read(two), QStringLiteral("7 second folder"));
    EXPECT_EQ(engine.WorkCounts().translated, before.translated);
    EXPECT_EQ(read(one), QStringLiteral("2 first folder"));
}

}  // namespace
