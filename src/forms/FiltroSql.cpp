/*
 * Builds and checks the SQL text of user-defined filters. One path turns criteria rows into a
 * WHERE clause with bound parameters, replacing the marked clause of an existing statement and
 * keeping its ordering tail apart. The other wraps a base query as a subselect and adds a
 * free-text condition and an order list, with values written as SQL literals. Both can also
 * produce a test form of the statement carrying the extra condition 1 = 0. A separate token check
 * tells whether a text is a single query without writing keywords. The functions keep no state
 * between calls beyond constant tables.
 */
#include "forms/FiltroSql.h"

#include <QRegularExpression>
#include <QSet>

#include "forms/BrowseEditRules.h"
#include "platform/core/Format.h"
#include "platform/db/dialect/OracleLexer.h"
#include "platform/db/dialect/OracleTranslator.h"

namespace erp::forms {

using db::FieldType;

// ---- criteria rows --------------------------------------------------------------------------------------

QStringList operadoresCriterio() {
    // compoeFiltroCriterios compares these texts literally, so a renamed or added operator must be
    // changed there too, or its rows end in ValorInvalido.
    return {QStringLiteral("IGUAL"),       QStringLiteral("DIFERENTE"), QStringLiteral("MAIOR"),
            QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"),     QStringLiteral("MENOR IGUAL"),
            QStringLiteral("ENTRE"),       QStringLiteral("INICIADO"),  QStringLiteral("FINALIZADO"),
            QStringLiteral("CONTENDO"),    QStringLiteral("DENTRO"),    QStringLiteral("NULO")};
}

// The added line depends on whether a WHERE already exists: with one criterion or more it
// continues that clause with AND, with none it opens its own. The ordering tail in cauda is not
// included.
QStringList FiltroComposto::linhasTeste() const {
    return linhas + QStringList{criterios > 0 ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0")};
}

namespace {

// Searches from the end, so that with several marked lines the last one wins; -1 when no line has
// the mark.
int ultimaLinha(const QStringList& linhas, const QString& marca) {
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marca)) return i;
    return -1;
}

// Names are kept in upper case, so that :codigo and :CODIGO count as the same parameter; whoever
// looks one up must convert it as well.
QSet<QString> nomesDeParametros(const QStringList& linhas) {
    QSet<QString> nomes;
    for (const auto& n : db::parameterNames(linhas.join(QLatin1Char('\n')).toStdString()))
        nomes.insert(QString::fromStdString(n).toUpper());
    return nomes;
}

// A value of a criterion in the type of its field; false when the field's type cannot take it.
bool converteValor(const QString& texto, FieldType tipo, ValorCriterio& v, ErroCriterio& erro) {
    // The type starts as the field's own and is then replaced by the one the value is bound with:
    // DateTime for dates, Float for numbers, String for the rest.
    v.tipo = tipo;
    if (db::isDateType(tipo)) {
        try {
            v.valor = core::StrToDate(texto);
            v.tipo = FieldType::DateTime;
        } catch (const core::EConvertError&) {
            erro = ErroCriterio::DataInvalida;
            return false;
        }
        return true;
    }
    if (db::isNumericType(tipo)) {
        double numero = 0;
        if (!core::TryStrToFloat(texto, numero)) {
            erro = ErroCriterio::ValorInvalido;
            return false;
        }
        // A whole-number field refuses a fraction: 2.5 cut to an integer is 2, which differs from
        // 2.5, while 2.0 passes.
        if ((tipo == FieldType::Integer || tipo == FieldType::LargeInt) && numero != double(qint64(numero))) {
            erro = ErroCriterio::ValorInvalido;
            return false;
        }
        v.valor = numero;
        v.tipo = FieldType::Float;
        return true;
    }
    // Empty text is Null, as the server has it.
    v.valor = texto.isEmpty() ? QVariant() : QVariant(texto);
    v.tipo = FieldType::String;
    return true;
}

} // namespace

FiltroComposto compoeFiltroCriterios(const QStringList& sql, const std::vector<Criterio>& criterios,
                                     const TipoDoCampo& tipoDoCampo) {
    FiltroComposto f;
    QStringList trabalho = sql;
    // The ordering is cut off first, so the cut at the WHERE mark below cannot take it away; it is
    // handed back in cauda.
    const int o = ultimaLinha(trabalho, kMarcaOrderBy);
    if (o >= 0) {
        f.cauda = trabalho.mid(o);
        trabalho = trabalho.mid(0, o);
    }
    const int w = ultimaLinha(trabalho, kMarcaWhere);
    // Everything from the last WHERE mark on is dropped, so new criteria replace earlier ones
    // instead of piling up. The mark appended below is what lets a later call find the clause
    // again.
    if (w >= 0) trabalho = trabalho.mid(0, w);

    // The criteria's names must stay clear of the statement's own parameters.
    const QSet<QString> proprios = nomesDeParametros(trabalho + f.cauda);
    // Appends underscores until the name is free: if the statement already uses FILTRO_1_1, the
    // criterion's parameter becomes FILTRO_1_1_.
    auto nomeLivre = [&proprios](QString nome) {
        while (proprios.contains(nome.toUpper()))
            nome += QLatin1Char('_');
        return nome;
    };

    for (size_t i = 0; i < criterios.size(); ++i) {
        const Criterio& c = criterios[i];
        // The mark and the WHERE are written with the first criterion only, so an empty list
        // yields a statement without either.
        if (f.criterios == 0) {
            trabalho.append(kMarcaWhere);
            trabalho.append(QStringLiteral("WHERE "));
        }
        // Spaces are removed before the type lookup and the quoting, so both see the same name.
        // Without a lookup function, or for a field it does not know, the value is treated as
        // text.
        QString campo = c.campo;
        campo.remove(QLatin1Char(' '));
        const FieldType tipo =
            tipoDoCampo ? tipoDoCampo(campo).value_or(FieldType::String) : FieldType::String;
        const QString operador = c.operador.trimmed();

        // One entry per parameter the condition needs: two for ENTRE, one per comma-separated item
        // for DENTRO, none for NULO and one for the others. The wildcards are added before the
        // conversion, so a date or numeric field has to convert the text with its % sign included.
        std::vector<QString> textos;
        if (operador == QLatin1String("ENTRE")) {
            textos = {c.valor1.trimmed(), c.valor2.trimmed()};
        } else if (operador == QLatin1String("DENTRO")) {
            for (const QString& item : c.valor1.split(QLatin1Char(',')))
                textos.push_back(item.trimmed());
        } else if (operador != QLatin1String("NULO")) {
            QString v = c.valor1.trimmed();
            if (operador == QLatin1String("INICIADO"))
                v = v + QLatin1Char('%');
            else if (operador == QLatin1String("FINALIZADO"))
                v = QLatin1Char('%') + v;
            else if (operador == QLatin1String("CONTENDO"))
                v = QLatin1Char('%') + v + QLatin1Char('%');
            textos = {v};
        }

        QStringList nomes;
        for (size_t k = 0; k < textos.size(); ++k) {
            ValorCriterio v;
            // The name joins the row's and the value's positions, both from 1: a second row with
            // DENTRO and "10, 20" gives FILTRO_2_1 and FILTRO_2_2.
            v.nome = nomeLivre(QStringLiteral("FILTRO_%1_%2").arg(i + 1).arg(k + 1));
            // On an error linhas is still empty, as it is filled only at the very end, though
            // cauda and some values may be set already. The caller must look at erro before using
            // the result.
            if (!converteValor(textos[k], tipo, v, f.erro)) return f;
            nomes.append(QLatin1Char(':') + v.nome);
            f.valores.push_back(std::move(v));
        }

        QString condicao;
        static const QHash<QString, QString> comparacoes = {
            {QStringLiteral("IGUAL"), QStringLiteral("=")},
            {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
            {QStringLiteral("MAIOR"), QStringLiteral(">")},
            {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
            {QStringLiteral("MENOR"), QStringLiteral("<")},
            {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},
            {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
            {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")},
            {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")}};
        if (comparacoes.contains(operador))
            condicao = comparacoes.value(operador) + QLatin1Char(' ') + nomes.value(0);
        else if (operador == QLatin1String("ENTRE"))
            condicao = QStringLiteral("BETWEEN %1 AND %2").arg(nomes[0], nomes[1]);
        else if (operador == QLatin1String("DENTRO"))
            condicao = QStringLiteral("IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
        else if (operador == QLatin1String("NULO"))
            condicao = QStringLiteral("IS NULL");
        else {
            // Reached by an operator outside the known list, including an empty one.
            f.erro = ErroCriterio::ValorInvalido;
            return f;
        }

        QString conector;
        // The first row's connector is ignored, since nothing precedes it. On later rows only OU
        // gives OR; any other text, even an empty one, gives AND.
        if (f.criterios > 0)
            conector =
                c.conector.trimmed() == QLatin1String("OU") ? QStringLiteral("OR ") : QStringLiteral("AND ");
        trabalho.append(conector + nomeEntreAspas(campo) + QLatin1Char(' ') + condicao);
        ++f.criterios;
    }
    f.linhas = trabalho;
    return f;
}

// ---- filter builder --------------------------------------------------------------------------------------

QString condicaoFiltro(const QString& memo, const QString& extra) {
    // Each part gets its own parentheses so that an OR inside it cannot reach past the AND: "A = 1
    // OR B = 2" with "C = 3" gives "(A = 1 OR B = 2) AND (C = 3)". Blank parts are left out, and
    // two blank ones give an empty condition.
    const bool temMemo = !memo.trimmed().isEmpty();
    const bool temExtra = !extra.trimmed().isEmpty();
    if (temMemo && temExtra)
        return QLatin1Char('(') + memo + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    if (temMemo) return QLatin1Char('(') + memo + QLatin1Char(')');
    if (temExtra) return QLatin1Char('(') + extra + QLatin1Char(')');
    return {};
}

QString textoVirgulas(const QStringList& itens) {
    QStringList partes;
    for (const QString& item : itens) {
        // An empty item is written as a pair of quotes, otherwise it would vanish between the
        // commas. Items with a blank, a quote or a comma are quoted too, so the items "a b" and
        // "c" become "a b",c.
        bool cita = item.isEmpty();
        for (const QChar c : item)
            if (c.unicode() <= ' ' || c == u'"' || c == u',') cita = true;
        if (!cita) {
            partes.append(item);
            continue;
        }
        QString q = item;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        partes.append(QLatin1Char('"') + q + QLatin1Char('"'));
    }
    return partes.join(QLatin1Char(','));
}

// Reads back what textoVirgulas writes. Blanks outside quotes separate items just as commas do, so
// an unquoted a b gives two items.
QStringList itensTextoVirgulas(const QString& texto) {
    QStringList itens;
    int p = 0;
    const int n = int(texto.size());
    auto branco = [&](int i) { return i < n && texto[i].unicode() >= 1 && texto[i].unicode() <= ' '; };
    while (branco(p))
        ++p;
    while (p < n) {
        QString item;
        if (texto[p] == u'"') {
            ++p;
            while (p < n) {
                if (texto[p] == u'"') {
                    // A doubled quote inside a quoted item stands for one quote character; a
                    // single one closes the item. Without a closing quote the item runs to the end
                    // of the text.
                    if (p + 1 < n && texto[p + 1] == u'"') {
                        item += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += texto[p++];
            }
        } else {
            const int inicio = p;
            while (p < n && texto[p].unicode() > ' ' && texto[p] != u',')
                ++p;
            item = texto.mid(inicio, p - inicio);
        }
        itens.append(item);
        while (branco(p))
            ++p;
        if (p < n && texto[p] == u',') {
            // A comma as the very last character announces one more, empty item, which the outer
            // loop would not reach: "a," gives a and an empty text.
            if (p + 1 == n) itens.append(QString());
            do {
                ++p;
            } while (branco(p));
        }
    }
    return itens;
}

QString ajustaOrdemDesc(QString ordem) {
    static const QString errado = QStringLiteral(" desc\"");
    static const QString certo = QStringLiteral("\" desc");
    // Moves the closing quote in front of the direction, as "NOME desc" in one pair of quotes
    // would be read as a column name. The loop also handles a repeated desc, where one pass leaves
    // the quote after the first of them.
    while (ordem.contains(errado))
        ordem.replace(errado, certo);
    return ordem;
}

QString ordemFiltro(const QStringList& itens) {
    // An item with a direction contains a space and so gets quoted as a whole, which
    // ajustaOrdemDesc then corrects: CODIGO and NOME desc become CODIGO,"NOME" desc.
    return ajustaOrdemDesc(textoVirgulas(itens).trimmed());
}

QString comandoFiltro(const QString& sqlBase, const QString& condicao, const QString& ordem) {
    // As a subselect the base query may have its own WHERE or joins without being parsed; the
    // condition and the order can therefore name only the columns it returns.
    QString s = QStringLiteral("SELECT * FROM ( ") + sqlBase + QStringLiteral(") X");
    if (!condicao.isEmpty()) s += QStringLiteral(" where ") + condicao;
    if (!ordem.isEmpty()) s += kMarcaOrderBy + QStringLiteral(" order by ") + ordem;
    return s;
}

QString comandoTesteFiltro(const QString& sqlBase, const QString& condicao) {
    QString s = QStringLiteral("SELECT * FROM ( ") + sqlBase + QStringLiteral(") X");
    // AND binds tighter than OR, so the condition must arrive in parentheses, as condicaoFiltro
    // returns it, for 1 = 0 to apply to all of it.
    s += condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                            : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0");
    return s;
}

QString literalSql(const QString& texto) {
    QString t = texto;
    // Doubling the apostrophes keeps them inside the literal: D'agua becomes 'D''agua'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Turns a typed value into SQL text according to the field's type. An unreadable date sets
// dataInvalida and returns an empty text, so the flag must be checked before the result is used.
QString formataValorFiltro(const QString& valor, FieldType tipo, bool& dataInvalida) {
    dataInvalida = false;
    if (tipo == FieldType::String) return literalSql(valor);
    if (db::isDateType(tipo)) {
        try {
            const QDateTime d = core::StrToDate(valor);
            // Oracle accepts other punctuation than the mask's here, so a date with slashes is
            // read by the hyphenated mask.
            return QStringLiteral("TO_DATE('") + core::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d) +
                   QStringLiteral("', 'DD-MM-YYYY')");
        } catch (const core::EConvertError&) {
            dataInvalida = true;
            return {};
        }
    }
    // A number already in SQL form is passed on as typed, before the conversion is tried. Other
    // readable numbers are rewritten with a dot as decimal separator, and what is no number at all
    // becomes a quoted literal.
    static const QRegularExpression numeroSql(QStringLiteral(R"(^\s*[+-]?\d+(\.\d+)?\s*$)"));
    if (numeroSql.match(valor).hasMatch()) return valor;
    double numero = 0;
    if (core::TryStrToFloat(valor, numero))
        return core::FloatToStr(numero).replace(QLatin1Char(','), QLatin1Char('.'));
    return literalSql(valor);
}

QString padraoLikeFiltro(int tipo, const QString& valor) {
    const QString v = valor.trimmed();
    // 1 looks for texts starting with the value, 2 for those containing it, any other number for
    // those ending with it: type 1 with " ab " gives 'ab%'.
    switch (tipo) {
    case 1:
        return literalSql(v + QLatin1Char('%'));
    case 2:
        return literalSql(QLatin1Char('%') + v + QLatin1Char('%'));
    default:
        return literalSql(QLatin1Char('%') + v);
    }
}

// Accepts a text only if its first word is SELECT or WITH and no word of the set follows. The scan
// goes on to the end because a WITH can also introduce a writing statement. SELECT ... FOR UPDATE
// is refused as well, as UPDATE is in the set.
bool consultaSomenteLeitura(const QString& sql) {
    using db::TokenKind;
    static const QSet<QString> escritas = {
        QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),    QStringLiteral("DELETE"),
        QStringLiteral("MERGE"),    QStringLiteral("UPSERT"),    QStringLiteral("CREATE"),
        QStringLiteral("DROP"),     QStringLiteral("ALTER"),     QStringLiteral("TRUNCATE"),
        QStringLiteral("GRANT"),    QStringLiteral("REVOKE"),    QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("BEGIN"),
        QStringLiteral("DECLARE"),  QStringLiteral("EXECUTE"),   QStringLiteral("EXEC"),
        QStringLiteral("CALL"),     QStringLiteral("ATTACH"),    QStringLiteral("DETACH"),
        QStringLiteral("PRAGMA"),   QStringLiteral("VACUUM"),    QStringLiteral("REINDEX"),
        QStringLiteral("LOCK"),     QStringLiteral("RENAME")};
    const std::string texto = sql.toStdString();
    const auto tokens = db::lexOracle(texto);
    bool primeira = true;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment) continue;
        // Any semicolon token refuses the text, even one at the very end, so a second statement
        // cannot follow the first.
        if (t.kind == TokenKind::Semicolon) return false;
        // Opening parentheses before the first word are skipped, so a query wrapped in them is
        // still judged by its SELECT.
        if (primeira && t.kind == TokenKind::LParen) continue;
        if (t.kind != TokenKind::Word) {
            if (primeira) return false;
            continue;
        }
        const QString palavra = QString::fromStdString(t.text).toUpper();
        if (primeira) {
            if (palavra != QLatin1String("SELECT") && palavra != QLatin1String("WITH")) return false;
            primeira = false;
            continue;
        }
        if (escritas.contains(palavra)) return false;
        // REPLACE is a text function; only as a statement ("REPLACE INTO") does it write.
        if (palavra == QLatin1String("REPLACE")) {
            size_t j = i + 1;
            while (j < tokens.size() &&
                   (tokens[j].kind == TokenKind::Space || tokens[j].kind == TokenKind::Comment))
                ++j;
            if (j >= tokens.size() || tokens[j].kind != TokenKind::LParen) return false;
        }
    }
    // Still true when no word was found, so an empty text or one with only comments is refused.
    return !primeira;
}

} // namespace erp::forms
