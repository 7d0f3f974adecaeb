/*
 * Browses and edits one catalogue table through SQLite, reading it a page of rows at a time in the
 * order of a chosen index, with rowid as the last sort key. prepareColumns builds, from the
 * catalogue and any declared fields, the column list and every SELECT, keyset, search and write
 * statement. Open checks those columns against the file and reads the first page. Moves stay
 * inside the cached page while no write has reached the table, and otherwise read the next page
 * from the current row's key. Edit and Append fill a row buffer (or, in bulk append, a pre-encoded
 * text buffer) that Post writes, guarding updates and deletes so that a row changed or replaced
 * meanwhile is never overwritten.
 */
#include "app/base/Table.h"

#include "app/base/EngineError.h"
#include "app/base/Statement.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <bit>
#include <cstring>

namespace gdvorn {

namespace {

// The page read by First, Last, Refresh and after a delete, and the cap of the doubling page size
// of Next and Prior.
constexpr int kPageSize = 1000;
// The first page read past a row that a search or a post put under the cursor; each further one doubles,
// up to kPageSize: a search followed by a few moves reads a few rows, a long walk reads full pages.
constexpr int kFirstPage = 16;

// Text is never NULL: an empty text is stored as ''.
const QString kEmpty = QStringLiteral("");

// The value of a field that was never set or was set to null: false, 0, 0.0 or the shared empty
// text. blankRow, storedValue and fieldValue take it from here.
QVariant defaultValue(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Boolean: return false;
    case FieldType::Integer: return qlonglong(0);
    case FieldType::Float: return 0.0;
    case FieldType::Text: break;
    }
    return kEmpty;
}

} // namespace

// Nothing is read here: the catalogue definition, the columns and the SQL are only built by
// prepareColumns at Open.
Table::Table(const QString &tableName, const QString &connection)
    : m_tableName(tableName), m_connection(connection), m_pageSize(kPageSize), m_statements(connection)
{
}

Table::~Table()
{
    m_state = DataSetState::Inactive;
}

// Refused while open because the column list and the cached SQL were derived from the old value at
// Open.
void Table::setTableName(const QString &name)
{
    if (Active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset."));
    m_tableName = name;
}

// The statement cache moves with the connection, so no statement prepared on the old one is
// reused.
void Table::setConnection(const QString &connection)
{
    if (Active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset."));
    m_connection = connection;
    m_statements.setConnection(connection);
}

// Declarations only take effect at the next prepareColumns, hence the refusal while open.
void Table::setFieldDeclarations(const QList<FieldDef> &fields)
{
    if (Active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset."));
    m_declared = fields;
}

// The index name and the index field list exclude each other; while open, the SQL is rebuilt and
// the cursor returns to the first row, since the page and its keyset follow the old order.
void Table::setIndexName(const QString &indexName)
{
    m_indexName = indexName;
    m_indexFieldNames.clear();
    if (Active()) {
        prepareColumns();
        First();
    }
}

// Fields are separated by ';' (empty parts skipped) and ordered case-sensitively: noCase stays
// false for such a list.
void Table::setIndexFieldNames(const QString &fieldNames)
{
    m_indexFieldNames = fieldNames;
    m_indexName.clear();
    if (Active()) {
        prepareColumns();
        First();
    }
}

void Table::prepareColumns()
{
    // Every cached statement and write SQL embeds the old column list; prepareWrites and blankRow
    // rebuild theirs lazily once they find them empty.
    m_statements.clear();
    m_insertSql.clear();
    m_updateSql.clear();
    m_deleteSql.clear();
    m_blankRow.clear();
    m_def = Schema::require(m_tableName);
    m_fields.clear();
    m_fieldIndex.clear();
    // Without declarations every catalogue field is a column; with them only the declared ones, in
    // declared order, each a copy of the catalogue field whose text width the declaration may
    // replace (Open rejects a width beyond the file's).
    if (m_declared.isEmpty()) {
        m_fields = m_def.fields;
    } else {
        for (const FieldDef &d : m_declared) {
            const FieldDef *f = m_def.field(d.name);
            if (!f)
                throw DatabaseError(QStringLiteral("Field '%1' not found.\nTable: %2").arg(d.name, m_tableName));
            FieldDef decl = *f;
            if (f->type == FieldType::Text && d.width > 0)
                decl.width = d.width;
            m_fields << decl;
        }
    }
    // Both spellings are keys, so FieldByName finds a name as spelled before it lowers it.
    for (int i = 0; i < m_fields.size(); ++i) {
        m_fieldIndex.insert(m_fields[i].name.toLower(), i);
        m_fieldIndex.insert(m_fields[i].name, i); // found without a lower-case copy
    }

    QStringList orderNames;
    bool noCase = false;
    if (!m_indexFieldNames.isEmpty()) {
        orderNames = m_indexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    } else {
        // No index name means the primary index; a table without one and without a field list gets
        // no order fields and is walked by rowid alone.
        const IndexDef *idx = m_indexName.isEmpty() ? m_def.primaryIndex() : m_def.index(m_indexName);
        if (!m_indexName.isEmpty() && !idx)
            throw EngineError(ErrIndexMissing,
                              QStringLiteral("Index does not exist.\nIndex: %1\nTable: %2").arg(m_indexName, m_tableName));
        if (idx) {
            orderNames = idx->fields;
            noCase = idx->caseInsensitive;
        }
    }
    // Column 0 of every SELECT is rowid, which is why readRow reads field c from SQL column c + 1.
    QStringList columns{QStringLiteral("rowid")};
    for (const auto &f : m_fields)
        columns << quotedIdentifier(f.name);
    m_order.clear();
    // An order field that is not declared is still selected, after the declared ones, so that its
    // value can be bound in the keyset conditions: with 3 declared fields the first such field
    // becomes column 3.
    int hidden = int(m_fields.size());
    for (const QString &n : orderNames) {
        const FieldDef *f = m_def.field(n);
        if (!f)
            throw DatabaseError(QStringLiteral("Field '%1' not found.\nTable: %2").arg(n, m_tableName));
        OrderField o{f->name, noCase, 0, f->width};
        const auto it = m_fieldIndex.constFind(f->name.toLower());
        if (it != m_fieldIndex.constEnd()) {
            o.column = it.value();
            // A declared order field keeps its declared width, which FindKey uses to cut search
            // values as they would be stored.
            o.width = m_fields[o.column].width;
        } else {
            o.column = hidden++;
            columns << quotedIdentifier(f->name);
        }
        m_order << o;
    }
    const IndexDef *primary = m_def.primaryIndex();
    // Headings are skipped only when the order is exactly the primary index's first field, the
    // one-field key the catalogue measures headings by.
    m_headingKeyWidth = primary && m_order.size() == 1 &&
                                primary->fields.first().compare(m_order.first().name, Qt::CaseInsensitive) == 0
                            ? m_def.headingKeyWidth()
                            : 0;
    m_sql.from = m_def.qualifiedName();
    m_sql.select = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), m_sql.from);
    // Without rowid, position i in m_columnNames is column i of a Row and of a page's cells.
    columns.removeFirst();
    m_columnNames = columns;
    QStringList keys, ascending, descending, marks, conditions;
    m_sql.find.clear();
    for (const auto &o : m_order) {
        const QString collate = o.noCase ? QStringLiteral(" COLLATE NOCASE") : QString();
        keys << quotedIdentifier(o.name) + collate;
        descending << keys.last() + QStringLiteral(" DESC");
        marks << QStringLiteral("?");
        conditions << quotedIdentifier(o.name) + QStringLiteral(" = ?") + collate;
        m_sql.find << QString();
    }
    // rowid closes every ordering, so the order is total and a keyset page never repeats or skips
    // rows with equal keys.
    keys << QStringLiteral("rowid");
    descending << QStringLiteral("rowid DESC");
    marks << QStringLiteral("?");
    m_sql.ascending = QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    m_sql.descending = QStringLiteral(" ORDER BY ") + descending.join(QStringLiteral(", "));
    // A row-value comparison: for an order on two fields and a current row ('SP', 'X', rowid 7),
    // the next page is WHERE ("f1", "f2", rowid) > ('SP', 'X', 7); the COLLATE clauses apply
    // inside the tuple.
    m_sql.afterKey = QStringLiteral(" WHERE (%1) ").arg(keys.join(QStringLiteral(", ")));
    m_sql.afterValues = QStringLiteral(" (%1)").arg(marks.join(QStringLiteral(", ")));
    // find[n - 1] matches the first n order fields and yields the first such row in index order; a
    // one-value search on a two-field index uses find[0].
    for (int n = 1; n <= m_order.size(); ++n)
        m_sql.find[n - 1] = m_sql.select + QStringLiteral(" WHERE ") + conditions.mid(0, n).join(QStringLiteral(" AND ")) +
                            m_sql.ascending + QStringLiteral(" LIMIT 1");

    // What identifies a record: the order fields and the primary key's fields that are declared.
    m_keyColumns.clear();
    // Order columns come first, then the declared primary key columns not already in the list,
    // without duplicates.
    for (const auto &o : m_order)
        m_keyColumns << o.column;
    if (const IndexDef *primary = m_def.primaryIndex()) {
        for (const QString &n : primary->fields) {
            const auto it = m_fieldIndex.constFind(n.toLower());
            if (it != m_fieldIndex.constEnd() && !m_keyColumns.contains(it.value()))
                m_keyColumns << it.value();
        }
    }
    // A table without a key: a record is all of its values.
    if (m_keyColumns.isEmpty()) {
        // Every column, hidden order columns included, then takes part in sameKey and in the
        // delete condition.
        for (int i = 0; i < m_columnNames.size(); ++i)
            m_keyColumns << i;
    }
}

void Table::Open()
{
    // Opening an open table neither rereads the page nor rechecks the columns.
    if (Active())
        return;
    prepareColumns();
    QSqlDatabase db = database(m_connection);
    // The table must exist in its file, and no declared field may be wider than the file's.
    QSqlQuery info(db);
    // table_info gives one row per column of the file, with the name in column 1 and the declared
    // type in column 2.
    if (!info.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quotedIdentifier(m_def.schemaName()), quotedIdentifier(m_def.name))))
        throwConnectionError(info.lastError(), m_tableName, m_connection);
    QHash<QString, int> fileWidths;
    static const QRegularExpression widthRe(QStringLiteral("\\((\\d+)\\)"));
    while (info.next()) {
        const auto m = widthRe.match(info.value(2).toString());
        // The width is the number between parentheses of the declared type, as in VARCHAR(40) ->
        // 40; a type without one gives 0, which skips the width check.
        fileWidths.insert(info.value(1).toString().toLower(), m.hasMatch() ? m.captured(1).toInt() : 0);
    }
    // No rows from table_info means the table is absent from its attached file.
    if (fileWidths.isEmpty())
        throw EngineError(ErrNoSuchTable, QStringLiteral("Table does not exist.\nTable: %1").arg(m_tableName));
    for (const FieldDef &f : m_fields) {
        const auto it = fileWidths.constFind(f.name.toLower());
        if (it == fileWidths.constEnd())
            throw DatabaseError(QStringLiteral("Field '%1' not found.\nTable: %2").arg(f.name, m_tableName));
        if (f.type == FieldType::Text && it.value() > 0 && f.width > it.value())
            throw EngineError(ErrFieldSizeMismatch,
                              QStringLiteral("Field size mismatch.\nField: %1\nTable: %2").arg(f.name, m_tableName));
    }
    // The state must be Browse before First, whose checkActive would otherwise refuse the call.
    m_state = DataSetState::Browse;
    First();
}

void Table::Close()
{
    // A pending edit is not posted: the state simply goes to Inactive and the page is dropped.
    m_statements.clear();
    m_state = DataSetState::Inactive;
    m_page = Page{};
    m_pos = 0;
    m_eof = m_bof = true;
}

void Table::checkActive() const
{
    if (!Active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset.\nTable: %1")
                                .arg(m_tableName));
}

void Table::checkBrowseMode()
{
    checkActive();
    // Any move or search posts a pending edit first; if Post throws, the move does not happen and
    // the edit stays pending.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
}

void Table::readRow(sqlite3_stmt *stmt, Page &page) const
{
    // Minus one for the leading rowid column.
    const int columns = sqlite3_column_count(stmt) - 1;
    const qsizetype first = page.cells.size();
    page.rows.append({sqlite3_column_int64(stmt, 0), first});
    page.cells.resize(first + columns);
    Cell *const cells = page.cells.data() + first;
    // The texts are measured first and copied after, into one piece of the page's buffer.
    QVarLengthArray<const char *, 64> texts(columns, nullptr);
    // A cell holds a boolean or integer as is, a double as its bit pattern, or a text as its
    // offset in page.text with its byte length in size.
    qsizetype end = page.text.size();
    for (int c = 0; c < columns; ++c) {
        const int i = c + 1;
        Cell &cell = cells[c];
        switch (columnType(c)) {
        case FieldType::Boolean: cell.value = sqlite3_column_int(stmt, i) != 0; break;
        case FieldType::Integer: cell.value = sqlite3_column_int64(stmt, i); break; // NULL reads 0
        case FieldType::Float: cell.value = std::bit_cast<qint64>(sqlite3_column_double(stmt, i)); break;
        case FieldType::Text:
            // Text is never NULL: a NULL reads as ''.
            texts[c] = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            // sqlite3_column_bytes is read after sqlite3_column_text, so it counts the UTF-8 bytes
            // of that text.
            cell.size = texts[c] ? sqlite3_column_bytes(stmt, i) : 0;
            cell.value = end;
            end += cell.size;
            break;
        }
    }
    // One resize for the whole row, then the copies: the engine's text pointers stay valid until
    // the next step or reset.
    page.text.resize(end);
    for (int c = 0; c < columns; ++c)
        if (cells[c].size > 0)
            std::memcpy(page.text.data() + cells[c].value, texts[c], cells[c].size);
}

void Table::appendRow(Page &page, const Row &row) const
{
    // The same cell layout as readRow, but from a row held in memory, as Post uses for the posted
    // record.
    const qsizetype first = page.cells.size();
    page.rows.append({row.rowid, first});
    page.cells.resize(first + row.values.size());
    for (int c = 0; c < row.values.size(); ++c) {
        const QVariant &v = row.values[c];
        Cell &cell = page.cells[first + c];
        switch (columnType(c)) {
        case FieldType::Boolean: cell.value = v.toBool(); break;
        case FieldType::Integer: cell.value = v.toLongLong(); break;
        case FieldType::Float: cell.value = std::bit_cast<qint64>(v.toDouble()); break;
        case FieldType::Text: {
            cell.value = page.text.size();
            // The buffer's texts are QStrings already (storedValue): read in place, not converted.
            const QString text = v.typeId() == QMetaType::QString ? *static_cast<const QString *>(v.constData()) : v.toString();
            if (!text.isEmpty()) {
                page.text.append(text.toUtf8());
                cell.size = int(page.text.size() - cell.value);
            }
            break;
        }
        }
    }
}

QVariant Table::cellValue(const Page &page, int row, int column) const
{
    // Decodes a cell by the column's type; an empty text returns the shared empty string instead
    // of a new one.
    const Cell &cell = page.cells[page.rows[row].firstCell + column];
    switch (columnType(column)) {
    case FieldType::Boolean: return cell.value != 0;
    case FieldType::Integer: return qlonglong(cell.value);
    case FieldType::Float: return std::bit_cast<double>(cell.value);
    case FieldType::Text: break;
    }
    if (cell.size == 0)
        return kEmpty;
    return QString::fromUtf8(page.text.constData() + cell.value, cell.size);
}

Table::Row Table::rowAt(const Page &page, int row) const
{
    // A full copy of a page row, as Edit, sameKey and the keyset reads need it.
    Row r{page.rows[row].rowid, {}};
    r.values.resize(m_columnNames.size());
    for (int c = 0; c < r.values.size(); ++c)
        r.values[c] = cellValue(page, row, c);
    return r;
}

sqlite3_stmt *Table::statement(const QString &sql) { return m_statements.get(sql, m_tableName); }

int Table::step(sqlite3_stmt *stmt)
{
    // Maps the wrapper's step result onto SQLite's own codes, which the callers compare against.
    return Statement(stmt, m_connection, m_tableName).step() ? SQLITE_ROW : SQLITE_DONE;
}

Table::Page Table::fetch(const Row *after, bool forward, int limit, bool inclusive)
{
    // Each SQL variant (with or without a start row, direction, inclusive or not) is its own text,
    // so the statement cache prepares each one once.
    QString sql = m_sql.select;
    if (after)
        sql += m_sql.afterKey +
               (forward ? (inclusive ? QLatin1String(">=") : QLatin1String(">")) : (inclusive ? QLatin1String("<=") : QLatin1String("<"))) +
               m_sql.afterValues;
    sql += (forward ? m_sql.ascending : m_sql.descending) + QStringLiteral(" LIMIT ?");

    // Pages are read straight from the engine: the Qt driver's row conversion costs more than the walk.
    sqlite3_stmt *stmt = statement(sql);
    int n = 1;
    // Parameters bind in the order of the SQL: the start row's order values by column, then its
    // rowid, then the limit.
    if (after) {
        for (const auto &o : m_order)
            bindValue(stmt, n++, after->values.value(o.column));
        sqlite3_bind_int64(stmt, n++, after->rowid);
    }
    sqlite3_bind_int(stmt, n, limit);
    Page page;
    page.rows.reserve(limit);
    while (step(stmt) == SQLITE_ROW)
        readRow(stmt, page);
    // Reset so the cached statement can be stepped again by the next read.
    sqlite3_reset(stmt);
    // A backward read comes in descending order; reversed, the page is in index order with the row
    // nearest the start row last.
    if (!forward)
        std::reverse(page.rows.begin(), page.rows.end());
    return page;
}

bool Table::readByRowid(qint64 rowid, Page &page)
{
    // Appends the row to the given page and reports whether the rowid still exists.
    sqlite3_stmt *stmt =
        statement(m_sql.select + QStringLiteral(" WHERE rowid = ?"));
    sqlite3_bind_int64(stmt, 1, rowid);
    const bool found = step(stmt) == SQLITE_ROW;
    if (found)
        readRow(stmt, page);
    sqlite3_reset(stmt);
    return found;
}

// A WHERE suffix, one term per column (only key columns when keyOnly), using the same read rules
// as readRow; the IFNULL wrapping and IS keep a NULL from failing the comparison.
QString Table::sameRowCondition(bool keyOnly) const
{
    // Each column is compared as it was read (readRow): a stored NULL or a text in a number column
    // must not make a row that was read unchanged look changed.
    QString sql;
    for (int i = 0; i < m_columnNames.size(); ++i) {
        if (keyOnly && !m_keyColumns.contains(i))
            continue;
        const QString &c = m_columnNames[i];
        // Hidden order columns have no field definition and are compared as text.
        switch (i < m_fields.size() ? m_fields[i].type : FieldType::Text) {
        case FieldType::Text: sql += QStringLiteral(" AND IFNULL(%1, '') IS ?").arg(c); break;
        case FieldType::Boolean: sql += QStringLiteral(" AND (IFNULL(CAST(%1 AS INTEGER), 0) <> 0) IS ?").arg(c); break;
        case FieldType::Integer: sql += QStringLiteral(" AND IFNULL(CAST(%1 AS INTEGER), 0) IS ?").arg(c); break;
        case FieldType::Float: sql += QStringLiteral(" AND IFNULL(CAST(%1 AS REAL), 0.0) IS ?").arg(c); break;
        }
    }
    return sql;
}

void Table::bindSameRow(sqlite3_stmt *stmt, int first, const Row &row, bool keyOnly) const
{
    // Bound in the order of sameRowCondition's terms, after the rowid that the write SQL tests
    // first.
    sqlite3_bind_int64(stmt, first++, row.rowid);
    for (int i = 0; i < m_columnNames.size(); ++i) {
        if (!keyOnly || m_keyColumns.contains(i))
            bindValue(stmt, first++, row.values.value(i));
    }
}

// Called when an update or delete touched no row: if the rowid still holds the same key the record
// was changed; otherwise it was deleted, even if a new record took its rowid.
void Table::throwLostRecord(const Row &original)
{
    Page now;
    if (readByRowid(original.rowid, now) && sameKey(rowAt(now, 0), original))
        throw EngineError(ErrRecordChanged, QStringLiteral("%1\nTable: %2").arg(engineCodeText(ErrRecordChanged), m_tableName));
    throw EngineError(ErrRecordDeleted, QStringLiteral("%1\nTable: %2").arg(engineCodeText(ErrRecordDeleted), m_tableName));
}

// Compares only the key columns, so a record whose other values changed is still the same record.
bool Table::sameKey(const Row &a, const Row &b) const
{
    for (const int column : m_keyColumns)
        if (a.values.value(column) != b.values.value(column))
            return false;
    return true;
}

// The counters recorded here are what pageCurrent compares against later.
void Table::setPage(Page rows)
{
    m_page = std::move(rows);
    m_pos = 0;
    m_version = dataVersion(m_connection, m_def.name);
    m_changes = dataChanges();
}

bool Table::pageCurrent()
{
    // The connection's change counter has not moved: nothing was written, the page stands.
    if (m_changes == dataChanges())
        return true;
    // The table's own version moved: the page may hold rows that no longer exist or miss new ones.
    if (m_version != dataVersion(m_connection, m_def.name))
        return false;
    m_changes = dataChanges(); // the writes were to other tables
    return true;
}

void Table::First()
{
    checkBrowseMode();
    setPage(fetch(nullptr, true, kPageSize));
    // After First and Last the next page reads go straight to full pages.
    m_pageSize = kPageSize;
    m_bof = true;
    // bof is set even when rows exist; eof only when the table is empty.
    m_eof = m_page.isEmpty();
}

void Table::Last()
{
    checkBrowseMode();
    setPage(fetch(nullptr, false, kPageSize));
    m_pageSize = kPageSize;
    // The last row of the descending read is the last of the reversed page.
    m_pos = std::max(0, int(m_page.size()) - 1);
    m_eof = true;
    m_bof = m_page.isEmpty();
}

void Table::Next()
{
    checkBrowseMode();
    if (m_page.isEmpty()) {
        m_eof = true;
        return;
    }
    // Within the page while it is still current; a stale page is never trusted, even for the next
    // row it holds.
    if (m_pos + 1 < m_page.size() && pageCurrent()) {
        ++m_pos;
        m_bof = false;
        return;
    }
    // Reading past the current row's key continues the walk even when the table changed under the
    // page.
    const Row here = currentRow();
    Page rows = fetch(&here, true, m_pageSize);
    // After a search or a post the reads grow 16, 32, 64 ... rows, up to kPageSize.
    m_pageSize = std::min(kPageSize, m_pageSize * 2);
    // At the end the cursor stays on the current row with eof set.
    if (rows.isEmpty()) {
        m_eof = true;
        return;
    }
    setPage(std::move(rows));
    m_bof = false;
}

void Table::Prior()
{
    checkBrowseMode();
    if (m_page.isEmpty()) {
        m_bof = true;
        return;
    }
    if (m_pos > 0 && pageCurrent()) {
        --m_pos;
        m_eof = false;
        return;
    }
    const Row here = currentRow();
    Page rows = fetch(&here, false, m_pageSize);
    m_pageSize = std::min(kPageSize, m_pageSize * 2);
    if (rows.isEmpty()) {
        m_bof = true;
        return;
    }
    setPage(std::move(rows));
    // The new page ends with the row just before the current one.
    m_pos = int(m_page.size()) - 1;
    m_eof = false;
}

bool Table::IsEmpty()
{
    checkActive();
    // Asks the engine, not the page, so rows written by others count.
    sqlite3_stmt *stmt = statement(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(m_sql.from));
    const bool empty = step(stmt) != SQLITE_ROW;
    sqlite3_reset(stmt);
    return empty;
}

int Table::RecordCount()
{
    checkActive();
    sqlite3_stmt *stmt = statement(QStringLiteral("SELECT count(*) FROM %1").arg(m_sql.from));
    const int n = step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_reset(stmt);
    return n;
}

bool Table::FindKey(const QStringList &keyValues)
{
    checkBrowseMode();
    // Fewer values than order fields search a leading part of the key; none or more are refused.
    if (keyValues.isEmpty() || keyValues.size() > m_order.size())
        throw DatabaseError(QStringLiteral("Key search with %1 values on an index of %2 fields.\nTable: %3")
                                .arg(keyValues.size())
                                .arg(m_order.size())
                                .arg(m_tableName));
    // A heading of a tree table is no code: only the walk of a picker lists it.
    if (m_headingKeyWidth > 0 && TableDef::isHeadingKey(keyValues.first(), m_headingKeyWidth))
        return false;
    sqlite3_stmt *stmt = statement(m_sql.find[keyValues.size() - 1]);
    // The values are searched as they would be stored: blank keys as '', long ones cut to the width.
    Statement search(stmt, m_connection, m_tableName);
    for (int i = 0; i < keyValues.size(); ++i)
        search.bindStored(i + 1, keyValues[i], m_order[i].width);
    if (step(stmt) != SQLITE_ROW) {
        sqlite3_reset(stmt);
        return false;
    }
    Page rows;
    readRow(stmt, rows);
    sqlite3_reset(stmt);
    // The found row becomes a one-row page, so the next move reads from its key.
    setPage(std::move(rows));
    m_pageSize = kFirstPage;
    m_eof = m_bof = false;
    return true;
}

const QVector<QVariant> &Table::blankRow()
{
    // Built once per prepareColumns: with 3 declared fields and one hidden order column at 3 it
    // has 4 values, the hidden one an empty text.
    if (m_blankRow.isEmpty()) {
        // The declared fields, then the order fields that are not declared (stored as '' by the engine).
        int total = int(m_fields.size());
        for (const auto &o : m_order)
            total = std::max(total, o.column + 1);
        m_blankRow.resize(total);
        for (int i = 0; i < total; ++i)
            m_blankRow[i] = i < m_fields.size() ? defaultValue(m_fields[i]) : QVariant(kEmpty);
    }
    return m_blankRow;
}

void Table::Append()
{
    checkBrowseMode();
    // In bulk mode nothing is copied: every field is marked Default until a value is put.
    if (m_bulk) {
        m_bulkRow.resize(m_fields.size());
        for (BulkValue &b : m_bulkRow)
            b.kind = BulkValue::Default;
        m_bulkText.resize(0); // keeps its capacity for the next rows
    } else {
        // rowid 0 until Post takes the engine's new rowid.
        m_buffer = Row{0, blankRow()};
    }
    m_state = DataSetState::Insert;
}

void Table::setBulkAppend(bool on)
{
    // A pending edit is posted in the old mode before the buffers are cleared.
    if (Active())
        checkBrowseMode();
    m_bulk = on;
    m_bulkRow.clear();
    m_bulkText.clear();
}

void Table::putBulkText(int index, QStringView stored)
{
    BulkValue &b = m_bulkRow[index];
    b.kind = BulkValue::Text;
    b.offset = m_bulkText.size();
    // Latin text (what declaration files hold) is encoded here; anything wider by Qt.
    m_bulkText.resize(b.offset + stored.size() * 2);
    char *const start = m_bulkText.data() + b.offset;
    char *d = start;
    for (const QChar c : stored) {
        const char16_t u = c.unicode();
        // For example "São" takes 1 + 2 + 1 = 4 of its 6 reserved bytes, and the buffer is then
        // cut back to 4.
        if (u < 0x80) {
            *d++ = char(u);
        } else if (u < 0x800) {
            *d++ = char(0xC0 | (u >> 6));
            *d++ = char(0x80 | (u & 0x3F));
        } else {
            // A character from 0x800 up discards what was written for this value and lets Qt
            // encode the whole text.
            const QByteArray utf8 = stored.toUtf8();
            m_bulkText.resize(b.offset);
            m_bulkText.append(utf8);
            b.size = int(utf8.size());
            return;
        }
    }
    b.size = int(d - start);
    m_bulkText.resize(b.offset + b.size);
}

void Table::setFieldText(int index, QStringView text)
{
    // The direct path is only for text fields in a bulk insert; everything else goes through
    // setFieldValue.
    if (!m_bulk || m_state != DataSetState::Insert || m_fields.at(index).type != FieldType::Text) {
        setFieldValue(index, text.toString());
        return;
    }
    // holder lives until putBulkText has copied the view.
    QString holder;
    putBulkText(index, storedText(text, m_fields[index].width, holder));
}

void Table::Edit()
{
    checkActive();
    // Calling Edit again keeps the buffer and the original of the edit already open.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    // With no current row and a stale page the table is reread from the start before falling back
    // to Append.
    if (!hasCurrent() && !pageCurrent())
        First(); // rows may have come since the table was read empty
    // Editing an empty table starts an insert.
    if (!hasCurrent()) {
        Append();
        return;
    }
    if (!pageCurrent()) {
        // Rows changed since the page was read: edit the row as it is now, if it is still the same record
        // (a deleted row's number can be taken by a row inserted later).
        Page fresh;
        // The row is reread by rowid and kept only if its key matches the row read before.
        if (!readByRowid(m_page.rows[m_pos].rowid, fresh) || !sameKey(rowAt(fresh, 0), currentRow()))
            throw EngineError(ErrRecordDeleted,
                              QStringLiteral("%1\nTable: %2").arg(engineCodeText(ErrRecordDeleted), m_tableName));
        setPage(std::move(fresh));
        m_pageSize = kFirstPage;
    }
    m_buffer = currentRow();
    // m_original is the snapshot that the update's WHERE terms must still match at Post.
    m_original = m_buffer;
    m_state = DataSetState::Edit;
}

QVariant Table::storedValue(const FieldDef &f, const QVariant &value) const
{
    // A null or invalid value becomes the field's default, so text is never NULL.
    if (!value.isValid() || value.isNull())
        return defaultValue(f);
    switch (f.type) {
    case FieldType::Text: {
        const QString text = storedText(value.toString(), f.width);
        // An empty result returns the shared empty string.
        return text.isEmpty() ? kEmpty : text;
    }
    case FieldType::Boolean:
        // A string given to a boolean field is read by textIsTrue, not by QVariant's conversion.
        return value.typeId() == QMetaType::QString ? textIsTrue(value.toString()) : value.toBool();
    case FieldType::Integer:
        return value.toLongLong();
    case FieldType::Float:
        return value.toDouble();
    }
    return value;
}

void Table::execWrite(sqlite3_stmt *stmt)
{
    // Every write goes through here so that noteDataChanged hears of it, which the page version
    // checks depend on.
    Statement(stmt, m_connection, m_tableName).exec();
    noteDataChanged(m_connection, m_def.name);
}

void Table::prepareWrites()
{
    // Built once after each prepareColumns; only declared fields are written, never the hidden
    // order columns.
    if (!m_insertSql.isEmpty())
        return;
    QStringList columns, marks, sets;
    for (const auto &f : m_fields) {
        columns << quotedIdentifier(f.name);
        marks << QStringLiteral("?");
        sets << quotedIdentifier(f.name) + QStringLiteral(" = ?");
    }
    m_insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_sql.from, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The row is written only while it still holds every value read at Edit: neither another record
    // that took its row number nor a change made meanwhile is overwritten.
    m_updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                      .arg(m_sql.from, sets.join(QStringLiteral(", ")), sameRowCondition(false));
    // A delete only needs the key columns to match, unlike an update, which needs every value.
    m_deleteSql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?%2").arg(m_sql.from, sameRowCondition(true));
}

void Table::postBulk()
{
    prepareWrites();
    sqlite3_stmt *stmt = statement(m_insertSql);
    const QVector<QVariant> &blank = blankRow();
    // SQLITE_STATIC works here because m_bulkText does not change until the step has run.
    for (int i = 0; i < m_fields.size(); ++i) {
        const BulkValue &b = m_bulkRow.at(i);
        switch (b.kind) {
        case BulkValue::Text:
            sqlite3_bind_text(stmt, i + 1, m_bulkText.constData() + b.offset, b.size, SQLITE_STATIC);
            break;
        case BulkValue::Other: bindValue(stmt, i + 1, b.value); break;
        case BulkValue::Default: bindValue(stmt, i + 1, blank.at(i)); break;
        }
    }
    execWrite(stmt); // a key violation leaves the row pending, as Post does
    // The cursor and page stay where they were; the inserted row's rowid is not kept.
    m_state = DataSetState::Browse;
}

void Table::Post()
{
    checkActive();
    if (m_state == DataSetState::Browse)
        return;
    if (m_bulk && m_state == DataSetState::Insert) {
        postBulk();
        return;
    }
    prepareWrites();
    // Insert and update use the same parameter order for the field values; the update adds the
    // original's rowid and values after them.
    sqlite3_stmt *stmt = statement(m_state == DataSetState::Insert ? m_insertSql : m_updateSql);
    // Text goes to the engine from one buffer that outlives the step, so the engine need not copy it.
    qsizetype bytes = 0;
    // Three bytes per UTF-16 unit is the most UTF-8 needs, so the reserve keeps m_bindText from
    // moving while text is appended, and the pointers already bound with SQLITE_STATIC stay valid.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_buffer.values[i].typeId() == QMetaType::QString)
            bytes += static_cast<const QString *>(m_buffer.values[i].constData())->size() * 3;
    m_bindText.clear();
    m_bindText.reserve(bytes);
    int n = 1;
    for (int i = 0; i < m_fields.size(); ++i, ++n) {
        const QVariant &v = m_buffer.values[i];
        if (v.typeId() != QMetaType::QString) {
            bindValue(stmt, n, v);
            continue;
        }
        const QString &text = *static_cast<const QString *>(v.constData());
        const qsizetype start = m_bindText.size();
        // An all-ASCII text is copied byte by byte, with no UTF-8 conversion.
        bool ascii = true;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii) {
            for (const QChar c : text)
                m_bindText.append(char(c.unicode()));
        } else {
            m_bindText.append(text.toUtf8());
        }
        sqlite3_bind_text(stmt, n, m_bindText.constData() + start, int(m_bindText.size() - start), SQLITE_STATIC);
    }
    if (m_state == DataSetState::Edit)
        bindSameRow(stmt, n, m_original, false);
    execWrite(stmt);
    // An insert learns its rowid here, so the posted page can be walked from it.
    if (m_state == DataSetState::Insert)
        m_buffer.rowid = sqlite3_last_insert_rowid(sqlite3_db_handle(stmt));
    else if (sqlite3_changes(sqlite3_db_handle(stmt)) == 0) // the edit stays open: it can be cancelled
        throwLostRecord(m_original);
    m_state = DataSetState::Browse;
    // The posted record is what the buffer holds: every value was stored as the width rule cut it.
    Page posted;
    appendRow(posted, m_buffer);
    m_buffer = Row{};
    setPage(std::move(posted));
    m_pageSize = kFirstPage;
    m_eof = m_bof = false;
}

void Table::Cancel()
{
    checkActive();
    // The bulk row is left as it is; the next Append resets it.
    m_state = DataSetState::Browse;
    m_buffer = Row{};
    m_original = Row{};
}

void Table::Delete()
{
    checkActive();
    // Deleting a pending insert only discards it.
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    // A pending edit is dropped and the row as read is deleted.
    if (m_state == DataSetState::Edit)
        Cancel();
    if (!hasCurrent())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset.\nTable: %1").arg(m_tableName));
    const Row gone = currentRow();
    // Taken before the delete, whose own write would move the counters.
    const bool unchanged = pageCurrent();
    prepareWrites();
    sqlite3_stmt *stmt = statement(m_deleteSql);
    bindSameRow(stmt, 1, gone, true);
    execWrite(stmt);
    if (sqlite3_changes(sqlite3_db_handle(stmt)) == 0)
        throwLostRecord(gone);
    // The page stands and a row follows: it is dropped from the page and m_pos now points at the
    // next row.
    if (unchanged && m_pos + 1 < m_page.size()) {
        // Nothing else changed since the page was read: the next row is the next one of the page.
        m_page.rows.remove(m_pos);
        // The counters absorb this write, so the page stays current.
        m_version = dataVersion(m_connection, m_def.name);
        m_changes = dataChanges();
        m_eof = false;
        return;
    }
    // Otherwise the next row is read from the deleted row's key; with none left, the cursor goes
    // to the last row with eof set.
    Page rows = fetch(&gone, true, kPageSize);
    if (!rows.isEmpty()) {
        setPage(std::move(rows));
        m_eof = false;
        return;
    }
    setPage(fetch(nullptr, false, 1));
    m_eof = true;
    m_bof = m_page.isEmpty();
}

void Table::Refresh()
{
    checkBrowseMode();
    if (!hasCurrent()) {
        First();
        return;
    }
    const Row here = currentRow();
    // Inclusive: the current row stays first if it still exists, else the next one; nothing at or
    // past it moves to Last.
    Page rows = fetch(&here, true, kPageSize, true);
    if (rows.isEmpty()) {
        Last();
        return;
    }
    setPage(std::move(rows));
}

void Table::EmptyTable()
{
    checkActive();
    // A pending edit or insert is dropped before every row is deleted.
    Cancel();
    execWrite(statement(QStringLiteral("DELETE FROM %1").arg(m_sql.from)));
    setPage({});
    m_eof = m_bof = true;
}

Field Table::FieldByName(const QString &name)
{
    // Exact spelling first, then lower case, matching the two keys prepareColumns stores.
    auto it = m_fieldIndex.constFind(name);
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.constFind(name.toLower());
    if (it == m_fieldIndex.constEnd()) {
        // A table never opened has no columns yet: they are built from the catalogue so fields can
        // be looked up before Open.
        if (m_fields.isEmpty() && !m_tableName.isEmpty())
            prepareColumns();
        const auto again = m_fieldIndex.constFind(name.toLower());
        if (again == m_fieldIndex.constEnd())
            throw DatabaseError(QStringLiteral("Field '%1' not found.\nTable: %2").arg(name, m_tableName));
        return Field(this, again.value());
    }
    return Field(this, it.value());
}

QStringList Table::FieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names << f.name;
    return names;
}

QVariant Table::fieldValue(int index) const
{
    // Values come, in turn, from the bulk row, the edit buffer, the current page row, or the
    // defaults when there is no current row.
    if (m_bulk && m_state == DataSetState::Insert && index < m_bulkRow.size()) {
        const BulkValue &b = m_bulkRow[index];
        switch (b.kind) {
        case BulkValue::Text: return QString::fromUtf8(m_bulkText.constData() + b.offset, b.size);
        case BulkValue::Other: return b.value;
        case BulkValue::Default: return defaultValue(m_fields[index]);
        }
    }
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer.values.value(index);
    if (hasCurrent())
        return index >= 0 && index < m_columnNames.size() ? cellValue(m_page, m_pos, index) : QVariant();
    return index < m_fields.size() ? defaultValue(m_fields[index]) : QVariant();
}

QUtf8StringView Table::fieldText(int index, QByteArray &holder) const
{
    // In Browse a text is a view into the page's buffer with no conversion, valid until the page
    // is replaced.
    if (m_state == DataSetState::Browse && hasCurrent() && index >= 0 && index < m_fields.size() &&
        m_fields[index].type == FieldType::Text) {
        const Cell &cell = m_page.cells[m_page.rows[m_pos].firstCell + index];
        return QUtf8StringView(m_page.text.constData() + cell.value, cell.size);
    }
    // In every other case the base class builds the text, with holder to keep it.
    return RecordSource::fieldText(index, holder);
}

void Table::setFieldValue(int index, const QVariant &value)
{
    // Values go only into a pending edit or insert.
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode.\nTable: %1").arg(m_tableName));
    if (m_bulk && m_state == DataSetState::Insert) {
        // A bulk text is encoded at once into m_bulkText; other values are kept as Other until
        // postBulk binds them.
        const QVariant stored = storedValue(m_fields[index], value);
        if (stored.typeId() == QMetaType::QString) {
            putBulkText(index, *static_cast<const QString *>(stored.constData()));
        } else {
            m_bulkRow[index].kind = BulkValue::Other;
            m_bulkRow[index].value = stored;
        }
        return;
    }
    m_buffer.values[index] = storedValue(m_fields[index], value);
}

} // namespace gdvorn
