// The order list driven as the host opens it: the planner's period, positions, texts and colours, the
// new-order defaults and the save checks through MainTable's own handlers, the delete, and two lists.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "platform/core/Errors.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/PlannerMarkup.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/list/OrdemCompraRegras.h"

namespace erp::test {
namespace {

using ui::MsgDlgType;
namespace msg = purchase_orders::msg;

const QString kOrdens = QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO");

// The helpers take the form as an argument, so a test can store its rows first and open the list
// with abreLista afterwards.
class OrdemCompraTela : public OrdemCompraFixture {
protected:
    db::Field* campo(TF_OrdemCompra& l, const char* nome) {
        return l.MainTable.FieldByName(QString::fromUtf8(nome));
    }
    // The planner text of order `id` as paragraphs.
    std::vector<ui::MarkupParagraph> texto(TF_OrdemCompra& l, int id) {
        // Locate moves MainTable to the order and the next line reads whatever row is current, so
        // after a failed Locate the text would be another order's; the expectation reports it
        // without stopping. The cursor stays on that row after the call.
        EXPECT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), id));
        return ui::parsePlannerMarkup(campo(l, "NUMERO_DESCRICAO_OC")->AsString());
    }
    // Drops colours, backgrounds and bold, so tests of those read the paragraphs themselves.
    QStringList linhas(const std::vector<ui::MarkupParagraph>& p) {
        QStringList r;
        for (const auto& x : p)
            r << x.plainText();
        return r;
    }
};

// ---- planner ------------------------------------------------------------------------------------------

TEST_F(OrdemCompraTela, PeriodoDeQuatorzeDiasEmTornoDaDataBase) {
    // Orders 1 and 2 sit exactly on the ends of the period: 31 January less 14 days is 17 January,
    // and plus 14 days is 14 February. Both must be in.
    insereOrdem(1, QDate(2025, 1, 17));
    insereOrdem(2, QDate(2025, 2, 14));
    insereOrdem(3, QDate(2025, 1, 16));              // the day before the period
    insereOrdem(4, QDate(2025, 2, 15));              // the day after
    insereOrdem(5, QDate(2025, 1, 31), "PE", 1, 11); // another line
    insereOrdem(6, QDate(2025, 1, 31), "PE", 2, 20); // another company
    TF_OrdemCompra& lista = abreLista();
    EXPECT_EQ(lista.linhaAtual(), 10); // the first line of the session's company by description
    localiza(lista, QDate(2025, 1, 31));
    EXPECT_EQ(lista.DBPlanner2->periodStart(), QDate(2025, 1, 17));
    EXPECT_EQ(lista.DBPlanner2->periodEnd(), QDate(2025, 2, 14));
    // Both ends and the base date count: 14 + 1 + 14 = 29.
    EXPECT_EQ(lista.DBPlanner2->dayCount(), 29);
    EXPECT_EQ(lista.DBPlanner2->month(), 1);
    EXPECT_EQ(lista.DBPlanner2->year(), 2025);
    // Columns count from 0, so the base date, 14 days after the first day, is column 14.
    EXPECT_EQ(lista.DBPlanner2->leftColumn(), 14);
    EXPECT_EQ(lista.DBPlanner2->dayCaption(14), QStringLiteral("31/01/2025"));
    QList<int> ids;
    for (lista.MainTable.First(); !lista.MainTable.Eof(); lista.MainTable.Next())
        ids << campo(lista, "Número Ordem Compra")->AsInteger();
    // The rows' order is not checked here, only which ones are there. Orders 5 and 6 lie on the
    // base date itself, so nothing but their line or company can keep them out.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 2}));
    EXPECT_EQ(lista.DBPlanner2->placedItems().size(), 2u);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

TEST_F(OrdemCompraTela, TresOrdensDoDiaPorNumero) {
    // Stored out of order: positions given in order of insertion would put 12 at 0 and 7 at 1, and
    // the test would fail.
    for (int id : {12, 7, 30})
        insereOrdem(id, QDate(2025, 3, 10));
    TF_OrdemCompra& lista = abreLista();
    localiza(lista, QDate(2025, 3, 10));
    const std::pair<int, int> esperado[] = {{7, 0}, {12, 1}, {30, 2}};
    for (const auto& [id, posicao] : esperado) {
        ASSERT_TRUE(lista.MainTable.Locate(QStringLiteral("Número Ordem Compra"), id));
        EXPECT_EQ(campo(lista, "campo_resource")->AsInteger(), posicao) << id;
        // The position is checked twice, in the row's field and on the planner, where the item at
        // that day and position must carry the order number as its key.
        const ui::PlannerItem* item = lista.DBPlanner2->itemAt(QDate(2025, 3, 10), posicao);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->key.toInt(), id);
    }
}

TEST_F(OrdemCompraTela, TextosCortadosNasLargurasDoItem) {
    banco.exec(QStringLiteral(
        "UPDATE TORQA_VEN.ENTIDADE SET NOME = 'JOAQUIM DA SILVA XAVIER SOBRINHO' WHERE ID_ENTIDADE = 1"));
    insereOrdem(12, QDate(2025, 3, 10));
    insereOrdem(seed::Ordem(13)
                    .abate(QDate(2025, 3, 10))
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("ID_ENTIDADE_ACESSOR"), 3));
    TF_OrdemCompra& lista = abreLista();
    localiza(lista, QDate(2025, 3, 10));
    const QStringList sem = linhas(texto(lista, 12));
    // Paragraph 0 is the monitoring seal, which has its own test; the four lines of text start at
    // index 1.
    ASSERT_EQ(sem.size(), 5);
    EXPECT_EQ(sem[1], QStringLiteral("O.C: Nº 12"));
    // The name is cut to 20 characters, in the middle of XAVIER; with the 5 of "Pec: " the line
    // has the 25 checked below.
    EXPECT_EQ(sem[2], QStringLiteral("Pec: JOAQUIM DA SILVA XAV"));
    EXPECT_EQ(sem[2].size(), 25);
    // With no adviser the label stays, trailing space included, so the lines after it keep their
    // index.
    EXPECT_EQ(sem[3], QStringLiteral("Ass: "));
    EXPECT_EQ(sem[4], QStringLiteral("Cabeças: 40"));
    EXPECT_EQ(linhas(texto(lista, 13))[3], QStringLiteral("Ass: ASSESSOR TRES"));
}

TEST_F(OrdemCompraTela, SelosDeMonitoramentoEMercadoFuturo) {
    struct Caso {
        int id;
        const char* monitoramento; // latest answer, or none
        const char* futuro;        // "-" no futures deal, else the acceptance state ("" none)
        const char* selo;
        QColor cor;
        QColor fundoFuturo;
    };
    // Two pairs share a result: answers 0 and 2 both read "Em Análise", and a futures deal with no
    // state looks like one in state P. An invalid fundoFuturo means that no futures paragraph is
    // expected.
    const Caso casos[] = {
        {1, nullptr, "-", "Não Solicitado", QColor(255, 255, 0), {}},
        {2, "1", "", "Liberado", QColor(0, 128, 0), QColor(0xFF, 0xF4, 0x93)},
        {3, "3", "A", "Bloqueado", QColor(255, 0, 0), QColor(0x9E, 0xBD, 0x79)},
        {4, "0", "R", "Em Análise", QColor(0, 0, 255), QColor(0xBD, 0x71, 0x76)},
        {5, "2", "P", "Em Análise", QColor(0, 0, 255), QColor(0xFF, 0xF4, 0x93)},
    };
    for (const Caso& c : casos) {
        // The view compares the characters; != between two char pointers would compare addresses.
        // "-" stores 0 and a null state, "" stores 1 and a null state, "A" stores 1 and the state
        // A.
        const bool futuro = QByteArrayView(c.futuro) != "-";
        insereOrdem(seed::Ordem(c.id)
                        .abate(QDate(2025, 3, 10))
                        .com(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"), futuro ? 1 : 0)
                        .com(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"),
                             futuro && *c.futuro ? QVariant(QString::fromLatin1(c.futuro)) : QVariant()));
        // Case 1 gets no monitoring row at all, which is how "Não Solicitado" arises. In the
        // others the id fills both %1 places, as the row's own key and as its order.
        if (c.monitoramento)
            banco.exec(QStringLiteral(
                           "INSERT INTO TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO,"
                           " ID_ORDEM_COMPRA_GADO, DATA_SOLICITACAO, SITUACAO_MONITORAMENTO)"
                           " VALUES (%1, %1, 45000, %2)")
                           .arg(c.id)
                           .arg(QLatin1String(c.monitoramento)));
    }
    TF_OrdemCompra& lista = abreLista();
    localiza(lista, QDate(2025, 3, 10));
    for (const Caso& c : casos) {
        const auto p = texto(lista, c.id);
        ASSERT_GE(p.size(), 5u) << c.id;
        EXPECT_EQ(p[0].plainText(), QString::fromUtf8(c.selo)) << c.id;
        EXPECT_EQ(p[0].background, QColor(192, 192, 192));
        EXPECT_EQ(p[0].runs.front().color, c.cor) << c.id;
        EXPECT_TRUE(p[0].runs.front().bold);
        // The futures paragraph comes last, so the first five keep their places with or without
        // it.
        if (c.fundoFuturo.isValid()) {
            ASSERT_EQ(p.size(), 6u) << c.id;
            EXPECT_EQ(p[5].plainText(), QStringLiteral("Mercado Futuro"));
            EXPECT_EQ(p[5].background, c.fundoFuturo) << c.id;
        } else {
            EXPECT_EQ(p.size(), 5u) << c.id;
        }
    }
}

TEST_F(OrdemCompraTela, CoresPorSituacaoEPrevisaoFechada) {
    insereOrdem(1, QDate(2025, 3, 10), "FE");
    insereOrdem(2, QDate(2025, 3, 11), "AC");
    // The closed forecast is on 11 March, the day of order 2. Order 1, a day earlier, shows what
    // an item looks like without one.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ESCALA_PREVISAO_ABATE VALUES (1, 10, %1, 'F')")
                   .arg(dia(QDate(2025, 3, 11))));
    TF_OrdemCompra& lista = abreLista();
    localiza(lista, QDate(2025, 3, 10));
    const ui::PlannerItem* fechada = lista.DBPlanner2->itemAt(QDate(2025, 3, 10), 0);
    const ui::PlannerItem* calculada = lista.DBPlanner2->itemAt(QDate(2025, 3, 11), 0);
    ASSERT_TRUE(fechada && calculada);
    EXPECT_EQ(fechada->color, QColor(255, 0, 0));
    // Text colour follows the order's state and background follows the day's forecast,
    // independently: order 1 has a colour and no background, order 2 has both.
    EXPECT_FALSE(fechada->background.isValid());
    EXPECT_EQ(calculada->color, QColor(128, 0, 128));
    EXPECT_EQ(calculada->background, purchase_orders::corPrevisaoFechada());
    // isVisibleTo answers relative to the form, so the check does not depend on the form being on
    // screen.
    EXPECT_TRUE(lista.btnFecharPrevisao->isVisibleTo(&lista));
}

TEST_F(OrdemCompraTela, LinhaDeOutraEmpresaReleParametrosMasNaoAPermissao) {
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.PERMISSAO_APROVACAO VALUES (1, 'TESTE')"));
    TF_OrdemCompra& lista = abreLista();
    EXPECT_EQ(lista.Q_Permissao.RecordCount(), 1);
    EXPECT_EQ(lista.Q_Parametros.FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
    const int linha = lista.DBLookupComboBox1->findText(QStringLiteral("Abate Dois"));
    ASSERT_GE(linha, 0);
    lista.DBLookupComboBox1->setCurrentIndex(linha);
    // Qt emits activated only for a choice made by the user, so after setCurrentIndex the test
    // emits it to run the form's handler.
    emit lista.DBLookupComboBox1->activated(linha);
    EXPECT_EQ(lista.empresaAtual(), 2);
    EXPECT_EQ(lista.Q_Parametros.FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(lista.Q_Parametro_Compra.FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_FALSE(lista.btnFecharPrevisao->isVisibleTo(&lista));
    // Still the one row read for company 1, although none is stored for company 2: changing the
    // line reads both parameter queries again but leaves the permission as it was.
    EXPECT_EQ(lista.Q_Permissao.RecordCount(), 1);
}

// An underscore in a stored user name is a character, not a pattern.
TEST_F(OrdemCompraTela, PermissaoComparaONomeDoUsuario) {
    // Used as a LIKE pattern, TEST_ would match TESTE and the count would be 1. The second row has
    // the right name but a 2 where the test above stored 1, so it must not count either.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.PERMISSAO_APROVACAO VALUES (1, 'TEST_')"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.PERMISSAO_APROVACAO VALUES (2, 'TESTE')"));
    TF_OrdemCompra& lista = abreLista();
    EXPECT_EQ(lista.Q_Permissao.RecordCount(), 0);
}

// The user goes back in time: a date typed into the base date, wherever the click landed, then Localiza.
TEST_F(OrdemCompraTela, DataBaseDigitadaLevaOPlannerAOutroPeriodo) {
    insereOrdem(1, QDate(2025, 3, 10));
    TF_OrdemCompra& lista = abreLista();
    lista.show();
    lista.activateWindow();
    // Focus and typed keys need an active window; without this wait the hasFocus check below could
    // fail by timing alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    // Nothing is placed yet, so the item found at the end can only come from the typed date.
    EXPECT_TRUE(lista.DBPlanner2->placedItems().empty());
    QDateEdit* data = lista.cxDatePeriodo;
    // The click goes to the line edit inside the date control, three quarters across and so away
    // from the day. Digits taken by the section under the click would give another date.
    QTest::mouseClick(data->findChild<QLineEdit*>(), Qt::LeftButton, {},
                      QPoint(data->width() * 3 / 4, data->height() / 2));
    ASSERT_TRUE(data->hasFocus());
    // Eight digits with no separators, read as 10/03/2025. They go to whichever widget holds the
    // focus, as real typing would.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10032025"));
    EXPECT_EQ(lista.dataBase(), QDate(2025, 3, 10));
    lista.B_Localiza->click();
    // 14 days before 10 March 2025 is 24 February. The typed date is in dataBase() before the
    // click; the planner is checked only after Localiza.
    EXPECT_EQ(lista.DBPlanner2->periodStart(), QDate(2025, 2, 24));
    ASSERT_EQ(lista.DBPlanner2->placedItems().size(), 1u);
    EXPECT_EQ(lista.DBPlanner2->placedItems().front()->key.toInt(), 1);
}

// ---- new order and save checks -------------------------------------------------------------------------

class OrdemNova : public OrdemCompraTela {
protected:
    // A new row of producer 1 (code 101) on its property 1, today, that passes every check.
    TF_OrdemCompra& novaOrdem() {
        // The list opens here, so whatever must be in the database at opening has to be stored
        // before this call. Insert comes before the field values, so the new row's defaults are in
        // place first and the values below are set over them.
        TF_OrdemCompra& l = abreLista();
        l.MainTable.Insert();
        campo(l, "Código Pecuarista")->SetValue(101);
        campo(l, "ID_ENTIDADE_PROPRIETARIO")->SetValue(1);
        campo(l, "ID_PECUARISTA")->SetValue(1);
        campo(l, "ID_PROPRIEDADE_RURAL")->SetValue(1);
        campo(l, "NUMERO_CAR")->SetValue(QStringLiteral("CAR-1"));
        // A marker: the refusal tests look for it to prove that the typed row survived, and the
        // defaults test reads it back from the database.
        campo(l, "Observação")->SetValue(QStringLiteral("digitado"));
        return l;
    }
    // Posts and applies as the edit protocol does; false when refused.
    bool grava(TF_OrdemCompra& l) {
        // Post runs the save checks, and a refusal arrives as EAbort before ApplyUpdates is
        // reached, so a refused row is never written. Another kind of exception is not caught and
        // fails the test.
        try {
            l.MainTable.Post();
        } catch (const core::EAbort&) {
            return false;
        }
        l.MainTable.ApplyUpdates();
        l.MainTable.CommitUpdates();
        return true;
    }
};

TEST_F(OrdemNova, PadroesDaNovaOrdem) {
    const QDate hoje = QDate::currentDate();
    // Orders 101 to 103 share today but differ in line, state and company, and all three count
    // towards the new order's position. Order 104, a day later, does not. Positions start at 0, so
    // the new order gets 3.
    insereOrdem(101, hoje);
    insereOrdem(102, hoje, "FE", 1, 11);
    insereOrdem(103, hoje, "AP", 2, 20);
    insereOrdem(104, hoje.addDays(1));
    TF_OrdemCompra& l = novaOrdem();
    // The number comes from the sequence and not from the highest stored order, which is 104 here.
    EXPECT_EQ(campo(l, "Número Ordem Compra")->AsInteger(), 1); // the sequence's first value
    EXPECT_EQ(campo(l, "ID_ORDEM_COMPRA_GADO")->AsInteger(), 1);
    EXPECT_EQ(campo(l, "Situação")->AsString(), QStringLiteral("PE"));
    EXPECT_EQ(campo(l, "Empresa")->AsInteger(), 1);
    EXPECT_EQ(campo(l, "ID_LINHA_PRODUCAO")->AsInteger(), 10);
    // The four dates must be midnight exactly; a default that kept the time of day would fail.
    for (const char* data : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        EXPECT_EQ(campo(l, data)->AsDateTime(), hoje.startOfDay()) << data;
    EXPECT_EQ(campo(l, "Comprador")->AsString(), QStringLiteral("TESTE"));
    EXPECT_EQ(campo(l, "VALOR_ICMS")->AsFloat(), 1);
    EXPECT_EQ(campo(l, "Peso Morto")->AsFloat(), 1);
    EXPECT_EQ(campo(l, "Código Moeda")->AsFloat(), 1);
    EXPECT_EQ(campo(l, "Descrição Moeda")->AsString(), QStringLiteral("Real"));
    EXPECT_EQ(campo(l, "Tipo Frete")->AsString(), QStringLiteral("C"));
    EXPECT_EQ(campo(l, "TIPO_ABATE")->AsString(), QStringLiteral("P"));
    EXPECT_EQ(campo(l, "campo_resource")->AsInteger(), 3); // below the day's three orders of any company

    ASSERT_TRUE(grava(l)) << dialogos->texts().join('|').toStdString();
    EXPECT_TRUE(dialogos->calls().empty());
    EXPECT_EQ(campo(l, "campo_resource")->AsInteger(), 3); // recounted on save: still three others
    // On the row just saved the field holds plain text: four lines parted by CR LF, with no seal
    // before them. No head count was entered, hence the 0.
    EXPECT_EQ(campo(l, "NUMERO_DESCRICAO_OC")->AsString(),
              QStringLiteral("O.C: Nº 1\r\nPec: PRODUTOR ATIVO\r\nAss: \r\nCabeças: 0"));
    const QString where = QStringLiteral("ID_ORDEM_COMPRA_GADO = 1");
    EXPECT_EQ(banco.count(kOrdens, where), 1);
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT SITUACAO || TIPO_REGISTRO || USUARIO || CODIGO_EMPRESA ||"
                                         " ID_LINHA_PRODUCAO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ") +
                          where)
                  .toString(),
              QStringLiteral("PECTESTE110"));
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT OBSERVACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ") + where)
            .toString(),
        QStringLiteral("digitado"));
}

// One refusal and its cure. The database step runs before the list opens and the row step on the
// new row; after the refused save the two cures run in the same order. An empty function means
// there is nothing to do at that step. Each case spoils one thing, so exactly one message is
// expected.
struct CasoRecusa {
    const char* nome;
    std::function<void(ErpTestDatabase&)> antes; // before the list opens
    std::function<void(TF_OrdemCompra&)> linha;  // on the new row
    QString mensagem;
    MsgDlgType tipo;
    std::function<void(ErpTestDatabase&)> corrigeBanco; // then the condition holds...
    std::function<void(TF_OrdemCompra&)> corrigeLinha;  // ... and the save passes
};

// The lambda keeps the pointer and not the text. That holds for string literals, which last as
// long as the program; a temporary string's buffer would be gone by the time the case runs.
std::function<void(ErpTestDatabase&)> sql(const char* texto) {
    return [texto](ErpTestDatabase& b) { b.exec(QString::fromUtf8(texto)); };
}
// The value is copied into the lambda, but the field name is kept as a pointer, so it must be a
// literal too. Passing {} gives an empty QVariant, which clears the field.
std::function<void(TF_OrdemCompra&)> poe(const char* nome, const QVariant& valor) {
    return [nome, valor](TF_OrdemCompra& l) {
        l.MainTable.FieldByName(QString::fromUtf8(nome))->SetValue(valor);
    };
}

const std::vector<CasoRecusa>& casosRecusa() {
    // Taken once, so the dates and the messages built from them agree. The slaughter window is
    // tested at its edge: 61 days ahead is refused, 60 passes.
    static const QDate hoje = QDate::currentDate();
    // Tests refer to a case by its position: the two price table tests below use index 11, so a
    // case put in before "sem tabela de preço" would give them the wrong one. Built on the first
    // call and shared from then on, so a case must keep no state between runs.
    static const std::vector<CasoRecusa> casos = {
        {"pecuarista",
         {},
         poe("Código Pecuarista", {}),
         msg::InformarPecuarista,
         MsgDlgType::Warning,
         {},
         poe("Código Pecuarista", 101)},
        {"propriedade",
         {},
         poe("ID_PROPRIEDADE_RURAL", {}),
         msg::InformarPropriedade,
         MsgDlgType::Warning,
         {},
         poe("ID_PROPRIEDADE_RURAL", 1)},
        {"propriedade de outro produtor",
         {},
         poe("ID_PROPRIEDADE_RURAL", 2),
         msg::PropriedadeDeOutro,
         MsgDlgType::Warning,
         {},
         poe("ID_PROPRIEDADE_RURAL", 3)},
        {"propriedade bloqueada",
         sql("INSERT INTO TORQA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE VALUES (1, 1, 45000, 'B', NULL, "
             "'Desmatamento')"),
         {},
         msg::propriedadeBloqueada(QStringLiteral("Desmatamento")),
         MsgDlgType::Warning,
         sql("INSERT INTO TORQA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE VALUES (2, 1, 45001, 'B', 'A', "
             "'Liberada')"),
         {}},
        {"janela de abate",
         {},
         poe("Data Abate", hoje.addDays(61).startOfDay()),
         msg::janelaAbate(hoje.addDays(-60), hoje.addDays(60)),
         MsgDlgType::Warning,
         {},
         poe("Data Abate", hoje.addDays(60).startOfDay())},
        {"cadastro ambiental",
         sql("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDA_CADAST_AMBIENTAL_RURAL = 1"),
         poe("NUMERO_CAR", {}),
         msg::SemCadastroAmbiental,
         MsgDlgType::Warning,
         {},
         poe("NUMERO_CAR", "CAR-1")},
        {"comprador",
         sql("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_COMPRADOR_OC = 1"),
         {},
         msg::SemComprador,
         MsgDlgType::Warning,
         {},
         poe("Código Funcionário", 1)},
        {"procedência de rastreado",
         {},
         poe("RASTREADO", 1),
         msg::procedenciaRastreabilidade(),
         MsgDlgType::Warning,
         {},
         poe("SIGLA", "MI")},
        {"procedência da configuração",
         sql("UPDATE TORQA.CONFIG_TORQA SET UTILIZA_RASTREABILIDADE = 1"),
         {},
         msg::procedenciaRastreabilidade(),
         MsgDlgType::Warning,
         {},
         poe("SIGLA", "MI")},
        {"pecuarista inativo",
         sql("UPDATE TORQA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1"),
         {},
         msg::PecuaristaInativo,
         MsgDlgType::Error,
         sql("UPDATE TORQA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 1"),
         {}},
        {"assessor inativo",
         sql("UPDATE TORQA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 3"),
         poe("ID_ENTIDADE_ACESSOR", 3),
         msg::AssessorInativo,
         MsgDlgType::Error,
         sql("UPDATE TORQA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 3"),
         {}},
        {"sem tabela de preço",
         sql("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2"),
         {},
         msg::semTabelaPreco(hoje),
         MsgDlgType::Error,
         [](ErpTestDatabase& b) {
             // Tables 5 and 6 are both in force, starting on days 40000 and 45000 and ending on
             // 90000. One would be enough to cure this case; the second gives the test of the
             // latest table a choice to make.
             b.exec(QStringLiteral("INSERT INTO TORQA_PEC.PRECO_ORIGINACAO (ID_PRECO_ORIGINACAO, "
                                   "CODIGO_EMPRESA, DESCRICAO, SITUACAO, "
                                   "ENCERRADA, VIGENCIA_INICIAL, VIGENCIA_FINAL) VALUES (5, 1, 'Antiga', "
                                   "'A', 0, 40000, 90000)"));
             b.exec(QStringLiteral(
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO (ID_PRECO_ORIGINACAO, CODIGO_EMPRESA, DESCRICAO, "
                 "SITUACAO, "
                 "ENCERRADA, VIGENCIA_INICIAL, VIGENCIA_FINAL) VALUES (6, 1, 'Nova', 'A', 0, 45000, 90000)"));
             // Both tables get an item for species 1, so neither can be passed over for having no
             // price there.
             b.exec(QStringLiteral(
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM (ID_PRECO_ORIGINACAO_ITEM, "
                 "ID_PRECO_ORIGINACAO, "
                 "ID_ESPECIE_GADO, VALOR_BASE, VALOR_MARGEM_NEGOCIACAO) VALUES (1, 5, 1, 300, 10)"));
             b.exec(QStringLiteral(
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM (ID_PRECO_ORIGINACAO_ITEM, "
                 "ID_PRECO_ORIGINACAO, "
                 "ID_ESPECIE_GADO, VALOR_BASE, VALOR_MARGEM_NEGOCIACAO) VALUES (2, 6, 1, 310, 10)"));
         },
         {}},
        {"propriedade do recebimento",
         {},
         poe("ID_PROPRIEDADE_RURAL_RECEB", 1),
         msg::PropriedadeRecebimentoIgual,
         MsgDlgType::Error,
         {},
         poe("ID_PROPRIEDADE_RURAL_RECEB", 3)},
        {"sem parâmetros de ordem de compra",
         sql("DELETE FROM TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 1"),
         {},
         msg::semParametroOrdemCompra(1),
         MsgDlgType::Warning,
         sql("INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, "
             "CODIGO_EMPRESA)"
             " VALUES (9, 1)"),
         {}},
        {"estoque de terceiros",
         {},
         poe("TIPO_ABATE", "T"),
         msg::semAlmoxarifadoTerceiro(QStringLiteral("101"), QString()),
         MsgDlgType::Warning,
         [](ErpTestDatabase& b) {
             // Only the database changes: the row keeps its "T", and the same row must then save.
             b.exec(QStringLiteral("INSERT INTO TORQA_MAT.ALMOXARIFADO VALUES (1, 'Terceiro', 2, 1)"));
             b.exec(QStringLiteral("INSERT INTO TORQA_MAT.ENDERECO_ALMOXARIFADO VALUES (1, 1)"));
         },
         {}},
    };
    return casos;
}

// The parameter is the index of the case and not the case itself, so it prints as a plain number.
class RecusaNaGravacao : public OrdemNova, public ::testing::WithParamInterface<size_t> {};

TEST_P(RecusaNaGravacao, RecusaComAMensagemSemGravarEPassaQuandoACondicaoVale) {
    const CasoRecusa& c = casosRecusa()[GetParam()];
    // Has to come before novaOrdem, which opens the list. The test for emptiness is needed because
    // calling an empty std::function throws.
    if (c.antes) c.antes(banco);
    TF_OrdemCompra& l = novaOrdem();
    if (c.linha) c.linha(l);
    // Counted after the case's own setup, so the later comparisons see nothing but the save.
    const int ordens = banco.count(kOrdens);
    EXPECT_FALSE(grava(l));
    // One message exactly: the checks stop at the first that fails. As an assertion it also keeps
    // the index 0 below within range.
    ASSERT_EQ(dialogos->calls().size(), 1u) << dialogos->texts().join('|').toStdString();
    EXPECT_EQ(dialogos->calls()[0].text, c.mensagem);
    EXPECT_EQ(dialogos->calls()[0].type, c.tipo);
    EXPECT_EQ(banco.count(kOrdens), ordens);
    // The row is still being inserted, which is what lets the second save below post it again
    // without a new Insert.
    EXPECT_EQ(l.MainTable.State(), db::DataSetState::Insert);
    EXPECT_EQ(campo(l, "Observação")->AsString(), QStringLiteral("digitado"));

    dialogos->clear();
    // The list is already open, so a cure made only in the database works only if the check reads
    // its data again at each save. In the missing parameters case, for one, the row appears after
    // opening.
    if (c.corrigeBanco) c.corrigeBanco(banco);
    if (c.corrigeLinha) c.corrigeLinha(l);
    EXPECT_TRUE(grava(l)) << dialogos->texts().join('|').toStdString();
    EXPECT_EQ(banco.count(kOrdens), ordens + 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// Test names allow only letters, digits and underscores. The cases' own names have spaces and
// accents, so the index is used, giving 0 to 14.
INSTANTIATE_TEST_SUITE_P(Casos, RecusaNaGravacao, ::testing::Range<size_t>(0, casosRecusa().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return std::to_string(i.param); });

// With several price tables in force the one that started last is taken.
TEST_F(OrdemNova, TabelaDePrecoMaisRecente) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2"));
    // Borrows the cure of the "sem tabela de preço" case, which stores tables 5 and 6.
    casosRecusa()[11].corrigeBanco(banco);
    TF_OrdemCompra& l = novaOrdem();
    ASSERT_TRUE(grava(l)) << dialogos->texts().join('|').toStdString();
    // The test saves a single order, so the query names none. Table 6 started on day 45000, after
    // table 5 on 40000.
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT ID_PRECO_ORIGINACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO")).toInt(),
        6);
}

// A refused save leaves the row as typed: the price table is written only once every check passed.
TEST_F(OrdemNova, RecusaNaoEscreveATabelaDePrecoNaLinha) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2"));
    casosRecusa()[11].corrigeBanco(banco);
    TF_OrdemCompra& l = novaOrdem();
    // The price check can pass, as both tables are stored; the refusal comes from the receiving
    // property being the order's own. A price table written as soon as it was found would already
    // be in the row.
    campo(l, "ID_PROPRIEDADE_RURAL_RECEB")->SetValue(1);
    EXPECT_FALSE(grava(l));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::PropriedadeRecebimentoIgual});
    EXPECT_TRUE(campo(l, "ID_PRECO_ORIGINACAO")->IsNull());
}

TEST_F(OrdemNova, CadastroDoContribuinteSoParaPessoaJuridica) {
    banco.exec(QStringLiteral(
        "UPDATE TORQA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_OC_ORIGINACAO = 1 WHERE CODIGO_EMPRESA = 1"));
    banco.exec(QStringLiteral("UPDATE TORQA_VEN.ENTIDADE SET UF = 'GO' WHERE ID_ENTIDADE = 2"));
    // A natural person never goes to the registry.
    TF_OrdemCompra& l = novaOrdem();
    // Saved with the registry check switched on for the company, so the empty list below shows
    // that producer 1 was skipped, not that the check was off.
    ASSERT_TRUE(grava(l));
    EXPECT_TRUE(consultados.isEmpty());

    struct Caso {
        int resposta;
        QString mensagem;
    };
    // The replies in turn: 1 means inactive and -1 no answer, both refused with their own message;
    // 0 lets the order through and expects no message.
    for (const Caso& c : {Caso{1, msg::CnpjInativo}, Caso{-1, msg::CnpjSemResposta}, Caso{0, QString()}}) {
        dialogos->clear();
        cnpj = c.resposta;
        l.MainTable.Insert();
        campo(l, "Código Pecuarista")->SetValue(102);
        campo(l, "ID_ENTIDADE_PROPRIETARIO")->SetValue(2);
        campo(l, "ID_PECUARISTA")->SetValue(2);
        campo(l, "ID_PROPRIEDADE_RURAL")->SetValue(2);
        const int ordens = banco.count(kOrdens);
        EXPECT_EQ(grava(l), c.mensagem.isEmpty()) << c.resposta;
        EXPECT_EQ(dialogos->texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(banco.count(kOrdens), ordens + (c.mensagem.isEmpty() ? 1 : 0));
        // A refused row stays in insert state, so it is dropped before the next round inserts
        // another.
        if (!c.mensagem.isEmpty()) l.MainTable.Cancel();
    }
    // Three attempts, three queries: a refused save asks again next time and does not reuse the
    // earlier answer.
    EXPECT_EQ(consultados, (QStringList{"11222333000181", "11222333000181", "11222333000181"}));

    // Changing only the remarks of the saved order asks nothing.
    consultados.clear();
    // The current row is the order saved in the last round, the one with reply 0.
    l.MainTable.Edit();
    campo(l, "Observação")->SetValue(QStringLiteral("outra"));
    EXPECT_TRUE(grava(l));
    EXPECT_TRUE(consultados.isEmpty());
}

} // namespace
} // namespace erp::test
