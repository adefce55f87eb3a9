/*
 * Gives each parameter test a temporary database that is ready to use: the constructor fills the
 * lookup tables, and two helpers then add a parameter row and its payment forms. insereParametro
 * comes first, because the key it returns is what inserePagamento takes. All of it is written
 * through banco, which the tests also use to check what was stored. GoogleTest builds a new
 * fixture object for each test, so banco and dialogos are not shared between tests.
 */
#pragma once
// A temporary ERP database with the lookups of the purchasing parameters: species 1 "DP" and 2 "NP",
// natures 1352 and 2352, categories 1 and 2 (active) and 3 (inactive), payment forms 1 (0 days), 2 (30) and
// 3 (60), auto-texts 10 (process 8) and 20 (process 2), API 5.
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#include "platform/db/Connection.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {

class ParametroFixture : public ::testing::Test {
protected:
    // banco is declared at the end of the class but is already built when this body runs, as
    // members are initialised before it.
    ParametroFixture() {
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DP', 'Duplicata')",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (2, 'NP', 'Nota Promissória')",
                 "INSERT INTO TORQA_MAT.NATUREZA_OPERACAO VALUES (1352, 'Aquisição de serviço de "
                 "transporte')",
                 "INSERT INTO TORQA_MAT.NATUREZA_OPERACAO VALUES (2352, 'Transporte interestadual')",
                 "INSERT INTO TORQA_MAT.CATEGORIA_NOTA_ENTRADA VALUES (1, 'Frete sobre compras', 1)",
                 "INSERT INTO TORQA_MAT.CATEGORIA_NOTA_ENTRADA VALUES (2, 'Matéria-prima', 1)",
                 "INSERT INTO TORQA_MAT.CATEGORIA_NOTA_ENTRADA VALUES (3, 'Antiga', 0)",
                 "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, "
                 "'À vista', 0)",
                 "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (2, "
                 "'30 dias', 30)",
                 "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (3, "
                 "'60 dias', 60)",
                 "INSERT INTO TORQA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, TEXTO) VALUES "
                 "(10, 'Propriedade bloqueada', 8, 'Texto')",
                 "INSERT INTO TORQA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, TEXTO) VALUES "
                 "(20, 'Aceite futuro', 2, 'Texto')",
                 "INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (5, 'NicePlanet')",
             })
            banco.exec(QString::fromUtf8(sql));
    }

    // A stored parameter row of `empresa` (every flag 0, unit "A", category 1) with the given extra columns;
    // returns its key.
    qint64 insereParametro(int empresa, const QString& colunas = {}, const QString& valores = {}) {
        // The key is drawn before the insert, so that the same value can be stored and returned.
        const qint64 id =
            banco.session().connection().nextval(QStringLiteral("TORQA_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO"));
        // The extra columns and values must match in number and order, as in "CONTROLE_DESCONTO,
        // CONTA_BANCARIA_FAVORECIDO" with "0, 0", and must not repeat a column listed here. The
        // leading comma is added only when there is something to add; otherwise the statement
        // would end in a stray one. The columns are filled in first, so a percent sign with a
        // number in them would be replaced by a later value.
        banco.exec(QStringLiteral(
                       "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO,"
                       " CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CATEGORIA_ENTRADA_CT, UNIDADE_COMPRA,"
                       " VALIDAR_COTA_OC, VALIDAR_COTA_METODO, EXIBICAO_ASSESSOR_RECEBIMENTO%1)"
                       " VALUES (%2, %3, 1, 1, 'A', 0, 'G', 'R'%4)")
                       .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                       .arg(id)
                       .arg(empresa)
                       .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        return id;
    }

    void inserePagamento(qint64 parametro, int forma, double porcentagem) {
        // Bound and not written into the text, so the percentage needs no formatting as a decimal.
        db::Binds b;
        b.set(QStringLiteral("P"), parametro);
        b.set(QStringLiteral("F"), forma);
        b.set(QStringLiteral("PCT"), porcentagem);
        // With no column list, the values follow the table's own column order. The row's key comes
        // from its sequence inside the statement and is not returned.
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.PARAMETRO_FORMA_PAGAMENTO VALUES"
                                  " (TORQA_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO.NEXTVAL, :P, :F, 1, :PCT)"),
                   b);
    }

public:
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
};

} // namespace erp::test
