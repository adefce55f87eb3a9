/*
 * Gathers the database lookups and SQL text helpers that other code of the module can call. The
 * database functions build their own query on the alias "Data_Base", so that connection must be
 * reachable before they are called; AbreConsulta alone hands its query to the caller. VarToStr
 * supplies the text of values both for key lookups and for comparing a record's old and new
 * values. The SQL text helpers and RegistroAlterado work on a query or data set of the caller.
 * Database errors go up as exceptions except where a function catches them.
 */
#include "frame/U_Funcoes.h"

#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/db/Field.h"

using erp::db::DataSet;
using erp::db::DataSetState;
using erp::db::Field;
using erp::db::FieldType;
using erp::db::Query;

// Starts off, and GravaLogAuditoria writes nothing while it is false.
bool FlagAuditoria = false;

namespace {
// Must match the name the data module gives Database1.
const QString kAlias = QStringLiteral("Data_Base");

std::unique_ptr<Query> novaConsulta() {
    auto q = std::make_unique<Query>();
    q->DatabaseName = kAlias;
    return q;
}

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// The two lines every lookup by key runs.
void montaBusca(Query& q, const QString& tabela, const QString& campo, const QString& campoChave,
                const QString& condicaoExtra) {
    // Names go in as SQL text, since a bind can carry only a value. The key comes first, so it is
    // parameter 0 for the callers.
    q.SQL().Add(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela +
                QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1"));
    // The brackets keep an OR inside the extra condition from widening the search: key = :1 AND (A
    // OR B) still needs the key, while key = :1 AND A OR B would take any row with B.
    if (!condicaoExtra.isEmpty()) q.SQL().Add(QStringLiteral("AND (") + condicaoExtra + QStringLiteral(")"));
}
} // namespace

// Gives the text by type, with null as an empty string. RegistroAlterado compares these texts, so
// a change of format here also changes what counts as an edit.
QString VarToStr(const QVariant& valor) {
    if (isNull(valor)) return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return erp::core::FloatToStr(valor.toDouble());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return erp::core::DateToStr(valor.toDate().startOfDay());
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // Exact midnight drops the time, so such a value prints like a plain date; one second
        // later the text ends in 00:00:01.
        if (dt.time().msecsSinceStartOfDay() == 0) return erp::core::DateToStr(dt);
        return erp::core::FormatDateTime(erp::core::ShortDateFormat() + QStringLiteral(" hh:nn:ss"), dt);
    }
    default:
        return valor.toString();
    }
}

// Returns the first column of the first row found, or an invalid QVariant when there is none. The
// key is bound as text, whereas BuscaRegistroCampos binds it with its own type.
QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                         const QString& condicaoExtra, const QVariant& valorChave) {
    auto q = novaConsulta();
    montaBusca(*q, tabela, campo, campoChave, condicaoExtra);
    q->GetParams()[0].SetAsString(VarToStr(valorChave));
    q->Open();
    if (q->IsEmpty()) return {};
    return q->Fields(0)->Value();
}

// Copies the first matching row into a parameter list that the caller owns, since the query ends
// with the function. campo may list several columns. A null pointer means no row, so the caller
// must test for it.
std::unique_ptr<erp::db::Params> BuscaRegistroCampos(const QString& tabela, const QString& campo,
                                                     const QString& campoChave, const QString& condicaoExtra,
                                                     const QVariant& valorChave) {
    auto q = novaConsulta();
    montaBusca(*q, tabela, campo, campoChave, condicaoExtra);
    q->GetParams()[0].SetValue(valorChave);
    q->Open();
    if (q->IsEmpty()) return nullptr;

    auto campos = std::make_unique<erp::db::Params>();
    std::vector<QString> nomes;
    for (int i = 0; i < q->FieldCount(); ++i)
        nomes.push_back(q->Fields(i)->FieldName());
    campos->Rebuild(nomes);
    for (int i = 0; i < q->FieldCount(); ++i) {
        const Field* f = q->Fields(i);
        erp::db::Param& p = campos->ParamByName(f->FieldName());
        p.DataType = f->DataType();
        // Values are kept as text even though DataType tells the column's own type, and a null
        // becomes an empty string, so the caller cannot tell the two apart.
        p.SetValue(f->IsNull() ? QVariant(QStringLiteral("")) : QVariant(f->AsString()));
    }
    return campos;
}

QVariant LeConfiguracao(const QString& coluna) {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TORQA.CONFIG_TORQA"));
    q->Open();
    if (q->IsEmpty()) return {};
    return q->FieldByName(coluna)->Value();
}

QVariant RetornaEmpresaAtual() {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("select TORQA.PKG_TORQA.Get_Empresa EMPRESA from dual"));
    q->Open();
    return q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
}

// Zero or a negative code stands for all companies and needs no query; a code without a row gives
// an empty string.
QString RetornaNomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");
    auto q = novaConsulta();
    q->SQL().Add(
        QStringLiteral("select RAZAO_SOCIAL NOME from TORQA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(codigoEmpresa);
    q->Open();
    if (q->IsEmpty()) return {};
    return q->FieldByName(QStringLiteral("NOME"))->AsString().toUpper();
}

// A missing row, an empty column, bytes that are no readable image and any exception all end in a
// null QImage, so callers test isNull and need no handler.
QImage RetornaLogotipoEmpresa() {
    try {
        auto q = novaConsulta();
        q->SQL().Add(QStringLiteral("SELECT LOGOTIPO FROM TORQA_FIS.EMPRESA"));
        q->SQL().Add(QStringLiteral(" WHERE CODIGO_EMPRESA = TORQA.PKG_TORQA.GET_EMPRESA"));
        q->Open();
        if (q->IsEmpty()) return {};
        const QByteArray bytes = q->FieldByName(QStringLiteral("LOGOTIPO"))->AsBytes();
        if (bytes.isEmpty()) return {};
        return QImage::fromData(bytes);
    } catch (...) {
        // A report without its logo is still a report.
        return {};
    }
}

QString RetornaUsuarioBanco() {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("SELECT USER FROM DUAL"));
    q->Open();
    return q->FieldByName(QStringLiteral("USER"))->AsString();
}

int RetornaCodigoUsuarioBanco() {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("SELECT UID CODIGO_USER FROM DUAL"));
    q->Open();
    return q->FieldByName(QStringLiteral("CODIGO_USER"))->AsInteger();
}

QDateTime RetornaDataHoraServidor() {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("SELECT SYSDATE Data FROM DUAL"));
    q->DeclareFieldType(QStringLiteral("Data"), FieldType::DateTime);
    q->Open();
    return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

// Each call uses up a number, even if the caller later rolls back. The double holds whole numbers
// exactly up to 2^53.
double ProximoValorSequencia(const QString& nomeSequencia) {
    const QString nome = nomeSequencia.trimmed();
    try {
        auto q = novaConsulta();
        q->SQL().Add(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (...) {
        throw std::runtime_error(
            (QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!")).toStdString());
    }
}

int EntidadeAtiva(double idEntidade) {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("SELECT ATIVA FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
    q->Open();
    if (q->IsEmpty()) return 0;
    return q->FieldByName(QStringLiteral("ATIVA"))->AsInteger();
}

// True unless the entity's ignore flag is set: id 25 with flag 1 gives false, with flag 0 true. Id
// 0 gives true whatever the flag, and so does an id without a row.
bool EntidadeConsultaSefaz(double idEntidade) {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral(
        "SELECT IGNORAR_CONSULTA_SEFAZ FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
    q->Open();
    if (q->IsEmpty()) return true;
    return !(q->FieldByName(QStringLiteral("IGNORAR_CONSULTA_SEFAZ"))->AsInteger() != 0 && idEntidade != 0);
}

// Needs three things in turn: a parameter row for the company, the value 1 in the column that
// belongs to contexto, and a true from EntidadeConsultaSefaz. With "PEDIDO",
// CONSULTAR_SEFAZ_PEDIDO at 1 and an entity whose flag is 0, the answer is true. contexto is
// matched with case, and an unknown one gives false.
bool DeveConsultarSefaz(const QString& contexto, double codigoEmpresa, double idEntidade) {
    // A new context needs a pair here and its column in the SELECT below, because FieldByName
    // reads it from there.
    static const std::pair<const char*, const char*> colunas[] = {
        {"ENTIDADE", "CONSULTAR_SEFAZ_CADASTRO"},
        {"PEDIDO", "CONSULTAR_SEFAZ_PEDIDO"},
        {"ROMANEIO", "CONSULTAR_SEFAZ_ROMANEIO"},
        {"EXPEDICAO", "CONSULTAR_SEFAZ_EXPEDICAO"},
        {"FATSAIDA", "CONSULTAR_SEFAZ_FAT_SAIDA"},
        {"OCORIGINACAO", "CONSULTAR_SEFAZ_OC_ORIGINACAO"},
        {"FATORIGINACAO", "CONSULTAR_SEFAZ_FAT_ORIGINACAO"},
    };
    auto q = novaConsulta();
    q->SQL().Add(
        QStringLiteral("SELECT CONSULTAR_SEFAZ_CADASTRO, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_ROMANEIO,"));
    q->SQL().Add(QStringLiteral("       CONSULTAR_SEFAZ_EXPEDICAO, CONSULTAR_SEFAZ_FAT_SAIDA,"));
    q->SQL().Add(QStringLiteral("       CONSULTAR_SEFAZ_OC_ORIGINACAO, CONSULTAR_SEFAZ_FAT_ORIGINACAO"));
    q->SQL().Add(QStringLiteral("  FROM TORQA_VEN.PARAMETROS"));
    q->SQL().Add(QStringLiteral(
        " WHERE CODIGO_EMPRESA = DECODE(NVL(:EMPRESA, 0), 0, TORQA.PKG_TORQA.Get_Empresa, :EMPRESA)"));
    // Company 0 makes the DECODE take the session's current company; any other value is used as it
    // is.
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(codigoEmpresa);
    q->Open();
    if (q->IsEmpty()) return false;
    for (const auto& [nome, coluna] : colunas) {
        if (contexto != QLatin1String(nome)) continue;
        const Field* f = q->FieldByName(QLatin1String(coluna));
        if (f->IsNull() || f->AsFloat() != 1) return false;
        return EntidadeConsultaSefaz(idEntidade);
    }
    return false;
}

// The resource name must match in full, the API name only in part, both without regard to case:
// nomeApi "fiscal" finds "API Fiscal SP". The LIKE also treats % and _ in nomeApi as wildcards. An
// API without url does not count.
bool ExisteRecursoIntegracao(const QString& nomeApi, const QString& nomeRecurso) {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("SELECT 1"));
    q->SQL().Add(QStringLiteral("  FROM torqa_mat.integracao_api ia, torqa_mat.integracao_recurso ir"));
    q->SQL().Add(QStringLiteral(" WHERE upper(ir.nome_recurso) = upper(:NomeRecurso)"));
    q->SQL().Add(QStringLiteral("   AND ir.id_integracao_api = ia.id_integracao_api"));
    q->SQL().Add(QStringLiteral("   AND upper(ia.nome) like '%' || upper(:nomeApi) || '%'"));
    q->SQL().Add(QStringLiteral("   AND ia.url is not null"));
    q->ParamByName(QStringLiteral("NomeRecurso")).SetAsString(nomeRecurso);
    q->ParamByName(QStringLiteral("nomeApi")).SetAsString(nomeApi);
    q->Open();
    return !q->IsEmpty();
}

int VerificaLiberacaoVencimento(double codigoEmpresa, double codigoFornecedor, const QString& numeroTitulo,
                                const QString& usuarioLiberado, const QDateTime& dataVencimento) {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral(
        "SELECT torqa_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,"
        " :codigo_fornecedor, :numero_titulo, :usuario_liberado, :data_vencimento) liberacao"));
    q->SQL().Add(QStringLiteral("  from torqa.dual"));
    q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    q->ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(codigoFornecedor);
    q->ParamByName(QStringLiteral("numero_titulo")).SetAsString(numeroTitulo);
    q->ParamByName(QStringLiteral("usuario_liberado")).SetAsString(usuarioLiberado);
    q->ParamByName(QStringLiteral("data_vencimento")).SetAsDateTime(dataVencimento);
    q->Open();
    return q->FieldByName(QStringLiteral("liberacao"))->AsInteger();
}

// Frees the query that consulta held and puts a new one in its place, so pointers from an earlier
// call are dead. The returned pointer still belongs to consulta and must not be deleted. If Open
// throws, consulta already holds the new query.
Query* AbreConsulta(std::unique_ptr<Query>& consulta, const QString& sql) {
    consulta = novaConsulta();
    consulta->SQL().SetText(sql);
    consulta->Open();
    return consulta.get();
}

// InsereClausulaIn only adds rows, so a chave used again keeps its former values until this has
// run.
void LimpaClausulaIn(int chave) {
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("DELETE TORQA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q->ParamByName(QStringLiteral("Chave")).SetAsInteger(chave);
    q->ExecSQL();
}

// Writes one row per call and lets the value's type choose the column: the integer 42 goes to
// NUMERO as 42.0, the text "42" to CARACTER.
void InsereClausulaIn(int chave, const QVariant& valor) {
    QString coluna;
    // The server reads the text of the value with the session's formats; this stand-in's server has
    // no such reading, so the value goes with its own type and lands the same.
    QVariant dado;
    // A null goes to the default branch and throws; by its type alone, a null integer would be
    // written as 0.
    switch (isNull(valor) ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: // the dataset layer's integers
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        coluna = QStringLiteral("NUMERO ) ");
        dado = valor.toDouble();
        break;
    case QMetaType::QDate:
        coluna = QStringLiteral("DATA )");
        dado = valor.toDate().startOfDay();
        break;
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        dado = valor.toDateTime();
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER ) ");
        dado = valor.toString();
        break;
    default:
        throw std::runtime_error("Tipo de dado inválido!");
    }
    auto q = novaConsulta();
    q->SQL().Add(QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN ( CHAVE , "));
    q->SQL().Add(coluna);
    q->SQL().Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    q->ParamByName(QStringLiteral("DADOS")).SetValue(dado);
    q->ExecSQL();
}

// Writes one audit row if three checks pass: the setting, the database user and FlagAuditoria. The
// first two run queries of their own, whose errors reach the caller; only errors inside the block
// below are swallowed.
void GravaLogAuditoria(QString& observacao, const QString& acao, const QString& form) {
    const QVariant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
    bool numero = false;
    const double valor = ativa.toDouble(&numero);
    if (isNull(ativa) || !numero || valor != 0) return;
    if (RetornaUsuarioBanco() == QLatin1String("TORQA")) return;
    if (!FlagAuditoria) return;

    auto q = novaConsulta();
    // One block whose handler swallows a failed insert or commit (the block layer takes no nested blocks).
    q->SQL().Add(QStringLiteral("BEGIN"));
    q->SQL().Add(QStringLiteral("  insert into TORQA.LOG_TORQA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"));
    q->SQL().Add(QStringLiteral("  values (USER, sysdate, :form, :action, :log);"));
    q->SQL().Add(QStringLiteral("  commit;"));
    q->SQL().Add(QStringLiteral("EXCEPTION WHEN others THEN"));
    q->SQL().Add(QStringLiteral("  null;"));
    q->SQL().Add(QStringLiteral("END;"));
    q->ParamByName(QStringLiteral("form")).SetAsString(form);
    q->ParamByName(QStringLiteral("action")).SetAsString(acao);
    q->ParamByName(QStringLiteral("log")).SetAsString(observacao);
    q->ExecSQL();
}

// Goes left to right and never looks again at text it has put in. Replacing ":" by "::" in "a:b:c"
// finds positions 1 and 3 and gives "a::b::c".
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    // An empty search text would be found again and again without moving inicio, so the loop would
    // never end.
    if (antigo.isEmpty()) return texto;
    QString resultado;
    qsizetype inicio = 0;
    for (qsizetype i = texto.indexOf(antigo); i >= 0; i = texto.indexOf(antigo, inicio)) {
        resultado += QStringView(texto).mid(inicio, i - inicio);
        resultado += novo;
        inicio = i + antigo.size();
    }
    resultado += QStringView(texto).mid(inicio);
    return resultado;
}

// Works line by line, so a text that spans a line break is not found.
void SubstituiTextoSQL(Query& query, const QString& antigo, const QString& novo) {
    for (int i = 0; i < query.SQL().Count(); ++i)
        query.SQL().Set(i, SubstituiTexto(query.SQL()[i], antigo, novo));
}

// Switches named parts of the SQL on or off by rewriting their marks. Switched off, block X is one
// long comment between its two (R) marks; switched on, its text stands live between an (I) and an
// (F) mark. Switching on turns AND C = ::P into AND C = :P, and switching off doubles the colon
// again. The whole text is searched at once, so a block may span lines.
void AtivaBlocosSQL(Query& query, const QStringList& nomes, bool ativa) {
    QString texto = query.SQL().Text();
    for (const QString& n : nomes) {
        const QString ligadoIni = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString ligadoFim = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString desligadoIni = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString desligadoFim = n + QStringLiteral("(R)*/");
        const QString& procuraIni = ativa ? desligadoIni : ligadoIni;
        const QString& procuraFim = ativa ? desligadoFim : ligadoFim;
        const QString& novoIni = ativa ? ligadoIni : desligadoIni;
        const QString& novoFim = ativa ? ligadoFim : desligadoFim;
        // Each pass rewrites one opening mark into the other form, so the search runs dry. An
        // opening mark without a closing one ends the loop and stays as it is.
        while (true) {
            const qsizetype ini = texto.indexOf(procuraIni);
            if (ini < 0) break;
            const qsizetype corpo = ini + procuraIni.size();
            const qsizetype fim = texto.indexOf(procuraFim, corpo);
            if (fim < 0) break;
            QString bloco = texto.mid(corpo, fim - corpo);
            // Inside a comment a doubled colon is a plain colon, so no parameter is read from it.
            bloco = ativa ? SubstituiTexto(bloco, QStringLiteral("::"), QStringLiteral(":"))
                          : SubstituiTexto(bloco, QStringLiteral(":"), QStringLiteral("::"));
            texto = texto.left(ini) + novoIni + bloco + novoFim + texto.mid(fim + procuraFim.size());
        }
    }
    query.SQL().SetText(texto);
}

// Tells whether the current record was edited or, if new, filled in. No data set, a closed one or
// one without current values gives false. In states other than Edit and Insert only a modified
// blob can give true.
bool RegistroAlterado(const DataSet* query) {
    if (!query || !query->Active() || !query->currentValues()) return false;
    const DataSetState estado = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        const Field* f = query->Fields(i);
        if (f->Kind() != erp::db::FieldKind::Data) continue;
        if (f->DataType() == FieldType::Blob) {
            if (f->Modified()) return true;
        } else if (estado == DataSetState::Edit) {
            // Compared as text, so a null and an empty string count as equal.
            if (VarToStr(f->NewValue()) != VarToStr(f->OldValue())) return true;
        } else if (estado == DataSetState::Insert) {
            // A new record has no earlier values to compare with, so any data field that is not
            // null counts, a preset one too.
            if (!f->IsNull()) return true;
        }
    }
    return false;
}
