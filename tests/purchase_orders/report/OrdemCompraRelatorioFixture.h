/*
 * Fills the database supplied by the base class with one purchase order whose figures are chosen
 * to agree, so printed output can be compared as literal text. Master rows go in first, then the
 * order, its items and payment forms, and last the advance and the negotiated price that refer to
 * it. Mail settings and the clock are members, so they are already in place when the constructor
 * body runs. Tests then print by order number or go through listaNaOrdem, which puts the list on
 * that order.
 */
#pragma once
// The order list's database with one order as the demo has them, ready for its printed documents: order
// 4711 of producer 1 (a natural person) on property 1, assessor 3, carrier 1, two items (Boi and Vaca),
// two payment forms, one advance, the price table with a negotiated price, the company's address and the
// buyers' mailbox (no server: the outbox). The mail cipher key is the test's own.
#include <QDir>
#include <QTemporaryDir>
#include <tuple>

#include "purchase_orders/OrdemCompraFixture.h"
#include "support/ScopedState.h"

namespace erp::test {

class OrdemCompraRelatorioFixture : public OrdemCompraFixture {
protected:
    // The advance and negotiated price statements below spell out 4711 in their SQL text, so a new
    // number here has to be changed there too.
    static constexpr int kOrdem = 4711;

    OrdemCompraRelatorioFixture() {
        // The UPDATE statements complete rows with key 1 that must exist already; an UPDATE
        // matching no row changes nothing. The city goes in before the postcode that points to it,
        // and the postcode before the property that uses it. The distances 12 and 80 add up to the
        // 92,00 km on the report. Inserts without a column list depend on the tables' column
        // order.
        for (const char* sql : {
                 "UPDATE TORQA_FIS.EMPRESA SET ENDERECO = 'Rodovia BR-153', NUMERO = 'Km 12', CIDADE = "
                 "'Goiânia', FONE = '(62) 3200-1000', FAX = '(62) 3200-1001', INSCRICAO_ESTADUAL = "
                 "'101234567', E_MAIL_COMPRADOR = 'compras@frigorifico.com.br', "
                 "UTILIZA_AUTENTICACAO_SERVIDOR = 0, GRAVAR_SENHA_AUTENTICACAO = 0 WHERE CODIGO_EMPRESA = 1",
                 "UPDATE TORQA_VEN.ENTIDADE SET NOME = 'JOÃO DA SILVA PECUÁRIO', E_MAIL = "
                 "'joao@fazenda.com.br', FONE = '(64) 3621-0000', FAX = '(64) 3621-0001' WHERE ID_ENTIDADE = "
                 "1",
                 "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'Rio Verde', 'GO')",
                 "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('75900-000', 2)",
                 "UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET ENDERECO = 'Estrada da Serra', NUMERO = '5', CEP = "
                 "'75900-000', INSCRICAO_PRODUTOR = '112223334', DISTANCIA_TERRA = 12, DISTANCIA_ASFALTO = "
                 "80 "
                 "WHERE ID_PROPRIEDADE_RURAL = 1",
                 "INSERT INTO TORQA_VEN.TRANSPORTADORA VALUES (1, 'Transportes Boiadeiro Ltda')",
                 "UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET TERMO_DE_ACEITE = 'Declaro aceitar as "
                 "condições desta Ordem de Compra.' WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, "
                 "'À Vista', 0)",
                 "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (2, "
                 "'Trinta Dias', 30)",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DP', 'Duplicata')",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')",
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO (ID_PRECO_ORIGINACAO, CODIGO_EMPRESA, DESCRICAO, "
                 "SITUACAO) VALUES (1, 1, 'Tabela Dezembro', 'A')",
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM VALUES (1, 1, 1, 300, 5, 'A')",
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM VALUES (2, 1, 2, 280, 4.5, 'A')",
             })
            banco.exec(QString::fromUtf8(sql));
        // Slaughter on 10 March is the date listaNaOrdem searches by, while issue on 1 March is
        // what the report prints as Emissão. The 30 negotiated days appear in the attachment's
        // title for negotiated prices.
        insereOrdem(seed::Ordem(kOrdem)
                        .abate(QDate(2025, 3, 10))
                        .com(QStringLiteral("DATA_EMISSAO"), QDate(2025, 3, 1))
                        .com(QStringLiteral("ID_ENTIDADE_ACESSOR"), 3)
                        .com(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 1)
                        .com(QStringLiteral("QUANTIDADE_CAMINHAO"), 2)
                        .com(QStringLiteral("TIPO_FRETE"), QStringLiteral("C"))
                        .com(QStringLiteral("PESO_MORTO"), 1)
                        .com(QStringLiteral("OBSERVACAO"), QStringLiteral("Embarque pela manhã."))
                        .com(QStringLiteral("OBSERVACAO_RECEBIMENTO"), QStringLiteral("Conferir brincos."))
                        .com(QStringLiteral("ID_PRECO_ORIGINACAO"), 1)
                        .com(QStringLiteral("DIAS_PRAZO_NEGOCIADO"), 30));
        // Item value is quantity times average weight times arroba price: 24 x 18.5 x 312.5 =
        // 138,750 and 16 x 14.25 x 295 = 67,260, together 206,010.
        insereItem(kOrdem, 1, 1, 24, 18.5, 300, 312.5);
        insereItem(kOrdem, 2, 2, 16, 14.25, 280, 295);
        // The instalments split the 206,010 total: 60% is 123,606 and 40% is 82,404. Dates are day
        // numbers counted from 30 December 1899, so 45726 is 10 March 2025 and 45756 is 9 April.
        // The id doubles as the payment form's code, pairing 1 with À Vista and 2 with Trinta
        // Dias.
        for (const auto& [id, forma, porcentagem, data, parcela] :
             {std::tuple{1, "VI", 60, 45726, 123606}, std::tuple{2, "PR", 40, 45756, 82404}})
            seed::Pagamento(id, QString::fromLatin1(forma), porcentagem)
                .ordem(kOrdem)
                .com(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), id)
                .com(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), 1)
                .com(QStringLiteral("DATA"), data)
                .com(QStringLiteral("VALOR_PARCELA"), parcela)
                .grava(banco);
        // Runs after the order is stored because both rows carry its number. Day 45720 is 4 March
        // 2025.
        for (const char* sql : {
                 "INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO, DATA_PAGAMENTO, VALOR, TIPO, FAVORECIDO, CODIGO_BANCO, AGENCIA, "
                 "CONTA_CORRENTE, DEDUZ_ACERTO_FINAL) VALUES (1, 4711, 45720, 15000, 'COMPRA', 'JOÃO DA "
                 "SILVA', 1, '1234-5', '56789-0', 1)",
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC VALUES (1, 4711, 1, 300, 312.5, 'A')",
             })
            banco.exec(QString::fromUtf8(sql));
    }

    // The argument order matters, since several neighbours share a type: peso is the average
    // weight, pauta the reference price and arroba the price that enters the item value.
    void insereItem(int ordem, int id, int especie, int quantidade, double peso, double pauta,
                    double arroba) {
        seed::Item(id)
            .ordem(ordem)
            .especie(especie)
            .quantidade(quantidade)
            .pesoMedio(peso)
            .com(QStringLiteral("VALOR_PAUTA"), pauta)
            .valorArroba(arroba)
            .grava(banco);
    }

    // The list on the order's day with the order as its current row.
    TF_OrdemCompra& listaNaOrdem(int ordem = kOrdem) {
        TF_OrdemCompra& lista = abreLista();
        localiza(lista, QDate(2025, 3, 10));
        // A failed search is recorded but does not stop the test, so the list is returned even
        // when it stands on another row.
        EXPECT_TRUE(lista.MainTable.Locate(QStringLiteral("Número Ordem Compra"), ordem));
        return lista;
    }

    // Must stay declared before caixa, whose initializer reads this folder's path; members are
    // built in declaration order and destroyed in reverse.
    QTemporaryDir outbox;
    ScopedEnv chave{"TORQA_MAIL_KEY",
                    QByteArray("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff")};
    ScopedEnv caixa{"TORQA_MAIL_OUTBOX", QFile::encodeName(outbox.path())};
    // Fixes the printing time, so the footer reads 02/03/2025 14:05 on every run.
    ScopedClock relogio{QDateTime(QDate(2025, 3, 2), QTime(14, 5))};
};

} // namespace erp::test
