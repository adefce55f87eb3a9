/*
 * Prepares the database and the loaded module for tests of the order list and its detail, and
 * takes both down afterwards. The constructor writes the seed rows, puts a recording lambda in
 * place of the CNPJ lookup, loads the module and hands it the session of `banco`, so that the
 * forms and the test work on the same data. A test then adds orders, opens the list through the
 * global F_OrdemCompra, acts on its controls and reads what `dialogos`, `consultados` and `erros`
 * have gathered. The destructor unloads the module and empties the hooks while those members still
 * exist.
 */
#pragma once
// A temporary ERP database for the order list: company 1 with lines 10 "Abate A" and 11 "Abate B", company 2
// with line 20; both with cattle and purchasing parameters (slaughter dates within 60 days of today);
// currency 1; species 1 "Boi" (M) and 2 "Vaca" (F); producers 1 (person, code 101, property 1) and 2
// (company, code 102, property 2), assessor 3 (code 103); origins 1 "MI" and 2 "UE" (signature check).
// The module is loaded and the session handed over; the registry check answers from `cnpj`.
#include <QDate>
#include <QString>
#include <gtest/gtest.h>

#include "module/Library.h"
#include "platform/core/Format.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/Seeds.h"

namespace erp::test {

// googletest builds a new object for each test, so rows, answers and recordings do not pass from
// one test to the next. The constructor of a derived fixture runs after this one, that is, with
// the module already loaded and the session handed over.
class OrdemCompraFixture : public ::testing::Test {
protected:
    OrdemCompraFixture() {
        for (const char* sql : {
                 "UPDATE TORQA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 100 + ID_ENTIDADE",
                 "UPDATE TORQA_VEN.ENTIDADE SET ATIVA = 1, NOME = 'PRODUTORA JURIDICA LTDA' WHERE "
                 "ID_ENTIDADE = 2",
                 "UPDATE TORQA_VEN.ENTIDADE SET NOME = 'ASSESSOR TRES' WHERE ID_ENTIDADE = 3",
                 "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (10, 1, 'Abate A', 1, 'M', 0, 0)",
                 "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (11, 1, 'Abate B', 1, 'M', 0, 0)",
                 "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (12, 1, 'Desossa', 1, 'D', 0, 0)",
                 "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (20, 2, 'Abate Dois', 1, 'M', 0, 0)",
                 "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, APROVACAO_ORDEM_COMPRA, "
                 "ATIVA_ALCADA_COMPRA,"
                 " UTILIZA_VALIDADE_OC, HABILITADO_UE, DIAS_LIMITE_ABATE) VALUES (1, 1, 0, 0, 0, 60)",
                 "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, APROVACAO_ORDEM_COMPRA, "
                 "ATIVA_ALCADA_COMPRA,"
                 " UTILIZA_VALIDADE_OC, HABILITADO_UE, DIAS_LIMITE_ABATE) VALUES (2, 0, 1, 0, 0, 60)",
                 "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, "
                 "CODIGO_EMPRESA,"
                 " UNIDADE_COMPRA, VALIDA_CADAST_AMBIENTAL_RURAL, INFORMAR_COMPRADOR_OC, "
                 "UTILIZA_FECHAMENTO_PREVISAO,"
                 " VALIDAR_COTA_OC, UTILIZA_CONTRATO_MP) VALUES (1, 1, 'A', 0, 0, 1, 0, 0)",
                 "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, "
                 "CODIGO_EMPRESA,"
                 " UNIDADE_COMPRA, VALIDA_CADAST_AMBIENTAL_RURAL, INFORMAR_COMPRADOR_OC, "
                 "UTILIZA_FECHAMENTO_PREVISAO,"
                 " VALIDAR_COTA_OC, UTILIZA_CONTRATO_MP) VALUES (2, 2, 'KG', 0, 0, 0, 0, 0)",
                 "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')",
                 "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (1, "
                 "'Boi', 'M', 1)",
                 "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (2, "
                 "'Vaca', 'F', 1)",
                 "INSERT INTO TORQA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, PREVIDENCIA) VALUES (1, 1, "
                 "'I')",
                 "INSERT INTO TORQA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, PREVIDENCIA) VALUES (2, 2, "
                 "NULL)",
                 "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, "
                 "NUMERO_CAR)"
                 " VALUES (1, 1, 'Fazenda Um', 'CAR-1')",
                 "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, "
                 "NUMERO_CAR)"
                 " VALUES (2, 2, 'Fazenda Dois', 'CAR-2')",
                 "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO)"
                 " VALUES (3, 1, 'Fazenda Tres')",
                 "INSERT INTO TORQA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                 "EXIGE_CONFERENCIA_ASSINATURA) VALUES (1, 'MI', 'Mercado Interno', 0)",
                 "INSERT INTO TORQA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                 "EXIGE_CONFERENCIA_ASSINATURA) VALUES (2, 'UE', 'União Européia', 1)",
                 "INSERT INTO TORQA_VEN.TIPO_ENTIDADE VALUES (50, 5, 'Pecuarista')",
                 "INSERT INTO TORQA_VEN.TIPO_ENTIDADE VALUES (60, 6, 'Assessor')",
                 "INSERT INTO TORQA_VEN.RELACIONAMENTO_ENTIDADE VALUES (1, 50)",
                 "INSERT INTO TORQA_VEN.RELACIONAMENTO_ENTIDADE VALUES (2, 50)",
                 "INSERT INTO TORQA_VEN.RELACIONAMENTO_ENTIDADE VALUES (3, 60)",
             })
            banco.exec(QString::fromUtf8(sql));
        // Notes the document asked about and answers with the value `cnpj` has at the time of the
        // call, so a test can change the answer after the constructor has run.
        purchase_orders::setConsultaCnpj([this](QWidget*, double, const QString& doc, const QString&) {
            consultados << doc;
            return cnpj;
        });
        // Loading comes before the session is handed over, and both come after the seeds, so the
        // module starts on a filled database.
        ModuleLoad();
        DBSync(0, banco.session().handle(), 0);
        // What reaches the error form is recorded instead of shown.
        ui::TApplication::instance()->SetOnException(
            [this](const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    }
    // This body runs before the members are destroyed, so the module is unloaded while `banco`
    // still holds its session. The lookup lambda points into this object and must not outlive it;
    // the detail-opening hook is emptied too, in case a test has set it.
    ~OrdemCompraFixture() override {
        ModuleUnload();
        purchase_orders::setConsultaCnpj({});
        TF_OrdemCompra::setAberturaDetalhe({});
    }

    // Midnight at the start of `d` as a day number, the form in which dates are handed over as
    // doubles.
    static double dia(const QDate& d) { return core::DateTimeToDays(d.startOfDay()); }

    // An order of producer 1 on property 1 (seed::Ordem says the rest).
    void insereOrdem(int id, const QDate& abate, const QString& situacao = QStringLiteral("PE"),
                     int empresa = 1, int linha = 10) {
        insereOrdem(seed::Ordem(id).abate(abate).situacao(situacao).empresa(empresa).linha(linha));
    }
    void insereOrdem(const seed::Ordem& ordem) { ordem.grava(banco); }

    TF_OrdemCompra& abreLista() {
        // Opening leaves the form in the global F_OrdemCompra. The check is an EXPECT because
        // googletest allows ASSERT only in functions that return void.
        Ex_F_OrdemCompra(0, 0);
        EXPECT_TRUE(F_OrdemCompra);
        return *F_OrdemCompra;
    }
    // Searches again around `base`.
    void localiza(TF_OrdemCompra& lista, const QDate& base) {
        // The base date must be set before the click, since the click is what starts the search.
        lista.setDataBase(base);
        lista.B_Localiza->click();
    }

    // Declared first, so among these members it is built first and destroyed last.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
    int cnpj = 0;
    QStringList consultados;
    QStringList erros;
};

} // namespace erp::test
