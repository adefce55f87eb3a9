/*
 * Prepares the ground shared by the payable title tests: a database seeded with fixed keys,
 * scripted answers for dialogs, and the list form with its query. A test derives from the fixture,
 * adds its stored titles with `titulo`, and then creates a `Lista`, which must come after the
 * seeding because it opens a query at once. The list is reached through a global pointer as well
 * as through the helper, so a test should keep one `Lista` alive at a time.
 */
#pragma once
// A temporary ERP database with what a payable title needs: species (TESTE may use TIT and ADT, OUTRO DUP),
// the national currency, suppliers in every state, a favoured party's account, an order with advances.
#include <QString>
#include <gtest/gtest.h>

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {

// GoogleTest builds a new fixture for each test, so changes a test makes to the rows are not seen
// by the next one.
class TituloFixture : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so `banco` is ready for the statements. A
    // derived fixture's constructor runs after it and can rely on these rows.
    TituloFixture() {
        // The keys are tied together. Account 5 links entity 1 (supplier 10) to the favoured
        // entity 3 (supplier 50). Order 10 belongs to entity 1, while order 11 belongs to entity
        // 99, which no supplier inserted here has. Advance 100 is complete, 101 has no payment
        // date, 102 uses species 1, which TESTE is not given, and 103 hangs on order 11. Changing
        // one key means following it through the later statements.
        for (const char* sql : {
                 "UPDATE TORQA.CONFIG_TORQA SET MOEDA_NACIONAL = 1",
                 "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                 "UPDATE TORQA_FIS.EMPRESA SET CODIGO_INDICE = 1",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
                 " VALUES (1, 'DUP', 'Duplicata')",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
                 " VALUES (2, 'TIT', 'Título')",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
                 " VALUES (3, 'ADT', 'Adiantamento')",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (2, "
                 "'TESTE')",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (3, "
                 "'TESTE')",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, "
                 "'OUTRO')",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')",
                 "INSERT INTO TORQA_FIN.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL_TIT_PAGAR,"
                 " ALTERA_TITULO_PAGAR) VALUES (1, 1, 2, 0)",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, "
                 "SITUACAO,"
                 " ID_ENTIDADE) VALUES (10, 'PRODUTOR ATIVO', '12345678909', 'F', 'A', 1)",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, ID_ENTIDADE)"
                 " VALUES (20, 'AGROPECUARIA INATIVA LTDA', 'A', 2)",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, ID_ENTIDADE)"
                 " VALUES (30, 'FORNECEDOR INATIVO', 'I', 1)",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, BLOQUEADO, "
                 "ID_ENTIDADE)"
                 " VALUES (40, 'FORNECEDOR BLOQUEADO', 'A', 1, 1)",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, "
                 "SITUACAO,"
                 " ID_ENTIDADE) VALUES (50, 'FAVORECIDO DO PRODUTOR', '98765432100', 'F', 'A', 3)",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
                 " ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA,"
                 " TIPO_PESSOA_FAVORECIDO, ATIVA) VALUES (5, 1, 3, 1, '1234', '5', '99887', '1', 'F', 1)",
                 "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, APROVACAO_ORDEM_COMPRA) VALUES (1, 1)",
                 "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO,"
                 " ID_ENTIDADE_PROPRIETARIO, DATA_ABATE) VALUES (10, 1, 'AP', 1, 46000)",
                 "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO,"
                 " ID_ENTIDADE_PROPRIETARIO, DATA_ABATE) VALUES (11, 1, 'AP', 99, 46000)",
                 "INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO,"
                 " DATA_PAGAMENTO, VALOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO)"
                 " VALUES (100, 10, 46010, 1500, 3, 1, 7)",
                 "INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO,"
                 " VALOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA_LOCAL) VALUES (101, 10, 800, 3, 1)",
                 "INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO,"
                 " DATA_PAGAMENTO, VALOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA_LOCAL) VALUES (102, 10, "
                 "46010, 900, 1, 1)",
                 "INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO,"
                 " DATA_PAGAMENTO, VALOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA_LOCAL) VALUES (103, 11, "
                 "46010, 700, 3, 1)",
             })
            banco.exec(QString::fromUtf8(sql));
    }

    // A stored title of TESTE (species TIT), company 1, supplier 10, due on `vencimento`.
    void titulo(int chave, const QString& extra = {}, const QString& valores = {}) {
        // `extra` holds further column names and `valores` their values, both starting with a
        // comma, as in ", NUMERO_TITULO_BANCO" with ", 'BCO-77'". The key fills both %2 marks, so
        // key 3 gets the number 'N3'. A column already in the list cannot be passed again; change
        // it with an UPDATE afterwards. `extra` is inserted first, so a percent sign followed by a
        // digit in it would be taken as a mark by the later calls.
        banco.exec(QStringLiteral(
                       "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                       " CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR,"
                       " NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,"
                       " ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO%1)"
                       " VALUES (%2, 1, 1, 1, 2, 10, 'N%2', 100, 46000, 46030, 46030, 'D', 'TESTE', 'N'%3)")
                       .arg(extra)
                       .arg(chave)
                       .arg(valores));
    }

    // Declared before the dialogs and so destroyed after them.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
};

// The title list and its detail for one test, as the advance's generation makes them.
struct Lista {
    // The global is set before `AfterConstruction`, so code running there that looks for the list
    // through it finds this form.
    Lista() : lista(new TF_Titulo_Pagar()) {
        F_Titulo_Pagar = lista;
        lista->AfterConstruction();
        lista->Q_Empresa.Open();
    }
    // The helper owns the form; references obtained from `q()` end with it.
    ~Lista() { delete lista; }
    // Opens the title query as the generation does (CHAVE 1 for a new title).
    void abre(double chave, const QString& situacoes = QStringLiteral("S"), double empresa = 0) {
        // The query is closed before its parameters change and opened again at the end, so the
        // rows always belong to the values just given. One text is bound to all three situation
        // flags, which makes the default "S" ask for open, settled and overdue titles together. A
        // company of 0 is the default and means no particular company.
        auto& q = lista->Q_TituloPagar;
        q.Close();
        q.ParamByName("CHAVE").SetValue(chave);
        q.ParamByName("EMPRESA").SetValue(empresa);
        q.ParamByName("USUARIO").SetValue(QStringLiteral("TESTE"));
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(p).SetValue(situacoes);
        q.Open();
    }
    db::Query& q() { return lista->Q_TituloPagar; }
    // Follows the global pointer without a check, so the detail form must exist before this is
    // called.
    TF_Titulo_Pagar_Detalhe& detalhe() { return *F_Titulo_Pagar_Detalhe; }
    TF_Titulo_Pagar* lista;
};

} // namespace erp::test
