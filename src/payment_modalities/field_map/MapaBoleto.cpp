/*
 * Cuts a typed boleto code into column values for the payment row, following a map of positions
 * stored in the database. `SetarCodBarraBoleto` loads the map and hands it to `CortaCodigo`, which
 * returns either an ordered list of writes or a refusal. `MontaGridCodBarra` shows the same
 * columns as editable text, and `SetaValorCampoBoleto` parses that text back into writes. Both
 * directions rely on the upper-cased column names and types from `ColunasDaModalidade`, and
 * neither touches the row itself: the caller applies the writes. The remaining functions maintain
 * the maps, above all by copying one bank's map to another.
 */
#include "payment_modalities/field_map/MapaBoleto.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <set>

#include "forms/BrowseEditRules.h"
#include "platform/db/Session.h"

namespace erp::payment_modalities {

namespace {

// The one number column whose first piece is read as cents. It is compared with upper-cased names,
// so it must stay in capitals.
const QString kValorDocumento = QStringLiteral("VALOR_DOCUMENTO");

// Accepts only 0 to 9, not the digits of other scripts that QChar::isDigit would let through. An
// empty piece is refused too.
bool SoDigitos(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// One refusal for both failures of a cut: a number piece that has other characters and a date that
// cannot be read.
RecusaCodigo CodigoIncorreto() {
    return RecusaCodigo{
        RecusaCodigo::Caixa::Erro,
        {},
        QStringLiteral("Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras "
                       "não confere!"),
        {}};
}

// "0.##" with the point: the form pieces of one number column are joined in.
QString NumeroCru(double v) {
    // The test for the point ends the loop once the decimals are gone, so zeros of the whole part
    // survive: 120 goes "120.00", "120.0", "120.", "120", and 12.5 stays "12.5".
    QString t = QString::number(v, 'f', 2);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t;
}

// With a comma, points are thousands marks: "1.234,56" gives 1234.56. Without one, the point is
// the decimal mark, so "1.234" is a little over one.
std::optional<double> LeNumero(QString texto) {
    texto = texto.trimmed();
    if (texto.contains(u',')) {
        texto.remove(u'.');
        texto.replace(u',', u'.');
    }
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (!ok || texto.contains(u'e', Qt::CaseInsensitive) || texto.contains(u'n', Qt::CaseInsensitive))
        return std::nullopt;
    return v;
}

std::optional<QDate> LeData(const QString& texto) {
    // The first format giving a valid date wins, so the order matters for eight digits: "20122024"
    // fails as year 2012, month 20, and is then read as 20 December 2024.
    for (const char* formato : {"dd/MM/yyyy", "yyyyMMdd", "yyyy-MM-dd", "ddMMyyyy"}) {
        const QDate d = QDate::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

} // namespace

// Writes are added only at the very end, so a refusal never comes with a partial list.
ResultadoCorte CortaCodigo(const std::vector<LinhaMapa>& mapa, const QString& codigo,
                           const ColunasLinha& colunas) {
    ResultadoCorte r;
    std::vector<LinhaMapa> linhas;
    int exigido = 0;
    for (const LinhaMapa& l : mapa) {
        // Positions count from 1, so a field at 6 with length 4 needs 9 characters. Every map line
        // counts here, even one whose column the row lacks and which is therefore not cut.
        exigido = std::max(exigido, l.posicao + l.tamanho - 1);
        if (colunas.count(l.nomeCampo.trimmed().toUpper())) linhas.push_back(l);
    }
    // An empty map is not an error: the result has neither writes nor a refusal.
    if (mapa.empty()) return r;
    if (codigo.size() < exigido) {
        r.recusa = RecusaCodigo{
            RecusaCodigo::Caixa::Erro,
            {},
            QStringLiteral(
                "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                "desse banco!\nExistem campos parametrizados que vão até a posição %1 e o código de "
                "barras informado possui apenas %2 posições.")
                .arg(exigido)
                .arg(codigo.size()),
            {}};
        return r;
    }
    // Stable, so lines with the same order number keep the sequence in which the map was read.
    // That matters when several pieces build one column.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaMapa& a, const LinhaMapa& b) { return a.ordem < b.ordem; });

    // `valores` sorts by name, so this list remembers the order in which columns first appear, and
    // the writes follow it.
    std::vector<QString> ordemColunas;
    std::map<QString, QVariant> valores;
    for (const LinhaMapa& l : linhas) {
        const QString coluna = l.nomeCampo.trimmed().toUpper();
        const TipoColuna tipo = colunas.at(coluna);
        // The map counts from 1 and `mid` from 0.
        const QString pedaco = codigo.mid(l.posicao - 1, l.tamanho);
        auto it = valores.find(coluna);
        if (it == valores.end()) {
            ordemColunas.push_back(coluna);
            it = valores.emplace(coluna, QVariant()).first;
        }
        QVariant& valor = it->second;
        if (tipo == TipoColuna::Texto) {
            // Text pieces are joined as they are, keeping leading zeros: "001" and "9" give
            // "0019".
            valor = valor.toString() + pedaco;
            continue;
        }
        if (tipo == TipoColuna::Data) {
            const auto d = LeData(valor.isNull() ? pedaco : valor.toDate().toString(u"dd/MM/yyyy") + pedaco);
            if (!d) {
                r.recusa = CodigoIncorreto();
                return r;
            }
            valor = *d;
            continue;
        }
        // Numbers: digits only, the value in cents; a later piece extends what the column shows.
        if (!SoDigitos(pedaco)) {
            r.recusa = CodigoIncorreto();
            return r;
        }
        // For VALOR_DOCUMENTO a first piece "0000012345" becomes 123.45; for other columns "0012"
        // becomes 12. A later piece is appended to the number's text, so 12 followed by "34" gives
        // 1234, and the leading zeros of the first piece are lost.
        if (valor.isNull())
            valor = coluna == kValorDocumento ? pedaco.toDouble() / 100.0 : pedaco.toDouble();
        else
            valor = (NumeroCru(valor.toDouble()) + pedaco).toDouble();
    }
    // Every column appears twice, first cleared and then set, with all the clears ahead of all the
    // values. The caller must keep this order, or a clear would wipe a value already written.
    for (const QString& coluna : ordemColunas)
        r.escritas.emplace_back(coluna, QVariant());
    for (const QString& coluna : ordemColunas)
        r.escritas.emplace_back(coluna, valores.at(coluna));
    return r;
}

// Gives the text in a form `SetaValorCampoBoleto` can read back: 1234.5 shows as "1234,5", with no
// thousands mark and at most two decimals. Null gives an empty text, which is read back as a
// clear.
QString TextoDoValor(const QVariant& valor, TipoColuna tipo) {
    if (valor.isNull() || !valor.isValid()) return {};
    switch (tipo) {
    case TipoColuna::Numero:
        return NumeroCru(valor.toDouble()).replace(u'.', u',');
    case TipoColuna::Data:
        return valor.toDate().toString(u"dd/MM/yyyy");
    case TipoColuna::Texto:
        break;
    }
    return valor.toString();
}

// Keeps the order of the pairs and drops those naming a column the row does not have. The name is
// stored trimmed and in capitals.
std::vector<CampoGrade> MontaGrade(const std::vector<std::pair<QString, QString>>& pares,
                                   const std::function<QVariant(const QString&)>& valorDaLinha,
                                   const ColunasLinha& colunas) {
    std::vector<CampoGrade> grade;
    for (const auto& [descricao, nome] : pares) {
        const QString coluna = nome.trimmed().toUpper();
        const auto it = colunas.find(coluna);
        if (it == colunas.end()) continue;
        grade.push_back({descricao, TextoDoValor(valorDaLinha(coluna), it->second), coluna});
    }
    return grade;
}

// Handles the line `atual` or the whole grid. An index outside the grid, such as -1 for no
// selection, yields no writes and no refusal.
ResultadoGrade SetaValorCampoBoleto(const std::vector<CampoGrade>& grade, int atual, bool todosCampos,
                                    const ColunasLinha& colunas) {
    ResultadoGrade r;
    const int de = todosCampos ? 0 : atual;
    const int ate = todosCampos ? int(grade.size()) - 1 : atual;
    for (int i = de; i <= ate && i >= 0 && i < int(grade.size()); ++i) {
        const CampoGrade& c = grade[size_t(i)];
        const QString coluna = c.nomeCampo.trimmed().toUpper();
        const auto it = colunas.find(coluna);
        if (coluna.isEmpty() || it == colunas.end()) continue;
        const QString texto = c.valor.trimmed();
        // A blank cell clears the column by writing null; it is not treated as an invalid number
        // or date.
        if (texto.isEmpty()) {
            r.escritas.emplace_back(coluna, QVariant());
            continue;
        }
        // Drops the writes collected so far, so one bad cell rejects the whole grid and the row is
        // not half updated.
        auto invalido = [&] {
            r.recusa = RecusaCodigo{RecusaCodigo::Caixa::Erro,
                                    {},
                                    QStringLiteral("Atenção! Valor inválido para o campo %1: %2")
                                        .arg(c.descricao.trimmed(), texto),
                                    {}};
            r.escritas.clear();
        };
        if (it->second == TipoColuna::Numero) {
            const auto v = LeNumero(texto);
            if (!v) return invalido(), r;
            r.escritas.emplace_back(coluna, *v);
        } else if (it->second == TipoColuna::Data) {
            const auto d = LeData(texto);
            if (!d) return invalido(), r;
            r.escritas.emplace_back(coluna, *d);
        } else {
            // Text is stored as typed, outer spaces included; the trimmed copy serves only to
            // detect a blank cell.
            r.escritas.emplace_back(coluna, c.valor);
        }
    }
    return r;
}

// A null id returns an empty map without a query, and `CortaCodigo` then does nothing. The
// sequence number in the ordering fixes the place of lines that share an order number.
std::vector<LinhaMapa> LeMapa(db::Session& session, const QVariant& idTipoCodBar, int tipo) {
    std::vector<LinhaMapa> mapa;
    if (idTipoCodBar.isNull()) return mapa;
    db::Binds binds;
    binds.set(QStringLiteral("ID_TIPO_CODBAR"), idTipoCodBar.toDouble());
    binds.set(QStringLiteral("TIPO"), tipo);
    db::ResultSet rs;
    session.execute(
        QStringLiteral("Select /*PRG #6018 */ C.ORDEM, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.DESCRICAO"
                       "   From torqa_fin.V_Config_Boleto C"
                       "  Where C.Id_Tipo_CodBar = :ID_TIPO_CODBAR"
                       "    and C.Tipo = :TIPO"
                       "  Order By C.Ordem, C.SEQUENCIAL_CONFIG_BOLETO"),
        binds, &rs);
    // Columns are taken by position, so a change to the SELECT list must be repeated here.
    for (const auto& row : rs.rows)
        mapa.push_back(
            {row[0].toInt(), row[1].toString(), row[2].toInt(), row[3].toInt(), row[4].toString()});
    return mapa;
}

// Grouping turns a column cut in several pieces into a single grid line, placed by its lowest
// order number. Unlike in `LeMapa`, an id of 0 also finds lines that have no code type.
std::vector<std::pair<QString, QString>> LeCamposGrade(db::Session& session, const QVariant& idTipoCodBar,
                                                       int tipo) {
    std::vector<std::pair<QString, QString>> pares;
    if (idTipoCodBar.isNull()) return pares;
    db::Binds binds;
    binds.set(QStringLiteral("ID_TIPO_CODBAR"), idTipoCodBar.toDouble());
    binds.set(QStringLiteral("TIPO"), tipo);
    db::ResultSet rs;
    // Each pair once, in the order the map first names it.
    session.execute(QStringLiteral("Select /*PRG #6018 */ C.DESCRICAO, C.NOME_CAMPO, MIN(C.ORDEM) ORDEM"
                                   "   From torqa_fin.V_Config_Boleto C"
                                   "  Where NVL(C.Id_Tipo_CodBar,0) = :ID_TIPO_CODBAR"
                                   "    and C.Tipo = :TIPO"
                                   "  Group By C.DESCRICAO, C.NOME_CAMPO"
                                   "  Order By 3, 1"),
                    binds, &rs);
    for (const auto& row : rs.rows)
        pares.emplace_back(row[0].toString(), row[1].toString());
    return pares;
}

} // namespace erp::payment_modalities

namespace erp::payment_modalities {

ColunasLinha ColunasDaModalidade(db::Session& session) {
    db::ResultSet rs;
    // The condition is never true, so no rows are fetched; only the column descriptions of the
    // result are used.
    session.execute(QStringLiteral("SELECT * FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE 1 = 0"), {}, &rs);
    ColunasLinha colunas;
    for (const db::ColumnInfo& c : rs.columns) {
        const QString tipo = c.declaredType.toUpper();
        // Types that match no test below count as text, which accepts a piece without checking it.
        TipoColuna t = TipoColuna::Texto;
        if (tipo.contains(u"DATE") || tipo.contains(u"TIME"))
            t = TipoColuna::Data;
        else if (tipo.contains(u"NUM") || tipo.contains(u"INT") || tipo.contains(u"DEC") ||
                 tipo.contains(u"FLOAT") || tipo.contains(u"DOUBLE") || tipo.contains(u"REAL"))
            t = TipoColuna::Numero;
        colunas[c.name.toUpper()] = t;
    }
    return colunas;
}

// Trims and capitalises the name just as `CortaCodigo` does, so a name accepted here is one that
// the cut will find.
bool CampoMapaValido(const QString& nome, const ColunasLinha& colunas) {
    const QString n = nome.trimmed().toUpper();
    return !n.isEmpty() && colunas.count(n) > 0;
}

NovaLinhaMapa NovaLinhaDoMapa(db::Session& session, int banco) {
    NovaLinhaMapa n;
    n.banco = banco;
    db::ResultSet rs;
    // The sequence number is used up as soon as it is read, so a line that is never saved leaves a
    // gap.
    session.execute(QStringLiteral("SELECT TORQA_FIN.SQ_CONFIG_BOLETO.NEXTVAL SEQUENCIAL FROM DUAL"), {},
                    &rs);
    n.sequencial = rs.rows.front().front().toLongLong();
    rs = {};
    // The next order number is taken over the whole table, not per bank. With no lines yet, max is
    // null and the result is 0.
    session.execute(QStringLiteral("Select max(ordem) + 1 ordem from Torqa_Fin.Config_Boleto"), {}, &rs);
    n.ordem = rs.rows.empty() ? 0 : rs.rows.front().front().toInt();
    return n;
}

namespace {

// Expects a query whose first column is the count; no row at all counts as 0.
int Conta(db::Session& session, const QString& sql, const db::Binds& binds) {
    db::ResultSet rs;
    session.execute(sql, binds, &rs);
    return rs.rows.empty() ? 0 : rs.rows.front().front().toInt();
}

// The focus goes to the target bank's field unless the caller names another control or passes an
// empty name.
RecusaCodigo RecusaCopia(const QString& mensagem, const QString& foco = QStringLiteral("NumEdit1")) {
    return RecusaCodigo{RecusaCodigo::Caixa::Erro, {}, mensagem, foco};
}

} // namespace

// All checks and questions come first, and the tables change only in the transaction at the end.
// `feita` is set only after the commit; every earlier return carries a refusal.
ResultadoCopia CopiaMapa(db::Session& session, const PedidoCopia& pedido,
                         const std::function<bool(const QString&)>& pergunta) {
    ResultadoCopia r;
    r.codigoBarras = pedido.codigoBarras;
    r.linhaDigitavel = pedido.linhaDigitavel;
    if (!pedido.podeIncluir) {
        r.recusa = RecusaCopia(forms::kSemDireitoIncluir, {});
        return r;
    }
    bool ok = false;
    // Empty or non-numeric input fails the conversion, and 0 is handled as no bank given.
    const int destino = pedido.destino.toString().trimmed().toInt(&ok);
    if (!ok || destino == 0) {
        r.recusa = RecusaCopia(QStringLiteral("Informe o Banco Destino!"));
        return r;
    }
    if (destino == pedido.origem) {
        r.recusa = RecusaCopia(QStringLiteral("Não é permitido fazer a copia para o mesmo banco!"));
        return r;
    }
    db::Binds banco;
    banco.set(QStringLiteral("CODIGO_BANCO"), destino);
    if (Conta(session,
              QStringLiteral("SELECT count(*) FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"),
              banco) == 0) {
        r.recusa = RecusaCopia(QStringLiteral("Banco Destino não cadastrado!"));
        return r;
    }
    bool tipos[2] = {pedido.codigoBarras, pedido.linhaDigitavel};
    const QString perguntas[2] = {
        QStringLiteral(
            "O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo "
            "assim?"),
        QStringLiteral("O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo "
                       "assim?")};
    // The index is also the TIPO value in the table: 0 for the bar code, 1 for the typed line. It
    // selects the matching question as well.
    for (int tipo = 0; tipo < 2; ++tipo) {
        if (!tipos[tipo]) continue;
        db::Binds b;
        b.set(QStringLiteral("CODIGO_BANCO"), pedido.origem);
        b.set(QStringLiteral("TIPO"), tipo);
        if (Conta(session,
                  QStringLiteral("SELECT count(*) contador FROM TORQA_FIN.CONFIG_BOLETO "
                                 " WHERE Codigo_Banco = :codigo_banco AND Tipo = :TIPO"),
                  b) > 0)
            continue;
        // Answering no ends the copy with a refusal that is given no message here, as there is no
        // error to report.
        if (!pergunta(perguntas[tipo])) {
            r.recusa = RecusaCodigo{};
            return r;
        }
        // A type the source lacks is unticked; otherwise the delete below would remove the
        // target's lines of that type with nothing to replace them.
        tipos[tipo] = false;
    }
    r.codigoBarras = tipos[0];
    r.linhaDigitavel = tipos[1];
    if (!tipos[0] && !tipos[1]) {
        r.recusa = RecusaCopia(QStringLiteral("Marque ao menos um tipo de configuração para copiar!"),
                               QStringLiteral("CheckBox1"));
        return r;
    }
    // 99: every type.
    const int tipo = tipos[0] && tipos[1] ? 99 : (tipos[0] ? 0 : 1);
    // The count, the delete and the insert share this TIPO value, so they all cover the same
    // lines. With both types ticked it is 99 and the filter passes everything; with the typed line
    // alone it is 1 and the target's bar code lines stay.
    db::Binds porTipo;
    porTipo.set(QStringLiteral("TIPO"), tipo);
    db::Binds b = porTipo;
    b.set(QStringLiteral("CODIGO_BANCO"), destino);
    const QString doTipo = QStringLiteral(" AND (:TIPO = 99 OR TIPO = :TIPO)");
    // Asked before the transaction, so no lock waits on the user's answer.
    if (Conta(session,
              QStringLiteral(
                  "SELECT count(*) FROM TORQA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :CODIGO_BANCO") +
                  doTipo,
              b) > 0) {
        // The right to delete is needed only when the target already has lines that would be
        // replaced.
        if (!pedido.podeExcluir) {
            r.recusa = RecusaCopia(forms::kSemDireitoExcluir);
            return r;
        }
        if (!pergunta(QStringLiteral("O Banco Destino já possui configurações! Deseja regravá-las?"))) {
            r.recusa = RecusaCodigo{};
            return r;
        }
    }
    // Delete and insert form one transaction, so if the insert fails the target bank gets its old
    // map back.
    session.startTransaction();
    try {
        session.execute(
            QStringLiteral("DELETE FROM TORQA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :CODIGO_BANCO") + doTipo,
            b);
        db::Binds c = porTipo;
        c.set(QStringLiteral("DESTINO"), destino);
        c.set(QStringLiteral("ORIGEM"), pedido.origem);
        // Each copied line takes a new sequence number but keeps its order number. The number of
        // inserted lines goes back to the caller.
        r.copiadas = session.execute(
            QStringLiteral(
                "INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, "
                "NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO) "
                "SELECT TORQA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, ORDEM, :DESTINO, NOME_CAMPO, POSICAO, "
                "TAMANHO, DESCRICAO, TIPO FROM TORQA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :ORIGEM") +
                doTipo,
            c);
        session.commit();
    } catch (...) {
        // The rollback is skipped if the transaction has already ended, and the original error is
        // passed on to the caller.
        if (session.inTransaction()) session.rollback();
        throw;
    }
    r.feita = true;
    return r;
}

} // namespace erp::payment_modalities

namespace erp::payment_modalities {

ResultadoCorte SetarCodBarraBoleto(db::Session& session, int banco, const QString& texto,
                                   LeiauteCodigo leiaute, const QVariant& idTipoCodBar,
                                   const ColunasLinha& colunas) {
    // If any of these conditions fails, the result is empty: no writes and no refusal, so the
    // caller need not tell this case from an empty map. The conditions are tested before any query
    // runs.
    if (!BlocoBoletoDoBanco(banco, {}) || !EnterMapeia(banco, texto) || idTipoCodBar.isNull()) return {};
    return CortaCodigo(LeMapa(session, idTipoCodBar, int(leiaute)), texto, colunas);
}

std::optional<std::vector<CampoGrade>>
MontaGridCodBarra(db::Session& session, int banco, LeiauteCodigo leiaute, const QVariant& idTipoCodBar,
                  const std::function<QVariant(const QString&)>& valorDaLinha, const ColunasLinha& colunas) {
    // No value means that there is no grid for this bank or code type; an empty grid means that
    // the map names no column of the row.
    if (!BlocoBoletoDoBanco(banco, {}) || idTipoCodBar.isNull() ||
        idTipoCodBar.toString().trimmed().isEmpty())
        return std::nullopt;
    return MontaGrade(LeCamposGrade(session, idTipoCodBar, int(leiaute)), valorDaLinha, colunas);
}

// An empty name is valid. Otherwise one to three identifiers joined by points are allowed, each
// starting with a letter and at most 30 characters long. The pattern covers the whole text, so
// spaces, parentheses or a semicolon make it fail.
bool NomeProcedureValido(const QString& nome) {
    static const QRegularExpression kIdentificador(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}(\\.[A-Za-z][A-Za-z0-9_$#]{0,29}){0,2}$"));
    const QString n = nome.trimmed();
    return n.isEmpty() || kIdentificador.match(n).hasMatch();
}

QString MensagemProcedureInvalida() {
    return QStringLiteral(
        "Nome de procedimento inválido! Informe apenas o nome do procedimento, com o esquema "
        "e o pacote quando houver (ex.: TORQA_FIN.PKG_BOLETO.IMPRIME).");
}

} // namespace erp::payment_modalities
