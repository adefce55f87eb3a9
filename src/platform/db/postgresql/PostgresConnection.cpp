#include "platform/db/postgresql/PostgresConnection.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <limits>
#include <optional>
#include <poll.h>

#include "platform/core/DayNumber.h"
#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/db/dialect/OracleLexer.h"
#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/postgresql/PostgresDialect.h"
#include "platform/db/postgresql/PostgresFunctions.h"

namespace erp::db {

namespace {
// Type identifiers of the built-in types (pg_type.oid), fixed by the server.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700, kText = 25, kTimestamp = 1114, kTimestampTz = 1184,
              kDate = 1082;

const char* kReadOnlyRefused =
    "ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction";

QString busyMessage(int timeoutMs) {
    return QStringLiteral("O registro está em gravação por outro usuário há mais de %1 s. "
                          "Nada foi gravado; tente novamente.")
        .arg(QString::number(timeoutMs / 1000.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
}

QString lostMessage(const QString& server) {
    return QStringLiteral("A conexão com o servidor de banco de dados %1 foi perdida. Nada foi gravado; "
                          "reconecte e tente novamente.")
        .arg(server);
}

QString errorText(const PGresult* r, pg_conn* conn) {
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
}

// The server's error for PostgreSQL's condition (SQLSTATE), so that callers read the same text on both
// drivers; others keep PostgreSQL's own text.
QString oracleError(const QString& state, const QString& text, const PGresult* r) {
    const auto field = [r](int code) {
        const char* v = r ? PQresultErrorField(r, code) : nullptr;
        return QString::fromUtf8(v ? v : "").toUpper();
    };
    if (state == u"23505")
        return QStringLiteral("ORA-00001: unique constraint (%1) violated")
            .arg(field(PG_DIAG_CONSTRAINT_NAME));
    if (state == u"23502")
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1.%2)")
            .arg(field(PG_DIAG_TABLE_NAME), field(PG_DIAG_COLUMN_NAME));
    if (state == u"23503")
        return QStringLiteral("ORA-02291: integrity constraint (%1) violated")
            .arg(field(PG_DIAG_CONSTRAINT_NAME));
    if (state == u"22001") return QStringLiteral("ORA-12899: value too large for column (%1)").arg(text);
    if (state == u"22003")
        return QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
    if (state == u"22012") return QStringLiteral("ORA-01476: o divisor é igual a zero");
    if (state == u"22P02") return QStringLiteral("ORA-01722: número inválido");
    if (state == u"42P01") return QStringLiteral("ORA-00942: table or view does not exist");
    if (state == u"42703") return QStringLiteral("ORA-00904: invalid identifier (%1)").arg(text);
    if (state == u"42883") return QStringLiteral("ORA-00904: invalid identifier (%1)").arg(text);
    if (state == u"42601") return QStringLiteral("ORA-00900: invalid SQL statement (%1)").arg(text);
    if (state == u"42501")
        return text.contains(QLatin1String("sys_accounts"))
                   ? QStringLiteral("ORA-00942: table or view does not exist")
                   : QStringLiteral("ORA-01031: insufficient privileges");
    if (state == u"25006") return QString::fromLatin1(kReadOnlyRefused);
    if (state == u"55000" && text.contains(QLatin1String("currval")))
        return QStringLiteral("ORA-08002: sequence CURRVAL is not yet defined in this session");
    if (state == u"0A000" && text.contains(QLatin1String("cross-database references"))) {
        // A stored function over columns: its C++ body cannot run inside the server.
        const QString name = text.section(QLatin1String(": "), -1).toUpper();
        return QStringLiteral("ORA-00904: %1: a função armazenada não pode receber colunas no servidor "
                              "PostgreSQL; passe valores ou leia as linhas antes")
            .arg(name);
    }
    if (state == u"40P01") return QStringLiteral("ORA-00060: deadlock detected while waiting for resource");
    return text;
}

// A parameter as libpq takes it: text in the type's input format (binary for bytes); empty text is NULL,
// as on the ERP's server; dates are day numbers, as the fields keep them.
struct Param {
    Oid type = 0;
    QByteArray data;
    bool null = true;
    bool binary = false;
};

Param toParam(const QVariant& v) {
    Param p;
    if (!v.isValid() || v.isNull()) return p;
    p.null = false;
    const auto number = [](double d) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, d); // shortest text that reads back the same
        return QByteArray(buf, int(r.ptr - buf));
    };
    switch (v.typeId()) {
    case QMetaType::Bool:
        p.data = v.toBool() ? "1" : "0";
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
        // INTEGER where it fits, so that a function taking an integer takes it and `:A + :B` is typed.
        p.type = v.toLongLong() >= std::numeric_limits<qint32>::min() &&
                         v.toLongLong() <= std::numeric_limits<qint32>::max()
                     ? kInt4
                     : kInt8;
        p.data = QByteArray::number(v.toLongLong());
        break;
    case QMetaType::ULongLong:
        p.type = kNumeric; // beyond the 64-bit range: the column's precision refuses it
        p.data = QByteArray::number(v.toULongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(v.toDouble())) throw EDatabaseError(QStringLiteral("ORA-01722: invalid number"));
        p.type = kNumeric;
        p.data = number(v.toDouble());
        break;
    case QMetaType::QDateTime: // a day number, typed as the dates' domain is, so that TO_CHAR reads a date
        p.type = kFloat8;
        p.data = number(core::DateTimeToDays(v.toDateTime()));
        break;
    case QMetaType::QDate:
        p.type = kFloat8;
        p.data = number(core::DateTimeToDays(v.toDate().startOfDay()));
        break;
    case QMetaType::QByteArray:
        p.data = v.toByteArray();
        p.null = p.data.isEmpty(); // an empty BLOB is NULL on the server
        p.type = kBytea;
        p.binary = true;
        break;
    default:
        p.data = v.toString().toUtf8();
        p.null = p.data.isEmpty();
        break; // type left to the server: beside a number column the text is read as a number
    }
    return p;
}

// A parameter bound to NULL is written as NULL: the server types a parameter once for all its places, and
// with nothing to type it by ("$1 = 0 OR NUM_COL = $1" taking $1 as text from the comparison function)
// a NULL would fail where the same place takes any value. Its array entry stays, typed, unreferenced.
std::string inlineNulls(const std::string& sql, const std::vector<QVariant>& values,
                        std::vector<bool>& inlined) {
    inlined.assign(values.size(), false);
    bool any = false;
    for (size_t i = 0; i < values.size(); ++i)
        any = any || !values[i].isValid() || values[i].isNull() ||
              (values[i].typeId() == QMetaType::QString && values[i].toString().isEmpty());
    if (!any) return sql;
    std::string out;
    size_t copied = 0;
    const auto tokens = lexOracle(sql);
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        if (tokens[k].kind != TokenKind::Operator || tokens[k].text != "$" ||
            tokens[k + 1].kind != TokenKind::Number)
            continue;
        const size_t n = std::strtoul(tokens[k + 1].text.c_str(), nullptr, 10);
        if (n == 0 || n > values.size()) continue;
        const QVariant& v = values[n - 1];
        if (v.isValid() && !v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            continue;
        inlined[n - 1] = true;
        out += sql.substr(copied, tokens[k].pos - copied) + "NULL";
        copied = tokens[k + 1].pos + tokens[k + 1].text.size();
    }
    out += sql.substr(copied);
    return out;
}

// ORA-12899 as the server words it, naming the column: PostgreSQL names only the type ("character
// varying(100)"). The column is the one an INSERT's column list or an UPDATE's SET gives a bound text
// longer than that; empty when the statement does not tell.
QString tooLargeMessage(const std::string& sql, const std::vector<QVariant>& values, const QString& error) {
    static const QRegularExpression size(QStringLiteral(R"(character varying\((\d+)\))"));
    const int maximum = size.match(error).captured(1).toInt();
    if (maximum <= 0) return {};
    std::vector<Token> t;
    for (auto& token : lexOracle(sql))
        if (token.kind != TokenKind::Space && token.kind != TokenKind::Comment) t.push_back(std::move(token));
    const auto upper = [&](size_t k) {
        return k < t.size() ? QString::fromStdString(t[k].text).toUpper() : QString();
    };
    // The bound value a "$n" at k stands for.
    const auto bound = [&](size_t k) -> QString {
        if (upper(k) != u"$" || k + 1 >= t.size() || t[k + 1].kind != TokenKind::Number) return {};
        const size_t n = std::strtoul(t[k + 1].text.c_str(), nullptr, 10);
        return n >= 1 && n <= values.size() && values[n - 1].typeId() == QMetaType::QString
                   ? values[n - 1].toString()
                   : QString();
    };
    size_t k = 1;
    if (upper(0) == u"INSERT" && upper(1) == u"INTO")
        k = 2;
    else if (upper(0) != u"UPDATE")
        return {};
    QStringList table{upper(k)};
    while (upper(k + 1) == u"." && k + 2 < t.size()) {
        table << upper(k + 2);
        k += 2;
    }
    std::vector<std::pair<QString, QString>> assigned; // column, bound text
    if (upper(0) == u"INSERT" && upper(k + 1) == u"(") {
        QStringList columns;
        for (k += 2; k < t.size() && upper(k) != u")"; ++k)
            if (upper(k) != u",") columns << upper(k);
        if (upper(k + 1) != u"VALUES" || upper(k + 2) != u"(") return {};
        k += 3;
        for (int item = 0; item < columns.size() && k < t.size(); ++item) {
            const size_t start = k;
            for (int depth = 0; k < t.size(); ++k) {
                if (upper(k) == u"(") ++depth;
                if (upper(k) == u")" && depth-- == 0) break;
                if (upper(k) == u"," && depth == 0) break;
            }
            if (k == start + 2) assigned.push_back({columns[item], bound(start)});
            ++k;
        }
    } else if (upper(k + 1) == u"SET") {
        for (k += 2; k + 3 < t.size() && upper(k + 1) == u"="; k += 5) {
            assigned.push_back({upper(k), bound(k + 2)});
            if (upper(k + 4) != u",") break;
        }
    }
    for (const auto& [column, text] : assigned)
        if (text.size() > maximum)
            return QStringLiteral(
                       "ORA-12899: value too large for column \"%1\".\"%2\" (actual: %3, maximum: %4)")
                .arg(table.join(QStringLiteral("\".\"")), column)
                .arg(text.size())
                .arg(maximum);
    return {};
}

// The bound values in the arrays libpq takes; the arrays point into `params`, which it keeps alive.
struct ParamArrays {
    explicit ParamArrays(const std::vector<QVariant>& values, const std::vector<bool>& inlined = {}) {
        params.reserve(values.size());
        for (const auto& v : values)
            params.push_back(toParam(v));
        for (size_t i = 0; i < params.size(); ++i) {
            const Param& p = params[i];
            types.push_back(i < inlined.size() && inlined[i] ? kText : p.type);
            data.push_back(p.null ? nullptr : p.data.constData());
            lengths.push_back(int(p.data.size()));
            formats.push_back(p.binary ? 1 : 0);
        }
    }
    ParamArrays(const ParamArrays&) = delete;
    ParamArrays& operator=(const ParamArrays&) = delete;
    int count() const { return int(params.size()); }

    std::vector<Param> params;
    std::vector<Oid> types;
    std::vector<const char*> data;
    std::vector<int> lengths, formats;
};

QVariant fromText(Oid type, const char* value, int length) {
    switch (type) {
    case kBool:
        return QVariant(qlonglong(value[0] == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return QVariant(QByteArray(value, length).toLongLong());
    case kFloat4:
    case kFloat8:
        return QVariant(QByteArray(value, length).toDouble());
    case kNumeric: {
        const QByteArray text(value, length);
        if (!text.contains('.') && !text.contains('e') && !text.contains('E')) {
            bool ok = false;
            const qlonglong i = text.toLongLong(&ok);
            if (ok) return QVariant(i);
        }
        return QVariant(text.toDouble());
    }
    case kTimestamp:
    case kTimestampTz:
    case kDate: {
        const QDateTime dt = QDateTime::fromString(QString::fromLatin1(value, length).left(19),
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid()) return QVariant(core::DateTimeToDays(dt));
        return QVariant(core::DateTimeToDays(
            QDate::fromString(QString::fromLatin1(value, length).left(10), Qt::ISODate).startOfDay()));
    }
    case kBytea: {
        size_t n = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &n);
        QByteArray bytes(reinterpret_cast<const char*>(raw), qsizetype(n));
        PQfreemem(raw);
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    default:
        if (length == 0) return QVariant(); // empty text is NULL, as on the ERP's server
        return QVariant(QString::fromUtf8(value, length));
    }
}

// PostgreSQL's name of a column type as the ERP's server declares it, for the fields' types.
QString declaredFromServer(const QString& pgType) {
    static const QRegularExpression varchar(QStringLiteral(R"(^character varying\((\d+)\)$)"));
    static const QRegularExpression numeric(QStringLiteral(R"(^numeric\((\d+),(\d+)\)$)"));
    if (const auto m = varchar.match(pgType); m.hasMatch())
        return QStringLiteral("VARCHAR2(%1)").arg(m.captured(1));
    if (const auto m = numeric.match(pgType); m.hasMatch())
        return QStringLiteral("NUMBER(%1,%2)").arg(m.captured(1), m.captured(2));
    if (pgType == u"numeric") return QStringLiteral("NUMBER");
    if (pgType == u"ora_date") return QStringLiteral("DATE");
    if (pgType == u"bytea") return QStringLiteral("BLOB");
    if (pgType == u"text") return QStringLiteral("CLOB");
    if (pgType == u"bigint" || pgType == u"integer" || pgType == u"smallint")
        return QStringLiteral("INTEGER");
    if (pgType == u"double precision") return QStringLiteral("FLOAT");
    return pgType.toUpper();
}

struct ResultGuard {
    PGresult* r;
    ~ResultGuard() { PQclear(r); }
};

// The server's objects every base needs. ORA_DATE keeps dates as day numbers (so D + 1 and D1 - D2 work
// as on the ERP's server) while the fields still see a DATE column.
const char* const kSearchPath = "SET search_path = \"$user\", public, pg_catalog";

const char* kSystemObjects = R"SQL(
DO $$ BEGIN
  CREATE DOMAIN ORA_DATE AS DOUBLE PRECISION;
EXCEPTION WHEN duplicate_object THEN NULL; END $$;
DO $$ BEGIN
  CREATE ROLE TORQA_USUARIO NOLOGIN;
EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$;
DO $$ BEGIN
  IF NOT pg_has_role(CURRENT_USER, 'torqa_usuario', 'MEMBER') THEN
    EXECUTE format('GRANT TORQA_USUARIO TO %I', CURRENT_USER);
  END IF;
EXCEPTION WHEN insufficient_privilege THEN NULL; END $$;
CREATE TABLE IF NOT EXISTS DUAL(DUMMY VARCHAR(1));
INSERT INTO DUAL(DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);
CREATE SCHEMA IF NOT EXISTS ORA_SYS;
CREATE TABLE IF NOT EXISTS ORA_SYS.ACCOUNTS(USERNAME VARCHAR(30) PRIMARY KEY, USER_ID BIGINT NOT NULL UNIQUE,
  ID_FUNCIONARIO NUMERIC, CREATED ORA_DATE);
REVOKE ALL ON SCHEMA ORA_SYS FROM PUBLIC;
CREATE OR REPLACE VIEW ALL_USERS AS SELECT USERNAME, USER_ID, CREATED FROM ORA_SYS.ACCOUNTS;
CREATE TABLE IF NOT EXISTS SYS_AUTONOMOUS_TABLES(TABLE_NAME VARCHAR(128) PRIMARY KEY);
CREATE OR REPLACE FUNCTION ORA_SYSDATE() RETURNS ORA_DATE LANGUAGE SQL STABLE
  AS 'SELECT COALESCE(NULLIF(current_setting(''torqa.agora'', true), '''')::DOUBLE PRECISION,
    (EXTRACT(EPOCH FROM LOCALTIMESTAMP(0)) / 86400.0 + 25569)::DOUBLE PRECISION)';
CREATE OR REPLACE FUNCTION ORA_USER() RETURNS VARCHAR LANGUAGE SQL STABLE SECURITY DEFINER
  SET search_path = public AS 'SELECT CASE WHEN EXISTS (SELECT 1 FROM ORA_SYS.ACCOUNTS
    WHERE USERNAME = UPPER(SESSION_USER)) THEN UPPER(SESSION_USER)::VARCHAR
    ELSE COALESCE(NULLIF(current_setting(''torqa.usuario'', true), ''''), UPPER(SESSION_USER)) END';
CREATE OR REPLACE FUNCTION ORA_UID() RETURNS BIGINT LANGUAGE SQL STABLE SECURITY DEFINER
  SET search_path = public AS 'SELECT CASE WHEN EXISTS (SELECT 1 FROM ORA_SYS.ACCOUNTS
    WHERE USERNAME = UPPER(SESSION_USER)) THEN (SELECT USER_ID FROM ORA_SYS.ACCOUNTS
    WHERE USERNAME = UPPER(SESSION_USER)) ELSE NULLIF(current_setting(''torqa.uid'', true), '''')::BIGINT END';
CREATE OR REPLACE FUNCTION ORA_EMPLOYEE_ID() RETURNS NUMERIC LANGUAGE SQL STABLE SECURITY DEFINER
  SET search_path = public AS 'SELECT ID_FUNCIONARIO FROM ORA_SYS.ACCOUNTS WHERE USERNAME = UPPER(SESSION_USER)';
CREATE OR REPLACE FUNCTION NVL(a ANYCOMPATIBLE, b ANYCOMPATIBLE) RETURNS ANYCOMPATIBLE
  LANGUAGE SQL IMMUTABLE AS 'SELECT COALESCE(a, b)';
CREATE SCHEMA IF NOT EXISTS DBMS_LOB;
CREATE OR REPLACE FUNCTION DBMS_LOB.GETLENGTH(b BYTEA) RETURNS INTEGER LANGUAGE SQL IMMUTABLE
  AS 'SELECT octet_length(b)';
GRANT USAGE ON SCHEMA DBMS_LOB TO TORQA_USUARIO;
CREATE OR REPLACE FUNCTION ORA_ARG(x NUMERIC) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS 'SELECT ''n'' || x';
CREATE OR REPLACE FUNCTION ORA_ARG(x DOUBLE PRECISION) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS 'SELECT ''n'' || x';
CREATE OR REPLACE FUNCTION ORA_ARG(x TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS 'SELECT ''t'' || x';
CREATE OR REPLACE FUNCTION ORA_CHAMADA_TEXTO(n BIGINT, VARIADIC a TEXT[]) RETURNS TEXT LANGUAGE plpgsql
  VOLATILE AS $$
DECLARE v TEXT;
BEGIN
  SELECT C.VALOR INTO v FROM pg_temp.ORA_CHAMADAS C WHERE C.CHAMADA = n AND C.ARGUMENTOS = a;
  IF NOT FOUND THEN
    INSERT INTO pg_temp.ORA_PENDENTES VALUES (n, a) ON CONFLICT DO NOTHING;
  END IF;
  RETURN v;
END $$;
CREATE OR REPLACE FUNCTION ORA_CHAMADA_NUMERO(n BIGINT, VARIADIC a TEXT[]) RETURNS NUMERIC LANGUAGE SQL
  VOLATILE AS 'SELECT ORA_CHAMADA_TEXTO(n, VARIADIC a)::NUMERIC';
GRANT SELECT ON DUAL, ALL_USERS, SYS_AUTONOMOUS_TABLES TO TORQA_USUARIO;
)SQL";
} // namespace

PostgresConnection::PostgresConnection(const QString& server) : m_server(server) {}

PostgresConnection::~PostgresConnection() {
    releaseCursor();
    if (m_log) PQfinish(m_log);
    if (m_conn) PQfinish(m_conn);
}

QString PostgresConnection::maskedServer(const QString& server) {
    static const QRegularExpression userInfo(QStringLiteral(R"(^(\w+://[^:/@?]*):[^@/?]*@)"));
    static const QRegularExpression keyword(QStringLiteral(R"((password\s*=\s*)('[^']*'|[^&\s]*))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString s = server;
    s.replace(userInfo, QStringLiteral("\\1:***@"));
    s.replace(keyword, QStringLiteral("\\1***"));
    return s;
}

int PostgresConnection::lockTimeoutMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TORQA_DB_LOCK_TIMEOUT_MS", &ok);
    return ok && ms >= 0 ? ms : 10000;
}

pg_conn* PostgresConnection::connectAs(const QString& login, const QString& password,
                                       bool* badPassword) const {
    const QByteArray uri = m_server.toUtf8();
    const QByteArray user = login.trimmed().toLower().toUtf8();
    const QByteArray pass = password.toUtf8();
    std::vector<const char*> keys{"dbname", "connect_timeout", "application_name", "client_encoding"};
    std::vector<const char*> values{uri.constData(), "10", "torqa", "UTF8"};
    if (!user.isEmpty()) {
        keys.push_back("user");
        values.push_back(user.constData());
        keys.push_back("password");
        values.push_back(pass.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (conn && PQstatus(conn) == CONNECTION_OK) return conn;
    const QString why =
        maskedServer(QString::fromUtf8(conn ? PQerrorMessage(conn) : "sem memória").trimmed());
    const bool refused =
        conn &&
        (PQconnectionNeedsPassword(conn) || why.contains(QLatin1String("password authentication failed")) ||
         why.contains(QLatin1String("does not exist\"")) || why.contains(QLatin1String("role \"")));
    if (conn) PQfinish(conn);
    if (refused && badPassword) {
        *badPassword = true;
        return nullptr;
    }
    throw EDatabaseError(QStringLiteral("Não foi possível conectar ao servidor de banco de dados %1: %2")
                             .arg(maskedServer(m_server), why));
}

void PostgresConnection::connectMain(pg_conn* conn) {
    m_conn = conn;
    // The server's notices are not the program's output.
    PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
    m_lockTimeoutMs = lockTimeoutMs();
    forgetStatements();
    m_translations.clear();
    configure();
    // The tables whose writes survive every rollback, as the set-up listed them (none on a bare base).
    ResultGuard g{PQexec(m_conn, "SELECT UPPER(TABLE_NAME) FROM SYS_AUTONOMOUS_TABLES")};
    if (PQresultStatus(g.r) == PGRES_TUPLES_OK)
        for (int r = 0; r < PQntuples(g.r); ++r)
            m_autonomous.insert(QString::fromUtf8(PQgetvalue(g.r, r, 0)));
}

// Messages as the program reads them; a row held by another session waits up to the limit; the server's
// functions in public stand in for PostgreSQL's own of the same names (TO_CHAR, TO_DATE).
void PostgresConnection::configure() {
    plain(m_conn, QStringLiteral("SET client_min_messages = warning; SET lock_timeout = %1; "
                                 "SET standard_conforming_strings = on; %2")
                      .arg(m_lockTimeoutMs)
                      .arg(QLatin1String(kSearchPath)));
    sendAccount(m_conn);
}

void PostgresConnection::setSession(Session* session) {
    m_session = session;
    sendAccount(m_conn);
}

// USER and UID of a session whose connection signed in as no account of its own (the owner's, for the
// set-up and the trusted tools): the session's account, as on SQLite. A role with an account is always
// itself (ORA_USER, ORA_UID).
void PostgresConnection::sendAccount(pg_conn* conn) {
    if (!conn || !m_session || PQtransactionStatus(conn) != PQTRANS_IDLE) return;
    const Account& a = m_session->account();
    run(conn, "SELECT set_config('torqa.usuario', $1, false), set_config('torqa.uid', $2, false)",
        {a.login, a.userId ? QString::number(a.userId) : QString()}, nullptr, {});
}

// A connection lost between statements comes back for the next one, with the session's settings.
void PostgresConnection::reconnectIfLost() {
    settleCursor();
    if (!m_conn || PQstatus(m_conn) != CONNECTION_BAD) return;
    PQreset(m_conn);
    forgetStatements();
    if (PQstatus(m_conn) != CONNECTION_OK) throw EDatabaseError(lostMessage(maskedServer(m_server)));
    configure();
}

std::unique_ptr<PostgresConnection> PostgresConnection::open(const QString& server) {
    std::unique_ptr<PostgresConnection> c(new PostgresConnection(server));
    c->connectMain(c->connectAs({}, {}, nullptr));
    return c;
}

std::unique_ptr<PostgresConnection> PostgresConnection::forLogin(const QString& server) {
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(server));
}

void PostgresConnection::fail(pg_conn* conn, const void* result, const std::string& sql) const {
    const auto* r = static_cast<const PGresult*>(result);
    if (PQstatus(conn) == CONNECTION_BAD) throw EDatabaseError(lostMessage(maskedServer(m_server)));
    const char* s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString state = QString::fromLatin1(s ? s : "");
    if (state == u"55P03") throw EDatabaseError(busyMessage(m_lockTimeoutMs));
    const QString text = errorText(r, conn);
    if (state == u"42P01" && !sql.empty()) {
        // The relation a sequence's nextval or currval names: the server's error for a missing sequence.
        static const QRegularExpression relation(QStringLiteral("^relation \"([^\"]+)\" does not exist"));
        const QString name = relation.match(text).captured(1).toUpper();
        const QString statement = QString::fromStdString(sql).toUpper();
        if (!name.isEmpty() && (statement.contains(QStringLiteral("NEXTVAL('%1')").arg(name)) ||
                                statement.contains(QStringLiteral("CURRVAL('%1')").arg(name))))
            throw EDatabaseError(QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name));
    }
    throw EDatabaseError(maskedServer(oracleError(state, text, r)));
}

void PostgresConnection::plain(pg_conn* conn, const QString& sql) {
    if (!conn) throw EDatabaseError(QStringLiteral("Sem conexão com o servidor de banco de dados."));
    if (conn == m_conn) settleCursor();
    ResultGuard g{PQexec(conn, sql.toUtf8().constData())};
    const auto st = PQresultStatus(g.r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) fail(conn, g.r);
}

void PostgresConnection::executeNative(const QString& sql) {
    plain(m_conn, sql);
}

// DECODE(e, s1, r1 [, s2, r2 ...] [, default]) for up to 8 pairs: a search matches NULL as on the server.
QString decodeFunctions() {
    QString sql;
    // Results of one type, numbers of any kind, or all literals (text).
    for (const char* result : {"ANYELEMENT", "NUMERIC", "TEXT"})
        for (int pairs = 1; pairs <= 8; ++pairs)
            for (bool withDefault : {false, true}) {
                QStringList params{QStringLiteral("e ANYCOMPATIBLE")};
                QString body = QStringLiteral("SELECT CASE");
                for (int i = 1; i <= pairs; ++i) {
                    params << QStringLiteral("s%1 ANYCOMPATIBLE").arg(i)
                           << QStringLiteral("r%1 %2").arg(i).arg(QLatin1String(result));
                    body += QStringLiteral(" WHEN e IS NOT DISTINCT FROM s%1 THEN r%1").arg(i);
                }
                if (withDefault) {
                    params << QStringLiteral("d %1").arg(QLatin1String(result));
                    body += QStringLiteral(" ELSE d");
                }
                sql +=
                    QStringLiteral("CREATE OR REPLACE FUNCTION DECODE(%1) RETURNS %2 LANGUAGE SQL IMMUTABLE "
                                   "AS '%3 END';\n")
                        .arg(params.join(QStringLiteral(", ")), QLatin1String(result), body);
            }
    return sql;
}

void PostgresConnection::installSystemObjects() {
    plain(m_conn, QString::fromLatin1(kSystemObjects) + decodeFunctions() + oracleFunctionsSql());
}

pg_conn* PostgresConnection::autonomousConnection() {
    if (!m_log) {
        m_log = connectAs(m_login, m_password, nullptr);
        PQsetNoticeProcessor(
            m_log, [](void*, const char*) {}, nullptr);
        plain(m_log, QStringLiteral("SET client_min_messages = warning; %1").arg(QLatin1String(kSearchPath)));
        sendAccount(m_log);
    }
    return m_log;
}

bool PostgresConnection::writesAutonomous(const QString& sql) const {
    if (m_autonomous.isEmpty()) return false;
    // The table an INSERT INTO, UPDATE or DELETE FROM names.
    std::vector<Token> tokens;
    for (auto& t : lexOracle(sql.toStdString()))
        if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment) tokens.push_back(std::move(t));
    size_t i = 0;
    const auto word = [&](size_t k) {
        return k < tokens.size() ? QString::fromStdString(tokens[k].text).toUpper() : QString();
    };
    const QString first = word(i);
    if (first == u"INSERT" || first == u"DELETE") {
        ++i;
        if (word(i) == u"INTO" || word(i) == u"FROM") ++i;
    } else if (first == u"UPDATE")
        ++i;
    else
        return false;
    QString name = word(i);
    while (word(i + 1) == u".") {
        name += QLatin1Char('.') + word(i + 2);
        i += 2;
    }
    return m_autonomous.contains(name);
}

// The rows as the fields read them: each column's name (plain names upper case, as the server gives them),
// and the declared type of a table's column, read once per column.
std::vector<ColumnInfo> PostgresConnection::describeColumns(pg_conn* conn, const PGresult* res,
                                                            const QSet<QString>& quotedNames) {
    std::vector<ColumnInfo> columns;
    const int ncol = PQnfields(res);
    for (int c = 0; c < ncol; ++c) {
        ColumnInfo info;
        const char* name = PQfname(res, c);
        info.name = QString::fromUtf8(name);
        if (isPlainIdentifier(name) && !quotedNames.contains(info.name)) info.name = info.name.toUpper();
        const Oid table = PQftable(res, c);
        const int column = PQftablecol(res, c);
        if (table != InvalidOid && column > 0) {
            // The declared type and the column of a real table, read once per table.
            auto& known = m_columns;
            const quint64 key = (quint64(table) << 16) | quint64(column);
            auto it = known.find(key);
            if (it == known.end()) {
                const QByteArray tableId = QByteArray::number(table);
                const QByteArray columnId = QByteArray::number(column);
                const char* args[] = {tableId.constData(), columnId.constData()};
                ResultGuard a{PQexecParams(conn,
                                           "SELECT UPPER(attname), format_type(atttypid, atttypmod) "
                                           "FROM pg_attribute WHERE attrelid = $1::oid AND attnum = $2",
                                           2, nullptr, args, nullptr, nullptr, 0)};
                std::pair<QString, QString> found;
                if (PQresultStatus(a.r) == PGRES_TUPLES_OK && PQntuples(a.r) == 1)
                    found = {QString::fromUtf8(PQgetvalue(a.r, 0, 0)),
                             declaredFromServer(QString::fromUtf8(PQgetvalue(a.r, 0, 1)))};
                it = known.insert(key, found);
            }
            info.origin = it->first;
            info.declaredType = it->second;
        }
        columns.push_back(std::move(info));
    }
    return columns;
}

void PostgresConnection::readResult(pg_conn* conn, const PGresult* res, ResultSet* out,
                                    const QSet<QString>& quotedNames) {
    out->columns = describeColumns(conn, res, quotedNames);
    out->rows.clear();
    const int ncol = PQnfields(res);
    const int nrow = PQntuples(res);
    out->rows.reserve(nrow);
    for (int row = 0; row < nrow; ++row) {
        std::vector<QVariant> values;
        values.reserve(ncol);
        for (int c = 0; c < ncol; ++c)
            values.push_back(PQgetisnull(res, row, c) ? QVariant()
                                                      : fromText(PQftype(res, c), PQgetvalue(res, row, c),
                                                                 PQgetlength(res, row, c)));
        out->rows.push_back(std::move(values));
    }
}

namespace {
constexpr int kMaxStatements = 400; // named statements kept on the server per connection

QByteArray statementKey(const std::string& text, int count, const Oid* types) {
    QByteArray key(text.data(), qsizetype(text.size()));
    key += '\0';
    key.append(reinterpret_cast<const char*>(types), qsizetype(count * sizeof(Oid)));
    return key;
}

// Reads a pipeline's results up to its sync: one result per command sent, in order (the first of each
// command's results, the rest cleared). Empty when the connection is gone.
std::vector<PGresult*> pipelineResults(pg_conn* conn, size_t commands) {
    std::vector<PGresult*> results;
    results.reserve(commands);
    while (PQstatus(conn) == CONNECTION_OK) {
        PGresult* r = PQgetResult(conn);
        if (!r) continue; // the end of one command's results
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (results.size() < commands)
            results.push_back(r);
        else
            PQclear(r);
        // The rest of this command's results, up to the NULL that ends them.
        while (PGresult* more = PQgetResult(conn))
            PQclear(more);
    }
    PQexitPipelineMode(conn);
    return results;
}
} // namespace

void PostgresConnection::forgetStatements() {
    m_statements.clear();
}

// A statement seen before runs under the name it was parsed with; a new one is parsed under a name and
// run in the same round trip (a pipeline of the two and one sync, as an unnamed one would be).
PGresult* PostgresConnection::execNamed(const std::string& text, int count, const Oid* types,
                                        const char* const* data, const int* lengths, const int* formats) {
    const QByteArray key = statementKey(text, count, types);
    const auto unnamed = [&] {
        return PQexecParams(m_conn, text.c_str(), count, types, data, lengths, formats, 0);
    };
    const auto known = m_statements.constFind(key);
    if (known != m_statements.constEnd()) {
        PGresult* r = PQexecPrepared(m_conn, known->constData(), count, data, lengths, formats, 0);
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        // A statement the server no longer has, or whose tables changed their columns: parsed again.
        if (state && (std::strcmp(state, "26000") == 0 || std::strcmp(state, "0A000") == 0)) {
            m_statements.remove(key);
            if (PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
                PQclear(r);
                return unnamed();
            }
        }
        return r;
    }
    if (m_statements.size() >= kMaxStatements) {
        // Only outside a transaction: DEALLOCATE fails in one that failed.
        if (PQtransactionStatus(m_conn) != PQTRANS_IDLE) return unnamed();
        PQclear(PQexec(m_conn, "DEALLOCATE ALL"));
        m_statements.clear();
    }
    const QByteArray name = "torqa_" + QByteArray::number(++m_statementSeq);
    if (!PQenterPipelineMode(m_conn)) return unnamed();
    if (!PQsendPrepare(m_conn, name.constData(), text.c_str(), count, types) ||
        !PQsendQueryPrepared(m_conn, name.constData(), count, data, lengths, formats, 0) ||
        !PQpipelineSync(m_conn)) {
        for (PGresult* r : pipelineResults(m_conn, 2))
            PQclear(r);
        return unnamed();
    }
    std::vector<PGresult*> results = pipelineResults(m_conn, 2);
    if (results.size() != 2) {
        for (PGresult* r : results)
            PQclear(r);
        return nullptr; // the connection is gone: the caller reports it
    }
    if (PQresultStatus(results[0]) != PGRES_COMMAND_OK) {
        PQclear(results[1]); // aborted with the parse
        return results[0];
    }
    PQclear(results[0]);
    m_statements.insert(key, name);
    return results[1];
}

int PostgresConnection::run(pg_conn* conn, const std::string& sql, const std::vector<QVariant>& values,
                            ResultSet* out, const QSet<QString>& quotedNames) {
    if (!conn) throw EDatabaseError(QStringLiteral("Sem conexão com o servidor de banco de dados."));
    if (conn == m_conn) settleCursor();
    std::vector<bool> inlined;
    const std::string text = inlineNulls(sql, values, inlined);
    const ParamArrays a(values, inlined);
    ResultGuard g{conn == m_conn ? execNamed(text, a.count(), a.types.data(), a.data.data(), a.lengths.data(),
                                             a.formats.data())
                                 : PQexecParams(conn, text.c_str(), a.count(), a.types.data(), a.data.data(),
                                                a.lengths.data(), a.formats.data(), 0)};
    const auto status = PQresultStatus(g.r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(g.r, PG_DIAG_SQLSTATE);
        if (state && std::strcmp(state, "22001") == 0)
            if (const QString m = tooLargeMessage(sql, values, errorText(g.r, conn)); !m.isEmpty())
                throw EDatabaseError(m);
        fail(conn, g.r, sql);
    }
    if (out) readResult(conn, g.r, out, quotedNames);
    const char* affected = PQcmdTuples(g.r);
    return affected && *affected && status == PGRES_COMMAND_OK ? std::atoi(affected) : 0;
}

namespace {
struct Prepared {
    TranslatedSql translated;
    QSet<QString> quotedNames;
};

Prepared translate(const QString& sql) {
    static const DialectCatalog catalog = defaultCatalog([](const std::string& name) {
        return StoredPackages::instance().isFunction(QString::fromStdString(name));
    });
    Prepared p;
    try {
        p.translated = translateOracle(sql.toStdString(), catalog, postgresDialect());
    } catch (const DialectError& e) {
        throw EDatabaseError(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        throw EDatabaseError(
            QStringLiteral("ORA-00900: invalid SQL statement: %1").arg(QString::fromUtf8(e.what())));
    }
    if (p.translated.kind == TranslatedSql::Kind::Block)
        throw EDatabaseError(QStringLiteral("Anonymous blocks run through the session"));
    // Row locks are the server's own: the clause goes back on.
    if (p.translated.forUpdate) p.translated.sql += " FOR UPDATE";
    if (sql.contains(QLatin1Char('"')))
        for (const auto& t : lexOracle(sql.toStdString()))
            if (t.kind == TokenKind::QuotedIdent && t.text.size() >= 2)
                p.quotedNames.insert(QString::fromStdString(t.text.substr(1, t.text.size() - 2)));
    return p;
}

} // namespace

std::vector<QVariant> PostgresConnection::boundValues(const TranslatedSql& t, const Binds& binds) {
    std::vector<QVariant> values;
    values.reserve(t.params.size());
    for (size_t i = 0; i < t.params.size(); ++i) {
        const QVariant* v = binds.find(QString::fromStdString(t.params[i]));
        values.push_back(v ? *v : QVariant());
        // NUMERIC would refuse "10,5": only such a text beside a column asks what the column is.
        if (!v || v->typeId() != QMetaType::QString || i >= t.paramColumns.size() ||
            t.paramColumns[i].empty())
            continue;
        const QByteArray text = v->toString().toUtf8();
        double d = 0;
        if (text.contains(',') &&
            readBoundNumber(std::string_view(text.constData(), size_t(text.size())), d) &&
            isNumberColumn(t.paramTables[i], t.paramColumns[i]))
            values.back() = d;
    }
    return values;
}

bool PostgresConnection::isNumberColumn(const std::string& table, const std::string& column) {
    if (table.empty()) return false;
    const QString key = QString::fromStdString(table + ' ' + column);
    auto it = m_numberColumns.find(key);
    if (it == m_numberColumns.end()) {
        const QByteArray t = QByteArray::fromStdString(table), c = QByteArray::fromStdString(column);
        const char* args[] = {t.constData(), c.constData()};
        ResultGuard r{
            PQexecParams(m_conn,
                         "SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = "
                         "to_regclass($1) AND attname = lower($2) AND NOT attisdropped",
                         2, nullptr, args, nullptr, nullptr, 0)};
        bool number = false;
        if (PQresultStatus(r.r) == PGRES_TUPLES_OK && PQntuples(r.r) == 1) {
            const QByteArray type(PQgetvalue(r.r, 0, 0));
            number = type.startsWith("numeric") || type == "integer" || type == "bigint" ||
                     type == "smallint" || type == "double precision" || type == "real";
        }
        it = m_numberColumns.insert(key, number);
    }
    return it.value();
}

namespace {
// Whether the text names a stored function as computeStoredCalls() finds them: a dotted name (blanks and
// comments allowed around the dots) or SYS_CONTEXT that the registry knows.
bool namesStoredFunction(const std::string& text) {
    const auto& packages = StoredPackages::instance();
    const auto tokens = lexOracle(text);
    const auto next = [&](size_t k) {
        while (k < tokens.size() &&
               (tokens[k].kind == TokenKind::Space || tokens[k].kind == TokenKind::Comment))
            ++k;
        return k;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word || (i > 0 && tokens[i - 1].kind == TokenKind::Dot)) continue;
        std::string name = tokens[i].text;
        for (size_t k = next(i + 1); k < tokens.size() && tokens[k].kind == TokenKind::Dot;) {
            const size_t w = next(k + 1);
            if (w >= tokens.size() || tokens[w].kind != TokenKind::Word) break;
            name += "." + tokens[w].text;
            k = next(w + 1);
        }
        const QString upper = QString::fromStdString(name).toUpper();
        if ((upper.contains(QLatin1Char('.')) || upper == u"SYS_CONTEXT") && packages.isFunction(upper))
            return true;
    }
    return false;
}
} // namespace

struct PostgresConnection::Translation {
    Prepared p;               // empty where stored functions are called: those are translated per run
    bool storedCalls = false; // names a stored function (computed on the session before it runs)
    bool autonomous = false;  // writes an autonomous table
};

std::shared_ptr<const PostgresConnection::Translation> PostgresConnection::translation(const QString& sql) {
    const size_t functions = StoredPackages::instance().functionNameCount();
    if (functions != m_translatedWith) {
        m_translations.clear();
        m_translatedWith = functions;
    }
    if (const auto it = m_translations.constFind(sql); it != m_translations.constEnd()) return *it;
    auto t = std::make_shared<Translation>();
    t->storedCalls = namesStoredFunction(sql.toStdString());
    if (!t->storedCalls) t->p = translate(sql);
    t->autonomous = writesAutonomous(sql);
    if (m_translations.size() >= 500) m_translations.clear();
    m_translations.insert(sql, t);
    return t;
}

// Stored functions are C++ (StoredPackages), out of the server's reach: a call whose arguments are
// literals or parameters is computed here, on the session, and goes to the server as one more bound value.
// A call over columns becomes ORA_CHAMADA_TEXTO|NUMERO(id, ORA_ARG(a), ...), answered per row from the
// values the session computed (runRowCalls); its result type is what the function gives for NULL
// arguments (text when that is NULL, or a number for the names in `numeric`).
QString PostgresConnection::computeStoredCalls(const QString& sql, Binds& binds,
                                               std::vector<RowCall>* rowCalls, const QSet<QString>& numeric) {
    if (!m_session) return sql;
    const auto& packages = StoredPackages::instance();
    const std::string text = sql.toStdString();
    const auto tokens = lexOracle(text);
    const auto next = [&](size_t k) {
        while (k < tokens.size() &&
               (tokens[k].kind == TokenKind::Space || tokens[k].kind == TokenKind::Comment))
            ++k;
        return k;
    };
    const auto end = [&](size_t k) { return k + 1 < tokens.size() ? tokens[k + 1].pos : text.size(); };
    std::string out;
    size_t copied = 0;
    int computed = 0;
    int depth = 0;
    std::vector<int> openCalls; // the depth inside each rewritten call still open
    for (size_t i = 0; i < tokens.size(); ++i) {
        const TokenKind kind = tokens[i].kind;
        if (kind == TokenKind::LParen) ++depth;
        if ((kind == TokenKind::RParen || kind == TokenKind::Comma) && !openCalls.empty() &&
            openCalls.back() == depth) {
            out += text.substr(copied, tokens[i].pos - copied) +
                   (kind == TokenKind::Comma ? "), ORA_ARG(" : "))");
            copied = end(i);
            if (kind == TokenKind::RParen) openCalls.pop_back();
        }
        if (kind == TokenKind::RParen) --depth;
        if (kind != TokenKind::Word || (i > 0 && tokens[i - 1].kind == TokenKind::Dot)) continue;
        // The dotted name, then its arguments when a parenthesis follows.
        std::string name = tokens[i].text;
        size_t last = i;
        for (size_t k = next(i + 1); k < tokens.size() && tokens[k].kind == TokenKind::Dot;) {
            const size_t w = next(k + 1);
            if (w >= tokens.size() || tokens[w].kind != TokenKind::Word) break;
            name += "." + tokens[w].text;
            last = w;
            k = next(w + 1);
        }
        const QString upper = QString::fromStdString(name).toUpper();
        if (!upper.contains(QLatin1Char('.')) && upper != u"SYS_CONTEXT") continue;
        if (!packages.isFunction(upper)) continue;
        StoredArgs args;
        bool simple = true;
        size_t close = last;
        const size_t open = next(last + 1);
        if (open < tokens.size() && tokens[open].kind == TokenKind::LParen) {
            size_t k = next(open + 1);
            if (k < tokens.size() && tokens[k].kind == TokenKind::RParen)
                close = k;
            else
                while (simple && k < tokens.size()) {
                    const Token& t = tokens[k];
                    if (t.kind == TokenKind::Param) {
                        const QVariant* v = binds.find(QString::fromStdString(t.text).toUpper());
                        // A date reaches the function as the server holds it: a day number.
                        if (v && v->typeId() == QMetaType::QDateTime)
                            args.push_back(core::DateTimeToDays(v->toDateTime()));
                        else if (v && v->typeId() == QMetaType::QDate)
                            args.push_back(core::DateTimeToDays(v->toDate().startOfDay()));
                        else
                            args.push_back(v ? *v : QVariant());
                    } else if (t.kind == TokenKind::Number)
                        args.push_back(QString::fromStdString(t.text).contains(QLatin1Char('.'))
                                           ? QVariant(QString::fromStdString(t.text).toDouble())
                                           : QVariant(QString::fromStdString(t.text).toLongLong()));
                    else if (t.kind == TokenKind::String) {
                        std::string literal;
                        if (!standardLiteral(t.text, literal) || literal.size() < 2) {
                            simple = false;
                            break;
                        }
                        QString value = QString::fromStdString(literal.substr(1, literal.size() - 2));
                        value.replace(QLatin1String("''"), QLatin1String("'"));
                        args.push_back(value.isEmpty() ? QVariant() : QVariant(value));
                    } else if (t.kind == TokenKind::Word &&
                               QString::fromStdString(t.text).toUpper() == u"NULL")
                        args.emplace_back();
                    else {
                        simple = false;
                        break;
                    }
                    const size_t sep = next(k + 1);
                    if (sep < tokens.size() && tokens[sep].kind == TokenKind::RParen) {
                        close = sep;
                        break;
                    }
                    if (sep >= tokens.size() || tokens[sep].kind != TokenKind::Comma) simple = false;
                    k = next(sep + 1);
                }
            if (close == last) simple = false;
        }
        if (!simple && rowCalls && open < tokens.size() && tokens[open].kind == TokenKind::LParen) {
            // The arguments' count: the commas at the call's own level.
            int count = 1, level = 0;
            for (size_t k = open + 1; k < tokens.size(); ++k) {
                if (tokens[k].kind == TokenKind::LParen) ++level;
                if (tokens[k].kind == TokenKind::RParen && level-- == 0) break;
                if (tokens[k].kind == TokenKind::Comma && level == 0) ++count;
            }
            const StoredRoutine* routine = packages.find(StoredPackages::Kind::Function, upper, count);
            if (!routine) continue;
            RowCall call{++m_rowCallSeq, routine, upper, false, false};
            // The type comes from a call with NULL arguments, under a transaction (or savepoint) rolled
            // back at once, so that whatever the routine writes does not stay.
            const bool inTransaction = m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE;
            plain(m_conn, QLatin1String(inTransaction ? "SAVEPOINT ora_tipo" : "BEGIN"));
            try {
                const QVariant probe = (*routine)(*m_session, StoredArgs(size_t(count)));
                call.unknownType = probe.isNull() && probe.typeId() != QMetaType::QString;
                call.numeric = call.unknownType ? numeric.contains(upper) : isNumber(probe);
            } catch (...) {
                call.unknownType = true;
                call.numeric = numeric.contains(upper);
            }
            PQclear(PQexec(m_conn, inTransaction
                                       ? "ROLLBACK TO SAVEPOINT ora_tipo; RELEASE SAVEPOINT ora_tipo"
                                       : "ROLLBACK"));
            out += text.substr(copied, tokens[i].pos - copied) +
                   (call.numeric ? "ORA_CHAMADA_NUMERO(" : "ORA_CHAMADA_TEXTO(") + std::to_string(call.id) +
                   ", ORA_ARG(";
            copied = end(open);
            rowCalls->push_back(std::move(call));
            i = open;
            openCalls.push_back(++depth);
            continue;
        }
        if (!simple) continue;
        const StoredRoutine* routine = packages.find(StoredPackages::Kind::Function, upper, int(args.size()));
        if (!routine) continue;
        const QString param = QStringLiteral("ORA_FUNCAO_%1").arg(++computed);
        const QVariant value = (*routine)(*m_session, args);
        binds.set(param, value);
        // Text goes typed, so that a concatenation takes it; numbers are typed by their binding.
        const bool textual = value.typeId() == QMetaType::QString;
        out += text.substr(copied, tokens[i].pos - copied) + (textual ? "CAST(:" : ":") +
               param.toStdString() + (textual ? " AS VARCHAR(4000))" : "");
        copied = end(close);
        i = close;
    }
    if (!computed && (!rowCalls || rowCalls->empty())) return sql;
    out += text.substr(copied);
    return QString::fromStdString(out);
}

namespace {
const char* const kRowCallTables =
    "CREATE TEMP TABLE IF NOT EXISTS ORA_CHAMADAS (CHAMADA BIGINT, ARGUMENTOS TEXT[], VALOR TEXT, "
    "PRIMARY KEY (CHAMADA, ARGUMENTOS)); CREATE TEMP TABLE IF NOT EXISTS ORA_PENDENTES (CHAMADA BIGINT, "
    "ARGUMENTOS TEXT[], PRIMARY KEY (CHAMADA, ARGUMENTOS))";

// ORA_ARG's text: "n" and a number (dates are day numbers), "t" and a text.
QVariant fromArgument(const QVariant& v) {
    if (v.isNull()) return {};
    const QString s = v.toString();
    if (s.startsWith(QLatin1Char('n'))) {
        bool ok = false;
        const qlonglong i = s.mid(1).toLongLong(&ok);
        return ok ? QVariant(i) : QVariant(s.mid(1).toDouble());
    }
    return s.size() > 1 ? QVariant(s.mid(1)) : QVariant();
}

// A computed value as ORA_CHAMADAS keeps it.
QVariant asStored(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return QString::number(core::DateTimeToDays(v.toDateTime()), 'g', 17);
    case QMetaType::QDate:
        return QString::number(core::DateTimeToDays(v.toDate().startOfDay()), 'g', 17);
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return QString::number(v.toBool() ? 1 : 0);
    default:
        return v.toString();
    }
}
} // namespace

bool PostgresConnection::isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return true;
    default:
        return false;
    }
}

// The argument lists the statement's rows asked the calls for: one row per argument, grouped by call and
// list.
ResultSet PostgresConnection::pendingCalls(pg_conn* conn, const std::vector<RowCall>& calls) {
    ResultSet pending;
    run(conn,
        "SELECT P.CHAMADA, P.ARGUMENTOS::TEXT, A.V FROM pg_temp.ORA_PENDENTES P LEFT JOIN LATERAL "
        "unnest(P.ARGUMENTOS) WITH ORDINALITY A(V, I) ON TRUE WHERE P.CHAMADA BETWEEN $1 AND $2 "
        "ORDER BY 1, 2, A.I",
        {calls.front().id, calls.back().id}, &pending, {});
    return pending;
}

// Each (call, arguments) computed once by its routine on the session, kept in ORA_CHAMADAS.
void PostgresConnection::answerCalls(pg_conn* conn, const std::vector<RowCall>& calls,
                                     const ResultSet& pending, int round) {
    QHash<qint64, const RowCall*> byId;
    for (const auto& c : calls)
        byId.insert(c.id, &c);
    if (round == 4)
        throw EDatabaseError(QStringLiteral("ORA-00904: %1: as chamadas da função armazenada não se "
                                            "resolveram em %2 leituras")
                                 .arg(byId.value(pending.rows[0][0].toLongLong())->name)
                                 .arg(round + 1));
    for (size_t r = 0; r < pending.rows.size();) {
        const qint64 id = pending.rows[r][0].toLongLong();
        const QString key = pending.rows[r][1].toString();
        StoredArgs args;
        for (; r < pending.rows.size() && pending.rows[r][0].toLongLong() == id &&
               pending.rows[r][1].toString() == key;
             ++r)
            args.push_back(fromArgument(pending.rows[r][2]));
        const QVariant value = asStored((*byId.value(id)->routine)(*m_session, args));
        run(conn, "INSERT INTO pg_temp.ORA_CHAMADAS VALUES ($1, $2::TEXT[], $3) ON CONFLICT DO NOTHING",
            {id, key, value}, nullptr, {});
    }
}

// A statement with calls over columns runs once to learn which arguments its rows give (each call answers
// NULL and notes them in ORA_PENDENTES), the session computes those, and it runs again answered from
// ORA_CHAMADAS; a call whose arguments come from another call takes one more round. A write, and any
// statement inside a transaction, runs under a savepoint so that the learning run leaves nothing behind.
int PostgresConnection::runRowCalls(pg_conn* conn, const std::string& sql,
                                    const std::vector<QVariant>& values, ResultSet* out,
                                    const QSet<QString>& quotedNames, const std::vector<RowCall>& calls,
                                    bool writes) {
    plain(conn, QString::fromLatin1(kRowCallTables));
    const qint64 first = calls.front().id, last = calls.back().id;
    const bool began = writes && PQtransactionStatus(conn) == PQTRANS_IDLE;
    if (began) plain(conn, QStringLiteral("BEGIN"));
    const bool guarded = PQtransactionStatus(conn) != PQTRANS_IDLE;
    const auto cleanUp = [&] {
        run(conn, "DELETE FROM pg_temp.ORA_CHAMADAS WHERE CHAMADA BETWEEN $1 AND $2", {first, last}, nullptr,
            {});
    };
    try {
        for (int round = 0;; ++round) {
            if (guarded) plain(conn, QStringLiteral("SAVEPOINT ora_chamadas"));
            ResultSet rows;
            const int affected = run(conn, sql, values, out ? &rows : nullptr, quotedNames);
            const ResultSet pending = pendingCalls(conn, calls);
            if (pending.rows.empty()) {
                if (guarded) plain(conn, QStringLiteral("RELEASE SAVEPOINT ora_chamadas"));
                cleanUp();
                if (began) plain(conn, QStringLiteral("COMMIT"));
                if (out) *out = std::move(rows);
                return affected;
            }
            if (guarded)
                plain(conn,
                      QStringLiteral("ROLLBACK TO SAVEPOINT ora_chamadas; RELEASE SAVEPOINT ora_chamadas"));
            else
                run(conn, "DELETE FROM pg_temp.ORA_PENDENTES WHERE CHAMADA BETWEEN $1 AND $2", {first, last},
                    nullptr, {});
            answerCalls(conn, calls, pending, round);
        }
    } catch (...) {
        if (began)
            PQclear(PQexec(conn, "ROLLBACK"));
        else if (guarded && PQtransactionStatus(conn) == PQTRANS_INERROR)
            PQclear(PQexec(conn, "ROLLBACK TO SAVEPOINT ora_chamadas; RELEASE SAVEPOINT ora_chamadas"));
        // The values computed so far go too, but never at the cost of the error being reported.
        if (PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) != PQTRANS_INERROR) try {
                cleanUp();
            } catch (...) {
            }
        throw;
    }
}

// A session's test clock answers SYSDATE on the server too (ORA_SYSDATE reads torqa.agora).
void PostgresConnection::sendClock(pg_conn* conn) {
    const bool clock = m_session && m_session->hasClock();
    if (!clock && !m_clockSent) return;
    QString days;
    if (clock) {
        const QDateTime now = m_session->now();
        days = QString::number(core::DayNumber(now.date(), now.time().msecsSinceStartOfDay()), 'g', 17);
    }
    run(conn, "SELECT set_config('torqa.agora', $1, false)", {days}, nullptr, {});
    m_clockSent = clock;
}

int PostgresConnection::execute(const QString& sql, const Binds& given, ResultSet* out) {
    settleCursor();
    const auto t = translation(sql);
    if (!t->storedCalls || !m_session) {
        Prepared own;
        const Prepared* p = &t->p;
        if (t->storedCalls) {
            own = translate(sql);
            p = &own;
        }
        if (p->translated.kind == TranslatedSql::Kind::NoOp) return 0;
        reconnectIfLost();
        pg_conn* conn = t->autonomous ? autonomousConnection() : m_conn;
        sendClock(conn);
        return run(conn, p->translated.sql, boundValues(p->translated, given), out, p->quotedNames);
    }
    Binds binds = given;
    std::vector<RowCall> calls;
    Prepared p = translate(computeStoredCalls(sql, binds, &calls, {}));
    if (p.translated.kind == TranslatedSql::Kind::NoOp) return 0;
    reconnectIfLost();
    pg_conn* conn = writesAutonomous(sql) ? autonomousConnection() : m_conn;
    sendClock(conn);
    if (calls.empty())
        return run(conn, p.translated.sql, boundValues(p.translated, binds), out, p.quotedNames);
    try {
        return runRowCalls(conn, p.translated.sql, boundValues(p.translated, binds), out, p.quotedNames,
                           calls, !p.translated.readOnly);
    } catch (const EDatabaseError& e) {
        // A call whose type NULL arguments did not tell, taken as text where a number was wanted: once more
        // with those as numbers.
        QSet<QString> numeric;
        for (const auto& c : calls)
            if (c.unknownType) numeric.insert(c.name);
        const QString m = e.Message();
        if (numeric.isEmpty() ||
            !(m.contains(QLatin1String("does not exist")) || m.contains(QLatin1String("cannot be matched")) ||
              m.contains(QLatin1String("is of type"))))
            throw;
        binds = given;
        calls.clear();
        p = translate(computeStoredCalls(sql, binds, &calls, numeric));
        return runRowCalls(conn, p.translated.sql, boundValues(p.translated, binds), out, p.quotedNames,
                           calls, !p.translated.readOnly);
    }
}

// Inside a transaction the runs go as one pipeline per few hundred, each a named statement parsed once,
// with one sync: the first failure stops the rest, as the transaction is then lost anyway. Outside one,
// or where a run needs the session between runs (stored functions, the autonomous log), one at a time.
std::vector<int> PostgresConnection::executeBatch(const QString& sql, const std::vector<Binds>& runs) {
    settleCursor();
    const auto t = translation(sql);
    if (runs.size() < 2 || t->storedCalls || t->autonomous || !inTransaction() ||
        PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
        return Connection::executeBatch(sql, runs);
    const Prepared& p = t->p;
    std::vector<int> affected(runs.size(), 0);
    if (p.translated.kind == TranslatedSql::Kind::NoOp) return affected;
    sendClock(m_conn);
    constexpr size_t kPerSync = 1000;
    for (size_t from = 0; from < runs.size(); from += kPerSync) {
        const size_t to = std::min(runs.size(), from + kPerSync);
        struct Sent {
            size_t run;          // the run a result belongs to
            QByteArray prepared; // a parse's key, empty for an execution
            QByteArray name;
        };
        std::vector<Sent> sent;
        std::vector<std::vector<QVariant>> values(to - from);
        QHash<QByteArray, QByteArray> parsing; // parsed in this pipeline, not yet confirmed
        if (!PQenterPipelineMode(m_conn)) fail(m_conn, nullptr);
        bool sending = true;
        for (size_t r = from; r < to && sending; ++r) {
            values[r - from] = boundValues(p.translated, runs[r]);
            std::vector<bool> inlined;
            const std::string text = inlineNulls(p.translated.sql, values[r - from], inlined);
            const ParamArrays a(values[r - from], inlined);
            const QByteArray key = statementKey(text, a.count(), a.types.data());
            QByteArray name = m_statements.value(key, parsing.value(key));
            if (name.isEmpty() && m_statements.size() + parsing.size() < kMaxStatements) {
                name = "torqa_" + QByteArray::number(++m_statementSeq);
                sending = PQsendPrepare(m_conn, name.constData(), text.c_str(), a.count(), a.types.data());
                sent.push_back({r, key, name});
                parsing.insert(key, name);
            }
            sending =
                sending &&
                (name.isEmpty() ? PQsendQueryParams(m_conn, text.c_str(), a.count(), a.types.data(),
                                                    a.data.data(), a.lengths.data(), a.formats.data(), 0)
                                : PQsendQueryPrepared(m_conn, name.constData(), a.count(), a.data.data(),
                                                      a.lengths.data(), a.formats.data(), 0));
            sent.push_back({r, {}, {}});
        }
        PQpipelineSync(m_conn);
        std::vector<PGresult*> results = pipelineResults(m_conn, sent.size());
        PGresult* error = nullptr;
        size_t errorRun = 0;
        for (size_t i = 0; i < results.size(); ++i) {
            PGresult* r = results[i];
            const auto status = PQresultStatus(r);
            if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                if (!sent[i].prepared.isEmpty())
                    m_statements.insert(sent[i].prepared, sent[i].name);
                else if (const char* n = PQcmdTuples(r); n && *n)
                    affected[sent[i].run] = std::atoi(n);
            } else if (status != PGRES_PIPELINE_ABORTED && !error) {
                error = r;
                errorRun = sent[i].run;
                continue;
            }
            PQclear(r);
        }
        if (error || results.size() != sent.size() || !sending) {
            ResultGuard g{error};
            const char* state = error ? PQresultErrorField(error, PG_DIAG_SQLSTATE) : nullptr;
            if (state && std::strcmp(state, "22001") == 0)
                if (const QString m =
                        tooLargeMessage(p.translated.sql, values[errorRun - from], errorText(error, m_conn));
                    !m.isEmpty())
                    throw EDatabaseError(m);
            fail(m_conn, error, p.translated.sql);
        }
    }
    return affected;
}

// A query's rows read as asked for, one result per row (libpq's single-row mode). The query holds the
// connection until its last row is read or the connection is about to run something else (settle).
class PostgresConnection::RowCursor : public Cursor {
public:
    RowCursor(PostgresConnection& connection, std::vector<ColumnInfo> columns, std::string sql,
              PGresult* first)
        : m_connection(&connection), m_sql(std::move(sql)), m_first(first) {
        m_columns = std::move(columns);
        m_connection->m_cursor = this;
    }
    // The rows nobody will read are let go as they come (the connection is free only after the last).
    ~RowCursor() override {
        if (!m_connection) return;
        if (m_first) PQclear(m_first);
        while (PGresult* r = PQgetResult(m_connection->m_conn))
            PQclear(r);
        done();
    }

    bool fetch(size_t count, std::vector<std::vector<QVariant>>& rows) override {
        for (; count > 0 && m_next < m_read.size(); --count)
            rows.push_back(std::move(m_read[m_next++]));
        if (m_next == m_read.size()) {
            m_read.clear();
            m_next = 0;
            if (m_error) {
                const EDatabaseError e = *m_error;
                m_error.reset();
                throw e;
            }
        }
        if (count > 0 && m_connection) read(count, rows);
        return m_connection || m_next < m_read.size() || m_error;
    }

    void settle() {
        if (!m_connection) return;
        try {
            read(std::numeric_limits<size_t>::max(), m_read);
        } catch (const EDatabaseError& e) {
            m_error = e; // told to whoever reads the rows, not to the statement that comes next
        }
    }

private:
    void read(size_t count, std::vector<std::vector<QVariant>>& rows) {
        pg_conn* conn = m_connection->m_conn;
        while (count > 0) {
            PGresult* r = m_first ? m_first : PQgetResult(conn);
            m_first = nullptr;
            if (!r) {
                done();
                return;
            }
            const auto status = PQresultStatus(r);
            if (status == PGRES_SINGLE_TUPLE) {
                const int ncol = PQnfields(r);
                std::vector<QVariant> row;
                row.reserve(size_t(ncol));
                for (int c = 0; c < ncol; ++c)
                    row.push_back(PQgetisnull(r, 0, c)
                                      ? QVariant()
                                      : fromText(PQftype(r, c), PQgetvalue(r, 0, c), PQgetlength(r, 0, c)));
                rows.push_back(std::move(row));
                --count;
            } else if (status != PGRES_TUPLES_OK) {
                ResultGuard g{r};
                while (PGresult* more = PQgetResult(conn))
                    PQclear(more);
                PostgresConnection* connection = m_connection;
                done();
                connection->fail(conn, r, m_sql);
            }
            PQclear(r);
        }
    }

    void done() {
        if (m_connection && m_connection->m_cursor == this) m_connection->m_cursor = nullptr;
        m_connection = nullptr;
    }

    friend class PostgresConnection;
    PostgresConnection* m_connection; // null once every row is read
    std::string m_sql;
    PGresult* m_first;                         // the first result, read at open
    std::vector<std::vector<QVariant>> m_read; // read by settle(), not handed out yet
    size_t m_next = 0;
    std::optional<EDatabaseError> m_error;
};

void PostgresConnection::settleCursor() {
    if (m_cursor) m_cursor->settle();
}

void PostgresConnection::releaseCursor() {
    if (!m_cursor) return;
    m_cursor->settle();
    m_cursor = nullptr;
}

// A plain read runs as a named statement whose columns were described once, its rows read in single-row
// mode; anything else (stored functions, row locks, the autonomous log) reads its rows at once.
std::unique_ptr<Cursor> PostgresConnection::openCursor(const QString& sql, const Binds& binds) {
    settleCursor();
    const auto t = translation(sql);
    const TranslatedSql& tr = t->p.translated;
    if (t->storedCalls || t->autonomous || tr.kind != TranslatedSql::Kind::Statement || !tr.readOnly ||
        tr.forUpdate)
        return Connection::openCursor(sql, binds);
    reconnectIfLost();
    sendClock(m_conn);
    const std::vector<QVariant> values = boundValues(tr, binds);
    std::vector<bool> inlined;
    const std::string text = inlineNulls(tr.sql, values, inlined);
    const ParamArrays a(values, inlined);
    const QByteArray key = statementKey(text, a.count(), a.types.data());
    const bool inTransaction = PQtransactionStatus(m_conn) != PQTRANS_IDLE;
    for (int attempt = 0;; ++attempt) {
        QByteArray name = m_statements.value(key);
        if (name.isEmpty()) {
            if (m_statements.size() >= kMaxStatements) return Connection::openCursor(sql, binds);
            name = "torqa_" + QByteArray::number(++m_statementSeq);
            ResultGuard g{PQprepare(m_conn, name.constData(), text.c_str(), a.count(), a.types.data())};
            // A statement the server refuses is run as any other, to fail as any other.
            if (PQresultStatus(g.r) != PGRES_COMMAND_OK) return Connection::openCursor(sql, binds);
            m_statements.insert(key, name);
            m_described.remove(key);
        }
        auto described = m_described.constFind(key);
        if (described == m_described.constEnd()) {
            ResultGuard g{PQdescribePrepared(m_conn, name.constData())};
            if (PQresultStatus(g.r) != PGRES_COMMAND_OK) return Connection::openCursor(sql, binds);
            if (m_described.size() >= kMaxStatements) m_described.clear();
            described = m_described.insert(key, describeColumns(m_conn, g.r, t->p.quotedNames));
        }
        if (!PQsendQueryPrepared(m_conn, name.constData(), a.count(), a.data.data(), a.lengths.data(),
                                 a.formats.data(), 0))
            fail(m_conn, nullptr, tr.sql);
        PQsetSingleRowMode(m_conn);
        PGresult* first = PQgetResult(m_conn);
        const auto status = PQresultStatus(first);
        if (!first) fail(m_conn, nullptr, tr.sql);
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            m_cursorInTransaction = inTransaction;
            return std::make_unique<RowCursor>(*this, *described, tr.sql, first);
        }
        ResultGuard g{first};
        while (PGresult* more = PQgetResult(m_conn))
            PQclear(more);
        const char* state = PQresultErrorField(first, PG_DIAG_SQLSTATE);
        // A statement the server no longer has, or whose tables changed their columns: parsed again.
        if (attempt == 0 && !inTransaction && state &&
            (std::strcmp(state, "26000") == 0 || std::strcmp(state, "0A000") == 0)) {
            m_statements.remove(key);
            m_described.remove(key);
            continue;
        }
        fail(m_conn, first, tr.sql);
    }
}

// Whether the text names a stored function (a dotted name the registry knows, or SYS_CONTEXT).
bool PostgresConnection::callsStored(const QString& sql) const {
    const auto& packages = StoredPackages::instance();
    const auto tokens = lexOracle(sql.toStdString());
    std::string name;
    bool chained = false;
    for (size_t i = 0; i <= tokens.size(); ++i) {
        const bool word = i < tokens.size() && tokens[i].kind == TokenKind::Word;
        const bool dot = i < tokens.size() && tokens[i].kind == TokenKind::Dot;
        if (word && (name.empty() || chained)) {
            name += (name.empty() ? "" : ".") + tokens[i].text;
            chained = false;
        } else if (dot && !name.empty() && !chained) {
            chained = true;
        } else {
            if (!name.empty()) {
                const QString upper = QString::fromStdString(name).toUpper();
                if ((upper.contains(QLatin1Char('.')) || upper == u"SYS_CONTEXT") &&
                    packages.isFunction(upper))
                    return true;
            }
            name = word ? tokens[i].text : std::string();
            chained = false;
        }
    }
    return false;
}

// Read-only by the server: in a transaction of its own, or under a savepoint of the open one. Stored
// functions are computed inside it (a routine's own writes are refused there), calls over columns by the
// same rounds as execute()'s, in the temporary tables a read-only transaction may still write.
void PostgresConnection::executeReadOnly(const QString& sql, const Binds& given, ResultSet* out,
                                         const ReadOnlyLimits& limits) {
    settleCursor();
    if (translate(sql).translated.kind == TranslatedSql::Kind::NoOp) return;
    const bool stored = m_session && callsStored(sql);
    if (stored)
        plain(m_conn, QString::fromLatin1(kRowCallTables) + // no CREATE inside a read-only transaction
                          QStringLiteral("; GRANT ALL ON pg_temp.ORA_CHAMADAS, pg_temp.ORA_PENDENTES TO "
                                         "TORQA_USUARIO"));
    sendClock(m_conn);
    const bool nested = inTransaction();
    // The criterion runs with the accounts' rights alone, whatever role the connection signed in as (the
    // set-up's owner, for one): no server function of a wider role is within its reach.
    plain(m_conn,
          nested ? QStringLiteral("SAVEPOINT torqa_somente_leitura; SET LOCAL transaction_read_only = on; "
                                  "SET LOCAL ROLE TORQA_USUARIO")
                 : QStringLiteral("BEGIN READ ONLY; SET LOCAL ROLE TORQA_USUARIO"));
    const auto finish = [&] {
        if (PQstatus(m_conn) != CONNECTION_OK) return;
        PQclear(PQexec(m_conn, nested ? "ROLLBACK TO SAVEPOINT torqa_somente_leitura; RELEASE SAVEPOINT "
                                        "torqa_somente_leitura"
                                      : "ROLLBACK"));
    };
    Binds binds = given;
    std::vector<RowCall> calls;
    Prepared p;
    try {
        plain(m_conn, QStringLiteral("SET LOCAL statement_timeout = %1").arg(limits.timeLimitMs));
        p = translate(stored ? computeStoredCalls(sql, binds, &calls, {}) : sql);
    } catch (...) {
        finish();
        throw;
    }
    const std::vector<QVariant> values = boundValues(p.translated, binds);
    std::vector<bool> inlined;
    const std::string text = inlineNulls(p.translated.sql, values, inlined);
    const ParamArrays a(values, inlined);
    for (int round = 0;; ++round) {
        // Sent without waiting, so that a cancel from the screen reaches the server while it runs.
        if (!PQsendQueryParams(m_conn, text.c_str(), a.count(), a.types.data(), a.data.data(),
                               a.lengths.data(), a.formats.data(), 0)) {
            finish();
            fail(m_conn, nullptr);
        }
        bool cancelledByUser = false;
        while (PQisBusy(m_conn)) {
            pollfd fd{PQsocket(m_conn), POLLIN, 0};
            ::poll(&fd, 1, 50);
            if (!PQconsumeInput(m_conn)) break;
            if (!cancelledByUser && limits.cancelled && limits.cancelled()) {
                cancelledByUser = true;
                if (PGcancel* c = PQgetCancel(m_conn)) {
                    char err[256];
                    PQcancel(c, err, sizeof err);
                    PQfreeCancel(c);
                }
            }
        }
        PGresult* result = nullptr;
        PGresult* last = nullptr;
        while ((result = PQgetResult(m_conn)) != nullptr) {
            if (last) PQclear(last);
            last = result;
        }
        ResultGuard g{last};
        const auto status = PQresultStatus(g.r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const char* s = g.r ? PQresultErrorField(g.r, PG_DIAG_SQLSTATE) : nullptr;
            const QString state = QString::fromLatin1(s ? s : "");
            const QString error = errorText(g.r, m_conn);
            if (state == u"57014" ||
                (state == u"42601" && error.contains(QLatin1String("multiple commands"))))
                finish();
            if (state == u"57014" && cancelledByUser)
                throw EDatabaseError(QStringLiteral("Consulta cancelada pelo usuário."));
            if (state == u"57014")
                throw EDatabaseError(
                    QStringLiteral("A consulta passou do tempo limite de %1 s e foi interrompida.")
                        .arg(QString::number(limits.timeLimitMs / 1000.0, 'f', 1)
                                 .replace(QLatin1Char('.'), QLatin1Char(','))));
            if (state == u"42601" && error.contains(QLatin1String("multiple commands")))
                throw EDatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
            try {
                fail(m_conn, g.r);
            } catch (...) {
                finish();
                throw;
            }
        }
        if (!calls.empty()) {
            ResultSet pending;
            try {
                pending = pendingCalls(m_conn, calls);
                if (!pending.rows.empty()) {
                    run(m_conn, "DELETE FROM pg_temp.ORA_PENDENTES", {}, nullptr, {});
                    answerCalls(m_conn, calls, pending, round);
                }
            } catch (...) {
                finish();
                throw;
            }
            if (!pending.rows.empty()) continue;
        }
        // The rows are read as execute() reads them.
        if (out) readResult(m_conn, g.r, out, p.quotedNames);
        finish();
        return;
    }
}

void PostgresConnection::begin() {
    reconnectIfLost();
    plain(m_conn, QStringLiteral("BEGIN"));
}

void PostgresConnection::commit() {
    settleCursor();
    ResultGuard g{PQexec(m_conn, "COMMIT")};
    if (PQresultStatus(g.r) == PGRES_COMMAND_OK) return;
    if (PQstatus(m_conn) == CONNECTION_BAD)
        throw EDatabaseError(QStringLiteral("A conexão com o servidor de banco de dados %1 foi perdida ao "
                                            "confirmar a gravação. Reconecte e confira se os dados foram "
                                            "gravados.")
                                 .arg(maskedServer(m_server)));
    if (inTransaction()) PQclear(PQexec(m_conn, "ROLLBACK"));
    fail(m_conn, g.r);
}

void PostgresConnection::rollback() {
    settleCursor();
    if (inTransaction()) PQclear(PQexec(m_conn, "ROLLBACK"));
}

bool PostgresConnection::inTransaction() const {
    if (!m_conn) return false;
    const auto s = PQtransactionStatus(m_conn);
    if (m_cursor && s == PQTRANS_ACTIVE) return m_cursorInTransaction; // a cursor's rows still coming
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PostgresConnection::savepoint(const QString& name) {
    plain(m_conn, QStringLiteral("SAVEPOINT ") + name);
}
void PostgresConnection::rollbackToSavepoint(const QString& name) {
    plain(m_conn, QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}
void PostgresConnection::releaseSavepoint(const QString& name) {
    plain(m_conn, QStringLiteral("RELEASE SAVEPOINT ") + name);
}

qint64 PostgresConnection::nextval(const QString& sequence) {
    ResultSet rs;
    run(m_conn, "SELECT nextval($1)", {sequence.toUpper()}, &rs, {});
    return rs.rows.at(0).at(0).toLongLong();
}

qint64 PostgresConnection::currval(const QString& sequence) {
    ResultSet rs;
    run(m_conn, "SELECT currval($1)", {sequence.toUpper()}, &rs, {});
    return rs.rows.at(0).at(0).toLongLong();
}

void PostgresConnection::createSequence(const QString& sequence, qint64 start) {
    static const QRegularExpression name(
        QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*)?$)"));
    if (!name.match(sequence).hasMatch())
        throw EDatabaseError(QStringLiteral("ORA-00903: invalid sequence name"));
    plain(m_conn, QStringLiteral("CREATE SEQUENCE %1 START WITH %2").arg(sequence.toUpper()).arg(start));
}

std::optional<Account> PostgresConnection::authenticate(const QString& login, const QString& password) {
    if (password.isEmpty() || login.trimmed().isEmpty()) return std::nullopt;
    bool refused = false;
    pg_conn* conn = connectAs(login, password, &refused);
    if (!conn) return std::nullopt;
    settleCursor();
    if (m_conn) PQfinish(m_conn);
    connectMain(conn);
    m_login = login;
    m_password = password;
    ResultSet rs;
    run(m_conn, "SELECT ORA_UID(), ORA_EMPLOYEE_ID()", {}, &rs, {});
    Account a;
    a.login = login.trimmed().toUpper();
    if (!rs.rows.empty()) {
        a.userId = rs.rows[0][0].toLongLong();
        a.employeeId = rs.rows[0][1];
    }
    return a;
}

void PostgresConnection::createAccount(const QString& login, const QString& password, qint64 userId,
                                       const QVariant& employeeId) {
    if (password.isEmpty()) throw EDatabaseError(QStringLiteral("A senha do usuário não pode ser vazia."));
    settleCursor();
    const QByteArray role = login.trimmed().toLower().toUtf8();
    // Only the verifier travels: the password is hashed here and never reaches the server's logs.
    char* verifier = PQencryptPasswordConn(m_conn, password.toUtf8().constData(), role.constData(), nullptr);
    if (!verifier) fail(m_conn, nullptr);
    char* quotedRole = PQescapeIdentifier(m_conn, role.constData(), size_t(role.size()));
    char* quotedVerifier = PQescapeLiteral(m_conn, verifier, strlen(verifier));
    const QString r = QString::fromUtf8(quotedRole), v = QString::fromUtf8(quotedVerifier);
    PQfreemem(verifier);
    PQfreemem(quotedRole);
    PQfreemem(quotedVerifier);
    // Roles belong to the whole cluster: one already there (another base's) takes the new password. Two
    // set-ups changing one role at once make the later fail with "tuple concurrently updated" (XX000):
    // it tries again.
    const QByteArray roleSql =
        QStringLiteral("DO $$ BEGIN CREATE ROLE %1 LOGIN PASSWORD %2; EXCEPTION WHEN duplicate_object "
                       "OR unique_violation THEN ALTER ROLE %1 LOGIN PASSWORD %2; END $$; "
                       "GRANT TORQA_USUARIO TO %1")
            .arg(r, v)
            .toUtf8();
    for (int attempt = 1;; ++attempt) {
        ResultGuard g{PQexec(m_conn, roleSql.constData())};
        if (PQresultStatus(g.r) == PGRES_COMMAND_OK) break;
        const char* state = PQresultErrorField(g.r, PG_DIAG_SQLSTATE);
        if (attempt == 20 || !state || std::strcmp(state, "XX000") != 0) fail(m_conn, g.r);
        ::poll(nullptr, 0, 10 * attempt);
    }
    run(m_conn,
        "INSERT INTO ORA_SYS.ACCOUNTS(USERNAME, USER_ID, ID_FUNCIONARIO, CREATED) VALUES($1, $2, $3, $4) "
        "ON CONFLICT (USERNAME) DO UPDATE SET USER_ID = EXCLUDED.USER_ID, ID_FUNCIONARIO = "
        "EXCLUDED.ID_FUNCIONARIO",
        {login.trimmed().toUpper(), userId, employeeId, QDateTime::currentDateTime()}, nullptr, {});
}

void PostgresConnection::eraseDeletedTraces() {
    // Nothing on the workstation holds the base's pages: the server's files are out of its users' reach, and
    // its autovacuum reclaims the dead rows (a VACUUM is the tables' owner's, not an account's).
}

} // namespace erp::db
