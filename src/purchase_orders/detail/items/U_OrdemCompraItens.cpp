/*
 * Drives the dialog that edits one purchase order item. The constructor ties the search buttons
 * and field exits to their handlers; FormShow then turns the order's context into one decision on
 * what is visible and enabled. A code chosen in a search is written to the row and passed through
 * the same exit handler as a typed one, which fills in the name and, for a species, the commission
 * rate and price. Saving runs the exits first, then the value check, then the base class, and a
 * refusal aborts before the base class is reached.
 */
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"

#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/items/OrdemCompraItensSql.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::ui::connectHandler;

namespace {

const QString kCodigo = QStringLiteral("Código");

void mensagem(const QString& texto, erp::ui::MsgDlgType tipo) {
    erp::ui::dialogs().MessageDlg(texto, tipo, erp::ui::MsgDlgButtons::Ok);
}

} // namespace

// The context is moved in and kept as long as the dialog, so whatever its two callbacks capture
// must live at least that long.
TF_OrdemCompraItens::TF_OrdemCompraItens(erp::db::DataSource* source, ContextoItensOrdemCompra contexto,
                                         QWidget* parent)
    : TCF_OrdemCompraItens(source, parent), m_contexto(std::move(contexto)) {
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_OrdemCompraItens::SpeedButton1Click);
    SetOnExit(DBEdit1, [this](QObject*) { DBEdit1Exit(); });
    connectHandler(b_raca, &QToolButton::clicked, this, &TF_OrdemCompraItens::b_racaClick);
    SetOnExit(DBEdit5, [this](QObject*) { DBEdit5Exit(); });
    // The close question's save goes through the same check as the buttons.
    OnCommit = [this](int operacao) {
        // Operation 0 is checked and other values pass through. A refusal leaves by Abort, as
        // there is no result to return.
        if (operacao == 0) confereValores();
    };
}

TF_OrdemCompraItens::~TF_OrdemCompraItens() = default;

bool TF_OrdemCompraItens::alterando() const {
    // A row being inserted counts as not being changed, and so does a dialog without a dataset.
    return MainTable && MainTable->State() == DataSetState::Edit;
}

void TF_OrdemCompraItens::FormShow() {
    TF_DetailGrid5::FormShow();
    LabelUnidade->setText(m_contexto.unidadeCompra);

    EntradaMostraItem e;
    e.alterando = alterando();
    e.situacao = m_contexto.situacao;
    e.idModificaOc = m_contexto.idModificaOc;
    e.habilitaBotaoInclui = m_contexto.habilitaBotaoInclui;
    e.validarEspecieNegociadaOc = m_contexto.validarEspecieNegociadaOc;
    e.comissaoPorEspecie = m_contexto.comissaoPorEspecie;
    e.permiteAlterarAliquota = m_contexto.permiteAlterarAliquota;
    e.justificativa =
        MainTable ? MainTable->FieldByName(QStringLiteral("JUSTIFICATIVA"))->AsString() : QString();
    e.validarCotaOc = m_contexto.validarCotaOc;
    e.informarPrecoTabelaOc = m_contexto.informarPrecoTabelaOc;
    m_decisao = mostraItem(e);

    LabelComissao->setVisible(m_decisao.comissaoVisivel);
    DBEditComissao->setVisible(m_decisao.comissaoVisivel);
    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(b_raca), static_cast<QWidget*>(DBEdit1),
          static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(B_Novo)})
        w->setEnabled(m_decisao.codigosHabilitados);
    Novo1->setEnabled(m_decisao.codigosHabilitados);
    // An empty decision leaves the head count field as it was, which is different from disabling
    // it.
    if (m_decisao.quantidadeHabilitada) DBEdit3->setEnabled(*m_decisao.quantidadeHabilitada);
    DBEditComissao->setEnabled(m_decisao.comissaoHabilitada);
    LabelJustificativa->setVisible(m_decisao.justificativaVisivel);
    DBMemoJustificativa->setVisible(m_decisao.justificativaVisivel);
    // The layout first forgets the hidden memo, or it keeps the dialog at the taller height.
    if (layout()) layout()->activate();
    // Only the height follows the decision; a width the user has set is kept.
    resize(width(), m_decisao.altura);
    DBEdit6->setEnabled(m_decisao.valorUnitarioHabilitado);
}

void TF_OrdemCompraItens::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    // F3 acts as a click on the search button beside the focused code field. The key is consumed
    // even when that button is disabled, so the base class does not see it.
    if (key == Qt::Key_F3 && (focusWidget() == DBEdit1 || focusWidget() == DBEdit5)) {
        QToolButton* botao = focusWidget() == DBEdit1 ? SpeedButton1 : b_raca;
        key = 0;
        if (botao->isEnabled()) botao->click();
        return;
    }
    TF_DetailGrid5::FormKeyDown(key, shift);
}

void TF_OrdemCompraItens::b_racaClick() {
    DBEdit5->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql::PesquisaRaca, 1, 2, 3, pgWordSearch);
    // Nothing chosen leaves the code and the name in the row untouched.
    if (escolhido.isNull()) return;
    MainTable->FieldByName(QStringLiteral("CODIGO_RACA"))->SetValue(escolhido);
    // Writing the field from code is not leaving it, so the exit handler is called directly to
    // bring the name.
    DBEdit5Exit();
}

void TF_OrdemCompraItens::DBEdit5Exit() {
    auto q = consulta(sql::DescricaoRaca);
    q->ParamByName(QStringLiteral("CODIGO_RACA"))
        .SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_RACA"))->Value());
    q->Open();
    // An unknown code clears the name, so that the name of the previous breed does not stay beside
    // it.
    MainTable->FieldByName(QStringLiteral("DESCRICAO_RACA"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

void TF_OrdemCompraItens::SpeedButton1Click() {
    DBEdit1->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql::PesquisaEspecie, 1, 2, 3, pgWordSearch);
    if (escolhido.isNull()) return;
    MainTable->FieldByName(kCodigo)->SetValue(escolhido);
    DBEdit1Exit();
}

void TF_OrdemCompraItens::DBEdit1Exit() {
    EntradaSaidaEspecie e;
    e.especie = MainTable->FieldByName(kCodigo)->Value();
    const double especie = e.especie.toDouble();
    // An empty code converts to 0 and is treated like a typed 0: no query and no negotiated price,
    // and saidaEspecie decides with both left empty.
    if (especie != 0) {
        auto q = consulta(sql::CadastroEspecie);
        q->ParamByName(QStringLiteral("ID_ESPECIE_GADO")).SetAsFloat(especie);
        q->Open();
        // Left empty for an unknown code, so the rule can tell a species that does not exist from
        // one that is inactive.
        if (!q->IsEmpty())
            e.cadastro = CadastroEspecie{q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                                         q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 1};
        if (m_contexto.valorNegociado) e.valorNegociado = m_contexto.valorNegociado(especie);
    }
    e.comissaoPorEspecie = m_contexto.comissaoPorEspecie;
    e.aliquotaComissao = MainTable->FieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))->Value();
    e.validarCotaOc = m_contexto.validarCotaOc;
    e.informarPrecoTabelaOc = m_contexto.informarPrecoTabelaOc;

    const DecisaoSaidaEspecie d = saidaEspecie(e);
    if (!d.mensagem.isEmpty())
        mensagem(d.mensagem, d.aviso ? erp::ui::MsgDlgType::Warning : erp::ui::MsgDlgType::Information);
    // Written before the refusal is handled, so the name shown follows the decision even when the
    // code is refused.
    MainTable->FieldByName(QStringLiteral("Espécie do Gado"))->SetValue(d.nomeEspecie);
    // The focus returns to the code before the abort, and the commission rate and price below stay
    // as they were.
    if (d.recusa) {
        DBEdit1->setFocus();
        erp::ui::Abort();
    }
    if (d.buscaAliquota && m_contexto.aliquotaComissaoEspecie)
        MainTable->FieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))
            ->SetAsFloat(m_contexto.aliquotaComissaoEspecie(especie));
    // Without a price in the decision the row keeps the one it has.
    if (d.valorArroba) MainTable->FieldByName(QStringLiteral("Valor Arroba"))->SetAsFloat(*d.valorArroba);
}

void TF_OrdemCompraItens::confereValores() {
    const QString recusa = recusaValoresItem(MainTable->FieldByName(QStringLiteral("Quantidade"))->Value(),
                                             MainTable->FieldByName(QStringLiteral("Média de Peso"))->Value(),
                                             MainTable->FieldByName(QStringLiteral("Valor Arroba"))->Value());
    if (recusa.isEmpty()) return;
    mensagem(recusa, erp::ui::MsgDlgType::Warning);
    erp::ui::Abort();
}

void TF_OrdemCompraItens::B_NovoClick() {
    // The exit handlers can change or refuse values, so confereValores must read the row after
    // them, and the base class comes last because an abort has to stop it.
    DBEdit5->setFocus();
    ExecutaOnExit();
    confereValores();
    TF_DetailGrid5::B_NovoClick();
}

void TF_OrdemCompraItens::B_GravaClick() {
    // Same order as in B_NovoClick, but the focus stays where it is.
    ExecutaOnExit();
    confereValores();
    TF_DetailGrid5::B_GravaClick();
}
