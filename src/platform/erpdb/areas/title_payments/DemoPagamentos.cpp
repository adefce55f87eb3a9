// Demo rows of what happened to the advances' titles, on the first pending ones of pending orders (so the
// buyer reaches them through "Título" of the order's advances): a title in dollars partly paid in dollars and
// paid by a PIX key, a title partly paid with a reconciled bank movement and paid by credit to account, a
// settled title with a reversed payment, a title compensating an entry invoice and paid by bank slip; the
// dollar's daily rate, the banks' file layouts, the bank account of the payments.
#include <QDate>
#include <QVariant>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/db/Session.h"

namespace erp::erpdb {

namespace {
// Runs one statement with its named values. A name is given once even where the SQL uses it
// several times, as :D and :V in the payment insert. Names are written without the colon.
void executa(db::Session& s, const QString& sql,
             std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Binds b;
    for (const auto& [nome, valor] : valores)
        b.set(QString::fromLatin1(nome), valor);
    s.execute(sql, b);
}
} // namespace

// Works in a fixed order: banks, account and settlement types, then titles for advances, then the
// dollar's rates, and last the four cases, which pick their titles by query and so need the
// earlier inserts. Most ids are constants (account 1, reversal 1, invoice 990001) or start from 1,
// so a second run on the same schema would repeat them.
void generateDemoPagamentos(db::Session& s) {
    // Today's day number, the centre of the rates: the loop over d runs from 400 days back to 60
    // ahead, 461 rows. The sine is 0 at d = 0, so today's rate is 5.3, and the others stay between
    // 5.05 and 5.55, rounded to four decimals.
    const double hoje = core::DateToDays(QDate::currentDate());
    // Agency 1 belongs to bank 237 and account 1 to agency 1, hence the order of these inserts.
    // The bank movements below all name account 1, and the payments all use settlement type 1.
    for (const char* sql : {
             "UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO IN (237, 756)",
             "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) VALUES (341, 'Itaú Unibanco "
             "S.A.',"
             " 'CNAB 240')",
             "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (33, 'Banco Santander S.A.')",
             "INSERT INTO TORQA_FIN.AGENCIA (ID_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, "
             "'3381')",
             "INSERT INTO TORQA_FIN.CONTA_CORRENTE (ID_CONTA_CORRENTE, ID_AGENCIA, NUMERO_CONTA)"
             " VALUES (1, 1, '0045871-2')",
             "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'Pagamento', "
             "'PG')",
             "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (2, "
             "'Compensação', 'CD')",
             "UPDATE TORQA.CONFIG_TORQA SET VALIDAR_CNPJ_CPF = 1, CONTA_MOEDA_INTERNACIONAL = 0",
         })
        s.execute(QString::fromUtf8(sql));
    // More titles of advances of pending orders, so that the cases below have orders the buyer may open
    // (every third advance keeps no title, for a new one).
    for (const char* sql : {
             "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL,"
             " CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, NUMERO_TITULO, "
             "NUMERO_TITULO_BANCO,"
             " VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM, USUARIO_CRIACAO,"
             " CODIGO_USUARIO, SITUACAO_APROVACAO, CODIGO_EMPENHO, MODALIDADE_PAGAMENTO, TIPO_DESCONTO, "
             "MULTA,"
             " MORA_DIARIA, DESCONTO, ABATIMENTO, DESPESAS, COMPRA_GADO_APROVADA, OBSERVACAO)"
             " SELECT 900000 + A.ID_ADIANTAMENTO_COMPRA_GADO, C.CODIGO_EMPRESA, A.CODIGO_EMPRESA_LOCAL, 1,"
             " A.SEQUENCIAL_ESPECIE_TITULO, F.CODIGO_FORNECEDOR, '' || C.ID_ORDEM_COMPRA_GADO, '.', A.VALOR,"
             " C.DATA_COMPRA, A.DATA_PAGAMENTO, A.DATA_PAGAMENTO, 'A', 'COMPRADOR', 0, 'N', '' || "
             "A.CODIGO_EMPENHO,"
             " '00', 'P', 0, 0, 0, 0, 0, 1, 'Adiantamento da ordem ' || C.ID_ORDEM_COMPRA_GADO || ' a ' ||"
             " A.FAVORECIDO"
             " FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A"
             " JOIN TORQA_PEC.ORDEM_COMPRA_GADO C ON C.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO"
             " JOIN TORQA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO"
             " WHERE MOD(A.ID_ADIANTAMENTO_COMPRA_GADO, 3) = 1 AND A.DATA_PAGAMENTO IS NOT NULL"
             " AND C.SITUACAO = 'PE' AND C.CODIGO_EMPRESA = 1 AND A.SEQUENCIAL_TITULO_PAGAR IS NULL",
             "UPDATE TORQA_PEC.ADIANTAMENTO_COMPRA_GADO SET SEQUENCIAL_TITULO_PAGAR = 900000 +"
             " ID_ADIANTAMENTO_COMPRA_GADO WHERE SEQUENCIAL_TITULO_PAGAR IS NULL AND 900000 +"
             " ID_ADIANTAMENTO_COMPRA_GADO IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM TORQA_FIN.TITULO_PAGAR)",
             "INSERT INTO TORQA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, "
             "SEQUENCIAL_TITULO_PAGAR,"
             " CODIGO_FORNECEDOR, VALOR, VALOR_ADIANTAMENTO)"
             " SELECT T.SEQUENCIAL_TITULO_PAGAR - 800000, T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_FORNECEDOR, "
             "T.VALOR,"
             " T.VALOR FROM TORQA_FIN.TITULO_PAGAR T WHERE T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM"
             " TORQA_FIN.ADIANTAMENTO_FORNECEDOR AF WHERE AF.SEQUENCIAL_TITULO_PAGAR = "
             "T.SEQUENCIAL_TITULO_PAGAR)",
             "UPDATE TORQA_FIN.ADIANTAMENTO_FORNECEDOR SET VALOR_ADIANTAMENTO = VALOR WHERE "
             "VALOR_ADIANTAMENTO IS"
             " NULL",
             "UPDATE TORQA_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = SEQUENCIAL_TITULO_PAGAR - 800000"
             " WHERE ORIGEM = 'A' AND ID_ADIANTAMENTO_FORNECEDOR IS NULL",
         })
        s.execute(QString::fromUtf8(sql));
    // The dollar's rate of every day of the demo's year.
    for (int d = -400; d <= 60; ++d)
        executa(s,
                QStringLiteral(
                    "INSERT INTO TORQA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, :V)"),
                {{"D", hoje + d}, {"V", std::round((5.3 + 0.25 * std::sin(d / 23.0)) * 10000) / 10000}});

    // Holds the candidate titles for the four cases, read by column position: title, value, issue
    // date. It is a snapshot, so updates made to the titles further down do not show in it. The
    // ordering by slaughter date and then title key fixes which title gets which case.
    db::ResultSet rs;
    // Titles of pending orders of company 1 still to be slaughtered: the buyer reopens them from the order.
    s.execute(QStringLiteral(
                  "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, T.DATA_EMISSAO"
                  " FROM TORQA_FIN.TITULO_PAGAR T, TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A,"
                  " TORQA_PEC.ORDEM_COMPRA_GADO C"
                  " WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                  " AND C.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND T.ORIGEM = 'A'"
                  " AND T.SITUACAO_APROVACAO = 'N' AND C.SITUACAO = 'PE' AND C.CODIGO_EMPRESA = 1"
                  " AND C.DATA_ABATE >= TRUNC(SYSDATE) ORDER BY C.DATA_ABATE, T.SEQUENCIAL_TITULO_PAGAR"),
              {}, &rs);
    // Each case takes its own row, 0 to 3. With fewer than four titles none of the cases is
    // written, while the banks, titles and rates inserted above stay.
    if (rs.rows.size() < 4) return;
    auto titulo = [&](int i) { return rs.rows[size_t(i)][0]; };
    // The value as it was when queried. Case 0 relies on this, because it converts the title's
    // stored value to dollars before computing its parts from the old one.
    auto valor = [&](int i) { return rs.rows[size_t(i)][1].toDouble(); };
    // Drops any time of day, so that adding days gives whole dates.
    auto emissao = [&](int i) { return std::floor(rs.rows[size_t(i)][2].toDouble()); };
    // Last ids used, shared by reference with the lambda below. Movements run ahead of payments
    // because the reversal in case 2 takes two movement numbers without a payment: the calls end
    // at movement 6 and payment 4.
    int movimento = 0, pagamento = 0;
    // Records one payment of title i as two rows, a bank movement and the payment that points to
    // it. The amount serves as value, gross and net alike, so these payments carry no discount or
    // interest. A modalidade of 0 means the payment is not tied to a modality row.
    auto paga = [&](int i, double quanto, int moeda, double dia, const char* especie, int modalidade) {
        ++movimento;
        ++pagamento;
        // Written before the payment, which carries its number. The document is 7000 plus that
        // number, and SITUACAO alternates: 'C' for odd movements such as 1 and 5, empty for even
        // ones such as 2 and 6.
        executa(s,
                QStringLiteral(
                    "INSERT INTO TORQA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                    " ID_CONTA_CORRENTE, DATA, ESPECIE, DOCUMENTO, SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
                    " VALUES (:M, 1, :D, :E, :DOC, :SIT, 'FINANCEIRO', :D)"),
                {{"M", movimento},
                 {"D", dia},
                 {"E", QString::fromLatin1(especie)},
                 {"DOC", QString::number(7000 + movimento)},
                 {"SIT", movimento % 2 ? QStringLiteral("C") : QString()}});
        // The rate is stored only for currency 2, fixed at 5.3 to match the conversion in case 0
        // and not looked up in the daily rates; other currencies get 0.
        executa(s,
                QStringLiteral(
                    "INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                    " DATA_PAGAMENTO, VALOR, DATA, USUARIO, DATA_CRIACAO, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
                    " VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
                    " ID_TITULO_PAGAR_MODALIDADE) VALUES (:P, :T, :D, :V, :D, 'FINANCEIRO', :D, 1, :V, :V,"
                    " :MOEDA, :COT, :M, :MOD)"),
                {{"P", pagamento},
                 {"T", titulo(i)},
                 {"D", dia},
                 {"V", quanto},
                 {"MOEDA", moeda},
                 {"COT", moeda == 2 ? 5.3 : 0.0},
                 {"M", movimento},
                 {"MOD", modalidade ? QVariant(modalidade) : QVariant()}});
    };
    // Adds a modality row for title i. The columns and values are spliced into the SQL as text, so
    // both lists must agree in number and order, and text values must bring their own quotes. Only
    // the id, title and amount are bound.
    auto modalidade = [&](int id, int i, const QString& colunas, const QString& valores, double quanto) {
        executa(
            s,
            QStringLiteral("INSERT INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                           " SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_INDICE, %1) VALUES (:ID, :T, :V, 1, %2)")
                .arg(colunas, valores),
            {{"ID", id}, {"T", titulo(i)}, {"V", quanto}});
    };

    // 0: in dollars, a quarter paid in dollars, the rest by a PIX key (CPF).
    executa(
        s,
        QStringLiteral("UPDATE TORQA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2, VALOR = ROUND(VALOR / 5.3, 2),"
                       " DATA_FECHAMENTO_CAMBIO = :D, VALOR_FECHAMENTO_CAMBIO = 5.31"
                       " WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
        {{"T", titulo(0)}, {"D", emissao(0) + 1}});
    // Repeats in C++ the conversion the UPDATE just made in SQL, since the snapshot still holds
    // the old value: 5300.00 becomes 1000.00 dollars.
    const double dolares = std::round(valor(0) / 5.3 * 100) / 100;
    // A quarter, rounded to cents: multiplying by 25 and dividing by 100 after rounding turns
    // 1000.00 into 250.00. Currency 2 makes the payment store its rate.
    paga(0, std::round(dolares * 25) / 100, 2, emissao(0) + 3, "TED", 0);
    // The other three quarters, 750.00 of 1000.00, also in the title's dollars. The key is the
    // favoured party's own CPF, so CHAVE_PIX and CNPJ_CPF_FAVORECIDO hold the same digits.
    modalidade(
        1, 0,
        QStringLiteral("MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_MODALIDADE, TIPO_CHAVE,"
                       " CHAVE_PIX, TIPO_CONTA, FINALIDADE_DOC, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO,"
                       " RAZAO_SOCIAL_FAVORECIDO"),
        QStringLiteral("'45', 'PIX TRANSFERÊNCIA', 341, '03', '52998224725', '01', '01', 'F', '52998224725',"
                       " 'PRODUTOR DO PIX'"),
        std::round(dolares * 75) / 100);

    // 1: partly paid by credit to a Bradesco account; the rest is still to be launched.
    paga(1, std::round(valor(1) * 40) / 100, 1, emissao(1) + 5, "DEP", 0);
    // Covers 30% on top of the 40% already paid, so a title of 1000.00 has 400.00 paid, 300.00 in
    // this row and 300.00 with no modality yet.
    modalidade(
        2, 1,
        QStringLiteral("MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_MODALIDADE,"
                       " CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR,"
                       " DIGITO_CONTA_FORNECEDOR, TIPO_CONTA"),
        QStringLiteral("'01', 'Crédito em Conta Corrente\t', 237, 237, '3381', '45871', '2', '1'"),
        std::round(valor(1) * 30) / 100);

    // 2: settled in two payments, one of an earlier reversal.
    ++movimento;
    // Keeps the number of the movement to be reversed, because the counter moves on for the
    // reversing one and the reversal row needs both: here 3 and 4.
    const int estornado = movimento;
    // Inserted directly and not through paga, which would also leave a payment row; the reversed
    // payment is to show only through its reversal.
    executa(s,
            QStringLiteral(
                "INSERT INTO TORQA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, ID_CONTA_CORRENTE,"
                " DATA, ESPECIE, DOCUMENTO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:M, 1, :D, 'TED', '6900',"
                " 'FINANCEIRO', :D)"),
            {{"M", estornado}, {"D", emissao(2) + 1}});
    ++movimento;
    // The opposing movement, a day after the one it reverses and by another user.
    executa(s,
            QStringLiteral(
                "INSERT INTO TORQA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, ID_CONTA_CORRENTE,"
                " DATA, ESPECIE, DOCUMENTO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:M, 1, :D, 'EST', '6901',"
                " 'SUPERVISOR', :D)"),
            {{"M", movimento}, {"D", emissao(2) + 2}});
    executa(s,
            QStringLiteral(
                "INSERT INTO TORQA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO,"
                " ID_MOVIMENTO_GERADO, DATA, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (1, :E, :G, :D,"
                " 'SUPERVISOR', :D)"),
            {{"E", estornado}, {"G", movimento}, {"D", emissao(2) + 2}});
    // Ties the reversal to the title, for its full value. It refers to reversal 1, inserted just
    // before.
    executa(s,
            QStringLiteral("INSERT INTO TORQA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO,"
                           " ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
                           " VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES (1, 1, :T, 1, :V, :V, 1)"),
            {{"T", titulo(2)}, {"V", valor(2)}});
    paga(2, std::round(valor(2) * 60) / 100, 1, emissao(2) + 4, "TED", 0);
    // The remainder is found by subtraction, not as a rounded 40%, so both payments add up to the
    // title: 100.01 splits into 60.01 and 40.00.
    paga(2, valor(2) - std::round(valor(2) * 60) / 100, 1, emissao(2) + 6, "TED", 0);
    // The title is closed on the day of its last payment, six days after issue.
    executa(s,
            QStringLiteral(
                "UPDATE TORQA_FIN.TITULO_PAGAR SET DATA_BAIXA = :D WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
            {{"T", titulo(2)}, {"D", emissao(2) + 6}});
    // Needs two date names because the days differ: :D is the day of the reversed movement, :D2
    // the day of its reversal.
    executa(s,
            QStringLiteral(
                "INSERT INTO TORQA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO_LIQUIDA,"
                " TIPO, ID_DOCUMENTO, DATA, VALOR, USUARIO, DATA_CRIACAO) VALUES (1, 'P', :T, :D, :V,"
                " 'SUPERVISOR', :D2)"),
            {{"T", titulo(2)}, {"D", emissao(2) + 1}, {"V", valor(2)}, {"D2", emissao(2) + 2}});

    // 3: compensates an entry invoice of the supplier, paid by a bank slip of the invoice's value.
    executa(s,
            QStringLiteral(
                "INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE,"
                " DATA_ENTRADA, DATA_EMISSAO, VALOR_TOTAL, CODIGO_FORNECEDOR, CODIGO_EMPRESA)"
                " SELECT 990001, 48211, 'NFE', '1', :D, :D, T.VALOR, T.CODIGO_FORNECEDOR, T.CODIGO_EMPRESA"
                " FROM TORQA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :T"),
            {{"T", titulo(3)}, {"D", emissao(3) + 1}});
    // Links title and invoice 990001, which has to be there first. The amount equals the invoice
    // total, taken from the same title, and the due date is the one the bank slip below uses.
    executa(s,
            QStringLiteral(
                "INSERT INTO TORQA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTOS_NOTA, SEQUENCIAL_NOTA_ENTRADA,"
                " SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO, VALOR_PAGO) VALUES (1, 990001, :T, :D, :V)"),
            {{"T", titulo(3)}, {"D", emissao(3) + 30}, {"V", valor(3)}});
    // The order number comes from the title's number; titles inserted above carry the order's id
    // there.
    executa(s,
            QStringLiteral("INSERT INTO TORQA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE,"
                           " SEQUENCIAL_NOTA_ENTRADA, NUMERO_ORDEM_COMPRA) SELECT 1, 990001, NUMERO_TITULO"
                           " FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
            {{"T", titulo(3)}});
    // The slip's value and dates are put into the text before modalidade sees it: the value with
    // two decimals and a point, as SQL expects, and the due date as a whole day number that fills
    // both date columns. The slip covers the full value, so nothing of this title is left over.
    modalidade(3, 3,
               QStringLiteral(
                   "MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_MODALIDADE,"
                   " CODIGO_BANCO_FORNECEDOR, CODIGO_BARRA_BOLETO, LINHA_DIGITAVEL_BOLETO, VALOR_DOCUMENTO,"
                   " DATA_VENCIMENTO_BOLETO, DATA_PAGAMENTO_BOLETO"),
               QStringLiteral("'31', 'Pagamento de Títulos de Outros Bancos', 237, 104,"
                              " '10499898100000214032006561000100040099726390',"
                              " '10492006506100010004200997263900989810000021403', %1, %2, %2")
                   .arg(valor(3), 0, 'f', 2)
                   .arg(emissao(3) + 30, 0, 'f', 0),
               valor(3));
}

} // namespace erp::erpdb
