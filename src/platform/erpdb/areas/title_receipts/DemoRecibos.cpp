// Demo rows of the payment receipts: paid titles of four payees, created by the finance user, fully and
// partly paid, some with several payments on one day and one settled by a second, final payment; the
// settle kinds that pay; the companies' postal codes; layout B chosen and the receipt button shown.
#include <QDate>
#include <QVariant>

#include "platform/core/Format.h"
#include "platform/db/Session.h"

namespace erp::erpdb {

namespace {
// Binds each value under its name without the colon and runs the statement with no result set, so
// it suits writes. A name that stands several times in the SQL, such as :D, is given once.
void executa(db::Session& s, const QString& sql,
             std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Binds b;
    for (const auto& [nome, valor] : valores)
        b.set(QString::fromLatin1(nome), valor);
    s.execute(sql, b);
}
} // namespace

// The rows have fixed keys, so a second run on the same database would collide, for instance on
// the primary key of TIPO_BAIXA. Kinds and payees go in before the titles, titles before their
// payments, and VALOR_PAGO is filled last from those payments.
void generateDemoRecibos(db::Session& s) {
    // Dates are bound as day numbers counted back from this one value. Reading it once keeps all
    // rows on the same today, even if the run passes midnight.
    const double hoje = core::DateToDays(QDate::currentDate());
    // The two updates have no WHERE and so change every configuration row and every company. The
    // texts hold accented letters, hence the reading as UTF-8 below.
    for (const char* sql : {
             "UPDATE TORQA.CONFIG_TORQA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_B', RECIBO_TITULO_PAGAR = 1",
             "UPDATE TORQA_FIS.EMPRESA SET CEP = '79000-000', TIPO_PESSOA = 'J'",
             "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
             " VALUES (29, 'Transferência Eletrônica', 'B', 1)",
             "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
             " VALUES (30, 'Cheque', 'C', 1)",
             "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
             " VALUES (31, 'Depósito em Conta', 'D', 1)",
             "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, "
             "CGC, TIPO_PESSOA,"
             " SITUACAO, ENDERECO, NUMERO, CIDADE, UF, FONE, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA,"
             " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE) VALUES (8001, 8001, 'JOÃO PEREIRA DA SILVA',"
             " 'Fazenda Santa Luzia', '12345678909', 'F', 'A', 'Rodovia MS-040 km 12', 'S/N', 'Campo Grande',"
             " 'MS', '(67) 3321-4455', 1, '1234', '5', '99887', '1')",
             "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, "
             "CGC, TIPO_PESSOA,"
             " SITUACAO, ENDERECO, NUMERO, CIDADE, UF, FONE, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA,"
             " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE) VALUES (8002, 8002, 'AGROPECUÁRIA TRÊS RIOS "
             "LTDA',"
             " 'Três Rios', '11222333000181', 'J', 'A', 'Avenida Afonso Pena', '1500', 'Dourados', 'MS',"
             " '(67) 3422-1000', 237, '3381', '0', '45871', '2')",
             "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, "
             "CGC, TIPO_PESSOA,"
             " SITUACAO, ENDERECO, NUMERO, CIDADE, UF, FONE) VALUES (8003, 8003, 'MARIA APARECIDA SOUZA',"
             " 'Sítio Esperança', '98765432100', 'F', 'A', 'Rua das Flores', '45', 'Aquidauana', 'MS',"
             " '(67) 3241-7788')",
             "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, "
             "CGC, TIPO_PESSOA,"
             " SITUACAO, ENDERECO, NUMERO, CIDADE, UF, FONE) VALUES (8004, 8004, 'TRANSPORTADORA BOI GORDO "
             "LTDA',"
             " 'Boi Gordo', '44555666000170', 'J', 'A', 'Rua Bahia', '820', 'Campo Grande', 'MS',"
             " '(67) 3027-9000')",
         })
        s.execute(QString::fromUtf8(sql));

    // Titles 970001.. of species DP, company 1, created by the finance user.
    struct Titulo {
        // The keys run from 970001 to 970006, the range the last update names; a title outside it
        // would keep VALOR_PAGO at 0.
        int chave;
        int fornecedor;
        const char* numero;
        double valor;
        int emissao; // days before today
        // Days before today, written as both the original and the current due date. Title 970003
        // is therefore five days overdue and still open.
        int vencimento;
        // For a settled title this is the day of its last payment: 970004 was paid 9 and 3 days
        // ago, so it has 3. A negative value is stored as NULL, while 0 would mean settled today.
        int baixa; // days before today, -1 open
        // nullptr is stored as NULL.
        const char* observacao;
    } titulos[] = {
        {970001, 8001, "DP-5101", 12500.00, 40, 12, 12, "Compra de bezerros"},
        {970002, 8001, "DP-5102", 3480.75, 38, 12, 12, nullptr},
        {970003, 8002, "DP-6201", 58230.40, 35, 5, -1, "Primeira parcela do lote 88"},
        {970004, 8003, "DP-7301", 9100.00, 30, 8, 3, "Frete de retorno"},
        {970005, 8004, "DP-8401", 2750.00, 25, 2, 2, nullptr},
        {970006, 8004, "DP-8402", 1250.50, 25, 2, 2, "Pedágio"},
    };
    for (const Titulo& t : titulos)
        executa(
            s,
            QStringLiteral("INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                           " CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, "
                           "CODIGO_FORNECEDOR, NUMERO_TITULO,"
                           " NUMERO_TITULO_BANCO, VALOR, VALOR_PAGO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
                           "DATA_VENCIMENTO,"
                           " DATA_BAIXA, ORIGEM, USUARIO_CRIACAO, CODIGO_USUARIO, SITUACAO_APROVACAO, "
                           "MODALIDADE_PAGAMENTO,"
                           " TIPO_DESCONTO, MULTA, MORA_DIARIA, DESCONTO, ABATIMENTO, DESPESAS, OBSERVACAO)"
                           " VALUES (:K, 1, 1, 1, 1, :F, :N, '.', :V, 0, :E, :VE, :VE, :B, 'D', "
                           "'FINANCEIRO', 0, 'N', '00',"
                           " 'P', 0, 0, 0, 0, 0, :O)"),
            {{"K", t.chave},
             {"F", t.fornecedor},
             {"N", QString::fromLatin1(t.numero)},
             {"V", t.valor},
             {"E", hoje - t.emissao},
             {"VE", hoje - t.vencimento},
             {"B", t.baixa < 0 ? QVariant() : QVariant(hoje - t.baixa)},
             {"O", t.observacao ? QVariant(QString::fromUtf8(t.observacao)) : QVariant()}});

    // Payments with their bank movement: (title, value, kind, days before today, document).
    struct Pagamento {
        // Must be a chave from above. Repeating a title gives it several payments: 970001 gets
        // 8000.00 + 4500.00 = 12500.00, its full value.
        int titulo;
        double valor;
        // One of the kinds inserted above, 29 to 31. Kind 30 writes ESPECIE "CH" on the movement,
        // the others "TED".
        int tipo;
        int dias;
        // Text, so that "000731" keeps its leading zeros.
        const char* documento;
    } pagamentos[] = {
        {970001, 8000.00, 29, 12, "TED 40211"}, {970001, 4500.00, 30, 12, "000731"},
        {970002, 3480.75, 29, 12, "TED 40212"}, {970003, 20000.00, 29, 4, "TED 40390"},
        {970004, 4000.00, 31, 9, "DEP 1180"},   {970004, 5100.00, 31, 3, "DEP 1201"},
        {970005, 2750.00, 30, 2, "000744"},     {970006, 1250.50, 30, 2, "000745"},
    };
    // Numbers the payments, not the titles, though both start at 970001: the third payment gets
    // 970003 but belongs to title 970002.
    int id = 970001;
    for (const Pagamento& p : pagamentos) {
        // The movement goes first because the payment written next refers to it by the same id.
        executa(s,
                QStringLiteral(
                    "INSERT INTO TORQA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                    " ID_CONTA_CORRENTE, DATA, ESPECIE, DOCUMENTO, SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
                    " VALUES (:M, 1, :D, :ES, :DOC, 'C', 'FINANCEIRO', :D)"),
                {{"M", id},
                 {"D", hoje - p.dias},
                 {"ES", p.tipo == 30 ? QStringLiteral("CH") : QStringLiteral("TED")},
                 {"DOC", QString::fromLatin1(p.documento)}});
        // :P fills both the payment's key and its SEQUENCIAL_MOVIMENTO_BANCARIO, which pairs the
        // two rows. :V is value, gross and net at once, so these payments carry no additions or
        // discounts.
        executa(s,
                QStringLiteral(
                    "INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                    " DATA_PAGAMENTO, VALOR, DATA, USUARIO, DATA_CRIACAO, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
                    " VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO, SEQUENCIAL_MOVIMENTO_BANCARIO)"
                    " VALUES (:P, :T, :D, :V, :D, 'FINANCEIRO', :D, :TB, :V, :V, 1, 1, :P)"),
                {{"P", id}, {"T", p.titulo}, {"D", hoje - p.dias}, {"V", p.valor}, {"TB", p.tipo}});
        ++id;
    }
    // Needs all payments in place. Title 970003 gets 20000.00 of its 58230.40 and stays partly
    // paid. SUM over no rows is NULL, so a title in this range without a payment would get NULL
    // instead of its 0.
    s.execute(QStringLiteral("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR_PAGO = (SELECT SUM(P.VALOR_LIQUIDO)"
                             " FROM TORQA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR ="
                             " TORQA_FIN.TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR)"
                             " WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 970001 AND 970006"));
}

} // namespace erp::erpdb
