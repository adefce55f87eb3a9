/*
 * Gives tests of a title's cost distribution a database already filled with master data. The
 * constructor first registers the tab's factory, then runs one list of SQL statements on banco,
 * which comes from the base fixture. Tests add cost rows with custo and read a title's total back
 * with soma, so both sides of a check go through the same connection. The destructor undoes the
 * hook registration, which is held outside the fixture object.
 */
#pragma once
// The title fixture with what the satellites read: the connected user's employee with its rights, two
// commitments of an expense group and one of a revenue group, cost objects (one not the user's, one
// inactive), their links for company 1, the ledger accounts of the unified chart, a history, an
// allocation table, and the satellite tabs registered as the module registers them.
#include "payables/TituloFixture.h"
#include "payables/allocation/PaginaRateio.h"
#include "payables/detail/TituloDetalheGanchos.h"

namespace erp::test {

// The base fixture is built before this class and destroyed after it, so banco can be used in both
// the constructor and the destructor. The seed also relies on the base data: its last statement
// only updates the 'TIT' kind and would change nothing if that row did not exist.
class SatelitesFixture : public TituloFixture {
protected:
    // The cost objects are chosen so that each filter can be told apart. Object 8 is active and
    // linked to commitment 4101 but not to employee 7, while object 9 is linked to the employee
    // but has ATIVO 0. Objects 2 and 3 pass both conditions. The two items of allocation table 1
    // add up to 100 percent, 70 on commitment 4101 with object 2 and 30 on 4103 with object 3, so
    // changing one means changing the other.
    SatelitesFixture() {
        // What is registered is a factory, not a page: each call of the lambda builds a new
        // PaginaRateio and hands its ownership to the caller.
        payables::registraAbaTitulo(payables::AbaTitulo::Distribuicao,
                                    [] { return std::make_unique<payables::PaginaRateio>(); });
        // Adjacent literals join into one statement and only the commas separate statements. The
        // order matters where rows refer to each other: groups come before commitments, cost
        // objects before their links, and the allocation table before its items.
        for (
            const char* sql : {
                "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
                "PERMITE_EXCLUIR_DISTRIB_FIN,"
                " PERMITE_EXCLUIR_OCORRENCIA, ALTERAR_DISTRIBUICAO) VALUES (7, 'Teste', 'TESTE', 1, 1, 0)",
                "INSERT INTO TORQA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, "
                "'Despesas', 'D')",
                "INSERT INTO TORQA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, "
                "'Receitas', 'R')",
                "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
                " TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4101, 'ADIANTAMENTOS', 1, 1, 1, 1)",
                "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
                " TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4103, 'FRETES', 1, 1, 1, 1)",
                "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
                " TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (5001, 'VENDAS', 1, 1, 1, 2)",
                "INSERT INTO TORQA_GER.OBJETO_CUSTO (ID_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (2, 'COMPRA "
                "DE GADO', 1)",
                "INSERT INTO TORQA_GER.OBJETO_CUSTO (ID_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (3, "
                "'LOGISTICA', 1)",
                "INSERT INTO TORQA_GER.OBJETO_CUSTO (ID_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (8, "
                "'DIRETORIA', 1)",
                "INSERT INTO TORQA_GER.OBJETO_CUSTO (ID_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9, "
                "'DESATIVADO', 0)",
                "INSERT INTO TORQA_GER.OBJETO_CUSTO_FUNCIONARIO (ID_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
                "(2, 7)",
                "INSERT INTO TORQA_GER.OBJETO_CUSTO_FUNCIONARIO (ID_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
                "(3, 7)",
                "INSERT INTO TORQA_GER.OBJETO_CUSTO_FUNCIONARIO (ID_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
                "(9, 7)",
                "INSERT INTO TORQA_GER.EMPENHO_CONTA (ID_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_EMPRESA, CONTA)"
                " VALUES (2, 4101, 1, 4101)",
                "INSERT INTO TORQA_GER.EMPENHO_CONTA (ID_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_EMPRESA, CONTA)"
                " VALUES (3, 4103, 1, 4103)",
                "INSERT INTO TORQA_GER.EMPENHO_CONTA (ID_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_EMPRESA, CONTA)"
                " VALUES (8, 4101, 1, 4101)",
                "INSERT INTO TORQA_GER.EMPENHO_CONTA (ID_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_EMPRESA, CONTA)"
                " VALUES (2, 5001, 1, 5001)",
                "INSERT INTO TORQA_FIS.CONTA_CONTABIL (CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO,"
                " CODIGO_CONTA_CONTABIL, POSSUI_CENTRO_CUSTO) VALUES (1, 4101, '1.1.04.4101', "
                "'ADIANTAMENTOS',"
                " 14101, 1)",
                "INSERT INTO TORQA_FIS.CONTA_CONTABIL (CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO,"
                " CODIGO_CONTA_CONTABIL, POSSUI_CENTRO_CUSTO) VALUES (1, 4103, '1.1.04.4103', 'FRETES', "
                "14103, 1)",
                "INSERT INTO TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, ID_OBJETO_CUSTO)"
                " VALUES (14101, 2)",
                "INSERT INTO TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, ID_OBJETO_CUSTO)"
                " VALUES (14101, 8)",
                "INSERT INTO TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, ID_OBJETO_CUSTO)"
                " VALUES (14103, 3)",
                "INSERT INTO TORQA_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (5, 101,"
                " 'PAGAMENTO')",
                "INSERT INTO TORQA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (1, 'COMPRA E "
                "FRETE')",
                "INSERT INTO TORQA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, "
                "CODIGO_EMPENHO,"
                " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 1, 4101, 2, 70)",
                "INSERT INTO TORQA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, "
                "CODIGO_EMPENHO,"
                " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (2, 1, 4103, 3, 30)",
                "UPDATE TORQA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE CODIGO_ESPECIE "
                "= 'TIT'",
            })
            banco.exec(QString::fromUtf8(sql));
    }
    // Runs after every test, passed or failed, so that a tab registered here is not carried into
    // the next test of the same process.
    ~SatelitesFixture() override { payables::limpaGanchosTitulo(); }

    // A cost row of a title.
    void custo(int id, int titulo, int empenho, const QString& objeto, double valor,
               const char* origem = "A") {
        // The object goes in without quotes, so the caller's text must be a valid SQL value by
        // itself, such as 2 or NULL, whereas origem is quoted here. The value takes arg's default
        // format, six significant digits with a decimal point, so 1234.56 is stored whole.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                           " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM)"
                           " VALUES (%1, %2, %3, %4, %5, '%6')")
                .arg(id)
                .arg(titulo)
                .arg(empenho)
                .arg(objeto)
                .arg(valor)
                .arg(QString::fromLatin1(origem)));
    }
    // SUM over no rows is null in SQL, and NVL turns that into 0. A title without cost rows
    // therefore reads the same as one whose rows cancel out; count the rows when the difference
    // matters.
    double soma(int titulo) {
        return banco
            .scalar(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM TORQA_FIN.CUSTO_TITULO_PAGAR WHERE"
                                   " SEQUENCIAL_TITULO_PAGAR = %1")
                        .arg(titulo))
            .toDouble();
    }
};

} // namespace erp::test
