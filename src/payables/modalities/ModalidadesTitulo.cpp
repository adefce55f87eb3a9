/*
 * Runs the payment-modality rows of a payable title: their statements, their grid, the defaults of
 * a new row, the checks before a post and the effect of the rows on the title's wallet value. The
 * row dataset belongs to the title detail and the title dataset to its list, so ligaDetalhe must
 * run before anything that reaches them. Opening the rows computes what is still to be assigned,
 * stores it in the title and may save the title. Inserting proposes that row's amount, and posting
 * passes the row through the rule functions and writes their corrections back. The remaining
 * amount from the last open also drives aplicaModo.
 */
#include "payables/modalities/ModalidadesTitulo.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/history/HistoricoPagamento.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payables/modalities/ModalidadesRegras.h"
#include "payables/modalities/ModalidadesSql.h"
#include "payables/values/Apoio.h"
#include "payables/values/ValoresRegras.h"
#include "payables/values/ValoresTitulo.h"
#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbText.h"

namespace erp::payables {

using apoio::numero;

namespace {
// The columns the update object writes, beside the key and the title.
const QStringList& colunasGravadas() {
    // This one list builds the select, the insert and the update, so a column added here enters
    // all three. It must exist in the modality table under this exact name, and it must not also
    // be written by hand in the select unless it is listed in comQueda.
    static const QStringList c{"VALOR",
                               "MODALIDADE_PAGAMENTO",
                               "DESCRICAO_MODALIDADE",
                               "CODIGO_BANCO_MODALIDADE",
                               "CODIGO_BANCO",
                               "CODIGO_COMPENSACAO",
                               "CODIGO_EMPRESA_LOCAL",
                               "CODIGO_INDICE",
                               "RAZAO_SOCIAL_FAVORECIDO",
                               "TIPO_PESSOA_FAVORECIDO",
                               "CNPJ_CPF_FAVORECIDO",
                               "CODIGO_BANCO_FORNECEDOR",
                               "CODIGO_AGENCIA_FORNECEDOR",
                               "DIGITO_AGENCIA_FORNECEDOR",
                               "CONTA_CORRENTE_FORNECEDOR",
                               "DIGITO_CONTA_FORNECEDOR",
                               "TIPO_CONTA",
                               "TIPO_DOCUMENTO",
                               "FINALIDADE_DOC",
                               "FINALIDADE_TED",
                               "COMP_TIPO_SERVICO",
                               "INDICATIVO_FORMA_PAGAMENTO",
                               "TIPO_CHAVE",
                               "CHAVE_PIX",
                               "PIX_QRCODE",
                               "CODIGO_BARRA_BOLETO",
                               "LINHA_DIGITAVEL_BOLETO",
                               "ID_TIPO_CODBAR",
                               "VALOR_DOCUMENTO",
                               "FATOR_VENCIMENTO",
                               "DIGITO_CODIGO_BARRA",
                               "CAMPO_LIVRE",
                               "NOSSO_NUMERO",
                               "CARTEIRA",
                               "INSTRUCAO",
                               "MOEDA",
                               "DATA_VENCIMENTO_BOLETO",
                               "DATA_PAGAMENTO_BOLETO",
                               "RAZAO_SOCIAL_PAGADOR",
                               "TIPO_PESSOA_PAGADOR",
                               "CNPJ_CPF_PAGADOR",
                               "RAZAO_SOCIAL_SACADOR",
                               "TIPO_PESSOA_SACADOR",
                               "CNPJ_CPF_SACADOR",
                               "CODIGO_RASTREAMENTO",
                               "RECONHECIMENTO_DIVIDA",
                               "CODIGO_MOTIVO_ALEGACAO",
                               "TIPO_CONTRIBUINTE",
                               "ID_CONTRIBUINTE",
                               "NOME_CONTRIBUINTE",
                               "CODIGO_RECEITA_TRIBUTO",
                               "NUMERO_REFERENCIA_TRIBUTO",
                               "CODIGO_DIVIDA_ATIVA",
                               "INSCRICAO_ESTADUAL",
                               "NUMERO_PARCELA_NOTIFICACAO",
                               "EXERCICIO",
                               "RENAVAM",
                               "NOVO_RENAVAM",
                               "UNIDADE_FEDERATIVA",
                               "CODIGO_MUNICIPIO",
                               "PLACA",
                               "VALOR_RECEITA_BRUTA_ACUMULADA",
                               "PAGAMENTO_FGTS",
                               "ID_FGTS",
                               "NUMERO_LACRE_CONECT_SOCIAL",
                               "DIGITO_LACRE_CONECT_SOCIAL",
                               "CODIGO_FILIAL",
                               "VALOR_HONORARIO",
                               "VALOR_OUTRAS_ENTIDADES",
                               "ID_PARAMETRO_PAGAMENTO_INSS",
                               "HORA_CONSULTA_SALDO"};
    return c;
}

// The first active account of the supplier's entity, one column of it.
QString contaEntidade(const char* coluna) {
    // The text relies on the outer query giving the supplier the alias F. The active account with
    // the lowest identifier is used, and the result is NULL when the entity has none.
    return QStringLiteral("(SELECT CCE.%1 FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE CCE"
                          " WHERE CCE.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE)"
                          " FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE C2 WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE"
                          " AND C2.ATIVA = 1))")
        .arg(QString::fromLatin1(coluna));
}

// Relies on the alias M of the outer query to reach the title. A null argument leaves the status
// filter out and sums the title's rows whatever their return; with "R" only rows having an
// electronic item returned as R are summed. No matching row gives 0 rather than NULL, so the
// totals can be subtracted directly.
QString totalPorRetorno(const char* retorno) {
    QString s = QStringLiteral("NVL((SELECT SUM(M2.VALOR) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M2"
                               " WHERE M2.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR");
    if (retorno)
        s += QStringLiteral(" AND EXISTS (SELECT 1 FROM TORQA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                            " WHERE I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE"
                            " AND I.RETORNO = '%1')")
                 .arg(QString::fromLatin1(retorno));
    return s + QStringLiteral("), 0)");
}
} // namespace

QString sql::modalidadesDoTitulo() {
    // These columns are left out of the plain M. list because each gets an NVL expression below.
    // Naming one in both places would select it twice, and taking it out of here without removing
    // its expression does just that.
    static const QStringList comQueda{"CODIGO_BANCO_FORNECEDOR",
                                      "CODIGO_AGENCIA_FORNECEDOR",
                                      "DIGITO_AGENCIA_FORNECEDOR",
                                      "CONTA_CORRENTE_FORNECEDOR",
                                      "DIGITO_CONTA_FORNECEDOR",
                                      "TIPO_PESSOA_FAVORECIDO",
                                      "TIPO_CHAVE",
                                      "CHAVE_PIX"};
    QStringList campos{QStringLiteral("M.ID_TITULO_PAGAR_MODALIDADE"),
                       QStringLiteral("M.SEQUENCIAL_TITULO_PAGAR")};
    for (const QString& c : colunasGravadas())
        if (!comQueda.contains(c)) campos << QStringLiteral("M.") + c;
    // The fallback is worked out column by column: the row's own value wins, then the supplier's,
    // then the entity account's. Person type, key type and PIX key stop at the supplier. The three
    // totals appended at the end are per title, so they repeat on every row and can be read from
    // whichever row is current.
    campos << QStringLiteral(
                  "NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, %1)) CODIGO_BANCO_FORNECEDOR")
                  .arg(contaEntidade("CODIGO_BANCO"))
           << QStringLiteral(
                  "NVL(M.CODIGO_AGENCIA_FORNECEDOR, NVL(F.CODIGO_AGENCIA, %1)) CODIGO_AGENCIA_FORNECEDOR")
                  .arg(contaEntidade("AGENCIA"))
           << QStringLiteral(
                  "NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, %1)) DIGITO_AGENCIA_FORNECEDOR")
                  .arg(contaEntidade("DIGITO_AGENCIA"))
           << QStringLiteral("NVL(M.CONTA_CORRENTE_FORNECEDOR, NVL(F.CONTA_CORRENTE_FORNECEDOR, %1))"
                             " CONTA_CORRENTE_FORNECEDOR")
                  .arg(contaEntidade("CONTA"))
           << QStringLiteral(
                  "NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, %1)) DIGITO_CONTA_FORNECEDOR")
                  .arg(contaEntidade("DIGITO_CONTA"))
           << QStringLiteral("NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO")
           << QStringLiteral("NVL(M.TIPO_CHAVE, F.TIPO_CHAVE) TIPO_CHAVE")
           << QStringLiteral("NVL(M.CHAVE_PIX, F.CHAVE_PIX) CHAVE_PIX")
           << QStringLiteral(
                  "(SELECT B.NOME FROM TORQA_FIN.BANCO B"
                  " WHERE B.CODIGO_BANCO = NVL(M.CODIGO_BANCO_FORNECEDOR, F.CODIGO_BANCO)) BANCO_CREDITO")
           << QStringLiteral(
                  "(SELECT B.NOME FROM TORQA_FIN.BANCO B WHERE B.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE)"
                  " BANCO_MODALIDADE")
           << QStringLiteral("(SELECT B.LEIAUTE_PAGFOR FROM TORQA_FIN.BANCO B"
                             " WHERE B.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE) LEIAUTE_PAGFOR")
           << QStringLiteral("(SELECT P.CODIGO FROM TORQA_RH.PARAMETRO_PAGAMENTO_INSS P"
                             " WHERE P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS)"
                             " CODIGO_PARAMETRO_PAG_INSS")
           << QStringLiteral("(SELECT SUBSTR(P.DESCRICAO, 1, 250) FROM TORQA_RH.PARAMETRO_PAGAMENTO_INSS P"
                             " WHERE P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS)"
                             " DESCRICAO_PARAMETRO_PAG_INSS")
           << totalPorRetorno("O") + QStringLiteral(" VALOR_TOTAL_LIQUIDADO")
           << totalPorRetorno("R") + QStringLiteral(" VALOR_TOTAL_REJEITADO")
           << totalPorRetorno(nullptr) + QStringLiteral(" VALOR_TOTAL_LANCADO");
    // Cuts the typed line into four blocks of 12 characters starting at positions 1, 13, 25 and
    // 37, which covers 48 characters. For i = 2 the start is 1 + 24 = 25 and the column is
    // LINHA_DIGITAVEL_BLOCO3.
    for (int i = 0; i < 4; ++i)
        campos << QStringLiteral("SUBSTR(M.LINHA_DIGITAVEL_BOLETO, %1, 12) LINHA_DIGITAVEL_BLOCO%2")
                      .arg(1 + 12 * i)
                      .arg(i + 1);
    // The outer join keeps the rows of a title whose supplier is not found; an inner join would
    // hide them. Ordering by the key makes the row order stable between openings.
    return QStringLiteral("SELECT /*PRG #4044*/ ") + campos.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M, TORQA_FIN.TITULO_PAGAR T,"
                          " TORQA_MAT.FORNECEDOR F"
                          " WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                          "   AND T.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR(+)"
                          "   AND M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
                          " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
}

// Valid only after ligaDetalhe has stored the detail, since the pointer is not tested here.
db::Query& ModalidadesTitulo::linhas() const {
    return m_detalhe->Q_Titulo_Modalidade;
}

// Needs the detail to have its list; the after-open handler tests for that before it calls this.
db::Query& ModalidadesTitulo::titulo() const {
    return m_detalhe->lista()->Q_TituloPagar;
}

// Prepares the detail's row query without opening it; whoever opens it later supplies the title
// key and sets off the handlers installed here. These capture this object, so it has to live as
// long as the query can still fire them.
void ModalidadesTitulo::ligaDetalhe(TF_Titulo_Pagar_Detalhe& detalhe) {
    m_detalhe = &detalhe;
    db::Query& q = detalhe.Q_Titulo_Modalidade;
    // The query is closed first because its statement is about to be replaced.
    q.Close();
    q.SetSQL(sql::modalidadesDoTitulo());
    QStringList nomes = colunasGravadas();
    QStringList atribuicoes;
    // Each assignment names its parameter after the column, for example "VALOR = :VALOR", so the
    // values can be matched to the fields by name.
    for (const QString& c : nomes)
        atribuicoes << c + QStringLiteral(" = :") + c;
    // The column list and the parameter list come from the same sequence, which keeps them
    // aligned. The leading colon before the first name and the ", :" separator give ":VALOR,
    // :MODALIDADE_PAGAMENTO" and so on.
    Upd_Titulo_Modalidade.InsertSQL.SetText(
        QStringLiteral(
            "INSERT /*PRG #4044*/ INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
            " SEQUENCIAL_TITULO_PAGAR, ") +
        nomes.join(QStringLiteral(", ")) +
        QStringLiteral(") VALUES (:ID_TITULO_PAGAR_MODALIDADE, :SEQUENCIAL_TITULO_PAGAR, :") +
        nomes.join(QStringLiteral(", :")) + QStringLiteral(")"));
    // The row is found by the OLD_ value of its key, as it was when read. The title number is not
    // among the assignments, so an update cannot move a row to another title.
    Upd_Titulo_Modalidade.ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #4044*/ TORQA_FIN.TITULO_PAGAR_MODALIDADE SET ") +
        atribuicoes.join(QStringLiteral(", ")) +
        QStringLiteral(" WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE"));
    Upd_Titulo_Modalidade.DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #4044*/ FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE"
                       " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE"));
    // The select joins three tables and carries computed columns, so the writing is left to the
    // update object, which addresses the modality table alone. With cached updates a posted row is
    // not in the database until the updates are applied.
    q.CachedUpdates = true;
    q.UpdateObject = &Upd_Titulo_Modalidade;
    q.AfterOpen = [this](db::DataSet&) { Q_Titulo_ModalidadeAfterOpen(); };
    q.AfterInsert = [this](db::DataSet&) { Q_Titulo_ModalidadeAfterInsert(); };
    q.BeforePost = [this](db::DataSet&) { Q_Titulo_ModalidadeBeforePost(); };
    Q_Total_Modalidade.DatabaseName = QStringLiteral("Data_Base");
    Q_Total_Modalidade.SetSQL(QString::fromUtf8(sql::TotalModalidade));
}

// Builds a read-only grid of the rows with the title's wallet value beneath it. It must follow
// ligaDetalhe, because the grid is tied to the detail's row source, while the passed source has to
// be the one carrying VALOR_CARTEIRA. The widgets are parented to the panel, which frees them.
QWidget* ModalidadesTitulo::cria(QWidget* pai, db::DataSource& ds) {
    auto* painel = new QWidget(pai);
    auto* coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    DBGrid3 = forms::named(new ui::DbGrid(painel), "DBGrid3");
    DBGrid3->setDataSource(&m_detalhe->DS_Titulo_Modalidade);
    std::vector<ui::GridColumn> colunas;
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_BANCO_MODALIDADE", "Banco"},
             {"MODALIDADE_PAGAMENTO", "Modalidade"},
             {"DESCRICAO_MODALIDADE", "Descrição"},
             {"VALOR", "Valor"},
             {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
             {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
             {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
             {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
             {"DIGITO_CONTA_FORNECEDOR", "Dígito"}}) {
        ui::GridColumn c;
        // Field names are plain ASCII, but the captions hold accented letters and need the UTF-8
        // conversion on the next line to show properly.
        c.fieldName = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titulo);
        c.readOnly = true;
        colunas.push_back(c);
    }
    DBGrid3->setColumns(std::move(colunas));
    coluna->addWidget(DBGrid3, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(forms::label(painel, "Valor Carteira"));
    lblValorCarteira = forms::named(new ui::DbText(painel), "lblValorCarteira");
    lblValorCarteira->SetDataSource(&ds);
    lblValorCarteira->SetDataField(QStringLiteral("VALOR_CARTEIRA"));
    linha->addWidget(lblValorCarteira);
    linha->addStretch(1);
    coluna->addLayout(linha);
    return painel;
}

// Closing and reopening is what makes the totals current, since an open query would keep the
// earlier result. The sums come from the table, so a row that is still being inserted is not among
// them.
void ModalidadesTitulo::reabreTotal() {
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .SetValue(titulo().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Total_Modalidade.Open();
}

// Recomputes what the rows leave open in the title, then adjusts the launch button, the wallet
// value and the favoured-party controls. It can edit and even save the title, so opening the rows
// is not a mere read.
void ModalidadesTitulo::Q_Titulo_ModalidadeAfterOpen() {
    // The flag breaks a loop: the save below can reopen the rows, which would bring control back
    // here and save again. Without a list there is no title to work on.
    if (m_abrindo || !m_detalhe->lista()) return;
    db::Query& q = linhas();
    db::Query& t = titulo();
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                          "VALOR_OUTRAS_ENTIDADES"})
        q.FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("##,###,##0.00");
    // The cast gives null when that tab has no content of this type; the net value stored in the
    // title then stands in for the one calculated for today.
    auto* valores = dynamic_cast<ValoresTitulo*>(m_detalhe->conteudoAba(AbaTitulo::Valores));
    const double liquido =
        valores ? valores->ValorLiquidoHoje() : numero(t.FieldByName(QStringLiteral("VALOR_LIQUIDO")));
    double pago;
    // Both branches yield the amount paid outside the modality rows; the query of this class is
    // used when the history tab cannot supply it.
    if (auto* historico = dynamic_cast<HistoricoPagamento*>(m_detalhe->conteudoAba(AbaTitulo::Historico))) {
        pago = historico->ValorPagoSemModalidade();
        historico->restauraBaixa();
    } else {
        pago = ValorPagoSemModalidade();
    }
    const double aberto = liquido - pago;
    const bool comLinhas = !q.IsEmpty();
    // Rejected rows are taken off the launched total, so their amount can be launched again. With
    // a net value of 1000 and 200 paid, 800 is open; 500 launched and 100 rejected leave 800 -
    // (500 - 100) = 400.
    restante = aberto - (comLinhas ? numero(q.FieldByName(QStringLiteral("VALOR_TOTAL_LANCADO"))) -
                                         numero(q.FieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO")))
                                   : 0.0);
    // Comparing the rounded amount keeps a binary residue below half a cent from enabling the
    // button.
    m_detalhe->SpeedButton1->setEnabled(arredondaValor(restante) > 0 && m_detalhe->AtivaOuDesativa == 1);
    // The wallet value is written only into a title the user may change; a view-only title shows it.
    if (t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() && m_detalhe->AtivaOuDesativa == 1 &&
        (!comLinhas || aberto > 0)) {
        // A field can be set only while the dataset is being edited; a title already in edit or
        // insert keeps that state.
        if (!forms::editando(t)) t.Edit();
        // Over-assigned titles are held at zero: 800 open with 900 launched gives -100 and stores
        // 0.
        t.FieldByName(QStringLiteral("VALOR_CARTEIRA"))
            ->SetValue(std::max(0.0, comLinhas ? restante : aberto));
        if (valores) valores->Calcula_Valor_Liquido();
        // A stored title is saved with it at once; a new one waits for its own save.
        if (t.State() == db::DataSetState::Edit) {
            // Must be set before the save, because the rows may be opened again in the course of
            // it.
            m_abrindo = true;
            // The destructor puts both flags back on every way out of the block, including an
            // exception from the save. Otherwise later openings would be ignored and the list
            // would go on treating saves as wallet updates.
            struct Fim {
                ModalidadesTitulo* m;
                ~Fim() {
                    m->m_abrindo = false;
                    m->m_detalhe->lista()->v_atualiza_modalidade = false;
                }
            } fim{this};
            // The list is told that this is a wallet save only when the title has no modality
            // rows; with rows the save runs under the ordinary rules.
            m_detalhe->lista()->v_atualiza_modalidade = !comLinhas;
            m_detalhe->Grava();
            // The save can leave the title in browse state, so editing is resumed and the user can
            // go on changing it.
            if (!forms::editando(t)) t.Edit();
        }
    }
    // The favoured party can be changed in the title only while no row exists, and only in a title
    // open for change.
    m_detalhe->edtFavorecido->setEnabled(!comLinhas && m_detalhe->AtivaOuDesativa == 1);
    m_detalhe->btnFavorecido->setEnabled(!comLinhas && m_detalhe->AtivaOuDesativa == 1);
}

// Fills a new row so that it is already linked to its title and proposes the amount not yet
// covered. The total is reopened before VALOR is set, since the proposal is calculated from it.
void ModalidadesTitulo::Q_Titulo_ModalidadeAfterInsert() {
    db::Query& q = linhas();
    db::Query& t = titulo();
    auto f = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)); };
    // The number is drawn from the sequence as soon as the row is inserted, so cancelling the row
    // leaves a gap in the keys.
    f("ID_TITULO_PAGAR_MODALIDADE")
        ->SetValue(ProximoValorSequencia(QStringLiteral("TORQA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    f("SEQUENCIAL_TITULO_PAGAR")->SetValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    // The code and its description are separate columns and have to be changed together.
    f("MODALIDADE_PAGAMENTO")->SetValue(QStringLiteral("01"));
    f("DESCRICAO_MODALIDADE")->SetValue(QStringLiteral("Crédito Conta Corrente"));
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        f(c)->SetValue(0);
    f("CODIGO_INDICE")->SetValue(1);
    reabreTotal();
    // VALOR_TOTAL already excludes rejected rows, and paid rows are taken off it as well. With an
    // updated value of 1000, a total of 600 and 200 of it paid, the proposal is 1000 - (600 - 200)
    // = 600. Nothing here stops it from being negative when more than that has been launched.
    f("VALOR")->SetValue(
        numero(t.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))) -
        (numero(Q_Total_Modalidade.FieldByName(QStringLiteral("VALOR_TOTAL"))) -
         numero(Q_Total_Modalidade.FieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA")))));
    const QVariant tipo = apoio::primeiroValor(
        QString::fromUtf8(sql::TipoContaFornecedor),
        {{"CODIGO_FORNECEDOR", t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()}});
    // Any answer other than "2", including no supplier or an empty type, becomes "1". The single
    // digit is kept here; the PIX checks turn it into "01" or "02" when modality 45 or 47 is
    // posted.
    f("TIPO_CONTA")
        ->SetValue(tipo.toString().trimmed() == QLatin1String("2") ? QStringLiteral("2")
                                                                   : QStringLiteral("1"));
}

// Checks the row in two passes with the editor's copying of the slip fields between them. The
// first pass covers PIX and the document, the second the amounts and bank rules, and each pass has
// its corrections written back. A refusal in either one aborts the post.
void ModalidadesTitulo::Q_Titulo_ModalidadeBeforePost() {
    db::Query& q = linhas();
    db::Query& t = titulo();
    auto f = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)); };
    auto texto = [&](const char* c) { return f(c)->IsNull() ? QString() : f(c)->AsString(); };
    // A date field can hold 0 instead of NULL when it was never filled, so both count as empty.
    auto diaPreenchido = [&](const char* c) { return !f(c)->IsNull() && f(c)->AsFloat() != 0; };
    // May be null when rows are posted without the editor; each use below allows for that.
    EditorModalidade* editor = m_detalhe->editorModalidade();
    // Never returns: after the message it throws a silent abort, which stops the post. The code
    // after each call depends on this, as it has no return of its own.
    auto recusa = [&](const RecusaModalidade& r) {
        ui::dialogs().MessageDlg(r.mensagem, r.erro ? ui::MsgDlgType::Error : ui::MsgDlgType::Warning,
                                 ui::MsgDlgButtons::Ok);
        QWidget* foco = !editor                            ? nullptr
                        : r.foco == FocoRecusa::Valor      ? editor->campoValor()
                        : r.foco == FocoRecusa::Modalidade ? editor->campoModalidade()
                                                           : nullptr;
        // Focusing is tried only on a control that can take it, for instance not one that is
        // hidden or disabled.
        if (foco && forms::podeTerFoco(foco)) foco->setFocus();
        throw core::EAbort();
    };
    // Reads the fields afresh at each call, so the second pass sees what the first pass and the
    // editor wrote. NULL becomes an empty string, which the rules treat as not filled.
    auto le = [&] {
        LinhaModalidade l;
        l.bancoModalidade = texto("CODIGO_BANCO_MODALIDADE");
        l.modalidade = texto("MODALIDADE_PAGAMENTO");
        l.tipoChave = texto("TIPO_CHAVE");
        l.chavePix = texto("CHAVE_PIX");
        l.pixQrcode = texto("PIX_QRCODE");
        l.tipoConta = texto("TIPO_CONTA");
        l.finalidadeDoc = texto("FINALIDADE_DOC");
        l.razaoSocialFavorecido = texto("RAZAO_SOCIAL_FAVORECIDO");
        l.tipoPessoaFavorecido = texto("TIPO_PESSOA_FAVORECIDO");
        l.cnpjCpfFavorecido = texto("CNPJ_CPF_FAVORECIDO");
        l.bancoFornecedor = texto("CODIGO_BANCO_FORNECEDOR");
        l.agenciaFornecedor = texto("CODIGO_AGENCIA_FORNECEDOR");
        l.digitoAgenciaFornecedor = texto("DIGITO_AGENCIA_FORNECEDOR");
        l.contaFornecedor = texto("CONTA_CORRENTE_FORNECEDOR");
        l.digitoContaFornecedor = texto("DIGITO_CONTA_FORNECEDOR");
        l.codigoBanco = texto("CODIGO_BANCO");
        l.codigoBarraBoleto = texto("CODIGO_BARRA_BOLETO");
        l.dataVencimentoBoleto = diaPreenchido("DATA_VENCIMENTO_BOLETO");
        l.dataPagamentoBoleto = diaPreenchido("DATA_PAGAMENTO_BOLETO");
        l.valorDocumento = numero(f("VALOR_DOCUMENTO"));
        return l;
    };
    // Writes only real changes, so untouched fields are not marked as modified, and stores an
    // emptied text as NULL.
    auto escreve = [&](const char* c, const QString& antes, const QString& depois) {
        if (antes != depois) f(c)->SetValue(depois.isEmpty() ? QVariant() : QVariant(depois));
    };
    LinhaModalidade l = le();
    const bool validar = LeConfiguracao(QStringLiteral("VALIDAR_CNPJ_CPF")).toDouble() == 1;
    // Kept because the account type is the one member the first pass may alter.
    const QString contaAntes = l.tipoConta;
    if (auto r = verificaPixEDocumento(l, validar)) recusa(*r);
    // Has to precede the second reading; otherwise the row would be read back with the unpadded
    // type.
    escreve("TIPO_CONTA", contaAntes, l.tipoConta);
    if (editor) editor->SetaValorCampoBoleto(true);

    // The checks use the values being saved, the bar-code fields just copied in among them.
    l = le();
    // Taken again at this point because other rows may have been saved since this one was
    // inserted.
    reabreTotal();
    ValoresTituloModalidade v;
    // The result is what the title would have launched with this row included, leaving out
    // rejected and paid rows.
    v.totalModalidades = numero(Q_Total_Modalidade.FieldByName(QStringLiteral("VALOR_TOTAL"))) -
                         numero(Q_Total_Modalidade.FieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA"))) +
                         numero(f("VALOR"));
    // An edited row is already in the stored total with its old amount. If the total is 500 with
    // 200 from this row and the user enters 300, the sum is 500 + 300 - 200 = 600. An inserted row
    // is not stored yet, so nothing is taken off.
    if (q.State() == db::DataSetState::Edit) v.totalModalidades -= f("VALOR")->OldValue().toDouble();
    v.valorLiquido = numero(t.FieldByName(QStringLiteral("VALOR_LIQUIDO")));
    v.valor = numero(t.FieldByName(QStringLiteral("VALOR")));
    v.valorAberto = numero(t.FieldByName(QStringLiteral("VALOR_ABERTO")));
    v.valorAtualizado = numero(t.FieldByName(QStringLiteral("VALOR_ATUALIZADO")));
    v.validarCnpjCpf = validar;
    // The copy is made after the second reading, so the comparisons below show only what the
    // second pass changed.
    const LinhaModalidade antes = l;
    // Without an editor the layout is empty, and the slip demands that depend on it for bank 237
    // do not apply.
    if (auto r = verificaValoresEBancos(l, v, editor ? editor->leiaute_pagfor() : QString())) recusa(*r);
    // These four are the fields the second pass can correct directly; a new correction in the
    // rules needs its own line here or it is lost.
    escreve("DIGITO_AGENCIA_FORNECEDOR", antes.digitoAgenciaFornecedor, l.digitoAgenciaFornecedor);
    escreve("DIGITO_CONTA_FORNECEDOR", antes.digitoContaFornecedor, l.digitoContaFornecedor);
    escreve("CODIGO_BARRA_BOLETO", antes.codigoBarraBoleto, l.codigoBarraBoleto);
    escreve("CODIGO_BANCO", antes.codigoBanco, l.codigoBanco);
    // The rules only raise the flag; the clearing happens here, and the displayed code and
    // description go with the identifier so that the row does not show a parameter it no longer
    // has.
    if (l.limpaTributo)
        for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                              "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
            f(c)->Clear();
}

// Works only in the restrictive direction: it disables controls and never enables one, so it must
// run after the code that sets them by mode. With the rows closed there is nothing to go by and it
// leaves the controls as they are.
void ModalidadesTitulo::aplicaModo(int ativaOuDesativa) {
    // The show's own rules come first; what the rows decide still holds after them.
    if (!m_detalhe || !linhas().Active()) return;
    // Uses the remainder computed when the rows were last opened; it is not recalculated here.
    if (arredondaValor(restante) <= 0 || ativaOuDesativa != 1) m_detalhe->SpeedButton1->setEnabled(false);
    if (!linhas().IsEmpty()) {
        m_detalhe->edtFavorecido->setEnabled(false);
        m_detalhe->btnFavorecido->setEnabled(false);
    }
}

// Adds three sources for the title: direct payments with no modality row, invoice payments, and
// workflow invoice payments in situation P. Each sum falls back to 0 in the statement, so a title
// without payments gives 0. Payments tied to a modality are left out because those rows are
// already in the launched total, and counting both would lower the remainder twice.
double ModalidadesTitulo::ValorPagoSemModalidade() const {
    const QVariant chave = titulo().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    return apoio::primeiroValor(QString::fromUtf8(sql::PagoSemModalidade), {{"SEQUENCIAL", chave}})
        .toDouble();
}

// Registers a factory, not an instance, so each request gets its own object. It has to run before
// a detail asks for the modalities tab.
void registraModalidadesTitulo() {
    registraAbaTitulo(AbaTitulo::Modalidades, [] { return std::make_unique<ModalidadesTitulo>(); });
}

} // namespace erp::payables
