/*
 * Copies one stored title into a series of new ones inside a single transaction. For each
 * instalment geraParcelas works out the due date, runs the caller's check, draws a key, settles
 * the value and number, tests for a duplicate, then inserts the title and its cost rows. The
 * statements are prepared once before the loop and bound again on each pass. A duplicate number
 * leaves the transaction as an exception and reaches the caller as a result, while other
 * exceptions pass through.
 */
#include "payables/instalments/GeradorParcelas.h"

#include <cmath>

#include "frame/U_Funcoes.h"
#include "payables/detail/ConsultasTitulo.h"
#include "platform/core/Format.h"

namespace erp::payables {

namespace {

// Rolls the run back after a duplicate: an exception of its own, caught below.
struct Duplicado {
    QString numero;
};

// The copy is made on the server from the source row, so only what differs per instalment is
// bound. The original and the current due date both receive :VENCIMENTO. The two CASE expressions
// take the bound emission date and local company only when :PREVISAO is 1; otherwise the source's
// own values are kept.
const QString kCopia = QStringLiteral(
    "INSERT /*PRG#6123*/ INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL,"
    " DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL, CODIGO_USUARIO,"
    " USUARIO_CRIACAO, CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO,"
    " DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE,"
    " NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA,"
    " JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE,"
    " CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, "
    "CONTA_CORRENTE_FORNECEDOR,"
    " DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA,"
    " FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO)"
    " SELECT :NOVO, :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, :ORIGEM,"
    " CASE WHEN :PREVISAO = 1 THEN :EMISSAO ELSE T.DATA_EMISSAO END,"
    " CASE WHEN :PREVISAO = 1 THEN :EMPRESA_LOCAL ELSE T.CODIGO_EMPRESA_LOCAL END, UID, USER,"
    " T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.TIPO_DESCONTO,"
    " T.DATA_DESCONTO, T.SEQUENCIAL_ESPECIE_TITULO, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA, "
    "T.CODIGO_INDICE,"
    " T.NUMERO_TITULO_BANCO, T.CODIGO_OBJETO_CUSTO, T.CODIGO_BANCO, T.DESCONTO_DIARIO, "
    "T.SEQUENCIAL_NOTA_ENTRADA,"
    " T.JUROS_MULTA, T.JUROS_MORA, T.ID_CONTRATO, T.VALOR_JUROS, T.OBSERVACAO, T.MODALIDADE_PAGAMENTO,"
    " T.CAMPO_LIVRE, T.CODIGO_AGENCIA_FORNECEDOR, T.DIGITO_AGENCIA_FORNECEDOR, T.CODIGO_BANCO_FORNECEDOR,"
    " T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.TIPO_DOCUMENTO, T.FINALIDADE_DOC, "
    "T.TIPO_CONTA,"
    " T.INSTRUCAO, T.CARTEIRA, T.FATOR_VENCIMENTO, T.DIGITO_CODIGO_BARRA, T.NOSSO_NUMERO"
    "  FROM TORQA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :ORIGEM_TITULO");

// A statement prepared once for the whole run and run again with new values.
struct Comando {
    db::Query q;
    explicit Comando(const QString& sql) {
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SetSQL(sql);
    }
    // Sets one named parameter and returns the command, so that bindings can be chained. A value
    // stays bound until it is set again, so each run has to bind whatever changes.
    Comando& com(const char* nome, const QVariant& valor) {
        q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
        return *this;
    }
    QVariant valor() {
        // The query is closed first so that opening it runs it again with the new parameters. A
        // result without rows gives an invalid QVariant.
        q.Close();
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    }
    void executa() { q.ExecSQL(); }
};

// A cost row of the source as the instalments copy it (remarks are not copied).
struct Custo {
    QVariant objeto, empenho, origem, historico;
    // Amounts are held as whole cents so that summing and comparing them gathers no floating-point
    // error.
    qint64 centavos = 0;
};

// The fixed ordering matters: CopiaCustosParcela puts the rounding difference on the last row, so
// the order decides which row receives it. The fields are read by position and must follow the
// SELECT list.
std::vector<Custo> custosDaOrigem(double origem) {
    std::vector<Custo> r;
    auto q = abreConsulta(
        QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR"
                       " FROM TORQA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :ORIGEM"
                       " ORDER BY ID_CUSTO_TITULO_PAGAR"),
        {{"ORIGEM", origem}});
    for (; !q->Eof(); q->Next())
        r.push_back({q->Fields(0)->Value(), q->Fields(1)->Value(), q->Fields(2)->Value(),
                     q->Fields(3)->Value(), std::llround(q->Fields(4)->AsFloat() * 100)});
    return r;
}

// CopiaCustosParcela: the source's cost rows copied to the new instalment, the last one taking what makes
// them add up to the instalment's value.
void CopiaCustosParcela(Comando& insere, const std::vector<Custo>& custos, double total, double novo) {
    qint64 soma = 0;
    for (const Custo& c : custos)
        soma += c.centavos;
    // With three rows of 33.33 and an instalment of 100.00, the sum is 9999 cents and the
    // difference 1, so the last row becomes 33.34. A source without cost rows writes nothing, as
    // the loop below does not run.
    const qint64 diferenca = std::llround(total * 100) - soma;
    for (size_t i = 0; i < custos.size(); ++i) {
        const Custo& c = custos[i];
        const qint64 valor = c.centavos + (i + 1 == custos.size() ? diferenca : 0);
        insere.com("NOVO", novo)
            .com("OBJETO", c.objeto)
            .com("EMPENHO", c.empenho)
            .com("ORIGEM", c.origem)
            .com("HISTORICO", c.historico)
            .com("VALOR", double(valor) / 100)
            .executa();
    }
}

} // namespace

QDate vencimentoParcela(const PedidoParcelas& p, int i) {
    switch (p.prazo) {
    case Prazo::DataFixa:
        return p.inicio;
    case Prazo::ProjecaoDias:
        // Each date is counted from the start and not from the previous instalment: from 1 March
        // with 30 days, i = 1 gives 31 March and i = 2 gives 30 April.
        return p.inicio.addDays(qint64(p.dias) * i);
    case Prazo::DiaFixo:
        break;
    }
    // The server's month arithmetic: the month's last day stays the last day, a day past the month's end
    // becomes its last.
    const QVariant v = primeiroValor(QStringLiteral("SELECT ADD_MONTHS(:INICIO, :MESES) FROM DUAL"),
                                     {{"INICIO", core::DateToDays(p.inicio)}, {"MESES", i}});
    // The result may arrive as a date-time or as a day number. Day numbers count from 30 December
    // 1899 and their fraction is the time of day, dropped by floor: 2.75 becomes 1 January 1900.
    QDate d = v.typeId() == QMetaType::QDateTime
                  ? v.toDateTime().date()
                  : QDate(1899, 12, 30).addDays(qint64(std::floor(v.toDouble())));
    // The typed day is cut to the month's length, month by month: from 15 January with day 31, the
    // first instalment falls on the last day of February and the second on 31 March.
    if (p.diaFixo >= 1 && p.diaFixo <= 31)
        d = QDate(d.year(), d.month(), std::min(p.diaFixo, d.daysInMonth()));
    return d;
}

ResultadoParcelas geraParcelas(const PedidoParcelas& p) {
    ResultadoParcelas r;
    auto origem =
        abreConsulta(QStringLiteral("SELECT NUMERO_TITULO, ORIGEM, VALOR, SEQUENCIAL_NOTA_ENTRADA,"
                                    " CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR"
                                    " FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                     {{"T", p.origem}});
    // An unknown source key returns the default result: no last key and no duplicate number.
    if (origem->IsEmpty()) return r;
    auto campo = [&](const char* n) { return origem->FieldByName(QString::fromLatin1(n))->Value(); };
    const QString numeroOrigem = campo("NUMERO_TITULO").toString();
    const QString origemTitulo = p.previsao ? QStringLiteral("P") : campo("ORIGEM").toString();
    Comando chave(QStringLiteral("SELECT TORQA_FIN.sq_titulo_pagar.NEXTVAL FROM DUAL"));
    Comando duplicado(
        QStringLiteral("SELECT /*PRG#6123*/ COUNT(*) FROM TORQA_FIN.TITULO_PAGAR"
                       " WHERE NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"
                       " AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND CODIGO_FORNECEDOR = :FORNECEDOR"));
    Comando copia(kCopia);
    Comando custo(
        QStringLiteral("INSERT /*PRG#6123*/ INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                       " SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO,"
                       " VALOR) VALUES (TORQA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :NOVO, :OBJETO, :EMPENHO,"
                       " :ORIGEM, :HISTORICO, :VALOR)"));
    try {
        emTransacao([&] {
            // The cost rows are read once, and every instalment is copied from this same list.
            const std::vector<Custo> custos = custosDaOrigem(p.origem);
            // The source's value is repeated in full for each instalment, not divided among them;
            // only the last one can differ, through the invoice remainder below.
            double valor = campo("VALOR").toDouble();
            for (int i = 1; i <= p.quantidade; ++i) {
                const QDate vencimento = vencimentoParcela(p, i);
                if (p.verificaRateio) p.verificaRateio();
                // These two inputs are required only for origin "P", because the insert ignores
                // them otherwise. A refusal here leaves the transaction, so instalments already
                // inserted do not remain.
                if (p.previsao) {
                    if (p.empresaLocal.isNull() || p.empresaLocal.toString().trimmed().isEmpty())
                        recusa(QStringLiteral("É necessário informar a Empresa Local!  "), Erro);
                    if (!p.emissao.isValid())
                        recusa(QStringLiteral("É necessário informar data de Emissão!  "), Erro);
                }
                // The key is drawn before the insert because the title and its cost rows both need
                // it. Sequence numbers are not returned on rollback, so a stopped run leaves gaps
                // in the keys.
                const double novo = chave.valor().toDouble();
                // The last instalment of an invoiced title takes what the invoice still lacks. The
                // sum includes the source and the earlier instalments, which carry the same
                // invoice key. For an invoice of 1000, a source of 300 and three instalments, 900
                // is already covered and the last becomes 100.
                if (i == p.quantidade && origemTitulo != QLatin1String("P") &&
                    !campo("SEQUENCIAL_NOTA_ENTRADA").isNull()) {
                    const QVariant resto = primeiroValor(
                        QStringLiteral(
                            "SELECT /*PRG#6123*/ N.VALOR_TOTAL - (SELECT NVL(SUM(T.VALOR), 0) FROM"
                            " TORQA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"
                            " FROM TORQA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                        {{"NOTA", campo("SEQUENCIAL_NOTA_ENTRADA")}});
                    // A remainder of zero or less, or a missing invoice, keeps the source's value.
                    if (!resto.isNull() && std::llround(resto.toDouble() * 100) > 0)
                        valor = double(std::llround(resto.toDouble() * 100)) / 100;
                }
                const QString numero = numeroParcela(numeroOrigem, i);
                // A number counts as used only within the same company, kind and supplier. If
                // 123-2 is free but 123-3 is taken, the throw undoes 123-2 as well.
                if (duplicado.com("NUMERO", numero)
                        .com("EMPRESA", campo("CODIGO_EMPRESA"))
                        .com("ESPECIE", campo("SEQUENCIAL_ESPECIE_TITULO"))
                        .com("FORNECEDOR", campo("CODIGO_FORNECEDOR"))
                        .valor()
                        .toInt() > 0)
                    throw Duplicado{numero};
                copia.com("NOVO", novo)
                    .com("VENCIMENTO", core::DateToDays(vencimento))
                    .com("VALOR", valor)
                    .com("NUMERO", numero)
                    .com("ORIGEM", origemTitulo)
                    .com("PREVISAO", p.previsao ? 1 : 0)
                    .com("EMISSAO", p.emissao.isValid() ? QVariant(core::DateToDays(p.emissao)) : QVariant())
                    .com("EMPRESA_LOCAL", p.empresaLocal)
                    .com("ORIGEM_TITULO", p.origem)
                    .executa();
                CopiaCustosParcela(custo, custos, valor, novo);
                r.ultima = novo;
                r.valorUltima = valor;
            }
        });
    } catch (const Duplicado& d) {
        // The result is cleared first because it may already hold the key and value of an
        // instalment that was rolled back.
        r = ResultadoParcelas{};
        r.duplicado = d.numero;
    }
    return r;
}

} // namespace erp::payables
