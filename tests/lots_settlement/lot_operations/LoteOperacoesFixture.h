/*
 * Seeds a database through SQL when a test's fixture is constructed, so the test body starts from
 * known rows. A test then adds the weighings it needs with pesagem, runs a dialog's handlers and
 * reads the lot's row back with lote. All of them work on the one banco object, while dialogos
 * holds the answers queued for message boxes and the texts that were shown. The rows refer to one
 * another by literal ids, such as order 10, lot 100 and typifications 2 and 3, so changing one
 * means following it through the other statements and the tests' expected values.
 */
#pragma once
// An order of company 1 with one closed lot (100) priced completely by carcass weight, weight bands that
// overlap at 200 kg, typifications for dead animals and rendering, and a weighing clerk allowed to change
// lot prices.
#include <QString>
#include <gtest/gtest.h>

#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {

// GoogleTest builds a new object of this class for each test, so rows and queued answers do not
// carry over from one test to the next.
class LoteOperacoesFixture : public ::testing::Test {
protected:
    // Seeding can happen in the constructor because banco, a member, is already built when the
    // body starts. No weighing is inserted here: a test that adds none works on a lot without
    // carcasses.
    LoteOperacoesFixture() {
        // Parameters name typification 2 for dead animals and 3 for sequestration, matching the
        // rows inserted further down. Of the five weight bands, only 1 and 2 are active for
        // company 1 and species 1. Band 3 is inactive, band 4 belongs to company 2 and band 5 to
        // species 2, so a search that forgets one of those filters finds a wrong band.
        for (
            const char* sql : {
                "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, TIPIFICACAO_MORTOS, TIPIFICACAO_SEQUESTRO,"
                " UTILIZA_DESCLASSIFICACAO_BANDA) VALUES (1, 2, 3, 1)",
                "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO,"
                " CODIGO_EMPRESA) VALUES (1, 1)",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (1, "
                "'Boi',"
                " 'M', 1)",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (2, "
                "'Vaca',"
                " 'F', 1)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, ATIVO) VALUES (1, 1, 1, 'Leve', 0, "
                "200, 1)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, ATIVO) VALUES (2, 1, 1, 'Médio', 200,"
                " 300, 1)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, ATIVO) VALUES (3, 1, 1, 'Antiga', "
                "300,"
                " 900, 0)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, ATIVO) VALUES (4, 2, 1, 'Outra', 0, "
                "900,"
                " 1)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, ATIVO) VALUES (5, 1, 2, 'Vaca', 0, "
                "900,"
                " 1)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO) VALUES (1, 'Macho')",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO) VALUES (2, 'Morto')",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO) VALUES (3,"
                " 'Sequestro')",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES (9,"
                " 'Graxaria', 1)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO) VALUES (54,"
                " 'Simulada')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, "
                "'Padrão')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2, 'Boa')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (24,"
                " 'Simulada')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                "CODIGO_EMPRESA,"
                " SITUACAO, CODIGO_INDICE, ID_ENTIDADE_PROPRIETARIO, PESO_MORTO, CABECA, DATA_ABATE,"
                " DATA_COMPRA) VALUES (10, 'C', 1, 'FE', 1, 1, 1, 3, 46000, 45990)",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                "SEQUENCIA,"
                " SITUACAO_LOTE, DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO) VALUES (100, 10, 7, 1, 'A', 46000,"
                " 'BALANCA')",
                "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                " ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA,"
                " TIPO_PESO, QUANTIDADE, PESO, DESCONTO, PESO_LIQUIDO, VALOR_UNITARIO, ID_ESPECIE_GADO_NOTA,"
                " ESPECIE_PAUTA) VALUES (1000, 100, 1, 1, 1, 1, 'M', 3, 900, 0, 900, 300, 1, 1)",
                "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                " PERMITE_ALTERAR_PRECOS_LOTE) VALUES (1, 'Gerente', 'GERENTE', 1)",
                "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                " PERMITE_ALTERAR_PRECOS_LOTE) VALUES (2, 'Balanceiro', 'BALANCA', 0)",
            })
            banco.exec(QString::fromUtf8(sql));
    }

    // A weighing of lot 100 with its slaughter record.
    void pesagem(int id, double peso1, double peso2, int especie = 1, int tipificacao = 1) {
        // The band is written as 1 whatever the weights are, so a test can tell a band that was
        // found again from the stored one. Carcass numbers come in pairs from the id: id 1 gives 1
        // and 2, id 3 gives 5 and 6, so distinct ids never share a number. Band B gets
        // typification 1 and quality 1 even when tipificacao differs.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                           " PESO1, PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,"
                           " ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO_B, ID_QUALIDADE_CARCACA_B, CARCACA1,"
                           " CARCACA2) VALUES (%1, 100, %2, %3, %4, 1, %5, 1, 1, 1, %6, %7)")
                .arg(id)
                .arg(peso1)
                .arg(peso2)
                .arg(especie)
                .arg(tipificacao)
                .arg(id * 2 - 1)
                .arg(id * 2));
        // The slaughter record takes the weighing's id as its own key, as its link and as its
        // sequence, since arg replaces every %1 at once. It repeats the same species and
        // typification, so both tables agree until a handler changes them.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE,"
                           " ID_CARCACA_PESAGEM, SEQUENCIA_ABATE, ID_ESPECIE, ID_TIPIFICACAO, ID_QUALIDADE,"
                           " ID_TIPIFICACAO_B, ID_QUALIDADE_B) VALUES (%1, 100, %1, %1, %2, %3, 1, 1, 1)")
                .arg(id)
                .arg(especie)
                .arg(tipificacao));
    }
    // Reads one column of lot 100 straight from the table, so it shows what was stored and not
    // what a dialog holds. A column that is NULL comes back as a null QVariant, which the tests
    // use to see whether the lot is still open.
    QVariant lote(const char* coluna) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 100").arg(coluna));
    }

    // Declared before dialogos, so it is built first and destroyed last.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
};

} // namespace erp::test
