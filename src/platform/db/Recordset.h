#pragma once

#include "platform/db/Field.h"

#include <memory>
#include <vector>

namespace db {

class Connection;
namespace detail { class RecordsetImpl; }

enum class CursorType { ForwardOnly, Keyset, Dynamic, Static };
enum class LockType { ReadOnly, Pessimistic, Optimistic, BatchOptimistic };

// The rows of one statement. Copies share the same rows and position, as object references
// to one recordset do. Column names are compared without regard to case; asking for a
// column the result does not have raises DbError.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&);
    Recordset& operator=(const Recordset&);

    // Runs the text on the connection. With a lock type other than ReadOnly, over a text of
    // the form "select ... from db..table where ...", the rows can be changed and added to
    // through SetField/AddNew/Update.
    void Open(const QString& text, const Connection& connection,
              CursorType cursor = CursorType::ForwardOnly, LockType lock = LockType::ReadOnly);
    void Close();
    bool IsOpen() const;

    bool Eof() const;          // past the last row (or no rows)
    bool Bof() const;          // before the first row (or no rows)
    void MoveNext();
    void MoveFirst();
    long RecordCount() const;  // number of rows of the result

    int FieldCount() const;
    QString FieldName(int index) const;
    bool HasField(const QString& name) const;
    Field Fields(const QString& name) const;  // DbError when the column is missing
    Field Fields(int index) const;

    // Shorthands for Fields(name).Text() and so on (Text, Number and Date read the value
    // where it is kept, without making a Field of it).
    QString Text(const QString& name) const;
    double Number(const QString& name) const;
    qint64 Integer(const QString& name) const { return Fields(name).Integer(); }
    bool Bool(const QString& name) const { return Fields(name).Bool(); }
    QDateTime Date(const QString& name) const;
    bool IsNull(const QString& name) const { return Fields(name).IsNull(); }

    // Updatable recordsets: AddNew starts a new row, SetField changes the current (or new)
    // row, Update writes it to the table.
    void AddNew();
    void SetField(const QString& name, const Variant& value);
    void Update();
    // Drops the changes not yet written (an AddNew row is not added).
    void CancelUpdate();
    bool IsUpdatable() const;

    // For the data layer itself.
    explicit Recordset(std::shared_ptr<detail::RecordsetImpl> impl);
    const std::shared_ptr<detail::RecordsetImpl>& impl() const { return impl_; }

private:
    std::shared_ptr<detail::RecordsetImpl> impl_;
};

}  // namespace db
